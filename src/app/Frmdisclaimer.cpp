/*
 * Builds and runs the first window. The constructor makes a menu with Restore Settings and a
 * hidden Help item, a list that cannot be selected and the Accept and Decline buttons. Form_Load
 * stores the folders in the start-up values and program state, creates the data folders, sizes the
 * window to the screen and records the height left for drawing; it then either shows the
 * date-settings message and returns false, or shows the window with the disclaimer lines. The
 * buttons hide the window and signal accepted or declined for whoever is connected. A Shift-click
 * reveals the Help item, which calls the diamond editor set from outside. Restore Settings uses
 * the folders kept by Form_Load.
 */
#include "app/Frmdisclaimer.h"

#include "core/CoreFolders.h"
#include "platform/Messages.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "records/WindSettingsRecord.h"
#include "wrecks/WrecksModule.h"

#include <QApplication>
#include <algorithm>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Each action gets an object name so it can be looked up by that name later.
QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

Frmdisclaimer::Frmdisclaimer(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Frmdisclaimer"));

    QMenu *mnuOptions = menuBar()->addMenu(QStringLiteral("&MENU"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuRestoreDefaults = addMenuItem(mnuOptions, QStringLiteral("mnuRestoreDefaults"), QStringLiteral("&Restore Settings"));
    QMenu *mnuHlp = menuBar()->addMenu(QStringLiteral("Help"));
    mnuHlp->setObjectName(QStringLiteral("mnuHlp"));
    mnuDiamond = addMenuItem(mnuHlp, QStringLiteral("mnuDiamond"), QStringLiteral("Tidal Diamonds"));
    // Stays hidden until a Shift-click in mousePressEvent shows it.
    mnuDiamond->setVisible(false);

    auto *central = new QWidget(this);
    List1 = new QListWidget(central);
    List1->setObjectName(QStringLiteral("List1"));
    // The list is for reading only; clicking its lines selects nothing.
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    List1->setMinimumWidth(9255 / 15); // the list's width at 96 dots per inch
    cmdCCok = new QPushButton(QStringLiteral("Accept"), central);
    cmdCCok->setObjectName(QStringLiteral("cmdCCok"));
    cmddecline = new QPushButton(QStringLiteral("Decline"), central);
    cmddecline->setObjectName(QStringLiteral("cmddecline"));
    // Twips divided by 15 give pixels at 96 dots per inch: 1335 / 15 = 89 wide, 615 / 15 = 41
    // high.
    for (QPushButton *b : {cmdCCok, cmddecline})
        b->setMinimumSize(1335 / 15, 615 / 15);

    // The list in the middle of the window, the buttons right-aligned below it.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmddecline);
    // Half of Decline's minimum width: 89 / 2 = 44 pixels between the two buttons.
    buttons->addSpacing(cmddecline->minimumWidth() / 2);
    buttons->addWidget(cmdCCok);
    auto *column = new QVBoxLayout;
    // Stretch 1 gives the list all the height the button row does not use.
    column->addWidget(List1, 1);
    column->addLayout(buttons);
    auto *outer = new QHBoxLayout(central);
    // The stretches on both sides keep the column centred across the full-screen window.
    outer->addStretch();
    outer->addLayout(column);
    outer->addStretch();
    setCentralWidget(central);

    connect(cmdCCok, &QPushButton::clicked, this, &Frmdisclaimer::cmdCCok_Click);
    connect(cmddecline, &QPushButton::clicked, this, &Frmdisclaimer::cmddecline_Click);
    connect(mnuRestoreDefaults, &QAction::triggered, this, &Frmdisclaimer::mnuRestoreDefaults_Click);
    connect(mnuDiamond, &QAction::triggered, this, &Frmdisclaimer::mnuDiamond_Click);
}

QStringList Frmdisclaimer::DisclaimerLines()
{
    // Each paragraph has room for five lines; slots not written are null pointers, which the check
    // in the loop below skips.
    static const char *const paragraphs[][5] = {
        {"This program is a passage planning and secondary navigation aid. Its use as a primary",
         "navigation tool is entirely at the user's own risk. The terms and conditions of use are",
         "given in the README and the help documents that come with the program."},
        {"The authors accept no responsibility or liability whatsoever for the use of this program",
         "or of its results. Programs of this kind may produce errors: the user must check every",
         "result against official charts, tide tables and tidal stream atlases before using it,",
         "and must make sure that the configuration and the data in use are right for the area",
         "being navigated."},
        {"Results are calculated from published constants and predicted orbital elements and are",
         "approximate only."},
        {"Tidal constants of the sample area are from TICON-4, its coastline from GSHHG; its diamonds,",
         "wrecks, polars, wind and log are invented. No claim is made on tide or stream accuracy."},
        {"The bundled sample data may be copied and shared as its licences allow. Each source, its",
         "licence and its credit line are named in \"Sample Chart Sources.txt\" in the program folder.",
         "The sample data is not for navigation: use official charts, tide tables and tidal stream",
         "atlases for any real passage."},
        {"Tidal constants: Hart-Davis, M., Dettmering, D., Seitz, F. (2025), TICON-4, SEANOE,",
         "through the Neaps tide database; licensed CC BY 4.0, modified for this program.",
         "Coastline: Wessel, P., and W. H. F. Smith (1996), GSHHG shoreline database; GNU Lesser",
         "General Public License, version 3 or later."},
        {"WARNING: the providers of the source data have not verified the data as reproduced in this",
         "program and accept no liability for the accuracy of the reproduction or for any later",
         "change made to it."},
    };
    const QString indent(16, u' ');
    // The list begins with one empty line before the first paragraph.
    QStringList lines{QString()};
    const int count = int(std::size(paragraphs));
    for (int p = 0; p < count; ++p) {
        for (const char *line : paragraphs[p]) {
            if (line)
                lines << indent + QString::fromUtf8(line);
        }
        // An empty line goes between paragraphs but none after the last.
        if (p + 1 < count)
            lines << QString();
    }
    return lines;
}

QString Frmdisclaimer::DateSettingsMessage()
{
    // Joined with two line breaks, so an empty line stands between each of the seven lines.
    return QStringList{
        QStringLiteral("CANNOT DETECT THE REQUIRED TIME AND DATE SETTINGS"),
        QStringLiteral("To setup use the Control Panel -> Regional Settings -> Date Tab"),
        QStringLiteral("Set as follows :"),
        QStringLiteral("      Short date Style dd/MM/yyyy"),
        QStringLiteral("      Date separator = /"),
        QStringLiteral("      Long Date style = dd MMMM yyyy"),
        QStringLiteral("If the program still does not start, please get in touch with Velmora support for help."),
    }.join(QStringLiteral("\n\n"));
}

bool Frmdisclaimer::Form_Load(const Folders &folders, const QString &detectedDateFormat)
{
    // Kept for Restore Settings, which writes into these folders later.
    m_folders = folders;
    StartupValues &startup = Startup();
    startup.PicturesFolder = folders.picturesFolder;
    startup.DataFolder = folders.programFolder;
    State().AppDataFolder = folders.appDataFolder;

    // Every creation on its own, errors ignored.
    MakeDataFolder(folders.appDataFolder);
    // Routes, waypoints, tracks, Google Earth, GRIB and the user's dive sites go under the program
    // folder; the other dive-site folder goes under the pictures folder. No result is checked, so
    // one failure stops nothing.
    MakeRoutesFolder(startup.DataFolder);
    MakeWaypointsFolder(startup.DataFolder);
    MakeTracksFolder(startup.DataFolder);
    MakeGoogleEarthFolder(startup.DataFolder);
    MakeGribFolder(startup.DataFolder);
    EnsureMyDiveSitesFolder(startup.DataFolder);
    EnsureDiveSitesFolder(startup.PicturesFolder);

    setWindowTitle(QStringLiteral("Velmora (") + QApplication::applicationVersion() + u')');
    mnuDiamond->setVisible(false);

    // The window covers the screen; symbol sizes scale by the height left inside it.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        setGeometry(area);
        const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int border = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // For example, a screen 1080 high with a 30-pixel title bar, 2-pixel frames counted twice
        // (4) and a 20-pixel menu bar leaves 1080 - 30 - 4 - 20 = 1026.
        startup.ScreenClientHeight = area.height() - caption - border - menuBar()->sizeHint().height();
    }

    startup.DetectedDateFormat = detectedDateFormat;
    // An empty pattern ends the load here: the message is shown, and the window is neither shown
    // nor filled.
    if (startup.DetectedDateFormat.isEmpty()) {
        Messages::Show(DateSettingsMessage());
        return false;
    }

    // The window is shown before the list is filled, so the font metrics used below come from the
    // list's font in use.
    cmdCCok->setVisible(true);
    show();
    List1->clear();
    const QStringList lines = DisclaimerLines();
    List1->addItems(lines);
    // Wide enough for the longest line in the font in use, so no line needs scrolling.
    int widest = 0;
    // The width can only grow: it is the wider of the constructor's minimum and the longest line
    // plus four frame widths and a scroll bar's width.
    for (const QString &line : lines)
        widest = std::max(widest, List1->fontMetrics().horizontalAdvance(line));
    List1->setMinimumWidth(std::max(List1->minimumWidth(), widest + 4 * List1->frameWidth() +
                                                            List1->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    return true;
}

void Frmdisclaimer::mousePressEvent(QMouseEvent *event)
{
    // Only Shift alone counts; Shift with Ctrl does not. Once shown, the item stays visible until
    // Form_Load hides it again.
    if (event->modifiers() == Qt::ShiftModifier)
        mnuDiamond->setVisible(true);
    QMainWindow::mousePressEvent(event);
}

void Frmdisclaimer::cmdCCok_Click()
{
    // The busy cursor stays up while the receivers of accepted run, which for a direct connection
    // happens inside the emit.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    hide();
    // The main window opens before this one closes, so the program never sees no window left.
    Q_EMIT accepted();
    close();
    QApplication::restoreOverrideCursor();
}

void Frmdisclaimer::cmddecline_Click()
{
    // Decline only hides the window; ending the program is left to the receiver of declined.
    hide();
    Q_EMIT declined();
}

void Frmdisclaimer::mnuRestoreDefaults_Click()
{
    // Only a written file is reported as restored; a failure has already said so.
    if (WriteDefaultConfiguration(m_folders.appDataFolder, m_folders.programFolder, Startup().DataFolder,
                                  Configuration(), WindSettings()))
        Messages::Show(QStringLiteral("Settings restored to defaults"));
}

void Frmdisclaimer::mnuDiamond_Click()
{
    // Nothing happens when no editor has been set.
    if (m_diamondEditor)
        m_diamondEditor(this);
}

} // namespace velmora
