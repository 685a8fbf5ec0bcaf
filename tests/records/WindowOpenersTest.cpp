#include "records/ChartWindowHooks.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace velmora {
namespace {

QStringList &Logged()
{
    static QStringList lines;
    return lines;
}

void Capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        Logged() << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
}

// A window is opened by the name its owner registered it under; a name nobody registered opens
// nothing and says so, naming it, so a command that reaches no window leaves a trace.
TEST(WindowOpeners, ARegisteredNameOpensItsWindowAnUnknownOneIsLogged)
{
    ChartWindowServices() = ChartWindowHooks{};
    QStringList opened;
    RegisterWindow(QStringLiteral("frmWind"), [&opened] { opened << QStringLiteral("first"); });
    RegisterWindow(QStringLiteral("frmWind"), [&opened] { opened << QStringLiteral("frmWind"); });

    Logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    const bool known = OpenWindow(QStringLiteral("frmWind"));
    const bool unknown = OpenWindow(QStringLiteral("frmNobodysWindow"));
    qInstallMessageHandler(previous);

    EXPECT_TRUE(known);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmWind")}) << "the later registration replaces the earlier";
    ASSERT_EQ(Logged().size(), 1);
    EXPECT_TRUE(Logged().first().startsWith(QStringLiteral("velmora.windows: "))) << Logged().first().toStdString();
    EXPECT_TRUE(Logged().first().contains(QStringLiteral("frmNobodysWindow"))) << Logged().first().toStdString();
    ChartWindowServices() = ChartWindowHooks{};
}

} // namespace
} // namespace velmora
