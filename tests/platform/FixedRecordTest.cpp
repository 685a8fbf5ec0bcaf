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

// The compiler's own UTF-8, an encoder independent of ours, after the mark a UTF-8 field begins
// with.
QByteArray MarkedUtf8(const char8_t *text) { return QByteArray("\xEF\xBB\xBF") + reinterpret_cast<const char *>(text); }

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
        {"Cyrillic", QStringLiteral("/home/Документы/"), MarkedUtf8(u8"/home/Документы/")},
        {"Polish", QStringLiteral("Łódź.gpx"), MarkedUtf8(u8"Łódź.gpx")},
        {"CJK", QStringLiteral("海図/資料"), MarkedUtf8(u8"海図/資料")},
        {"Greek and Latin together", QStringLiteral("Café Ωμέγα"), MarkedUtf8(u8"Café Ωμέγα")},
        {"outside the basic plane", QStringLiteral("Wreck \U0001F6A2"), MarkedUtf8(u8"Wreck \U0001F6A2")},
        // Its bytes in the code page, C3 A9, are UTF-8 for "é": unmarked, they read as the code page.
        {"code-page text whose bytes form UTF-8", QStringLiteral("Ã©"), QByteArray("\xC3\xA9")},
        // In the code page it would begin with the mark's bytes.
        {"code-page text beginning with the mark's characters", QStringLiteral("ï»¿Ryde"),
         MarkedUtf8(u8"ï»¿Ryde")},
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

// Code-page bytes that happen to form UTF-8: a capital accented letter or ß (C2-DF) before one of
// the code page's signs (80-BF: ’ “ ” – — ° ± · € no-break space ...), and the three- and
// four-byte forms, each after a letter as in a name. Every one reads as the code page and is
// written back byte for byte.
TEST(FixedRecord, CodePageBytesThatFormUtf8ReadAsTheCodePage)
{
    const auto bytes = [](std::initializer_list<int> values) {
        QByteArray b;
        for (int v : values)
            b += char(v);
        return b;
    };
    QList<QByteArray> sequences;
    for (int lead = 0xC2; lead <= 0xDF; ++lead) {
        for (int next = 0x80; next <= 0xBF; ++next)
            sequences << bytes({lead, next});
    }
    for (int lead = 0xE0; lead <= 0xEF; ++lead) {
        for (int second = 0x80; second <= 0xBF; ++second) {
            for (int third = 0x80; third <= 0xBF; third += 9)
                sequences << bytes({lead, second, third});
        }
    }
    for (int lead = 0xF0; lead <= 0xF4; ++lead) {
        for (int second = 0x80; second <= 0xBF; ++second) {
            for (int third = 0x80; third <= 0xBF; third += 21)
                sequences << bytes({lead, second, third, 0xBF - (second & 0x1F)});
        }
    }
    QStringList mismatches;
    for (const QByteArray &sequence : sequences) {
        const QByteArray field = (QByteArray("N") + sequence).leftJustified(32, ' ');
        const QString read = DecodeFixedText(field);
        if (read != DecodeWindows1252(field) || FixedTextField(read, 32) != field)
            mismatches << QString::fromLatin1(sequence.toHex(' '));
    }
    EXPECT_EQ(mismatches.size(), 0) << "of " << sequences.size() << " sequences, first: "
                                    << mismatches.mid(0, 5).join(QStringLiteral(", ")).toStdString();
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

TEST(FixedRecord, OnlyAMarkedWellFormedFieldReadsAsUtf8)
{
    const struct {
        const char *why;
        QByteArray bytes;
    } codePage[] = {
        {"well-formed UTF-8 without the mark", QByteArray("Caf\xC3\xA9")},
        {"the mark after the start", QByteArray(" \xEF\xBB\xBF" "Caf\xC3\xA9")},
        {"the mark before bytes that are not UTF-8", QByteArray("\xEF\xBB\xBF" "Caf\xE9")},
        {"half the mark", QByteArray("\xEF\xBB" "Caf\xC3\xA9")},
    };
    for (const auto &c : codePage) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DecodeFixedText(c.bytes), DecodeWindows1252(c.bytes));
    }
    EXPECT_EQ(DecodeFixedText(QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9   ")), QStringLiteral("Café   "));
    EXPECT_EQ(DecodeFixedText(QByteArray("\xEF\xBB\xBF")), QString());
    // A text that itself begins with a zero-width no-break space keeps it after the mark.
    const QString spaced = QStringLiteral("\uFEFFBgg");
    EXPECT_EQ(DecodeFixedText(FixedTextField(spaced, 12)), spaced + "   ");
    EXPECT_TRUE(FitsFixedText(spaced, 12));
}

TEST(FixedRecord, ALongTextIsCutAtAWholeCharacter)
{
    const struct {
        QString text;
        int size;
        QString kept;
    } cases[] = {
        {QStringLiteral("Łódź"), 9, QStringLiteral("Łód")}, // mark, then Ł ó d ź: 2 + 2 + 1 + 2 bytes
        {QStringLiteral("Łódź"), 8, QStringLiteral("Łód")},
        {QStringLiteral("Łódź"), 7, QStringLiteral("Łó")},
        {QStringLiteral("海図"), 8, QStringLiteral("海")},
        {QStringLiteral("Wreck \U0001F6A2"), 12, QStringLiteral("Wreck")},
        {QStringLiteral("Portsmouth"), 6, QStringLiteral("Portsm")},
        // Code-page texts cut where their bytes would form UTF-8 (C9 96, DF 92).
        {QStringLiteral("CAFÉ–BAR PLAGE DE L’ÉTÉ"), 8, QStringLiteral("CAFÉ–BAR")},
        {QStringLiteral("Strauß’s mark by the north pier, Café"), 35,
         QStringLiteral("Strauß’s mark by the north pier, Ca")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.size));
        const QByteArray field = FixedTextField(c.text, c.size);
        EXPECT_EQ(field.size(), c.size);
        EXPECT_EQ(FixedFieldText(field), c.kept);
        EXPECT_TRUE(FitsFixedText(c.kept, c.size));
        EXPECT_FALSE(FitsFixedText(c.text, c.size));
    }
}

// A field too short for the mark and one whole character holds the code page only.
TEST(FixedRecord, AShortFieldHoldsTheCodePageOnly)
{
    for (int size = 1; size < 7; ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(FixedTextField(u"Ж", size), QByteArray("?").leftJustified(size, ' '));
        EXPECT_FALSE(FitsFixedText(u"Ж", size));
        EXPECT_TRUE(FitsFixedText(u"É", size));
    }
    EXPECT_EQ(FixedFieldText(FixedTextField(u"Ж", 7)), QStringLiteral("Ж"));
    EXPECT_EQ(FixedFieldText(FixedTextField(u"\U0001F6A2", 7)), QStringLiteral("\U0001F6A2"));
}

// A text is refused when its field would give back another: too long, the mark counted, or
// beginning or ending with a blank, which the reading drops. The refusal says which.
TEST(FixedRecord, ARefusalSaysWhyTheTextDoesNotFit)
{
    const auto tooLong = [](int size, int withMark) {
        return QStringLiteral("it is too long (at most %1 bytes, or %2 for a text with a character outside the "
                              "Western European code page, each such character taking two to four)")
            .arg(size)
            .arg(withMark);
    };
    const struct {
        QString text;
        int size;
        QString why; // empty: it fits
    } cases[] = {
        {QStringLiteral("/home/skipper/Velmora"), 256, {}},
        {QStringLiteral("/home/skipper/Velmora "), 256, QStringLiteral("it ends with a blank, which is not kept")},
        {QStringLiteral(" Dover"), 128, QStringLiteral("it begins with a blank, which is not kept")},
        {QStringLiteral(" Dover\u00A0"), 128, QStringLiteral("it begins and ends with a blank, which is not kept")},
        {QStringLiteral("Dover") + QChar(u'\0') + u'x', 128,
         QStringLiteral("it holds a NUL character, where the text is taken to end")},
        {QString(256, u'x'), 256, {}},
        {QString(257, u'x'), 256, tooLong(256, 253)},
        {QString(126, QChar(u'Ж')), 256, {}},
        {QString(127, QChar(u'Ж')), 256, tooLong(256, 253)},
        // Nine bytes in a stream-grid identifier, 28 in a port name, 32 in a ".way" name.
        {QStringLiteral("Кар-12"), 12, {}},
        {QStringLiteral("Карта"), 12, tooLong(12, 9)},
        {QString(14, QChar(u'Ж')), 31, {}},
        {QString(14, QChar(u'Ж')) + u'x', 31, tooLong(31, 28)},
        {QString(16, QChar(u'Ж')), 35, {}},
        {QString(16, QChar(u'Ж')) + u'x', 35, tooLong(35, 32)},
        {QStringLiteral("Nº 12"), 5, {}},
        {QStringLiteral("Ж1"), 5,
         QStringLiteral("it holds a character outside the Western European code page (at most 5 characters, all "
                        "of the Western European code page)")},
        {QStringLiteral("123456"), 5,
         QStringLiteral("it is too long (at most 5 characters, all of the Western European code page)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.size));
        EXPECT_EQ(FitsFixedText(c.text, c.size), c.why.isEmpty());
        EXPECT_EQ(FixedTextRefusal(c.text, c.size), c.why);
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
