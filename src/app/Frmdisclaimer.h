#pragma once
// The first window: fixes the folders and the short-date pattern for the run, then shows the
// disclaimer. Accept hands over to the main window; Decline ends the program.

#include "core/DateFormat.h"
#include "platform/Folders.h"

#include <QMainWindow>
#include <functional>

class QListWidget;
class QPushButton;
class QAction;

namespace velmora {

class Frmdisclaimer : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmdisclaimer(QWidget *parent = nullptr);

    // The disclaimer lines: an empty line, then seven paragraphs each followed by an empty line
    // but the last; every text line begins with 16 spaces.
    static QStringList DisclaimerLines();

    // The message shown when the short-date pattern cannot be found.
    static QString DateSettingsMessage();

    // The load step, given the short-date pattern the system's locale maps to. False when there
    // is none: the message has been shown and the program must end without touching any file.
    bool Form_Load(const Folders &folders, const QString &detectedDateFormat = CheckDateFormat());

    // Opens the tidal-diamond editor from the hidden Help item; none until the streams windows
    // exist.
    void setDiamondEditor(std::function<void(QWidget *parent)> open) { m_diamondEditor = std::move(open); }

Q_SIGNALS:
    void accepted(); // the main window takes over; this window has closed
    void declined(); // end the program at once

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void cmdCCok_Click();
    void cmddecline_Click();
    void mnuRestoreDefaults_Click();
    void mnuDiamond_Click();

    QListWidget *List1;
    QPushButton *cmdCCok;
    QPushButton *cmddecline;
    QAction *mnuRestoreDefaults;
    QAction *mnuDiamond;
    Folders m_folders;
    std::function<void(QWidget *)> m_diamondEditor;
};

} // namespace velmora
