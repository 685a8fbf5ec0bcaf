#pragma once
// The program's start: the disclaimer window first, and on Accept the main window with its
// start-up file check. Closing the main window in any way ends the program; so do settings that
// cannot be written at that check, after one message (failed()). From the start on,
// Qt's dialogs keep their state in the configuration folder in use (platform/DialogState.h).

#include "core/DateFormat.h"
#include "platform/Folders.h"

#include <QObject>
#include <memory>

namespace velmora {

class Frmdisclaimer;
class frmChart;

class ProgramStart : public QObject {
    Q_OBJECT
public:
    explicit ProgramStart(const Folders &folders, QObject *parent = nullptr);
    ~ProgramStart() override;

    // Shows the disclaimer; false when the date settings cannot be used and the program must end.
    bool Start(const QString &detectedDateFormat = CheckDateFormat());

    Frmdisclaimer &disclaimer() const { return *m_disclaimer; }
    frmChart *chart() const { return m_chart.get(); }

Q_SIGNALS:
    void declined();
    // The main window could not load its settings; the user has been told why.
    void failed();

private:
    void openMainWindow();

    Folders m_folders;
    std::unique_ptr<Frmdisclaimer> m_disclaimer;
    std::unique_ptr<frmChart> m_chart;
};

} // namespace velmora
