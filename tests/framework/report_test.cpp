#include "corvane/errors.h"
#include "corvane/report.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

using namespace corvane;

namespace {

// What the process writes to standard error while `f` runs.
template <class F>
QString standardErrorOf(F &&f)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    f();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(Report, AReporterThatThrowsFallsBackToStandardError)
{
    int calls = 0;
    const Reporter previous = setReporter([&calls](const QString &, const QString &) {
        ++calls;
        throw std::runtime_error("reporter broke");
    });
    bool completed = true;
    const QString output = standardErrorOf(
        [&] { completed = guarded(QStringLiteral("a timer"), [] { throw ValueError(QStringLiteral("bad value")); }); });
    setReporter(previous);
    EXPECT_FALSE(completed);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(output.contains(QStringLiteral("error in a timer: bad value"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("reporter broke"))) << output.toStdString();
}
