/*
 * Tests the 24-byte WindSettingsRecord. ToBytes places each field at a fixed offset and width,
 * FromBytes reads it back, and the two default sets must match exactly. NumberInBox, ValueOfBox
 * and StoredWindText share one reading of wind texts with a point or a comma. SaveWindSettings and
 * ReadWindSettings store the record under WindConfigPath.
 */
#include "records/WindSettingsRecord.h"

#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace velmora {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TEST(WindSettingsRecord, FieldsLandAtTheirOffsets)
{
    // Each entry gives a field's byte range and a function that changes only that field.
    struct Place {
        const char *name;
        int offset;
        int size;
        void (*mark)(WindSettingsRecord &);
    };
    const Place places[] = {
        {"apparent force", 0, 2, [](WindSettingsRecord &w) { w.ApparentWindForceIndex = 0x1357; }},
        {"apparent direction", 2, 2, [](WindSettingsRecord &w) { w.ApparentWindDirectionIndex = 0x1357; }},
        {"apparent speed", 4, 4, [](WindSettingsRecord &w) { w.ApparentWindSpeedText.setText(u"XXXX"); }},
        {"apparent direction text", 8, 3, [](WindSettingsRecord &w) { w.ApparentWindDirectionText.setText(u"XXX"); }},
        {"true force", 11, 2, [](WindSettingsRecord &w) { w.TrueWindForceIndex = 0x1357; }},
        {"true direction", 13, 2, [](WindSettingsRecord &w) { w.TrueWindDirectionIndex = 0x1357; }},
        {"true speed", 15, 4, [](WindSettingsRecord &w) { w.TrueWindSpeedText.setText(u"XXXX"); }},
        {"true direction text", 19, 3, [](WindSettingsRecord &w) { w.TrueWindDirectionText.setText(u"XXX"); }},
        {"set-up", 22, 2, [](WindSettingsRecord &w) { w.PolarSetUpIndex = 0x1357; }},
    };
    // Blank texts and zero numbers everywhere else.
    const QByteArray blank = WindSettingsRecord{}.ToBytes();
    // The blank record is four zero bytes for the two apparent indices, seven spaces for the speed
    // and direction texts, the same again for true wind, and two zero bytes for the set-up, 24
    // bytes in all.
    ASSERT_EQ(blank, QByteArray::fromHex("00000000") + "       " + QByteArray::fromHex("00000000") + "       "
                         + QByteArray::fromHex("0000"));
    for (const Place &p : places) {
        SCOPED_TRACE(p.name);
        WindSettingsRecord w;
        p.mark(w);
        const QByteArray bytes = w.ToBytes();
        ASSERT_EQ(bytes.size(), WindSettingsRecord::RecordSize);
        // A byte must differ from the blank record exactly inside the field's range, which catches
        // both writes at the wrong place and writes past the field's width.
        for (int i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(bytes[i] != blank[i], i >= p.offset && i < p.offset + p.size) << "byte " << i;
        EXPECT_EQ(WindSettingsRecord::FromBytes(bytes), w);
    }
}

TEST(WindSettingsRecord, DefaultSetsAreByteExact)
{
    // Restored with the default settings, and written at start-up when only the wind file is missing.
    EXPECT_EQ(WindSettingsRecord::RestoredDefaults().ToBytes(),
              QByteArray::fromHex("00000000") + "5.0 225" + QByteArray::fromHex("04000000") + "5.0 290"
                  + QByteArray::fromHex("0000"));
    EXPECT_EQ(WindSettingsRecord::FirstRunDefaults().ToBytes(),
              QByteArray::fromHex("04000400") + "14.0292" + QByteArray::fromHex("04000000") + "14.0292"
                  + QByteArray::fromHex("0000"));
    EXPECT_EQ(WindSettingsRecord::FirstRunDefaults().TrueWindSpeedText.text(), QStringLiteral("14.0"));
    EXPECT_EQ(WindSettingsRecord::RestoredDefaults().TrueWindDirectionText.text(), QStringLiteral("290"));
}

TEST(WindSettingsRecord, LongTextsAreCut)
{
    WindSettingsRecord w;
    w.TrueWindSpeedText.setText(u"12.75");
    w.TrueWindDirectionText.setText(u"292.5");
    const QByteArray bytes = w.ToBytes();
    // "12.75" is cut to the 4-byte speed field as "12.7" and "292.5" to the 3-byte direction field
    // as "292". The set-up bytes stay zero, so nothing spills into the next field.
    EXPECT_EQ(bytes.mid(15, 7), QByteArray("12.7292"));
    EXPECT_EQ(bytes.mid(22, 2), QByteArray::fromHex("0000"));
}

// One reading of the wind texts for every reader, stored or typed: "," is the decimal point as
// much as "." is, and a window stores what its box holds with ".".
TEST(WindTexts, ReadAndStoredAlikeWithAPointOrAComma)
{
    const struct {
        const char *text;
        float number;               // NumberInBox: the number that begins the text
        std::optional<float> value; // ValueOfBox: the whole text
        const char *stored;
    } cases[] = {
        {"13,5", 13.5f, 13.5f, "13.5"},
        {"13.5", 13.5f, 13.5f, "13.5"},
        {"5,0 ", 5.0f, 5.0f, "5.0 "},
        {",5", 0.5f, 0.5f, ".5"},
        {"14", 14.0f, 14.0f, "14"},
        {"", 0.0f, std::nullopt, ""},
        {"    ", 0.0f, std::nullopt, "    "},
        {"1,2,", 1.2f, std::nullopt, "1.2."},
        {"9a", 9.0f, std::nullopt, "9a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(NumberInBox(text), c.number);
        EXPECT_EQ(ValueOfBox(text), c.value);
        EXPECT_EQ(StoredWindText(text), QLatin1String(c.stored));
    }
}

TEST(WindSettingsFile, SavedAndReadBack)
{
    QTemporaryDir dir;
    // The VelmoraFiles directory must exist before saving: saving under a missing directory fails
    // and sets the error text, as the end of this test shows.
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/VelmoraFiles")));
    const QString file = dir.path() + WindConfigPath();
    EXPECT_FALSE(ReadWindSettings(dir.path()).has_value()); // missing

    WindSettingsRecord w = WindSettingsRecord::FirstRunDefaults();
    w.PolarSetUpIndex = 3;
    ASSERT_TRUE(SaveWindSettings(dir.path(), w));
    EXPECT_EQ(ReadBytes(file).size(), 24);
    EXPECT_EQ(ReadWindSettings(dir.path()), w);

    // Whatever the bytes, a record read and written again is the same.
    const QByteArray odd = QByteArray::fromHex("ffff0100") + QByteArray("\x80\xE9\0 ", 4) + QByteArray("ab\0", 3)
                           + QByteArray::fromHex("3412ff7f") + "    " + "   " + QByteArray::fromHex("0080");
    ASSERT_EQ(odd.size(), 24);
    WriteBytes(file, odd);
    const auto read = ReadWindSettings(dir.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ToBytes(), odd);

    WriteBytes(file, odd.left(23));
    // One byte short of 24 is refused rather than padded.
    EXPECT_FALSE(ReadWindSettings(dir.path()).has_value()); // short

    QString error;
    EXPECT_FALSE(SaveWindSettings(dir.path() + QStringLiteral("/missing"), w, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace velmora
