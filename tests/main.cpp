// Test entry: a headless QApplication for every test, created before any test runs, and a
// reporter that fails the running test on an error report no ReportCapture took.
#include "support.h"

#include <QApplication>
#include <QStyleFactory>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Test discovery runs the binary without ctest's environment: default to offscreen here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    corvane::setReporter(&corvane::testkit::failOnReport);
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // Reports while the application ends (workers joined, say) fail the run too.
    return corvane::testkit::reportedOutsideTests() ? 1 : result;
}
