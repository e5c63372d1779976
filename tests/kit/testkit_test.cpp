// The test kit itself: an error report or a Qt warning no test captured fails the test, from a
// Qt boundary or another thread too; a capture takes reports or warnings instead; the validation
// runner sees a setter that validates nothing.
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "support.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

using namespace corvane;
using namespace corvane::testkit;

namespace {

// Builds the exception pointer without throwing, so the report does not depend on a catch block.
// The text that comes out is the place and the message: "here" gives "here: boom", which is what
// the tests below match.
void reportBoom(const QString &where)
{
    reportError(where, std::make_exception_ptr(ValueError(QStringLiteral("boom"))));
}

} // namespace

TEST(TestKit, AnUncapturedReportFailsTheRunningTest)
{
    // The macro passes only when the statement adds exactly one non-fatal failure containing the
    // text, so a report that went unnoticed and one that was counted twice both show up here.
    EXPECT_NONFATAL_FAILURE(reportBoom(QStringLiteral("here")), "did not capture: here: boom");
}

TEST(TestKit, AnErrorSwallowedAtAQtBoundaryFailsTheRunningTest)
{
    // The zero timer fires only once events run, so settle() has to stand inside the macro's
    // statement. Outside it, the failure would arrive when nothing intercepts it any more and
    // would count against this test.
    EXPECT_NONFATAL_FAILURE(
        {
            QTimer::singleShot(
                0, [] { guarded(QStringLiteral("timer"), [] { throw ValueError(QStringLiteral("late")); }); });
            settle();
        },
        "timer: late");
}

TEST(TestKit, AReportFromAnotherThreadFailsTheRunningTest)
{
    // The plain macro intercepts failures of the current thread only, hence the variant for all
    // threads. The join keeps the worker's report inside the intercepted statement.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { reportBoom(QStringLiteral("worker")); }).join(),
                                           "worker: boom");
}

TEST(TestKit, ACaptureTakesReportsUntilItEnds)
{
    {
        // Captures nest. While the inner one lives it alone takes reports, and when it ends they
        // go to the outer one again. The exact list compared for `outer` shows that "inner: boom"
        // was not passed on to it.
        ReportCapture outer;
        {
            ReportCapture inner;
            reportBoom(QStringLiteral("inner"));
            EXPECT_EQ(inner.reports(), QStringList{QStringLiteral("inner: boom")});
        }
        reportBoom(QStringLiteral("outer"));
        EXPECT_EQ(outer.reports(), QStringList{QStringLiteral("outer: boom")});
    }
    EXPECT_NONFATAL_FAILURE(reportBoom(QStringLiteral("after")), "after: boom");
}

namespace {

// A widget stand-in with one prop that validates and one that takes anything.
struct Probe
{
    Value checked, unchecked;
    void _set_checked(const Value &v)
    {
        // The check comes before the assignment, so a refused value leaves `checked` as it was. A
        // State passes whatever it holds.
        if (!v.is(Kind::Integer) && !v.isState())
            throw ValidationError(QStringLiteral("probe"), QStringLiteral("checked"), QStringLiteral("not an integer"));
        checked = v;
    }
    Value _get_checked() const { return checked.current(); }
    void _set_unchecked(const Value &v) { unchecked = v; }
    Value _get_unchecked() const { return unchecked.current(); }
};

// The messages of the failures `f` adds, which do not count for the running test.
template <class F>
QStringList failuresOf(F f)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The reporter lives only in this inner scope. Once it ends, failures count for the
        // running test again, and the collected results can be read.
        f();
    }
    QStringList messages;
    for (int i = 0; i < results.size(); ++i)
        messages << QString::fromStdString(results.GetTestPartResult(i).message());
    return messages;
}

} // namespace

TEST(TestKit, TheValidationRunnerPassesATrueTableAndCatchesAFalseOne)
{
    // A row gives the name, setter, getter, values to accept and values to refuse. The text "1"
    // must be refused although it spells an integer, because the setter looks at the kind of the
    // value.
    expectValidation<Probe>(QStringLiteral("probe"),
                            {{"checked", &Probe::_set_checked, &Probe::_get_checked, {1, 2}, {"1", 1.5}}});

    // This setter stores "1" without throwing, so the runner has to add a failure. It is collected
    // here instead of failing the test.
    const QStringList unchecked = failuresOf([] {
        expectValidation<Probe>(QStringLiteral("probe"),
                                {{"unchecked", &Probe::_set_unchecked, &Probe::_get_unchecked, {1}, {"1"}}});
    });
    ASSERT_FALSE(unchecked.isEmpty());
    EXPECT_TRUE(unchecked.first().contains(QStringLiteral("accepted '1'"))) << unchecked.first().toStdString();

    // The setter does refuse "1", but its error names "probe" while the runner expects
    // "elsewhere". With no values to accept, that mismatch is the only possible source of the
    // single failure.
    const QStringList elsewhere = failuresOf([] {
        expectValidation<Probe>(QStringLiteral("elsewhere"),
                                {{"checked", &Probe::_set_checked, &Probe::_get_checked, {}, {"1"}}});
    });
    ASSERT_EQ(elsewhere.size(), 1);
    EXPECT_TRUE(elsewhere.first().contains(QStringLiteral("elsewhere"))) << elsewhere.first().toStdString();
}

TEST(TestKit, ThemeWithAndWithoutChangeOneComponentOnly)
{
    const ThemePtr light = makeTheme(lightPalette());
    const ThemePtr with = themeWith(QStringLiteral("PySkeleton"), Mapping{{"root", Mapping{}}});
    EXPECT_EQ(with->components.at(QStringLiteral("PySkeleton")).get("styles"), Value(Mapping{{"root", Mapping{}}}));
    // A component that was not named must keep the styles it has in an unmodified light theme.
    EXPECT_EQ(with->components.at(QStringLiteral("PyMenuItem")).get("styles"),
              light->components.at(QStringLiteral("PyMenuItem")).get("styles"));
    const ThemePtr without = themeWithout(QStringLiteral("PySkeleton"));
    EXPECT_FALSE(without->components.contains(QStringLiteral("PySkeleton")));
    EXPECT_TRUE(without->components.contains(QStringLiteral("PyMenuItem")));
    EXPECT_EQ(themeWithout(QStringLiteral("PyMenuItem"), darkPalette())->palette.mode, darkPalette().mode);
}

TEST(TestKit, AnUnexpectedQtWarningFailsTheRunningTest)
{
    EXPECT_NONFATAL_FAILURE(qWarning("stray"), "did not expect: stray");
    EXPECT_NONFATAL_FAILURE(qCritical("critical"), "did not expect: critical");
    // Setting a pen on a painter that was never begun makes Qt itself warn, which shows that the
    // library's own messages are caught as well as direct qWarning calls.
    EXPECT_NONFATAL_FAILURE(
        {
            QPainter painter;
            painter.setPen(Qt::red);
        },
        "QPainter::setPen: Painter not active");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { qWarning("from a worker"); }).join(), "from a worker");
}

TEST(TestKit, AWarningCaptureTakesTheWarningsItMatches)
{
    {
        WarningCapture painting(QStringLiteral("^QPainter::"));
        {
            // Without a pattern a capture takes any warning. Being the innermost, it gets "inner",
            // which the pattern of `painting` would not match.
            WarningCapture any;
            qWarning("inner");
            EXPECT_EQ(any.warnings(), QStringList{QStringLiteral("inner")});
        }
        QImage image(QSize(0, 0), QImage::Format_ARGB32);
        QPainter painter(&image); // a null image has no paint engine
        painter.drawLine(0, 0, 1, 1);
        ASSERT_FALSE(painting.warnings().isEmpty());
        EXPECT_TRUE(painting.warnings().first().startsWith(QStringLiteral("QPainter::begin")))
            << painting.warnings().first().toStdString();
        // A capture with a pattern is no general mute: a warning that does not match still fails
        // the test while the capture is alive.
        EXPECT_NONFATAL_FAILURE(qWarning("not painting"), "did not expect: not painting");
        // Matching warnings from other threads are taken too. The join makes sure the message is
        // in the list before last() reads it.
        std::thread([] { qWarning("QPainter::end: from a worker"); }).join();
        EXPECT_EQ(painting.warnings().last(), QStringLiteral("QPainter::end: from a worker"));
    }
    EXPECT_NONFATAL_FAILURE(qWarning("QPainter::begin: after"), "did not expect: QPainter::begin: after");
}

TEST(TestKit, DebugMessagesAndPlatformNoticesDoNotFail)
{
    // Two messages pass because of their level, debug and info. The other two are real warnings
    // that must be let through for their text.
    const QStringList failures = failuresOf([] {
        qDebug("a debug line");
        qInfo("an info line");
        qWarning("This plugin does not support raise()");
        qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-x'");
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}
