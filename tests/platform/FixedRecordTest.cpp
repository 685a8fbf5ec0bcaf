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

// The compiler's own UTF-8, an encoder independent of ours.
QByteArray Utf8(const char8_t *text) { return QByteArray(reinterpret_cast<const char *>(text)); }

TEST(FixedRecord, TextsInTheCodePageAreWrittenInItAndAllOthersInUtf8)
{
    const struct {
        const char *why;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"ASCII", QStringLiteral("Sample Chart"), QByteArray("Sample Chart")},
        {"Western European", QStringLiteral("Île-de-Bréhat Ærø Straße"),
         QByteArray("\xCE" "le-de-Br\xE9" "hat \xC6r\xF8 Stra\xDF" "e")},
        {"the code page's own 0x80-0x9F", QStringLiteral("€ “Ryde” Š"), QByteArray("\x80 \x93Ryde\x94 \x8A")},
        {"Cyrillic", QStringLiteral("/home/Документы/"), Utf8(u8"/home/Документы/")},
        {"Polish", QStringLiteral("Łódź.gpx"), Utf8(u8"Łódź.gpx")},
        {"CJK", QStringLiteral("海図/資料"), Utf8(u8"海図/資料")},
        {"Greek and Latin together", QStringLiteral("Café Ωμέγα"), Utf8(u8"Café Ωμέγα")},
        {"outside the basic plane", QStringLiteral("Wreck \U0001F6A2"), Utf8(u8"Wreck \U0001F6A2")},
        // In the code page these bytes would be UTF-8 for "é": written so, they would come back
        // as another text.
        {"code-page text that reads as UTF-8", QStringLiteral("Ã©"), Utf8(u8"Ã©")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(EncodeFixedText(c.text).toHex(' '), c.bytes.toHex(' '));
        EXPECT_EQ(DecodeFixedText(c.bytes), c.text);
        FixedText<64> field;
        field.setText(c.text);
        EXPECT_EQ(field.bytes().toByteArray(), c.bytes + QByteArray(64 - c.bytes.size(), ' '));
        EXPECT_EQ(field.text(), c.text);
        RecordWriter w;
        w.text(c.text, 64);
        EXPECT_EQ(RecordReader(w.data()).text<64>().text(), c.text);
        EXPECT_TRUE(FitsFixedText(c.text, int(c.bytes.size())));
        EXPECT_FALSE(FitsFixedText(c.text, int(c.bytes.size()) - 1));
    }
}

// Fields as every file so far holds them, in the code page, read and written back unchanged.
TEST(FixedRecord, CodePageFieldsReadAndRewriteByteForByte)
{
    QList<QByteArray> fields;
    for (int b = 0; b < 256; ++b)
        fields << QByteArray("Ryde") + char(b) + 'x';
    for (const char *name : {"\xCEle de Batz", "Le L\xE9gu\xE9", "\xC6r\xF8sk\xF8" "bing", "Malm\xF6 Hamn",
                             "Ba\xED" "a de Vigo", "\x80 5 \x96 \x93Ryde\x94", "Stra\xDF" "e 45\xB0N"})
        fields << QByteArray(name);
    for (const QByteArray &bytes : fields) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        const QByteArray field = bytes.leftJustified(32, ' ');
        EXPECT_EQ(DecodeFixedText(field), DecodeWindows1252(field));
        EXPECT_EQ(FixedTextField(DecodeFixedText(field), 32), field);
        // The text as the program uses it, cut at a NUL and trimmed, written again.
        if (!bytes.contains('\0')) {
            FixedText<32> rewritten;
            rewritten.setText(FixedText<32>::fromBytes(field).text());
            EXPECT_EQ(rewritten.bytes().toByteArray(), field);
        }
    }
}

TEST(FixedRecord, BytesThatAreNotWellFormedUtf8ReadAsTheCodePage)
{
    const QByteArray cases[] = {
        QByteArray("\xE9t\xE9"),           // a lone lead byte
        QByteArray("\xC3"),               // cut short
        QByteArray("\xC0\xAF"),           // an overlong "/"
        QByteArray("\xED\xA0\x80"),       // a surrogate
        QByteArray("\xF4\x90\x80\x80"),   // beyond U+10FFFF
        QByteArray("\x80\x81\x8D\x8F\x9D\xFF"),
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        EXPECT_EQ(DecodeFixedText(bytes), DecodeWindows1252(bytes));
        EXPECT_EQ(EncodeFixedText(DecodeFixedText(bytes)), bytes);
    }
}

TEST(FixedRecord, ALongTextIsCutAtAWholeCharacter)
{
    const struct {
        QString text;
        int size;
        QString kept;
    } cases[] = {
        {QStringLiteral("Łódź"), 5, QStringLiteral("Łód")}, // Ł ó d ź: 2 + 2 + 1 + 2 bytes
        {QStringLiteral("Łódź"), 4, QStringLiteral("Łó")},
        {QStringLiteral("Łódź"), 3, QStringLiteral("Ł")},
        {QStringLiteral("海図"), 5, QStringLiteral("海")},
        {QStringLiteral("海図"), 2, QString()},
        {QStringLiteral("Portsmouth"), 6, QStringLiteral("Portsm")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.size));
        const QByteArray field = FixedTextField(c.text, c.size);
        EXPECT_EQ(field.size(), c.size);
        EXPECT_EQ(DecodeFixedText(field).trimmed(), c.kept);
    }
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
