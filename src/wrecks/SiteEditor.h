#pragma once
// The dive-site editor's work without its window: the cursor over the rows of Sites, the texts
// of its boxes for a row, adding, saving and deleting rows, the position texts of its two
// position boxes, and its clipboard text.
//
// The cursor is the list of the rows' IDs in rowid order with a position: -1 before the first
// row, the row count after the last, on a row in between (an empty table stands before its
// first and after its last row at once). Save and delete act on the row WHERE ID = ?; every
// value is bound. Texts are cut to the column sizes: name 50, depth 15, seabed 25.

#include "platform/Database.h"
#include "records/ProgramState.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velmora {

// The texts of the editor's nine boxes.
struct SiteBoxes {
    QString name;
    QString latitude;
    QString longitude;
    QString depth;
    QString seabed;
    QString notes;
    QString additionalNotes;
    QString observations;
    QString location;
    friend bool operator==(const SiteBoxes &, const SiteBoxes &) = default;
};

// The failure of a cursor operation with no current row, as the editor's messages show it.
const DatabaseError &NoCurrentRecordError();

class SiteCursor {
public:
    // Opens the database (OpenSitesDatabase) and a cursor over all rows of Sites, standing on
    // the first row. Replaces an earlier database and cursor.
    bool open(const QString &path);
    bool isOpen() const { return m_db.isOpen(); }
    const DatabaseError &error() const { return m_error; }

    int rowCount() const { return int(m_ids.size()); }
    int position() const { return m_position; } // from 0; -1 or rowCount() off the rows
    bool bof() const { return m_ids.isEmpty() || m_position < 0; }
    bool eof() const { return m_ids.isEmpty() || m_position >= rowCount(); }
    bool onRow() const { return !bof() && !eof(); }

    void moveFirst() { m_position = m_ids.isEmpty() ? -1 : 0; }
    void moveLast() { m_position = m_ids.isEmpty() ? -1 : rowCount() - 1; }
    void moveNext() { m_position = std::min(m_position + 1, rowCount()); }
    void movePrevious() { m_position = std::max(m_position - 1, -1); }

    // The boxes of the current row, as the editor shows them; nothing off the rows or when the
    // row cannot be read. `lat` and `lon` receive the stored position when it has one.
    struct Row {
        SiteBoxes boxes;
        bool hasName = false;
        std::optional<double> latitude;
        std::optional<double> longitude;
    };
    std::optional<Row> current();

    // A new row from the boxes (blank boxes leave their columns empty); it joins the cursor at
    // its end. The cursor does not move.
    bool add(const SiteBoxes &boxes);
    // The current row from the boxes: name and position only when their boxes are not blank,
    // the other texts emptied when blank.
    bool save(const SiteBoxes &boxes);
    // Deletes the current row.
    bool remove();

private:
    bool fail(const DatabaseError &error);

    Database m_db;
    QList<int32_t> m_ids;
    int m_position = -1;
    DatabaseError m_error;
};

// Whether a box's text is empty or holds only blanks.
bool IsBlank(const QString &text);

// The boxes for a row shown in the editor, with what showing it leaves behind: the site's name
// in ImageFileName (the picture viewer's site) when it has one, and the chart mark on it when it
// has a position.
SiteBoxes ShowSiteRow(const SiteCursor::Row &row, ProgramState &state);

// "Record No  3 of 12", or "No records added yet" for an empty table.
QString SiteRecordText(const SiteCursor &cursor);

// Position texts of the two boxes: "50.25.410N", "001.18.110W". Minutes that round to 60 carry
// into the degrees (50.999996 shows "51.00.000N"), so a position on the globe is always shown as
// a text SitePositionFault accepts.
QString SiteLatitudeToText(double latitude);
QString SiteLongitudeToText(double longitude);
// Degrees from a box's text, read in double precision: degrees before the first ".", minutes
// after it, each "S" ("W") turning the sign over. Never fails; unreadable text gives 0.
double ParseSiteLatitude(const QString &text);
double ParseSiteLongitude(const QString &text);

// Whether the two position boxes hold a place, in the form the other position boxes take
// (ParseLatitudeText's well-formed test): degrees up to 90 (180), ".", whole minutes below 60,
// optionally "." and thousandths of a minute, then the hemisphere letter (50.25.750N). Save,
// Send Coords to GPS and the Google Earth export refuse anything else, which would store, send or
// write a position off the globe.
// A blank box passes when `blankAccepted` (a save leaves its column as it is). The message
// names the first box at fault, latitude first; nothing when both pass.
std::optional<QString> SitePositionFault(const QString &latitude, const QString &longitude, bool blankAccepted);

// What the key filters of the position boxes make of a typed character: itself, its upper case
// for a hemisphere letter, or nothing (dropped, with a beep).
std::optional<QChar> FilterLatitudeKey(QChar c);
std::optional<QChar> FilterLongitudeKey(QChar c);

// The clipboard text of the site on show: its non-blank fields as "label<TAB>text" lines, three
// line breaks, the notes, two line breaks, the observations, two line breaks (CR LF each).
QString SiteClipboardText(const SiteBoxes &boxes);

// The boxes of the wreck handed over by the wreck details window: name, position, depth and sea
// bed from WreckDetailFields, and the wreck's report appended to what the additional-notes box
// holds, a line each.
SiteBoxes WreckHandOverBoxes(const QString &additionalNotesBefore);

} // namespace velmora
