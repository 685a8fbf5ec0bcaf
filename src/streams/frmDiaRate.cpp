/*
 * Shows one diamond's day of tidal stream as a curve, read from the shared DiamondDaySeries, which
 * the information window fills before opening this window. The constructor lays out the graph, the
 * time read-out and the explanation, then hands the series and a scale top to the graph widget.
 * Moving the pointer over the graph sets its cursor and the read-out text. Printing draws the same
 * series on the page with the diamond's reference, position, port and hourly table. Export builds
 * CSV text from the series and the highlight position, puts it on the clipboard and then offers to
 * save it.
 */
#include "streams/frmDiaRate.h"

#include "core/PositionText.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/Printer.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "records/UserFilesFolder.h"
#include "streams/DiamondFiles.h"
#include "streams/DiamondReports.h"
#include "streams/StreamGraph.h"
#include "streams/StreamTexts.h"
#include "streams/StreamWidgets.h"
#include "tides/RefPortCurves.h"

#include <QFileInfo>
#include <QFont>
#include <QMenuBar>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora {

namespace {

// Colour values in the form the Printer's Line takes them.
constexpr int32_t kCurveRed = 255;
constexpr int32_t kGridGrey = 0x808080;
constexpr int32_t kThresholdBlue = 0xFF0000;



} // namespace

frmDiaRate::frmDiaRate(bool aboveSelected, const QString &rateText, QWidget *parent)
    : QDialog(parent), m_aboveSelected(aboveSelected), m_rateText(rateText)
{
    setObjectName(QStringLiteral("frmDiaRate"));
    ProgramState &state = State();

    Label10 = NamedLabel(this, QStringLiteral("Label10"), QStringLiteral("Predicted Stream"));
    QFont bold = Label10->font();
    bold.setBold(true);
    Label10->setFont(bold);
    lblstrTime = NamedLabel(this, QStringLiteral("lblstrTime"), QStringLiteral("Time"));
    pctStreamRate = new DayStreamGraph(this);
    pctStreamRate->setObjectName(QStringLiteral("pctStreamRate"));
    lblTimeScale = NamedLabel(this, QStringLiteral("lblTimeScale"), QString());
    cmdPrint = NamedButton(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    CmdOK = NamedButton(this, QStringLiteral("CmdOK"), QStringLiteral("OK"));
    Label1 = NamedLabel(this, QStringLiteral("Label1"), QString());
    Label1->setWordWrap(true);
    auto *menuBar = new QMenuBar(this);
    QMenu *mnuFile = menuBar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuExport = mnuFile->addAction(QStringLiteral("Export as CSV (Excel compatible)"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));

    auto *grid = new QGridLayout(this);
    grid->setMenuBar(menuBar);
    grid->addWidget(Label10, 0, 0);
    grid->addWidget(lblstrTime, 0, 1, 1, 2);
    grid->addWidget(pctStreamRate, 1, 0, 1, 3);
    grid->addWidget(lblTimeScale, 2, 0, 1, 3);
    grid->addWidget(cmdPrint, 3, 0);
    grid->addWidget(CmdOK, 3, 2);
    grid->addWidget(Label1, 4, 0, 1, 3);

    connect(pctStreamRate, &DayStreamGraph::PointerMoved, this, &frmDiaRate::ShowStreamAtPointer);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDiaRate::PrintStreamGraph);
    connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExport, &QAction::triggered, this, &frmDiaRate::mnuExport_Click);

    // The graph as at load.
    setWindowTitle(QStringLiteral("Graph of Time versus Rate ") + state.ShownDiamondTitle);
    // The scale top is kept for printing, so the page's knot lines match the screen.
    m_top = GraphScaleTop(state.DiamondDaySeries);
    // The first entry takes the second's rate before drawing. This writes the shared series, so
    // the read-out and the CSV see the change too.
    state.DiamondDaySeries[0].Rate = state.DiamondDaySeries[1].Rate;
    pctStreamRate->SetSeries(state.DiamondDaySeries, m_top);
    // On screen the threshold line appears only for the above/below option; the printed graph
    // draws it whatever the option.
    if (m_aboveSelected)
        pctStreamRate->SetThreshold(LeadingNumber(m_rateText));
    lblTimeScale->setText(QString::fromLatin1(kGraphTimeScale));
    Label1->setText(StreamGraphExplanation());
    CentreOnScreen(this);
}

void frmDiaRate::ShowStreamAtPointer(double x)
{
    pctStreamRate->SetCursor(x);
    // The read-out is computed from the shared series at the pointer's x, the same value the
    // cursor was just moved to.
    lblstrTime->setText(ReadoutText(x, State().DiamondDaySeries));
}

void frmDiaRate::PrintStreamGraph()
{
    const ProgramState &state = State();
    const Diamond &d = state.ShownDiamond;
    Printer p;
    const double W = p.ScaleWidth();
    const double H = p.ScaleHeight();
    const auto line = [&](const QString &text) {
        p.SetCurrentX(W / 4);
        p.Print(text);
    };
    p.SetCurrentY(H / 10);
    line(windowTitle());
    line(QString());
    line(PrintedOnLine());
    for (int i = 0; i < 3; ++i)
        line(QString());
    line(QStringLiteral("Prediction for Tidal Diamond Reference: ") + GeneralNumberText(d.chartNumber) + u':' +
         GeneralNumberText(d.DiaRef));
    line(QStringLiteral("Diamond Position ") + LatitudeToText(d.lat) + QStringLiteral(", ") + LongitudeToText(d.Lon));
    line(QString());
    line(QString());
    QString portName;
    // The port name comes from scanning RefPortList from index 1 for the diamond's RefPort. The
    // last match that also has a name wins, and no match leaves the name empty.
    const QList<int16_t> &ports = RefPortList();
    for (qsizetype j = 1; j < ports.size(); ++j)
        if (float(ports[j]) == d.RefPort && j < RefPortTides().RefPortNames.size())
            portName = RefPortTides().RefPortNames[j];
    line(QStringLiteral("Diamond Referenced to: ") + portName.trimmed());

    // The graph box, its knot lines and three-hourly lines, the threshold and the curve.
    const double M = m_top;
    // Zero knots sits at H/2 and the scale top at H/4. With H = 16000 and a top of 4, 2 kn lands
    // at 8000 − 2 × 4000 / 4 = 6000.
    const auto yOf = [&](double rate) { return H / 2 - rate * (H / 4) / M; };
    // Knot lines run from 0 to the top inclusive; each is labelled except the top one.
    for (int k = 0; k <= m_top; ++k) {
        p.Line(W / 4, yOf(k), 3 * W / 4, yOf(k), kGridGrey);
        if (k < m_top) {
            p.SetCurrentX(W / 4 + 100);
            p.SetCurrentY(yOf(k) - 150);
            p.Print(FormatFixed(double(k), 1, 1) + QStringLiteral("kn"));
        }
    }
    p.Line(W / 4, H / 4, W / 4, H / 2, kGridGrey);
    p.Line(3 * W / 4, H / 4, 3 * W / 4, H / 2, kGridGrey);
    // The box is W/2 wide, or eight sixteenths. Seven inner lines at each W/16 are labelled 03:00
    // to 21:00, so each sixteenth is three hours and the box spans the day.
    for (int k = 1; k <= 7; ++k) {
        const double x = W / 4 + k * W / 16;
        p.Line(x, H / 2, x, H / 4, kGridGrey);
        p.SetCurrentX(x - 200);
        p.SetCurrentY(H / 2 + 100);
        p.Print(FormatWhole(3 * k, 2) + QStringLiteral(":00"));
    }
    p.SetDrawWidth(2);
    const double threshold = LeadingNumber(m_rateText);
    p.Line(W / 4, yOf(threshold), 3 * W / 4, yOf(threshold), kThresholdBlue);
    const QList<QPointF> curve = DayCurvePoints(state.DiamondDaySeries);
    // A point's x is scaled by W/288, so x = 144 reaches the right edge (144 × W/288 = W/2 past
    // W/4). Each pair of neighbours is joined by a straight segment.
    for (qsizetype i = 0; i + 1 < curve.size(); ++i)
        p.Line(W / 4 + curve[i].x() * W / 288, yOf(curve[i].y()), W / 4 + curve[i + 1].x() * W / 288,
               yOf(curve[i + 1].y()), kCurveRed);
    p.SetDrawWidth(1);

    p.SetCurrentY(H / 2 + 100);
    for (int i = 0; i < 3; ++i)
        line(QString());
    line(QStringLiteral("TIDAL DIAMOND DETAILS"));
    line(QString());
    line(QStringLiteral("Slot\tDir\tSp Rate\tNp Rate"));
    // Rows 1 to 13 of StreamTable are labelled from the middle row: s = 1 gives −6 and s = 7 gives
    // +0. Minus rows take an extra tab.
    for (int s = 1; s <= 13; ++s) {
        const auto &row = d.StreamTable[size_t(s)];
        const QString label = s < 7 ? u'-' + QString::number(7 - s) + QStringLiteral("\t\t")
                                    : u'+' + QString::number(s - 7) + u'\t';
        line(label + FormatFixed(row[Diamond::kDirection], 3, 0) + u'\t' + QStringLiteral("  ") +
             FormatFixed(row[Diamond::kSpringRate], 1, 1) + QStringLiteral("\t\t  ") + FormatFixed(row[Diamond::kNeapRate], 1, 1));
    }
    for (int i = 0; i < 5; ++i)
        line(QString());
    p.SetFontSize(8);
    p.SetCurrentY(H * 7 / 8);
    line(QString());
    line(QString());
    line(PrintedOnLine());
    line(ApproximateDataLine());
    // Summer time here is true only when PCClockSummerTime is exactly −1.
    line(TimeKindLine(Configuration().PCClockSummerTime == -1));
    // The notice must have at least four lines; the first two and the next two are separated by a
    // blank.
    const QStringList notice = DataNoticeLines();
    line(notice[0]);
    line(notice[1]);
    line(QString());
    line(notice[2]);
    line(notice[3]);
    if (!p.EndDoc())
        Messages::Show(Printer::FailureText(QStringLiteral("printer error")));
}

void frmDiaRate::mnuExport_Click()
{
    const ProgramState &state = State();
    const QString text =
        StreamSeriesCsv(state.DiamondDaySeries, state.ShownDiamondTitle, state.HighlightLat, state.HighlightLon);
    // The text reaches the clipboard before the save dialog opens, so cancelling still leaves it
    // there.
    SetClipboardText(text);
    const FileRequest request{QStringLiteral("Export as CSV"), UserFilesFolder(), QString(),
                              QStringLiteral("CSV (*.csv)")};
    const std::optional<QString> chosen = FileDialogs::GetSaveFileName(this, request);
    // A closed dialog saves nothing; the clipboard has the text all the same.
    if (!chosen || QFileInfo(*chosen).fileName().trimmed().isEmpty())
        return;
    QString error;
    const auto saved = SaveStreamSeriesCsv(*chosen, text, &error);
    if (!saved) {
        Messages::Show(QStringLiteral("An error occurred nothing was saved \n") + error);
        return;
    }
    // The saved path comes back from SaveStreamSeriesCsv and is shown with the suffix as
    // WithFileSuffix leaves it.
    Messages::Show(QStringLiteral("File saved to \n") + WithFileSuffix(*saved, QString()));
}

} // namespace velmora
