#include "support/DesktopSandbox.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs on the real Qt widgets, without a display, and with the desktop's file associations
// of its own sandbox, so no test starts a real program.
int main(int argc, char** argv)
{
    testsupport::DesktopSandbox desktop;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
