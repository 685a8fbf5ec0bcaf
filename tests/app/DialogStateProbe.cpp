// Run by DialogStateTest in a process of its own, so that Qt reads the scratch HOME and
// XDG_CONFIG_HOME it was given: starts the program on the folders given, as the program starts,
// then uses each kind of dialog as a user would, and ends the way the program ends, so that
// what Qt writes at exit is written too. Prints one line for each dialog: what it answered.
//
//     dialog_state_probe <program folder> <configuration folder> <file to open> <hazard file>
//
// The hazard file is in the program folder's "VelmoraFiles/Waypoints", where its window opens.

#include "ProgramStart.h"
#include "RealFileDialog.h"
#include "TestSupport.h"
#include "app/Frmdisclaimer.h"
#include "overlays/frmHazardEdit.h"
#include "platform/ColourDialogs.h"
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

using namespace velmora;

void Say(const QString &line) { std::printf("%s\n", line.toUtf8().constData()); }

// Adds the colour shown to the custom colours, then takes it, as a user does in the dialog.
class AddCustomColour {
public:
    AddCustomColour()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_poll.stop();
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == QColorDialog::tr("&Add to Custom Colors")) {
                    button->click();
                    m_added = true;
                }
            }
            dialog->accept();
        });
        m_poll.start(10);
    }
    bool added() const { return m_added; }

private:
    QTimer m_poll;
    bool m_added = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 5) {
        std::fputs("usage: dialog_state_probe <program folder> <configuration folder> <file> <hazard file>\n", stderr);
        return 2;
    }
    test::ScriptedMessages messages;
    const Folders folders{arguments[1], arguments[2], arguments[1]};
    ProgramStart start(folders);
    if (!start.Start(QStringLiteral("DD/MM/YYYY")))
        return 3;

    {
        const QFileInfo file(arguments[3]);
        test::TypeIntoFileDialog typing(file.fileName());
        const std::optional<QString> chosen =
            FileDialogs::GetOpenFileName(nullptr, {QStringLiteral("Open"), file.path(), {}, {}});
        Say(QStringLiteral("file dialog: ") + chosen.value_or(QStringLiteral("cancelled")));
    }
    {
        // The hazard editor opens Qt's file dialog itself.
        frmHazardEdit hazards;
        hazards.show();
        test::TypeIntoFileDialog typing(QFileInfo(arguments[4]).fileName());
        hazards.findChild<QPushButton *>(QStringLiteral("cmdOpenWayFile"))->click();
        Say(QStringLiteral("hazard file dialog: ") +
            (typing.typed() && !typing.refused() ? QStringLiteral("accepted") : QStringLiteral("not accepted")));
    }
    {
        AddCustomColour adding;
        const std::optional<QColor> colour = ColourDialogs::GetColour(nullptr, {QString(), QColor(0x12, 0x34, 0x56)});
        Say(QStringLiteral("colour dialog: ") + (colour ? colour->name() : QStringLiteral("cancelled")) +
            (adding.added() ? QStringLiteral(", added to the custom colours") : QString()));
    }
    start.disclaimer().close();
    return 0;
}
