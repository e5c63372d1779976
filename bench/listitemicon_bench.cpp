// ListItemIcon against plain Qt frames doing the same visible work: a row holding one SVG
// icon, with a sheet of the theme rule (and, where given, the sx rule) for the frame's name.
#include "corvane/material/list/juvet.h"
#include "corvane/material/styles.h"
#include "corvane/material/tolvek.h"

#include <QApplication>
#include <QHBoxLayout>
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

QFrame *plainIcon(QWidget *parent, int i)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::number(i));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new PySvgWidget({}, frame));
    frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setStyleSheet(plainSheet(frame->objectName(), corvane::useTheme()->palette.text.secondary));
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
                frame->setStyleSheet(plainSheet(name, colour) + QStringLiteral("#%1 { padding: 2px; }").arg(name));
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

    explicit RestylePage(bool polished)
    {
        for (int i = 0; i < 100; ++i)
            icons.push_back(new ListItemIcon({.sx = Mapping{{"padding", 2}}}, &parent));
        if (polished) {
            parent.show();
            QCoreApplication::processEvents();
        }
    }
    void restyle(bool apply)
    {
        for (ListItemIcon *icon : icons) {
            if (apply)
                icon->_setStyleSheet();
            else
                benchmark::DoNotOptimize(icon->renderedStyleSheet());
        }
    }
};

void Restyle_warm(benchmark::State &state, bool apply, bool polished)
{
    RestylePage page(polished);
    for (auto _ : state)
        page.restyle(apply);
}

void Restyle_cold(benchmark::State &state, bool apply, bool polished)
{
    const corvane::ThemePtr before = corvane::useTheme();
    RestylePage page(polished);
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
    corvane::setTheme(before);
    QCoreApplication::processEvents();
}

// 100 icons built and shown until every sheet is applied, cold caches: the sheet built on
// the GUI thread at construction (sync) or on workers at the show (async).
void showIcons(benchmark::State &state, bool async)
{
    for (auto _ : state) {
        freshTheme(state);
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
    for (auto _ : state) {
        QWidget parent;
        for (int i = 0; i < 100; ++i) {
            QFrame *frame = plainIcon(&parent, i);
            frame->setStyleSheet(frame->styleSheet() + QStringLiteral("#%1 { padding: 2px; }").arg(i));
        }
        parent.show();
        QCoreApplication::processEvents();
    }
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
BENCHMARK(ShowSync_corvane)->Name("listitemicon_show_100_sync/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Show_qt)->Name("listitemicon_show_100_sync/qt")->Unit(benchmark::kMillisecond);
// clang-format on
BENCHMARK(ShowAsync_corvane)->Name("listitemicon_show_100_async/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Show_qt)->Name("listitemicon_show_100_async/qt")->Unit(benchmark::kMillisecond);
