/*
 * Reads and writes diamond files as packed records of Diamond::RecordSize bytes, builds their
 * paths and checks loaded diamonds against the reference ports. ReadDiamondFile cuts the bytes
 * into whole records and reports any leftover bytes. Writes pass every record from index 1 to
 * WriteFileSafely. CheckDiamond returns the first fault in a fixed order, UnusableDiamondLines
 * turns those faults into text, and NameUnusableDiamondsOnce shows that text unless its inputs
 * equal those of the last call that got past its check.
 */
#include "streams/DiamondFiles.h"

#include "platform/FileNames.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"
#include "streams/StreamTexts.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace velmora {

QList<Diamond> &LoadedDiamonds()
{
    // One list for the whole run. It starts with a single default entry.
    static QList<Diamond> loaded{Diamond{}};
    return loaded;
}

std::optional<DiamondFileContents> ReadDiamondFile(const QString &path, QString *error)
{
    const auto bytes = ReadWholeFile(path, false, error);
    if (!bytes)
        return std::nullopt;
    DiamondFileContents contents;
    // Integer division, so a file of 2 × RecordSize + 10 bytes gives 2 records and 10 trailing
    // bytes.
    const qsizetype whole = bytes->size() / Diamond::RecordSize;
    contents.Records.reserve(whole + 1);
    for (qsizetype k = 0; k < whole; ++k)
        contents.Records.append(Diamond::FromBytes(QByteArrayView(*bytes).sliced(k * Diamond::RecordSize, Diamond::RecordSize)));
    contents.TrailingBytes = bytes->size() - whole * Diamond::RecordSize;
    return contents;
}

bool AddDiamond(const QString &path, const Diamond &record, QString *error, int *recordNo)
{
    // A file that does not exist yet starts from a list that holds only the default entry.
    QList<Diamond> records{Diamond{}};
    if (QFile::exists(path)) {
        const auto contents = ReadDiamondFile(path, error);
        if (!contents)
            return false;
        records = contents->Records;
    }
    records.append(record);
    if (!WriteDiamondFile(path, records, error))
        return false;
    if (recordNo)
        *recordNo = int(records.size() - 1);
    return true;
}

bool WriteDiamondFile(const QString &path, const QList<Diamond> &records, QString *error)
{
    QByteArray bytes;
    // The max keeps the reservation at 0 when the list is empty. An empty list and a list of one
    // entry both write an empty file.
    bytes.reserve(std::max<qsizetype>(0, records.size() - 1) * Diamond::RecordSize);
    for (qsizetype k = 1; k < records.size(); ++k)
        bytes.append(records[k].ToBytes());
    return WriteFileSafely(path, bytes, error);
}

// The name is trimmed first. An absolute name is used as it is; any other name goes under
// "<programFolder>/TS/".
QString DiamondFilePath(const QString &programFolder, const QString &fileName)
{
    const QString name = fileName.trimmed();
    if (QFileInfo(name).isAbsolute())
        return name;
    return programFolder + QStringLiteral("/TS/") + name;
}

QString AreaDiamondFilePath(const QString &programFolder, const QString &streamAreaName)
{
    const QString name = streamAreaName.trimmed() + QStringLiteral(".l25");
    // A name that IsPlainFileName rejects gives an empty path instead of one outside the TS
    // folder.
    return IsPlainFileName(name) ? DiamondFilePath(programFolder, name) : QString();
}

QString WithFileSuffix(const QString &path, const QString &suffix)
{
    // A dot counts as a suffix only when it comes after the last slash of either kind. So
    // "dir.v2/area" with ".tab" becomes "dir.v2/area.tab", while "TS\\area.l25" becomes
    // "TS\\area.tab".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot > slash)
        return path.left(dot) + suffix;
    return path + suffix;
}

QString PartRecordText(const QString &path, qint64 trailingBytes)
{
    return QStringLiteral("The diamond file %1 ends in a part-record of %2 bytes, which is left out.")
        .arg(path)
        .arg(trailingBytes);
}

bool LoadSlDiamonds(const QString &programFolder, const QString &fileName, QList<Diamond> &loaded)
{
    // Reset first, so a file that cannot be read leaves the list holding only the default entry.
    loaded = {Diamond{}};
    const QString path = DiamondFilePath(programFolder, fileName);
    QString error;
    const auto contents = ReadDiamondFile(path, &error);
    if (!contents) {
        Messages::Show(QStringLiteral("LoadSlDiamondsError ") + error);
        return false;
    }
    loaded = contents->Records;
    if (contents->TrailingBytes > 0)
        Messages::Show(PartRecordText(path, contents->TrailingBytes));
    return true;
}

int DiamondPortNumber(const Diamond &diamond)
{
    // The streams find a diamond's port by its exact number, so only a whole number names one.
    const float port = diamond.RefPort;
    // For example, 8.0 gives port 8, while 8.5, 0, 40000 and NaN all give 0. The bound of 32767
    // keeps a valid port within int16_t, the type of the port list.
    if (!std::isfinite(port) || port < 1 || port > 32767 || port != std::floor(port))
        return 0;
    return int(port);
}

// Returns the first fault in this order: a value that is not finite, a port out of range, a port
// not in the list, a port with no record, then equal ranges.
DiamondFault CheckDiamond(const Diamond &diamond, const QList<int16_t> &refPortList, const RefPortTables &tides)
{
    bool finite = true;
    for (float v : {diamond.chartNumber, diamond.DiaRef, diamond.RefPort, diamond.Sprange, diamond.Nprange,
                    diamond.lat, diamond.Lon})
        finite = finite && std::isfinite(v);
    for (const auto &row : diamond.StreamTable)
        for (float v : row)
            finite = finite && std::isfinite(v);
    if (!finite)
        return DiamondFault::NotFinite;
    const int port = DiamondPortNumber(diamond);
    if (port == 0)
        return DiamondFault::PortOutOfRange;
    // Entry 0 of the port list is skipped. The min keeps begin() + 1 from passing end() when the
    // list is empty.
    if (!std::any_of(refPortList.begin() + std::min<qsizetype>(1, refPortList.size()), refPortList.end(),
                     [port](int16_t listed) { return listed == port; }))
        return DiamondFault::PortNotListed;
    // The port is used as an index into RefPortRecord, so it must be below that list's size.
    if (port >= tides.RefPortRecord.size())
        return DiamondFault::PortWithoutRecord;
    if (diamond.Sprange - diamond.Nprange == 0)
        return DiamondFault::EqualRanges;
    return DiamondFault::None;
}

QStringList UnusableDiamondLines(const QList<Diamond> &diamonds, const QList<int16_t> &refPortList,
                                 const RefPortTables &tides)
{
    QStringList lines;
    // The records are checked from index 1; entry 0 is never checked.
    for (qsizetype i = 1; i < diamonds.size(); ++i) {
        const Diamond &d = diamonds[i];
        QString why;
        switch (CheckDiamond(d, refPortList, tides)) {
        case DiamondFault::None:
            continue;
        case DiamondFault::NotFinite:
            why = QStringLiteral("a value of its record is not a number");
            break;
        case DiamondFault::PortOutOfRange:
            why = QStringLiteral("its reference port %1 is not a port number").arg(GeneralNumberText(d.RefPort));
            break;
        case DiamondFault::PortNotListed:
            why = QStringLiteral("its reference port %1 is not in the list of reference ports").arg(DiamondPortNumber(d));
            break;
        case DiamondFault::PortWithoutRecord:
            why = QStringLiteral("its reference port %1 has no record in Refports.hc").arg(DiamondPortNumber(d));
            break;
        case DiamondFault::EqualRanges:
            why = QStringLiteral("its spring and neap ranges are equal");
            break;
        }
        // Each line gives the trimmed chart-diamond id followed by the reason.
        lines << ChartDiamondId(d.chartNumber, d.DiaRef).trimmed() + QStringLiteral(": ") + why;
    }
    return lines;
}

void NameUnusableDiamondsOnce(const QList<Diamond> &diamonds, const QList<int16_t> &refPortList,
                              const RefPortTables &tides)
{
    // What was last named: the same diamonds with the same ports are not named again.
    static QList<Diamond> namedDiamonds;
    static QList<int16_t> namedPorts;
    // -1 can never equal a size, so the first call always checks and names.
    static qsizetype namedRecordCount = -1;
    if (diamonds == namedDiamonds && refPortList == namedPorts && tides.RefPortRecord.size() == namedRecordCount)
        return;
    // The inputs are remembered before the lines are built, so a set with no faults is also not
    // checked again on the next identical call.
    namedDiamonds = diamonds;
    namedPorts = refPortList;
    namedRecordCount = tides.RefPortRecord.size();
    const QStringList lines = UnusableDiamondLines(diamonds, refPortList, tides);
    if (lines.isEmpty())
        return;
    // The lines are logged and also shown together in one warning message.
    qCWarning(lcStreams) << "diamonds without a stream:" << lines;
    Messages::Show(QStringLiteral("These tidal diamonds give no stream:\n") + lines.join(u'\n'),
                   Messages::DefaultTitle(), MessageIcon::Warning);
}

} // namespace velmora
