/*
 * Tests drive the harmonic constants editor through its named widgets and check the area files,
 * the records read back and the configuration it changes. The fixture writes area files under a
 * temporary program folder, plus a non-.hc file that must not be listed. It also saves a
 * configuration naming A.hc with home port record 2, then opens the editor on that configuration.
 * Tests choose a file and a port by clicking list rows, type into boxes, press buttons and send
 * focus-out events. Message boxes are captured by ScriptedMessages, and file bytes are compared
 * before and after to prove what was or was not written.
 */
#include "records/ConfigurationRecord.h"
#include "tides/frmharmedit.h"
#include "tides/PortRecordOperations.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

class HarmonicEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // VelmoraFiles is made under appData ahead of SaveConfiguration and the editor, which both
        // take appData's path.
        ASSERT_TRUE(QDir().mkpath(appData.path() + QStringLiteral("/VelmoraFiles")));
        HarmonicConstantsRecord alpha = test::NamedPort(QStringLiteral("Alpha"), QStringLiteral("0001"));
        // Beta starts from the Portsmouth constants, so its boxes show non-zero values, and each
        // changed field maps to a distinct box checked in ShowsTheChosenPort.
        HarmonicConstantsRecord beta = test::PortsmouthRecord();
        beta.PortNumber.setText(u"0002");
        beta.PortName.setText(u"Beta");
        beta.Latitude = 50.8f;
        beta.Longitude = -1.5f;
        // A lower-case zone letter, which the editor still shows as -7.
        beta.ZoneLetter.setText(u"s");
        beta.UserDepth = 4.5f;
        beta.F4 = -0.125f;
        beta.F6 = 0.25f;
        beta.DeltaZ0[1] = 0.03f;
        beta.MonthlyM2H[11] = 1.5f;
        HarmonicConstantsRecord gamma = test::NamedPort(QStringLiteral("Gamma"), QStringLiteral("0003"));
        // A letter that shows as a time zone of 0.
        gamma.ZoneLetter.setText(u"X");
        ASSERT_TRUE(test::WriteHarmonicFile(file(QStringLiteral("A.hc")), {alpha, beta, gamma}));
        ASSERT_TRUE(test::WriteHarmonicFile(file(QStringLiteral("B.hc")), {test::NamedPort(QStringLiteral("Delta"))}));
        // An upper-case extension is still listed, while notes.txt is not.
        ASSERT_TRUE(test::WriteHarmonicFile(file(QStringLiteral("c.HC")), {}));
        test::WriteBytes(file(QStringLiteral("notes.txt")), "x");

        config = DefaultConfiguration(program.path(), program.path());
        config.TidePortsFileName.setText(u"A.hc");
        // Record 2 is Beta; the insert and delete tests follow how this number moves.
        config.HomePortRecord = 2;
        ASSERT_TRUE(SaveConfiguration(appData.path(), config));

        // The tests later read config.HomePortRecord to see the editor's changes, so the editor
        // works on this member itself.
        editor = std::make_unique<frmharmedit>(program.path(), appData.path(), config);
        editor->show();
    }

    QString file(const QString &name) const { return AreaFilePath(program.path(), name); }

    template <class T>
    T *child(const char *name) const
    {
        T *c = editor->findChild<T *>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT so a missing widget is reported by name; the caller then
        // receives nullptr.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QLineEdit *box(const char *name) const { return child<QLineEdit>(name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }

    static void clickRow(QListWidget *list, int row)
    {
        // An ASSERT here only leaves this helper, so the calling test goes on after a failed row
        // check.
        ASSERT_LT(row, list->count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void chooseFile(const QString &name)
    {
        QListWidget *files = child<QListWidget>("FileList");
        const auto found = files->findItems(name, Qt::MatchExactly);
        // Exactly one match is required, so the click cannot land on the wrong file.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        clickRow(files, files->row(found.front()));
    }
    // record is 1-based, like the records in the file.
    void choosePort(int record) { clickRow(child<QListWidget>("portlist"), record - 1); }
    QStringList portListTexts() const
    {
        QStringList texts;
        QListWidget *list = child<QListWidget>("portlist");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Sends the focus-out straight to the box without moving focus; the reason matters, because
    // the editor ignores some reasons (see TheM2AmplitudeFeedsTheMonths).
    static void leave(QLineEdit *edit, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &out);
    }
    // A complete, valid entry in the boxes.
    void typePort(const QString &name)
    {
        box("txtportname")->setText(name);
        box("txtportno")->setText(QStringLiteral("77"));
        box("txtportlat")->setText(QStringLiteral("50.30.00N"));
        box("txtportlong")->setText(QStringLiteral("001.00.00W"));
        box("txtz0")->setText(QStringLiteral("2.5"));
    }

    QTemporaryDir program;
    QTemporaryDir appData;
    ConfigurationRecord config;
    test::ScriptedMessages messages;
    std::unique_ptr<frmharmedit> editor;
};

TEST_F(HarmonicEditor, ShowsTheChosenPort)
{
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Harmonic Constants"));
    QListWidget *files = child<QListWidget>("FileList");
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed << files->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"A.hc", "B.hc", "c.HC"}));
    // Before any port is chosen the time zone box shows 0.
    EXPECT_EQ(box("txtTimeZone")->text(), QStringLiteral("0"));

    chooseFile(QStringLiteral("A.hc"));
    EXPECT_EQ(portListTexts(), (QStringList{"Alpha", "Beta", "Gamma"}));
    // Choosing a file lists its ports but selects none of them.
    EXPECT_EQ(child<QListWidget>("portlist")->selectedItems().size(), 0);

    choosePort(2);
    // The number is padded to 5 characters and the name to 31 ("Beta" plus 27 spaces).
    EXPECT_EQ(box("txtportno")->text(), QStringLiteral("0002 "));
    EXPECT_EQ(box("txtportname")->text(), QStringLiteral("Beta") + QString(27, u' '));
    // Latitude 50.8 shows as 50°48' (0.8 × 60 = 48), and longitude -1.5 as 001.30.00W.
    EXPECT_EQ(box("txtportlat")->text(), QStringLiteral("50.48.00N"));
    EXPECT_EQ(box("txtportlong")->text(), QStringLiteral("001.30.00W"));
    EXPECT_EQ(box("txtTimeZone")->text(), QStringLiteral("-7")); // a stored lower-case s
    const struct {
        const char *box;
        const char *text;
    } shown[] = {{"txtz0", "2.6"},    {"txtm2g", "326.7"}, {"txtm2hm", "1.41"}, {"txts2g", "13.4"},
                 {"txts2hm", "0.436"}, {"txtk1g", "112.3"}, {"txtk1hm", "0.088"}, {"txto1g", "346.6"},
                 {"txto1hm", "0.027"}, {"txtsf4", "0"},     {"txtlf4", "-0.125"}, {"txtsf6", "0"},
                 {"txtlf6", "0.25"},   {"txtjandz0", "0"},  {"txtfebdz0", "0.03"}, {"txtdecm2", "1.5"},
                 {"txtjanm2", "1.41"}};
    for (const auto &s : shown)
        EXPECT_EQ(box(s.box)->text(), QString::fromLatin1(s.text)) << s.box;

    choosePort(3);
    EXPECT_EQ(box("txtTimeZone")->text(), QStringLiteral("0")); // a stored X
}

TEST_F(HarmonicEditor, AcceptChangesRewritesTheSelectedPortOnly)
{
    // Kept so the bytes outside the edited record can be compared afterwards.
    const QByteArray before = test::ReadBytes(file(QStringLiteral("A.hc")));
    chooseFile(QStringLiteral("A.hc"));
    choosePort(2);
    box("txtportname")->setText(QStringLiteral("Changed"));
    box("txtz0")->setText(QStringLiteral("3.25"));
    box("txtTimeZone")->setText(QStringLiteral("+3"));
    box("txtlf6")->clear();
    button("chartok")->click();
    EXPECT_TRUE(messages.messages().isEmpty());

    const QByteArray after = test::ReadBytes(file(QStringLiteral("A.hc")));
    ASSERT_EQ(after.size(), before.size());
    // Record 1 (bytes 0–196) and everything from byte 394 = 2 × 197 onward must be untouched.
    EXPECT_EQ(after.left(197), before.left(197));
    EXPECT_EQ(after.mid(394), before.mid(394));
    const HarmonicConstantsRecord r = *ReadHarmonicRecord(file(QStringLiteral("A.hc")), 2);
    EXPECT_EQ(r.PortName.text(), QStringLiteral("Changed"));
    EXPECT_EQ(r.Z0, 3.25f);
    // A typed time zone of +3 is stored as the letter I.
    EXPECT_EQ(r.ZoneLetter.text(), QStringLiteral("I"));
    EXPECT_EQ(r.UserDepth, 4.5f); // the depth dialog's value stays
    EXPECT_EQ(r.M2g, 326.7f);
    EXPECT_EQ(r.F4, -0.125f);
    EXPECT_EQ(r.F6, 0); // an emptied box
    EXPECT_EQ(r.Latitude, 50.8f);
    EXPECT_EQ(r.MonthlyM2H[11], 1.5f);
    // The list keeps the old name, and the selection stays.
    EXPECT_EQ(portListTexts()[1], QStringLiteral("Beta"));
    choosePort(2);
    // Re-choosing the port reloads it from the file, and +3 shows back without its sign.
    EXPECT_EQ(box("txtTimeZone")->text(), QStringLiteral("3"));
}

TEST_F(HarmonicEditor, NamesOfEveryScriptAreStoredAndShownAsTyped)
{
    chooseFile(QStringLiteral("A.hc"));
    QStringList names = test::NonLatinNames();
    for (const test::CodePageName &name : test::CodePageNames())
        names << name.text;
    // Each name is saved, then port 1 and port 2 are chosen so the boxes reload from the file; the
    // boxes are padded, hence trimmed().
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        choosePort(2);
        box("txtportname")->setText(name);
        // º is in the code page, so this number is accepted alongside any name.
        box("txtportno")->setText(QStringLiteral("Nº7"));
        button("chartok")->click();
        EXPECT_EQ(ReadHarmonicRecord(file(QStringLiteral("A.hc")), 2)->PortName.text(), name);
        choosePort(1);
        choosePort(2);
        EXPECT_EQ(box("txtportname")->text().trimmed(), name);
        EXPECT_EQ(box("txtportno")->text().trimmed(), QStringLiteral("Nº7"));
    }
    // Choosing the file again rebuilds the list from the file, which now holds the last name.
    chooseFile(QStringLiteral("A.hc"));
    EXPECT_EQ(portListTexts()[1], names.last());
    EXPECT_TRUE(messages.messages().isEmpty());
}

// The port number's five bytes cannot hold UTF-8 after its mark: a character outside the code
// page, typed or pasted, is refused with a message, and the rest of what was typed stays.
TEST_F(HarmonicEditor, APortNumberTakesTheCodePageOnly)
{
    QLineEdit *number = box("txtportno");
    // Typed as the desktop sends a character (QTest's own clicks take ASCII only).
    const auto type = [number](const QString &text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, number, Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    number->clear();
    number->setFocus();
    // º belongs to the code page, so it is accepted without a message.
    type(QStringLiteral("Nº7"));
    EXPECT_EQ(number->text(), QStringLiteral("Nº7"));
    EXPECT_TRUE(messages.messages().isEmpty());
    // Ж is refused: the text stays as it was and exactly one message names the character.
    type(QStringLiteral("Ж"));
    EXPECT_EQ(number->text(), QStringLiteral("Nº7"));
    const QString refused = QStringLiteral("A port number holds only characters of the Western European code page: "
                                           "\"%1\" is left out.");
    EXPECT_EQ(messages.texts(), QStringList{refused.arg(QStringLiteral("Ж"))});
    messages.clear();
    number->clear();
    // Of a mixed paste only "1" is kept, and one message names both refused characters in the
    // order they came.
    QApplication::clipboard()->setText(QStringLiteral("海1\U0001F6A2"));
    number->paste();
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    EXPECT_EQ(messages.texts(), QStringList{refused.arg(QStringLiteral("海\U0001F6A2"))});
}

TEST_F(HarmonicEditor, RefusesIncompleteEntries)
{
    const QString refusedFile = QStringLiteral("Select an existing area from the File -> Area Select Menu!!");
    const QString noPort = QStringLiteral("Error - No port selected");
    const QString badLatitude = QStringLiteral("Error - Latitude entry");
    struct Case {
        const char *name;
        bool chooseFile;
        bool selectPort;
        const char *latitude;
        const char *portName;
        const char *button;
        QString message;
        MessageIcon icon;
    };
    // Each case needs a file and a port as shown; an empty latitude counts as zero, and a name of
    // spaces is reported like a missing port.
    const Case cases[] = {
        {"no file: add", false, false, "50.30.00N", "X", "cmdAdd", refusedFile, MessageIcon::None},
        {"no file: delete", false, false, "50.30.00N", "X", "cmdDelete", refusedFile, MessageIcon::None},
        {"no port: accept", true, false, "50.30.00N", "X", "chartok", noPort, MessageIcon::Warning},
        {"no port: insert", true, false, "50.30.00N", "X", "cmdInsert", noPort, MessageIcon::Warning},
        {"no port: delete", true, false, "50.30.00N", "X", "cmdDelete", noPort, MessageIcon::Warning},
        {"zero latitude: add", true, false, "00.00.00N", "X", "cmdAdd", badLatitude, MessageIcon::Warning},
        {"zero latitude: accept", true, true, "", "X", "chartok", badLatitude, MessageIcon::Warning},
        {"blank name: add", true, false, "50.30.00N", "   ", "cmdAdd", noPort, MessageIcon::Warning},
        {"blank name: insert", true, true, "50.30.00N", "", "cmdInsert", noPort, MessageIcon::Warning},
    };
    const QByteArray before = test::ReadBytes(file(QStringLiteral("A.hc")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor for each case, so no file or selection carries over from the one before.
        editor = std::make_unique<frmharmedit>(program.path(), appData.path(), config);
        editor->show();
        if (c.chooseFile)
            chooseFile(QStringLiteral("A.hc"));
        if (c.selectPort)
            choosePort(1);
        // typePort fills a valid entry, and the latitude and name then carry what the case varies.
        typePort(QString::fromLatin1(c.portName));
        box("txtportlat")->setText(QString::fromLatin1(c.latitude));
        messages.clear();
        button(c.button)->click();
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.messages()[0].text, c.message);
        EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Velmora"));
        EXPECT_EQ(messages.messages()[0].icon, c.icon);
        // A.hc must stay byte-identical after every refused action.
        EXPECT_EQ(test::ReadBytes(file(QStringLiteral("A.hc"))), before);
    }
}

TEST_F(HarmonicEditor, AddedPortsAsTheBoxesReadThem)
{
    struct Case {
        const char *timeZone;
        const char *latitude;
        const char *longitude;
        QByteArray name;
        const char *number;
        const char *z0;
        const char *letter;
        float lat;
        float lon;
        QByteArray storedName;
        QByteArray storedNumber;
        float storedZ0;
    };
    const Case cases[] = {
        {"1.5", "50.30.00N", "000.00.00E", "Port", "12", "1.2.3", "L", 50.5f, 0, "Port" + QByteArray(27, ' '), "12   ", 1.2f},
        {"12", "50N", "001.30.00W", "Port", "", "", "L", float(50.0 / 60), -1.5f, "Port" + QByteArray(27, ' '), "     ", 0},
        {"-11", "10.00.00S", "010.00.00E", QByteArray(40, 'n'), "123456", "-0.5", "W", -10, 10,
         QByteArray(31, 'n'), "12345", -0.5f},
        {"+3", "50.30.00N", "001.00.00W", "Port", "7", "+4", "I", 50.5f, -1, "Port" + QByteArray(27, ' '), "7    ", 4},
        {"-12", "50.30.00N", "001.00.00W", "Port", "7", "1E-2", "L", 50.5f, -1, "Port" + QByteArray(27, ' '), "7    ", 0.01f},
    };
    // B.hc starts with Delta alone, so the count starts at 1 and rises by one per add.
    chooseFile(QStringLiteral("B.hc"));
    int expectedCount = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.timeZone);
        typePort(QString::fromLatin1(c.name));
        box("txtTimeZone")->setText(QString::fromLatin1(c.timeZone));
        box("txtportlat")->setText(QString::fromLatin1(c.latitude));
        box("txtportlong")->setText(QString::fromLatin1(c.longitude));
        box("txtportno")->setText(QString::fromLatin1(c.number));
        box("txtz0")->setText(QString::fromLatin1(c.z0));
        button("cmdAdd")->click();
        ASSERT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'|').toStdString();
        const auto records = ReadHarmonicFile(file(QStringLiteral("B.hc")));
        ASSERT_EQ(records->size(), ++expectedCount);
        const HarmonicConstantsRecord &r = records->back();
        EXPECT_EQ(r.ZoneLetter.text(), QString::fromLatin1(c.letter));
        EXPECT_FLOAT_EQ(r.Latitude, c.lat);
        EXPECT_FLOAT_EQ(r.Longitude, c.lon);
        EXPECT_EQ(r.PortName.bytes(), QByteArrayView(c.storedName));
        EXPECT_EQ(r.PortNumber.bytes(), QByteArrayView(c.storedNumber));
        EXPECT_EQ(r.Z0, c.storedZ0);
        // An added port always starts with a user depth of 0.
        EXPECT_EQ(r.UserDepth, 0);
        // The list shows bare names after an add, with nothing selected.
        EXPECT_EQ(portListTexts().back(), r.PortName.text());
        EXPECT_EQ(child<QListWidget>("portlist")->selectedItems().size(), 0);
    }
    // The zone shows back as its hours.
    choosePort(4);
    EXPECT_EQ(box("txtTimeZone")->text(), QStringLiteral("-11"));
}

TEST_F(HarmonicEditor, AddAfterChoosingAnotherFileCopiesTheShownPort)
{
    chooseFile(QStringLiteral("A.hc"));
    choosePort(2);
    chooseFile(QStringLiteral("B.hc"));
    EXPECT_EQ(box("txtportname")->text().trimmed(), QStringLiteral("Beta")); // the boxes stay
    button("cmdAdd")->click();
    const auto records = ReadHarmonicFile(file(QStringLiteral("B.hc")));
    ASSERT_EQ(records->size(), 2);
    HarmonicConstantsRecord expected = *ReadHarmonicRecord(file(QStringLiteral("A.hc")), 2);
    // The copy differs from Beta only in a depth reset to 0 and the zone letter written
    // upper-case.
    expected.UserDepth = 0;
    expected.ZoneLetter.setText(u"S");
    EXPECT_EQ(records->at(1), expected);
}

TEST_F(HarmonicEditor, KeysTheBoxesTake)
{
    const struct {
        const char *box;
        const char *typed;
        const char *kept;
    } cases[] = {{"txtz0", "1a.5-+e ", "1.5-+"},     {"txtTimeZone", "-3x", "0-3"},
                 {"txtportlat", "50.2n5s,", "50.2N5S"}, {"txtportlong", "1.3ewxn", "1.3EW"},
                 {"txtportname", "St. Mary's!", "St. Mary's!"}, {"txtdecm2", "9q", "9"}};
    for (const auto &c : cases) {
        QLineEdit *edit = box(c.box);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.kept)) << c.box;
    }
    // Backspace removes only the last character, "+".
    QTest::keyClick(box("txtz0"), Qt::Key_Backspace);
    EXPECT_EQ(box("txtz0")->text(), QStringLiteral("1.5-"));
}

TEST_F(HarmonicEditor, TheM2AmplitudeFeedsTheMonths)
{
    const char *const months[] = {"txtjanm2", "txtfebm2", "txtmarm2", "txtaprm2", "txtmaym2", "txtjunm2",
                                  "txtjulm2", "txtaugm2", "txtsepm2", "txtoctm2", "txtnovm2", "txtdecm2"};
    for (const char *m : months)
        box(m)->setText(QStringLiteral("9"));
    box("txtm2hm")->setText(QStringLiteral("1.4"));
    leave(box("txtm2hm"), Qt::ActiveWindowFocusReason); // another window took the focus
    EXPECT_EQ(box("txtdecm2")->text(), QStringLiteral("9"));
    // A tab focus-out copies the M2 amplitude into all twelve month boxes.
    leave(box("txtm2hm"));
    for (const char *m : months)
        EXPECT_EQ(box(m)->text(), QStringLiteral("1.4")) << m;

    box("txtjanm2")->setText(QStringLiteral("1.6"));
    leave(box("txtjanm2"));
    EXPECT_EQ(box("txtm2hm")->text(), QStringLiteral("1.6"));
    box("txtfebm2")->setText(QStringLiteral("1.7"));
    leave(box("txtfebm2"));
    EXPECT_EQ(box("txtm2hm")->text(), QStringLiteral("1.6"));
}

TEST_F(HarmonicEditor, ClearDataKeepsTheTimeZone)
{
    chooseFile(QStringLiteral("A.hc"));
    choosePort(2);
    // Clear empties every line edit except the time zone and keeps the port selected.
    button("cmdClear")->click();
    for (QLineEdit *edit : editor->findChildren<QLineEdit *>()) {
        if (edit->objectName() == QStringLiteral("txtTimeZone"))
            EXPECT_EQ(edit->text(), QStringLiteral("-7"));
        else
            EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    }
    EXPECT_EQ(child<QListWidget>("portlist")->selectedItems().size(), 1);
}

TEST_F(HarmonicEditor, InsertAndDeleteKeepTheTideWindowOnItsPort)
{
    chooseFile(QStringLiteral("A.hc"));
    choosePort(1);
    typePort(QStringLiteral("New"));
    // Insert puts the new port before the selected record 1.
    button("cmdInsert")->click();
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(test::PortNamesIn(file(QStringLiteral("A.hc"))), (QStringList{"New", "Alpha", "Beta", "Gamma"}));
    // After an insert the work file holds the same bytes as A.hc.
    EXPECT_EQ(test::ReadBytes(WorkFilePath(program.path())), test::ReadBytes(file(QStringLiteral("A.hc"))));
    const QStringList numbered = portListTexts();
    ASSERT_EQ(numbered.size(), 4);
    // After an insert the list shows numbered, padded entries, and nothing is selected.
    EXPECT_EQ(numbered[1], QStringLiteral("2  Alpha") + QString(26, u' '));
    EXPECT_EQ(child<QListWidget>("portlist")->selectedItems().size(), 0);
    // Beta, the tide window's port, is now record 3, in memory and in the file.
    EXPECT_EQ(config.HomePortRecord, 3);
    EXPECT_EQ(ReadConfigurationFile(appData.path()).record.HomePortRecord, 3);

    // Deleting record 2 (Alpha), which sits before Beta, moves the home record from 3 back to 2.
    choosePort(2);
    button("cmdDelete")->click();
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(test::PortNamesIn(file(QStringLiteral("A.hc"))), (QStringList{"New", "Beta", "Gamma"}));
    EXPECT_EQ(config.HomePortRecord, 2);
    EXPECT_EQ(ReadConfigurationFile(appData.path()).record.HomePortRecord, 2);

    // Deleting the tide window's own port falls back to the first, and says so.
    choosePort(2);
    button("cmdDelete")->click();
    EXPECT_EQ(test::PortNamesIn(file(QStringLiteral("A.hc"))), (QStringList{"New", "Gamma"}));
    EXPECT_EQ(config.HomePortRecord, 1);
    EXPECT_EQ(ReadConfigurationFile(appData.path()).record.HomePortRecord, 1);
    ASSERT_EQ(messages.messages().size(), 1);
    // The message names the file whose tide window port was deleted.
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("A.hc")));

    // Another file's ports do not move the tide window's.
    messages.clear();
    chooseFile(QStringLiteral("B.hc"));
    choosePort(1);
    typePort(QStringLiteral("New"));
    button("cmdInsert")->click();
    EXPECT_EQ(test::PortNamesIn(file(QStringLiteral("B.hc"))), (QStringList{"New", "Delta"}));
    EXPECT_EQ(config.HomePortRecord, 1);
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(HarmonicEditor, TheWorkFileCanBeEditedItself)
{
    ASSERT_TRUE(test::WriteHarmonicFile(WorkFilePath(program.path()),
                                        {test::NamedPort(QStringLiteral("S1")), test::NamedPort(QStringLiteral("S2"))}));
    editor = std::make_unique<frmharmedit>(program.path(), appData.path(), config);
    editor->show();
    // The work file is listed as scratch.hc and can be edited like any area file.
    chooseFile(QStringLiteral("scratch.hc"));
    choosePort(1);
    button("cmdDelete")->click();
    EXPECT_EQ(test::PortNamesIn(WorkFilePath(program.path())), QStringList{"S2"});
    EXPECT_EQ(portListTexts().size(), 1);
}

TEST_F(HarmonicEditor, ExitClosesWithoutWriting)
{
    chooseFile(QStringLiteral("A.hc"));
    choosePort(1);
    box("txtportname")->setText(QStringLiteral("Unsaved"));
    const QByteArray before = test::ReadBytes(file(QStringLiteral("A.hc")));
    // Command2 hides the editor, and so does the File Exit menu action; neither writes the unsaved
    // name.
    button("Command2")->click();
    EXPECT_FALSE(editor->isVisible());
    editor->show();
    editor->findChild<QAction *>(QStringLiteral("mnuharmFileExit"))->trigger();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(test::ReadBytes(file(QStringLiteral("A.hc"))), before);
}

} // namespace
} // namespace velmora
