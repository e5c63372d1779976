// MenuItem against plain Qt doing the same visible work: a QPushButton per item with the same
// object name, cursor, text and sheet text, and the same dynamic-property change on selection.
#include "corvane/hooks.h"
#include "corvane/material/orvik/orvik.h"
#include "corvane/material/styles.h"

#include <QPushButton>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using corvane::List;
using corvane::Value;

// The eight declaration texts of a theme's "PyMenuItem" entry, as a plain Qt application
// would keep them: computed once, outside the timed loops.
using Declarations = std::array<QString, 8>;

// Any mode other than "dark" gives the light palette. The texts are returned by position: entry i
// is the body of the rule that sheetFor writes with endings[i], so the two lists must keep the
// same order.
Declarations declarationsOf(const QString &mode)
{
    const corvane::ThemePtr theme =
        corvane::makeTheme(mode == QLatin1String("dark") ? corvane::darkPalette() : corvane::lightPalette());
    const Value s = theme->components.at(QStringLiteral("PyMenuItem")).get(QStringLiteral("styles"));
    const Value root = s["root"];
    return {corvane::get_qss_style(root),
            corvane::get_qss_style(root["slots"]["hover"]),
            corvane::get_qss_style(root["slots"]["selected"]),
            corvane::get_qss_style(root["slots"]["selected"]["hover"]),
            corvane::get_qss_style(root["props"]["notLastOfType"]),
            corvane::get_qss_style(s["checkbox"]),
            corvane::get_qss_style(s["autocomplete"]),
            corvane::get_qss_style(s["divider"])};
}

// Builds one rule per declaration text. For the name "ab", i = 3 yields "#ab[selected=true]::hover
// { ... }" around d[3], and i = 5 yields "#ab #ZelCheckbox { ... }", which reaches a descendant
// instead of the button itself.
QString sheetFor(const QString &name, const Declarations &d)
{
    static const char *const endings[] = {"",
                                          "::hover",
                                          "[selected=true]",
                                          "[selected=true]::hover",
                                          "[notLastOfType=true]::hover",
                                          " #ZelCheckbox",
                                          " #ZelAutocomplete",
                                          " #PyDivider"};
    QString sheet;
    // The bound 8 is also the size of Declarations and the length of endings; a further rule has
    // to be added in all three places and in declarationsOf.
    for (int i = 0; i < 8; ++i)
        sheet += QStringLiteral("\n                #") + name + QLatin1String(endings[i])
            + QStringLiteral(" {\n                    ") + d[i] + QStringLiteral("\n                }");
    return sheet + QStringLiteral("\n            ");
}

// The button belongs to parent, which deletes it. Composing the sheet text happens in here, so the
// build benchmark times that as well as the widget's own work.
QPushButton *plainItem(int i, const Declarations &d, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    // A fresh id per button keeps each sheet's # selector to that one button. The braces are left
    // out because the name follows # directly, where a brace would open the rule's body.
    b->setObjectName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    b->setCursor(Qt::PointingHandCursor);
    b->setText(QStringLiteral("Item %1").arg(i));
    b->setStyleSheet(sheetFor(b->objectName(), d));
    return b;
}

// ---- building 1,000 items, first polish included ----

void Build_corvane(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        // The window is never shown, so ensurePolished is what makes each item resolve its style
        // inside the timed part.
        for (int i = 0; i < 1000; ++i)
            (new MenuItem({.key = i, .text = QStringLiteral("Item %1").arg(i)}, window.get()))->ensurePolished();
        // Resetting the window deletes its 1,000 children; the clock is stopped so that only
        // building is counted, and each iteration begins with an empty parent.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void Build_qt(benchmark::State &state)
{
    // Making the theme and converting its entries is done before the loop, so its cost stays out
    // of the result.
    const Declarations light = declarationsOf(QStringLiteral("light"));
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        for (int i = 0; i < 1000; ++i)
            plainItem(i, light, window.get())->ensurePolished();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// ---- one selection change over 100 items sharing one State ----
// The plain buttons re-set their sheets on every change; the items re-match only when their
// own "selected" value changed.

// Moves the selection to the next item (two items change), or, with `all`, selects every item
// and then none in turn (every item changes).
List nextSelection(int step, bool all)
{
    // Callers start from item 0 and pass 1 first, so the first step already moves the selection.
    // Step 99 selects item 99 and step 100 wraps to item 0.
    if (!all)
        return List{step % 100};
    List keys;
    // Odd steps hold all keys 0 to 99, even steps return the empty list. As item 0 is selected at
    // the start, step 1 changes the other 99 items; from step 2 on, all 100 change.
    if (step % 2)
        for (int i = 0; i < 100; ++i)
            keys << i;
    return keys;
}

void Select_corvane(benchmark::State &state, bool all)
{
    QWidget window;
    corvane::State keys(List{0});
    for (int i = 0; i < 100; ++i)
        (new MenuItem({.key = i, .selectedKeys = &keys, .text = QStringLiteral("Item %1").arg(i)}, &window))
            ->ensurePolished();
    int step = 0;
    // This one call is the whole update: every item was given a pointer to the same State. Making
    // the key list is timed here and in Select_qt alike.
    for (auto _ : state)
        keys.setValue(nextSelection(++step, all));
}

void Select_qt(benchmark::State &state, bool all)
{
    const Declarations light = declarationsOf(QStringLiteral("light"));
    QWidget window;
    std::vector<QPushButton *> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(plainItem(i, light, &window));
        // The value is the text "true" or "false", as the sheet's [selected=true] selector
        // compares text. It is set before polishing so that the first match already sees it.
        items.back()->setProperty("selected", i == 0 ? "true" : "false");
        items.back()->ensurePolished();
    }
    int step = 0;
    for (auto _ : state) {
        const List keys = nextSelection(++step, all);
        for (int i = 0; i < 100; ++i) {
            QPushButton *b = items[std::size_t(i)];
            b->setProperty("selected", keys.contains(Value(i)) ? "true" : "false");
            b->setStyleSheet(b->styleSheet()); // Qt's way to re-match: re-set the sheet
        }
    }
}

// ---- a theme switch over 1,000 items ----

void Theme_corvane(benchmark::State &state)
{
    QWidget window;
    for (int i = 0; i < 1000; ++i)
        (new MenuItem({.key = i, .text = QStringLiteral("Item %1").arg(i)}, &window))->ensurePolished();
    // Starts at false because the items are built for a light theme; the first iteration then goes
    // to dark, and every iteration is a real change.
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        corvane::setThemeMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
    }
    // The mode outlives this function's widgets, so it is put back to light for the benchmarks
    // that run after it in the same process.
    corvane::setThemeMode(QStringLiteral("light"));
}

void Theme_qt(benchmark::State &state)
{
    // Index 0 is light and 1 is dark, as the loop below picks them. Both are computed up front,
    // but the sheet text is composed anew for each button within the timed loop.
    const Declarations themes[] = {declarationsOf(QStringLiteral("light")), declarationsOf(QStringLiteral("dark"))};
    QWidget window;
    std::vector<QPushButton *> items;
    for (int i = 0; i < 1000; ++i) {
        items.push_back(plainItem(i, themes[0], &window));
        items.back()->ensurePolished();
    }
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        for (QPushButton *b : items)
            b->setStyleSheet(sheetFor(b->objectName(), themes[dark ? 1 : 0]));
    }
}

} // namespace

BENCHMARK(Build_corvane)->Name("menuitem_build_1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Build_qt)->Name("menuitem_build_1000/qt")->Unit(benchmark::kMillisecond);
// The word after the function only labels the captured case; the last argument is passed on as the
// parameter all.
BENCHMARK_CAPTURE(Select_corvane, next, false)->Name("menuitem_select_100/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Select_qt, next, false)->Name("menuitem_select_100/qt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Select_corvane, all, true)->Name("menuitem_select_all_100/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Select_qt, all, true)->Name("menuitem_select_all_100/qt")->Unit(benchmark::kMicrosecond);
BENCHMARK(Theme_corvane)->Name("menuitem_theme_1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Theme_qt)->Name("menuitem_theme_1000/qt")->Unit(benchmark::kMillisecond);
