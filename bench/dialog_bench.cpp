// DialogBase against plain Qt showing the same pixels: a frameless translucent dialog with a
// mask filling it and a shadowed centre frame in a layout. "Build" makes one and draws it once;
// "fade frame" draws one frame of the fade-in, halfway through it, of a dialog already shown.
#include "corvane/material/dialog/lorvan.h"

#include <QAbstractAnimation>
#include <QDialog>
#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QPropertyAnimation>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

const QSize dialogSize(720, 440);
constexpr int halfway = 100; // of the 200 ms fade-in

// As the window shows it: drawn through its opacity effect, where it has one (a render into an
// image of one's own would leave the effect out).
QImage drawn(QDialog &dialog)
{
    return dialog.grab().toImage();
}

// The same content on both sides: a rounded surface of a fixed size in the centre frame.
void fill(QFrame *centre)
{
    centre->setFixedSize(360, 180);
    centre->setStyleSheet(QStringLiteral("#centerWidget { background: #ffffff; border-radius: 10px; }"));
}

std::unique_ptr<QDialog> corvaneDialog()
{
    auto dialog = std::make_unique<DialogBase>();
    fill(dialog->widget);
    dialog->resize(dialogSize);
    return dialog;
}

// Shown, its fade-in held halfway.
std::unique_ptr<QDialog> corvaneFading()
{
    std::unique_ptr<QDialog> dialog = corvaneDialog();
    dialog->show();
    auto *fade = dialog->findChild<QPropertyAnimation *>();
    fade->pause();
    fade->setCurrentTime(halfway);
    return dialog;
}

// ---- the plain side: Qt alone ----

// The mask is the widget's child, kept at the dialog's size.
class PlainDialog : public QDialog
{
public:
    PlainDialog()
    {
        auto *layout = new QHBoxLayout(this);
        mask = new QWidget(this);
        mask->setObjectName(QStringLiteral("windowMask"));
        auto *centre = new QFrame(this);
        centre->setObjectName(QStringLiteral("centerWidget"));
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        mask->setStyleSheet(QStringLiteral("#windowMask { background: rgba(255, 255, 255, 0.6); }"));
        layout->addWidget(centre);
        fill(centre);
        auto *shadow = new QGraphicsDropShadowEffect(centre);
        shadow->setBlurRadius(60);
        shadow->setOffset(0, 10);
        shadow->setColor(QColor(0, 0, 0, 100));
        centre->setGraphicsEffect(shadow);
        resize(dialogSize);
    }
    QWidget *mask;

protected:
    void resizeEvent(QResizeEvent *) override { mask->resize(size()); }
};

std::unique_ptr<QDialog> plainDialog()
{
    return std::make_unique<PlainDialog>();
}

std::unique_ptr<QDialog> plainFading()
{
    std::unique_ptr<QDialog> dialog = plainDialog();
    dialog->show();
    auto *opacity = new QGraphicsOpacityEffect(dialog.get());
    opacity->setOpacity(QEasingCurve(QEasingCurve::InSine).valueForProgress(0.5));
    dialog->setGraphicsEffect(opacity);
    return dialog;
}

using Make = std::function<std::unique_ptr<QDialog>()>;

bool sameOnBothSides(benchmark::State &state, const Make &ours, const Make &plain)
{
    std::unique_ptr<QDialog> a = ours(), b = plain();
    if (drawn(*a) == drawn(*b))
        return true;
    state.SkipWithError("the two sides draw different pixels");
    return false;
}

// One iteration of each case; kept out of line, so that an instruction count can be read per call.
[[gnu::noinline]] QImage buildAndDraw(const Make &make)
{
    std::unique_ptr<QDialog> dialog = make();
    return drawn(*dialog);
}

[[gnu::noinline]] QImage drawFrame(QDialog &dialog)
{
    return drawn(dialog);
}

void build(benchmark::State &state, const Make &make)
{
    if (!sameOnBothSides(state, corvaneDialog, plainDialog))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(buildAndDraw(make));
}

void fadeFrame(benchmark::State &state, const Make &make)
{
    if (!sameOnBothSides(state, corvaneFading, plainFading))
        return;
    std::unique_ptr<QDialog> dialog = make();
    for (auto _ : state)
        benchmark::DoNotOptimize(drawFrame(*dialog));
}

void DialogBuild_corvane(benchmark::State &state)
{
    build(state, corvaneDialog);
}

void DialogBuild_qt(benchmark::State &state)
{
    build(state, plainDialog);
}

void DialogFadeFrame_corvane(benchmark::State &state)
{
    fadeFrame(state, corvaneFading);
}

void DialogFadeFrame_qt(benchmark::State &state)
{
    fadeFrame(state, plainFading);
}

} // namespace

BENCHMARK(DialogBuild_corvane)->Name("DialogBuild/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK(DialogBuild_qt)->Name("DialogBuild/qt")->Unit(benchmark::kMicrosecond);
BENCHMARK(DialogFadeFrame_corvane)->Name("DialogFadeFrame/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK(DialogFadeFrame_qt)->Name("DialogFadeFrame/qt")->Unit(benchmark::kMicrosecond);
