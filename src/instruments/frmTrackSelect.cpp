/*
 * Shows an earlier recording again. frmTrackSelect lists the .nmea files of the Tracks folder, and
 * a click puts a name in a label. OK either plots the recording on the chart, first offering to
 * turn the track layer on, or opens it as a table in frmhisttrack. Both paths clear
 * State().TrackFilePath and load the track points and comments before the chart is refreshed.
 * frmhisttrack is a modeless list that deletes itself. It prints all or only the selected lines.
 * Exit clears the loaded points and the plot state.
 */
#include "instruments/frmTrackSelect.h"

#include "core/ChartServices.h"
#include "instruments/TrackArrays.h"
#include "instruments/TrackFiles.h"
#include "instruments/TrackNames.h"
#include "instruments/WindowControls.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The question's Yes turns the track layer on in memory and in the file. False when that write
// failed: the user has been told, and nothing is plotted so the choice can be made again.
bool OfferTrackLayer()
{
    // A non-zero ShowTrack counts as on, and the user is not asked.
    ConfigurationRecord &config = Configuration();
    if (config.ShowTrack != 0.0f)
        return true;
    // No and Cancel both return true, so the plot goes ahead with the layer still off.
    if (Messages::Ask(QStringLiteral("Track layer is currently set OFF,\r Do you want to turn it ON?"),
                      MessageButtons::YesNoCancel) != MessageAnswer::Yes)
        return true;
    QString error;
    if (SaveConfigurationCopy(State().AppDataFolder, config, [](ConfigurationRecord &r) { r.ShowTrack = 1.0f; },
                              &error))
        return true;
    Messages::Show(QStringLiteral("Error ") + error);
    return false;
}

} // namespace

frmTrackSelect::frmTrackSelect(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTrackSelect"));
    setWindowTitle(QStringLiteral("Select track"));
    optTable = Named(new QRadioButton(QStringLiteral("Display as a Table"), this), "optTable");
    OptTrack = Named(new QRadioButton(QStringLiteral("Display as a Track Plot"), this), "OptTrack");
    trackFileBox = Named(new QListWidget(this), "trackFileBox");
    Label3 = Named(new QLabel(QStringLiteral("Selected Track"), this), "Label3");
    lblTrack = Named(new QLabel(this), "lblTrack");
    lblTrack->setTextFormat(Qt::PlainText);
    Label2 = Named(new QLabel(QStringLiteral("Click on a track file followed by OK"), this), "Label2");
    cmdOK = Button(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"));

    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(optTable), static_cast<QWidget *>(OptTrack),
                       static_cast<QWidget *>(trackFileBox), static_cast<QWidget *>(Label3),
                       static_cast<QWidget *>(lblTrack), static_cast<QWidget *>(Label2)})
        layout->addWidget(w);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(trackFileBox, &QListWidget::itemClicked, this, &frmTrackSelect::trackFileBox_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTrackSelect::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrackSelect::cmdCancel_Click);

    // Plotting is the default choice; the table is shown only when optTable is checked.
    OptTrack->setChecked(true);
    FillFileList(trackFileBox, TracksFolder(), QStringLiteral("*.nmea"));
    CentreOnScreen(this);
}

void frmTrackSelect::trackFileBox_Click()
{
    if (const QListWidgetItem *item = trackFileBox->currentItem())
        lblTrack->setText(item->text());
}

void frmTrackSelect::cmdOK_Click()
{
    ProgramState &state = State();
    // While GPSInputOn is -1, no recording is loaded and the window closes with reject.
    if (state.GPSInputOn == -1) {
        Messages::Show(QStringLiteral("GPS is currently writing data to file - Disable GPS\r"
                                      "(from GPS menu) before viewing historical tracks."));
        reject();
        return;
    }
    // An empty label means no file was clicked, and the window stays open.
    if (lblTrack->text().isEmpty()) {
        Messages::Show(QStringLiteral("Enter a file name an then click the OK button"));
        return;
    }
    const std::optional<QString> recording = TrackSelectionName(lblTrack->text());
    // TrackSelectionName refuses the name, so nothing is loaded and the window stays open.
    if (!recording) {
        Messages::Show(QStringLiteral("Illegal file name"));
        return;
    }
    // The recording is read by name here; the current track file names a manual track file
    // (a full path) or nothing, so no repaint ever opens the recording's bare name.
    if (OptTrack->isChecked()) {
        if (!OfferTrackLayer())
            return;
        // The path is cleared before loading, so a repaint during the load does not draw the
        // manual track file.
        state.TrackFilePath.clear();
        state.HistoricalPlotMode = 1;
        // Hiding first takes the window off screen while the file loads.
        hide();
        LoadTrackFile(*recording);
        LoadTrackComments(*recording);
        // The plot flag is set only after the points and comments are in memory. Accept comes
        // before RefreshChart, so the repaint happens with the window closed.
        state.TrackPlotOn = -1;
        accept();
        Chart().RefreshChart();
        return;
    }
    ShowTable(*recording);
}

void frmTrackSelect::ShowTable(const QString &recording)
{
    // Like the plot path, the table path clears the manual track path before loading.
    State().TrackFilePath.clear();
    LoadTrackFile(recording);
    LoadTrackComments(recording);
    // The table is parented to this window's parent, so it outlives this window once that is
    // accepted.
    auto *table = new frmhisttrack(parentWidget());
    const QList<TrackPointRecord> &points = TrackPoints();
    // Index 0 is never listed, and with two or fewer points the table stays empty. With 3 points,
    // for example, lines come from indices 1 and 2.
    if (points.size() > 2) {
        for (qsizetype i = 1; i < points.size(); ++i)
            table->AddLine(HistoricalTableLine(points[i]));
    }
    accept();
    Chart().RefreshChart();
    // The table is shown only after the chart has been refreshed with the loaded track.
    table->show();
}

void frmTrackSelect::cmdCancel_Click() { reject(); }

frmhisttrack::frmhisttrack(QWidget *parent)
    : QDialog(parent)
{
    // The window deletes itself on close, so it is left as soon as it is shown.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmhisttrack"));
    setWindowTitle(QStringLiteral("Historical Plot"));
    List1 = Named(new QListWidget(this), "List1");
    // MultiSelection lets each click toggle a line, and "Print selected" prints the toggled lines.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Frame1 = Named(new QGroupBox(QStringLiteral("Print Options"), this), "Frame1");
    Option1 = Named(new QRadioButton(QStringLiteral("Print all"), Frame1), "Option1");
    Option2 = Named(new QRadioButton(QStringLiteral("Print selected"), Frame1), "Option2");
    auto *options = new QHBoxLayout(Frame1);
    options->addWidget(Option1);
    options->addWidget(Option2);
    cmdhistprint = Button(this, "cmdhistprint", QStringLiteral("Print"));
    cmdExit = Button(this, "cmdExit", QStringLiteral("Exit"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    layout->addWidget(Frame1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdhistprint);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    connect(cmdhistprint, &QPushButton::clicked, this, &frmhisttrack::cmdhistprint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmhisttrack::cmdExit_Click);
    Option1->setChecked(true);
    CentreOnScreen(this);
}

void frmhisttrack::AddLine(const QString &line) { List1->addItem(line); }

void frmhisttrack::cmdhistprint_Click()
{
    Printer printer;
    // The left margin is one fifteenth of ScaleWidth. It is set again before each printed line.
    printer.SetCurrentX(printer.ScaleWidth() / 15);
    for (int i = 0; i < 4; ++i)
        printer.Print();
    const double margin = printer.ScaleWidth() / 15;
    printer.SetCurrentX(margin);
    printer.Print(QStringLiteral("Historical track file "));
    printer.Print();
    printer.Print();
    for (int i = 0; i < List1->count(); ++i) {
        const QListWidgetItem *item = List1->item(i);
        // With "Print selected" checked, only selected lines are printed; otherwise every line is.
        if (Option2->isChecked() && !item->isSelected())
            continue;
        printer.SetCurrentX(margin);
        printer.Print(item->text());
    }
    if (!printer.EndDoc())
        Messages::Show(QStringLiteral("Error printing the historical track"));
    // The choice goes back to "Print all" after each print.
    Option1->setChecked(true);
}

void frmhisttrack::cmdExit_Click()
{
    // Exit releases the loaded points and restores HistoricalPlotMode 1 with no track path.
    ResetTrackPoints();
    ProgramState &state = State();
    state.HistoricalPlotMode = 1;
    state.TrackFilePath.clear();
    close();
}

} // namespace velmora
