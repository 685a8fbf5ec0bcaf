#include "platform/FixedRecord.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(FixedRecord, FieldsAreLittleEndianAndPacked)
{
    RecordWriter w;
    w.int16(76);
    w.int32(-2);
    w.single(0.18f);
    w.float64(2451545.0);
    w.text(QStringLiteral("Dover"), 8);
    const QByteArray expected = QByteArray::fromHex("4c00"
                                                    "feffffff"
                                                    "ec51383e"
                                                    "000000802cb44241"
                                                    "446f766572202020");
    EXPECT_EQ(w.data().toHex(), expected.toHex());

    RecordReader r(w.data());
    EXPECT_EQ(r.int16(), 76);
    EXPECT_EQ(r.int32(), -2);
    EXPECT_EQ(r.single(), 0.18f);
    EXPECT_EQ(r.float64(), 2451545.0);
    EXPECT_EQ(r.text<8>().text(), QStringLiteral("Dover"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.position(), w.size());
}

TEST(FixedRecord, UnchangedRecordRewritesByteForByte)
{
    // A text field with NULs after its text and a reserved field of zero bytes.
    QByteArray original("abc\0\0  x", 8);
    original += QByteArray(6, '\0');
    original += QByteArray::fromHex("0180");

    RecordReader r(original);
    const auto name = r.text<8>();
    const auto reserved = r.text<6>();
    const int16_t flag = r.int16();
    EXPECT_EQ(name.text(), QStringLiteral("abc"));
    EXPECT_EQ(reserved.text(), QString());

    RecordWriter w;
    w.text(name);
    w.text(reserved);
    w.int16(flag);
    EXPECT_EQ(w.data(), original);
}

TEST(FixedRecord, NewTextsArePaddedOrCut)
{
    FixedText<6> t;
    EXPECT_EQ(t.bytes().toByteArray(), QByteArray("      "));
    t.setText(u"Portsmouth");
    EXPECT_EQ(t.bytes().toByteArray(), QByteArray("Portsm"));
    t.setText(u"Ryde");
    EXPECT_EQ(t.bytes().toByteArray(), QByteArray("Ryde  "));
    EXPECT_EQ(t.text(), QStringLiteral("Ryde"));
}

TEST(FixedRecord, TextsAreWindows1252)
{
    const QString text = QStringLiteral("45°N €5 – “Ryde” Æ");
    const QByteArray bytes = EncodeWindows1252(text);
    EXPECT_EQ(bytes, QByteArray("45\xb0N \x80" "5 \x96 \x93Ryde\x94 \xc6"));
    EXPECT_EQ(DecodeWindows1252(bytes), text);
    EXPECT_EQ(EncodeWindows1252(u"日本"), QByteArray("??"));
    // The five bytes the code page leaves undefined survive a round trip.
    const QByteArray undefined("\x81\x8d\x8f\x90\x9d");
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(undefined)), undefined);
}

TEST(FixedRecord, TrimAtNul)
{
    EXPECT_EQ(TrimAtNul(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(TrimAtNul(QString(QChar(u'\0')) + QStringLiteral("abc")), QString());
    EXPECT_EQ(TrimAtNul(QStringLiteral("abc") + QChar(u'\0') + QStringLiteral("  ")), QStringLiteral("abc"));
    EXPECT_EQ(FixedText<8>::fromBytes(QByteArray("abc\0 \0  ", 8)).text(), QStringLiteral("abc"));
}

TEST(FixedRecord, ReadingPastTheEndGivesZerosAndClearsOk)
{
    const QByteArray shortRecord = QByteArray::fromHex("0100");
    RecordReader r(shortRecord);
    EXPECT_EQ(r.int16(), 1);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.int32(), 0);
    EXPECT_EQ(r.single(), 0.0f);
    EXPECT_EQ(r.text<4>().text(), QString());
    EXPECT_FALSE(r.ok());
}
