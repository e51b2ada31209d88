// Test main of the window's tests: a QApplication on the offscreen platform, so that
// widgets can be made, laid out, shown and drawn without a display, in surroundings of
// the tests' own (support/testenvironment.h).
#include "support/testenvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const testsupport::TestEnvironment environment;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
