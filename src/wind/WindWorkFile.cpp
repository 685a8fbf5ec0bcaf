#include "wind/WindWorkFile.h"

#include "core/Calendar.h"
#include "core/Navigation.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sys/stat.h>

namespace velmora {

namespace {

constexpr double kMetresPerSecondPerKnot = 0.514444;
constexpr double kAbsentAbove = 1.0e29;
// Written to the file in blocks of this many bytes.
constexpr int kWriteChunk = 1 << 20;

// The grid every record of the file lies on: that of the first wind message.
struct WindGrid {
    int32_t Ni = 0, Nj = 0;
    float La1 = 0, Lo1 = 0, Di = 0, Dj = 0;
    uint8_t ScanningMode = 0;

    static WindGrid Of(const GribRecord &r)
    {
        return {r.Ni, r.Nj, r.La1, r.Lo1, r.Di, r.Dj, uint8_t(r.ScanningMode & 0xE0)};
    }
    friend bool operator==(const WindGrid &, const WindGrid &) = default;
};

// U and V of one forecast step; NaN where a component is absent or no message brought it.
struct WindStep {
    float timeKey = 0;
    std::vector<float> u, v;
};

QString LeftOutText(const QList<GribSkip> &leftOut)
{
    // Reasons in the order first met, each with its count.
    QStringList reasons;
    QList<int> counts;
    for (const GribSkip &skip : leftOut) {
        const qsizetype k = reasons.indexOf(skip.reason);
        if (k < 0) {
            reasons.append(skip.reason);
            counts.append(1);
        } else {
            ++counts[k];
        }
    }
    QString text = leftOut.size() == 1 ? QStringLiteral("1 GRIB message was left out of the wind file:")
                                       : QStringLiteral("%1 GRIB messages were left out of the wind file:").arg(leftOut.size());
    for (qsizetype k = 0; k < reasons.size(); ++k)
        text += QStringLiteral("\n%1 %2").arg(counts[k]).arg(reasons[k]);
    return text;
}

void AppendRecord(RecordWriter &w, const WindGridRecord &r)
{
    w.single(r.TimeKey);
    w.single(r.Lat);
    w.single(r.Lon);
    w.single(r.Speed);
    w.single(r.Direction);
}

WindGridRecord TakeRecord(RecordReader &in)
{
    WindGridRecord r;
    r.TimeKey = in.single();
    r.Lat = in.single();
    r.Lon = in.single();
    r.Speed = in.single();
    r.Direction = in.single();
    return r;
}

} // namespace

QByteArray WindGridRecord::ToBytes() const
{
    RecordWriter w;
    AppendRecord(w, *this);
    return w.data();
}

WindGridRecord WindGridRecord::FromBytes(QByteArrayView bytes)
{
    RecordReader in(bytes);
    return TakeRecord(in);
}

QString WindWorkFilePath(const QString &appDataFolder) { return appDataFolder + QStringLiteral("/VelmoraFiles/~wind.dat"); }

float WindTimeKey(int16_t day, int16_t month, int16_t year, float validHour)
{
    const float days = Single(JulianDay(day, month, year, 0, 0, 0) - JulianDay(1, 1, 2000, 0, 0, 0));
    return days + validHour / 24.0f;
}

float WindSpeedKnots(float u, float v)
{
    return Single(std::sqrt(double(u) * u + double(v) * v) / kMetresPerSecondPerKnot);
}

float WindDirectionFrom(float u, float v)
{
    if (v == 0)
        return u > 0 ? 270.0f : u < 0 ? 90.0f : 0.0f;
    const double a = std::atan(double(u) / v) * 180 / kPi;
    float direction = 0;
    if (v > 0)
        direction = Single(a + 180);
    else if (u < 0)
        direction = Single(a);
    else if (u > 0)
        direction = Single(a + 360);
    return NormaliseBearing(direction);
}

float NormaliseLongitude(float lon)
{
    if (!std::isfinite(lon))
        return lon;
    double l = std::fmod(double(lon), 360.0);
    if (l > 180)
        l -= 360;
    else if (l <= -180)
        l += 360;
    return Single(l);
}

std::optional<QByteArray> ReadWorkFileContent(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

bool IsSoundWindRecord(const WindGridRecord &r)
{
    const bool finite = std::isfinite(r.TimeKey) && std::isfinite(r.Lat) && std::isfinite(r.Lon) &&
                        std::isfinite(r.Speed) && std::isfinite(r.Direction);
    // Longitudes come as the grid gave them, so anything within a turn either way is a place.
    const bool place = std::fabs(r.Lat) <= 90 && std::fabs(r.Lon) <= 360;
    // The same bounds as a wind typed in, so no reader takes a wind the user could not give.
    const bool wind = r.Speed >= kNoWindSpeed || (IsWindSpeedKnots(r.Speed) && IsWindDirection(r.Direction));
    return finite && place && wind;
}

QString RefusedWindRecordsText(const QString &path, qsizetype count)
{
    return QStringLiteral("The wind file \"%1\" holds %2 %3 with a time, position, speed or direction that is not a "
                          "finite number, a position off the globe, a speed below 0 knots or a direction outside 0 to "
                          "360 degrees. %4 left out.")
        .arg(path)
        .arg(count)
        .arg(count == 1 ? QStringLiteral("record") : QStringLiteral("records"))
        .arg(count == 1 ? QStringLiteral("It is") : QStringLiteral("They are"));
}

std::optional<std::vector<WindGridRecord>> ReadWindWorkFile(const QString &path, QString *error, qsizetype *refused)
{
    if (refused)
        *refused = 0;
    const std::optional<QByteArray> content = ReadWorkFileContent(path, error);
    if (!content)
        return std::nullopt;
    std::vector<WindGridRecord> records;
    const qsizetype count = content->size() / WindGridRecord::RecordSize;
    records.reserve(size_t(std::max<qsizetype>(count - 1, 0)));
    // Record 1 is the header.
    RecordReader in(*content);
    in.seek(WindGridRecord::RecordSize);
    for (qsizetype k = 1; k < count; ++k) {
        WindGridRecord r = TakeRecord(in);
        if (!IsSoundWindRecord(r)) {
            if (refused)
                ++*refused;
            continue;
        }
        r.Lon = NormaliseLongitude(r.Lon);
        records.push_back(r);
    }
    return records;
}

namespace {

// What tells one state of a file from another: which file it is (a rewrite through a temporary
// file is a new one), its size, and its times to the nanosecond.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileIdentity Of(const QString &path)
    {
        FileIdentity id;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return id;
        id = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
        return id;
    }
    bool operator==(const FileIdentity &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct CachedWindFile {
    QString path;
    FileIdentity identity;
    std::shared_ptr<const std::vector<WindGridRecord>> records;
};

CachedWindFile &WindFileCache()
{
    static CachedWindFile cache;
    return cache;
}

} // namespace

std::shared_ptr<const std::vector<WindGridRecord>> WindWorkFileRecords(const QString &path, QString *error)
{
    CachedWindFile &cache = WindFileCache();
    const FileIdentity identity = FileIdentity::Of(path);
    if (cache.records && cache.path == path && cache.identity == identity)
        return cache.records;
    qsizetype refused = 0;
    std::optional<std::vector<WindGridRecord>> read = ReadWindWorkFile(path, error, &refused);
    if (!read)
        return nullptr;
    if (refused > 0) {
        // Told once for this state of the file. The chart's repaint reads it too, and no box may
        // open in the middle of a paint, so the message waits for the event loop.
        const QString text = RefusedWindRecordsText(path, refused);
        const auto tell = [text] { Messages::Show(text, Messages::DefaultTitle(), MessageIcon::Warning); };
        if (QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), tell);
        else
            tell();
    }
    cache = {path, identity, std::make_shared<const std::vector<WindGridRecord>>(std::move(*read))};
    return cache.records;
}

bool WriteWindFile(const std::vector<GribRecord> &records, const QList<GribSkip> &skipped, const QString &appDataFolder,
                   const QString &gribPath)
{
    QList<GribSkip> leftOut = skipped;
    const auto leaveOut = [&](size_t index, const QString &reason) {
        leftOut.append({int(index) + 1, 0, reason});
    };

    // The messages that bring wind, all on the grid of the first.
    std::vector<const GribRecord *> wind;
    WindGrid grid;
    for (size_t k = 0; k < records.size(); ++k) {
        const GribRecord &r = records[k];
        if (r.Parameter != kGribParameterU && r.Parameter != kGribParameterV) {
            leaveOut(k, QStringLiteral("with no wind component (U or V)"));
        } else if (r.GridType != 0) {
            leaveOut(k, QStringLiteral("on a grid other than a regular latitude/longitude grid"));
        } else if (!(r.ResolutionFlags & 0x80)) {
            leaveOut(k, QStringLiteral("on a grid whose increments are not given"));
        } else if (!wind.empty() && !(WindGrid::Of(r) == grid)) {
            leaveOut(k, QStringLiteral("on another grid than the first wind message"));
        } else {
            if (wind.empty())
                grid = WindGrid::Of(r);
            wind.push_back(&r);
        }
    }

    // The step length: the first forecast time after that of the second message.
    double stepLength = 0;
    if (wind.size() >= 2) {
        const double reference = wind[1]->ForecastMinutes;
        for (size_t k = 1; k < wind.size(); ++k) {
            if (wind[k]->ForecastMinutes - reference > 0) {
                stepLength = wind[k]->ForecastMinutes - reference;
                break;
            }
        }
    }

    // Each message into the step of its time index. The steps are kept by index, so a message
    // finds its own step whatever order the file gives them in.
    const size_t points = size_t(grid.Ni) * size_t(grid.Nj);
    const float absent = std::numeric_limits<float>::quiet_NaN();
    std::map<int64_t, WindStep> steps;
    for (const GribRecord *r : wind) {
        const int64_t index = stepLength > 0 ? int64_t(RoundHalfEven(r->ForecastMinutes / stepLength)) : 0;
        const float key = WindTimeKey(r->Day, r->Month, r->Year, r->ValidHour);
        auto [it, added] = steps.try_emplace(index);
        WindStep &step = it->second;
        if (added) {
            step.timeKey = key;
            step.u.assign(points, absent);
            step.v.assign(points, absent);
        } else if (step.timeKey != key) {
            leftOut.append({int(r - records.data()) + 1, 0, QStringLiteral("with a valid time that fits no forecast step")});
            continue;
        }
        std::vector<float> &target = r->Parameter == kGribParameterU ? step.u : step.v;
        for (int32_t j = 0; j < grid.Nj; ++j) {
            for (int32_t i = 0; i < grid.Ni; ++i) {
                const double value = r->Value(i, j);
                target[size_t(i) * size_t(grid.Nj) + size_t(j)] = value <= kAbsentAbove ? Single(value) : absent;
            }
        }
    }

    // Positions from the first grid point in the scanning directions: 0x80 set, points run west;
    // 0x40 set, they run north.
    std::vector<float> lats(size_t(grid.Nj)), lons(size_t(grid.Ni));
    const double latSign = grid.ScanningMode & 0x40 ? 1 : -1;
    const double lonSign = grid.ScanningMode & 0x80 ? -1 : 1;
    for (int32_t j = 0; j < grid.Nj; ++j)
        lats[size_t(j)] = Single(double(grid.La1) + latSign * j * double(grid.Dj));
    for (int32_t i = 0; i < grid.Ni; ++i)
        lons[size_t(i)] = NormaliseLongitude(Single(double(grid.Lo1) + lonSign * i * double(grid.Di)));

    // A forecast without one wind value would put nothing in place of the forecast in use.
    const auto hasWind = [](const WindStep &step) {
        for (size_t k = 0; k < step.u.size(); ++k) {
            if (!std::isnan(step.u[k]) && !std::isnan(step.v[k]))
                return true;
        }
        return false;
    };
    if (std::none_of(steps.begin(), steps.end(), [&](const auto &step) { return hasWind(step.second); })) {
        QString text = QStringLiteral("No wind was imported from \"%1\", so the wind file is left as it was: %2")
                           .arg(gribPath, records.empty() && skipped.isEmpty()
                                              ? QStringLiteral("it holds no GRIB message.")
                                              : QStringLiteral("no grid point in it has both wind components (U and V)."));
        if (!leftOut.isEmpty())
            text += u'\n' + LeftOutText(leftOut);
        Messages::Show(text, Messages::DefaultTitle(), MessageIcon::Warning);
        return false;
    }

    const QString path = WindWorkFilePath(appDataFolder);
    QSaveFile file(path);
    const auto failed = [&](const QString &reason) {
        file.cancelWriting();
        Messages::Show(QStringLiteral("An error occurred nothing was saved \n") + reason, Messages::DefaultTitle(),
                       MessageIcon::Warning);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    RecordWriter chunk;
    AppendRecord(chunk, {0, 0, 1, 0, 0});
    float lastDirection = 0;
    for (const auto &[index, step] : steps) {
        for (int32_t i = 0; i < grid.Ni; ++i) {
            for (int32_t j = 0; j < grid.Nj; ++j) {
                const size_t k = size_t(i) * size_t(grid.Nj) + size_t(j);
                const float u = step.u[k];
                const float v = step.v[k];
                WindGridRecord r{step.timeKey, lats[size_t(j)], lons[size_t(i)], kNoWindSpeed, lastDirection};
                if (!std::isnan(u) && !std::isnan(v)) {
                    r.Speed = WindSpeedKnots(u, v);
                    r.Direction = WindDirectionFrom(u, v);
                    lastDirection = r.Direction;
                }
                AppendRecord(chunk, r);
                if (chunk.size() >= kWriteChunk) {
                    if (!WriteWhole(file, chunk.data()))
                        return failed(file.errorString());
                    chunk = RecordWriter();
                }
            }
        }
    }
    // The last chunk may still be in the file's buffer, whose write commit() would not check.
    if (!WriteWhole(file, chunk.data()))
        return failed(file.errorString());
    if (QString error; !CommitToDisk(file, &error))
        return failed(error);
    // The file just replaced may keep the size and, within the clock's grain, the time of the old.
    WindFileCache() = CachedWindFile();

    if (!leftOut.isEmpty())
        Messages::Show(LeftOutText(leftOut));
    Messages::Show(QStringLiteral("File Imported"));
    return true;
}

} // namespace velmora
