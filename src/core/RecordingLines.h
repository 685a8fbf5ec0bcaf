#pragma once
// Recorded NMEA read back: the lines of a recording and its "$PVMLOG" comment sentences. The
// replay, the track windows and the Google Earth export read recordings through these, so
// every reader agrees on what a line and a comment are.
//
// A recording line ends in LF or CR LF and is Windows-1252; a line longer than 4096 bytes
// cannot come from a receiver and is skipped whole. Comment text is written with NMEA "^hh"
// escapes for the characters a sentence reserves; reading decodes them.

#include <QByteArray>
#include <QIODevice>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora {

// Lines of recordings passed over are logged here.
Q_DECLARE_LOGGING_CATEGORY(lcRecordingLines)

inline constexpr qsizetype kLongestRecordingLine = 4096;

// The extension of a recording's file, without its dot.
inline constexpr QStringView kRecordingExtension = u"nmea";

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

} // namespace velmora
