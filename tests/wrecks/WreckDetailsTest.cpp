/*
 * Tests the wreck code tables, the reading of one wreck's details from an area database into
 * labelled lines, the hand-over of a shown wreck into program state, the survey report layout, the
 * listing of chart wrecks near a point, and the data notice. Reading tests build an area with
 * test::ProgramFolder, whose rows take the fixture's default values except where a column is
 * given. test::ScriptedMessages captures messages so tests can check that none were shown.
 * Expected dates come from python3 through test::RunOracle. The near-point test sets the shared
 * ChartWrecks table and empties it again afterwards.
 */
#include "wrecks/WreckCodeTables.h"
#include "wrecks/WreckDetails.h"

#include "TestSupport.h"
#include "WreckFixture.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace velmora {
namespace {

using test::AreaFormat;

// ---- Code tables --------------------------------------------------------------------------

TEST(WreckCodeTables, EachTableHasItsOwnWordsAndItsOwnFallThrough)
{
    // Each case names its table for the failure trace, gives a lookup widened to an int32_t code,
    // and gives the code and the words expected for it.
    struct Case {
        const char *table;
        std::function<QString(int32_t)> lookup;
        int32_t code;
        const char *text;
    };
    // Adapts a lookup taking int16_t to the common int32_t signature by narrowing the code; every
    // code given to these lookups fits in int16_t.
    const auto sixteen = [](QString (*f)(int16_t)) { return [f](int32_t code) { return f(int16_t(code)); }; };
    // The cases probe each table at its edges: the last code inside, the first outside, zero and
    // negative codes, and codes inside a range that give empty text (sea bed 10, 12, 13, 15 and 16
    // while 9 and 18 have words).
    const Case cases[] = {
        {"wreck category", WreckCategoryText, 1, "Non dangerous wreck"},
        {"wreck category", WreckCategoryText, 5, "Wreck showing any portion of hull or superstructure"},
        {"wreck category", WreckCategoryText, 6, "Un categorised"},
        {"wreck category", WreckCategoryText, 0, "Un categorised"},
        {"wreck category", WreckCategoryText, -1, "Un categorised"},
        {"obstruction category", ObstructionCategoryText, 10, "Boom"},
        {"obstruction category", ObstructionCategoryText, 501, "well protection structure"},
        {"obstruction category", ObstructionCategoryText, 509, "sundry objects"},
        {"obstruction category", ObstructionCategoryText, 11, "Uncategorised"},
        {"status", WreckStatusText, 9, "mandatory"},
        {"status", WreckStatusText, 10, "Not classified"},
        {"status", WreckStatusText, 11, "extinguished"},
        {"status", WreckStatusText, 505, "dead"},
        {"status", WreckStatusText, 506, "lifted"},
        {"status", WreckStatusText, 510, "suspended"},
        {"status", WreckStatusText, 511, "Not classified"},
        {"position method", PositionMethodText, 22, "Ships Inertial Dezudazere System"},
        {"position method", PositionMethodText, 26, "Triangulation"},
        {"position method", PositionMethodText, 27, "Not Specified"},
        {"sounding technique", sixteen(SoundingTechniqueText), 14, "computer generated"},
        {"sounding technique", sixteen(SoundingTechniqueText), 15, ""},
        {"sounding quality", sixteen(SoundingQualityText), 7, "least depth unknown, safe clearance at depth shown"},
        {"sounding quality", sixteen(SoundingQualityText), 12, ""},
        {"water level", sixteen(WaterLevelEffectText), 7, "floating"},
        {"water level", sixteen(WaterLevelEffectText), 8, ""},
        {"vertical datum", sixteen(VerticalDatumText), 25, "International Great Lakes Datum 1985 (IGLD 1985)"},
        {"vertical datum", sixteen(VerticalDatumText), 31, ""},
        {"vertical datum", sixteen(VerticalDatumText), 500, ""},
        {"vertical datum", sixteen(VerticalDatumText), 501, "Mean Tide Level"},
        {"sea bed", sixteen(SeabedText), 9, "rock"},
        {"sea bed", sixteen(SeabedText), 10, ""},
        {"sea bed", sixteen(SeabedText), 12, ""},
        {"sea bed", sixteen(SeabedText), 13, ""},
        {"sea bed", sixteen(SeabedText), 15, ""},
        {"sea bed", sixteen(SeabedText), 16, ""},
        {"sea bed", sixteen(SeabedText), 18, "boulder"},
        {"magnetic anomaly", sixteen(MagneticAnomalyText), 0, "No Data"},
        {"magnetic anomaly", sixteen(MagneticAnomalyText), 1, "No Data"},
        {"magnetic anomaly", sixteen(MagneticAnomalyText), 501, "nil"},
        {"magnetic anomaly", sixteen(MagneticAnomalyText), 504, "strong"},
        {"magnetic anomaly", sixteen(MagneticAnomalyText), 505, "No Data"},
    };
    // One test covers every table, so the trace names the table and code of any failing case.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.code));
        EXPECT_EQ(c.lookup(c.code), QString::fromUtf8(c.text));
    }
}

// The flag lookup does no case folding or trimming: lower case, a leading or trailing blank, a
// third letter or an empty code all give "unknown".
TEST(WreckCodeTables, FlagsMatchTheExactTwoLetterCode)
{
    const std::pair<const char *, const char *> cases[] = {
        {"GB", "United Kingdom"},
        {"KP", "Korea (Democratic Peoples Republic of)"},
        {"KR", "Korea (Republic of)"},
        {"CS", "Serbia and Montenegro"},
        {"CI", "Côte d’Ivoire"},
        {"TT", "Trinidad & Tobago"},
        {"gb", "unknown"},
        {"GB ", "unknown"},
        {" GB", "unknown"},
        {"GBR", "unknown"},
        {"", "unknown"},
    };
    // The code is streamed into the failure message so a failing case can be identified.
    for (const auto &[code, text] : cases)
        EXPECT_EQ(FlagCountryText(QString::fromUtf8(code)), QString::fromUtf8(text)) << code;
}

// ---- Details lines ------------------------------------------------------------------------

QString Line(const char *label, int tabs, const QString &value)
{
    // Builds a details line in the layout the reader is expected to produce: label, `tabs` tab
    // characters, the " :  \t" separator, then the value. For example Line("Depth", 2, "23.2
    // Metres") gives "Depth\t\t :  \t23.2 Metres".
    return QString::fromLatin1(label) + QString(tabs, u'\t') + QStringLiteral(" :  \t") + value;
}

// The day of a Julian day number by Python's calendar: ordinal 1 is 1 January of year 1, Julian
// day 1721426.
QString PythonDate(int julianDay)
{
    // Python's fromordinal counts ordinal 1 as 1 January of year 1, so subtracting 1721425 turns
    // Julian day 1721426 into ordinal 1. For 2430000 the ordinal is 708575, printed unpadded as
    // day/month/year, which is "5/1/1941".
    const std::optional<QByteArray> out = test::RunOracle(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import datetime; d = datetime.date.fromordinal(%1 - 1721425); "
                                              "print(f'{d.day}/{d.month}/{d.year}')")
                                   .arg(julianDay)});
    // Gives an empty string when the oracle yields no output.
    return out ? QString::fromLatin1(*out).trimmed() : QString();
}

// Parameterised by area format, so each test body runs once against a Sqlite area and once against
// a Jet area.
class WreckDetailsRead : public ::testing::TestWithParam<AreaFormat> {
protected:
    test::ProgramFolder m_folder;
    test::ScriptedMessages m_messages;
};

TEST_P(WreckDetailsRead, AWreckShowsEveryLineInWordsInItsOrder)
{
    // Writes one row whose columns all take the fixture's defaults, so the expected lines below
    // are the defaults shown in words.
    m_folder.writeWrecks({{}}, GetParam());
    const WreckDetails w = ReadWreckDetails(test::kWreckArea, 1);
    ASSERT_TRUE(w.found);
    EXPECT_FALSE(w.error.isError());
    // Short labels get two tabs and longer ones one, and "Vessel Type" is expected twice, once
    // after Date Sunk and once after Cargo.
    const QStringList expected{
        Line("Vessel Name", 1, "MARY ROSE"),
        Line("Depth", 2, "23.2 Metres"),
        Line("Date Sunk", 1, PythonDate(2430000)),
        Line("Vessel Type", 1, "STEAM SHIP"),
        Line("Position", 2, "50.25.41N, 001.18.11W"),
        Line("Magnetic Anomaly", 1, "slight"),
        Line("Cargo", 2, "COAL"),
        Line("Vessel Type", 1, "STEAM SHIP"),
        Line("Vessel Flag", 1, "United Kingdom"),
        Line("Wreck Category", 1, "Dangerous wreck"),
        Line("Wreck Status", 1, "permanent"),
        Line("Sea Bed", 2, "sand"),
        Line("UKHO Reference", 1, "UKHO 1"),
        Line("Position quality", 1, "Global Positioning System"),
        Line("Depth Method", 1, "found by echo-sounder/precision depth recorder"),
        Line("Depth Quality", 1, "depth known"),
        Line("Depth Accuracy", 1, "0.5 Metres"),
        Line("Effect of tides", 1, "always under water/submerged"),
        Line("Vertical Datum", 1, "Lowest Astronomical Tide"),
        Line("Reported Year", 1, "1998"),
        Line("Length", 2, "45.6 Metres"),
        Line("Beam", 2, "8.2 Metres"),
        Line("Draught", 2, "3.1 Metres"),
        Line("Sonar length", 1, "40.0 Metres"),
        Line("Sonar width", 1, "7.5 Metres"),
        Line("Shadow height", 1, "2.3 Metres"),
        Line("Orientation", 1, "046°"),
        Line("Tonnage", 2, "1234"),
    };
    // Checks the oracle itself, so a wrong day mapping in the Python call is told apart from a
    // wrong date from the reader.
    EXPECT_EQ(PythonDate(2430000), QStringLiteral("5/1/1941"));
    EXPECT_EQ(w.lines, expected);
    EXPECT_EQ(w.circumstances, QStringLiteral("Sunk by a mine."));
    EXPECT_EQ(w.survey, QStringLiteral("**Surveyed in 1998."));
    // depthText holds the bare number without the " Metres" unit that the Depth line carries.
    EXPECT_EQ(w.depthText, QStringLiteral("23.2"));
    EXPECT_EQ(w.seabedText, QStringLiteral("sand"));
    EXPECT_TRUE(w.hasPosition);
    EXPECT_EQ(w.latitudeText, QStringLiteral("50.25.41N"));
    EXPECT_EQ(w.longitudeText, QStringLiteral("001.18.11W"));
    // A complete, valid row must be read without showing any message.
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(SqliteAndJet, WreckDetailsRead, ::testing::Values(AreaFormat::Sqlite, AreaFormat::Jet));

// Reads one value at a time from an area holding a single row built from the case's column.
class WreckDetailsValues : public ::testing::Test {
protected:
    // The value shown on the line with `label`, or nothing when the line is left out.
    std::optional<QString> valueOf(const QVariantMap &row, const char *label)
    {
        // Each call rewrites the area with just this row, so a value from an earlier case never
        // carries into the next one.
        m_folder.writeWrecks({row});
        m_last = ReadWreckDetails(test::kWreckArea, 1);
        EXPECT_TRUE(m_last.found);
        // The label is the text before the first tab. The value is everything after the first " :
        // \t", so a value that itself contains the separator stays whole.
        for (const QString &line : m_last.lines) {
            if (line.section(u'\t', 0, 0) == QLatin1String(label))
                return line.section(QStringLiteral(" :  \t"), 1);
        }
        // nullopt means the reader left the line out. This differs from a line with an empty
        // value, which gives an empty QString.
        return std::nullopt;
    }

    test::ProgramFolder m_folder;
    test::ScriptedMessages m_messages;
    WreckDetails m_last;
};

TEST_F(WreckDetailsValues, LimitsDecideWhatIsShown)
{
    // A null QVariant stands for a NULL column value.
    const QVariant null;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *column;
        QVariant value;
        const char *label;
        std::optional<QString> shown; // nothing: the line is left out
    };
    // Worked edges: depth is shown only when positive and below 990. Cargo needs at least two
    // characters. Orientation 360.4 shows as "360°" while 361 and 0.1 are left out. Length 0.1 is
    // left out but 0.11 shows as "0.1 Metres", so the limit tests the raw value, not the
    // one-decimal display. Depth accuracy 0.15 rounds up to 0.2. A status beyond int32_t reads as
    // "Not classified". Bottom texture 70000 gives an empty Sea Bed line while 0 leaves the line
    // out.
    const Case cases[] = {
        {"depth", 989.9, "Depth", QStringLiteral("989.9 Metres")},
        {"depth", 990.0, "Depth", QStringLiteral("Not Recorded")},
        {"depth", 0.0, "Depth", QStringLiteral("Not Recorded")},
        {"depth", null, "Depth", QStringLiteral("Not Recorded")},
        {"depth", "deep", "Depth", QStringLiteral("Not Recorded")},
        {"depth", inf, "Depth", QStringLiteral("Not Recorded")},
        {"date_sunk", 1000, "Date Sunk", QStringLiteral("Not Recorded")},
        {"date_sunk", 2451545, "Date Sunk", PythonDate(2451545)},
        {"date_sunk", 2430360, "Date Sunk", PythonDate(2430360)},
        {"date_sunk", 1e12, "Date Sunk", QStringLiteral("Not Recorded")},
        {"cargo", "C", "Cargo", QStringLiteral("No Data available")},
        {"cargo", "CO", "Cargo", QStringLiteral("CO")},
        {"cargo", null, "Cargo", QStringLiteral("No Data available")},
        {"orientation", 361.0, "Orientation", std::nullopt},
        {"orientation", 360.4, "Orientation", QStringLiteral("360°")},
        {"orientation", 0.1, "Orientation", std::nullopt},
        {"orientation", inf, "Orientation", std::nullopt},
        {"Length", 0.1, "Length", std::nullopt},
        {"Length", 0.11, "Length", QStringLiteral("0.1 Metres")},
        {"depth_accuracy", 0.15, "Depth Accuracy", QStringLiteral("0.2 Metres")},
        {"Flag", "gb", "Vessel Flag", QStringLiteral("unknown")},
        {"Flag", null, "Vessel Flag", QStringLiteral("unknown")},
        {"status", null, "Wreck Status", QStringLiteral("Not classified")},
        {"status", 10, "Wreck Status", QStringLiteral("Not classified")},
        {"status", 3000000000LL, "Wreck Status", QStringLiteral("Not classified")},
        {"bottom_texture", 70000, "Sea Bed", QString()},
        {"bottom_texture", 0, "Sea Bed", std::nullopt},
        {"magnetic_anomaly", 70000, "Magnetic Anomaly", QStringLiteral("No Data")},
        {"obstruction_category", 502, "Obstruction Category", QStringLiteral("subsea installation")},
        {"position_method", 0, "Position quality", std::nullopt},
        {"position_method", null, "Position quality", std::nullopt},
        {"position_method", 99, "Position quality", QStringLiteral("Not Specified")},
        {"water_level_effect", 0, "Effect of tides", std::nullopt},
        {"reported_year", 0, "Reported Year", std::nullopt},
        {"tonnage", 12.5, "Tonnage", QStringLiteral("12.5")},
        {"name", null, "Vessel Name", QString()},
        {"latitude", 0.0, "Position", std::nullopt},
        {"latitude", -12.0, "Position", std::nullopt},
        {"latitude", null, "Position", std::nullopt},
        {"latitude", "north", "Position", std::nullopt},
    };
    for (const Case &c : cases) {
        // The trace shows the value through QVariant::toString, so a null value appears as an
        // empty string.
        SCOPED_TRACE(std::string(c.column) + " = " + c.value.toString().toStdString());
        EXPECT_EQ(valueOf({{QString::fromLatin1(c.column), c.value}}, c.label), c.shown);
    }
    // None of the bad or out-of-range values may raise a message.
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(WreckDetailsValues, AMissingColumnEndsTheReadKeepingTheLinesBeforeIt)
{
    // An area lacking bottom_texture: the read stops at Sea Bed, the twelfth line, and keeps the
    // eleven before it, from Vessel Name to Wreck Status, while reporting error 3265.
    m_folder.writeWrecks({{}}, AreaFormat::Sqlite, {"bottom_texture"});
    const WreckDetails w = ReadWreckDetails(test::kWreckArea, 1);
    EXPECT_EQ(w.error.number, 3265);
    EXPECT_EQ(w.lines.size(), 11);
    EXPECT_EQ(w.lines.last(), Line("Wreck Status", 1, "permanent"));

    // Without latitude the same error comes back, but the wreck counts as not found and no lines
    // are kept.
    m_folder.writeWrecks({{}}, AreaFormat::Sqlite, {"latitude"});
    const WreckDetails keyMissing = ReadWreckDetails(test::kWreckArea, 1);
    EXPECT_EQ(keyMissing.error.number, 3265);
    EXPECT_FALSE(keyMissing.found);
    EXPECT_TRUE(keyMissing.lines.isEmpty());

    // An id with no row is not an error; the wreck is just not found.
    m_folder.writeWrecks({{}});
    const WreckDetails noRow = ReadWreckDetails(test::kWreckArea, 99);
    EXPECT_FALSE(noRow.found);
    EXPECT_FALSE(noRow.error.isError());

    // An area name with no database file reports kDatabaseFileNotFound.
    const WreckDetails noArea = ReadWreckDetails(QStringLiteral("No Such Area"), 1);
    EXPECT_EQ(noArea.error.number, kDatabaseFileNotFound);
}

TEST_F(WreckDetailsValues, HugeSurveyTextsAreReadWhole)
{
    // The item is 24 characters, so 100000 repeats make 2.4 million characters.
    const QString survey = QStringLiteral("*Item with a long text. ").repeated(100000); // 2.4 MB
    m_folder.writeWrecks({{{"surveying_details", survey}}});
    const WreckDetails w = ReadWreckDetails(test::kWreckArea, 1);
    EXPECT_EQ(w.survey, survey);
    const QStringList report = FormatSurveyDetails(w.lines, w.circumstances, w.survey);
    // Every second asterisk stays, each beginning an item two lines down.
    EXPECT_GT(report.size(), 100000);
}

// ---- What a shown wreck leaves behind -----------------------------------------------------

TEST(WreckHandOver, AWreckWithoutAPositionLeavesNoOtherWrecksPosition)
{
    // Two rows: the first takes every default; the second has id 2, its own name, a null latitude
    // and a bottom texture of 0, which leaves its Sea Bed line out.
    test::ProgramFolder folder;
    test::ScriptedMessages messages;
    folder.writeWrecks({{}, {{"iD", 2}, {"name", "NO POSITION"}, {"latitude", QVariant()}, {"bottom_texture", 0}}});
    ProgramState state;
    // ApplyWreckDetails fills the shared WreckDetailFields list and the highlight in `state` from
    // one read.
    ApplyWreckDetails(ReadWreckDetails(test::kWreckArea, 1), state);
    // The first six fields are name, latitude text, longitude text, depth text, an empty fifth
    // field and sea bed text.
    EXPECT_EQ(WreckDetailFields().mid(0, 6),
              QStringList({"MARY ROSE", "50.25.41N", "001.18.11W", "23.2", QString(), "sand"}));
    EXPECT_EQ(state.HighlightOn, -1);
    EXPECT_FLOAT_EQ(state.HighlightLat, 50.4235f);

    const WreckDetails second = ReadWreckDetails(test::kWreckArea, 2);
    EXPECT_FALSE(second.hasPosition);
    ApplyWreckDetails(second, state);
    // The second wreck clears the position and sea bed fields. Its depth is still the default
    // 23.2.
    EXPECT_EQ(WreckDetailFields().mid(0, 6),
              QStringList({"NO POSITION", QString(), QString(), "23.2", QString(), QString()}));
    // The chart keeps marking the last wreck that had a position.
    EXPECT_FLOAT_EQ(state.HighlightLat, 50.4235f);
}

// ---- The report ---------------------------------------------------------------------------

TEST(WreckReport, LabelsArePaddedAndTextsWrapAsTheReportLaysThemOut)
{
    // Report lines pad each label with blanks to 20 characters before a tab. "Depth" is 5
    // characters and gets 15 blanks; "Obstruction Category" is exactly 20 and gets none.
    const QStringList details{Line("Depth", 2, "Not Recorded"), Line("Obstruction Category", 1, "crib")};
    const QStringList report = FormatSurveyDetails(details, QString(), QString());
    EXPECT_EQ(report[1], QStringLiteral("Depth") + QString(15, u' ') + QStringLiteral("\t:  \tNot Recorded"));
    EXPECT_EQ(report[2], QStringLiteral("Obstruction Category\t:  \tcrib"));

    // An empty window: a blank line, an empty line, a blank line, the heading, two empty lines.
    EXPECT_EQ(FormatSurveyDetails({}, {}, {}),
              QStringList({QString(), " ", QString(), " ", "SURVEY DETAILS ", QString(), QString()}));

    // circumstancesLines runs from index 1 up to three lines before the heading, leaving the blank
    // line and the " " line that precede the heading out. surveyLines runs from just after the
    // heading up to, but not including, the final empty line.
    struct Case {
        const char *name;
        QString circumstances;
        QString survey;
        QStringList circumstancesLines; // from the blank line on
        QStringList surveyLines;        // after the heading, before the last empty line
    };
    // 200 characters with no blank cannot break at a blank, so they are cut into pieces of 81, 81
    // and 38.
    const QString word(200, u'x');
    // In the survey each "**" becomes an item break that keeps one asterisk, giving "A", "", "*B",
    // "", "*C". The circumstances keep both asterisks, each on its own line. Line breaks stay in
    // the circumstances, but the survey drops them, so "c\r\nd" becomes "cd".
    const Case cases[] = {
        {"survey asterisks are thinned", {}, "A**B**C", {" "}, {"A", "", "*B", "", "*C"}},
        {"circumstances keep both asterisks", "A**B", {}, {" A", "", "*", "", "*B"}, {""}},
        {"a word without blanks", {}, word, {" "}, {word.left(81), word.mid(81, 81), word.mid(162)}},
        {"line breaks go from the survey only", "a\r\nb", "c\r\nd", {" a\r\nb"}, {"cd"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = FormatSurveyDetails({}, c.circumstances, c.survey);
        // The heading's position anchors both slices, whatever the circumstances block's length.
        const qsizetype heading = lines.indexOf(QStringLiteral("SURVEY DETAILS "));
        ASSERT_GT(heading, 0);
        EXPECT_EQ(lines.mid(1, heading - 3), c.circumstancesLines);
        EXPECT_EQ(lines.mid(heading + 1, lines.size() - heading - 2), c.surveyLines);
        EXPECT_EQ(lines.last(), QString());
    }
}

TEST(WreckReport, ALongLineBreaksAfterABlankFromItsSeventyFirstCharacter)
{
    // Characters 1 to 69 are "a", 70 is a blank, 71 and 72 are "bb", 73 is a blank, and 74 and 75
    // are "cc". The line breaks at the blank at 73 and keeps it on the first line.
    const QString text = QString(69, u'a') + QStringLiteral(" bb cc");
    const QStringList lines = FormatSurveyDetails({}, {}, text);
    const qsizetype heading = lines.indexOf(QStringLiteral("SURVEY DETAILS "));
    // Characters 70 (a blank) does not break; the blank at 73 does.
    EXPECT_EQ(lines.mid(heading + 1, 2), QStringList({QString(69, u'a') + QStringLiteral(" bb "), "cc"}));
}

// ---- The chart's wrecks near a point ------------------------------------------------------

TEST(WrecksNearPoint, TheListIsInTableOrderWithASpareAndTheMarkOnTheNearest)
{
    // Builds a blank record carrying only an id and a position.
    auto wreck = [](int32_t id, float lat, float lon) {
        WreckRecord w = WreckRecord::Blank();
        w.iD = id;
        w.latitude = lat;
        w.longitude = lon;
        return w;
    };
    // One minute of latitude is one nautical mile.
    ChartWrecks() = {WreckRecord::Blank(), wreck(7, 50.04f, -1.0f), wreck(3, 50.01f, -1.0f), wreck(9, 50.5f, -1.0f),
                     wreck(4, 49.98f, -1.0f)};
    ProgramState state;
    // Within 2 miles of 50.0N: id 3 at 0.6 miles and id 4 at 1.2 miles. Id 7 at 2.4 miles and id 9
    // at 30 miles are out. The list keeps table order, not distance order, and ends with a spare
    // 0, and the mark goes to the nearest wreck, id 3.
    ListWrecksAtPoint(true, 50.0f, -1.0f, 2.0f, state);
    EXPECT_EQ(WreckIdList(), QList<int32_t>({3, 4, 0}));
    // WreckListCount leaves the trailing spare entry out of the count.
    EXPECT_EQ(WreckListCount(WreckIdList()), 2);
    EXPECT_EQ(state.HighlightOn, -1);
    EXPECT_FLOAT_EQ(state.HighlightLat, 50.01f);

    ProgramState far;
    // No wreck lies within 2 miles of 40.0N. The list holds only the spare, HighlightOn is 0, and
    // the nearest wreck's latitude is still recorded.
    ListWrecksAtPoint(true, 40.0f, -1.0f, 2.0f, far);
    EXPECT_EQ(WreckIdList(), QList<int32_t>({0}));
    EXPECT_EQ(WreckListCount(WreckIdList()), 0);
    EXPECT_EQ(far.HighlightOn, 0);
    EXPECT_FLOAT_EQ(far.HighlightLat, 49.98f); // the nearest, out of range

    ProgramState hidden;
    // With the first argument false, nothing is listed and the highlight latitude stays at zero.
    ListWrecksAtPoint(false, 50.0f, -1.0f, 2.0f, hidden);
    EXPECT_EQ(WreckIdList(), QList<int32_t>({0}));
    EXPECT_EQ(hidden.HighlightLat, 0.0f);
    // Empties the shared chart table so later tests do not see these wrecks.
    ChartWrecks() = {WreckRecord::Blank()};

    EXPECT_EQ(WreckListCount({5, 6}), 2); // a search's list has no spare
}

TEST(WreckNotice, TheSampleAreaNamesItsSourcesAndPrintsMore)
{
    // The printed notice has the same three lines as the clipboard one, with a longer third line
    // that begins with the clipboard's third line.
    const QStringList clipboard = WreckDataNotice(QStringLiteral("Sample Chart"), false);
    const QStringList printed = WreckDataNotice(QStringLiteral("Sample Chart"), true);
    ASSERT_EQ(clipboard.size(), 3);
    ASSERT_EQ(printed.size(), 3);
    EXPECT_EQ(clipboard.mid(0, 2), printed.mid(0, 2));
    EXPECT_TRUE(printed[2].startsWith(clipboard[2]));
    EXPECT_GT(printed[2].size(), clipboard[2].size());
    EXPECT_TRUE(clipboard.join(u' ').contains(QStringLiteral("Sample Chart Sources.txt")));
    EXPECT_TRUE(clipboard.join(u' ').contains(QStringLiteral("CC BY 4.0")));
    // For another area the first line quotes the area's name.
    EXPECT_TRUE(WreckDataNotice(QStringLiteral("Channel"), false).first().contains(QStringLiteral("\"Channel\"")));
}

} // namespace
} // namespace velmora
