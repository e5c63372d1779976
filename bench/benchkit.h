#pragma once

// What the benchmark pairs share. For the plain-Qt side: the application palettes of the light
// and the dark theme written out as a Qt application would write its own, and the library's
// icons drawn with the painter; for both sides: a check that they show the same pixels, and the
// timed loops. Plain Qt and the benchmark library only.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace benchkit {

// The theme's palette, colour by colour.
inline QPalette palette(bool dark)
{
    struct Role
    {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QRgb light, dark;
    };
    // clang-format off
    static const Role roles[] = {
        {QPalette::All,      QPalette::WindowText,      0xff212121, 0xffffffff},
        {QPalette::All,      QPalette::Base,            0xffffffff, 0xff1e1e1e},
        {QPalette::All,      QPalette::AlternateBase,   0xfff6f6f6, 0xff272727},
        {QPalette::All,      QPalette::Text,            0xff212121, 0xffffffff},
        {QPalette::All,      QPalette::ButtonText,      0xff1f1f1f, 0xffffffff},
        {QPalette::All,      QPalette::BrightText,      0xffd32f2f, 0xfff44336},
        {QPalette::All,      QPalette::Highlight,       0xff1976d2, 0xff90caf9},
        {QPalette::All,      QPalette::HighlightedText, 0xffffffff, 0xff131a20},
        {QPalette::All,      QPalette::PlaceholderText, 0xff666666, 0xffbcbcbc},
        {QPalette::All,      QPalette::Link,            0xff1976d2, 0xff90caf9},
        {QPalette::All,      QPalette::LinkVisited,     0xff1565c0, 0xff42a5f5},
        {QPalette::All,      QPalette::ToolTipBase,     0xff616161, 0xff616161},
        {QPalette::All,      QPalette::ToolTipText,     0xffffffff, 0xffffffff},
        {QPalette::Disabled, QPalette::WindowText,      0xff9e9e9e, 0xff898989},
        {QPalette::Disabled, QPalette::Text,            0xff9e9e9e, 0xff8f8f8f},
        {QPalette::Disabled, QPalette::ButtonText,      0xff939393, 0xff989898},
        {QPalette::Disabled, QPalette::PlaceholderText, 0xff9e9e9e, 0xff8f8f8f},
    };
    // clang-format on
    QPalette p(dark ? QColor(0x30, 0x30, 0x30) : QColor(0xed, 0xed, 0xed), // button
               dark ? QColor(0x12, 0x12, 0x12) : QColor(Qt::white));       // window
    for (const Role &r : roles)
        p.setColor(r.group, r.role, QColor::fromRgba(dark ? r.dark : r.light));
    return p;
}

// The library's check mark and spinner, drawn as a Qt application would draw its own icons:
// with the painter, on the 24 x 24 grid of their documents, scaled to `bounds`.
inline void drawCheck(QPainter &painter, const QRectF &bounds, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(bounds.topLeft());
    painter.scale(bounds.width() / 24, bounds.height() / 24);
    QPen pen(colour, 2.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    QPainterPath path(QPointF(5, 12.5));
    path.lineTo(10, 17.5);
    path.lineTo(19, 7);
    painter.drawPath(path);
    painter.restore();
}

inline void drawSpinner(QPainter &painter, const QRectF &bounds, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(bounds.topLeft());
    painter.scale(bounds.width() / 24, bounds.height() / 24);
    painter.setOpacity(0.25); // the faint ring
    painter.setPen(QPen(colour, 3));
    painter.drawEllipse(QPointF(12, 12), 9, 9);
    painter.setOpacity(1);
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath arc(QPointF(12, 3));
    arc.arcTo(QRectF(3, 3, 18, 18), 90, -90);
    painter.drawPath(arc);
    painter.restore();
}

// Whether two widgets of the same size draw the same pixels (both drawn over magenta); says so
// on standard error when they do not, naming the case.
inline bool sameLook(QWidget *a, QWidget *b, const char *what)
{
    const auto draw = [](QWidget *w) {
        w->ensurePolished();
        QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        w->render(&image);
        return image;
    };
    const QImage one = draw(a), other = draw(b);
    if (one == other)
        return true;
    int differing = 0;
    for (int y = 0; y < qMin(one.height(), other.height()); ++y)
        for (int x = 0; x < qMin(one.width(), other.width()); ++x)
            differing += one.pixel(x, y) != other.pixel(x, y);
    std::fprintf(stderr, "plain side differs from corvane's (%s): %d pixels\n", what, differing);
    // BENCH_SHOTS=<folder> keeps both images for a look.
    if (const QString folder = qEnvironmentVariable("BENCH_SHOTS"); !folder.isEmpty()) {
        one.save(QStringLiteral("%1/%2-corvane.png").arg(folder, QLatin1String(what)));
        other.save(QStringLiteral("%1/%2-qt.png").arg(folder, QLatin1String(what)));
    }
    return false;
}

// Builds `count` widgets of `make(i, parent)` on a new window, each polished (the timed work, a
// function of its own for instruction counts: valgrind --tool=callgrind
// --toggle-collect='*timedBuild*'). The window goes outside the timing.
template <class Make>
[[gnu::noinline]] void timedBuild(QWidget *window, int count, Make make)
{
    for (int i = 0; i < count; ++i)
        make(i, window)->ensurePolished();
}

template <class Make>
void build(benchmark::State &state, int count, Make make)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        timedBuild(window.get(), count, make);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// The turns of the event loop a theme switch takes to show: deferred work, then the paint.
inline void paintTurns()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// `count` widgets of `make(i, parent)` in a grid of `columns` cells of `cell` on a shown window,
// painted once.
template <class Make>
std::unique_ptr<QWidget> shownGrid(int count, int columns, QSize cell, Make make)
{
    auto window = std::make_unique<QWidget>();
    window->resize(columns * cell.width(), (count + columns - 1) / columns * cell.height());
    for (int i = 0; i < count; ++i)
        make(i, window.get())
            ->setGeometry(QRect(QPoint((i % columns) * cell.width(), (i / columns) * cell.height()), cell));
    window->show();
    paintTurns();
    return window;
}

// A theme switch back and forth over a shown grid (see shownGrid), each timed as
// `switchTo(dark)`; the light theme is in effect afterwards.
template <class Make, class Switch>
void themeSwitch(benchmark::State &state, int count, int columns, QSize cell, Make make, Switch switchTo)
{
    const auto window = shownGrid(count, columns, cell, make);
    bool dark = false;
    for (auto _ : state)
        switchTo(dark = !dark);
    if (dark)
        switchTo(false);
}

// Once per process: `compare(dark)` in the light, then in the dark theme, each made the
// application's by `use(dark)`; the light theme is in effect afterwards.
template <class Use, class Compare>
void inBothThemesOnce(Use use, Compare compare)
{
    static const bool done = [&] {
        for (const bool dark : {false, true}) {
            use(dark);
            compare(dark);
        }
        use(false);
        return true;
    }();
    (void)done;
}

} // namespace benchkit
