// The checks every typed name goes through: one line of printable text, and only the file's own
// extension taken off.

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

TEST(FileNames, OnlyTheFilesOwnExtensionIsTakenOff)
{
    const struct {
        const char *name;
        const char16_t *extension;
        const char *without;
    } cases[] = {
        {"my.solent.gpx", u"gpx", "my.solent"},
        {"Passage.2025.nmea", u"nmea", "Passage.2025"},
        {"Passage.2025.NMEA", u"nmea", "Passage.2025"},
        {"Trip.Gpx", u"gpx", "Trip"},
        {"Solent.kml", u"kml", "Solent"},
        {"trip.2024", u"gpx", "trip.2024"}, // another extension is part of the name
        {"Solent.kml.gpx", u"kml", "Solent.kml.gpx"},
        {"Solentgpx", u"gpx", "Solentgpx"}, // no dot, no extension
        {"gpx", u"gpx", "gpx"},
        {".gpx", u"gpx", ""},
        {"a.gpx.gpx", u"gpx", "a.gpx"}, // one extension only
        {"", u"gpx", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameWithoutExtension(QString::fromLatin1(c.name), QStringView(c.extension)),
                  QString::fromLatin1(c.without));
    }
}
