/*
 * Builds the five-line comment dialog and passes the typed lines to EnterGpsComment on OK. The
 * constructor creates the Text1 boxes in order 0 to 4, caps each at kCommentLineLength characters
 * and labels only the first and last rows. The instruction text takes the recording interval from
 * Configuration() when the dialog is built, so a later change to that interval is not reflected.
 */
#include "instruments/frmGPSComment.h"

#include "instruments/GpsCommentEntry.h"
#include "instruments/NmeaRecording.h"
#include "instruments/TrackArrays.h"
#include "instruments/WindowControls.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

frmGPSComment::frmGPSComment(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGPSComment"));
    setWindowTitle(QStringLiteral("Enter GPS Comment"));
    auto label = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Label1 = label(QStringLiteral("Line 1"), "Label1");
    Label2 = label(QStringLiteral("Line 5"), "Label2");
    Label3 = label(QStringLiteral("40 Chars per line"), "Label3");
    lblInstr1 = label(QStringLiteral("Comment will be written to the log next update ") +
                          QString::number(Configuration().GPSLogInterval) + u's',
                      "lblInstr1");
    lblInstr2 = label(QStringLiteral("and automatically include GPS position, time and date"), "lblInstr2");

    auto *lines = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        auto *box = new QLineEdit(this);
        // The object names Text1(0) to Text1(4) follow the list index, so a box can be found by
        // its row.
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setMaxLength(kCommentLineLength);
        Text1.append(box);
        lines->addWidget(box, i, 1);
    }
    lines->addWidget(Label1, 0, 0);
    lines->addWidget(Label2, 4, 0);

    cmdconfigok = Button(this, "cmdconfigok", QStringLiteral(" OK"));
    cmdconfigcancel = Button(this, "cmdconfigcancel", QStringLiteral("Cancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label3);
    buttons->addStretch();
    buttons->addWidget(cmdconfigok);
    buttons->addWidget(cmdconfigcancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInstr1);
    layout->addWidget(lblInstr2);
    layout->addLayout(lines);
    layout->addLayout(buttons);

    connect(cmdconfigok, &QPushButton::clicked, this, &frmGPSComment::cmdconfigok_Click);
    connect(cmdconfigcancel, &QPushButton::clicked, this, &frmGPSComment::cmdconfigcancel_Click);
    CentreOnScreen(this);
}

void frmGPSComment::cmdconfigok_Click()
{
    std::array<QString, 5> lines;
    // The constructor makes exactly five boxes, matching the array, so every index is valid.
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = Text1[qsizetype(i)]->text();
    // A false result means the comment was not queued because kMaxPendingCommentGroups comments
    // are already waiting; it still appears on the chart.
    if (!EnterGpsComment(lines))
        Messages::Show(QStringLiteral("The comment is shown on the chart, but %1 comments already wait for the "
                                      "recording to be written, so this one will not be recorded.")
                           .arg(kMaxPendingCommentGroups));
    // The dialog closes as accepted in both cases; the refusal message is the only sign of it.
    accept();
}

void frmGPSComment::cmdconfigcancel_Click() { reject(); }

} // namespace velmora
