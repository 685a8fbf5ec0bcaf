/*
 * Edits the dive-site table one row at a time. SiteCursor reads every row's ID once, in rowid
 * order, when it opens. It then fetches, adds, updates and deletes by the ID at its position,
 * keeping the last failure in m_error. The other functions convert between box texts and stored
 * values: positions become degrees, "." minutes and a hemisphere letter, and texts are trimmed,
 * cut to column sizes, with blank stored as NULL. ShowSiteRow also puts a shown site's name and
 * position into the program state.
 */
#include "wrecks/SiteEditor.h"

#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "wrecks/WreckDetails.h"
#include "wrecks/WrecksModule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace velmora {

namespace {

// Name, depth and seabed texts longer than these column sizes are cut, not refused.
constexpr int kNameSize = 50;
constexpr int kDepthSize = 15;
constexpr int kSeabedSize = 25;

// A box's text for its column: trimmed and cut to the column's size, NULL when blank.
QVariant ColumnText(const QString &text, int size = -1)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return size < 0 ? trimmed : trimmed.left(size);
}

// A stored value as a box shows it: trimmed text, empty for a missing value.
QString StoredText(const QSqlQuery &query, const QSqlRecord &record, const char *column)
{
    const int index = record.indexOf(QLatin1String(column));
    // A column the table lacks reads as blank instead of failing.
    if (index < 0)
        return {};
    const QVariant v = query.value(index);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A stored position value: nothing when missing, blank or no finite number.
std::optional<double> StoredDegrees(const QSqlQuery &query, const QSqlRecord &record, const char *column)
{
    const int index = record.indexOf(QLatin1String(column));
    if (index < 0)
        return std::nullopt;
    const std::optional<double> degrees = NumericValue(query.value(index));
    // Non-finite values are dropped too, so a stored infinity shows as an empty box.
    if (!degrees || !std::isfinite(*degrees))
        return std::nullopt;
    return degrees;
}

double ParseSiteDegrees(const QString &text, QChar negative)
{
    // Degrees are the leading number of the text up to and including its first "."; without a
    // "." there are none, and the whole text is minutes.
    const qsizetype point = text.indexOf(u'.');
    // Tracing "50.25.750S": the first "." is at index 2, degrees come from "50." as 50, minutes
    // from "25.750S" as 25.75, giving about 50.4292, which the S then negates.
    const double degrees = point < 0 ? 0 : LeadingNumber(QStringView(text).left(point + 1));
    const double minutes = LeadingNumber(QStringView(text).mid(point + 1));
    double value = degrees + minutes / 60.0;
    // Each occurrence of the upper-case negative letter flips the sign, so two of them cancel; a
    // lower-case letter is not counted.
    for (const QChar c : text) {
        if (c == negative)
            value = -value;
    }
    return value;
}

QString SiteDegreesText(double value, int degreeDigits, QChar positive, QChar negative)
{
    if (!std::isfinite(value))
        return {};
    const double magnitude = std::abs(value);
    double degrees = std::trunc(magnitude);
    // Example: 50.5 gives 50 degrees and minutes "30.000", shown as "50.30.000N" for a latitude.
    QString minutes = FormatFixed((magnitude - degrees) * 60.0, 2, 3);
    // Minutes that round up to 60 carry into the degrees: "50.60.000N" is no position, and Save
    // and Send Coords to GPS would refuse the very text the box shows.
    if (minutes == QLatin1String("60.000")) {
        // For example, 50.99999 has minutes of 59.9994, which round to "60.000", so it shows as
        // "51.00.000N".
        degrees += 1;
        minutes = FormatFixed(0.0, 2, 3);
    }
    // A stored value far off the globe is shown as it stands, never cast past what a long long holds.
    const QString whole = degrees < 1e18 ? FormatWhole((long long)degrees, degreeDigits) : QString::number(degrees, 'f', 0);
    // Zero counts as positive and takes N or E.
    return whole + u'.' + minutes + (value >= 0 ? positive : negative);
}

} // namespace

const DatabaseError &NoCurrentRecordError()
{
    // Shared by save and remove for a cursor with no row, or an ID the table no longer holds.
    static const DatabaseError error{3021, QStringLiteral("No current record.")};
    return error;
}

bool SiteCursor::fail(const DatabaseError &error)
{
    // A failure without an error of its own still records a non-zero code and a message, so the
    // caller always has something to report.
    m_error = error.isError() ? error : DatabaseError{1, QStringLiteral("The database refused the change.")};
    return false;
}

bool SiteCursor::open(const QString &path)
{
    // Reset first, so a failed open leaves an empty cursor with no row.
    m_ids.clear();
    m_position = -1;
    m_error = {};
    m_db = OpenSitesDatabase(path);
    if (!m_db.isOpen())
        return fail(m_db.error());
    QSqlQuery query(m_db.connection());
    query.setForwardOnly(true);
    // Only the IDs are read here; current fetches a row's columns again each time, so a row shows
    // as stored at that moment.
    if (!query.exec(QStringLiteral("SELECT \"ID\" FROM Sites ORDER BY rowid"))) {
        const DatabaseError error = m_db.failure(query.lastError());
        m_db.close();
        return fail(error);
    }
    while (query.next())
        m_ids << query.value(0).toInt();
    // Sites past a damaged page would be missing from the editor without a word.
    if (query.lastError().isValid()) {
        const DatabaseError error = m_db.failure(query.lastError());
        m_ids.clear();
        m_db.close();
        return fail(error);
    }
    moveFirst();
    return true;
}

std::optional<SiteCursor::Row> SiteCursor::current()
{
    // Returns nothing when there is no row, the database is closed, or the ID's row is gone or
    // unreadable; the caller cannot tell these cases apart.
    if (!onRow() || !m_db.isOpen())
        return std::nullopt;
    QSqlQuery query(m_db.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM Sites WHERE \"ID\" = ?"));
    query.addBindValue(m_ids[m_position]);
    if (!query.exec() || !query.next())
        return std::nullopt;
    const QSqlRecord record = query.record();
    Row row;
    const int nameIndex = record.indexOf(QStringLiteral("name"));
    // hasName is false for a missing column, a NULL or an empty name; ShowSiteRow then clears the
    // name box and leaves ImageFileName alone.
    row.hasName = nameIndex >= 0 && !query.value(nameIndex).isNull() && !query.value(nameIndex).toString().isEmpty();
    row.boxes.name = StoredText(query, record, "name");
    row.latitude = StoredDegrees(query, record, "latitude");
    row.longitude = StoredDegrees(query, record, "longitude");
    row.boxes.seabed = StoredText(query, record, "seabed");
    row.boxes.depth = StoredText(query, record, "depth");
    row.boxes.notes = StoredText(query, record, "notes");
    row.boxes.additionalNotes = StoredText(query, record, "additional notes");
    row.boxes.observations = StoredText(query, record, "observations");
    row.boxes.location = StoredText(query, record, "location details");
    return row;
}

bool SiteCursor::add(const SiteBoxes &boxes)
{
    if (!m_db.isOpen())
        return fail(m_error);
    // Blank positions are stored as a double-typed NULL. Any other text is parsed by
    // ParseSiteDegrees, which returns a number for every text.
    const auto degrees = [](const QString &text, bool latitude) {
        if (IsBlank(text))
            return QVariant(QMetaType(QMetaType::Double));
        return QVariant(latitude ? ParseSiteLatitude(text.trimmed()) : ParseSiteLongitude(text.trimmed()));
    };
    QSqlQuery query(m_db.connection());
    query.prepare(QStringLiteral("INSERT INTO Sites (\"Name\", \"Latitude\", \"Longitude\", \"Seabed\", \"Depth\", "
                                 "\"Notes\", \"Additional Notes\", \"Observations\", \"Location Details\") "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(ColumnText(boxes.name, kNameSize));
    query.addBindValue(degrees(boxes.latitude, true));
    query.addBindValue(degrees(boxes.longitude, false));
    query.addBindValue(ColumnText(boxes.seabed, kSeabedSize));
    query.addBindValue(ColumnText(boxes.depth, kDepthSize));
    query.addBindValue(ColumnText(boxes.notes));
    query.addBindValue(ColumnText(boxes.additionalNotes));
    query.addBindValue(ColumnText(boxes.observations));
    query.addBindValue(ColumnText(boxes.location));
    if (!query.exec())
        return fail(DatabaseError::fromSql(query.lastError()));
    // The new row's ID joins the end of the cursor's list; the position does not move.
    m_ids << query.lastInsertId().toInt();
    return true;
}

bool SiteCursor::save(const SiteBoxes &boxes)
{
    if (!onRow() || !m_db.isOpen())
        return fail(NoCurrentRecordError());
    QStringList sets;
    QVariantList values;
    // A blank name, latitude or longitude leaves that stored value as it was. The other six
    // columns are always written, a blank one as NULL.
    if (!IsBlank(boxes.name)) {
        sets << QStringLiteral("\"Name\" = ?");
        values << boxes.name.trimmed().left(kNameSize);
    }
    // Saving reads the positions in single precision, as the chart and the GPS use them.
    if (!IsBlank(boxes.latitude)) {
        sets << QStringLiteral("\"Latitude\" = ?");
        values << double(ParseLatitudeText(boxes.latitude.trimmed()));
    }
    if (!IsBlank(boxes.longitude)) {
        sets << QStringLiteral("\"Longitude\" = ?");
        values << double(ParseLongitudeText(boxes.longitude.trimmed()));
    }
    sets << QStringLiteral("\"Seabed\" = ?") << QStringLiteral("\"Depth\" = ?") << QStringLiteral("\"Notes\" = ?")
         << QStringLiteral("\"Additional Notes\" = ?") << QStringLiteral("\"Observations\" = ?")
         << QStringLiteral("\"Location Details\" = ?");
    values << ColumnText(boxes.seabed, kSeabedSize) << ColumnText(boxes.depth, kDepthSize) << ColumnText(boxes.notes)
           << ColumnText(boxes.additionalNotes) << ColumnText(boxes.observations) << ColumnText(boxes.location);
    QSqlQuery query(m_db.connection());
    // Only fixed column names go into the statement text. The values, with the ID last, are bound
    // in the same order as the SET entries.
    query.prepare(QStringLiteral("UPDATE Sites SET %1 WHERE \"ID\" = ?").arg(sets.join(QStringLiteral(", "))));
    for (const QVariant &v : values)
        query.addBindValue(v);
    query.addBindValue(m_ids[m_position]);
    if (!query.exec())
        return fail(DatabaseError::fromSql(query.lastError()));
    // An ID that matches no row updates nothing and is reported as no current record.
    if (query.numRowsAffected() == 0)
        return fail(NoCurrentRecordError());
    return true;
}

bool SiteCursor::remove()
{
    if (!onRow() || !m_db.isOpen())
        return fail(NoCurrentRecordError());
    QSqlQuery query(m_db.connection());
    query.prepare(QStringLiteral("DELETE FROM Sites WHERE \"ID\" = ?"));
    query.addBindValue(m_ids[m_position]);
    if (!query.exec())
        return fail(DatabaseError::fromSql(query.lastError()));
    if (query.numRowsAffected() == 0)
        return fail(NoCurrentRecordError());
    // The position is left unchanged, so it now points at the following row, or one past the end
    // when the last row was removed.
    m_ids.removeAt(m_position);
    return true;
}

bool IsBlank(const QString &text)
{
    for (const QChar c : text) {
        // Only the space counts as blank: a tab or line break makes a text non-blank, and an empty
        // text is blank.
        if (c != u' ')
            return false;
    }
    return true;
}

SiteBoxes ShowSiteRow(const SiteCursor::Row &row, ProgramState &state)
{
    SiteBoxes boxes = row.boxes;
    if (row.hasName)
        state.ImageFileName = row.boxes.name;
    else
        boxes.name.clear();
    // The value is shown through float, so the box shows the single-precision value that save
    // stores.
    boxes.latitude = row.latitude ? SiteLatitudeToText(double(float(*row.latitude))) : QString();
    boxes.longitude = row.longitude ? SiteLongitudeToText(double(float(*row.longitude))) : QString();
    // The mark goes on the site only when the site has a whole position.
    if (row.latitude && row.longitude) {
        state.HighlightLat = float(*row.latitude);
        state.HighlightLon = float(*row.longitude);
        state.HighlightOn = -1;
    }
    return boxes;
}

QString SiteRecordText(const SiteCursor &cursor)
{
    if (cursor.rowCount() == 0)
        return QStringLiteral("No records added yet");
    // The position is 0-based, so the first row shows "Record No  1 of N".
    return QStringLiteral("Record No  %1 of %2").arg(cursor.position() + 1).arg(cursor.rowCount());
}

QString SiteLatitudeToText(double latitude) { return SiteDegreesText(latitude, 2, u'N', u'S'); }
QString SiteLongitudeToText(double longitude) { return SiteDegreesText(longitude, 3, u'E', u'W'); }
double ParseSiteLatitude(const QString &text) { return ParseSiteDegrees(text, u'S'); }
double ParseSiteLongitude(const QString &text) { return ParseSiteDegrees(text, u'W'); }

std::optional<QString> SitePositionFault(const QString &latitude, const QString &longitude, bool blankAccepted)
{
    // The parsed value is discarded; only the well-formed flag counts. With blankAccepted, a text
    // of spaces passes.
    const auto accepted = [blankAccepted](const QString &text, float (*parse)(QStringView, bool *)) {
        if (blankAccepted && IsBlank(text))
            return true;
        bool wellFormed = false;
        parse(text, &wellFormed);
        return wellFormed;
    };
    if (!accepted(latitude, ParseLatitudeText))
        return QStringLiteral("The Latitude box holds \"%1\", which is no position: give up to 90 degrees, whole "
                              "minutes below 60 and thousandths of a minute, then N or S (as 50.25.750N).")
            .arg(latitude.trimmed());
    if (!accepted(longitude, ParseLongitudeText))
        return QStringLiteral("The Longitude box holds \"%1\", which is no position: give up to 180 degrees, whole "
                              "minutes below 60 and thousandths of a minute, then E or W (as 001.18.110W).")
            .arg(longitude.trimmed());
    return std::nullopt;
}

namespace {
std::optional<QChar> FilterPositionKey(QChar c, QChar first, QChar second)
{
    // Only ASCII digits pass, so digits of other scripts are refused. Backspace passes so deleting
    // still works, and the two hemisphere letters are upper-cased: "n" becomes "N".
    if (c.isDigit() && c.unicode() < 128)
        return c;
    if (c == u'.' || c == u'\b')
        return c;
    const QChar upper = c.toUpper();
    if (upper == first || upper == second)
        return upper;
    return std::nullopt;
}
} // namespace

std::optional<QChar> FilterLatitudeKey(QChar c) { return FilterPositionKey(c, u'N', u'S'); }
std::optional<QChar> FilterLongitudeKey(QChar c) { return FilterPositionKey(c, u'E', u'W'); }

QString SiteClipboardText(const SiteBoxes &boxes)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    // Labelled lines appear only for boxes that are not blank. The notes and the observations
    // always follow after three line ends, each followed by two more.
    const auto field = [&](const char *label, const QString &value) {
        if (!IsBlank(value))
            text += QLatin1String(label) + u'\t' + value + lineEnd;
    };
    field("Site Name", boxes.name);
    field("Latitude", boxes.latitude);
    field("Longitude", boxes.longitude);
    field("Water Depth", boxes.depth);
    field("Seabed Type", boxes.seabed);
    text += lineEnd + lineEnd + lineEnd;
    text += boxes.notes + lineEnd + lineEnd;
    text += boxes.observations + lineEnd + lineEnd;
    return text;
}

SiteBoxes WreckHandOverBoxes(const QString &additionalNotesBefore)
{
    const QStringList &fields = WreckDetailFields();
    SiteBoxes boxes;
    // QStringList::value gives an empty text for an index past the end, so a short field list
    // leaves the matching boxes blank.
    boxes.name = fields.value(0);
    boxes.latitude = fields.value(1);
    boxes.longitude = fields.value(2);
    boxes.depth = fields.value(3);
    boxes.seabed = fields.value(5);
    boxes.additionalNotes = additionalNotesBefore;
    const QStringList &report = SurveyDetailLines();
    // The report's first line is skipped. Every later line is appended after the given notes, each
    // ended with CR LF.
    for (qsizetype i = 1; i < report.size(); ++i)
        boxes.additionalNotes += report[i] + QStringLiteral("\r\n");
    return boxes;
}

} // namespace velmora
