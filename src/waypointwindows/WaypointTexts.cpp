/*
 * Implements the shared text helpers: row text, the cleaning of names, the checks of a typed
 * waypoint with their messages, and the reading of hand-made text files. CheckWaypointEntry runs
 * the position checks and the name check, then hands over to CheckEntryLengths. ReportEntryFault
 * turns the first fault into a warning, so callers test one boolean. DecodeTextFile turns bytes
 * into text, and SplitTextLines cuts a text into lines.
 */
#include "waypointwindows/WaypointTexts.h"

#include "core/PositionText.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"

#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace velmora {

// Defines the category the header declares, under the name velmora.waypointwindows.
Q_LOGGING_CATEGORY(lcWaypointWindows, "velmora.waypointwindows")

QString WaypointRowText(const QString &name, const QString &desc, float lat, float lon)
{
    // Nothing is trimmed or cut here; the texts arrive as the caller prepared them.
    return name + QStringLiteral(": ") + desc + QStringLiteral(" (") + LatitudeToText(lat) + u','
           + LongitudeToText(lon) + u')';
}

// The text is cut at the NUL before trimming, so blanks before a NUL are trimmed too: " a b\0c"
// gives "a b".
QString CleanText(const QString &text) { return TrimAtNul(text).trimmed(); }

QString ListedText(const QString &text) { return ShownGpxText(CleanText(text)); }

bool LatitudeTextAccepted(const QString &text)
{
    bool wellFormed = false;
    // The parsed value is discarded; only the well-formed flag is used, and both it and the file
    // check must pass.
    ParseLatitudeText(text, &wellFormed);
    return wellFormed && CheckLatitudeText(text);
}

bool LongitudeTextAccepted(const QString &text)
{
    bool wellFormed = false;
    ParseLongitudeText(text, &wellFormed);
    return wellFormed && CheckLongitudeText(text);
}

EntryFault CheckWaypointEntry(const QString &latText, const QString &lonText, const QString &name,
                              const QString &desc)
{
    if (!LatitudeTextAccepted(latText.trimmed()))
        return EntryFault::Latitude;
    if (!LongitudeTextAccepted(lonText.trimmed()))
        return EntryFault::Longitude;
    // The name is cleaned before the emptiness test, so a name of blanks alone, or one starting
    // with a NUL, counts as missing.
    if (CleanText(name).isEmpty())
        return EntryFault::Name;
    // Only an entry that passed the first three checks reaches the length and control checks.
    return CheckEntryLengths(name, desc);
}

namespace {

// A character the GPX writer cannot keep or a list cannot show as typed. A tab and a line feed
// stay: XML keeps both, and other programs write descriptions of several lines. A carriage return
// does not: written as it is, it reads back as a line feed.
bool HoldsControlCharacter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        // Other_Control covers the C0 and C1 controls and DEL; only tab and line feed are let
        // through.
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n';
    });
}

} // namespace

EntryFault CheckEntryLengths(const QString &name, const QString &desc)
{
    // Trimmed, not cut at a NUL: no window stores less than the trimmed text.
    const QString storedName = name.trimmed();
    const QString storedDesc = desc.trimmed();
    // The limit applies to the trimmed length, so a name of exactly kGpxLongestText characters
    // with blanks around it passes.
    if (storedName.size() > kGpxLongestText)
        return EntryFault::LongName;
    if (storedDesc.size() > kGpxLongestText)
        return EntryFault::LongDescription;
    // Length faults come first: a name that is too long and also holds a control character reports
    // LongName.
    if (HoldsControlCharacter(storedName) || HoldsControlCharacter(storedDesc))
        return EntryFault::ControlCharacter;
    return EntryFault::None;
}

QString EntryFaultText(EntryFault fault)
{
    switch (fault) {
    case EntryFault::Latitude:
        return QStringLiteral("Latitude entry error. The format is DD.mm.ddN or S\r\n(eg 50.25.41N)");
    case EntryFault::Longitude:
        return QStringLiteral("Longitude entry error format is DDD.mm.dddE or W\r\n(eg 001.18.11W)");
    case EntryFault::Name:
        return QStringLiteral("A Waypoint name is required");
    case EntryFault::LongName:
        return QStringLiteral("A Waypoint name can be at most %1 characters long").arg(kGpxLongestText);
    case EntryFault::LongDescription:
        return QStringLiteral("A description can be at most %1 characters long").arg(kGpxLongestText);
    case EntryFault::ControlCharacter:
        return QStringLiteral("A waypoint name or description cannot hold control characters (only a tab may stay).");
    // None has no message; the empty text after the switch is returned.
    case EntryFault::None:
        break;
    }
    return {};
}

bool ReportEntryFault(EntryFault fault)
{
    if (fault == EntryFault::None)
        return true;
    // The message is shown as a warning with the default title; callers stop when this returns
    // false.
    Messages::Show(EntryFaultText(fault), Messages::DefaultTitle(), MessageIcon::Warning);
    return false;
}

QList<GpxWaypoint> LoadFileWaypoints(const QString &path, GpxLongTexts longTexts)
{
    // The loaded list passes through RealWaypoints before it is returned, and the long-text choice
    // passes through to the loader.
    return RealWaypoints(LoadGpxWaypoints(path, longTexts));
}

bool HasDigit(QStringView text)
{
    // Only the ASCII digits 0 to 9 count.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool PositionOnGlobe(double lat, double lon)
{
    // isfinite rejects NaN and infinities before the range test. The bounds are inclusive, so 90
    // and -180 pass.
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
}

QString DecodeTextFile(QByteArrayView bytes)
{
    // A leading UTF-8 byte-order mark is dropped before either decode.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Any UTF-8 error sends the whole text, without the mark, to DecodeWindows1252; none of the
    // UTF-8 result is kept.
    return utf8.hasError() ? DecodeWindows1252(bytes) : text;
}

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        // Each CR, LF or CR LF ends one line: "a\r\nb\rc\n" gives a, b, c, and "a\n\nb" gives a,
        // an empty line, b.
        lines.append(text.mid(start, i - start));
        // The LF after a CR is skipped, so the pair is not read as two endings.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last ending becomes the last line; an empty text gives no lines.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace velmora
