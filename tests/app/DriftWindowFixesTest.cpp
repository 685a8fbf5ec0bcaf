// The drift window opened from the Route menu while fixes come in on the GPS port: its GPS frame
// shows each new fix, and its GPS buttons put what the frame shows.

#include "WholeProgramFixture.h"

#include "instruments/MarshallComms.h"
#include "instruments/SerialPoll.h"
#include "records/ModalWindowOpener.h"
#include "streams/frmCalcMOB.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora::test {
namespace {

class DriftWindowOnTheChart : public WholeProgram {
protected:
    void SetUp() override
    {
        WholeProgram::SetUp();
        // The window is worked while it is open, not closed at once.
        m_shown.reset();
        RegisterWindow(QStringLiteral("frmCalcMOB"), ModalOpener<frmCalcMOB>(*m_chart));
        Configuration().GPSPort = 0;
        m_serial.port(0);
        ASSERT_EQ(OpenCommPort(0, 4), 1);
        State().GPSInputOn = -1;
    }
    void TearDown() override
    {
        State().GPSInputOn = 0;
        SioDone(0);
        SerialPoll() = {};
        WholeProgram::TearDown();
    }

    // A fix arrives on the GPS port and the poll takes it in, as its timer does: the GPS port's
    // turn comes every other tick.
    void Receive(const char *latitude, const char *longitude, const char *speed, const char *course)
    {
        m_serial.port(0).received += (Sentence(QStringLiteral("GPRMC,101500.00,A,%1,N,%2,W,%3,%4,140625,,")
                                                   .arg(QLatin1String(latitude), QLatin1String(longitude),
                                                        QLatin1String(speed), QLatin1String(course)))
                                      + QStringLiteral("\r\n"))
                                         .toLatin1();
        for (int turn = 0; turn < 2 && !m_serial.port(0).received.isEmpty(); ++turn)
            SerialPollTick(PresentTime());
        ASSERT_TRUE(m_serial.port(0).received.isEmpty());
    }
    static QString Text(QWidget &window, const char *box)
    {
        if (const auto *line = window.findChild<QLineEdit *>(QLatin1String(box)))
            return line->text();
        const auto *label = window.findChild<QLabel *>(QLatin1String(box));
        return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(box));
    }
    static void Press(QWidget &window, const char *button)
    {
        auto *control = window.findChild<QPushButton *>(QLatin1String(button));
        ASSERT_NE(control, nullptr) << button;
        control->click();
    }
};

TEST_F(DriftWindowOnTheChart, TheGpsFrameShowsEachNewFixThatItsButtonsUse)
{
    Receive("5030.0000", "00115.0000", "6.0", "90.0");
    bool worked = false;
    QTimer::singleShot(0, m_chart.get(), [&] {
        auto *window = qobject_cast<frmCalcMOB *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        worked = true;
        EXPECT_EQ(Text(*window, "txtgpsn"), QStringLiteral("50.30.00N"));
        EXPECT_EQ(Text(*window, "txtgpsE"), QStringLiteral("001.15.00W"));
        EXPECT_EQ(Text(*window, "txtHeading"), QStringLiteral("90"));
        EXPECT_EQ(Text(*window, "lblSOG"), QStringLiteral("6"));

        // The boat has moved on, slower, on another heading.
        Receive("5045.0000", "00130.0000", "4.0", "180.0");
        EXPECT_EQ(Text(*window, "txtgpsn"), QStringLiteral("50.45.00N"));
        EXPECT_EQ(Text(*window, "txtgpsE"), QStringLiteral("001.30.00W"));
        EXPECT_EQ(Text(*window, "txtHeading"), QStringLiteral("180"));
        EXPECT_EQ(Text(*window, "lblSOG"), QStringLiteral("4"));
        Press(*window, "cmdUseSOG");
        EXPECT_EQ(Text(*window, "Txtboatspeed"), Text(*window, "lblSOG"));
        Press(*window, "Cmdgpstostart");
        EXPECT_EQ(Text(*window, "txtstartlat"), Text(*window, "txtgpsn"));
        EXPECT_EQ(Text(*window, "txtstartlon"), Text(*window, "txtgpsE"));
        Press(*window, "cmdCancel");
    });
    Choose(Item(QStringLiteral("mnuCalcMOB")));
    EXPECT_TRUE(worked);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'|').toStdString();
}

} // namespace
} // namespace velmora::test
