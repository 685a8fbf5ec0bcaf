/*
 * Runs every registered Google Test under a QApplication, setting the offscreen platform before it
 * is built and handing over the jet-reader fallback.
 */
#include "platform/Database.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Windows are driven headless in tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmora::SetJetReaderFallback(QStringLiteral(VELMORA_BUILT_JET_READER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
