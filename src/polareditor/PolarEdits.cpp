/*
 * Turns the editor's typed texts into checked boat speeds and hands them to PolarTableWrites to be
 * stored. A text is read by LeadingNumber or WholeNumber, then range-checked (OutOfBounds, the
 * angle and wind-speed rules), then matched to a row by its windangle. Any refusal comes back as a
 * message and leaves the table untouched. The two single-value changes wrap their outcome in a
 * PolarChange built by Refused or WriteSpeed, while AcceptPolarColumn returns only the message.
 * PolarEditor() keeps the picked-angle state for the whole run.
 */
#include "polareditor/PolarEdits.h"

#include "platform/Numeric.h"
#include "polareditor/PolarTableWrites.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarPlot.h"

#include <QLocale>
#include <cmath>

namespace velmora {

namespace {

// Refusal texts used by more than one check, so the same fault reads the same from each path that
// finds it.
const QString kInvalidBoatSpeed = QStringLiteral("Invalid entry for boat speed");
const QString kCheckWindAngleEntry = QStringLiteral("Check Wind Angle Entry");
const QString kZeroBoatSpeed = QStringLiteral("Boat Speed of 0kn Detected ! - Entry must be greater than 0kn");

// A boat speed every reader of the table takes: from 0 to kMostPolarBoatSpeed. Beyond it a
// stored speed would be read as an empty cell, so the point would vanish from the drawings.
std::optional<QString> OutOfBounds(double speed, const QString &typed)
{
    if (IsUsablePolarSpeed(speed))
        return std::nullopt;
    // The trimmed typed text is shown rather than the parsed value, so the user sees what they
    // entered; AcceptPolarColumn also adds the box's angle to it.
    return QStringLiteral("Boat speeds are from 0 to %1 kn: %2 is not accepted.")
        .arg(kMostPolarBoatSpeed)
        .arg(typed.trimmed());
}

// A refused change keeps written and redraw false and row -1, so the caller writes and redraws
// nothing, unless a check sets redraw afterwards as the wind-speed check of ChangeSpeedByAngle
// does.
PolarChange Refused(const QString &message)
{
    PolarChange change;
    change.message = message;
    return change;
}

// The last row whose windangle meets `matches`; -1 when none does. Rows whose angle has no value
// are passed over.
template <typename Matches>
int LastRowWithAngle(const PolarSetUpRecordset &polar, Matches matches)
{
    // `found` is overwritten on every match, so with duplicate angles the later row wins: two rows
    // at 45 give the second one.
    int found = -1;
    for (int r = 0; r < polar.rowCount(); ++r) {
        const std::optional<float> angle = PolarCellNumber(polar, r, QStringLiteral("windangle"));
        if (angle && matches(*angle))
            found = r;
    }
    return found;
}

// Writes one boat speed (a single, stored as the decimal it shows as) and says what happened.
PolarChange WriteSpeed(PolarStore &store, int row, int windKnots, float speed)
{
    PolarChange change;
    change.row = row;
    change.windKnots = windKnots;
    // The text is made first and the written value is read back from it, so the stored double is
    // the decimal the box shows and not the float widened: 6.1f widened is 6.0999999046..., while
    // "6.1" stores 6.1.
    change.speedText = PolarSpeedText(speed);
    change.message = WritePolarCell(store, row, windKnots, change.speedText.toDouble());
    // written is true exactly when WritePolarCell gave no message, and redraw follows it, so the
    // drawings are redrawn only after the table changed.
    change.written = !change.message;
    change.redraw = change.written;
    return change;
}

} // namespace

PolarEditorState &PolarEditor()
{
    // A function-local static is built on the first call and lives to the program's end, so
    // closing and reopening the editor keeps the last pick.
    static PolarEditorState state;
    return state;
}

QString PolarSpeedText(float speed) { return ShortestText(speed); }

QStringList PolarColumnTexts(const PolarSetUpRecordset &polar, int windKnots)
{
    QStringList texts;
    const QString column = PolarColumnName(windKnots);
    // Always 31 texts, one per box, whatever the table's row count; a row the table lacks gives an
    // empty text.
    for (int k = 0; k < kPolarColumnBoxes; ++k) {
        const std::optional<float> speed = PolarCellNumber(polar, k, column);
        texts.append(speed ? PolarSpeedText(*speed) : QString());
    }
    return texts;
}

std::optional<double> WholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    // "." first, so a text the program wrote reads the same in every locale.
    for (QLocale locale : {QLocale::c(), QLocale()}) {
        // Refusing group separators stops "6,250" from reading as 6250: it fails in the C locale,
        // then fails in an English locale and reads 6.25 in a locale whose decimal point is ",".
        locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = locale.toDouble(trimmed, &ok);
        // Infinite and NaN results are refused as well, so only an ordinary finite number is
        // returned.
        if (ok && std::isfinite(value))
            return value;
    }
    return std::nullopt;
}

PolarBoxAdjustment AdjustPolarBoxes(const QStringList &boxes, const QString &amount)
{
    // Starts from a copy of the boxes, so a walk that stops part-way leaves the later boxes with
    // their old texts.
    PolarBoxAdjustment result{boxes, std::nullopt};
    for (QString &box : result.boxes) {
        // The amount is re-read for every box. For example, boxes "6.2" and "0.3" with amount
        // "-0.5" give "5.7", then -0.2 stops the walk and "0.3" is kept.
        const double value = LeadingNumber(box) + LeadingNumber(amount);
        if (value < 0) {
            result.message = QStringLiteral("This produces a negative value - Please study your entries");
            break;
        }
        box = FormatFixed(value, 1, 1);
    }
    return result;
}

std::optional<QString> AcceptPolarColumn(PolarStore &store, int windKnots, const QStringList &boxes)
{
    // windKnots 0 is "No Plot": nothing is checked or written, and the result counts as success.
    if (windKnots == 0)
        return std::nullopt;
    QList<double> speeds;
    for (const QString &box : boxes) {
        if (box.isEmpty())
            return QStringLiteral("Empty Data field");
        // The zero check comes before the whole-number check, so "0.0" and a text with no leading
        // number such as "abc" both get the zero message.
        if (LeadingNumber(box) == 0)
            return QStringLiteral("Invalid Data (Zero Entry)");
        const std::optional<double> speed = WholeNumber(box);
        if (!speed)
            return kInvalidBoatSpeed;
        // The angle in the message follows the box's position: box 0 is 30°, box 3 is 45°, the
        // same numbers the labels above the boxes show.
        const int angle = 30 + 5 * int(speeds.size());
        if (const std::optional<QString> refusal = OutOfBounds(*speed, box + QStringLiteral(" at %1°").arg(angle)))
            return refusal;
        speeds.append(*speed);
    }
    // Speeds are written only once every box has passed, in one call, so a fault in box 20 leaves
    // the whole column as it was.
    return WritePolarColumn(store, windKnots, speeds);
}

PolarChange ChangeSpeedByAngle(PolarStore &store, const QString &boatSpeed, const QString &windSpeed, int16_t rowKey)
{
    // The leading number is narrowed to a float first, so the checks below see the value as it
    // will be stored.
    const float speed = Single(LeadingNumber(boatSpeed));
    // The column editor lets no negative speed in; neither does this change.
    if (boatSpeed.isEmpty() || !(speed > 0) || !std::isfinite(speed))
        return Refused(kInvalidBoatSpeed);
    if (const std::optional<QString> refusal = OutOfBounds(speed, PolarSpeedText(speed)))
        return Refused(*refusal);
    const int row =
        LastRowWithAngle(store.recordset, [rowKey](float angle) { return std::floor(angle) == float(rowKey); });
    if (row < 0)
        return Refused(QStringLiteral("Pick a wind angle on the polar plot first"));
    const double knots = LeadingNumber(windSpeed);
    // Accepts only the even whole numbers 2 to 30: 12 passes, 13 fails because 2 * floor(6.5) is
    // 12, and 12.5 fails too.
    if (knots < 2 || knots > 30 || knots != 2 * std::floor(knots / 2)) {
        PolarChange change = Refused(QStringLiteral("Wind speed must be a multiple of 2"));
        // Of all the refusals, only the wind-speed one asks for a redraw, even though nothing was
        // written.
        change.redraw = true;
        return change;
    }
    // int(knots) is exact here, because the check above let through only even whole numbers.
    return WriteSpeed(store, row, int(knots), speed);
}

PolarChange ChangeSpeedByWindSpeed(PolarStore &store, int selectedKnots, const QString &angleText,
                                   const QString &boatSpeed)
{
    // frmEditPlot passes 0 when no wind-speed option is checked.
    if (selectedKnots == 0)
        return Refused(QStringLiteral("No wind speed selected"));
    const std::optional<double> typedAngle = WholeNumber(angleText);
    if (!typedAngle)
        return Refused(QStringLiteral("Check Wind Angle"));
    const float angle = Single(*typedAngle);
    // The multiple-of-5 test comes before the range test, so 47.5 gets the multiple message and
    // 185 gets the range message.
    if (std::fmod(angle, 5.0f) != 0)
        return Refused(QStringLiteral("Wind angle must be an exact multiple of 5 - Entry not accepted"));
    if (angle < 0 || angle > 180)
        return Refused(kCheckWindAngleEntry);
    // A blank speed is caught before WholeNumber, so it gets its own message text rather than the
    // not-a-number one.
    if (boatSpeed.trimmed().isEmpty())
        return Refused(QStringLiteral("Check Boat Speed Entry)"));
    const std::optional<double> typedSpeed = WholeNumber(boatSpeed);
    if (!typedSpeed)
        return Refused(QStringLiteral("Check Boat Speed Entry"));
    const float speed = Single(*typedSpeed);
    // WholeNumber returns only finite doubles, but a double beyond float range, such as 1e40,
    // becomes infinite when narrowed and is refused here.
    if (!std::isfinite(speed))
        return Refused(QStringLiteral("Check Boat Speed Entry"));
    if (!(speed > 0))
        return Refused(kZeroBoatSpeed);
    // The range message quotes the typed text, not the narrowed float.
    if (const std::optional<QString> refusal = OutOfBounds(speed, boatSpeed))
        return Refused(*refusal);
    // 0 to 25 degrees pass the checks above but have no row.
    const int row = LastRowWithAngle(store.recordset, [angle](float a) { return a == angle; });
    if (row < 0)
        return Refused(kCheckWindAngleEntry);
    // Writes into the column of the selected wind speed; the lookup above has already shown that
    // the angle has a row.
    return WriteSpeed(store, row, selectedKnots, speed);
}

} // namespace velmora
