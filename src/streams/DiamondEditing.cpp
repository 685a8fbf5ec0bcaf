/*
 * Converts a diamond record into the texts of the editor's boxes and back again, checking the
 * typed values on the way. It changes a diamond file by reading the whole file, altering the list
 * of records and writing the list back with WriteDiamondFile. The editor's state lives in one
 * function-local static that lasts for the whole run. The CSV export reads the file, builds its
 * text with DiamondsCsvText, notes the reference ports that the name table lacks and writes the
 * text into the program folder's CSV folder, showing a message for each outcome.
 */
#include "streams/DiamondEditing.h"

#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"
#include "routefiles/RouteFileNames.h"
#include "streams/DiamondFiles.h"
#include "streams/StreamTexts.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <cmath>

namespace velmora {

namespace {

// The number at the start of the text, converted to a float with Single.
float BoxValue(const QString &text) { return Single(LeadingNumber(text)); }

} // namespace

QString HourRowName(int row)
{
    // Row 6 is high water, so k is the hour offset from HW. For example, row 2 gives k = -4 and
    // "HW -4" (arg writes the minus sign), while row 9 gives "HW +3".
    const int k = row - 6;
    if (k == 0)
        return QStringLiteral("HW");
    return k < 0 ? QStringLiteral("HW %1").arg(k) : QStringLiteral("HW +%1").arg(k);
}

DiamondEditorState &DiamondEditor()
{
    // Created on the first call; every later caller gets the same object.
    static DiamondEditorState state;
    return state;
}

QString DiamondListEntry(const Diamond &d)
{
    return GeneralNumberText(d.chartNumber) + u'-' + GeneralNumberText(d.DiaRef) + QStringLiteral(": \t") +
           LatitudeToText(d.lat) + u',' + LongitudeToText(d.Lon);
}

std::optional<QList<Diamond>> OpenDiamondFile(const QString &path, QString *error)
{
    // A missing file is created empty. The result then holds only one default entry, so the list
    // shows no records.
    if (!QFile::exists(path)) {
        // Opening for writing creates the file with length zero. The file is closed when `create`
        // goes out of scope.
        QFile create(path);
        if (!create.open(QIODevice::WriteOnly)) {
            if (error)
                *error = create.errorString();
            return std::nullopt;
        }
        return QList<Diamond>{Diamond{}};
    }
    const auto contents = ReadDiamondFile(path, error);
    if (!contents)
        return std::nullopt;
    // A part-record at the end is only logged to lcStreams; the whole records read before it are
    // still returned.
    if (contents->TrailingBytes > 0)
        qCWarning(lcStreams) << PartRecordText(path, contents->TrailingBytes);
    return contents->Records;
}

DiamondBoxes BoxesOf(const Diamond &d)
{
    DiamondBoxes b;
    b.Chart = GeneralNumberText(d.chartNumber);
    b.Id = GeneralNumberText(d.DiaRef);
    b.Lat = LatitudeToText(d.lat);
    b.Lon = LongitudeToText(d.Lon);
    b.RefPort = GeneralNumberText(d.RefPort);
    b.SpringRange = GeneralNumberText(d.Sprange);
    b.NeapRange = GeneralNumberText(d.Nprange);
    // Table row r + 1 fills box r, so box 0 (HW -6) shows StreamTable row 1 and box 12 (HW +6)
    // shows row 13. Table row 0 is never shown.
    for (int r = 0; r < 13; ++r) {
        const auto &row = d.StreamTable[size_t(r + 1)];
        b.Direction[size_t(r)] = FormatFixed(row[Diamond::kDirection], 3, 0);
        b.SpringRate[size_t(r)] = FormatFixed(row[Diamond::kSpringRate], 1, 2);
        b.NeapRate[size_t(r)] = FormatFixed(row[Diamond::kNeapRate], 1, 2);
    }
    return b;
}

// Checks the values in a fixed order: a zero range stops at once; otherwise every fault in
// position, ranges, directions and rates is collected so that one message names them all. Chart,
// id and reference port are read only once no fault is found.
BuiltDiamond BuildDiamond(const DiamondBoxes &b)
{
    Diamond d;
    QStringList faults;
    bool latOk = false;
    bool lonOk = false;
    d.lat = ParseLatitudeText(b.Lat, &latOk);
    d.Lon = ParseLongitudeText(b.Lon, &lonOk);
    d.Sprange = BoxValue(b.SpringRange);
    d.Nprange = BoxValue(b.NeapRange);
    // A zero in either range ends the build before position and table are examined, so this
    // message is the only one the user sees.
    if (d.Sprange == 0 || d.Nprange == 0)
        return {std::nullopt, QStringLiteral("Refport spring or Neap range not set. Nothing saved")};
    if (!latOk)
        faults << QStringLiteral("Latitude is not a position such as 50.25.41N: ") + b.Lat;
    if (!lonOk)
        faults << QStringLiteral("Longitude is not a position such as 001.18.11W: ") + b.Lon;
    // Negative ranges can reach this check, because only zero returned above.
    if (d.Sprange < 0 || d.Nprange < 0)
        faults << QStringLiteral("The spring and neap ranges must not be negative");
    for (int r = 0; r < 13; ++r) {
        auto &row = d.StreamTable[size_t(r + 1)];
        row[Diamond::kDirection] = BoxValue(b.Direction[size_t(r)]);
        row[Diamond::kSpringRate] = BoxValue(b.SpringRate[size_t(r)]);
        row[Diamond::kNeapRate] = BoxValue(b.NeapRate[size_t(r)]);
        // For example, a first direction box holding "370" adds the line "Direction HW -6 must lie
        // from 0 to 360: 370".
        if (row[Diamond::kDirection] < 0 || row[Diamond::kDirection] > 360)
            faults << QStringLiteral("Direction %1 must lie from 0 to 360: ").arg(HourRowName(r)) + b.Direction[size_t(r)];
        if (row[Diamond::kSpringRate] < 0)
            faults << QStringLiteral("Spring rate %1 must not be negative: ").arg(HourRowName(r)) + b.SpringRate[size_t(r)];
        if (row[Diamond::kNeapRate] < 0)
            faults << QStringLiteral("Neap rate %1 must not be negative: ").arg(HourRowName(r)) + b.NeapRate[size_t(r)];
    }
    if (!faults.isEmpty())
        return {std::nullopt, faults.join(u'\n') + QStringLiteral("\nNothing saved")};
    // These three values are taken as they were typed, with no checks on them.
    d.chartNumber = BoxValue(b.Chart);
    d.DiaRef = BoxValue(b.Id);
    d.RefPort = BoxValue(b.RefPort);
    return {d, QString()};
}

bool AmendDiamond(const QString &path, int recordNo, const Diamond &record, QString *error)
{
    // The file is read again, so the change applies to what is on disk rather than to the list on
    // screen.
    const auto contents = ReadDiamondFile(path, error);
    if (!contents)
        return false;
    // A record number outside 1 to size - 1 writes nothing and gives the message about the
    // selection instead.
    if (recordNo < 1 || recordNo >= contents->Records.size()) {
        if (error)
            *error = QStringLiteral("No entry of the list is selected.");
        return false;
    }
    QList<Diamond> records = contents->Records;
    records[recordNo] = record;
    return WriteDiamondFile(path, records, error);
}

bool DeleteDiamond(const QString &path, int recordNo, QString *error)
{
    const auto contents = ReadDiamondFile(path, error);
    if (!contents)
        return false;
    QList<Diamond> records = contents->Records;
    // A number out of range removes nothing, but the file is still written back from the records
    // that were read.
    if (recordNo >= 1 && recordNo < records.size())
        records.removeAt(recordNo);
    return WriteDiamondFile(path, records, error);
}

QString RefPortNumberName(int number)
{
    // Built on the first call. value() returns an empty QString for a number that is not in the
    // table.
    static const QMap<int, QString> kNames{
        {2, QStringLiteral("PLYMOUTH")},       {8, QStringLiteral("SOUTHAMPTON")},  {9, QStringLiteral("PORTSMOUTH")},
        {12, QStringLiteral("DOVER")},         {14, QStringLiteral("SHEERNESS")},   {16, QStringLiteral("LONDONBRIDGE")},
        {18, QStringLiteral("HARWICH")},       {22, QStringLiteral("IMMINGHAM")},   {23, QStringLiteral("TEES")},
        {24, QStringLiteral("TYNE")},          {25, QStringLiteral("LEITH")},       {27, QStringLiteral("ABERDEEN")},
        {30, QStringLiteral("LERWICK")},       {33, QStringLiteral("ULLAPOOL")},    {34, QStringLiteral("OBAN")},
        {35, QStringLiteral("GREENOCK")},      {37, QStringLiteral("BARROW")},      {38, QStringLiteral("LIVERPOOL")},
        {39, QStringLiteral("HOLYHEAD")},      {40, QStringLiteral("MILFORD")},     {41, QStringLiteral("SWANSEA")},
        {42, QStringLiteral("BRISTOL")},       {43, QStringLiteral("DUBLIN")},      {44, QStringLiteral("BELFAST")},
        {46, QStringLiteral("RIVERFOYLE")},    {49, QStringLiteral("COBH")},        {50, QStringLiteral("HOEKVANHOLLAND")},
        {51, QStringLiteral("ROTTERDAM")},     {52, QStringLiteral("VLISSINGEN")},  {53, QStringLiteral("DUNKERQUE")},
        {54, QStringLiteral("CALAIS")},        {55, QStringLiteral("BOULOGNE")},    {56, QStringLiteral("DIEPPE")},
        {57, QStringLiteral("LEHAVRE")},       {58, QStringLiteral("CHERBOURG")},   {59, QStringLiteral("STMALO")},
        {60, QStringLiteral("STPETERSPORT")},  {61, QStringLiteral("STHELIER")},    {62, QStringLiteral("BREST")},
        {63, QStringLiteral("ZEEBRUGGE")},     {64, QStringLiteral("OOSTENDE")},
    };
    return kNames.value(number);
}

// An empty name is rejected here; every other rule comes from IsBareFileName.
bool IsOutputFileName(const QString &name) { return !name.isEmpty() && IsBareFileName(name); }

QString BareFileNameMessage()
{
    return QStringLiteral("Please type the file name alone: it may not contain \"/\", \"\\\" or \"..\".");
}

QString DiamondsCsvText(const QList<Diamond> &records, QList<int> *missingPorts)
{
    QStringList header{QStringLiteral("id"),     QStringLiteral("chartNumber"), QStringLiteral("diaRef"),
                       QStringLiteral("lat"),    QStringLiteral("lon"),         QStringLiteral("refPort"),
                       QStringLiteral("npRange"), QStringLiteral("spRange")};
    // Adds three columns for each of the 13 hours after the eight fixed ones, 47 in all. The hour
    // part runs "M6" .. "M1", "0", "P1" .. "P6", giving names such as "dirM6", "spM6" and "npM6".
    for (int k = -6; k <= 6; ++k) {
        const QString hour = k < 0 ? QStringLiteral("M%1").arg(-k) : k == 0 ? QStringLiteral("0") : QStringLiteral("P%1").arg(k);
        header << QStringLiteral("dir") + hour << QStringLiteral("sp") + hour << QStringLiteral("np") + hour;
    }
    QString text = header.join(u',') + QStringLiteral("\r\n");
    int id = 0;
    // Records are taken from index 1. id counts only the exported records, so the ids run 1, 2, 3
    // with no gaps even when records are skipped.
    for (qsizetype k = 1; k < records.size(); ++k) {
        const Diamond &d = records[k];
        // Written as a negated range test, so a latitude that is NaN also fails and the record is
        // skipped.
        if (!(d.lat > 25 && d.lat < 80))
            continue;
        ++id;
        // A port that is not finite becomes 0. The clamp keeps the float inside int range before
        // floor and the cast, so 8.7 becomes port 8.
        const int port = std::isfinite(d.RefPort) ? int(std::floor(std::clamp(d.RefPort, -1e9f, 1e9f))) : 0;
        // Each unknown port is listed once. Port 0 is not in the table, so a port that is not
        // finite is reported as 0.
        if (RefPortNumberName(port).isEmpty() && missingPorts && !missingPorts->contains(port))
            missingPorts->append(port);
        QStringList fields{QString::number(id),
                           FormatFixed(d.chartNumber, 4, 0),
                           GeneralNumberText(d.DiaRef),
                           GeneralNumberText(d.lat),
                           GeneralNumberText(d.Lon),
                           GeneralNumberText(d.RefPort),
                           GeneralNumberText(d.Nprange),
                           GeneralNumberText(d.Sprange)};
        // Writes every value of StreamTable rows 1 to 13 in turn, one field per value.
        for (int s = 1; s <= 13; ++s)
            for (float v : d.StreamTable[size_t(s)])
                fields << FormatFixed(v, 1, 1);
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    return text;
}

bool ExportDiamondsToCsv(const QString &programFolder, const QString &diamondPath, const QString &areaName)
{
    if (diamondPath.isEmpty()) {
        Messages::Show(QStringLiteral("Select a file"));
        return false;
    }
    // The name is trimmed, so "  north " is written as "north.csv".
    const QString name = areaName.trimmed();
    if (!IsOutputFileName(name)) {
        Messages::Show(BareFileNameMessage());
        return false;
    }
    QString error;
    const auto contents = ReadDiamondFile(diamondPath, &error);
    if (!contents) {
        // An export of no diamonds would replace a good CSV file with a header alone.
        Messages::Show(QStringLiteral("LoadAreaDiamondsError ") + error + QStringLiteral("\nNothing was exported."));
        return false;
    }
    const QList<Diamond> &records = contents->Records;

    QList<int> missing;
    const QString text = DiamondsCsvText(records, &missing);
    // Unknown ports are reported in one message, but the export still goes ahead.
    if (!missing.isEmpty()) {
        QStringList numbers;
        for (int n : missing)
            numbers << QString::number(n);
        Messages::Show(QStringLiteral("Port number ") + numbers.join(QStringLiteral(", ")) + QStringLiteral(" not found"));
    }
    const QString folder = programFolder + QStringLiteral("/CSV");
    const QString path = folder + u'/' + name + QStringLiteral(".csv");
    // mkpath also succeeds when the folder already exists. If the folder cannot be made, the write
    // is not attempted and `error` may be empty in the message.
    if (!QDir().mkpath(folder) || !WriteFileSafely(path, text.toUtf8(), &error)) {
        Messages::Show(QStringLiteral("The diamonds could not be exported to ") + path + u'\n' + error,
                       Messages::DefaultTitle(), MessageIcon::Warning);
        return false;
    }
    Messages::Show(QStringLiteral("Exported to \n") + path);
    return true;
}

} // namespace velmora
