// Skeleton against plain Qt showing the same pixels: a button with a themed sheet that paints
// its own rounded face and, over it, the pulse colour or the wave band.
//  - skeleton_build_50: 50 placeholders built, their animation started, shown and painted.
//  - skeleton_frame_<mode>: one frame of 50 animating placeholders (advance the animation,
//    repaint the window).
//  - skeleton_idle_<mode>: the CPU a page of 50 placeholders uses while it animates, per
//    second of animation: the reported time is the CPU time used per second of it (the
//    counter cpu_share gives the same as a fraction).
#include "corvane/material/skeleton/skeleton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int count = 50;
constexpr int itemWidth = 300;
constexpr int itemHeight = 24;
constexpr double radius = 4; // the "text" variant
constexpr int idleMs = 250;
constexpr int cycleMs = 1500;
constexpr int bandWidth = 100;

// The plain-Qt placeholder: a button whose sheet gives the face its colour (as the theme's
// does the skeleton's) and whose paint fills its rounded shape: the pulse colour, which covers
// the face, or the face and the wave band clipped to it. An animation of its own drives it.
class PlainPlaceholder : public QPushButton
{
public:
    PlainPlaceholder(bool wave, int index, QWidget *parent = nullptr)
        : QPushButton(parent)
        , m_wave(wave)
    {
        setObjectName(QStringLiteral("plain%1").arg(index));
        setStyleSheet(QStringLiteral("#%1 { background-color: #ededed; border: none; }").arg(objectName()));
        setFixedSize(itemWidth, itemHeight);
        if (wave) {
            m_animation.setStartValue(-bandWidth);
            m_animation.setEndValue(itemWidth);
        } else {
            m_animation.setKeyValueAt(0.0, QColor(227, 227, 227));
            m_animation.setKeyValueAt(0.5, QColor(217, 217, 217));
            m_animation.setKeyValueAt(1.0, QColor(227, 227, 227));
            m_animation.setEasingCurve(QEasingCurve::InOutQuad);
        }
        m_animation.setDuration(cycleMs);
        m_animation.setLoopCount(-1);
        QObject::connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
        m_animation.start();
    }
    QVariantAnimation *animation() { return &m_animation; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (!m_wave) {
            painter.setBrush(m_animation.currentValue().value<QColor>());
            painter.drawRoundedRect(rect(), radius, radius);
            return;
        }
        painter.setBrush(palette().brush(QPalette::Button));
        painter.drawRoundedRect(rect(), radius, radius);
        QPainterPath face;
        face.addRoundedRect(QRectF(rect()), radius, radius);
        painter.setClipPath(face);
        const int x = m_animation.currentValue().toInt();
        QLinearGradient band(x, 0, x + bandWidth, 0);
        band.setColorAt(0.0, QColor(227, 227, 227));
        band.setColorAt(0.5, QColor(217, 217, 217));
        band.setColorAt(1.0, QColor(227, 227, 227));
        painter.setBrush(band);
        painter.drawRoundedRect(QRect(x, 0, bandWidth, height()), radius, radius);
    }

private:
    bool m_wave;
    QVariantAnimation m_animation;
};

struct Page
{
    QWidget window;
    QVBoxLayout *layout = new QVBoxLayout(&window);

    void show()
    {
        window.show();
        QApplication::processEvents();
    }
};

struct SkeletonPage : Page
{
    std::vector<Skeleton *> items;

    explicit SkeletonPage(const char *mode)
    {
        for (int i = 0; i < count; ++i) {
            items.push_back(new Skeleton({.animation = mode, .variant = "text", .width = itemWidth}));
            layout->addWidget(items.back());
        }
        show();
    }
    // The animations that run in this mode.
    std::vector<QPropertyAnimation *> running() const
    {
        std::vector<QPropertyAnimation *> out;
        for (Skeleton *s : items)
            for (const corvane::RippleAnimation &made : {s->animation_rectX1, s->opacity_animation, s->color_animation})
                if (QPropertyAnimation *a = made.ifMade(); a && a->state() == QAbstractAnimation::Running)
                    out.push_back(a);
        return out;
    }
};

struct PlainPage : Page
{
    std::vector<PlainPlaceholder *> items;

    explicit PlainPage(const char *mode)
    {
        for (int i = 0; i < count; ++i) {
            items.push_back(new PlainPlaceholder(qstrcmp(mode, "wave") == 0, i));
            layout->addWidget(items.back());
        }
        show();
    }
};

// One frame: every animation steps 16 ms, then the window repaints what changed.
template <class P>
void frame(benchmark::State &state, P &page, const std::vector<QVariantAnimation *> &animations)
{
    for (QVariantAnimation *a : animations) {
        a->start();
        a->pause();
    }
    int t = 0;
    for (auto _ : state) {
        t = (t + 16) % 1500;
        for (QVariantAnimation *a : animations)
            a->setCurrentTime(t);
        page.window.repaint();
    }
}

void Frame_corvane(benchmark::State &state, const char *mode)
{
    SkeletonPage page(mode);
    const auto running = page.running();
    frame(state, page, std::vector<QVariantAnimation *>(running.begin(), running.end()));
}

void Frame_qt(benchmark::State &state, const char *mode)
{
    PlainPage page(mode);
    std::vector<QVariantAnimation *> animations;
    for (PlainPlaceholder *item : page.items)
        animations.push_back(item->animation());
    frame(state, page, animations);
}

// A page of placeholders built, shown and painted once.
void Build_corvane(benchmark::State &state)
{
    for (auto _ : state) {
        SkeletonPage page("pulse");
        benchmark::DoNotOptimize(&page);
    }
}

void Build_qt(benchmark::State &state)
{
    for (auto _ : state) {
        PlainPage page("pulse");
        benchmark::DoNotOptimize(&page);
    }
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Lets the page animate under the event loop for a while; reports CPU per second of it.
void idle(benchmark::State &state)
{
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(idleMs, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        const double before = processCpuSeconds();
        clock.start();
        loop.exec();
        const double used = processCpuSeconds() - before;
        const double elapsed = double(clock.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(used / elapsed);
        cpu += used;
        wall += elapsed;
    }
    state.counters["cpu_share"] = cpu / wall;
}

void Idle_corvane(benchmark::State &state, const char *mode)
{
    SkeletonPage page(mode);
    idle(state);
}

void Idle_qt(benchmark::State &state, const char *mode)
{
    PlainPage page(mode);
    idle(state);
}

} // namespace

// clang-format off
BENCHMARK(Build_corvane)->Name("skeleton_build_50/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Build_qt)->Name("skeleton_build_50/qt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame_corvane, pulse, "pulse")->Name("skeleton_frame_pulse/corvane");
BENCHMARK_CAPTURE(Frame_qt, pulse, "pulse")->Name("skeleton_frame_pulse/qt");
BENCHMARK_CAPTURE(Frame_corvane, wave, "wave")->Name("skeleton_frame_wave/corvane");
BENCHMARK_CAPTURE(Frame_qt, wave, "wave")->Name("skeleton_frame_wave/qt");
BENCHMARK_CAPTURE(Idle_corvane, pulse, "pulse")->Name("skeleton_idle_pulse/corvane")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Idle_qt, pulse, "pulse")->Name("skeleton_idle_pulse/qt")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Idle_corvane, wave, "wave")->Name("skeleton_idle_wave/corvane")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Idle_qt, wave, "wave")->Name("skeleton_idle_wave/qt")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
// clang-format on
