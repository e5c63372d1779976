// Test entry: a headless QApplication for every test, created before any test runs, a reporter
// that fails the running test on an error report no ReportCapture took, and a message handler
// that fails it on a Qt warning no WarningCapture took.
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
    corvane::testkit::failOnWarnings();
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // Reports and warnings while the application starts or ends (workers joined, say) fail the
    // run too.
    const bool outside = corvane::testkit::reportedOutsideTests() || corvane::testkit::warnedOutsideTests();
    return outside ? 1 : result;
}
