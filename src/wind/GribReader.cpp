/*
 * Walks a GRIB file message by message: each message is checked and sliced into its sections,
 * which go to one GribDecoder in the order 1, then 2 or the previous grid, then 3, then 4. Each
 * decoded message becomes a GribRecord dated to its valid time, and each one the decoder can read
 * but not use is listed as skipped. A bad message stops the walk, leaving the result incomplete.
 * ImportGribFile writes the wind file only from a complete reading. RefineGridByTwo halves the
 * grid spacing of up to four records by linear interpolation.
 */
#include "wind/GribReader.h"

#include "core/Calendar.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "wind/WindNumbers.h"
#include "wind/WindWorkFile.h"

#include <QFile>
#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// Ends every message of a reading that stopped: the forecast in use is not lost with the file.
const QString kWindFileKept = QStringLiteral("\nNo wind was imported: the wind file is left as it was.");
// Appended to each message that stops a reading.
const QString kExiting = QStringLiteral("\nExiting the GRIB Reading routine") + kWindFileKept;

// Decoded and Bad get no text, since neither reaches the skipped list.
QString SkipReason(GribStatus status)
{
    switch (status) {
    case GribStatus::UnknownUnit:
        return QStringLiteral("with a unit of time range the program does not read");
    case GribStatus::UnhandledTimeRange:
        return QStringLiteral("with a time range the program does not handle");
    case GribStatus::UnknownGridType:
        return QStringLiteral("on a grid type the program does not read");
    case GribStatus::ReducedGrid:
        return QStringLiteral("on a reduced (quasi-regular) grid");
    case GribStatus::NoGrid:
        return QStringLiteral("without a grid description");
    case GribStatus::PredefinedBitmap:
        return QStringLiteral("with a predefined bit map");
    case GribStatus::NotSimplePacking:
        return QStringLiteral("packed other than by simple grid-point packing");
    case GribStatus::Decoded:
    case GribStatus::Bad:
        break;
    }
    return QString();
}

// Walks the messages of one file.
class MessageWalk {
public:
    // Keeps a reference to `progress`, so the walk must end before the callback does;
    // ReadGribBytes runs it at once.
    MessageWalk(QByteArrayView file, const GribProgress &progress, GribLimits limits)
        : m_file(file), m_progress(progress), m_decoder(limits), m_limits(limits)
    {
    }

    // `complete` is set true only when the loop reaches the end of the file; an empty file
    // completes with no records. Progress is reported in bytes after each message.
    GribReadResult run()
    {
        qint64 offset = 0;
        int number = 0;
        while (offset < m_file.size()) {
            ++number;
            const std::optional<qint64> length = readMessage(number, offset);
            if (!length)
                return std::move(m_result);
            // Each length returned is at least 12 octets, so the offset always advances.
            offset += *length;
            if (m_progress)
                m_progress(offset, m_file.size());
        }
        sayTold();
        m_result.complete = true;
        return std::move(m_result);
    }

private:
    // What the decoders have to say of a message is said once a kind when the reading ends, with
    // the number of messages it was said of: a forecast can hold thousands of messages of a kind
    // the program does not read, and a box for each would hold the user for as many clicks.
    void tell(const QString &text)
    {
        // Texts are matched exactly, so notes that differ only in a number (such as the time range
        // value) are counted apart.
        const auto told = std::find_if(m_told.begin(), m_told.end(), [&](const auto &t) { return t.first == text; });
        if (told == m_told.end())
            m_told.emplace_back(text, 1);
        else
            ++told->second;
    }
    void sayTold()
    {
        for (const auto &[text, count] : m_told)
            Messages::Show(count > 1 ? text + QStringLiteral(" (in %1 messages)").arg(count) : text);
        m_told.clear();
    }
    // A message that ends the reading comes after what was told of the messages before it.
    void sayStop(const QString &text)
    {
        sayTold();
        Messages::Show(text);
    }

    // Reads the message at `offset`; its length in the file, or nothing when reading stops.
    std::optional<qint64> readMessage(int number, qint64 offset)
    {
        // Shows the fault with the message number and byte offset, then ends the reading.
        const auto bad = [&](const QString &fault) -> std::optional<qint64> {
            sayStop(QStringLiteral("Bad GRIB message %1 at byte %2: %3.").arg(number).arg(offset).arg(fault) + kExiting);
            return std::nullopt;
        };
        const QByteArrayView rest = m_file.sliced(offset);
        // The indicator section is "GRIB", a three-octet total length and the edition in octet 8.
        if (rest.size() < 8)
            return bad(QStringLiteral("the file ends inside its indicator section"));
        if (!rest.startsWith("GRIB"))
            return bad(QStringLiteral("it does not begin with \"GRIB\""));
        if (uint8_t(rest[7]) != 1) {
            sayStop(QStringLiteral("Grib file wrong edition number\nExiting routine") + kWindFileKept);
            return std::nullopt;
        }
        const qint64 total = ThreeByteValue(uint8_t(rest[4]), uint8_t(rest[5]), uint8_t(rest[6]));
        // A total below 8 passes here but leaves no room for section 1, which is then refused.
        if (total > rest.size())
            return bad(QStringLiteral("its length of %1 octets runs past the end of the file").arg(total));
        const QByteArrayView message = rest.first(total);

        // Each section starts with its length in three octets; one the message does not include
        // counts as length 0 for the positions of the sections after it.
        qint64 position = 8;
        QString fault;
        // On a zero length the message is shown here and `fault` stays empty, so `stop` ends the
        // reading without a second message. A section running past the end sets `fault`, which
        // `stop` reports through `bad`.
        const auto section = [&](int sectionNumber, const QString &zeroMessage) -> std::optional<QByteArrayView> {
            if (position + 3 > message.size()) {
                fault = QStringLiteral("section %1 starts past the end of the message").arg(sectionNumber);
                return std::nullopt;
            }
            const qint64 length = ThreeByteValue(uint8_t(message[position]), uint8_t(message[position + 1]),
                                                 uint8_t(message[position + 2]));
            if (length == 0) {
                sayStop(zeroMessage + kExiting);
                return std::nullopt;
            }
            if (position + length > message.size()) {
                fault = QStringLiteral("section %1 (%2 octets) runs past the end of the message")
                            .arg(sectionNumber)
                            .arg(length);
                return std::nullopt;
            }
            const QByteArrayView octets = message.sliced(position, length);
            position += length;
            return octets;
        };
        const auto stop = [&]() -> std::optional<qint64> {
            return fault.isEmpty() ? std::nullopt : bad(fault);
        };

        const std::optional<QByteArrayView> pds = section(1, QStringLiteral("Bad File - Product Definition Length = 0"));
        if (!pds)
            return stop();
        GribStatus status = m_decoder.DecodeProductDefinition(*pds, &fault);
        if (status == GribStatus::Bad)
            return bad(fault);
        // An unhandled time range is noted, but the rest of the message is still sliced so the
        // walk can step past it.
        if (status == GribStatus::UnhandledTimeRange)
            tell(QStringLiteral("Unhandled Time range vlaue of ") + QString::number(m_decoder.productDefinition().TimeRange));
        const GribProductDefinition &p = m_decoder.productDefinition();

        GribStatus gridStatus = GribStatus::Decoded;
        if (p.GdsPresent) {
            const std::optional<QByteArrayView> gds =
                section(2, QStringLiteral("Bad data - Grid Description Section Length = 0"));
            if (!gds)
                return stop();
            gridStatus = m_decoder.DecodeGridDescription(*gds, &fault);
            if (gridStatus == GribStatus::Bad)
                return bad(fault);
            if (gridStatus == GribStatus::UnknownGridType)
                tell(QStringLiteral("Unpacking BDS data_rep ; Grid type ") + QString::number(m_decoder.gridDescription().Type) +
                     QStringLiteral(" not understood"));
        } else {
            gridStatus = m_decoder.UsePreviousGrid();
        }
        QByteArrayView bms;
        if (p.BmsPresent) {
            const std::optional<QByteArrayView> map = section(3, QStringLiteral("Bad data - Bitmap Description Length = 0"));
            if (!map)
                return stop();
            bms = *map;
        }
        const std::optional<QByteArrayView> bds = section(4, QStringLiteral("Bad File - Binary Data Section = 0"));
        if (!bds)
            return stop();
        // The end section must follow section 4 directly.
        if (!message.sliced(position).startsWith("7777"))
            return bad(QStringLiteral("it does not end with \"7777\" where its sections end"));
        // A message may be padded after its end section up to its stated length.
        const qint64 length = std::max(position + 4, total);

        // A header status other than Decoded takes precedence over the grid status: UnknownUnit is
        // reported rather than UnknownGridType.
        if (status == GribStatus::Decoded)
            status = gridStatus;
        GribRecord record;
        if (status == GribStatus::Decoded) {
            const GribGridDescription &g = m_decoder.gridDescription();
            // Counted before DecodeBinaryData allocates, so the import limit stops a file before
            // its memory is taken.
            m_points += int64_t(g.Ni) * g.Nj;
            if (m_points > m_limits.importPoints)
                return bad(QStringLiteral("the file holds more than the %1 grid points the program reads in one "
                                          "import; choose a smaller area or fewer forecast times")
                               .arg(m_limits.importPoints));
            status = m_decoder.DecodeBinaryData(*bds, bms, record, &fault);
            if (status == GribStatus::Bad)
                return bad(fault);
        }
        if (status != GribStatus::Decoded) {
            // The skipped message is listed with its number, offset and reason, and the walk goes
            // on.
            m_result.skipped.append({number, offset, SkipReason(status)});
            return length;
        }
        if (record.GridType == 10 && record.BitsPerValue > 0)
            tell(QStringLiteral("unpacking BDS case 10 exception - not yet implemented"));
        if (!dateRecord(record))
            return bad(QStringLiteral("its valid time lies outside the calendar the program reads"));
        // One tab-separated row per record: its index in `records`, the valid hour and the
        // parameter.
        m_result.rows.append(QString::number(m_result.records.size()) + u'\t' + GeneralNumber(record.ValidHour) + u'\t' +
                             QString::number(record.Parameter));
        m_result.records.push_back(std::move(record));
        return length;
    }

    // The reference date and time plus the forecast time: the valid date replaces the reference
    // date, and the valid time of day goes to ValidHour.
    static bool dateRecord(GribRecord &record)
    {
        // For example, a reference time of 12:00 (720 minutes) and 1800 forecast minutes add
        // 151200 seconds, giving 18:00 on the next day and a ValidHour of 18. A date the calendar
        // cannot hold throws OverflowError.
        try {
            const DateTimeParts valid = AddSecondsToDate(record.Day, record.Month, record.Year,
                                                         double(record.RefMinutes) * 60 + record.ForecastMinutes * 60);
            record.Day = valid.day;
            record.Month = valid.month;
            record.Year = valid.year;
            record.ValidHour = float(valid.hour) + float(valid.minute) / 60 + float(valid.second) / 3600;
            return true;
        } catch (const OverflowError &) {
            return false;
        }
    }

    QByteArrayView m_file;
    const GribProgress &m_progress;
    GribDecoder m_decoder;
    GribLimits m_limits;
    GribReadResult m_result;
    int64_t m_points = 0; // grid points decoded so far
    std::vector<std::pair<QString, int>> m_told; // each text told, in the order first told, and of how many messages
};

} // namespace

GribReadResult ReadGribBytes(QByteArrayView file, const GribProgress &progress, GribLimits limits)
{
    return MessageWalk(file, progress, limits).run();
}

GribReadResult ReadGribFile(const QString &path, const GribProgress &progress)
{
    // A path under 5 characters is treated as no file chosen.
    if (path.size() < 5) {
        Messages::Show(QStringLiteral("Select a file"));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::Show(QStringLiteral("Cannot open the GRIB file %1: %2").arg(path, file.errorString()) + kWindFileKept);
        return {};
    }
    // An empty file is read as no messages, which yields a complete reading with no records.
    if (file.size() == 0)
        return ReadGribBytes({}, progress);
    // The mapping stays valid while `file` is open, which lasts through ReadGribBytes; when
    // mapping fails, the whole file is read into memory.
    if (const uchar *mapped = file.map(0, file.size()))
        return ReadGribBytes(QByteArrayView(reinterpret_cast<const char *>(mapped), file.size()), progress);
    const QByteArray content = file.readAll();
    return ReadGribBytes(content, progress);
}

GribReadResult ImportGribFile(const QString &path, const QString &appDataFolder, const GribProgress &progress,
                              const std::function<void()> &readEnded)
{
    GribReadResult read;
    {
        // `held` lives only through the reading and `readEnded`, and ends before the wind file is
        // written.
        HeldMessages held;
        read = ReadGribFile(path, progress);
        if (readEnded)
            readEnded();
    }
    // An incomplete reading writes nothing, so the wind file stays as it was.
    if (read.complete)
        read.imported = WriteWindFile(read.records, read.skipped, appDataFolder, path);
    return read;
}

// Inserts a point midway between each pair of neighbours, so Ni = 3 becomes 5 and a row a, b, c
// becomes a, (a + b) / 2, b, (b + c) / 2, c. `second` must match `first` in size; `third` and
// `fourth` are refined only when they match.
void RefineGridByTwo(GribRecord &first, GribRecord &second, GribRecord &third, GribRecord &fourth)
{
    const auto sameSize = [&](const GribRecord &r) { return r.Ni == first.Ni && r.Nj == first.Nj; };
    if (first.Values.empty() || !sameSize(second))
        return;
    const int64_t ni = 2 * int64_t(first.Ni) - 1;
    const int64_t nj = 2 * int64_t(first.Nj) - 1;
    if (ni * nj > kGribMaxPoints)
        return;
    const auto refine = [&](GribRecord &r) {
        // A record whose value count disagrees with Ni × Nj is left unchanged.
        if (r.Values.size() != size_t(r.Ni) * size_t(r.Nj))
            return;
        std::vector<double> dense(size_t(ni * nj), 0.0);
        const auto at = [&](int64_t i, int64_t j) -> double & { return dense[size_t(j * ni + i)]; };
        for (int64_t i = 0; i < r.Ni; ++i) {
            for (int64_t j = 0; j < r.Nj; ++j)
                at(2 * i, 2 * j) = r.Value(int(i), int(j));
            // Even columns are filled first, odd j from the points above and below; each odd
            // column is then averaged from its two full neighbour columns.
            for (int64_t j = 1; j < nj; j += 2)
                at(2 * i, j) = (at(2 * i, j - 1) + at(2 * i, j + 1)) / 2;
        }
        for (int64_t i = 1; i < ni; i += 2) {
            for (int64_t j = 0; j < nj; ++j)
                at(i, j) = (at(i - 1, j) + at(i + 1, j)) / 2;
        }
        r.Values = std::move(dense);
        r.Ni = int32_t(ni);
        r.Nj = int32_t(nj);
        // Halving the increments keeps the first and last corners where they were.
        r.Di /= 2;
        r.Dj /= 2;
    };
    GribRecord *const others[] = {&third, &fourth};
    // Sizes are compared before `first` is refined, because refining changes `first.Ni` and
    // `first.Nj`.
    const bool refineOthers[] = {sameSize(third), sameSize(fourth)};
    refine(first);
    refine(second);
    for (int k = 0; k < 2; ++k) {
        if (refineOthers[k])
            refine(*others[k]);
    }
}

} // namespace velmora
