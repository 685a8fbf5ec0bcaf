#pragma once
// The program's own options, read before anything else is made: "--help" and "--version" print
// and end without a display and without creating a folder, and an option the program does not
// know ends it with code 2. Qt's own options (-platform, -style, ...) are left to Qt.

#include <QString>
#include <QStringList>

namespace velmora {

struct CommandLineOutcome {
    bool Run = true;   // false: end at once with ExitCode
    int ExitCode = 0;  // 0 after --help or --version, 2 after a bad option
    QString Output;    // for standard output
    QString Errors;    // for standard error
};

// `arguments` as the program received them, its own name first.
CommandLineOutcome ReadCommandLine(const QStringList &arguments, const QString &version);

} // namespace velmora
