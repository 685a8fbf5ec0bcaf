#include "chart/ReadDataBases.h"

#include "chart/MathsFunctions.h"
#include "platform/FileNames.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/SettingsStore.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/StartupValues.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

namespace velmora {

QString ChartsReadTitle() { return QStringLiteral("Read Area Charts from Database"); }
QString WrecksReadTitle() { return QStringLiteral("Read wrecks from Database"); }
QString DiamondsReadTitle() { return QStringLiteral("Read diamonds from Database"); }
QString VesselTypesReadTitle() { return QStringLiteral("Loading wreck type"); }

namespace {

// The failures a row conversion meets, with the numbers and words the readers have always
// shown for them.
const DatabaseError kOverflow{6, QStringLiteral("Overflow")};
const DatabaseError kDivisionByZero{11, QStringLiteral("Division by zero")};
const DatabaseError kTypeMismatch{13, QStringLiteral("Type mismatch")};
const DatabaseError kBadFileName{kBadFileNameNumber, BadFileNameDescription()};
const DatabaseError kInvalidNull{94, QStringLiteral("Invalid use of Null")};
const DatabaseError kNoSuchColumn{
    3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.")};

QString SingleText(float value)
{
    // The shortest text of a single to seven significant digits, "." as separator.
    return QString::number(double(value), 'g', 7);
}

// The number is the one an invalid argument has always had; the words name the chart, which the
// bare number cannot.
DatabaseError OffTheGlobe(const ChartRecord &c)
{
    return {5, QStringLiteral("The chart \"%1\" (number %2) is calibrated off the globe: latitudes %3 and %4, "
                              "longitudes %5 and %6; latitudes must lie from -90 to 90 and longitudes from -180 "
                              "to 360.")
                   .arg(c.chartName.trimmed(), c.chartNumber.trimmed(), SingleText(c.UpperLat),
                        SingleText(c.LowerLat), SingleText(c.LeftLon), SingleText(c.rightLon))};
}

void Report(const DatabaseError &error, const QString &title)
{
    Messages::Show(error.message(), title);
}

// The visits under way, and the sea areas (by trimmed name) whose file failed since the latest
// began.
struct VisitState {
    int depth = 0;
    QSet<QString> failedAreas;
};

VisitState &Visits()
{
    static VisitState state;
    return state;
}

// A failure of the file as a whole: said, and within a visit not met again.
AreaReadResult FileFailed(const QString &area, const DatabaseError &error, const QString &title)
{
    Report(error, title);
    if (Visits().depth > 0)
        Visits().failedAreas.insert(area);
    return AreaReadResult::Failed;
}

// The columns of one result row, found by name without regard to case.
class Row {
public:
    explicit Row(const QSqlQuery &query) : m_query(query), m_record(query.record()) {}

    DatabaseError text(const char *column, QString &out) const
    {
        QVariant v;
        if (DatabaseError e = value(column, v); e.isError())
            return e;
        out = v.toString();
        return {};
    }

    DatabaseError number(const char *column, double &out) const
    {
        QVariant v;
        if (DatabaseError e = value(column, v); e.isError())
            return e;
        const std::optional<double> number = NumericValue(v);
        if (!number)
            return kTypeMismatch;
        out = *number;
        return {};
    }

    DatabaseError single(const char *column, float &out) const
    {
        double d = 0;
        if (DatabaseError e = number(column, d); e.isError())
            return e;
        if (!std::isfinite(d) || std::abs(d) > double(FLT_MAX))
            return kOverflow;
        out = Single(d);
        return {};
    }

    DatabaseError int16(const char *column, int16_t &out) const
    {
        double d = 0;
        if (DatabaseError e = number(column, d); e.isError())
            return e;
        try {
            out = ToInt16(d);
        } catch (const OverflowError &) {
            return kOverflow;
        }
        return {};
    }

    DatabaseError int32(const char *column, int32_t &out) const
    {
        double d = 0;
        if (DatabaseError e = number(column, d); e.isError())
            return e;
        try {
            out = ToInt32(d);
        } catch (const OverflowError &) {
            return kOverflow;
        }
        return {};
    }

    // The raw value; a missing column or a null is a failure.
    DatabaseError value(const char *column, QVariant &out) const
    {
        const int index = m_record.indexOf(QLatin1String(column));
        if (index < 0)
            return kNoSuchColumn;
        out = m_query.value(index);
        if (out.isNull())
            return kInvalidNull;
        return {};
    }

private:
    const QSqlQuery &m_query;
    QSqlRecord m_record;
};

// Reports a failing column once per read: a column missing from the table, or empty in many
// rows, would otherwise raise one box per row.
class ColumnFailures {
public:
    explicit ColumnFailures(QString title) : m_title(std::move(title)) {}

    // Shows the failure unless this column has failed before in this read; true when it failed.
    bool check(const char *column, const DatabaseError &error)
    {
        if (!error.isError())
            return false;
        if (!m_reported.contains(column)) {
            m_reported.insert(column);
            Report(error, m_title);
        }
        return true;
    }

private:
    QString m_title;
    QSet<QByteArray> m_reported;
};

// Opens the sea area's database, runs the statement on `table` and hands each row to `onRow`
// until it returns false. A failed open or statement is shown under `title` and ends the read
// (there are no rows to walk); so does a refusal of the file, met at any point, after which the
// caller drops the rows it was given. A failure met while walking the rows, or rows of a damaged
// Jet table that could not be copied, is shown once after the rows that could be read: the read
// is partial. The file is closed again when the read ends.
AreaReadResult RunReader(const QString &seaAreaName, const QString &table, const QString &statement,
                         const QVariantList &bindings, const QString &title,
                         const std::function<bool(const Row &)> &onRow)
{
    const QString area = TrimAtNul(seaAreaName).trimmed();
    if (Visits().failedAreas.contains(area))
        return AreaReadResult::Failed; // said already in this visit
    if (AreaDatabasePath(Startup().DataFolder, seaAreaName).isEmpty())
        return FileFailed(area, kBadFileName, title);
    Database db = OpenAreaDatabase(seaAreaName);
    if (!db.requireTables({table}))
        return FileFailed(area, db.error(), title);
    QSqlQuery query(db.connection());
    query.setForwardOnly(true);
    bool prepared = query.prepare(statement);
    if (prepared) {
        for (const QVariant &value : bindings)
            query.addBindValue(value);
    }
    if (!prepared || !query.exec()) {
        DatabaseError error = db.failure(query.lastError());
        if (error.number == kDatabaseRefused)
            return FileFailed(area, error, title);
        if (!error.isError())
            error = {1, QStringLiteral("The statement could not be run")};
        Report(error, title);
        return AreaReadResult::Failed;
    }
    const Row row(query);
    while (query.next()) {
        if (!onRow(row))
            return AreaReadResult::Partial; // the row conversion has said why
    }
    // SQLite ends the walk early, like a normal end, when it meets a damaged page: only the
    // query's error tells the rows after it were lost.
    DatabaseError lost = db.failure(query.lastError());
    if (lost.number == kDatabaseRefused)
        return FileFailed(area, lost, title);
    if (!lost.isError())
        lost = db.tableDamage(table);
    if (lost.isError()) {
        Report(lost, title);
        return AreaReadResult::Partial;
    }
    return AreaReadResult::Complete;
}

// A chart row into a record with its derived values; the first failure ends the conversion.
DatabaseError ConvertChart(const Row &row, ChartRecord &c)
{
    float scale = 0;
    DatabaseError e;
    if ((e = row.int16("iD", c.iD)).isError() || (e = row.text("chartName", c.chartName)).isError() ||
        (e = row.text("chartNumber", c.chartNumber)).isError() || (e = row.single("chartScale", scale)).isError() ||
        (e = row.int16("rank", c.rank)).isError() || (e = row.text("TSArea", c.TSArea)).isError() ||
        (e = row.single("issueDate", c.issueDate)).isError() || (e = row.single("UpperLat", c.UpperLat)).isError() ||
        (e = row.single("UpperPixels", c.UpperPixels)).isError() || (e = row.single("LowerLat", c.LowerLat)).isError() ||
        (e = row.single("LowerPixels", c.LowerPixels)).isError() || (e = row.single("LeftLon", c.LeftLon)).isError() ||
        (e = row.single("LeftPixels", c.LeftPixels)).isError() || (e = row.single("rightLon", c.rightLon)).isError() ||
        (e = row.single("RightPixels", c.RightPixels)).isError())
        return e;
    c.chartScale = SingleText(scale);

    // A damaged row can hold a calibration far off the globe: every conversion on it is
    // meaningless, and a grid stepped over it would never end.
    if (!CalibratedOnGlobe(c))
        return OffTheGlobe(c);

    switch (DeriveChartValues(c)) {
    case DerivedChartValues::DivisionByZero:
        return kDivisionByZero;
    case DerivedChartValues::Overflow:
        return kOverflow;
    case DerivedChartValues::Ok:
        break;
    }
    return {};
}

// The chart reading pattern into `target`: one blank record while filling, dropped after the
// last row when any was stored; a failing row ends the read and leaves the blank in place.
AreaReadResult ReadCharts(const QString &seaAreaName, const QString &statement, const QVariantList &bindings,
                          QList<ChartRecord> &target)
{
    target = {ChartRecord{}};
    const AreaReadResult result =
        RunReader(seaAreaName, QStringLiteral("charts"), statement, bindings, ChartsReadTitle(), [&](const Row &row) {
            ChartRecord chart;
            if (DatabaseError e = ConvertChart(row, chart); e.isError()) {
                Report(e, ChartsReadTitle());
                return false;
            }
            target.last() = chart;
            target.append(ChartRecord{});
            return true;
        });
    if (result == AreaReadResult::Complete && target.size() > 1)
        target.removeLast();
    if (result == AreaReadResult::Failed)
        target = {ChartRecord{}};
    return result;
}

QString FixedLength(const QString &text)
{
    return text.left(WreckRecord::kTextLength).leftJustified(WreckRecord::kTextLength, u' ');
}

WreckRecord ConvertWreck(const Row &row, ColumnFailures &failures)
{
    WreckRecord w = WreckRecord::Blank();
    w.wreck_id = w.name = FixedLength(QString());
    QString text;
    if (!failures.check("wreck_id", row.text("wreck_id", text)))
        w.wreck_id = FixedLength(text);
    float value = 0;
    if (!failures.check("latitude", row.single("latitude", value)))
        w.latitude = value;
    value = 0;
    if (!failures.check("longitude", row.single("longitude", value)))
        w.longitude = value;
    text.clear();
    if (!failures.check("name", row.text("name", text)))
        w.name = FixedLength(text);
    int32_t id = 0;
    if (!failures.check("iD", row.int32("iD", id)))
        w.iD = id;
    // An empty category is no failure: it is not 0, so the item counts as an obstruction.
    double category = 0;
    const DatabaseError e = row.number("obstruction_category", category);
    if (e.number == kNoSuchColumn.number || e.number == kTypeMismatch.number)
        failures.check("obstruction_category", e);
    w.IsWreck = (!e.isError() && category == 0) ? -1 : 0;
    return w;
}

} // namespace

QString AreaDatabasePath(const QString &programFolder, const QString &seaAreaName)
{
    const QString name = TrimAtNul(seaAreaName).trimmed();
    if (!IsPlainFileName(name))
        return {};
    return FileInFolder(programFolder + QStringLiteral("/Charts"), name + QStringLiteral(".l35"));
}

AreaDatabaseVisit::AreaDatabaseVisit()
{
    ++Visits().depth;
    Visits().failedAreas.clear();
}

AreaDatabaseVisit::~AreaDatabaseVisit()
{
    if (--Visits().depth == 0)
        Visits().failedAreas.clear();
}

QString AreaDatabasePassword()
{
    const QString builtIn = QStringLiteral("RoV4736");
    const SettingsStore *store = SettingsStore::Current();
    return store ? store->GetSetting(QStringLiteral("Databases"), QStringLiteral("AreaPassword"), builtIn) : builtIn;
}

Database OpenAreaDatabase(const QString &seaAreaName)
{
    // A name that is no plain file name opens nothing: the empty path fails as a missing file.
    const QString path = AreaDatabasePath(Startup().DataFolder, seaAreaName);
    return Database::open(path, Database::OpenMode::ReadOnly, path.isEmpty() ? QString() : AreaDatabasePassword());
}

QList<ChartRecord> ReadChartRecords(const QString &seaAreaName, const QString &statement, const QVariantList &bindings)
{
    QList<ChartRecord> records;
    ReadCharts(seaAreaName, statement, bindings, records);
    return records;
}

AreaReadResult ReadChartsTable()
{
    return ReadCharts(Configuration().SeaAreaName.text(), QStringLiteral("SELECT * FROM charts"), {},
                      ChartCatalogue());
}

WreckRecord WreckRecord::Blank()
{
    return WreckRecord{};
}

QList<WreckRecord> &ChartWrecks()
{
    static QList<WreckRecord> wrecks{WreckRecord::Blank()};
    return wrecks;
}

QList<WreckRecord> &WreckFilterList()
{
    static QList<WreckRecord> wrecks{WreckRecord::Blank()};
    return wrecks;
}

QList<int32_t> &WreckIdList()
{
    static QList<int32_t> ids{0};
    return ids;
}

QString BuildWreckQuery(int16_t wrecks, int16_t obstructions, int16_t liveItems, int16_t deadItems)
{
    struct Line {
        int16_t wrecks, obstructions, live, dead;
        const char *statement;
    };
    static const Line lines[] = {
        {-1, -1, -1, -1,
         "SELECT * FROM wrecks WHERE (((wrecks.wreck_category)>-1) AND ((wrecks.obstruction_category)>-1) AND "
         "((wrecks.status)>-1) AND ((wrecks.classification)>-1))"},
        {-1, 0, -1, 0,
         "SELECT * From Wrecks WHERE (((wrecks.wreck_category)>0) AND ((wrecks.obstruction_category)<1) AND "
         "((wrecks.status)<>505 And (wrecks.status)<>506))"},
        {0, -1, -1, 0,
         "SELECT * From Wrecks WHERE (((wrecks.obstruction_category)>0) AND ((wrecks.status)<>505 And "
         "(wrecks.status)<>506))"},
        {-1, -1, -1, 0, "SELECT * From Wrecks WHERE (((wrecks.status)<>505 And (wrecks.status)<>506))"},
        {-1, 0, 0, -1,
         "SELECT * FROM wrecks WHERE (((wrecks.status)=505 Or (wrecks.status)=506) AND ((wrecks.wreck_category)>0))"},
        {0, -1, 0, -1,
         "SELECT * FROM wrecks where obstruction_category <> 0 AND (status = 505 Or status = 506) ORDER BY name"},
        {-1, 0, -1, -1, "SELECT * From Wrecks WHERE (((wrecks.wreck_category)>0))"},
        {0, -1, -1, -1, "SELECT * From Wrecks WHERE (((wrecks.obstruction_category)>0))"},
    };
    for (const Line &line : lines) {
        if (line.wrecks == wrecks && line.obstructions == obstructions && line.live == liveItems &&
            line.dead == deadItems)
            return QString::fromLatin1(line.statement);
    }
    return {};
}

AreaReadResult LoadWrecksForDisplay()
{
    const ConfigurationRecord &c = Configuration();
    return ReadWrecksTable(BuildWreckQuery(c.QueryWrecks, c.QueryObstructions, c.QueryLiveItems, c.QueryDeadItems));
}

AreaReadResult ReadWrecksTable(const QString &statement, const QVariantList &bindings)
{
    QList<WreckRecord> &wrecks = ChartWrecks();
    wrecks = {WreckRecord::Blank()};
    if (statement.isEmpty())
        return AreaReadResult::Complete;
    ColumnFailures failures(WrecksReadTitle());
    const AreaReadResult result = RunReader(Configuration().SeaAreaName.text(), QStringLiteral("wrecks"), statement,
                                            bindings, WrecksReadTitle(), [&](const Row &row) {
                                                wrecks.append(ConvertWreck(row, failures));
                                                return true;
                                            });
    if (result == AreaReadResult::Failed)
        wrecks = {WreckRecord::Blank()};
    return result;
}

AreaReadResult ReadWreckList(const QString &statement, const QVariantList &bindings)
{
    WreckFilterList() = {WreckRecord::Blank()};
    WreckIdList() = {0};
    QList<WreckRecord> found;
    QList<int32_t> ids;
    ColumnFailures failures(WrecksReadTitle());
    const AreaReadResult result = RunReader(Configuration().SeaAreaName.text(), QStringLiteral("wrecks"), statement,
                                            bindings, WrecksReadTitle(), [&](const Row &row) {
                                                found.append(ConvertWreck(row, failures));
                                                ids.append(found.last().iD);
                                                return true;
                                            });
    if (!found.isEmpty() && result != AreaReadResult::Failed) {
        WreckFilterList() = found;
        WreckIdList() = ids;
    }
    return result;
}

AreaReadResult ReadDiamondsTable()
{
    static const char *const kHourColumns[13][3] = {
        {"dirM6", "spM6", "npm6"}, {"dirM5", "spM5", "npm5"}, {"dirM4", "spM4", "npm4"}, {"dirM3", "spM3", "npm3"},
        {"dirM2", "spM2", "npm2"}, {"dirM1", "spM1", "npm1"}, {"dir0", "sp0", "np0"},     {"dirp1", "spP1", "npP1"},
        {"dirp2", "spP2", "npP2"}, {"dirp3", "spP3", "npP3"}, {"dirp4", "spP4", "npP4"}, {"dirp5", "spP5", "npP5"},
        {"dirp6", "spP6", "npP6"},
    };
    QList<Diamond> &diamonds = Diamonds();
    diamonds = {Diamond{}};
    ColumnFailures failures(DiamondsReadTitle());
    const auto convert = [&](const Row &row) {
        Diamond d;
        const auto read = [&](const char *column, float &field) {
            float value = 0;
            if (!failures.check(column, row.single(column, value)))
                field = value;
        };
        read("chartNumber", d.chartNumber);
        read("DiaRef", d.DiaRef);
        read("lat", d.lat);
        read("Lon", d.Lon);
        read("RefPort", d.RefPort);
        read("NPRange", d.Nprange);
        read("SPRange", d.Sprange);
        for (int slot = 1; slot <= 13; ++slot) {
            for (int column = 0; column < 3; ++column)
                read(kHourColumns[slot - 1][column], d.StreamTable[size_t(slot)][size_t(column)]);
        }
        diamonds.append(d);
        return true;
    };
    const AreaReadResult result = RunReader(Configuration().SeaAreaName.text(), QStringLiteral("diamonds"),
                                            QStringLiteral("SELECT * FROM diamonds"), {}, DiamondsReadTitle(), convert);
    if (result == AreaReadResult::Failed)
        diamonds = {Diamond{}};
    return result;
}

void ListDiamondRefPorts()
{
    const QList<Diamond> &diamonds = Diamonds();
    QList<int16_t> ports{0};
    QStringList unusable;
    for (qsizetype i = 1; i < diamonds.size(); ++i) {
        const float port = diamonds[i].RefPort;
        bool known = false;
        for (qsizetype j = 1; j < ports.size() && !known; ++j)
            known = float(ports[j]) == port;
        if (known)
            continue;
        // One diamond naming an impossible port must not cost the other diamonds their ports.
        try {
            ports.append(ToInt16(port));
        } catch (const OverflowError &) {
            unusable.append(QStringLiteral("Diamond %1 (reference %2) names reference port %3, which is no port "
                                           "number: it is left out of the reference ports.")
                                .arg(i)
                                .arg(SingleText(diamonds[i].DiaRef), SingleText(port)));
        }
    }
    RefPortList() = ports;
    if (!unusable.isEmpty())
        Messages::Show(unusable.join(u'\n'), DiamondsReadTitle());
}

QList<VesselTypeRecord> &VesselTypes()
{
    static QList<VesselTypeRecord> types{VesselTypeRecord{}};
    return types;
}

AreaReadResult ReadVesselTypes()
{
    QList<VesselTypeRecord> read;
    ColumnFailures failures(VesselTypesReadTitle());
    const auto convert = [&](const Row &row) {
        VesselTypeRecord t;
        int32_t id = 0;
        if (!failures.check("iD", row.int32("iD", id)))
            t.iD = id;
        QString text;
        if (!failures.check("description", row.text("description", text)))
            t.description = text;
        text.clear();
        if (!failures.check("type", row.text("type", text)))
            t.type = text;
        read.append(t);
        return true;
    };
    const AreaReadResult result = RunReader(Configuration().SeaAreaName.text(), QStringLiteral("vesseltypes"),
                                            QStringLiteral("SELECT * FROM vesseltypes"), {}, VesselTypesReadTitle(),
                                            convert);
    VesselTypes() = read.isEmpty() || result == AreaReadResult::Failed ? QList<VesselTypeRecord>{VesselTypeRecord{}}
                                                                        : read;
    return result;
}

} // namespace velmora
