// The lines of a recording and its comment sentences: lines at the length cap, line ends, and
// the escapes of comment text.

#include "core/RecordingLines.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

TEST(RecordingLines, LinesAtTheLengthCap)
{
    const QByteArray fits(4096, 'a');
    const QByteArray over(4097, 'b');
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"CR LF", fits + "\r\n" + over + "\r\nend\r\n", {QString::fromLatin1(fits), "end"}},
        {"LF", over + "\n" + fits + "\nend", {QString::fromLatin1(fits), "end"}},
        {"over-long at the end", "first\n" + over, {"first"}},
        {"far over", QByteArray(20000, 'c') + "\nafter\n", {"after"}},
        {"empty lines kept", "\r\n\nx", {"", "", "x"}},
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QStringLiteral("cap.nmea"));
        WriteBytes(path, c.bytes);
        QStringList lines;
        ASSERT_TRUE(ReadRecordingLines(path, lines));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(RecordingLines, CommentEscapes)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("plain, with comma"), QStringLiteral("plain, with comma")},
        {QStringLiteral("5*6 $ ! \\ ^ ~"), QStringLiteral("5^2A6 ^24 ^21 ^5C ^5E ^7E")},
        {QStringLiteral("tab\there\r\n"), QStringLiteral("tab^09here^0D^0A")},
        {QStringLiteral("café"), QStringLiteral("café")},
    };
    for (const auto &[text, encoded] : cases) {
        EXPECT_EQ(EncodeCommentText(text), encoded);
        EXPECT_EQ(DecodeCommentText(encoded), text);
        // A sentence made of it has no "*" but its own and no line end.
        const QString sentence = Sentence(QStringLiteral("PVMLOG,6,2,") + EncodeCommentText(text));
        EXPECT_EQ(sentence.count(u'*'), 1);
        EXPECT_FALSE(sentence.contains(u'\n'));
    }
    // A "^" not followed by two hexadecimal digits stands for itself.
    EXPECT_EQ(DecodeCommentText(u"^G1 ^4 ^"), "^G1 ^4 ^");
    EXPECT_EQ(DecodeCommentText(u"^2a"), "*");
}

} // namespace
} // namespace velmora::test
