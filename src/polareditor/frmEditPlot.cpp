/*
 * Builds the polar editor dialog by hand, at fixed positions given in twips, and wires its
 * controls to their handlers. The constructor sets the 8.25-point font; BuildControls then lays
 * out the menu and three columns of widgets on a fixed-size client, and Form_Load centres the
 * window and draws the polar diagram with the curve of each wind speed. Captions that would
 * overflow their fixed places are shrunk by FitCaption. The 31 column boxes are read and written
 * as one QStringList through BoxTexts and SetBoxTexts, the form the PolarEdits functions take and
 * return.
 */
#include "polareditor/frmEditPlot.h"

#include "platform/PictureBox.h"
#include "platform/WindowSupport.h"
#include "polareditor/PolarEdits.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarDrawing.h"
#include "wind/WindBoxes.h"

#include <QAction>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The window is laid out in pixels of 15 twips, as designed.
constexpr int Px(int twips) { return (twips + 7) / 15; }
// Each of the four values is converted on its own, so an edge can differ by a pixel from
// converting the sum: left 7 and width 7 give 0 and 0, while 14 twips gives 1.
QRect Twips(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

// 12210 by 9810 twips, which is 814 by 654 pixels after Px.
constexpr int kClientWidth = 12210;
constexpr int kClientHeight = 9810;
constexpr int kDiagramHeight = 6015; // Picture1 as designed; it is made square at this height
// The left edge of every control in the right column, 504 pixels.
constexpr int kRightColumn = 7560;

// The typed limit of a column box: six characters, so "12.345" fits and a seventh is refused.
constexpr int kColumnBoxLimit = 6;

// One top per option button, sixteen in all; BuildMiddleColumn reads one per option, so the option
// list must not be longer.
const int kOptionTops[] = {240, 600, 975, 1335, 1695, 2055, 2430, 2790, 3150, 3510, 3885, 4245, 4605, 4965, 5340, 5700};

// The window's captions are of 8.25 points, as designed.
constexpr double kCaptionPoints = 8.25;

// This system's fonts are wider than the ones the layout was drawn for: a caption that would be
// cut in its fixed place is set smaller until it fits.
void FitCaption(QWidget *w, const QString &text, QSize room, int flags = Qt::TextSingleLine)
{
    // Works on a copy and sets it once at the end, so the widget changes font only once.
    QFont font = w->font();
    const auto fits = [&] {
        // The text is measured inside `room` with the caller's flags, so wrapped text is measured
        // at the room's width.
        const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), room), flags, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    // Steps down a quarter point at a time until the text fits both ways or the size reaches 6
    // points: from 8.25 that is at most nine steps.
    while (!fits() && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    w->setFont(font);
}

void SetPlain(QWidget *w)
{
    // Starts from the widget's own font, so a child of a bold frame goes back to plain at 8.25
    // points.
    QFont plain = w->font();
    plain.setBold(false);
    plain.setPointSizeF(kCaptionPoints);
    w->setFont(plain);
}

// A frame with a bold caption of `points`; what it holds keeps the window's plain font.
QGroupBox *Frame(const QString &name, const QString &caption, double points, const QRect &geometry, QWidget *parent)
{
    // The bold font is set on the frame; every child made with Label, Place or Button resets
    // itself to plain.
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    QFont bold = frame->font();
    bold.setBold(true);
    bold.setPointSizeF(points);
    frame->setFont(bold);
    frame->setGeometry(geometry);
    FitCaption(frame, caption, {geometry.width() - 12, geometry.height()});
    return frame;
}

QLabel *Label(const QString &name, const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    SetPlain(label);
    return label;
}

QLabel *BoldLabel(const QString &name, const QString &text, const QRect &geometry, QWidget *parent)
{
    // Label makes the text plain first; bold is then added and the caption fitted to the label's
    // own size.
    QLabel *label = Label(name, text, geometry, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    FitCaption(label, text, geometry.size());
    return label;
}

template <typename Box>
Box *Place(Box *box, const QRect &geometry)
{
    // Works for any widget type and returns it as that type, so callers can assign the result
    // directly.
    box->setGeometry(geometry);
    SetPlain(box);
    return box;
}

QLineEdit *TextBox(const QString &name, const QRect &geometry, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return Place(box, geometry);
}

QPushButton *Button(const QString &name, const QString &caption, const QRect &geometry, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With auto-default off, none of these buttons becomes the dialog's default, so Enter in a
    // text box presses none of them.
    button->setAutoDefault(false);
    Place(button, geometry);
    FitCaption(button, caption, {geometry.width() - 10, geometry.height()});
    return button;
}

PictureBox *Picture(const QString &name, const QRect &geometry, QWidget *parent, bool crossHair)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    // The fixed size holds the picture at its designed size, whatever a layout offers.
    box->setFixedSize(geometry.size());
    if (crossHair)
        box->setCursor(Qt::CrossCursor);
    return box;
}

} // namespace

// Only a reference to the store is kept, so the store must outlive the dialog. The font is set
// before BuildControls so every child created there inherits 8.25 points.
frmEditPlot::frmEditPlot(PolarStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setObjectName(QStringLiteral("frmEditPlot"));
    setWindowTitle(QStringLiteral("Polar Plot"));
    QFont designed = font();
    designed.setPointSizeF(kCaptionPoints);
    setFont(designed);
    BuildControls();
    // Form_Load runs last: it needs the controls built and the fixed size taken.
    Form_Load();
}

void frmEditPlot::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize ties the dialog to its layout's size, so the user cannot resize the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    BuildMenus(this, layout);
    auto *client = new QWidget(this);
    client->setFixedSize(Px(kClientWidth), Px(kClientHeight));
    layout->addWidget(client);
    BuildLeftColumn(client);
    BuildMiddleColumn(client);
    BuildRightColumn(client);
    // The window takes its fixed size now, so the load step centres it as it will show.
    layout->activate();
}

void frmEditPlot::BuildMenus(QWidget *menuParent, QVBoxLayout *layout)
{
    auto *menus = new QMenuBar(menuParent);
    // setMenuBar puts the bar above the client area without taking a slot in the layout.
    layout->setMenuBar(menus);
    QMenu *file = menus->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction *exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    // Exit only accepts the dialog; the opener ignores the result of exec.
    connect(exit, &QAction::triggered, this, &QDialog::accept);
    QMenu *modes = menus->addMenu(QStringLiteral("&Edit Modes"));
    modes->setObjectName(QStringLiteral("mnuFileEdit"));
    // The marks only toggle: nothing in the editor reads them.
    for (const auto &[name, caption] : {std::pair{"mnuGraphBoatvsWindSpeed", "Graph of Wind Speed vs Boat Speed"},
                                        std::pair{"mnuGraphWindAnglevsBoatSpeed", "Graph of Wind Angle vs Boat Speed"}}) {
        QAction *item = modes->addAction(QLatin1String(caption));
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
    }
}

void frmEditPlot::BuildLeftColumn(QWidget *client)
{
    frmPolarCursor = Frame(QStringLiteral("frmPolarCursor"), QStringLiteral("Cursor Position"), 8.25,
                           Twips(240, 60, 3855, 675), client);
    lblPolarCursor = Label(QStringLiteral("lblPolarCursor"), QString(), Twips(180, 180, 2595, 435), frmPolarCursor);
    Picture1 = Picture(QStringLiteral("Picture1"), Twips(240, 780, 4155, kDiagramHeight), client, false);

    Frame3 = Frame(QStringLiteral("Frame3"), QStringLiteral("Text Edit Polar Data (Select Wind Speed)"), 9.75,
                   Twips(240, 6900, 7275, 2775), client);
    const int rowTops[] = {540, 1260, 2040};
    // Thirteen boxes to a line; the third line takes the last five.
    for (int k = 0; k < kPolarColumnBoxes; ++k) {
        const int row = std::min(k / 13, 2);
        const int n = k - 13 * row;
        auto *box = new NumberBox(QStringLiteral("txtEditSpeed(%1)").arg(k), QStringLiteral("."), kColumnBoxLimit, Frame3);
        // Boxes are 495 twips wide and 540 apart; each label sits 300 twips above its box and
        // shows that box's angle, 30 + 5k.
        txtEditSpeed.append(Place(box, Twips(120 + 540 * n, rowTops[row], 495, 315)));
        Label3.append(Label(QStringLiteral("Label3(%1)").arg(k), QString::number(30 + 5 * k),
                            Twips(120 + 540 * n, rowTops[row] - 300, 495, 285), Frame3));
    }
    Label1 = Label(QStringLiteral("Label1"), QString(), Twips(2880, 1620, 4275, 555), Frame3);
    // Word wrap lets the long instruction that Form_Load puts here run over several lines.
    Label1->setWordWrap(true);
    cmdAdjust = Button(QStringLiteral("cmdAdjust"), QStringLiteral("Adjust +/-"), Twips(3120, 2220, 1035, 315), Frame3);
    txtAddSubtract = TextBox(QStringLiteral("txtAddSubtract"), Twips(4260, 2220, 555, 285), Frame3);
    Command1 = Button(QStringLiteral("Command1"), QStringLiteral("Accept Change"), Twips(5820, 2220, 1275, 315), Frame3);

    connect(cmdAdjust, &QPushButton::clicked, this, &frmEditPlot::cmdAdjust_Click);
    connect(Command1, &QPushButton::clicked, this, &frmEditPlot::Command1_Click);
    // PictureBox reports doubles and the handlers take floats, so each lambda narrows x and y.
    connect(Picture1, &PictureBox::mouseMoved, this,
            [this](double x, double y) { Picture1_MouseMove(float(x), float(y)); });
    // Only the diagram's press passes the mouse button on; the other pictures' handlers take just
    // the position.
    connect(Picture1, &PictureBox::mousePressed, this,
            [this](double x, double y, Qt::MouseButton button) { Picture1_MouseDown(button, float(x), float(y)); });
}

void frmEditPlot::BuildMiddleColumn(QWidget *client)
{
    Frame4 = Frame(QStringLiteral("Frame4"), QStringLiteral("Est. Boat Speed for Wind"), 9.75,
                   Twips(4560, 60, 2895, 615), client);
    txtEstBoatSpeed = TextBox(QStringLiteral("txtEstBoatSpeed"), Twips(1740, 240, 555, 315), Frame4);
    Label(QStringLiteral("Label2"), QStringLiteral("kn"), Twips(2400, 240, 315, 315), Frame4);

    Frame1 = Frame(QStringLiteral("Frame1"), QStringLiteral("Plot Boat Speed Vs Wind Angle"), 8.25,
                   Twips(4560, 720, 2895, 6075), client);
    // The group belongs to the dialog rather than to a widget; SelectedWindSpeed reads its checked
    // id.
    m_options = new QButtonGroup(this);
    optWindPlot = OptionArray(Frame1, QStringLiteral("optWindPlot"), PolarWindOptionCaptions(), m_options);
    for (int i = 0; i < optWindPlot.size(); ++i)
        Place(optWindPlot[i], Twips(60, kOptionTops[i], 2775, 255));
    // idClicked fires on a click, not when an option is checked from code.
    connect(m_options, &QButtonGroup::idClicked, this, &frmEditPlot::optWindPlot_Click);
}

void frmEditPlot::BuildRightColumn(QWidget *client)
{
    // Fixes the left edge at kRightColumn, so each call in this column gives only top, width and
    // height.
    const auto right = [](int top, int width, int height) { return Twips(kRightColumn, top, width, height); };
    frmSpeedvsAngleMouse =
        Frame(QStringLiteral("frmSpeedvsAngleMouse"), QStringLiteral("Cursor Position"), 8.25, right(180, 4035, 615), client);
    lblWindAngle = Label(QStringLiteral("lblWindAngle"), QStringLiteral("Click on a Boat Speed to activate this graph"),
                         Twips(120, 240, 3795, 315), frmSpeedvsAngleMouse);
    pctSpeedVsAngle = Picture(QStringLiteral("pctSpeedVsAngle"), right(780, 4035, 1995), client, true);
    pctWindAngleScale = Picture(QStringLiteral("pctWindAngleScale"), right(2820, 4035, 315), client, false);
    lblBoatSpeedvsWindAngle = BoldLabel(QStringLiteral("lblBoatSpeedvsWindAngle"),
                                        QStringLiteral("BoatSpeed Vs Wind Angle for 10kn Wind"), right(3180, 4095, 315), client);

    auto *frame2 = Frame(QStringLiteral("Frame2"), QStringLiteral("Modify Data for Selected True Wind Speed Wind"), 8.25,
                         right(3540, 4095, 1215), client);
    Label(QStringLiteral("Label7"), QStringLiteral("Wind Angle"), Twips(120, 300, 1035, 315), frame2);
    txtAngle = TextBox(QStringLiteral("txtAngle"), Twips(1200, 300, 675, 315), frame2);
    Label(QStringLiteral("Label8"), QStringLiteral("Boat Speed"), Twips(2160, 300, 1035, 315), frame2);
    txtBoatSpeed2 = TextBox(QStringLiteral("txtBoatSpeed2"), Twips(3240, 300, 675, 315), frame2);
    cmdChangeData2 = Button(QStringLiteral("cmdChangeData2"), QStringLiteral("Change Data"), Twips(2760, 720, 1215, 315), frame2);

    frmGraph2Mouse =
        Frame(QStringLiteral("frmGraph2Mouse"), QStringLiteral("Cursor Position"), 8.25, right(4920, 4035, 615), client);
    lblWindMousePos1 = Label(QStringLiteral("lblWindMousePos1"), QStringLiteral("Click on the Polar Plot to activate this graph"),
                             Twips(120, 240, 3795, 315), frmGraph2Mouse);
    pctGraph2 = Picture(QStringLiteral("pctGraph2"), right(5520, 4035, 1995), client, true);
    pctWindSpeedScale = Picture(QStringLiteral("pctWindSpeedScale"), right(7560, 4035, 315), client, false);
    lblAngletoWind = BoldLabel(QStringLiteral("lblAngletoWind"), QStringLiteral("Boat Speed vs Wind Speed at Fixed Wind Angle"),
                               right(7920, 4575, 315), client);

    auto *frameModify = Frame(QStringLiteral("frameModify"), QStringLiteral("Modify Data for Selected Wind Angle to Boat"),
                              8.25, right(8280, 4095, 1155), client);
    Label(QStringLiteral("Label5"), QStringLiteral("Wind Speed"), Twips(120, 300, 1035, 315), frameModify);
    // Unlike the column boxes, this NumberBox is given ".+-" and a limit of 32767 instead of
    // kColumnBoxLimit.
    txtWindSpeed1 = Place(new NumberBox(QStringLiteral("txtWindSpeed1"), QStringLiteral(".+-"), 32767, frameModify),
                          Twips(1200, 300, 675, 315));
    Label(QStringLiteral("Label6"), QStringLiteral("Boat Speed"), Twips(2160, 300, 1035, 315), frameModify);
    txtBoatSpeed1 = TextBox(QStringLiteral("txtBoatSpeed1"), Twips(3240, 300, 675, 315), frameModify);
    cmdChange1 = Button(QStringLiteral("cmdChange1"), QStringLiteral("Change Data"), Twips(2760, 720, 1215, 315), frameModify);

    connect(cmdChangeData2, &QPushButton::clicked, this, &frmEditPlot::cmdChangeData2_Click);
    connect(cmdChange1, &QPushButton::clicked, this, &frmEditPlot::cmdChange1_Click);
    // These presses pass no button, so every button reaches the handler alike.
    connect(pctSpeedVsAngle, &PictureBox::mouseMoved, this,
            [this](double x, double y) { pctSpeedVsAngle_MouseMove(float(x), float(y)); });
    connect(pctSpeedVsAngle, &PictureBox::mousePressed, this,
            [this](double x, double y) { pctSpeedVsAngle_MouseDown(float(x), float(y)); });
    connect(pctGraph2, &PictureBox::mouseMoved, this, [this](double x, double y) { pctGraph2_MouseMove(float(x), float(y)); });
    connect(pctGraph2, &PictureBox::mousePressed, this,
            [this](double x, double y) { pctGraph2_MouseDown(float(x), float(y)); });
}

void frmEditPlot::Form_Load()
{
    // Runs again whenever RedrawDiagram calls Form_Load; on a window already shown, CentreOnScreen
    // moves it to the centre at once.
    CentreOnScreen(this);
    // The grid's drawn width sets the cursor frame's width and Frame1's left edge: a width of 200
    // puts Frame1 at Picture1's x plus 220.
    const int width = DrawPolarGrid(*Picture1, Picture1->height());
    frmPolarCursor->setFixedWidth(width);
    Frame1->move(Picture1->x() + int(std::lround(width * 1.1)), Frame1->y());
    // Frame4 follows Frame1, keeping the two frames' left edges aligned.
    Frame4->move(Frame1->x(), Frame4->y());
    DrawPolarLabels(*Picture1);
    // Every wind speed in the colour its option names, the lighter ones over the darker.
    for (int knots = 2; knots <= 30; knots += 2)
        PlotPolarCurve(*Picture1, m_store.recordset, knots, PolarCurveColour(knots));
    const QString instruction = QStringLiteral("Select a wind speed, enter a boat speed for the specific true wind angle "
                                               "to the boat, press 'Change Data' when complete");
    Label1->setText(instruction);
    // Fitted with word wrap inside Label1's current size, so the font shrinks until every wrapped
    // line fits.
    FitCaption(Label1, instruction, Label1->size(), Qt::TextWordWrap);
}

void frmEditPlot::RedrawDiagram()
{
    // Auto-redraw is on only while the diagram is cleared and drawn again. Form_Load reruns in
    // full, so the frames are moved again as well.
    Picture1->setAutoRedraw(true);
    Picture1->clearAll();
    Form_Load();
    Picture1->setAutoRedraw(false);
}

// checkedId is -1 when no option is checked, and max turns that into 0 ("No Plot"); id 5 gives 10
// kn.
int frmEditPlot::SelectedWindSpeed() const { return 2 * std::max(0, m_options->checkedId()); }

void frmEditPlot::ShowSpeedVsAngle(bool visible)
{
    // The five widgets of the speed-versus-angle graph are shown or hidden together.
    for (QWidget *w : std::initializer_list<QWidget *>{pctSpeedVsAngle, pctWindAngleScale, lblWindAngle, frmSpeedvsAngleMouse,
                                                       lblBoatSpeedvsWindAngle})
        w->setVisible(visible);
}

QStringList frmEditPlot::BoxTexts() const
{
    QStringList texts;
    for (const NumberBox *box : txtEditSpeed)
        texts.append(box->text());
    return texts;
}

void frmEditPlot::SetBoxTexts(const QStringList &texts)
{
    // Stops at the shorter of the two, so extra texts are ignored and boxes without a text keep
    // what they held.
    for (int k = 0; k < txtEditSpeed.size() && k < texts.size(); ++k)
        SetBoxText(k, texts[k]);
}

void frmEditPlot::SetBoxText(int k, const QString &text)
{
    txtEditSpeed[k]->setText(text);
    // A stored value can be longer than the narrow box shows; its leading digits matter, so the
    // box shows the start of the text rather than its end.
    txtEditSpeed[k]->setCursorPosition(0);
}

} // namespace velmora
