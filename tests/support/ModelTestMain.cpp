/*
 * Entry point for model tests: a Qt core application, the built Jet reader fallback set, then
 * every registered test run.
 */
#include "platform/Database.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    velmora::SetJetReaderFallback(QStringLiteral(VELMORA_BUILT_JET_READER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
