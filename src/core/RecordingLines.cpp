/*
 * Reads recordings line by line and reads their "$PVMLOG" comment sentences. RecordingLineReader
 * reuses one byte buffer, strips LF or CR LF, skips over-long lines and decodes the rest from
 * Windows-1252, and ReadRecordingLines runs it over a whole file. ReadLogCommentLine reads
 * sentence 1 as position, date and time, and decodes the text of sentences 2 to 6 with
 * DecodeCommentText.
 */
#include "core/RecordingLines.h"

#include "core/NmeaParsers.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"

#include <QFile>

namespace velmora {

Q_LOGGING_CATEGORY(lcRecordingLines, "velmora.recordings")

namespace {

constexpr QChar kEscape = u'^';

bool Reserved(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || u == u'*' || u == u'$' || u == u'!' || u == u'\\' || u == u'^' || u == u'~';
}

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

float DegreesOf(QStringView field, qsizetype degreeDigits, bool negative)
{
    // The first degreeDigits characters are degrees and the rest are minutes: "5025.41" with 2
    // gives 50 + 25.41 / 60 = 50.4235. The min keeps a short field in range.
    const double value = LeadingNumber(field.first(std::min(degreeDigits, field.size())))
                         + LeadingNumber(field.sliced(std::min(degreeDigits, field.size()))) / 60.0;
    return Single(negative ? -value : value);
}

} // namespace

bool RecordingLineReader::Next(QString &line)
{
    // One buffer for every line: room for the longest line, its CR LF and readLine's NUL.
    if (m_buffer.size() < kLongestRecordingLine + 3)
        m_buffer.resize(kLongestRecordingLine + 3);
    bool overlong = false;
    while (true) {
        // readLine stores at most size - 1 bytes plus a NUL, so one read holds 4098 bytes: a
        // longest line with its CR LF.
        const qint64 read = m_device.readLine(m_buffer.data(), m_buffer.size());
        if (read <= 0) {
            // A read of 0 is the plain end. Only a negative read before the end marks Failed().
            m_failed = read < 0 && !m_device.atEnd();
            return false;
        }
        qsizetype size = qsizetype(read);
        const bool complete = m_buffer[size - 1] == '\n' || m_device.atEnd();
        // Each read of a long line that has no LF sets overlong and is dropped. The read that ends
        // the line is dropped too and logs once. A 10000-byte line takes reads of 4098, 4098 and
        // 1805 bytes.
        if (!complete || overlong) {
            // Over-long: the rest of it goes too.
            overlong = !complete;
            if (!overlong)
                qCWarning(lcRecordingLines) << "Recording line over" << kLongestRecordingLine << "bytes skipped";
            continue;
        }
        if (m_buffer[size - 1] == '\n')
            --size;
        if (size > 0 && m_buffer[size - 1] == '\r')
            --size;
        // A 4097-byte line with its LF fits one read as complete, so its length is checked again
        // after stripping.
        if (size > kLongestRecordingLine) {
            qCWarning(lcRecordingLines) << "Recording line over" << kLongestRecordingLine << "bytes skipped";
            continue;
        }
        line = DecodeWindows1252(QByteArrayView(m_buffer.constData(), size));
        return true;
    }
}

bool ReadRecordingLines(const QString &path, QStringList &lines, QString *error)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path.isEmpty() ? QStringLiteral("Bad file name") : file.errorString();
        return false;
    }
    RecordingLineReader reader(file);
    QString line;
    while (reader.Next(line))
        lines.append(line);
    if (reader.Failed())
        qCWarning(lcRecordingLines) << "Reading" << path << "stopped:" << file.errorString();
    // A read failure still returns true with the lines read so far; it is only logged.
    return true;
}

QString EncodeCommentText(QStringView text)
{
    QString encoded;
    encoded.reserve(text.size());
    for (const QChar c : text) {
        if (Reserved(c))
            encoded += kEscape + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            encoded += c;
    }
    return encoded;
}

QString DecodeCommentText(QStringView text)
{
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both digits must be present and hexadecimal, so "^4" at the end, or "^G1", stays as
        // written.
        if (text[i] == kEscape && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += QChar(char16_t(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

CommentLineKind ReadLogCommentLine(QStringView line, LogCommentLine &comment)
{
    const QStringView sentence = SentenceInLine(line);
    if (!sentence.startsWith(QLatin1String("$PVMLOG,")))
        return CommentLineKind::Other;
    // "$PVMLOG,6,k,": the sentence number stands at the eleventh character, the text begins at
    // the thirteenth.
    if (sentence.size() < 11)
        return CommentLineKind::Other;
    const int number = sentence[10].unicode() - u'0';
    if (number < 1 || number > 6)
        return CommentLineKind::Other;
    // The reset comes only once the line is known to be a comment, so an Other result leaves the
    // caller's record untouched.
    comment = LogCommentLine{};
    comment.Number = number;
    const qsizetype star = sentence.indexOf(u'*', 12);

    if (number == 1) {
        const QStringView body = star < 0 ? sentence : sentence.first(star);
        const QList<QStringView> fields = body.split(u',');
        // Fewer than 7 fields means the longitude hemisphere is missing, which counts as damaged.
        if (fields.size() < 7)
            return CommentLineKind::EndsLoading;
        comment.LatField = fields[3].toString();
        comment.LatHemisphere = fields[4].toString();
        comment.LonField = fields[5].toString();
        comment.LonHemisphere = fields[6].toString();
        comment.Lat = DegreesOf(fields[3], 2, fields[4].startsWith(u'S'));
        comment.Lon = DegreesOf(fields[5], 3, fields[6].startsWith(u'W'));
        comment.Date = fields.size() > 7 ? fields[7].first(std::min<qsizetype>(6, fields[7].size())).toString() : QString();
        // The time is everything after the date's field.
        qsizetype at = 0;
        // The loop stops just past the eighth comma. With fewer commas, at becomes -1 and the time
        // stays empty.
        for (int comma = 0; comma < 8 && at >= 0; ++comma)
            at = body.indexOf(u',', at) < 0 ? -1 : body.indexOf(u',', at) + 1;
        comment.Time = at > 0 ? body.sliced(at).toString() : QString();
        return CommentLineKind::Comment;
    }
    if (star < 0)
        return CommentLineKind::EndsLoading;
    // The search for "*" starts at index 12, so the slice length is never negative.
    comment.Text = DecodeCommentText(sentence.sliced(12, star - 12));
    return CommentLineKind::Comment;
}

} // namespace velmora
