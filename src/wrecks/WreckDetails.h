#pragma once
// One wreck or obstruction of the area database as the wreck details window shows it: the
// labelled details lines with every code in words, the texts of its three boxes, and the report
// lines that its clipboard copy and printout use and the dive-site editor keeps as notes.
//
// The window reads a wreck with ReadWreckDetails, shows what it returns, hands the position,
// depth and sea bed to the chart mark and to the dive-site editor with ApplyWreckDetails, and
// makes the report with FormatSurveyDetails from what its controls then hold.
//
// A missing value (NULL), a value of the wrong type or a number that is not finite reads as not
// recorded: the line that needs it says so or is left out, and the details go on. A code beyond
// its column's width gives its table's fall-through text. Only an area database that cannot be
// opened, a statement that fails or a column that the table lacks ends the read with a failure;
// the lines added before it stay.

#include "chart/ReadDataBases.h"
#include "platform/Database.h"
#include "records/ProgramState.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace velmora {

// The title of the failure message of a wreck read.
QString WreckDetailsReadTitle(); // "Get Wreck Details from Database"

struct WreckDetails {
    bool found = false;    // a row had the id; without one nothing else is set
    QString name;          // text of name, for the name box and the waypoint name
    QString ukhoReference; // text of wreck_id
    QStringList lines;     // the details lines, in the order they are shown
    QString circumstances; // circumstances_of_loss
    QString survey;        // surveying_details
    bool hasPosition = false; // latitude above 0
    float latitude = 0;       // degrees; 0 without a position
    float longitude = 0;
    QString latitudeText;  // "50.25.41N"; empty without a position
    QString longitudeText; // "001.18.11W"
    QString depthText;     // "23.2" or "Not Recorded"
    QString seabedText;    // the sea-bed words; empty without a bottom texture
    DatabaseError error;   // set when the read failed; the lines before the failure are kept
};

// A details line: label, one or two tabs, " :  ", a tab and the value.
QString WreckDetailsLine(const QString &label, int tabs, const QString &value);

// Reads the wreck `id` ("SELECT * FROM wrecks where id = ?") from the area database of the sea
// area. Nothing is shown here: the caller reports `error` under WreckDetailsReadTitle().
WreckDetails ReadWreckDetails(const QString &seaAreaName, int32_t id);

// The report: element 0 empty, then each details line as its label padded to 20 characters, a
// tab and the rest of the line from its first colon; a line of one blank with the circumstances
// wrapped; an empty line, a line of one blank, "SURVEY DETAILS " and the survey text without
// its line breaks, every second asterisk kept, wrapped; and an empty line.
// Wrapping: an asterisk begins an item two lines down; a line breaks after a blank from its
// 71st character on, and after its 81st character in any case.
QStringList FormatSurveyDetails(const QStringList &detailLines, const QString &circumstances,
                                const QString &survey);

// The sixteen texts the wreck window hands to the dive-site editor: 0 the name chosen for the
// site, 1 latitude text, 2 longitude text, 3 depth text, 5 sea-bed text.
QStringList &WreckDetailFields();
// The report of the wreck on show, element 0 empty.
QStringList &SurveyDetailLines();

// What a shown wreck leaves behind: fields 0, 1, 2, 3 and 5 from this wreck (1, 2 and 5 empty
// when it has no position or no sea bed, so no other wreck's position is ever handed on), and
// the chart mark on the wreck when it has a position. A wreck without one leaves the mark
// where it was.
void ApplyWreckDetails(const WreckDetails &details, ProgramState &state);

// The wrecks of `wrecks` (entries 1 to the last) closer than `range` nautical miles to the point,
// in table order, and the position of the nearest measured one (in range or not).
struct WrecksNearPoint {
    QList<int32_t> ids;
    bool anyMeasured = false;
    float nearestLat = 0;
    float nearestLon = 0;
};
WrecksNearPoint FindWrecksNear(const QList<WreckRecord> &wrecks, float lat, float lon, float range);

// The chart's wreck-at-cursor list: WreckIdList := the ids near the point followed by the spare
// 0 (only the spare when the wreck layer is hidden); the chart mark is switched on when a wreck
// is in range and goes to the nearest wreck (0, 0 when none was measured).
void ListWrecksAtPoint(bool wrecksShown, float lat, float lon, float range, ProgramState &state);

// The number of wrecks in a wreck list: the chart's list ends with a spare 0, which is no wreck
// (keys count from 1), the search's list has none.
int WreckListCount(const QList<int32_t> &ids);

// The data's notice that goes with every copy and printout of wreck details: three lines naming
// where the area's data comes from, its licences and credits. The printed form's last line says
// more than the clipboard's.
QStringList WreckDataNotice(const QString &seaAreaName, bool printed);

} // namespace velmora
