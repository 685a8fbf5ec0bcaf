/*
 * Shows the results of the departure-time optimisation. OptimisationGraphView draws one bar per
 * candidate departure from State().DepartureTimes, dashed lines at the longest and shortest times,
 * and a red pointer line. HourStripView places the hour labels on the same x scale. The graph
 * keeps the pointer in candidate units: PointerMoved fills lblCursor, and CourseToSteer reads the
 * pointer to choose the departure hour for the route-calculation window. Menus, the toolbar and
 * the popup share the same copy, print and course-to-steer slots. The chart is redrawn on the
 * first close only.
 */
#include "passage/frmOptResults.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "passage/PassageRecords.h"
#include "passage/PassageWindowSupport.h"
#include "platform/WindowSupport.h"
#include "records/ProgramState.h"
#include "streams/StreamWidgets.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

namespace velmora {

namespace {

// The bar colour, which is also used for the "G" and "T" popup pictures.
const QColor kBar(0, 51, 153);
const QColor kLabelGrey(128, 128, 128);

// A small picture for a popup item: the letter on a square.
QIcon ItemPicture(const QString &letter, const QColor &colour)
{
    // The picture is 16 by 16 pixels, with the letter centred in white.
    QPixmap picture(16, 16);
    picture.fill(colour);
    QPainter dc(&picture);
    dc.setPen(Qt::white);
    dc.drawText(picture.rect(), Qt::AlignCenter, letter);
    return QIcon(picture);
}

QAction *NamedAction(QObject *parent, const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    return action;
}

} // namespace

OptimisationGraphView::OptimisationGraphView(QWidget *parent) : QWidget(parent)
{
    // With mouse tracking on, mouseMoveEvent fires without a button held, so the read-out follows
    // the pointer.
    setMouseTracking(true);
    // The palette fill gives the graph a white background behind the bars.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(480, 240);
}

void OptimisationGraphView::SetGraph(const OptimisationGraph &graph, const QList<float> &times)
{
    m_graph = graph;
    m_times = times;
    update();
}

// Converts pixels to candidate units. For example, with a width of 480 and 24 candidates, pixel
// 240 gives 12. A zero width returns 0 instead of dividing by zero.
double OptimisationGraphView::GraphX(double pixelX) const
{
    return width() > 0 ? pixelX * m_graph.Candidates / width() : 0;
}

void OptimisationGraphView::paintEvent(QPaintEvent *)
{
    const int n = m_graph.Candidates;
    if (n <= 0)
        return;
    QPainter dc(this);
    const double w = width();
    const double h = height();
    const double top = m_graph.Top;
    // x runs from 0 to n across the width. y is flipped so that 0 hours sits at the bottom and
    // m_graph.Top sits at the top. For example, with h = 240 and top = 12, 3 hours is drawn at
    // 180.
    const auto px = [w, n](double x) { return x * w / n; };
    const auto py = [h, top](double y) { return h - y * h / top; };

    // The loop stops at whichever is shorter, the candidate count or the list of times.
    for (int k = 0; k < n && k < m_times.size(); ++k)
        dc.fillRect(QRectF(QPointF(px(k), py(m_times[k])), QPointF(px(k + 1), py(0))), kBar);
    dc.setPen(QPen(Qt::white));
    // The white outlines are drawn in a second pass, after all the fills, so that a neighbouring
    // bar's fill cannot cover them.
    for (int k = 0; k < n && k < m_times.size(); ++k)
        dc.drawRect(QRectF(QPointF(px(k), py(m_times[k])), QPointF(px(k + 1), py(0))));

    // Each label sits a tenth of the axis above its line. For example, with a top of 12 hours, a
    // label is placed 1.2 hours above.
    const double labelRise = 0.1 * top;
    const auto mark = [&](float hours, float labelX, const QColor &line, const QString &suffix) {
        dc.setPen(QPen(line, 1, Qt::DashLine));
        dc.drawLine(QPointF(0, py(hours)), QPointF(w, py(hours)));
        dc.setPen(kLabelGrey);
        const QRectF box(QPointF(px(labelX), py(hours + labelRise)), QSizeF(w, fontMetrics().height()));
        dc.drawText(box, Qt::AlignLeft | Qt::AlignTop, DurationToText(hours) + suffix);
    };
    mark(m_graph.Longest, m_graph.LongestLabelX, Qt::black, QStringLiteral(" (Max. time) "));
    // The longest time is always marked. The shortest is marked only when ShortestIndex is 0 or
    // more.
    if (m_graph.ShortestIndex >= 0)
        mark(m_graph.Shortest, m_graph.ShortestLabelX, Qt::white, QStringLiteral(" (Min. time)"));

    // The red line appears only once the mouse has moved over, right-pressed or double-clicked the
    // graph.
    if (m_pointer) {
        dc.setPen(QPen(QColor(255, 0, 0)));
        dc.drawLine(QPointF(px(*m_pointer), py(top)), QPointF(px(*m_pointer), py(0)));
    }
}

void OptimisationGraphView::mouseMoveEvent(QMouseEvent *event)
{
    // The pointer is clamped to the range 0 to Candidates, so a position past the right edge reads
    // as the last boundary.
    m_pointer = std::clamp(GraphX(event->position().x()), 0.0, double(m_graph.Candidates));
    update();
    emit PointerMoved(*m_pointer);
}

void OptimisationGraphView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The popup's course to steer is for the bar pressed on.
        m_pointer = std::clamp(GraphX(event->position().x()), 0.0, double(m_graph.Candidates));
        update();
        emit RightPressed(event->globalPosition().toPoint());
    }
}

void OptimisationGraphView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The pointer is set before DoubleClicked is emitted, because the connected CourseToSteer
    // reads it at once.
    m_pointer = std::clamp(GraphX(event->position().x()), 0.0, double(m_graph.Candidates));
    emit DoubleClicked();
}

HourStripView::HourStripView(QWidget *parent) : QWidget(parent) { setMinimumHeight(24); }

void HourStripView::SetGraph(const OptimisationGraph &graph)
{
    m_graph = graph;
    update();
}

// Each label's X is in candidate units and is scaled to the width. The baseline sits at the font
// ascent, so the text starts at the top edge.
void HourStripView::paintEvent(QPaintEvent *)
{
    const int n = m_graph.Candidates;
    if (n <= 0)
        return;
    QPainter dc(this);
    for (const HourLabel &label : m_graph.Labels)
        dc.drawText(QPointF(label.X * width() / n, fontMetrics().ascent()), label.Text);
}

frmOptResults::frmOptResults(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptResults"));
    setWindowTitle(QStringLiteral("Optimum Results"));

    pctResults = new OptimisationGraphView(this);
    pctResults->setObjectName(QStringLiteral("pctResults"));
    pctScale = new HourStripView(this);
    pctScale->setObjectName(QStringLiteral("pctScale"));
    lstResults = NamedList(this, QStringLiteral("lstResults"));
    // Multi-selection lets "Copy Selected" take any set of lines.
    lstResults->setSelectionMode(QAbstractItemView::MultiSelection);
    lstResults->setMinimumHeight(200);
    // The placeholder text is cleared before the window is first filled.
    lblCursor = NamedLabel(this, QStringLiteral("lblCursor"), QStringLiteral("Label1"));

    auto *bar = new QMenuBar(this);
    QMenu *mnuFile = bar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction *mnuPrint = NamedAction(this, QStringLiteral("mnuPrint"), QStringLiteral("Print Results"));
    mnuFile->addAction(mnuPrint);
    QMenu *mnuEdit = bar->addMenu(QStringLiteral("Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    QAction *mnuEditCopyGraph = NamedAction(this, QStringLiteral("mnuEditCopyGraph"), QStringLiteral("Copy Graph As Image"));
    QAction *mnuCopyAll = NamedAction(this, QStringLiteral("mnuCopyAll"), QStringLiteral("Copy All"));
    QAction *mnuCopySelected = NamedAction(this, QStringLiteral("mnuCopySelected"), QStringLiteral("Copy Selected"));
    mnuEdit->addActions({mnuEditCopyGraph, mnuCopyAll, mnuCopySelected});
    // The popup has no title on the menu bar: it is reached only by the right button.
    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    QAction *mnuGraphCopy = NamedAction(this, QStringLiteral("mnuGraphCopy"), QStringLiteral("Copy Graph As Image"));
    QAction *mnuPopUpCopyAsText = NamedAction(this, QStringLiteral("mnuPopUpCopyAsText"), QStringLiteral("Copy Results As Text"));
    mnuPopUpCTS = NamedAction(this, QStringLiteral("mnuPopUpCTS"), QStringLiteral("Calculate Course to Steer for this time"));
    mnuPopUp->addActions({mnuGraphCopy, mnuPopUpCopyAsText, mnuPopUpCTS});
    // The pictures beside the popup's items, kept in hidden picture boxes as designed.
    const QIcon pictures[] = {ItemPicture(QStringLiteral("G"), kBar), ItemPicture(QStringLiteral("T"), kBar),
                              ItemPicture(QStringLiteral("C"), QColor(255, 0, 0))};
    const QList<QAction *> popupItems{mnuGraphCopy, mnuPopUpCopyAsText, mnuPopUpCTS};
    // The three pictures are paired by index with the three popup items. Each picture is kept in a
    // hidden label and is also set as its item's icon.
    for (int i = 0; i < 3; ++i) {
        QLabel *holder = NamedLabel(this, QStringLiteral("pctPict(%1)").arg(i));
        holder->setPixmap(pictures[i].pixmap(16, 16));
        holder->hide();
        popupItems[i]->setIcon(pictures[i]);
    }

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // The toolbar buttons have icons and tooltips but no text, and they run the same actions as
    // the menus.
    const std::tuple<const char *, const char *, QStyle::StandardPixmap, std::function<void()>> tools[] = {
        {"COPYTEXT", "Copy Text", QStyle::SP_FileDialogDetailedView, [this] { CopyAll(); }},
        {"COPYIMG", "Copy Graph", QStyle::SP_DesktopIcon, [this] { CopyGraph(); }},
        {"PRINT", "Print", QStyle::SP_DialogSaveButton, [this] { PrintResults(); }},
        {"CALC", "Calculate Course to Steer", QStyle::SP_ArrowForward, [this] { CourseToSteer(); }},
    };
    for (const auto &[key, tip, icon, run] : tools) {
        QAction *button = Toolbar1->addAction(style()->standardIcon(icon), QString());
        button->setObjectName(QLatin1String(key));
        button->setToolTip(QLatin1String(tip));
        connect(button, &QAction::triggered, this, run);
    }

    auto *layout = new QGridLayout(this);
    // setMenuBar puts the menu bar above the whole grid instead of in one of its cells.
    layout->setMenuBar(bar);
    layout->addWidget(Toolbar1, 0, 0);
    layout->addWidget(pctResults, 1, 0);
    layout->addWidget(pctScale, 2, 0);
    layout->addWidget(lblCursor, 3, 0);
    layout->addWidget(lstResults, 4, 0);

    connect(mnuPrint, &QAction::triggered, this, &frmOptResults::PrintResults);
    connect(mnuEditCopyGraph, &QAction::triggered, this, &frmOptResults::CopyGraph);
    connect(mnuGraphCopy, &QAction::triggered, this, &frmOptResults::CopyGraph);
    connect(mnuCopyAll, &QAction::triggered, this, &frmOptResults::CopyAll);
    connect(mnuPopUpCopyAsText, &QAction::triggered, this, &frmOptResults::CopyAll);
    connect(mnuCopySelected, &QAction::triggered, this, &frmOptResults::CopySelected);
    connect(mnuPopUpCTS, &QAction::triggered, this, &frmOptResults::CourseToSteer);
    connect(pctResults, &OptimisationGraphView::PointerMoved, this, &frmOptResults::pctResults_MouseMove);
    connect(pctResults, &OptimisationGraphView::RightPressed, this, [this](QPoint at) {
        // A right press on the graph has already set the pointer, so the course-to-steer item is
        // enabled here.
        mnuPopUpCTS->setEnabled(true);
        mnuPopUp->popup(at);
    });
    connect(pctResults, &OptimisationGraphView::DoubleClicked, this, &frmOptResults::CourseToSteer);
    // The filter is installed on the viewport because a list's mouse presses arrive at its
    // viewport, not at the list itself.
    lstResults->viewport()->installEventFilter(this);
    CopyAllOnKey(lstResults);

    CentreOnScreen(this);
    lstResults->clear();
    lblCursor->clear();
    lstResults->addItems(RouteResultText());
    const ProgramState &state = State();
    // The graph is built from the departure times, the departure step and the candidate count the
    // passage reached. The same graph drives both views.
    const OptimisationGraph graph = MakeOptimisationGraph(state.DepartureTimes, state.DepartureStep, Passage().CandidateReached);
    pctResults->SetGraph(graph, state.DepartureTimes);
    pctScale->SetGraph(graph);
}

// A right press on the list opens the popup with course to steer disabled, since no bar has been
// chosen. Returning true keeps the press from changing the list's selection. Every other event
// goes to QDialog.
bool frmOptResults::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstResults->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            mnuPopUpCTS->setEnabled(false);
            mnuPopUp->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptResults::pctResults_MouseMove(double x)
{
    const ProgramState &state = State();
    // The read-out is computed from the same times and step as the graph, at the pointer's
    // position in candidate units.
    lblCursor->setText(PointerReadout(state.DepartureTimes, state.DepartureStep, x));
}

void frmOptResults::CopyAll() { CopyLinesToClipboard(ListLines(lstResults)); }

void frmOptResults::CopySelected() { CopyLinesToClipboard(ListLines(lstResults, true)); }

void frmOptResults::CopyGraph()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // grab renders the widget as it stands, so the copied image includes the red pointer line.
    clipboard->setImage(pctResults->grab().toImage());
}

void frmOptResults::PrintResults() { PrintLines(ListLines(lstResults)); }

void frmOptResults::CourseToSteer()
{
    // The hour the user pointed at on the graph; without one the window starts at its own time.
    std::optional<int> departure;
    if (const std::optional<double> x = pctResults->Pointer())
        departure = PickedDepartureHour(State().DepartureStep, pctResults->Candidates(), *x);
    // This window is hidden while the route-calculation window runs. accept then closes it, and
    // done redraws the chart.
    hide();
    State().RouteDragOn = 0;
    RunRouteCalculationWindow(parentWidget(), departure);
    accept();
}

void frmOptResults::done(int result)
{
    // The base class closes the dialog first. m_closing makes sure the chart is redrawn on the
    // first call only.
    QDialog::done(result);
    if (!m_closing) {
        m_closing = true;
        Chart().RefreshChart();
    }
}

} // namespace velmora
