// velmora-jet-reader IN OUT: copies the Jet file IN into the new SQLite file OUT. The database
// layer runs it as a child process, so a Jet file that makes libmdb crash or hang costs only
// this process. Exit status: 0 copied, 2 not a readable Jet file, 3 OUT could not be written,
// 1 wrong use. A table copied short is named on standard output, one line each; so is what was
// found damaged in a file that could not be read.

#include "platform/JetCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 1;
    QFile in(arguments.at(1));
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray content = in.readAll();
    QList<velmora::JetTableShortfall> shortfalls;
    QString found;
    QFile out;
    switch (velmora::CopyJetToSqlite(content, arguments.at(2), shortfalls, found)) {
    case velmora::JetCopyResult::Done:
        if (!out.open(stdout, QIODevice::WriteOnly))
            return 3;
        for (const velmora::JetTableShortfall &shortfall : shortfalls)
            out.write(velmora::ShortfallLine(shortfall));
        return 0;
    case velmora::JetCopyResult::Unreadable:
        if (!found.isEmpty() && out.open(stdout, QIODevice::WriteOnly))
            out.write(velmora::DamageLine(found));
        return 2;
    case velmora::JetCopyResult::WriteFailed:
        break;
    }
    return 3;
}
