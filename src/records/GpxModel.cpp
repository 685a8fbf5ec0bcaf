/*
 * Reads GPX documents into a GpxSet and keeps the list shapes the rest of the program works with.
 * GpxParser walks a QXmlStreamReader once, adding wpt elements to the waypoints and rtept elements
 * to the last route, and keeps a stack of Frame values that tells which point a name, desc or sym
 * belongs to. ReadGpxDocument parses into a copy, retries once on repaired legacy text, and
 * commits only a whole read. The Load functions reset DialogGpxSet, read into it and then reshape
 * its lists.
 */
#include "records/GpxModel.h"

#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>
#include <optional>
#include <vector>

namespace velmora {

// The first point of a route goes in at index 1, behind a blank point at index 0, so a route's
// points read from the document start at 1.
void GpxRoute::AddPoint(const GpxRoutePoint &point)
{
    if (points.isEmpty())
        points.append(GpxRoutePoint{});
    points.append(point);
}

// Starts with one blank waypoint and no routes; the parser adds the reserved blank route itself
// when it finds the route list empty.
GpxSet &ChartGpxSet()
{
    static GpxSet set{QList<GpxWaypoint>(1), {}};
    return set;
}

// Starts empty; LoadGpxWaypoints and LoadRouteFile reset its lists before they read into it.
GpxSet &DialogGpxSet()
{
    static GpxSet set;
    return set;
}

QList<GpxWaypoint> &DialogSpareWaypoints()
{
    static QList<GpxWaypoint> list;
    return list;
}

// Leaves one blank waypoint, the reserved first entry that the parser appends behind.
void ResetWaypointList(QList<GpxWaypoint> &waypoints)
{
    waypoints.clear();
    waypoints.resize(1);
}

// Leaves one blank route, which takes the points of any rte that does not begin with its own name.
void ResetRouteList(QList<GpxRoute> &routes)
{
    routes.clear();
    routes.resize(1);
}

void ResetGpxSet(GpxSet &set)
{
    ResetWaypointList(set.waypoints);
    ResetRouteList(set.routes);
}

// Moves the blank entry from the front to the end, so [blank, A, B] becomes [A, B, blank]; a list
// holding only the blank entry, or nothing, is left as it is.
void FinishWaypointList(QList<GpxWaypoint> &waypoints)
{
    if (waypoints.size() > 1) {
        waypoints.removeFirst();
        waypoints.append(GpxWaypoint{});
    }
}

// Drops the last entry, the trailing blank of a finished list; an empty list gives an empty list.
QList<GpxWaypoint> RealWaypoints(const QList<GpxWaypoint> &waypoints)
{
    return waypoints.isEmpty() ? QList<GpxWaypoint>() : waypoints.first(waypoints.size() - 1);
}

namespace {

// GPX 1.0 and 1.1 namespaces; IsGpxNamespace also accepts no namespace, so a file without xmlns is
// read.
const QString kGpx10 = QStringLiteral("http://www.topografix.com/GPX/1/0");
const QString kGpx11 = QStringLiteral("http://www.topografix.com/GPX/1/1");

bool IsGpxNamespace(QStringView ns) { return ns.isEmpty() || ns == kGpx10 || ns == kGpx11; }

// Names and descriptions are shown to kGpxLongestText characters: nothing shows more, and a file
// with a name of millions of characters must not fill every list and label that shows it.
constexpr qsizetype kLongestText = kGpxLongestText;

// True when the text was longer than that, and is now cut.
bool CutLongText(QString &text)
{
    // A text of kLongestText + 1 characters is cut to kLongestText, and squeeze gives back the
    // memory the long text held.
    if (text.size() <= kLongestText)
        return false;
    text.truncate(kLongestText);
    text.squeeze();
    return true;
}

std::optional<double> ReadCoordinate(QStringView text)
{
    text = text.trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok); // "." in every locale
    // NaN and infinity parse as numbers, so they are refused here along with unreadable text.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Waypoints keep six decimals, as the waypoint files have always been read.
float SixDecimals(double value)
{
    // Rounds through text, so the stored float is the one nearest the six-decimal figure rather
    // than nearest the full value.
    return Single(FormatFixed(value, 2, 6).toDouble());
}

// Kind of each open element on the stack; only Wpt and RtePt let a name, desc or sym child set a
// point's texts.
enum class Frame { Other, Wpt, Rte, RtePt };

// Keeps one Frame per open element so each end element pops its own; the first error, held in
// m_error, ends the walk.
class GpxParser {
public:
    GpxParser(QXmlStreamReader &xml, GpxSet &set, GpxLongTexts longTexts)
        : m_xml(xml)
        , m_set(set)
        , m_longTexts(longTexts)
    {
    }

    bool parse(QString *error)
    {
        // Makes sure routes.last() exists when a rtept comes before any named route.
        if (m_set.routes.isEmpty())
            ResetRouteList(m_set.routes);
        bool seenRoot = false;
        while (!m_xml.atEnd() && m_error.isEmpty()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (!seenRoot) {
                    seenRoot = true;
                    // The root must be gpx in a GPX namespace or none; any other root fails the
                    // whole read.
                    if (m_xml.name() != u"gpx" || !IsGpxNamespace(m_xml.namespaceUri())) {
                        fail(QStringLiteral("the document is not GPX (its root element is %1)")
                                 .arg(m_xml.qualifiedName().toString()));
                        // Leaves the switch; the loop then ends because m_error is set.
                        break;
                    }
                    m_stack.push_back(Frame::Other);
                    break;
                }
                startElement();
                break;
            case QXmlStreamReader::EndElement:
                if (!m_stack.empty())
                    m_stack.pop_back();
                // Only the first child of a rte may name it: an end element, like any start
                // element, ends the wait.
                m_awaitRouteName = false;
                break;
            default:
                break;
            }
        }
        // Errors of the XML reader itself become the message, unless a GPX error came first.
        if (m_error.isEmpty() && m_xml.hasError())
            fail(m_xml.errorString());
        if (m_error.isEmpty() && !seenRoot)
            m_error = QStringLiteral("the file holds no XML document");
        if (error)
            *error = m_error;
        return m_error.isEmpty();
    }

    int cutTexts() const { return m_cutTexts; }

private:
    void fail(const QString &what)
    {
        m_error = QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(what);
    }

    // On failure sets m_error, which ends the parse, and returns nullopt. Waypoints are rounded to
    // six decimals, route points converted straight to float; a latitude of exactly -90 or 90
    // passes.
    std::optional<GpxWaypoint> position(bool rounded)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const auto lat = ReadCoordinate(attributes.value(QStringLiteral("lat")));
        const auto lon = ReadCoordinate(attributes.value(QStringLiteral("lon")));
        if (!lat || !lon) {
            fail(QStringLiteral("a %1 element without a readable lat and lon").arg(m_xml.name().toString()));
            return std::nullopt;
        }
        // A position off the globe is a damaged point, as much as an unreadable one.
        if (std::fabs(*lat) > 90 || std::fabs(*lon) > 180) {
            fail(QStringLiteral("a %1 element at lat %2, lon %3, which is no position (latitude -90 to 90, "
                                "longitude -180 to 180)")
                     .arg(m_xml.name().toString(), attributes.value(QStringLiteral("lat")).trimmed().toString(),
                          attributes.value(QStringLiteral("lon")).trimmed().toString()));
            return std::nullopt;
        }
        GpxWaypoint point;
        point.lat = rounded ? SixDecimals(*lat) : Single(*lat);
        point.lon = rounded ? SixDecimals(*lon) : Single(*lon);
        return point;
    }

    void startElement()
    {
        // The flag is taken and cleared first so it covers this element only.
        const bool firstInRoute = m_awaitRouteName;
        m_awaitRouteName = false;
        // Extensions of other programs are theirs alone.
        if (!IsGpxNamespace(m_xml.namespaceUri())) {
            // Skipping reads up to the element's own end, which the loop then never sees, so no
            // frame is pushed and the stack stays balanced; the same holds for readElementText
            // below.
            m_xml.skipCurrentElement();
            return;
        }
        const QStringView local = m_xml.name();
        // Only here is name matched without case. A rte that does not begin with a name starts no
        // route, so its points join the previous route or the reserved blank one.
        if (firstInRoute && local.compare(u"name", Qt::CaseInsensitive) == 0) {
            GpxRoute route;
            route.name = limited(m_xml.readElementText(QXmlStreamReader::IncludeChildElements));
            m_set.routes.append(route);
            return;
        }
        // The stack holds at least the root frame here, so parent is the innermost open element.
        const Frame parent = m_stack.empty() ? Frame::Other : m_stack.back();
        if (local == u"wpt") {
            if (const auto point = position(true))
                m_set.waypoints.append(*point);
            m_stack.push_back(Frame::Wpt);
        } else if (local == u"rte") {
            m_awaitRouteName = true;
            m_stack.push_back(Frame::Rte);
        } else if (local == u"rtept") {
            if (const auto point = position(false))
                m_set.routes.last().AddPoint(*point);
            m_stack.push_back(Frame::RtePt);
        } else if ((local == u"name" || local == u"desc" || local == u"sym")
                   && (parent == Frame::Wpt || parent == Frame::RtePt)) {
            QString text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // sym is never cut, only name and desc.
            if (local != u"sym")
                text = limited(std::move(text));
            GpxWaypoint &target = parent == Frame::Wpt ? m_set.waypoints.last() : m_set.routes.last().points.last();
            (local == u"name" ? target.name : local == u"desc" ? target.desc : target.sym) = text;
        } else {
            // Every other element, such as ele, time or trk, gets a frame and its children are
            // walked; a name inside one of them sets no point's text.
            m_stack.push_back(Frame::Other);
        }
    }

    QString limited(QString text)
    {
        // With Keep nothing is cut; otherwise each cut text is counted once.
        if (m_longTexts != GpxLongTexts::Keep && CutLongText(text))
            ++m_cutTexts;
        return text;
    }

    QXmlStreamReader &m_xml;
    GpxSet &m_set;
    GpxLongTexts m_longTexts;
    std::vector<Frame> m_stack;
    // Set by a rte start and cleared by the next start or end element.
    bool m_awaitRouteName = false;
    QString m_error;
    int m_cutTexts = 0;
};

bool Parse(QXmlStreamReader &xml, GpxSet &set, GpxLongTexts longTexts, QString *error, int *cutTexts)
{
    // A document may declare entities; no external ones are ever fetched, and expansion is
    // bounded so a hostile file cannot blow up.
    xml.setEntityExpansionLimit(4096);
    GpxParser parser(xml, set, longTexts);
    const bool read = parser.parse(error);
    *cutTexts = parser.cutTexts();
    return read;
}

// Earlier versions wrote GPX in the single-byte code page without naming an encoding, and put
// texts in unescaped, so a name such as "Bass & Co" made the file ill-formed. Such files are
// read as the text they were meant to be.
std::optional<QString> RepairedLegacyText(QByteArrayView document)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(document);
    const bool wasUtf8 = !utf8.hasError();
    if (!wasUtf8)
        text = DecodeWindows1252(document);
    static const QRegularExpression bareAmpersand(
        QStringLiteral("&(?!(?:[A-Za-z_][A-Za-z0-9._-]*|#[0-9]+|#x[0-9A-Fa-f]+);)"));
    QString repaired = text;
    repaired.replace(bareAmpersand, QStringLiteral("&amp;"));
    if (wasUtf8 && repaired == text)
        return std::nullopt;
    return repaired;
}

} // namespace

GpxReadResult ReadGpxDocument(QByteArrayView document, GpxSet &target, bool acceptLegacy, GpxLongTexts longTexts)
{
    // Parsing a copy leaves target untouched by a read that fails halfway.
    GpxSet work = target;
    QString error;
    int cutTexts = 0;
    QXmlStreamReader xml(document.toByteArray());
    if (Parse(xml, work, longTexts, &error, &cutTexts)) {
        target = std::move(work);
        return {GpxReadStatus::Read, {}, cutTexts};
    }
    // The repaired text is tried only when acceptLegacy is set; if it fails too, the first parse's
    // error is reported.
    if (const auto repaired = acceptLegacy ? RepairedLegacyText(document) : std::nullopt) {
        GpxSet second = target;
        QXmlStreamReader again(*repaired);
        if (Parse(again, second, longTexts, nullptr, &cutTexts)) {
            target = std::move(second);
            return {GpxReadStatus::Read, {}, cutTexts};
        }
    }
    return {GpxReadStatus::Unreadable, error};
}

GpxReadResult ReadGpxFile(const QString &path, GpxSet &target, GpxLongTexts longTexts)
{
    const QFileInfo info(path);
    // An empty path, a missing path or a directory gives NoFile with no message.
    if (path.isEmpty() || !info.exists() || info.isDir())
        return {GpxReadStatus::NoFile, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {GpxReadStatus::Unreadable, file.errorString()};
    const GpxReadResult result = ReadGpxDocument(file.readAll(), target, true, longTexts);
    // With Keep no text is cut, so this message comes only with the other modes.
    if (result.cutTexts > 0) {
        // A window that only shows the texts leaves the file as it is; a copy that is written or
        // sent holds what was cut.
        const QString becomes = longTexts == GpxLongTexts::Show
                                    ? QStringLiteral("the window shows their first %1 characters and the file keeps "
                                                     "the whole text.")
                                    : QStringLiteral("only their first %1 characters are kept.");
        Messages::Show(QStringLiteral("%1 names or descriptions in %2 are longer than %3 characters: ")
                           .arg(result.cutTexts)
                           .arg(path)
                           .arg(kLongestText)
                       + becomes.arg(kLongestText));
    }
    return result;
}

namespace {

// sym stays whole, as the parser leaves it.
void CutPointTexts(GpxWaypoint &point)
{
    CutLongText(point.name);
    CutLongText(point.desc);
}

} // namespace

// Cuts in place every name and desc of the set, and each route name, the blank reserved entries
// included.
void CutLongTexts(GpxSet &set)
{
    for (GpxWaypoint &point : set.waypoints)
        CutPointTexts(point);
    for (GpxRoute &route : set.routes) {
        CutLongText(route.name);
        for (GpxRoutePoint &point : route.points)
            CutPointTexts(point);
    }
}

// For each index both lists have, a shown entry that equals the whole entry once that is cut gets
// the whole entry back; an entry changed since it was shown, or one past the end of whole, stays
// as shown.
QList<GpxWaypoint> WithWholeTexts(const QList<GpxWaypoint> &shown, const QList<GpxWaypoint> &whole)
{
    QList<GpxWaypoint> result = shown;
    for (qsizetype i = 0; i < result.size() && i < whole.size(); ++i) {
        GpxWaypoint cut = whole[i];
        CutPointTexts(cut);
        if (cut == result[i])
            result[i] = whole[i];
    }
    return result;
}

QString GpxReadFailureText(const QString &path, const GpxReadResult &result)
{
    // Two lines: the path, then the reader's error.
    return QStringLiteral("Cannot read the GPX file %1\n%2").arg(path, result.error);
}

// A missing file gives an empty list, not even the blank entry. A read that fails leaves the set
// as reset, so after the message the result is the single blank waypoint; a good read gives its
// waypoints followed by the blank.
QList<GpxWaypoint> LoadGpxWaypoints(const QString &path, GpxLongTexts longTexts)
{
    ResetWaypointList(DialogSpareWaypoints());
    GpxSet &set = DialogGpxSet();
    ResetGpxSet(set);
    const GpxReadResult result = ReadGpxFile(path, set, longTexts);
    if (result.status == GpxReadStatus::NoFile)
        return {};
    if (result.status == GpxReadStatus::Unreadable)
        Messages::Show(GpxReadFailureText(path, result));
    FinishWaypointList(set.waypoints);
    return set.waypoints;
}

// After this the routes list holds only routes with points, so index 0 is the first kept route,
// not a reserved one; if none is kept it is one blank route. The reserved route is kept, named
// baseName, when unnamed rte points fell into it. A failure shows no message; the caller gets the
// result.
GpxReadResult LoadRouteFile(const QString &path, const QString &baseName, GpxLongTexts longTexts)
{
    GpxSet &set = DialogGpxSet();
    ResetRouteList(set.routes);
    GpxReadResult result{GpxReadStatus::NoFile, {}};
    if (QFileInfo::exists(path))
        result = ReadGpxFile(path, set, longTexts);
    // Waypoints of a route file are dropped, leaving one blank.
    ResetWaypointList(set.waypoints);
    QList<GpxRoute> kept;
    for (GpxRoute &route : set.routes) {
        if (!route.HasPoints())
            continue;
        // A name that is blank up to its first NUL takes baseName.
        if (TrimAtNul(route.name).trimmed().isEmpty())
            route.name = baseName;
        kept.append(route);
    }
    if (kept.isEmpty())
        ResetRouteList(kept);
    set.routes = kept;
    return result;
}

// Reads lat and lon from the text before the first '>' of the line, in either quote; \b keeps
// attributes such as minlat from matching. Each value keeps only ASCII digits, '.' and '-', so
// lat="51.5 N" reads as 51.5.
bool ParseWptLine(QStringView line, float &lat, float &lon)
{
    const qsizetype close = line.indexOf(u'>');
    if (close < 0)
        return false;
    const QString tag = line.first(close).toString();
    static const QRegularExpression latAttribute(QStringLiteral(R"(\blat\s*=\s*(["'])(.*?)\1)"));
    static const QRegularExpression lonAttribute(QStringLiteral(R"(\blon\s*=\s*(["'])(.*?)\1)"));
    const QRegularExpressionMatch latMatch = latAttribute.match(tag);
    const QRegularExpressionMatch lonMatch = lonAttribute.match(tag);
    if (!latMatch.hasMatch() || !lonMatch.hasMatch())
        return false;
    auto numberText = [](QStringView value) {
        QString kept;
        for (const QChar c : value) {
            if ((c.isDigit() && c.unicode() < 128) || c == u'.' || c == u'-')
                kept += c;
        }
        return kept;
    };
    const QString latText = numberText(latMatch.capturedView(2));
    const QString lonText = numberText(lonMatch.capturedView(2));
    // lat and lon are written before the emptiness test, so they may change even when false is
    // returned.
    lat = Single(LeadingNumber(latText));
    lon = Single(LeadingNumber(lonText));
    return !latText.isEmpty() && !lonText.isEmpty();
}

bool CheckLatitudeText(QStringView text)
{
    if (text.isEmpty())
        return false;
    // A hemisphere letter must appear somewhere in the text, in either case.
    if (!text.contains(u'N', Qt::CaseInsensitive) && !text.contains(u'S', Qt::CaseInsensitive))
        return false;
    const float value = Single(LeadingNumber(text));
    // The bounds are strict, so a value of exactly 90 or -90 is refused.
    return value > -90 && value < 90;
}

bool CheckLongitudeText(QStringView text)
{
    if (text.isEmpty())
        return false;
    if (!text.contains(u'E', Qt::CaseInsensitive) && !text.contains(u'W', Qt::CaseInsensitive))
        return false;
    const float value = Single(LeadingNumber(text));
    // A zero without a decimal point is refused, so "0E" fails while "0.0E" passes; the bounds are
    // strict, as for latitude.
    if (!text.contains(u'.') && value == 0)
        return false;
    return value > -180 && value < 180;
}

} // namespace velmora
