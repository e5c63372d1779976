// Skeleton against plain QPushButtons doing the same visible work: a styled face with a
// rounded rectangle painted over it.
//  - skeleton_frame_<mode>: one frame of 50 animating placeholders (advance the animation,
//    repaint the window).
//  - skeleton_idle_<mode>: the CPU a page of 50 placeholders uses while it animates, per
//    second of animation: the reported time is the CPU time used per second of it (the
//    counter cpu_share gives the same as a fraction).
#include "corvane/material/skeleton/skeleton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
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

// The plain-Qt placeholder: a button with the same face that paints a rounded rectangle of
// its size in a colour that an animation drives.
class PlainPlaceholder : public QPushButton
{
public:
    explicit PlainPlaceholder(QWidget *parent = nullptr)
        : QPushButton(parent)
    {
        setObjectName(QStringLiteral("plain"));
        setStyleSheet(QStringLiteral("#plain { background-color: #ededed; border: none; }"));
        setFixedSize(itemWidth, itemHeight);
    }
    void setColour(const QColor &c)
    {
        colour = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPushButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(rect(), radius, radius);
    }

private:
    QColor colour{227, 227, 227};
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
            for (QPropertyAnimation *a : {s->animation_rectX1, s->opacity_animation, s->color_animation})
                if (a->state() == QAbstractAnimation::Running)
                    out.push_back(a);
        return out;
    }
};

struct PlainPage : Page
{
    std::vector<PlainPlaceholder *> items;
    std::vector<std::unique_ptr<QVariantAnimation>> animations;

    PlainPage()
    {
        for (int i = 0; i < count; ++i) {
            auto *item = new PlainPlaceholder;
            layout->addWidget(item);
            items.push_back(item);
            // A value that moves at every tick (as the wave's band edge does), so that the
            // plain page repaints at the animation rate like the skeletons.
            auto animation = std::make_unique<QVariantAnimation>();
            animation->setStartValue(0);
            animation->setEndValue(1500);
            animation->setDuration(1500);
            animation->setLoopCount(-1);
            QObject::connect(animation.get(), &QVariantAnimation::valueChanged, item, [item](const QVariant &v) {
                const int shade = 217 + qAbs(750 - v.toInt()) * 10 / 750;
                item->setColour(QColor(shade, shade, shade));
            });
            animations.push_back(std::move(animation));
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

void Frame_qt(benchmark::State &state)
{
    PlainPage page;
    std::vector<QVariantAnimation *> animations;
    for (const auto &a : page.animations)
        animations.push_back(a.get());
    frame(state, page, animations);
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

void Idle_qt(benchmark::State &state)
{
    PlainPage page;
    for (const auto &a : page.animations)
        a->start();
    idle(state);
}

} // namespace

BENCHMARK_CAPTURE(Frame_corvane, pulse, "pulse")->Name("skeleton_frame_pulse/corvane");
BENCHMARK(Frame_qt)->Name("skeleton_frame_pulse/qt");
BENCHMARK_CAPTURE(Frame_corvane, wave, "wave")->Name("skeleton_frame_wave/corvane");
BENCHMARK(Frame_qt)->Name("skeleton_frame_wave/qt");
BENCHMARK_CAPTURE(Idle_corvane, pulse, "pulse")
    ->Name("skeleton_idle_pulse/corvane")
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Idle_qt)->Name("skeleton_idle_pulse/qt")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Idle_corvane, wave, "wave")
    ->Name("skeleton_idle_wave/corvane")
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Idle_qt)->Name("skeleton_idle_wave/qt")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
