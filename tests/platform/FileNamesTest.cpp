// The check every typed name goes through: one line of printable text.

#include "platform/FileNames.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(FileNames, ANameIsOneLineOfPrintableText)
{
    // Every control character, C0, DEL and C1, and the Unicode line and paragraph separators.
    const char16_t refused[] = {0x00, 0x01, u'\t', u'\n', u'\v', u'\f', u'\r', 0x1b, 0x1f,
                                0x7f, 0x80, 0x85, 0x9b, 0x9f, 0x2028, 0x2029};
    for (const char16_t c : refused) {
        SCOPED_TRACE(int(c));
        EXPECT_TRUE(HasControlCharacter(QStringLiteral("a") + QChar(c) + QStringLiteral("b.trk")));
        EXPECT_TRUE(HasControlCharacter(QString(QChar(c))));
    }
    // Printable text of any script, blanks of every width and a character beyond the BMP (a
    // surrogate pair) are names.
    const char16_t *kept[] = {u"Passage 2025.trk", u"\u0141\u00f3d\u017a", u"\u6d77\u56f3", u"a\u00a0b",
                              u"a\u3000b", u"\u00a0", u"sail \U0001F6A4", u"a\u200db", u""};
    for (const char16_t *name : kept) {
        const QString text = QString::fromUtf16(name);
        EXPECT_FALSE(HasControlCharacter(text)) << text.toStdString();
    }
}
