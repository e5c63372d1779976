/*
 * Checks how errors become text and where that text goes. guarded() runs a callable, catches what
 * it throws and hands a context and a message to the current reporter, falling back to standard
 * error when the reporter itself throws. within() lets the error go on, but puts the routine's
 * name in front of a message that has none. The reporter is shared state, so a test that replaces
 * it puts the previous one back before checking results.
 */
#include "corvane/errors.h"
#include "corvane/material/icons.h"
#include "corvane/material/styles.h"
#include "corvane/report.h"
#include "corvane/value.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <typeinfo>
#include <unistd.h>

using namespace corvane;

namespace {

// What the process writes to standard error while `f` runs.
template <class F>
QString standardErrorOf(F &&f)
{
    // A file needs no reader while f runs, so long output cannot block as it could with a pipe.
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    // Text still buffered from before would otherwise end up in the file.
    std::fflush(stderr);
    // Keeps a second descriptor for the real standard error, the only way back once dup2 has
    // replaced it. Working on descriptors also catches output that bypasses stdio.
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    // f has to return normally, since the steps that restore standard error come after it.
    f();
    // Must come before the restore, or what f left in the buffer would go to the real standard
    // error.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The duplicated descriptor shares the file's offset, which the writes have moved to the end.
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
    // Starts as true so that false can only come from guarded() returning it.
    bool completed = true;
    const QString output = standardErrorOf(
        [&] { completed = guarded(QStringLiteral("a timer"), [] { throw ValueError(QStringLiteral("bad value")); }); });
    // The reporter refers to the local calls, so it must be gone before this test returns.
    setReporter(previous);
    EXPECT_FALSE(completed);
    EXPECT_EQ(calls, 1);
    // Both failures have to show: the error first caught and the one raised while reporting it.
    EXPECT_TRUE(output.contains(QStringLiteral("error in a timer: bad value"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("reporter broke"))) << output.toStdString();
}

TEST(Report, AnErrorNamingItsRoutineIsReportedUnderItOnce)
{
    QStringList whats;
    const Reporter previous = setReporter([&whats](const QString &, const QString &what) { whats << what; });
    // Context and message prefix are the same here, so the prefix is cut from the reported text.
    // In the next call they differ ("a timer" against GroupBox._set_title) and the message stays
    // whole.
    guarded(QStringLiteral("GroupBox._set_stylesheet"),
            [] { throw KeyError(QStringLiteral("GroupBox._set_stylesheet: missing key 'violet'")); });
    guarded(QStringLiteral("a timer"), [] { throw ValueError(QStringLiteral("GroupBox._set_title: bad")); });
    setReporter(previous);
    EXPECT_EQ(whats, (QStringList{QStringLiteral("missing key 'violet'"), QStringLiteral("GroupBox._set_title: bad")}));
}

TEST(ErrorText, AFrameworkErrorGetsTheRoutineOfTheWidgetThatRanIntoIt)
{
    using namespace corvane;
    const auto raisedWithin = [](auto error) -> std::pair<QString, bool> {
        try {
            within(u"CardHeader._set_stylesheet", [&] { throw error; });
        } catch (const Error &e) {
            // e refers to a base class, so typeid(e) gives the type actually thrown; it equals
            // typeid(error) only if adding the prefix kept the class, not just the text.
            return {e.message(), typeid(e) == typeid(error)};
        }
        // Reached when nothing was thrown; the empty text and false then fail the comparisons.
        return {};
    };
    // clang-format off
    const std::pair<QString, bool> cases[] = {
        raisedWithin(KeyError(QStringLiteral("missing key 'violet'"))),
        raisedWithin(TypeError(QStringLiteral("style value of 'color' is of kind list"))),
        raisedWithin(ValueError(QStringLiteral("no such size"))),
        raisedWithin(ImportError(QStringLiteral("no module 'x'"))),
        raisedWithin(Error(QStringLiteral("broken"))),
    };
    // Matched with cases by index, so both lists must keep the same order and length.
    const QString expected[] = {
        QStringLiteral("CardHeader._set_stylesheet: missing key 'violet'"),
        QStringLiteral("CardHeader._set_stylesheet: style value of 'color' is of kind list"),
        QStringLiteral("CardHeader._set_stylesheet: no such size"),
        QStringLiteral("CardHeader._set_stylesheet: no module 'x'"),
        QStringLiteral("CardHeader._set_stylesheet: broken"),
    };
    // clang-format on
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].first, expected[i]);
        EXPECT_TRUE(cases[i].second) << "kind kept: " << expected[i].toStdString();
    }

    // A message that names its routine already, and a validation error, stand as they are.
    EXPECT_EQ(raisedWithin(ValueError(QStringLiteral("Typography._set_text: bad"))).first,
              QStringLiteral("Typography._set_text: bad"));
    EXPECT_EQ(
        raisedWithin(ValidationError(QStringLiteral("a/b.py"), QStringLiteral("size"), QStringLiteral("no"))).first,
        QStringLiteral("a/b.py: invalid value for 'size': no"));
    // Without an error, within() hands back the callable's own result.
    EXPECT_EQ(within(u"X.y", [] { return 7; }), 7);
}

// The framework's own failures name no routine, so that the widget routine that ran into them
// names its own; their reasons say what was wrong. The framework's entries that applications
// call themselves name theirs.
TEST(ErrorText, TheFrameworksReasonsReadAfterTheRoutineOfAWidget)
{
    // Runs f as if inside a widget routine and returns the final message. An empty string means
    // nothing was thrown and matches no expected text.
    const auto messageOf = [](const std::function<void()> &f) {
        try {
            within(u"Widget._routine", f);
        } catch (const Error &e) {
            return e.message();
        }
        return QString();
    };
    // One broken colour is enough: qtPalette and setTheme must name the exact entry, text.primary,
    // along with its value.
    Palette bad = darkPalette();
    bad.text.primary = QStringLiteral("nocolour");
    // clang-format off
    const std::vector<std::pair<std::function<void()>, QString>> cases{
        {[] { get_qss_style(List{1}); },
         "Widget._routine: a style must be a mapping, text, a callable or none, got list"},
        {[] { get_qss_style(Mapping{{"color", List{"red"}}}); },
         "Widget._routine: style value of 'color' is of kind list, not text, a number, a boolean or a colour"},
        {[] { Mapping{}.at("violet"); }, "Widget._routine: missing key 'violet'"},
        {[] { useTheme()->components.at("PyNothing"); }, "Widget._routine: the theme has no 'PyNothing' entry"},
        {[] { icons::svg("nope:nope"); }, "Widget._routine: no icon for key 'nope:nope'"},
        {[] { Value(1).mapping(); }, "Widget._routine: expected mapping, got integer"},
        {[&] { qtPalette(bad); }, "qtPalette: the palette's text.primary 'nocolour' is no colour"},
        {[&] { setTheme(makeTheme(bad)); }, "setTheme: the palette's text.primary 'nocolour' is no colour"},
        {[] { setTheme(nullptr); }, "setTheme: no theme"},
    };
    // clang-format on
    for (const auto &[f, expected] : cases)
        EXPECT_EQ(messageOf(f), expected);
}
