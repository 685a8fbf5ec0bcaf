// The built program's own options, run as a user runs it from a terminal with no display: what
// it prints, how it ends, and that it leaves no folder behind.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One run of the program: the exit code is compared exactly, and each expected text must equal one
// whole line of its stream, not merely a part of one.
struct Case {
    const char *what;
    QStringList arguments;
    int exitCode;
    QString output;   // a line of standard output, "" for none
    QString errors;   // a line of standard error, "" for none
};

// Each case gets a fresh scratch folder as its home and working folder, so anything the program
// creates shows up in the check at the end of the loop.
TEST(CommandLine, OptionsAreAnsweredWithoutADisplayOrANewFolder)
{
    // In "unknown option after help" the expected output is empty: a later unknown option stops
    // the run with code 2 before any help is printed.
    const Case cases[] = {
        {"help", {QStringLiteral("--help")}, 0, QStringLiteral("Usage: velmora [options]"), {}},
        {"short help", {QStringLiteral("-h")}, 0,
         QStringLiteral("  --home DIR     the folder of your routes, tracks, waypoints and sea areas"), {}},
        {"help with a home given", {QStringLiteral("--home"), QStringLiteral("@home"), QStringLiteral("--help")}, 0,
         QStringLiteral("  --version      show the version and end"), {}},
        {"version", {QStringLiteral("--version")}, 0, QStringLiteral("Velmora " VELMORA_VERSION), {}},
        {"unknown option", {QStringLiteral("--hlep")}, 2, {}, QStringLiteral("velmora: unknown option '--hlep'")},
        {"unknown option after help", {QStringLiteral("--help"), QStringLiteral("-x")}, 2, {},
         QStringLiteral("velmora: unknown option '-x'")},
        {"home without its folder", {QStringLiteral("--home")}, 2, {},
         QStringLiteral("velmora: option '--home' needs a folder")},
        {"config without its folder", {QStringLiteral("--config=")}, 2, {},
         QStringLiteral("velmora: option '--config' needs a folder")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir user;
        ASSERT_TRUE(user.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Cleared so that an inherited value cannot give the program a display or a home.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VELMORA_HOME"})
            environment.remove(QLatin1String(name));
        // The user's standard folders point into the scratch folder, so a write to any of them is
        // caught too.
        environment.insert(QStringLiteral("HOME"), user.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), user.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), user.filePath(QStringLiteral("config")));
        QStringList arguments = c.arguments;
        // "@home" becomes a folder inside the scratch folder that does not exist yet; the final
        // check requires that it is still not created.
        arguments.replaceInStrings(QStringLiteral("@home"), user.filePath(QStringLiteral("home")));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(user.path());
        program.start(QStringLiteral(VELMORA_PROGRAM), arguments);
        // A run that waits for a display fails after 20 seconds here instead of hanging the test.
        ASSERT_TRUE(program.waitForFinished(20000));
        // Splitting on '\n' turns an empty stream into {""} and leaves a trailing "" after a last
        // newline, so the checks below compare whole lines.
        const QStringList output = QString::fromLocal8Bit(program.readAllStandardOutput()).split(u'\n');
        const QStringList errors = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n');

        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        if (c.output.isEmpty())
            EXPECT_EQ(output, QStringList{QString()});
        else
            EXPECT_TRUE(output.contains(c.output)) << output.join(u'\n').toStdString();
        if (c.errors.isEmpty())
            EXPECT_EQ(errors, QStringList{QString()});
        else
            EXPECT_TRUE(errors.contains(c.errors)) << errors.join(u'\n').toStdString();
        // Hidden entries are listed too, so a dot-folder left in the scratch home also fails the
        // case.
        EXPECT_EQ(QDir(user.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }
}

} // namespace
