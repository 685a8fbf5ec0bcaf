// The entered wind on the whole program, started as a user starts it: the wind typed in the wind
// conditions window, or found in the wind file, is after a restart the same wind for the wind in
// use and a new route point (the sample area's charts hold no whole or half degree strictly
// inside them, so its wind grid is checked with the overlays' chart); and a new home opens that
// window with no option ticked beside another wind.

#include "ProgramStart.h"
#include "StartAsUser.h"

#include "TestSupport.h"
#include "chart/ChartView.h"
#include "mainwindow/frmChart.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/RouteModel.h"
#include "records/WindSettingsRecord.h"
#include "wind/WindState.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace velmora {
namespace {

class EnteredWind : public ::testing::Test {
protected:
    // The program started on "<scratch>/<homeName>", the disclaimer accepted. A later start in the
    // same process begins, as a new process does, with no settings, wind or route.
    void Start(const QString &homeName)
    {
        m_start.reset();
        Configuration() = ConfigurationRecord{};
        WindSettings() = WindSettingsRecord{};
        Wind() = WindState{};
        ClearRoute(RouteLegs());
        ChartWindow() = ChartWindowState{};
        test::StartAsUser(m_dir.filePath(homeName), m_folders, m_start);
        // What the start, or a test before, left queued runs now, not inside a window opened next.
        QCoreApplication::processEvents();
    }
    frmChart &Chart() const { return *m_start->chart(); }
    QString WindFile() const { return m_folders.appDataFolder + WindConfigPath(); }

    // Chooses Wind > Wind Conditions and acts in the window before its OK.
    void InWindConditions(const std::function<void(QWidget *)> &act)
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            QWidget *window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(window->objectName(), QStringLiteral("frmWind"));
            opened = true;
            act(window);
            window->findChild<QPushButton *>(QStringLiteral("cmdExit"))->click();
        });
        Chart().findChild<QAction *>(QStringLiteral("mnuWindEnter"))->trigger();
        EXPECT_TRUE(opened);
    }

    QTemporaryDir m_dir;
    Folders m_folders;
    test::ScriptedMessages m_messages;
    std::unique_ptr<ProgramStart> m_start;
};

TEST_F(EnteredWind, AWindWithADecimalCommaIsTheSameWindEverywhereAfterARestart)
{
    const struct {
        const char *what;
        bool typed; // in the wind conditions window; else written into the file before the start
    } cases[] = {{"typed as 13,5 and kept with OK", true}, {"found as 13,5 in the wind file", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString home = QLatin1String(c.typed ? "typed" : "found");
        ASSERT_NO_FATAL_FAILURE(Start(home));
        if (c.typed) {
            InWindConditions([](QWidget *window) {
                auto *speed = window->findChild<QLineEdit *>(QStringLiteral("txtWindSpeed"));
                speed->selectAll();
                QTest::keyClicks(speed, QStringLiteral("13,5"));
            });
            EXPECT_EQ(test::ReadBytes(WindFile()).mid(15, 4), QByteArray("13.5")) << "stored with a point";
        } else {
            WindSettingsRecord stored = WindSettingsRecord::RestoredDefaults();
            stored.TrueWindSpeedText.setText(u"13,5");
            ASSERT_TRUE(SaveWindSettings(m_folders.appDataFolder, stored));
        }

        ASSERT_NO_FATAL_FAILURE(Start(home));
        EXPECT_EQ(Wind().TrueWindSpeed, 13.5f) << "the wind in use";
        EXPECT_EQ(Wind().TrueWindDirection, 290.0f);
        EXPECT_EQ(Wind().LegWinds[1][25], 13.5f);

        // A route point laid with Shift and a click on the chart.
        QWidget *surface = Chart().View()->viewport();
        const QPoint middle = surface->rect().center();
        QTest::mouseMove(surface, middle);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, middle);
        ASSERT_EQ(RouteLegs().size(), 2);
        EXPECT_EQ(RouteLegs()[1].WindSpeed, 13.5f);
        EXPECT_EQ(RouteLegs()[1].WindDirection, 290.0f);
        EXPECT_EQ(Wind().LegWinds[1][1], 13.5f);

        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
        m_start.reset();
    }
}

// The restored defaults a new home starts with keep Force 4 beside 5.0 kn: the window ticks no
// strength beside that wind, and its OK keeps none.
TEST_F(EnteredWind, ANewHomeOpensWindConditionsWithNoOptionBesideAnotherWind)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("new")));
    InWindConditions([](QWidget *window) {
        EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("txtWindSpeed"))->text(), QStringLiteral("5.0 "));
        for (int i = 0; i <= 7; ++i) {
            EXPECT_FALSE(window->findChild<QRadioButton *>(QStringLiteral("optTrueForce(%1)").arg(i))->isChecked())
                << "Force " << i;
        }
        EXPECT_TRUE(window->findChild<QRadioButton *>(QStringLiteral("optDirTrue(0)"))->isChecked());
    });
    const WindSettingsRecord kept = *ReadWindSettings(m_folders.appDataFolder);
    EXPECT_EQ(kept.TrueWindForceIndex, kNoStrengthOption);
    EXPECT_EQ(kept.TrueWindDirectionIndex, 0);
    EXPECT_EQ(kept.TrueWindSpeedText.text(), QStringLiteral("5.0"));
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

} // namespace
} // namespace velmora
