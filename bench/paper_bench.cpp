// Paper against a plain QFrame doing the same visible work: the same sheet and shadow.
#include "corvane/material/paper/test.h"
#include "corvane/material/styles.h"

#include <QGraphicsDropShadowEffect>
#include <benchmark/benchmark.h>

namespace {

// QColor::name() gives #rrggbb without alpha, so a translucent colour would come out opaque. For
// #fafafa and 8 the body reads "background-color: #fafafa; border-radius: 8px;".
QString sheet(const QColor &c, int radius)
{
    return QStringLiteral("\n            QFrame {\n                background-color: %1;\n"
                          "                border-radius: %2px;\n            }\n        ")
        .arg(c.name())
        .arg(radius);
}

void Construct_corvane(benchmark::State &state)
{
    // The widget lives for one iteration, so its destruction is timed too, as in Construct_qt.
    for (auto _ : state) {
        Paper paper({.elevation = 4, .color = QColor("#fafafa")});
        paper.ensurePolished();
        benchmark::DoNotOptimize(&paper);
    }
}

void Construct_qt(benchmark::State &state)
{
    for (auto _ : state) {
        QFrame frame;
        auto *shadow = new QGraphicsDropShadowEffect(&frame);
        shadow->setBlurRadius(12);
        shadow->setOffset(0, 4);
        shadow->setColor(QColor(0, 0, 0, 50));
        // The frame takes ownership of the effect and deletes it when it leaves scope.
        frame.setGraphicsEffect(shadow);
        frame.setStyleSheet(sheet(QColor("#fafafa"), 8));
        frame.ensurePolished();
        benchmark::DoNotOptimize(&frame);
    }
}

void SetColor_corvane(benchmark::State &state)
{
    Paper paper;
    paper.ensurePolished();
    int i = 0;
    // The colour differs from the previous one at every step, so no update can be skipped as
    // unchanged: i = 1 gives 0x102031, i = 255 gives 0x10212f, and i = 256 returns to 0x102030.
    for (auto _ : state)
        paper.setColor(QColor::fromRgb(0x102030 + (++i & 0xff)));
}

void SetColor_qt(benchmark::State &state)
{
    QFrame frame;
    // Polished before the loop, so the first iteration does not carry the initial polish.
    frame.ensurePolished();
    int i = 0;
    for (auto _ : state)
        frame.setStyleSheet(sheet(QColor::fromRgb(0x102030 + (++i & 0xff)), 8));
}

// get_qss_style throughput against composing the same declarations by hand.
const corvane::Mapping style{{"backgroundColor", "#ffffff"}, {"borderRadius", 4}, {"color", "rgba(0, 0, 0, 0.87)"},
                             {"padding", "6px 16px"},        {"fontSize", 14},    {"fontWeight", 400}};

void QssStyle_corvane(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(corvane::get_qss_style(style));
}

void QssStyle_qt(benchmark::State &state)
{
    for (auto _ : state) {
        // Each arg() fills the lowest place marker left, so the calls must follow the order of the
        // declarations. The two-text call fills %3 and %4 together; 14 and 400 then go to %5 and
        // %6.
        QString s = QStringLiteral("background-color: %1; border-radius: %2px; color: %3; padding: %4; "
                                   "font-size: %5px; font-weight: %6;")
                        .arg(QStringLiteral("#ffffff"))
                        .arg(4)
                        .arg(QStringLiteral("rgba(0, 0, 0, 0.87)"), QStringLiteral("6px 16px"))
                        .arg(14)
                        .arg(400);
        benchmark::DoNotOptimize(s);
    }
}

} // namespace

BENCHMARK(Construct_corvane)->Name("paper_construct/corvane");
BENCHMARK(Construct_qt)->Name("paper_construct/qt");
BENCHMARK(SetColor_corvane)->Name("paper_setColor/corvane");
BENCHMARK(SetColor_qt)->Name("paper_setColor/qt");
BENCHMARK(QssStyle_corvane)->Name("get_qss_style/corvane");
BENCHMARK(QssStyle_qt)->Name("get_qss_style/qt");
