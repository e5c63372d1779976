// ListItemIcon against plain Qt frames doing the same visible work: a row holding one SVG
// icon (the framework's icon widget on both sides) in the theme rule's colour, with a sheet of
// the theme rule (and, where given, the sx rule) for the frame's name.
#include "corvane/material/list/juvet.h"
#include "corvane/material/styles.h"
#include "corvane/material/tolvek.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using corvane::Mapping;

constexpr int Icons = 1000;

// A theme no rule is cached for yet: made outside the timing.
void freshTheme(benchmark::State &state)
{
    state.PauseTiming();
    corvane::setTheme(corvane::makeTheme(corvane::lightPalette()));
    state.ResumeTiming();
}

QString plainSheet(const QString &name, const QString &colour)
{
    return QStringLiteral("\n            #%1 { min-width: 36px; color: %2; background-color: transparent; }\n"
                          "            \n        ")
        .arg(name, colour);
}

QString plainSxRule(const QString &name)
{
    return QStringLiteral("#%1 { padding: 2px; }").arg(name);
}

// The icon drawn in `colour`, as the frame's sheet colours the frame's text.
void colourIcon(QWidget *icon, const QColor &colour)
{
    QPalette p = icon->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::WindowText, colour);
    icon->setPalette(p);
}

QFrame *plainIcon(QWidget *parent, int i, bool sx = false)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::number(i));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new PySvgWidget({}, frame);
    row->addWidget(icon);
    frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString colour = corvane::useTheme()->palette.text.secondary;
    const QString name = frame->objectName();
    frame->setStyleSheet(plainSheet(name, colour) + (sx ? plainSxRule(name) : QString()));
    colourIcon(icon, corvane::toColor(colour)); // the colour the sheet's text gives
    return frame;
}

// 1000 icons built and styled with every rule missing from the caches.
void Cold_corvane(benchmark::State &state)
{
    for (auto _ : state) {
        freshTheme(state);
        QWidget parent;
        for (int i = 0; i < Icons; ++i)
            new ListItemIcon(&parent);
        benchmark::DoNotOptimize(&parent);
    }
}

void Cold_qt(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget parent;
        for (int i = 0; i < Icons; ++i)
            plainIcon(&parent, i);
        benchmark::DoNotOptimize(&parent);
    }
}

// 1000 restyles served from the caches: ten rounds over 100 icons (1000 distinct icons would
// cycle through the 128 entries and always miss).
void Warm_corvane(benchmark::State &state)
{
    QWidget parent;
    std::vector<ListItemIcon *> icons;
    for (int i = 0; i < 100; ++i)
        icons.push_back(new ListItemIcon({.sx = Mapping{{"padding", 2}}}, &parent));
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            for (ListItemIcon *icon : icons)
                icon->_setStyleSheet();
        }
    }
}

void Warm_qt(benchmark::State &state)
{
    QWidget parent;
    std::vector<QFrame *> frames;
    for (int i = 0; i < 100; ++i)
        frames.push_back(plainIcon(&parent, i));
    const QString colour = corvane::useTheme()->palette.text.secondary;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            for (QFrame *frame : frames) {
                const QString name = frame->objectName();
                frame->setStyleSheet(plainSheet(name, colour) + plainSxRule(name));
            }
        }
    }
}

// A restyle of 100 icons (each with an sx rule), warm against cold: the sheet text built
// only, then applied to hidden icons (never polished, so Qt only stores the text) and to shown
// ones (polished, so a new text is parsed and matched):
//  - warm: the theme is the one every rule was built from, so both rules come from the caches;
//  - cold: the first restyle after a theme change (light and dark in turn, so the text does
//    change), which builds every theme rule anew.
// The restyles the theme change queued for the shown icons run outside the timing.
struct RestylePage
{
    QWidget parent;
    std::vector<ListItemIcon *> icons;

    explicit RestylePage(bool polished, int count = 100)
    {
        for (int i = 0; i < count; ++i)
            icons.push_back(new ListItemIcon({.sx = Mapping{{"padding", 2}}}, &parent));
        if (polished) {
            parent.show();
            QCoreApplication::processEvents();
        }
    }
    [[gnu::noinline]] void restyle(bool apply)
    {
        for (ListItemIcon *icon : icons) {
            if (apply)
                icon->_setStyleSheet();
            else
                benchmark::DoNotOptimize(icon->renderedStyleSheet());
        }
    }
};

void Restyle_warm(benchmark::State &state, bool apply, bool polished, int count = 100)
{
    RestylePage page(polished, count);
    for (auto _ : state)
        page.restyle(apply);
    state.SetItemsProcessed(state.iterations() * count);
}

void Restyle_cold(benchmark::State &state, bool apply, bool polished, int count = 100)
{
    const corvane::ThemePtr before = corvane::useTheme();
    RestylePage page(polished, count);
    bool dark = false;
    for (auto _ : state) {
        state.PauseTiming();
        dark = !dark;
        corvane::setTheme(corvane::makeTheme(dark ? corvane::darkPalette() : corvane::lightPalette()));
        state.ResumeTiming();
        page.restyle(apply);
        if (polished) { // a hidden page processes nothing, which would polish it
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    corvane::setTheme(before);
    QCoreApplication::processEvents();
}

// A warm restyle of `count` hidden icons, all with the same options (so that one theme rule
// serves them all), against plain Qt setting each frame's sheet anew: the cost per icon stays
// the same from 100 to 10,000.
void RestyleMany_corvane(benchmark::State &state, int count)
{
    RestylePage page(false, count);
    page.restyle(true);
    for (auto _ : state)
        page.restyle(true);
    state.SetItemsProcessed(state.iterations() * count);
}

void RestyleMany_qt(benchmark::State &state, int count)
{
    QWidget parent;
    std::vector<QFrame *> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(plainIcon(&parent, i, true));
    const QString colour = corvane::useTheme()->palette.text.secondary;
    for (auto _ : state) {
        for (QFrame *frame : frames) {
            const QString name = frame->objectName();
            frame->setStyleSheet(plainSheet(name, colour) + plainSxRule(name));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A switch between the light and the dark theme with 100 icons shown, until every icon is
// restyled and the window repainted. Plain Qt sets the application palette, each frame's
// sheet with the new colour and its icon's colour. The update requests of a window are
// delivered at once here (QT_QPA_UPDATE_IDLE_TIME is 0 in this program), so that every paint
// a switch causes is counted.
constexpr int ShownIcons = 100;

void drain()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct ThemePair
{
    corvane::ThemePtr light = corvane::makeTheme(corvane::lightPalette());
    corvane::ThemePtr dark = corvane::makeTheme(corvane::darkPalette());
};

// One switch of each side, out of line so that an instruction count can single it out.
[[gnu::noinline]] void switchIcons(const corvane::ThemePtr &theme, const std::vector<ListItemIcon *> &icons)
{
    corvane::setTheme(theme);
    const QString colour = theme->palette.text.secondary;
    for (ListItemIcon *icon : icons) {
        while (!icon->styleSheet().contains(colour))
            QCoreApplication::processEvents();
    }
    drain();
}

[[gnu::noinline]] void switchFrames(const QPalette &palette, const QString &colour, const std::vector<QFrame *> &frames)
{
    QApplication::setPalette(palette);
    const QColor iconColour = corvane::toColor(colour);
    for (QFrame *frame : frames) {
        const QString name = frame->objectName();
        frame->setStyleSheet(plainSheet(name, colour) + plainSxRule(name));
        colourIcon(frame->findChild<PySvgWidget *>(), iconColour);
    }
    drain();
}

void ThemeSwitch_corvane(benchmark::State &state)
{
    const corvane::ThemePtr before = corvane::useTheme();
    const ThemePair themes;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    std::vector<ListItemIcon *> icons;
    for (int i = 0; i < ShownIcons; ++i) {
        icons.push_back(new ListItemIcon({.sx = Mapping{{"padding", 2}}}));
        column->addWidget(icons.back());
    }
    window.show();
    drain();
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        switchIcons(dark ? themes.dark : themes.light, icons);
    }
    corvane::setTheme(before);
    drain();
}

void ThemeSwitch_qt(benchmark::State &state)
{
    const ThemePair themes;
    const QPalette light = corvane::qtPalette(themes.light->palette);
    const QPalette dark = corvane::qtPalette(themes.dark->palette);
    const QPalette before = QApplication::palette();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    std::vector<QFrame *> frames;
    for (int i = 0; i < ShownIcons; ++i) {
        frames.push_back(plainIcon(nullptr, i, true));
        column->addWidget(frames.back());
    }
    window.show();
    drain();
    bool toDark = false;
    for (auto _ : state) {
        toDark = !toDark;
        switchFrames(toDark ? dark : light, (toDark ? themes.dark : themes.light)->palette.text.secondary, frames);
    }
    QApplication::setPalette(before);
    drain();
}

[[maybe_unused]] const bool immediateUpdates = qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

// 100 icons built and shown until every sheet is applied, cold caches: the sheet built on
// the GUI thread at construction (sync) or on workers at the show (async). Each iteration's
// work is out of line, so that an instruction count can single it out.
[[gnu::noinline]] void buildAndShowIcons(bool async)
{
    QWidget parent;
    std::vector<ListItemIcon *> icons;
    for (int i = 0; i < 100; ++i)
        icons.push_back(new ListItemIcon({.sx = Mapping{{"padding", 2}}, .asynRenderQss = async}, &parent));
    parent.show();
    for (ListItemIcon *icon : icons) {
        while (icon->styleSheet().isEmpty())
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

[[gnu::noinline]] void buildAndShowFrames()
{
    QWidget parent;
    for (int i = 0; i < 100; ++i)
        plainIcon(&parent, i, true);
    parent.show();
    QCoreApplication::processEvents();
}

void showIcons(benchmark::State &state, bool async)
{
    for (auto _ : state) {
        freshTheme(state);
        buildAndShowIcons(async);
    }
}

void ShowSync_corvane(benchmark::State &state)
{
    showIcons(state, false);
}

void ShowAsync_corvane(benchmark::State &state)
{
    showIcons(state, true);
}

void Show_qt(benchmark::State &state)
{
    for (auto _ : state)
        buildAndShowFrames();
}

} // namespace

// clang-format off
BENCHMARK(Cold_corvane)->Name("listitemicon_cold_1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Cold_qt)->Name("listitemicon_cold_1000/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(Warm_corvane)->Name("listitemicon_warm_1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Warm_qt)->Name("listitemicon_warm_1000/qt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Restyle_warm, build, false, false)->Name("listitemicon_restyle_100_build/warm")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restyle_cold, build, false, false)->Name("listitemicon_restyle_100_build/cold")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restyle_warm, hidden, true, false)->Name("listitemicon_restyle_100_hidden/warm")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restyle_cold, hidden, true, false)->Name("listitemicon_restyle_100_hidden/cold")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restyle_warm, shown, true, true)->Name("listitemicon_restyle_100_shown/warm")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restyle_cold, shown, true, true)->Name("listitemicon_restyle_100_shown/cold")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restyle_warm, hidden_1000, true, false, 1000)->Name("listitemicon_restyle_1000_hidden/warm")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restyle_cold, hidden_1000, true, false, 1000)->Name("listitemicon_restyle_1000_hidden/cold")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restyle_warm, hidden_10000, true, false, 10000)->Name("listitemicon_restyle_10000_hidden/warm")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Restyle_cold, hidden_10000, true, false, 10000)->Name("listitemicon_restyle_10000_hidden/cold")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RestyleMany_corvane, 100, 100)->Name("listitemicon_restyle_100/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RestyleMany_qt, 100, 100)->Name("listitemicon_restyle_100/qt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RestyleMany_corvane, 1000, 1000)->Name("listitemicon_restyle_1000/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RestyleMany_qt, 1000, 1000)->Name("listitemicon_restyle_1000/qt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RestyleMany_corvane, 10000, 10000)->Name("listitemicon_restyle_10000/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RestyleMany_qt, 10000, 10000)->Name("listitemicon_restyle_10000/qt")->Unit(benchmark::kMicrosecond);
BENCHMARK(ThemeSwitch_corvane)->Name("listitemicon_theme_100_shown/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitch_qt)->Name("listitemicon_theme_100_shown/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(ShowSync_corvane)->Name("listitemicon_show_100_sync/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Show_qt)->Name("listitemicon_show_100_sync/qt")->Unit(benchmark::kMillisecond);
// clang-format on
BENCHMARK(ShowAsync_corvane)->Name("listitemicon_show_100_async/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Show_qt)->Name("listitemicon_show_100_async/qt")->Unit(benchmark::kMillisecond);
