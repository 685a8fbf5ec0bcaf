#include "wrecks/WreckDetails.h"

#include "core/Calendar.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "wrecks/WreckCodeTables.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace velmora {

namespace {

const DatabaseError kNoSuchColumn{
    3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.")};

const QString kNotRecorded = QStringLiteral("Not Recorded");
const QString kMetres = QStringLiteral(" Metres");

// A column the table lacks: it ends the read where it is met.
struct MissingColumn {};

// One row of table wrecks. Values are fetched by column name without regard to case.
class WreckRow {
public:
    explicit WreckRow(const QSqlQuery &query) : m_query(query), m_record(query.record()) {}

    QVariant value(const char *column)
    {
        const int index = m_record.indexOf(QLatin1String(column));
        if (index < 0)
            throw MissingColumn{};
        return m_query.value(index);
    }

    // The value as text; a missing value is the empty text.
    QString text(const char *column)
    {
        const QVariant v = value(column);
        return v.isNull() ? QString() : v.toString();
    }

    // The value as a finite number; nothing for a missing value, a text that is no number or a
    // value that is not finite.
    std::optional<double> number(const char *column)
    {
        const std::optional<double> number = NumericValue(value(column));
        if (!number || !std::isfinite(*number))
            return std::nullopt;
        return number;
    }

private:
    const QSqlQuery &m_query;
    QSqlRecord m_record;
};

// A code converted to a whole number of its column's width. A code that does not fit is no
// code of any table: 0, which every table leaves to its fall-through text.
int32_t CodeOf(double value, bool sixteenBits)
{
    try {
        return sixteenBits ? int32_t(ToInt16(value)) : ToInt32(value);
    } catch (const OverflowError &) {
        return 0;
    }
}

// A number shown "as stored": the shortest text that gives the stored value back, to the
// precision it was stored in (a single-precision value read from a Jet file shows as 23.2, not
// with the digits its widening adds), "." as separator, no exponent.
QString StoredNumberText(double value)
{
    char buffer[512];
    const bool single = std::abs(value) <= double(std::numeric_limits<float>::max()) && double(float(value)) == value;
    const std::to_chars_result end = single ? std::to_chars(buffer, buffer + sizeof buffer, float(value), std::chars_format::fixed)
                                            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, end.ptr - buffer);
}

// "d/m/yyyy" of a Julian day, or nothing when the day lies beyond the calendar's years.
std::optional<QString> JulianDateText(double julianDay)
{
    try {
        const CalendarDate date = JulianDayToDate(julianDay);
        return QStringLiteral("%1/%2/%3").arg(date.day).arg(date.month).arg(date.year);
    } catch (const OverflowError &) {
        return std::nullopt;
    }
}

// Fills the details from the current row of `query`, step by step; a column the details need
// that is missing ends the read (MissingColumn) with the lines added so far.
void FillDetails(const QSqlQuery &query, WreckDetails &w)
{
    WreckRow row(query);
    const auto add = [&](const char *label, int tabs, const QString &value) {
        w.lines << WreckDetailsLine(QString::fromLatin1(label), tabs, value);
    };
    const auto metres = [&](const char *label, int tabs, const char *column) {
        const std::optional<double> v = row.number(column);
        if (v && *v > 0.1)
            add(label, tabs, FormatFixed(*v, 1, 1) + kMetres);
    };

    // The key values first: without all of them nothing is shown.
    w.ukhoReference = row.text("wreck_id");
    const std::optional<double> latitude = row.number("latitude");
    const std::optional<double> longitude = row.number("longitude");
    w.name = row.text("name");
    row.value("iD");
    w.found = true;

    add("Vessel Name", 1, w.name);

    const std::optional<double> depth = row.number("depth");
    if (depth && *depth != 0 && *depth < 990) {
        w.depthText = StoredNumberText(*depth);
        add("Depth", 2, w.depthText + kMetres);
    } else {
        w.depthText = kNotRecorded;
        add("Depth", 2, kNotRecorded);
    }

    const std::optional<double> dateSunk = row.number("date_sunk");
    std::optional<QString> sunk;
    if (dateSunk && *dateSunk > 1000)
        sunk = JulianDateText(*dateSunk);
    add("Date Sunk", 1, sunk.value_or(kNotRecorded));

    const QString type = row.text("type");
    add("Vessel Type", 1, type);

    // A position must lie on the globe; a longitude without a value is no position either.
    if (latitude && longitude && *latitude > 0 && *latitude <= 90 && std::abs(*longitude) <= 180) {
        w.hasPosition = true;
        w.latitude = Single(*latitude);
        w.longitude = Single(*longitude);
        w.latitudeText = LatitudeToText(w.latitude);
        w.longitudeText = LongitudeToText(w.longitude);
        add("Position", 2, w.latitudeText + QStringLiteral(", ") + w.longitudeText);
    }

    const std::optional<double> anomaly = row.number("magnetic_anomaly");
    add("Magnetic Anomaly", 1, MagneticAnomalyText(int16_t(anomaly ? CodeOf(*anomaly, true) : 0)));

    const QString cargo = row.text("cargo");
    add("Cargo", 2, cargo.size() >= 2 ? cargo : QStringLiteral("No Data available"));
    add("Vessel Type", 1, type);
    add("Vessel Flag", 1, FlagCountryText(row.text("Flag")));

    if (const std::optional<double> v = row.number("wreck_category"); v && *v != 0)
        add("Wreck Category", 1, WreckCategoryText(CodeOf(*v, false)));
    if (const std::optional<double> v = row.number("obstruction_category"); v && *v != 0)
        add("Obstruction Category", 1, ObstructionCategoryText(CodeOf(*v, false)));
    const std::optional<double> status = row.number("status");
    add("Wreck Status", 1, WreckStatusText(status ? CodeOf(*status, false) : 0));
    if (const std::optional<double> v = row.number("bottom_texture"); v && *v != 0) {
        w.seabedText = SeabedText(int16_t(CodeOf(*v, true)));
        add("Sea Bed", 2, w.seabedText);
    }
    add("UKHO Reference", 1, w.ukhoReference);

    // These three are tested as the text of their value: a missing value fails the test.
    const auto coded = [&](const char *column) -> std::optional<int32_t> {
        const QVariant v = row.value(column);
        if (v.isNull() || v.toString() == QStringLiteral("0"))
            return std::nullopt;
        const std::optional<double> n = row.number(column);
        return n ? CodeOf(*n, std::string_view(column) != "position_method") : 0;
    };
    if (const std::optional<int32_t> code = coded("position_method"))
        add("Position quality", 1, PositionMethodText(*code));
    if (const std::optional<double> v = row.number("depth_method"); v && *v > 0)
        add("Depth Method", 1, SoundingTechniqueText(int16_t(CodeOf(*v, true))));
    if (const std::optional<double> v = row.number("depth_quality"); v && *v > 0)
        add("Depth Quality", 1, SoundingQualityText(int16_t(CodeOf(*v, true))));
    metres("Depth Accuracy", 1, "depth_accuracy");
    if (const std::optional<int32_t> code = coded("water_level_effect"))
        add("Effect of tides", 1, WaterLevelEffectText(int16_t(*code)));
    if (const std::optional<int32_t> code = coded("vertical_datum"))
        add("Vertical Datum", 1, VerticalDatumText(int16_t(*code)));
    if (const std::optional<double> v = row.number("reported_year"); v && *v > 0)
        add("Reported Year", 1, StoredNumberText(*v));
    metres("Length", 2, "Length");
    metres("Beam", 2, "width");
    metres("Draught", 2, "draught");
    metres("Sonar length", 1, "sonar_length");
    metres("Sonar width", 1, "sonar_width");
    metres("Shadow height", 1, "shadow_height");
    if (const std::optional<double> v = row.number("orientation"); v && *v > 0.1 && *v < 361)
        add("Orientation", 1, FormatFixed(*v, 3, 0) + QStringLiteral("°"));
    if (const std::optional<double> v = row.number("tonnage"); v && *v > 0.1)
        add("Tonnage", 2, StoredNumberText(*v));

    w.circumstances = row.text("circumstances_of_loss");
    w.survey = row.text("surveying_details");
}

// False when a column was missing; a row whose key values could not all be read is not found.
bool ReadRow(const QSqlQuery &query, WreckDetails &w)
{
    w.found = false;
    try {
        FillDetails(query, w);
        return true;
    } catch (const MissingColumn &) {
        return false;
    }
}

// Appends the text to the report by the wrapping rule, starting its column count at 0.
void WrapInto(QStringList &lines, const QString &text)
{
    int column = 0;
    for (const QChar c : text) {
        if (c == u'*') {
            lines << QString() << QString();
            column = 0;
        }
        lines.last() += c;
        ++column;
        if (column > 70 && c == u' ') {
            lines << QString();
            column = 0;
        }
        if (column > 80) {
            lines << QString();
            column = 0;
        }
    }
}

// The survey text as the report holds it: no line breaks, and of its asterisks only every
// second one, counted through the whole text.
QString ThinSurveyText(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    QString thinned;
    thinned.reserve(text.size());
    int count = 0;
    for (const QChar c : text) {
        if (c == u'*') {
            ++count;
            if (count > 1)
                count = 0;
            else
                continue;
        }
        thinned += c;
    }
    return thinned;
}

} // namespace

QString WreckDetailsReadTitle() { return QStringLiteral("Get Wreck Details from Database"); }

QString WreckDetailsLine(const QString &label, int tabs, const QString &value)
{
    return label + QString(tabs, u'\t') + QStringLiteral(" :  \t") + value;
}

WreckDetails ReadWreckDetails(const QString &seaAreaName, int32_t id)
{
    WreckDetails w;
    Database db = OpenAreaDatabase(seaAreaName);
    if (!db.requireTables({QStringLiteral("wrecks")})) {
        w.error = db.error();
        return w;
    }
    {
        QSqlQuery query(db.connection());
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral("SELECT * FROM wrecks where id = ?"))) {
            w.error = db.failure(query.lastError());
            return w;
        }
        query.addBindValue(id);
        if (!query.exec()) {
            w.error = db.failure(query.lastError());
            return w;
        }
        // Normally one row; with more, each adds its lines and the last one gives the rest.
        while (query.next()) {
            WreckDetails row;
            row.lines = w.lines;
            const bool read = ReadRow(query, row);
            w = row;
            if (!read) {
                w.error = kNoSuchColumn;
                break;
            }
        }
        // A damaged page ends the walk like the last row: say so rather than show a part.
        if (!w.error.isError() && query.lastError().isValid())
            w.error = db.failure(query.lastError());
    }
    return w;
}

QStringList FormatSurveyDetails(const QStringList &detailLines, const QString &circumstances, const QString &survey)
{
    QStringList lines{QString()};
    for (const QString &line : detailLines) {
        const QString label = line.section(u'\t', 0, 0).trimmed();
        const qsizetype colon = line.indexOf(u':');
        const QString rest = colon < 0 ? QString() : line.mid(colon);
        lines << label.leftJustified(20, u' ') + u'\t' + rest;
    }
    lines << QStringLiteral(" ");
    WrapInto(lines, circumstances);
    lines << QString() << QStringLiteral(" ") << QStringLiteral("SURVEY DETAILS ") << QString();
    WrapInto(lines, ThinSurveyText(survey));
    lines << QString();
    return lines;
}

QStringList &WreckDetailFields()
{
    static QStringList fields(16);
    return fields;
}

QStringList &SurveyDetailLines()
{
    static QStringList lines{QString()};
    return lines;
}

void ApplyWreckDetails(const WreckDetails &details, ProgramState &state)
{
    if (!details.found)
        return;
    QStringList &fields = WreckDetailFields();
    fields[0] = details.name;
    fields[1] = details.latitudeText;
    fields[2] = details.longitudeText;
    fields[3] = details.depthText;
    fields[5] = details.seabedText;
    if (details.hasPosition) {
        state.HighlightLat = details.latitude;
        state.HighlightLon = details.longitude;
        state.HighlightOn = -1;
    }
}

WrecksNearPoint FindWrecksNear(const QList<WreckRecord> &wrecks, float lat, float lon, float range)
{
    WrecksNearPoint near;
    float nearest = 9999;
    for (qsizetype i = 1; i < wrecks.size(); ++i) {
        const WreckRecord &w = wrecks[i];
        const float distance = RangeBearing(lat, lon, w.latitude, w.longitude).distance;
        if (distance < nearest) {
            nearest = distance;
            near.anyMeasured = true;
            near.nearestLat = w.latitude;
            near.nearestLon = w.longitude;
        }
        if (distance < range)
            near.ids << w.iD;
    }
    return near;
}

void ListWrecksAtPoint(bool wrecksShown, float lat, float lon, float range, ProgramState &state)
{
    QList<int32_t> &ids = WreckIdList();
    ids = {0};
    state.HighlightLat = 0;
    state.HighlightLon = 0;
    if (!wrecksShown)
        return;
    const WrecksNearPoint near = FindWrecksNear(ChartWrecks(), lat, lon, range);
    ids = near.ids;
    ids << 0;
    if (!near.ids.isEmpty())
        state.HighlightOn = -1;
    state.HighlightLat = near.nearestLat;
    state.HighlightLon = near.nearestLon;
}

int WreckListCount(const QList<int32_t> &ids)
{
    const qsizetype count = ids.size() - (!ids.isEmpty() && ids.last() == 0 ? 1 : 0);
    return int(count);
}

QStringList WreckDataNotice(const QString &seaAreaName, bool printed)
{
    const QString area = TrimAtNul(seaAreaName).trimmed();
    if (area == QStringLiteral("Sample Chart")) {
        const QString sources = QStringLiteral("Sources, licences and credits: \"Sample Chart Sources.txt\" in the "
                                               "program folder.");
        return {QStringLiteral("Sample area data, not for navigation: its wrecks and obstructions are invented."),
                QStringLiteral("Coastline: GSHHG 2.3.7 (Wessel & Smith 1996), LGPL-3+; tidal constants: TICON-4 "
                               "(Hart-Davis, Dettmering, Seitz 2025), CC BY 4.0, modified."),
                printed ? sources + QStringLiteral(" The providers of the source data have not verified it as "
                                                   "reproduced here.")
                        : sources};
    }
    const QString checks = QStringLiteral("Not for navigation: check every position and depth against official "
                                          "charts and publications.");
    return {QStringLiteral("Wreck data: the \"%1\" area database.").arg(area),
            QStringLiteral("Its sources, licences and credits are those its provider gives with it."),
            printed ? checks + QStringLiteral(" Its providers accept no liability for the data as reproduced here.")
                    : checks};
}

} // namespace velmora
