/*
 * Reads typed wind texts as numbers under one comma-or-point rule, and moves the 24-byte wind
 * record between memory and WindConfig.cfg. ToBytes and FromBytes walk the same nine fields in the
 * same order, so the byte offsets noted in the header hold in both directions. ReadWindSettings
 * passes a buffer to FromBytes only when it is a whole record. WindSettings is the one shared
 * copy.
 */
#include "records/WindSettingsRecord.h"

#include "platform/Numeric.h"
#include "platform/SafeFile.h"

#include <QLocale>
#include <cmath>

namespace velmora {

namespace {

// Fills every field in file order; the two default records below differ only in the arguments they
// pass.
WindSettingsRecord MakeWind(int16_t apparentForce, int16_t apparentDirection, QStringView apparentSpeed,
                            QStringView apparentDirectionText, int16_t trueForce, int16_t trueDirection,
                            QStringView trueSpeed, QStringView trueDirectionText, int16_t setUp)
{
    WindSettingsRecord w;
    w.ApparentWindForceIndex = apparentForce;
    w.ApparentWindDirectionIndex = apparentDirection;
    w.ApparentWindSpeedText.setText(apparentSpeed);
    w.ApparentWindDirectionText.setText(apparentDirectionText);
    w.TrueWindForceIndex = trueForce;
    w.TrueWindDirectionIndex = trueDirection;
    w.TrueWindSpeedText.setText(trueSpeed);
    w.TrueWindDirectionText.setText(trueDirectionText);
    w.PolarSetUpIndex = setUp;
    return w;
}

// Every text rule here starts from this, so "13,5" and "13.5" read alike.
QString WithPoint(QStringView text)
{
    QString t = text.toString();
    t.replace(u',', u'.');
    return t;
}

} // namespace

// Example: "13,5 kn" becomes "13.5 kn", and its leading number 13.5 is returned as a single.
float NumberInBox(QStringView text) { return Single(LeadingNumber(WithPoint(text))); }

std::optional<float> ValueOfBox(QStringView text)
{
    // Trimming after the comma swap reads " 7,5 " as 7.5; a blank box gives nothing rather than 0.
    const QString t = WithPoint(text).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale makes "." the decimal point whatever the system locale is; the finiteness test
    // runs on the single, after the narrowing.
    const float value = Single(QLocale::c().toDouble(t, &ok));
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString StoredWindText(QStringView boxText) { return WithPoint(boxText); }

// 999 itself is excluded as the no-wind mark; 0 is allowed; NaN and infinities fail.
bool IsWindSpeedKnots(double knots) { return std::isfinite(knots) && knots >= 0 && knots < kNoWindKnots; }

// Both ends are allowed: 0 and 360 pass, 360.5 fails.
bool IsWindDirection(double degrees) { return std::isfinite(degrees) && degrees >= 0 && degrees <= kFullCircle; }

// The field sizes add up to RecordSize: 2+2+4+3+2+2+4+3+2 = 24.
QByteArray WindSettingsRecord::ToBytes() const
{
    RecordWriter out;
    out.int16(ApparentWindForceIndex);
    out.int16(ApparentWindDirectionIndex);
    out.text(ApparentWindSpeedText);
    out.text(ApparentWindDirectionText);
    out.int16(TrueWindForceIndex);
    out.int16(TrueWindDirectionIndex);
    out.text(TrueWindSpeedText);
    out.text(TrueWindDirectionText);
    out.int16(PolarSetUpIndex);
    return out.data();
}

WindSettingsRecord WindSettingsRecord::FromBytes(QByteArrayView bytes)
{
    RecordReader in(bytes);
    WindSettingsRecord w;
    w.ApparentWindForceIndex = in.int16();
    w.ApparentWindDirectionIndex = in.int16();
    // The widths 4 and 3 must match the FixedText sizes and the header's offsets, or every later
    // field shifts.
    w.ApparentWindSpeedText = in.text<4>();
    w.ApparentWindDirectionText = in.text<3>();
    w.TrueWindForceIndex = in.int16();
    w.TrueWindDirectionIndex = in.int16();
    w.TrueWindSpeedText = in.text<4>();
    w.TrueWindDirectionText = in.text<3>();
    w.PolarSetUpIndex = in.int16();
    return w;
}

WindSettingsRecord WindSettingsRecord::RestoredDefaults()
{
    // The apparent wind here is 5.0 kn from 225 with force index 0, while the true wind's force
    // index is 4.
    return MakeWind(0, 0, u"5.0", u"225", 4, 0, u"5.0", u"290", 0);
}

WindSettingsRecord WindSettingsRecord::FirstRunDefaults()
{
    // Apparent and true wind are the same 14.0 kn from 292 here; only their direction indexes
    // differ, 4 against 0.
    return MakeWind(4, 4, u"14.0", u"292", 4, 0, u"14.0", u"292", 0);
}

WindSettingsRecord &WindSettings()
{
    // A function-local static: built on the first call with zero numbers and default-constructed
    // texts, and shared after that.
    static WindSettingsRecord record;
    return record;
}

// Begins with "/", so callers append it straight to AppDataFolder with no separator of their own.
QString WindConfigPath() { return QStringLiteral("/VelmoraFiles/WindConfig.cfg"); }

bool SaveWindSettings(const QString &appDataFolder, const WindSettingsRecord &record, QString *error)
{
    return WriteFileSafely(appDataFolder + WindConfigPath(), record.ToBytes(), error);
}

std::optional<WindSettingsRecord> ReadWindSettings(const QString &appDataFolder)
{
    const QByteArray bytes = ReadRecord(appDataFolder + WindConfigPath(), 0, WindSettingsRecord::RecordSize);
    // Anything other than a full 24 bytes is refused here, so FromBytes's zero filling of a short
    // buffer never reaches callers through this path.
    if (bytes.size() != WindSettingsRecord::RecordSize)
        return std::nullopt;
    return WindSettingsRecord::FromBytes(bytes);
}

} // namespace velmora
