// Test main: a QGuiApplication on the offscreen platform, so core code that
// draws or uses Qt's event loop runs without a display, in surroundings of the
// tests' own (support/testenvironment.h).
#include "support/testenvironment.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const testsupport::TestEnvironment environment;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
