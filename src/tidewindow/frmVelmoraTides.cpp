/*
 * Builds the tide window as a dialog: a menu bar above a client widget whose controls are created
 * by name, stored in m_placed and moved to the twips arrangement, converted at 15 twips per pixel.
 * Form_Load sets the port and date in the shared TideWindow() record, then PredictHeights predicts
 * the day and redraws. plotting draws either the plain day curve or, in layers mode, PlotLayers'
 * constituent view; both keep their lines in Picture1, then draw the grid and gauge from the
 * record. A one-minute timer and every window activation refresh the live height in the caption.
 */
#include "tidewindow/frmVelmoraTides.h"

#include "platform/Messages.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideDayModel.h"
#include "tidewindow/TideTables.h"
#include "tidewindow/TideWindowLayout.h"
#include "tidewindow/TideWindowState.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// 1440 / 15 gives 96 pixels per inch; the load size below becomes 9720 / 15 = 648 by int(7100 /
// 15) = 473 pixels.
constexpr double kTwipsPerPixel = 15;
constexpr double kLoadWidth = 9720;  // twips
constexpr double kLoadHeight = 7100; // twips

const QColor kLayersBackground(192, 192, 192);
const QColor kSunLineColour(0x80, 0x80, 0x80);
const QColor kTimeLineColour(255, 0, 0);

// The constituents in the order of the layer column's controls.
constexpr const char *kConstituents[7] = {"Z0", "M2", "S2", "K1", "O1", "f4", "f6"};
// Same order as kConstituents, so index c names check box "chk" + kConstituents[c], its height
// label and this constants label together.
constexpr const char *kConstantsNames[7] = {"lblZ0harm", "lblm2Harm", "lblS2Harm", "lblK1Harm",
                                            "lblO1Harm", "lblf4Harm", "lblf6Harm"};

// How the layers view draws each constituent, in its drawing order.
struct LayerStyle {
    // Index into m_checks, which follows kConstituents, so 0 is the Z0 box that governs the mean
    // level.
    int control; // index of its check box in the column
    TidePredictionTables::Layer layer;
    bool points;
    QColor colour;
};
// Within each segment the styles are drawn in this order, the mean level last; K1 and the mean
// level as points, the others as lines.
const LayerStyle kLayerStyles[7] = {
    {1, TidePredictionTables::M2Layer, false, QColor(0, 0, 255)},
    {2, TidePredictionTables::S2Layer, false, QColor(255, 0, 0)},
    {3, TidePredictionTables::K1Layer, true, QColor(Qt::black)},
    {4, TidePredictionTables::O1Layer, false, QColor(255, 255, 0)},
    {5, TidePredictionTables::FourthLayer, false, QColor(0, 255, 0)},
    {6, TidePredictionTables::SixthLayer, false, QColor(255, 0, 255)},
    {0, TidePredictionTables::MeanLevelLayer, true, QColor(255, 0, 0)},
};

// Truncates each coordinate toward zero and keeps width and height at least one pixel, so a left
// of 7215 twips becomes 481 pixels and an empty TwipsRect, as places.value gives for a name it
// lacks, still yields a 1 by 1 rectangle at 0,0.
QRect ToPixels(const TwipsRect &r)
{
    return QRect(int(r.left / kTwipsPerPixel), int(r.top / kTwipsPerPixel), qMax(1, int(r.width / kTwipsPerPixel)),
                 qMax(1, int(r.height / kTwipsPerPixel)));
}

// CR LF pairs go first, then lone CRs: "a\r\nb\rc" becomes "a\nb\nc"; doing lone CRs first would
// turn each pair into two line breaks.
QString ShownLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

// adjustSize runs first so width() and height() hold the dialog's hinted size; the frame geometry
// counts the title bar, so a 660 by 520 frame at 100,50 and a 300 by 200 dialog give 280,210.
void CentreOverTideWindow(QWidget *dialog, const QWidget *tideWindow)
{
    dialog->adjustSize();
    const QRect over = tideWindow->frameGeometry();
    dialog->move(over.left() + (over.width() - dialog->width()) / 2, over.top() + (over.height() - dialog->height()) / 2);
}

// Builds and arranges the controls and starts the caption timer; the port, date and day are only
// loaded when Form_Load is called.
frmVelmoraTides::frmVelmoraTides(const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmVelmoraTides"));
    setWindowTitle(QStringLiteral("Velmora Tides"));
    // The controls' places are measured for a small bold face.
    QFont bold = font();
    bold.setPointSize(8);
    bold.setBold(true);
    setFont(bold);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    layout->addWidget(m_menuBar);
    m_client = new QWidget(this);
    m_client->setAutoFillBackground(true);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    m_client->setPalette(palette);
    // The client cannot shrink below the 648 by 473 pixels the arrangement is made for.
    m_client->setMinimumSize(int(kLoadWidth / kTwipsPerPixel), int(kLoadHeight / kTwipsPerPixel));
    layout->addWidget(m_client, 1);
    buildControls();
    buildMenus();
    arrange();

    // 60000 ms is one minute; the timer runs from construction on.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(60000);
    connect(Timer2, &QTimer::timeout, this, &frmVelmoraTides::Timer2_Timer);
    Timer2->start();
}

frmVelmoraTides::~frmVelmoraTides() = default;

// Each placed control is registered in m_placed under its object name, the key arrange looks its
// place up by, so a name here must match the arrangement's.
void frmVelmoraTides::buildControls()
{
    auto label = [this](const char *name, const QString &text = QString()) {
        auto *l = new QLabel(text, m_client);
        l->setObjectName(QLatin1String(name));
        m_placed.insert(l->objectName(), l);
        return l;
    };
    portbox = label("portbox");
    tidedatebox = label("tidedatebox");
    timelabel = label("timelabel", QStringLiteral("Time   :"));
    timeval = label("timeval");
    lblmousestatus = label("lblmousestatus", QStringLiteral("(Click curve to change)"));
    hitelabel = label("hitelabel", QStringLiteral("Height :"));
    hiteval = label("hiteval");
    lblrate = label("lblrate");
    // Right-aligned because showGauge pins this label's right end to the gauge's end.
    lblNeap = label("lblNeap", QStringLiteral("Neaps"));
    lblNeap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSprings = label("lblSprings", QStringLiteral("Springs"));
    daystide1 = label("daystide1", QStringLiteral("Predicted Tides      "));
    daystide1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    disclaimer = label("disclaimer", QStringLiteral("All data"));
    disclaimer->setWordWrap(true);
    QFont small = font();
    small.setPointSize(7);
    small.setBold(false);
    disclaimer->setFont(small);

    ProgressBar = new QProgressBar(m_client);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // The range 0 to 39 matches the record's GaugeValue.
    ProgressBar->setRange(0, 39);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    m_placed.insert(ProgressBar->objectName(), ProgressBar);

    Picture1 = new TideCurveView(m_client);
    // Registered under the view's own object name; arrange also reads the place "Picture1" to put
    // the hour labels.
    m_placed.insert(Picture1->objectName(), Picture1);
    connect(Picture1, &TideCurveView::Pressed, this, &frmVelmoraTides::Picture1_MouseDown);
    connect(Picture1, &TideCurveView::PointerMoved, this, &frmVelmoraTides::Picture1_MouseMove);

    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, m_client);
        b->setObjectName(QLatin1String(name));
        // Without autoDefault a button does not become the dialog's default on focus, so Enter
        // does not step the day.
        b->setAutoDefault(false);
        m_placed.insert(b->objectName(), b);
        return b;
    };
    Nextday = button("Nextday", QStringLiteral("Next day"));
    Previousday = button("Previousday", QStringLiteral("Prev day"));
    connect(Nextday, &QPushButton::clicked, this, &frmVelmoraTides::Nextday_Click);
    connect(Previousday, &QPushButton::clicked, this, &frmVelmoraTides::Previousday_Click);

    monthspredictions = new QListWidget(m_client);
    monthspredictions->setObjectName(QStringLiteral("monthspredictions"));
    m_placed.insert(monthspredictions->objectName(), monthspredictions);

    // The layer column.
    QLabel *label1 = label("Label1", QStringLiteral("Tide Raising Constituent"));
    label1->setWordWrap(true);
    QLabel *label3 = label("Label3", QStringLiteral("Contribution to Height (M)"));
    label3->setWordWrap(true);
    // Texts and colours are by the same index c as kConstituents, giving names such as "chkM2" and
    // "lblHtM2".
    static const char *const checkTexts[7] = {"Z0(...)", "M2", "S2", "K1(...)", "O1", "f4", "f6"};
    static const QColor checkColours[7] = {QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(255, 0, 0),
                                           QColor(Qt::black),   QColor(255, 255, 0), QColor(0, 192, 0),
                                           QColor(192, 0, 192)};
    for (int c = 0; c < 7; ++c) {
        auto *check = new QCheckBox(QLatin1String(checkTexts[c]), m_client);
        check->setObjectName(QStringLiteral("chk") + QLatin1String(kConstituents[c]));
        QPalette p = check->palette();
        p.setColor(QPalette::WindowText, checkColours[c]);
        check->setPalette(p);
        m_placed.insert(check->objectName(), check);
        // clicked fires only on user clicks, so setting a box in code does not redraw the layers.
        connect(check, &QCheckBox::clicked, this, &frmVelmoraTides::PlotLayers);
        m_checks[size_t(c)] = check;
        // The temporary byte array lives until the call returns, long enough for the lambda to
        // copy it into the object name.
        m_heights[size_t(c)] = label((QStringLiteral("lblHt") + QLatin1String(kConstituents[c])).toLatin1().constData());
        m_constants[size_t(c)] = label(kConstantsNames[c]);
    }
    // lblSum is kept in no member; it is reached only through m_placed, as LayerColumnNames' loops
    // do.
    label("lblSum", QStringLiteral("Sum"));
    lblSumHt = label("lblSumHt");
    auto *line = new QFrame(m_client);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    m_placed.insert(line->objectName(), line);

    // Not in m_placed: arrange places these from the curve box, not by name.
    for (int k = 1; k <= 7; ++k) {
        auto *hour = new QLabel(HourLabelText(k), m_client);
        hour->setObjectName(QStringLiteral("HourLabel%1").arg(k));
        m_hourLabels[size_t(k - 1)] = hour;
    }
}

void frmVelmoraTides::buildMenus()
{
    auto menu = [this](QWidget *parent, const char *name, const QString &caption) {
        auto *m = new QMenu(caption, parent);
        m->setObjectName(QLatin1String(name));
        // The submenu's entry action gets the same name so findChild<QAction *> can reach it.
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    // An item with a null handler gets no connection and does nothing when chosen.
    auto item = [this](QMenu *parent, const char *name, const QString &caption, void (frmVelmoraTides::*handler)()) {
        QAction *a = parent->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu *file = menu(m_menuBar, "mnufile", QStringLiteral(" &File"));
    m_menuBar->addMenu(file);
    QMenu *save = menu(file, "mnus", QStringLiteral("&Save"));
    file->addMenu(save);
    item(save, "mnusavmonth", QStringLiteral("&Months Table"), &frmVelmoraTides::mnusavmonth_Click);
    item(save, "mnusaveday", QStringLiteral("&Hourly Details"), &frmVelmoraTides::mnusaveday_Click);
    item(save, "mnusavesun", QStringLiteral("&Sun times"), &frmVelmoraTides::mnusavesun_Click);
    QMenu *print = menu(file, "mnuprint", QStringLiteral("&Print"));
    file->addMenu(print);
    item(print, "mnumonthprint", QStringLiteral("&Months Table"), &frmVelmoraTides::mnumonthprint_Click);
    item(print, "mnuhrprint", QStringLiteral("&Hourly Details"), &frmVelmoraTides::mnuhrprint_Click);
    item(print, "mnudayprint", QStringLiteral("&Curve"), &frmVelmoraTides::mnudayprint_Click);
    item(print, "mnusunprint", QStringLiteral("&Suntimes/Lunar phases"), &frmVelmoraTides::mnusunprint_Click);
    item(file, "mnuexit", QStringLiteral("E&xit"), nullptr);
    // Exit is connected after creation, found by its name; reject closes the dialog.
    connect(findChild<QAction *>(QStringLiteral("mnuexit")), &QAction::triggered, this, &QDialog::reject);

    QMenu *date = menu(m_menuBar, "mnuDatemenu", QStringLiteral("&Date"));
    m_menuBar->addMenu(date);
    item(date, "mnutidedate", QStringLiteral("&Select Date"), &frmVelmoraTides::mnutidedate_Click);

    QMenu *port = menu(m_menuBar, "mnutides", QStringLiteral("  &Select Port "));
    m_menuBar->addMenu(port);
    item(port, "mnuPortList", QStringLiteral("Port by &Name"), &frmVelmoraTides::mnuPortList_Click);
    // Separators are named so Form_Load can hide "mnusep2" by name.
    port->addSeparator()->setObjectName(QStringLiteral("mnusep1"));
    item(port, "mnuArea", QStringLiteral("Sea &Area"), &frmVelmoraTides::mnuArea_Click);

    QMenu *calc = menu(m_menuBar, "mnucalc", QStringLiteral("&Calculate  "));
    m_menuBar->addMenu(calc);
    item(calc, "mnumonth", QStringLiteral("&Months Tide"), &frmVelmoraTides::mnumonth_Click);
    item(calc, "mnusunrise", QStringLiteral("&Sunrise/Lunar phases"), &frmVelmoraTides::mnusunrise_Click);

    QMenu *copy = menu(m_menuBar, "mnuCopy", QStringLiteral("Clip&board"));
    m_menuBar->addMenu(copy);
    item(copy, "mnuCopyDaysTides", QStringLiteral("C&opy Days Tides"), &frmVelmoraTides::mnuCopyDaysTides_Click);
    item(copy, "mnuCopyMonth", QStringLiteral("Copy &Months Tides"), &frmVelmoraTides::mnuCopyMonth_Click);
    item(copy, "mnuCopySunTimes", QStringLiteral("Copy &Sunrise && Sunset Times"),
         &frmVelmoraTides::mnuCopySunTimes_Click);

    QMenu *config = menu(m_menuBar, "mnuconfig", QStringLiteral("C&onfigure"));
    m_menuBar->addMenu(config);
    item(config, "mnuoutputoptions", QStringLiteral("&Tide Display Options"), &frmVelmoraTides::mnuoutputoptions_Click);
    config->addSeparator()->setObjectName(QStringLiteral("mnusep2"));
    item(config, "mnuchartdepth", QStringLiteral("Enter Tidal Offset"), &frmVelmoraTides::mnuchartdepth_Click);

    QMenu *maintenance = menu(m_menuBar, "mnumaintenance", QStringLiteral("&Maintenance"));
    // The entry action is kept so Form_Load can hide the whole menu.
    mnumaintenance = m_menuBar->addMenu(maintenance);
    item(maintenance, "mnumaintainfile", QStringLiteral("&Correct Port Constants"),
         &frmVelmoraTides::mnumaintainfile_Click)
        ->setVisible(false);
    item(maintenance, "mnucopyconstants", QStringLiteral("&Copy ports"), &frmVelmoraTides::mnucopyconstants_Click);
    // These name windows of tools this program does not have; they stay hidden and inert.
    item(maintenance, "mnuCopyDiamonds", QStringLiteral("Copy &Tidal Diamonds"), nullptr);

    QMenu *advanced = menu(m_menuBar, "mnuAdvanced", QStringLiteral(" &Advanced"));
    mnuAdvanced = m_menuBar->addMenu(advanced);
    mnuLayersShow = item(advanced, "mnuLayersShow", QStringLiteral("&Show Tides Constituents"),
                         &frmVelmoraTides::mnuLayersShow_Click);
    mnuLayersShow->setCheckable(true);
    item(advanced, "mnuAdjustLoad", QStringLiteral("&Interpolate Between Ports"), nullptr);

    // A blank top-level entry with no handler, closing the bar.
    QAction *dummy = m_menuBar->addAction(QStringLiteral("     "));
    dummy->setObjectName(QStringLiteral("mnuDummy2"));
}

// Always arranges for the load size of 9720 by 7100 twips, whatever the window's present size.
// Hour label k goes at box left + width * k / 8 - 200: a box at 600 twips, 6000 wide, puts label 4
// at 3400 twips, 226 pixels.
void frmVelmoraTides::arrange()
{
    const auto places = ArrangeTideWindow(kLoadWidth, kLoadHeight);
    for (auto it = m_placed.cbegin(); it != m_placed.cend(); ++it)
        it.value()->setGeometry(ToPixels(places.value(it.key())));
    const TwipsRect picture = places.value(QStringLiteral("Picture1"));
    for (int k = 1; k <= 7; ++k)
        m_hourLabels[size_t(k - 1)]->setGeometry(ToPixels(HourLabelPlace(picture, k)));
}

// Refreshes the caption before the base dialog handles activation.
bool frmVelmoraTides::event(QEvent *e)
{
    // Coming back to the window refreshes the live height at once.
    if (e->type() == QEvent::WindowActivate)
        Timer2_Timer();
    return QDialog::event(e);
}

// The caption arrives with CR line ends; the label needs them as line feeds.
void frmVelmoraTides::SetDayList(const QString &caption) { daystide1->setText(ShownLineEnds(caption)); }

// Hiding as well as emptying keeps an empty list off the window until a month is computed again;
// MonthLines still reads the items while it is hidden.
void frmVelmoraTides::ClearMonthList()
{
    monthspredictions->clear();
    monthspredictions->hide();
}

QStringList frmVelmoraTides::MonthLines() const
{
    QStringList lines;
    for (int i = 0; i < monthspredictions->count(); ++i)
        lines << monthspredictions->item(i)->text();
    return lines;
}

// Order matters: the port must be loaded before the date and prediction, and the wait cursor set
// here is only cleared by the unsetCursor at the end of PredictHeights.
void frmVelmoraTides::Form_Load()
{
    TideWindowState &window = TideWindow();
    ConfigurationRecord &config = Configuration();
    // Zero makes plotting draw the plain day curve, not the layers.
    window.LayersMode = 0;
    // Hides four items by name, then the level controls and the whole advanced and maintenance
    // menus.
    for (const char *name : {"mnuchartdepth", "mnusep2", "mnuAdjustLoad", "mnuCopyDiamonds"})
        findChild<QAction *>(QLatin1String(name))->setVisible(false);
    HideLevelControls();
    mnuAdvanced->setVisible(false);
    mnumaintenance->setVisible(false);

    setWindowTitle(QStringLiteral("Velmora Tides"));
    setCursor(Qt::WaitCursor);
    // The client's load size plus the menu bar's height, then centred on the screen's free area: a
    // 1920 by 1040 area and a 648 by 495 window give 636,272.
    resize(int(kLoadWidth / kTwipsPerPixel), int(kLoadHeight / kTwipsPerPixel) + m_menuBar->sizeHint().height());
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    monthspredictions->hide();
    arrange();
    timelabel->show();
    hitelabel->show();
    lblmousestatus->setText(QStringLiteral("(Click mouse to freeze)"));
    disclaimer->setText(ShownLineEnds(DisclaimerText(config.PCClockSummerTime == -1)));

    // A positive TidesAtCursor from the chart becomes the configuration's home port record before
    // the port is read.
    if (State().TidesAtCursor > 0)
        config.HomePortRecord = State().TidesAtCursor;
    // Emptied so SunTable::Computed() is false until the sunrise window fills it for this port.
    window.Sun.Clear();
    QString error;
    // A failed read is reported but the load goes on with whatever the record holds.
    if (!LoadTideWindowPort(m_programFolder, config, window, &error))
        Messages::Show(QStringLiteral("The tide window's port could not be read: ") + error);
    portbox->setText(QStringLiteral("Port    : ") + window.TidePortName);

    // One reading of the clock serves both the date and ClockHours, so the two agree.
    const QDateTime now = PresentTime();
    LoadTideWindowDate(window, TideYear(), State(), now.date());
    tidedatebox->setText(TideLoadDateCaption(window.TideDay, window.TideMonth, TideYear()));
    window.ClockHours = ClockHoursOf(now.time());
    // Predicts the record's TideWindowDay as it stands after LoadTideWindowDate.
    PredictHeights(window.TideWindowDay);
    Timer2_Timer();
}

// Only an UnusableHeights result shows its message; every result goes on to refill the day list
// and constants labels and redraw, so the window always shows the record's latest state.
void frmVelmoraTides::PredictHeights(int16_t dayOfYear)
{
    TideWindowState &window = TideWindow();
    QString error;
    if (PredictTideWindowDay(m_programFolder, Configuration(), dayOfYear, TideYear(), window, TidePrediction(), &error)
        == DayPredictionResult::UnusableHeights)
        Messages::Show(error);
    SetDayList(window.DayListCaption);
    for (int c = 0; c < 7; ++c)
        m_constants[size_t(c)]->setText(window.LayerConstantsTexts[size_t(c)]);
    plotting();
    drawtimecursor();
    // After plotting's kept sun lines, the same dashes are added again as passing lines, alongside
    // the time line drawn just before.
    DrawSunRiseSetLines(false);
    unsetCursor();
    Timer2_Timer();
}

// Vertical lines at hours 0, 3, ..., 21 from AxisTop down to bottom, and a labelled line at every
// whole metre from -1 up to int(AxisTop): an AxisTop of 5.7 draws -1 to 5, the 5 labelled "5M" in
// the day view. The -1 line is drawn even when it lies below bottom.
void frmVelmoraTides::drawGrid(double bottom, const QString &topSuffix)
{
    const TideWindowState &window = TideWindow();
    for (int x = 0; x <= 21; x += 3)
        Picture1->KeepLine(x, window.AxisTop, x, bottom);
    const int top = int(window.AxisTop);
    for (int m = -1; m <= top; ++m) {
        Picture1->KeepLine(0, m, 24, m);
        Picture1->KeepText(0, m, QString::number(m) + (m == top ? topSuffix : QString()));
    }
}

// In layers mode the whole redraw is PlotLayers'. Otherwise PlotDayState gets the record before
// the box is cleared and scaled from its AxisTop and AxisBottom.
void frmVelmoraTides::plotting()
{
    TideWindowState &window = TideWindow();
    if (window.LayersMode == 1) {
        PlotLayers();
        return;
    }
    const ConfigurationRecord &config = Configuration();
    const TidePredictionTables &tables = TidePrediction();
    PlotDayState(tables, config.TideCurveOption, window);
    Picture1->Clear(Qt::white);
    Picture1->SetScale(window.AxisTop, window.AxisBottom);
    const DayCurves curves = DayCurvesFor(tables, config.TideCurveOption, config.Draught, config.UnderKeelClearance);
    // At most 499 samples; segments join sample i to i + 1 from 1, so 499 samples give 498
    // segments and a count of 0 or 1 draws none.
    const int count = std::min<int>(tables.TideCurvePointCount, 499);
    // The solid curve is drawn only for curve options 1 to 3; other options leave at most the
    // dotted curve.
    if (config.TideCurveOption >= 1 && config.TideCurveOption <= 3) {
        for (int i = 1; i <= count - 1; ++i) {
            const TidePoint &a = curves.Main[size_t(i)];
            const TidePoint &b = curves.Main[size_t(i + 1)];
            Picture1->KeepLine(a.Time, a.Height, b.Time, b.Height);
        }
    }
    // The dotted curve is one point per sample, all count of them.
    if (curves.Dotted) {
        for (int i = 1; i <= count; ++i)
            Picture1->KeepPoint(curves.Second[size_t(i)].Time, curves.Second[size_t(i)].Height);
    }
    drawGrid(window.AxisBottom, QStringLiteral("M"));
    // Shown here and not in PlotLayers, which leaves them as they were.
    for (QLabel *hour : m_hourLabels)
        hour->show();
    DrawSunRiseSetLines(true);
    showGauge();
}

// Grey background with the bottom fixed at -2 metres. At most 199 samples, joined up to count - 2,
// so 199 samples give 197 segments of the base curve from TideEvents. For each segment every
// checked constituent is drawn in kLayerStyles order, points at sample i or a line to i + 1; with
// no box checked only the base curve shows.
void frmVelmoraTides::PlotLayers()
{
    TideWindowState &window = TideWindow();
    const TidePredictionTables &tables = TidePrediction();
    PlotDayState(tables, Configuration().TideCurveOption, window);
    Picture1->Clear(kLayersBackground);
    Picture1->SetScale(window.AxisTop, -2);
    const int count = std::min<int>(tables.TideCurvePointCount, 199);
    for (int i = 1; i <= count - 2; ++i) {
        const TidePoint &a = tables.TideEvents[size_t(i)];
        const TidePoint &b = tables.TideEvents[size_t(i + 1)];
        Picture1->KeepLine(a.Time, a.Height, b.Time, b.Height);
        for (const LayerStyle &style : kLayerStyles) {
            if (!m_checks[size_t(style.control)]->isChecked())
                continue;
            const auto &layer = tables.TideLayers[size_t(style.layer)];
            if (style.points)
                Picture1->KeepPoint(layer[size_t(i)].Time, layer[size_t(i)].Height, style.colour);
            else
                Picture1->KeepLine(layer[size_t(i)].Time, layer[size_t(i)].Height, layer[size_t(i + 1)].Time,
                                   layer[size_t(i + 1)].Height, style.colour);
        }
    }
    // The grid reaches -2 metres with the top label ending " Metres"; no sun lines or hour labels
    // are drawn here.
    drawGrid(-2, QStringLiteral(" Metres"));
    showGauge();
}

// Gauge value and both labels come straight from the record that PlotDayState last filled.
void frmVelmoraTides::showGauge()
{
    const TideWindowState &window = TideWindow();
    ProgressBar->setValue(window.GaugeValue);
    lblSprings->setText(window.GaugeLeftLabel);
    lblNeap->setText(window.GaugeRightLabel);
    // The right-hand label ends at the gauge's end, however wide its text is in this font.
    const int right = lblNeap->geometry().right();
    const int width = std::max(lblNeap->width(), lblNeap->sizeHint().width());
    lblNeap->setGeometry(right + 1 - width, lblNeap->y(), width, lblNeap->height());
}

// Reads the curve at ClockHours, the time stored at load or at a port or month change, not the
// live clock, and marks it with a one-pixel red passing line across the box.
void frmVelmoraTides::drawtimecursor()
{
    const TideWindowState &window = TideWindow();
    const CurveReadout readout = ReadoutAt(TidePrediction(), window.ClockHours);
    lblrate->clear();
    timeval->setText(readout.TimeText);
    hiteval->setText(readout.HeightText);
    Picture1->AddPassingLine({window.ClockHours, window.AxisTop, window.ClockHours, window.AxisBottom,
                              kTimeLineColour, 1});
}

// For each of sunrise and sunset, i = 0, 2, ..., 48 gives 25 dashes each 1/50 of the box's span
// with equal gaps: a 6 m span gives 0.12 m dashes reaching 5.88 m below the top. Only kept lines
// get the captions, starting 1.5 hours before each time.
void frmVelmoraTides::DrawSunRiseSetLines(bool kept)
{
    const TideWindowState &window = TideWindow();
    const double top = window.AxisTop;
    const double span = window.AxisTop - window.AxisBottom;
    for (const double time : {window.SunriseTime, window.SunsetTime}) {
        for (int i = 0; i <= 48; i += 2) {
            const double y1 = top - i * span / 50;
            const double y2 = top - (i + 1) * span / 50;
            if (kept)
                Picture1->KeepLine(time, y1, time, y2, kSunLineColour, 2);
            else
                Picture1->AddPassingLine({time, y1, time, y2, kSunLineColour, 2});
        }
    }
    if (kept) {
        Picture1->KeepText(window.SunriseTime - 1.5, top, QStringLiteral("Sunrise"));
        Picture1->KeepText(window.SunsetTime - 1.5, top, QStringLiteral("Sunset"));
    }
}

// Hides and shows use the same name list, so the layer column always goes away and comes back as
// one.
void frmVelmoraTides::HideLevelControls()
{
    for (const QString &name : LayerColumnNames())
        m_placed.value(name)->hide();
}

void frmVelmoraTides::showlevelcontrols()
{
    for (const QString &name : LayerColumnNames())
        m_placed.value(name)->show();
}

// The caption changes only when LiveHeightCaption gives a value; otherwise the previous caption
// stays.
void frmVelmoraTides::Timer2_Timer()
{
    if (const auto caption = LiveHeightCaption(TidePrediction(), PresentTime().time()))
        setWindowTitle(*caption);
}

} // namespace velmora
