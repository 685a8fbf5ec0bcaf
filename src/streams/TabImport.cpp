/*
 * Turns the provider's tab-separated stream tables into diamond records for one sea area and
 * writes them as a diamond file. ImportDiamonds opens the tab file and hands its bytes to
 * ImportDiamondsFromText. That function splits the text into lines and fields, reads the position
 * with ReadLatitude and ReadLongitude, finds the port with getRefPort and reads each hourly cell
 * with decodeRate. Each line that fails adds a reason to Skipped. The kept records go to
 * WriteDiamondFile, and the reasons go into one closing message. The port tables and the sea-area
 * boxes are fixed static lists, built on first use.
 */
#include "streams/TabImport.h"

#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "streams/DiamondEditing.h"
#include "streams/DiamondFiles.h"

#include <QDir>
#include <QFile>

namespace velmora {

namespace {

// Splitting a line at its tabs must give more than this many parts. Seventeen tab-ended fields
// leave an eighteenth, empty part after the last tab, and the cells read reach field 16.
constexpr int kFields = 17;
// Caps how many left-out lines the closing message names; the rest are only counted, so 25 left
// out show as 20 lines plus "and 5 more".
constexpr int kMaxNamedLines = 20;

// True only for a non-empty run of ASCII digits. Signs, spaces and points all fail, so an empty
// field never passes as zero.
bool AllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Degrees and minutes times 100 ("5012345" with two degree digits) as decimal degrees; nothing
// when the minutes reach 60.
std::optional<double> DegreesAndMinutes(QStringView digits, int degreeDigits)
{
    // Example: "501234" with two degree digits gives degrees 50 and hundredths 1234, that is 12.34
    // minutes, so 50 + 1234/6000 = 50.2057. With no degree digits the whole string is read as
    // hundredths of minutes.
    const double degrees = degreeDigits > 0 ? digits.left(degreeDigits).toInt() : 0.0;
    const double hundredths = digits.mid(degreeDigits).toLongLong();
    // 6000 hundredths are 60 minutes, a whole degree, so any value there or above is not a valid
    // minutes part.
    if (hundredths >= 6000)
        return std::nullopt;
    return degrees + hundredths / 6000;
}

std::optional<double> ReadLatitude(QStringView field)
{
    // At least three digits, so the two degree digits leave some minutes. The caller separately
    // rejects results above 90.
    if (field.size() < 3 || !AllDigits(field))
        return std::nullopt;
    return DegreesAndMinutes(field, 2);
}

std::optional<double> ReadLongitude(QStringView field)
{
    double sign = 1;
    // A minus marks west. The first character is dropped with it, and what remains must then be
    // all digits.
    if (field.contains(u'-')) {
        sign = -1;
        field = field.mid(1);
    }
    if (!AllDigits(field) || field.size() > 9)
        return std::nullopt;
    // Five digits hold one degree digit ("12345" is 1 degree 23.45 minutes) and six hold two. Any
    // other length up to nine has no degree part, so only values below 6000 get through.
    const int degreeDigits = field.size() == 5 ? 1 : field.size() == 6 ? 2 : 0;
    const auto value = DegreesAndMinutes(field, degreeDigits);
    if (!value)
        return std::nullopt;
    return sign * *value;
}

} // namespace

// Linear search of a fixed table built on the first call. The match is exact string equality, so
// "89" does not find "0089"; the matching row is returned by value.
std::optional<StandardPort> getRefPort(const QString &number)
{
    static const QList<StandardPort> kPorts{
        {QStringLiteral("0014"), QStringLiteral("PLYMOUTH (DEVONPORT)"), 2, 4.7f, 2.2f},
        {QStringLiteral("0033"), QStringLiteral("PORTLAND"), 5, 2.0f, 0.6f},
        {QStringLiteral("0036A"), QStringLiteral("POOLE HARBOUR"), 6, 1.6f, 0.5f},
        {QStringLiteral("0062"), QStringLiteral("SOUTHAMPTON"), 8, 4.0f, 1.9f},
        {QStringLiteral("0065"), QStringLiteral("PORTSMOUTH"), 9, 3.9f, 1.9f},
        {QStringLiteral("0089"), QStringLiteral("DOVER"), 12, 6.0f, 3.2f},
        {QStringLiteral("0103"), QStringLiteral("MARGATE"), 13, 4.3f, 2.5f},
        {QStringLiteral("0108"), QStringLiteral("SHEERNESS"), 14, 5.2f, 3.2f},
        {QStringLiteral("0113"), QStringLiteral("LONDON BRIDGE (TOWER PIER)"), 16, 6.6f, 4.6f},
        {QStringLiteral("0129"), QStringLiteral("WALTON-ON-THE-NAZE"), 17, 3.8f, 2.3f},
        {QStringLiteral("0131"), QStringLiteral("HARWICH"), 18, 3.6f, 2.3f},
        {QStringLiteral("0141"), QStringLiteral("LOWESTOFT"), 20, 1.9f, 1.1f},
        {QStringLiteral("0173"), QStringLiteral("IMMINGHAM"), 22, 6.4f, 3.2f},
        {QStringLiteral("0185"), QStringLiteral("RIVER TEES ENTRANCE"), 23, 4.6f, 2.3f},
        {QStringLiteral("0202"), QStringLiteral("RIVER TYNE (NORTH SHIELDS)"), 24, 4.3f, 2.1f},
        {QStringLiteral("0225"), QStringLiteral("LEITH"), 25, 4.8f, 2.4f},
        {QStringLiteral("0227"), QStringLiteral("ROSYTH"), 26, 5.0f, 2.5f},
        {QStringLiteral("0244"), QStringLiteral("ABERDEEN"), 27, 3.7f, 1.8f},
        {QStringLiteral("0259"), QStringLiteral("INVERGORDON"), 28, 3.6f, 1.7f},
        {QStringLiteral("0267"), QStringLiteral("WICK"), 29, 2.8f, 1.4f},
        {QStringLiteral("0287"), QStringLiteral("LERWICK"), 30, 1.6f, 0.8f},
        {QStringLiteral("0334"), QStringLiteral("ULLAPOOL"), 33, 4.5f, 1.8f},
        {QStringLiteral("0372"), QStringLiteral("OBAN"), 34, 3.3f, 1.1f},
        {QStringLiteral("0404"), QStringLiteral("GREENOCK"), 35, 3.1f, 1.8f},
        {QStringLiteral("0451"), QStringLiteral("LIVERPOOL (GLADSTONE DOCK)"), 38, 8.3f, 4.3f},
        {QStringLiteral("0478"), QStringLiteral("HOLYHEAD"), 39, 4.9f, 2.4f},
        {QStringLiteral("0496"), QStringLiteral("MILFORD HAVEN"), 40, 6.3f, 2.7f},
        {QStringLiteral("0509"), QStringLiteral("SWANSEA"), 41, 8.6f, 4.1f},
        {QStringLiteral("0523"), QStringLiteral("PORT OF BRISTOL (AVONMOUTH)"), 42, 12.2f, 6.0f},
        {QStringLiteral("0617"), QStringLiteral("DUBLIN (NORTH WALL)"), 43, 3.4f, 1.9f},
        {QStringLiteral("0638"), QStringLiteral("BELFAST"), 44, 3.1f, 1.9f},
        {QStringLiteral("0658"), QStringLiteral("RIVER FOYLE (LISAHALLY)"), 46, 2.2f, 1.0f},
        {QStringLiteral("0709"), QStringLiteral("GALWAY"), 47, 4.3f, 1.9f},
        {QStringLiteral("0715"), QStringLiteral("TARBERT ISLAND"), 48, 4.5f, 2.1f},
        {QStringLiteral("0750"), QStringLiteral("COBH"), 49, 3.7f, 1.9f},
        {QStringLiteral("0819"), QStringLiteral("REYKJAVIK"), 999, 3.8f, 1.7f},
        {QStringLiteral("1101"), QStringLiteral("OSTROV YEKATERININSKIY"), 999, 3.2f, 1.7f},
        {QStringLiteral("1188"), QStringLiteral("NARVIK"), 999, 2.7f, 1.3f},
        {QStringLiteral("1431"), QStringLiteral("HELGOLAND"), 999, 2.7f, 1.9f},
        {QStringLiteral("1505"), QStringLiteral("HOEK VAN HOLLAND"), 50, 1.9f, 1.5f},
        {QStringLiteral("1534"), QStringLiteral("VLISSINGEN (FLUSHING)"), 52, 4.4f, 3.0f},
        {QStringLiteral("1562"), QStringLiteral("ZEEBRUGGE"), 63, 4.3f, 2.8f},
        {QStringLiteral("1568"), QStringLiteral("DUNKERQUE"), 53, 5.4f, 3.5f},
        {QStringLiteral("1572"), QStringLiteral("BOULOGNE-SUR-MER"), 55, 7.7f, 4.6f},
        {QStringLiteral("1604"), QStringLiteral("ST. PETER PORT"), 60, 7.9f, 3.4f},
        {QStringLiteral("1605"), QStringLiteral("ST. HELIER"), 61, 9.6f, 4.1f},
        {QStringLiteral("1614"), QStringLiteral("ST. MALO"), 59, 10.7f, 5.1f},
        {QStringLiteral("1638"), QStringLiteral("BREST"), 62, 5.9f, 2.8f},
        {QStringLiteral("1741"), QStringLiteral("LISBON"), 999, 3.2f, 1.5f},
        {QStringLiteral("1770"), QStringLiteral("GIBRALTAR"), 999, 0.9f, 0.4f},
    };
    for (const StandardPort &port : kPorts)
        if (port.Number == number)
            return port;
    return std::nullopt;
}

// Matches by exact equality with the names below, and the first hit wins. Several of these names
// are shorter than the port table's names ("POOLE" against "POOLE HARBOUR"), so one table's names
// do not look up in the other.
std::optional<PortRanges> StandardPortRanges(const QString &name)
{
    struct Entry {
        const char *name;
        float spring, neap;
    };
    static constexpr Entry kRanges[] = {
        {"FALMOUTH", 4.6f, 2.2f},     {"PLYMOUTH (DEVONPORT)", 4.7f, 2.2f}, {"DARTMOUTH", 4.3f, 1.8f},
        {"TORQUAY", 4.1f, 1.7f},      {"PORTLAND", 2.0f, 0.6f},             {"POOLE", 1.6f, 0.5f},
        {"COWES", 3.4f, 1.7f},        {"SOUTHAMPTON", 4.0f, 1.9f},          {"PORTSMOUTH", 3.9f, 1.9f},
        {"CHICHESTER", 4.0f, 2.1f},   {"SHOREHAM", 5.7f, 2.9f},             {"DOVER", 6.0f, 3.2f},
        {"MARGATE", 4.3f, 2.5f},      {"SHEERNESS", 5.2f, 3.2f},            {"TILBURY", 5.9f, 4.0f},
        {"LONDON BRIDGE", 6.6f, 4.6f}, {"WALTON", 3.8f, 2.3f},              {"HARWICH", 3.6f, 2.3f},
        {"FELIX", 3.4f, 2.1f},        {"LOWESTOFT", 1.9f, 1.1f},            {"SPURN HEAD", 5.7f, 2.8f},
        {"IMMINGHAM", 6.4f, 3.2f},    {"TEES", 4.6f, 2.3f},                 {"TYNE", 4.3f, 2.1f},
        {"LEITH", 4.8f, 2.4f},        {"ROSYTH", 4.8f, 2.4f},               {"ABERDEEN", 3.7f, 1.8f},
        {"INVERGORDON", 3.7f, 1.8f},  {"WICK", 2.8f, 1.4f},                 {"LERWICK", 1.6f, 0.8f},
        {"SULLOM VOE", 1.9f, 0.9f},   {"STORNOWAY", 4.7f, 1.7f},            {"ULLAPOOL", 4.5f, 1.8f},
        {"OBAN", 3.3f, 1.1f},         {"GREENOCK", 3.1f, 1.8f},             {"BARROW", 8.2f, 4.1f},
        {"LIVERPOOL", 8.4f, 4.5f},    {"HOLYHEAD", 4.9f, 2.4f},             {"MILFORD", 6.3f, 2.7f},
        {"SWANSEA", 8.5f, 4.1f},      {"BRISTOL", 12.2f, 6.0f},             {"AVON", 12.2f, 6.0f},
        {"DUBLIN", 3.4f, 1.9f},       {"BELFAST", 3.1f, 1.9f},              {"LARNE", 2.4f, 1.7f},
        {"FOYLE", 2.2f, 1.0f},        {"GALWAY", 4.5f, 1.9f},               {"TARBERT", 4.5f, 2.1f},
        {"COBH", 3.7f, 1.9f},
    };
    for (const Entry &e : kRanges)
        if (name == QLatin1String(e.name))
            return PortRanges{e.spring, e.neap};
    return std::nullopt;
}

std::optional<HourCell> decodeRate(const QString &cell)
{
    // Tested before the length, so a blank or zero cell is accepted as an all-zero hour even
    // though it is not seven digits.
    if (LeadingNumber(cell) == 0)
        return HourCell{};
    if (cell.size() != 7 || !AllDigits(cell))
        return std::nullopt;
    HourCell c;
    // Example: "0452316" gives direction 45, spring rate 23/10 = 2.3 knots and neap rate 16/10 =
    // 1.6 knots.
    c.Direction = float(cell.left(3).toInt());
    c.SpringRate = Single(cell.mid(3, 2).toInt() / 10.0);
    c.NeapRate = Single(cell.mid(5, 2).toInt() / 10.0);
    // A direction above 360, as in "3611005", makes the cell unreadable; 360 itself is kept.
    if (c.Direction > 360)
        return std::nullopt;
    return c;
}

const QList<SeaAreaBox> &SeaAreaBoxes()
{
    // The last area has no box: all of its box strings are empty.
    static const QList<SeaAreaBox> kAreas{
        {QStringLiteral("optEngChan"), QStringLiteral("English Channel"), QStringLiteral("EnglishChannel"),
         QStringLiteral("51.248"), QStringLiteral("48.0"), QStringLiteral("-10.5"), QStringLiteral("2.0")},
        {QStringLiteral("Option3"), QStringLiteral("Dover To Harwich and Scheveningen"), QStringLiteral("DoverHarwich"),
         QStringLiteral("52.333"), QStringLiteral("50.9"), QStringLiteral("0.9"), QStringLiteral("5.0")},
        {QStringLiteral("optEngIreWales"), QStringLiteral("Eng Wales Ireland"), QStringLiteral("EngWalesIreland"),
         QStringLiteral("55.75"), QStringLiteral("48.0"), QStringLiteral("-13.5"), QStringLiteral("5.0")},
        {QStringLiteral("optScotland"), QStringLiteral("Scotland"), QStringLiteral("Scotland"), QStringLiteral("68.0"),
         QStringLiteral("55.0"), QStringLiteral("-13.5"), QStringLiteral("5.0")},
        {QStringLiteral("Option4"), QStringLiteral("East Coast"), {}, {}, {}, {}, {}},
    };
    return kAreas;
}

TabImportResult ImportDiamondsFromText(const QByteArray &text, double south, double north, double west, double east)
{
    // Records already holds a placeholder at index 0, so kept diamonds fill from index 1.
    TabImportResult result;
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line
    // Starts at 1 to pass over the header line. n doubles as the line number used in the reasons
    // and in DiaRef, so the first data line counts as 1.
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const int lineNumber = int(n); // data lines count from 1, skipped ones too
        QByteArray bytes = lines[n];
        // Strips the carriage return of CRLF files, which would otherwise stay on the last field.
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // Latin-1 maps every byte to one character, so no byte is lost or rejected in decoding.
        const QString line = QString::fromLatin1(bytes);
        const auto skip = [&](const QString &why) { result.Skipped << QStringLiteral("Line %1: ").arg(lineNumber) + why; };

        const QStringList fields = line.split(u'\t');
        if (fields.size() <= kFields) {
            skip(QStringLiteral("fewer than 17 fields"));
            continue;
        }
        const auto lat = ReadLatitude(fields[1]);
        // ReadLatitude lets through up to 99 degrees, so the bound of 90 is checked here. The
        // rejected field is quoted in the reason.
        if (!lat || *lat > 90) {
            skip(QStringLiteral("the latitude \"%1\" is not degrees and minutes").arg(fields[1]));
            continue;
        }
        const auto lon = ReadLongitude(fields[2]);
        if (!lon || std::abs(*lon) > 180) {
            skip(QStringLiteral("the longitude \"%1\" is not degrees and minutes").arg(fields[2]));
            continue;
        }
        const auto port = getRefPort(fields[3]);
        if (!port) {
            skip(QStringLiteral("the standard port \"%1\" is not in the table of ports").arg(fields[3]));
            continue;
        }
        Diamond d;
        d.chartNumber = 0;
        // The line number becomes the diamond's reference, so each diamond of one import gets its
        // own number. The chart number is 0 for every imported record.
        d.DiaRef = float(lineNumber);
        d.RefPort = port->RefPort;
        d.Sprange = port->SpringRange;
        d.Nprange = port->NeapRange;
        d.lat = Single(*lat);
        d.Lon = Single(*lon);
        QString badCell;
        // Reads fields 4 to 16 as hours HW-6 to HW+6 into StreamTable rows 1 to 13, the rows
        // TidalStreams reaches as slot + 7. The loop stops at the first unreadable cell, and that
        // cell alone is named.
        for (int c = 0; c < 13 && badCell.isEmpty(); ++c) {
            const auto cell = decodeRate(fields[4 + c]);
            if (!cell)
                badCell = QStringLiteral("the %1 cell \"%2\" is not a stream (DDDSSNN)").arg(HourRowName(c), fields[4 + c]);
            else
                d.StreamTable[size_t(c + 1)] = {cell->Direction, cell->SpringRate, cell->NeapRate};
        }
        if (!badCell.isEmpty()) {
            skip(badCell);
            continue;
        }
        // Ports of other waters and positions outside the area belong to other areas' files.
        if (d.RefPort >= 900 || !(south < d.lat && d.lat < north) || !(west < d.Lon && d.Lon < east))
            continue;
        result.Records.append(d);
    }
    return result;
}

std::optional<TabImportResult> ImportDiamonds(const QString &tabPath, const QString &programFolder,
                                              const QString &areaName, double south, double north, double west,
                                              double east)
{
    const QString name = areaName.trimmed();
    // Checked before the tab file is opened, so a rejected name leads to no reading and no
    // writing.
    if (!IsOutputFileName(name)) {
        Messages::Show(BareFileNameMessage());
        return std::nullopt;
    }
    QFile tab(tabPath);
    if (!tab.open(QIODevice::ReadOnly)) {
        Messages::Show(QStringLiteral("The tab file %1 cannot be read:\n%2").arg(tabPath, tab.errorString()));
        return std::nullopt;
    }
    TabImportResult result = ImportDiamondsFromText(tab.readAll(), south, north, west, east);
    const QString folder = programFolder + QStringLiteral("/UKHO_Diamonds");
    result.OutputPath = folder + u'/' + name + QStringLiteral(".l25");
    QString error;
    // mkpath also succeeds when the folder already exists. WriteDiamondFile is called even when no
    // line was kept.
    if (!QDir().mkpath(folder) || !WriteDiamondFile(result.OutputPath, result.Records, &error)) {
        Messages::Show(QStringLiteral("The diamond file %1 could not be written:\n%2").arg(result.OutputPath, error),
                       Messages::DefaultTitle(), MessageIcon::Warning);
        return std::nullopt;
    }
    // Reported only after the file has been written; a failed write returns before this point and
    // names no left-out lines.
    if (!result.Skipped.isEmpty()) {
        QStringList named = result.Skipped.mid(0, kMaxNamedLines);
        if (result.Skipped.size() > kMaxNamedLines)
            named << QStringLiteral("and %1 more").arg(result.Skipped.size() - kMaxNamedLines);
        Messages::Show(QStringLiteral("These lines of %1 were left out:\n").arg(tabPath) + named.join(u'\n'));
    }
    return result;
}

} // namespace velmora
