/*
 * Checks the program's own options before anything else is built and decides whether the run goes
 * on, prints a text and ends, or is refused. ReadCommandLine walks the arguments once, skipping
 * plain words, accepting its own options and Qt's, and stops at the first option it does not know,
 * which Refused turns into exit code 2 and a message for standard error. The folder options are
 * only checked for a value here; their values are not kept. Help and version are only noted during
 * the walk and are acted on after it, so a refusal anywhere wins over both.
 */
#include "CommandLine.h"

namespace velmora {

namespace {

// Starts every refusal message, before the colon.
const QString kProgram = QStringLiteral("velmora");

// Qt's options, taken with one dash or two; the first group takes a value, as the next argument
// or after "=".
const QStringList kQtOptionsWithValue = {
    QStringLiteral("platform"),     QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),       QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"), QStringLiteral("session"),            QStringLiteral("style"),
    QStringLiteral("stylesheet"),   QStringLiteral("display"),            QStringLiteral("geometry"),
    QStringLiteral("title"),        QStringLiteral("icon"),               QStringLiteral("name"),
    QStringLiteral("qmljsdebugger"),
};
// Switches take no value. "-reverse=x" is not taken as a switch; since "reverse" is not in the
// value list either, it is refused as unknown.
const QStringList kQtSwitches = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("testability"),
};

QString HelpText()
{
    return QStringLiteral("Usage: velmora [options]\n"
                          "Passage planning and chart plotting for small craft and divers.\n"
                          "\n"
                          "Options:\n"
                          "  --home DIR     the folder of your routes, tracks, waypoints and sea areas\n"
                          "                 (else VELMORA_HOME, else the system's data folder)\n"
                          "  --config DIR   the folder of the settings (else the system's config folder)\n"
                          "  -h, --help     show this text and end\n"
                          "  --version      show the version and end\n"
                          "\n"
                          "Qt's own options, such as -platform and -style, are passed on to Qt.\n");
}

// Output stays empty and ExitCode is 2, so the caller writes only Errors and ends.
CommandLineOutcome Refused(const QString &what)
{
    CommandLineOutcome outcome;
    outcome.Run = false;
    outcome.ExitCode = 2;
    outcome.Errors = kProgram + QStringLiteral(": ") + what + QStringLiteral("\nTry 'velmora --help'.\n");
    return outcome;
}

} // namespace

CommandLineOutcome ReadCommandLine(const QStringList &arguments, const QString &version)
{
    bool help = false;
    bool showVersion = false;
    // Index 0 is the program's own name. The loop returns at the first bad option, so "velmora
    // --bad --help" ends with code 2 and no help text.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // A lone "-" and any argument without a leading dash pass through untouched.
        if (!argument.startsWith(u'-') || argument == QStringLiteral("-"))
            continue;
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            help = true;
            continue;
        }
        if (argument == QStringLiteral("--version")) {
            showVersion = true;
            continue;
        }
        if (argument == QStringLiteral("--home") || argument == QStringLiteral("--config")) {
            // The next argument is taken as the folder whatever it looks like: in "--home
            // --version" the folder is "--version", and no version is printed.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return Refused(QStringLiteral("option '%1' needs a folder").arg(argument));
            ++i;
            continue;
        }
        if (argument.startsWith(QStringLiteral("--home=")) || argument.startsWith(QStringLiteral("--config="))) {
            // Everything after the first "=" is the value, so "--home=" is refused while
            // "--home=a=b" passes.
            if (argument.section(u'=', 1).isEmpty())
                return Refused(QStringLiteral("option '%1' needs a folder").arg(argument.section(u'=', 0, 0)));
            continue;
        }
        // One or two dashes are stripped: "--style=fusion" gives bare "style=fusion" and name
        // "style"; "-style" gives "style".
        const QString bare = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const QString name = bare.section(u'=', 0, 0);
        if (kQtSwitches.contains(name) && !bare.contains(u'='))
            continue;
        if (kQtOptionsWithValue.contains(name)) {
            // Without "=", the value is the next argument and is skipped; "-style" as the last
            // argument pushes the index past the end and the loop ends without a refusal.
            if (!bare.contains(u'='))
                ++i;
            continue;
        }
        return Refused(QStringLiteral("unknown option '%1'").arg(argument));
    }

    CommandLineOutcome outcome;
    // Help is checked first, so giving both options prints only the help text. ExitCode keeps its
    // default of 0.
    if (help) {
        outcome.Run = false;
        outcome.Output = HelpText();
    } else if (showVersion) {
        outcome.Run = false;
        outcome.Output = QStringLiteral("Velmora ") + version + u'\n';
    }
    // With neither option, Run stays true and both texts are empty.
    return outcome;
}

} // namespace velmora
