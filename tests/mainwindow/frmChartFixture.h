#pragma once
// The main window loaded on an empty home, then given one chart, shared by the main window's
// test files.

#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/MathsFunctions.h"
#include "core/CoreFolders.h"
#include "core/Navigation.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/frmChart.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include "ChartWindowTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace velmora;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QPointF &p, std::ostream *out)
{
    *out << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << "[\"" << list.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}
QT_END_NAMESPACE

namespace {

// Acts on the next modal window while it is open (its object name, or its class when it has
// none, tells which it is) and closes it, so a command that opens one returns; does nothing when none opens in its lifetime.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QDialog *)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!modal)
                return;
            m_poll.stop();
            m_seen = modal->objectName().isEmpty() ? QLatin1String(modal->metaObject()->className())
                                                   : modal->objectName();
            m_act(modal);
            if (modal->isVisible())
                modal->reject();
        });
        m_poll.start(5);
    }
    QString seen() const { return m_seen; }

private:
    std::function<void(QDialog *)> m_act;
    QTimer m_poll;
    QString m_seen;
};

// The main window loaded on an empty home, then given one chart (51N-50N, 2W-1W, 1200 x 1000
// pixels) so the mouse handlers can turn pixels into positions.
class frmChartFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetChartWindowRecords();
        SetClockSource([this] { return m_now; });

        m_folders = {m_home.filePath(QStringLiteral("program")), m_home.filePath(QStringLiteral("config")),
                     m_home.filePath(QStringLiteral("pictures"))};
        for (const QString &f : {m_folders.programFolder, m_folders.appDataFolder, m_folders.picturesFolder})
            QDir().mkpath(f);
        // The disclaimer window makes the settings folder before the main window loads.
        QDir().mkpath(m_folders.appDataFolder + QStringLiteral("/VelmoraFiles"));
        Startup().DataFolder = m_folders.programFolder;
        State().AppDataFolder = m_folders.appDataFolder;

        m_window = std::make_unique<frmChart>();
        m_window->Form_Load(m_folders);
        m_loadedMouseAttached = Configuration().MouseAttached;
        UseChart();
        m_messages.clear();
    }
    void TearDown() override
    {
        m_window.reset();
        SetClockSource(nullptr);
        ChartWindowServices() = ChartWindowHooks{};
    }

    void UseChart()
    {
        ChartRecord chart;
        chart.chartName = QStringLiteral("Sample Chart");
        chart.chartNumber = QStringLiteral("9999-1");
        chart.rank = 5;
        chart.issueDate = 12.2009f;
        chart.UpperLat = 51.0f;
        chart.UpperPixels = 0;
        chart.LowerLat = 50.0f;
        chart.LowerPixels = 1000;
        chart.LeftLon = -2.0f;
        chart.LeftPixels = 0;
        chart.rightLon = -1.0f;
        chart.RightPixels = 1200;
        DeriveChartValues(chart);
        ChartRecord longer = chart;
        longer.chartName = QStringLiteral("Other");
        longer.chartNumber = QStringLiteral("9999-12");
        ChartCatalogue() = {longer, chart};
        CurrentChart() = chart;
        PixelsPerDegreeLon() = PixelsPerDegreeLonOf(chart);
        Configuration().ChartPath.setText(m_folders.programFolder + QStringLiteral("/Charts/9999-1"));
        Configuration().MouseAttached = -1;
        QImage image(1200, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        m_window->View()->SetImage(image);
        m_window->View()->SetZoom(1.0);
        m_window->View()->SetScrollPosition(0, 0);
    }

    // The viewer pixel of a position.
    QPoint Pixel(float lat, float lon) const
    {
        return m_window->View()->ImageToViewer(QPoint(LonToX(lon), LatToY(lat)));
    }
    void MoveTo(float lat, float lon, int button = 0, int shift = 0)
    {
        const QPoint p = Pixel(lat, lon);
        m_window->oGdViewer_MouseMove(button, shift, p.x(), p.y());
    }
    void Click(float lat, float lon, int shift, int button = 1)
    {
        MoveTo(lat, lon);
        const QPoint p = Pixel(lat, lon);
        m_window->oGdViewer_MouseDown(button, shift, p.x(), p.y());
        m_window->oGdViewer_MouseUp(button, shift, p.x(), p.y());
    }
    void Lay(const QList<GeoPoint> &points)
    {
        for (const GeoPoint &p : points)
            Click(p.lat, p.lon, 1);
    }
    // The questions asked so far (the tide loaders may add their own reports of a missing area).
    QStringList Questions() const
    {
        QStringList texts;
        for (const MessageRequest &m : m_messages.messages())
            if (m.buttons == MessageButtons::YesNo)
                texts << m.text;
        return texts;
    }
    QAction *Item(const char *name) const { return m_window->findChild<QAction *>(QLatin1String(name)); }
    // Button k of a toolbar group, as "cmdFile(k)".
    QPushButton *Button(const char *group, int index) const
    {
        return m_window->findChild<QPushButton *>(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index));
    }
    // The buttons 1 and up of a group that are on show.
    QList<int> Shown(const char *group, int last) const
    {
        QList<int> shown;
        for (int i = 1; i <= last; ++i) {
            if (!Button(group, i)->isHidden())
                shown << i;
        }
        return shown;
    }
    // Fake openers for other subsystems' windows: each records its name in m_opened when asked.
    void FakeWindows(const QStringList &names)
    {
        for (const QString &name : names)
            ChartWindowServices().OpenWindow[name] = [this, name] { m_opened << name; };
    }
    QComboBox *RouteList() const { return m_window->findChild<QComboBox *>(QStringLiteral("cmbRoute")); }
    // The route's points, to a hundredth of a degree (a pixel here is under a thousandth).
    static QList<QPointF> Rounded()
    {
        QList<QPointF> points;
        for (int i = 1; i < RouteLegs().size(); ++i)
            points << QPointF(std::round(double(RouteLegs()[i].StartLat) * 100) / 100,
                              std::round(double(RouteLegs()[i].StartLon) * 100) / 100);
        return points;
    }

    QStringList m_opened;
    QTemporaryDir m_home;
    Folders m_folders;
    int16_t m_loadedMouseAttached = 0;
    QDateTime m_now{QDate(2026, 3, 7), QTime(9, 5, 40)};
    test::ScriptedMessages m_messages;
    std::unique_ptr<frmChart> m_window;
};

} // namespace
