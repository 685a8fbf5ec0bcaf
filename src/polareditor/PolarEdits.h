#pragma once
// The polar editor's work without its widgets: the picked angle it keeps for the run, the texts
// of its column boxes, "Adjust +/-", and the checks and writes of a whole column and of a
// single boat speed. Every number the editor puts into a box uses "." whatever the locale.
//
// Reading of typed numbers:
// - the column boxes, the adjust amount, txtBoatSpeed1 and txtWindSpeed1 are read by their
//   leading number ("." as decimal point, a text without one reads 0);
// - a column box or a by-wind-speed entry is written only when the whole text is one number, so
//   "1.2.3" never becomes 1.2 and "6.250" never becomes 6250.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velmora {

struct PolarSetUpRecordset;
struct PolarStore;

// The number of column boxes: the rows of 30 to 180 degrees in steps of 5.
inline constexpr int kPolarColumnBoxes = 31;

// The angle picked on the polar diagram, kept for the whole run (closing the editor keeps it).
// SelectedWindAngle is the row angle in degrees (0 before the first pick); PolarRowKey the same
// angle in whole degrees, the row the by-angle change writes. It is the editor's own: the wind
// window's lookup keeps its row positions elsewhere.
struct PolarEditorState {
    float SelectedWindAngle = 0;
    int16_t PolarRowKey = 0;
};
PolarEditorState &PolarEditor();

// A boat speed as a box shows it: the shortest text that reads back as the same single ("6",
// "6.5", "12.25"), "." as decimal point, never cut.
QString PolarSpeedText(float speed);

// The texts of the 31 boxes for the column of `windKnots`: row k of the table in box k. A row
// the table does not have, or a cell without a value, leaves its box empty, so a column is never
// filled up with values from elsewhere.
QStringList PolarColumnTexts(const PolarSetUpRecordset &polar, int windKnots);

// A whole text as one number: first with "." as decimal point, then in the user's locale; group
// separators are refused in both, blanks around the number allowed. Nothing for anything else.
std::optional<double> WholeNumber(const QString &text);

// "Adjust +/-": each box's leading number plus the amount's, in box order, written "0.0". The
// first sum below 0 stops the walk: the boxes before it keep their new texts, it and the later
// ones their old, and `message` tells why.
struct PolarBoxAdjustment {
    QStringList boxes;
    std::optional<QString> message;
};
PolarBoxAdjustment AdjustPolarBoxes(const QStringList &boxes, const QString &amount);

// "Accept Change": checks the boxes in order (an empty one, one that reads 0, one that is not a
// number as a whole, one outside 0 to kMostPolarBoatSpeed knots: the first fault's message and
// nothing written), then writes all of them into the column of `windKnots` in one transaction.
// Nothing at all for windKnots 0 ("No Plot"). Nothing on success, else the message to show.
std::optional<QString> AcceptPolarColumn(PolarStore &store, int windKnots, const QStringList &boxes);

// What a single-value change did.
struct PolarChange {
    std::optional<QString> message; // to show, when set
    bool written = false;
    bool redraw = false; // the drawings are to be drawn again from the table
    int row = -1;        // the row written, from 0
    int windKnots = 0;   // its column
    QString speedText;   // the value written, as the column box of that row shows it
};

// The change for the picked angle: the boat speed of `boatSpeed` (its leading number) into the
// row whose windangle, rounded down, is `rowKey` (the last such row), in the column of the wind
// speed of `windSpeed` (exactly 2, 4 ... 30). A speed of 0 or below, or none, is refused first,
// then one above kMostPolarBoatSpeed; then an angle without its row; a wrong wind speed writes
// nothing but still has the drawings redrawn. A refused write leaves everything as it was.
PolarChange ChangeSpeedByAngle(PolarStore &store, const QString &boatSpeed, const QString &windSpeed,
                               int16_t rowKey);

// The change for the selected wind speed (`selectedKnots`, 0 when none): the boat speed of
// `boatSpeed` into the row whose windangle is exactly the angle of `angle` (the last such row).
// Both texts must be numbers as a whole; the angle a multiple of 5 from 0 to 180 with a row of
// its own, the speed above 0 and at most kMostPolarBoatSpeed.
PolarChange ChangeSpeedByWindSpeed(PolarStore &store, int selectedKnots, const QString &angle,
                                   const QString &boatSpeed);

} // namespace velmora
