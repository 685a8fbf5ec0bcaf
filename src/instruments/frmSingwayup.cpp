/*
 * Sends one waypoint to the GPS. When OK is pressed, the opener's current destination texts are
 * fetched through the DestinationTexts callback. They are built, with the typed identity, into one
 * sentence for the configured GPS type and written to the GPS input port. The window is modeless
 * and deletes itself when it closes. For the one GPS type the constructor tests for, a hand-on
 * command goes to the port as the window opens.
 */
#include "instruments/frmSingwayup.h"

#include "instruments/SerialPoll.h"
#include "instruments/UploadLists.h"
#include "instruments/WaypointSentences.h"
#include "instruments/WindowControls.h"
#include "platform/Beep.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Compares UTF-16 code units, so only ASCII digits and letters, '@' and space pass; an accented
// letter such as U+00E9 is refused.
bool IdentityCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '@' || u == ' ';
}

} // namespace

frmSingwayup::frmSingwayup(DestinationTexts destination, QWidget *parent)
    : QDialog(parent)
    , m_destination(std::move(destination))
{
    // The window is freed once closed, so the pointer ShowSingleWaypointUpload returns must not be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmSingwayup"));
    setWindowTitle(QStringLiteral("Upload Waypoint"));
    Label4 = new QLabel(QStringLiteral("Waypoint id."), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    // The identity starts as "99" and is capped at 30 characters.
    txtdestname = new QLineEdit(QStringLiteral("99"), this);
    txtdestname->setObjectName(QStringLiteral("txtdestname"));
    txtdestname->setMaxLength(30);
    Command1 = Button(this, "Command1", QStringLiteral("OK"));
    Command2 = Button(this, "Command2", QStringLiteral("Cancel"));

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(Label4);
    row->addWidget(txtdestname);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    setTabOrder(txtdestname, Command1);

    // The filter keeps a typed character that IdentityCharacter accepts and maps any other to
    // nullopt.
    KeepTypedCharacters(txtdestname, [](QChar c) -> std::optional<QChar> {
        if (IdentityCharacter(c))
            return c;
        return std::nullopt;
    });
    connect(Command1, &QPushButton::clicked, this, &frmSingwayup::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSingwayup::Command2_Click);

    CentreOnScreen(this);
    const ConfigurationRecord &config = Configuration();
    // The command is sent once, at construction, not again before each OK.
    if (GpsTypeNumber(config.GPSType.text()) == kMagellanGpsType)
        SendHandOnCommand(GpsInputPort());
}

void frmSingwayup::Command1_Click()
{
    // An empty callback yields two empty texts instead of throwing std::bad_function_call.
    const auto [latitude, longitude] = m_destination ? m_destination() : std::pair<QString, QString>{};
    const ConfigurationRecord &config = Configuration();
    const std::optional<QByteArray> sentence =
        SingleUploadSentence(GpsTypeNumber(config.GPSType.text()), latitude, longitude, txtdestname->text());
    // When no sentence can be built, nothing is sent and the window stays open, so the identity
    // can be retyped.
    if (!sentence) {
        Beeps::Beep();
        return;
    }
    const int port = GpsInputPort();
    const SentenceSent sent = SendSentenceToGps(port, *sentence);
    // The window is set to delete itself, so only locals are used after this close().
    close();
    // A receiver that did not get the whole sentence holds no waypoint, or a wrong one.
    if (!sent.Whole())
        Messages::Show(SentenceFailureText(port, sent), Messages::DefaultTitle(), MessageIcon::Warning);
}

void frmSingwayup::Command2_Click() { close(); }

// The caller does not own the window; it frees itself on close.
frmSingwayup *ShowSingleWaypointUpload(DestinationTexts destination, QWidget *parent)
{
    auto *window = new frmSingwayup(std::move(destination), parent);
    window->show();
    return window;
}

} // namespace velmora
