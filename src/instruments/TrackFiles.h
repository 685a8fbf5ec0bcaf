#pragma once
// NMEA recordings read back: the files of the "Tracks" folder (one sentence a line, ".nmea"),
// their lines, their "$PVMLOG" comment groups, and the track and comments they hold. The
// replay, the track windows and the Google Earth export read recordings through these, so
// every reader agrees on what a line, a fix and a comment are.
//
// A recording line ends in LF or CR LF and is Windows-1252; a line longer than 4096 bytes
// cannot come from a receiver and is skipped whole. Comment text is written with NMEA "^hh"
// escapes for the characters a sentence reserves; reading decodes them.

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace velmora {

inline constexpr qsizetype kLongestRecordingLine = 4096;

// <DataFolder>/VelmoraFiles/Tracks
QString TracksFolder();

// The recording of that name (without folder and extension, trimmed): <Tracks>/<name>.nmea,
// an existing file whose name differs only in case taken instead. Empty when the name is not a
// bare file name (a folder separator, "..", NUL), so nothing outside the folder is ever read or
// written.
QString RecordingPath(const QString &name);

// Lines of a recording one at a time, from the device's present position.
class RecordingLineReader {
public:
    explicit RecordingLineReader(QIODevice &device) : m_device(device) {}
    // The next line that fits, without its line end; false at the end of the file or when the
    // device fails (Failed() then tells).
    bool Next(QString &line);
    bool Failed() const { return m_failed; }

private:
    QIODevice &m_device;
    QByteArray m_buffer;
    bool m_failed = false;
};

// Every line of a recording; false with the reason when the file cannot be opened.
bool ReadRecordingLines(const QString &path, QStringList &lines, QString *error = nullptr);

// Comment text to and from a sentence: "*", "$", "!", "\", "^", "~" and control characters
// become "^" and two upper-case hexadecimal digits; decoding turns every "^hh" back and leaves
// any other "^" as it stands.
QString EncodeCommentText(QStringView text);
QString DecodeCommentText(QStringView text);

// One "$PVMLOG" line of a comment group.
struct LogCommentLine {
    int Number = 0; // 1 the position sentence, 2 to 6 the comment's lines 1 to 5
    // Number 1: the fields as written, and the position they give.
    QString LatField;      // "5025.41"
    QString LatHemisphere; // "N"
    QString LonField;      // "00118.11"
    QString LonHemisphere; // "W"
    QString Date;          // ddmmyy, at most 6 characters
    QString Time;          // up to the "*"
    float Lat = 0;
    float Lon = 0;
    // Numbers 2 to 6: the decoded text.
    QString Text;
};

enum class CommentLineKind {
    Other,      // not a comment line, or one with a sentence number outside 1 to 6: skip it
    Comment,    // read into the record
    EndsLoading // a damaged comment line (too short for its fields, no "*" after its text)
};

// Reads a recording line as a comment sentence.
CommentLineKind ReadLogCommentLine(QStringView line, LogCommentLine &comment);

// Appends the good RMC fixes of the recording to TrackPoints and leaves the fix of ProgramState
// at the last of them (GPSNewFix cleared when the last RMC was not good). Nothing for an empty
// name; a missing or unreadable file ends the loading silently.
void LoadTrackFile(const QString &name);

// Replaces TrackComments with the comments of the recording (nothing for an empty name).
void LoadTrackComments(const QString &name);

} // namespace velmora
