// TFLineEdit against plain Qt doing the same visible work: a QLineEdit with the same object name
// and placeholder, and, with an action, a tool button at its end in a row layout inset by the
// frame, the text kept clear of it by a right text margin; at a theme switch, the same
// application palette, then the turns of the event loop that paint the shown fields.
#include "benchkit.h"
#include "corvane/material/pilvar/rostel.h"
#include "corvane/material/styles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int count = 1000;
constexpr int columns = 10;
const QSize fieldSize(180, 30);

QToolButton *action()
{
    auto *b = new QToolButton;
    b->setText(QStringLiteral("Go"));
    return b;
}

// ---- the plain side ----

QLineEdit *plainField(QWidget *parent, bool withAction)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    edit->setPlaceholderText(QStringLiteral("Search"));
    if (withAction) {
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        auto *row = new QHBoxLayout(edit);
        row->setContentsMargins(frame, frame, frame, frame);
        row->addStretch();
        QToolButton *go = action();
        row->addWidget(go);
        edit->setTextMargins(0, 0, go->sizeHint().width() + qMax(0, row->spacing()), 0);
    }
    return edit;
}

// ---- the corvane side ----

TFLineEdit *corvaneField(QWidget *parent, bool withAction)
{
    TFLineEdit::Options options{.label = "Search"};
    if (withAction)
        options.children = QList<QWidget *>{action()};
    return new TFLineEdit(std::move(options), parent);
}

void useTheme(bool dark)
{
    corvane::setThemeMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

// Both sides show the same pixels, in both themes.
void checkSameLook()
{
    benchkit::inBothThemesOnce(useTheme, [](bool) {
        for (const bool withAction : {false, true}) {
            std::unique_ptr<QLineEdit> ours(corvaneField(nullptr, withAction));
            std::unique_ptr<QLineEdit> plain(plainField(nullptr, withAction));
            for (QLineEdit *edit : {ours.get(), plain.get()}) {
                edit->resize(fieldSize);
                if (edit->layout())
                    edit->layout()->activate(); // laid out as on screen
            }
            benchkit::sameLook(ours.get(), plain.get(), withAction ? "with an action" : "plain");
        }
    });
}

template <class Make>
void Build(benchmark::State &state, Make make)
{
    checkSameLook();
    benchkit::build(state, count, make);
}

template <class Make, class Switch>
void ThemeSwitch(benchmark::State &state, Make make, Switch switchTo)
{
    checkSameLook();
    benchkit::themeSwitch(state, count, columns, fieldSize, make, switchTo);
}

// The timed work of a theme switch, for instruction counts (--toggle-collect='*timedSwitch*').
[[gnu::noinline]] void timedSwitch_corvane(bool dark)
{
    useTheme(dark);
    benchkit::paintTurns();
}

[[gnu::noinline]] void timedSwitch_qt(bool dark)
{
    QApplication::setPalette(benchkit::palette(dark));
    benchkit::paintTurns();
}

QWidget *corvaneWithAction(int, QWidget *w)
{
    return corvaneField(w, true);
}

QWidget *plainWithAction(int, QWidget *w)
{
    return plainField(w, true);
}

} // namespace

// clang-format off
BENCHMARK_CAPTURE(Build, plain_corvane, [](int, QWidget *w) { return corvaneField(w, false); })
    ->Name("LineEdit/build1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, plain_qt, [](int, QWidget *w) { return plainField(w, false); })
    ->Name("LineEdit/build1000/qt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, action_corvane, corvaneWithAction)
    ->Name("LineEdit/buildAction1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, action_qt, plainWithAction)
    ->Name("LineEdit/buildAction1000/qt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ThemeSwitch, corvane, corvaneWithAction, timedSwitch_corvane)
    ->Name("LineEdit/themeSwitch1000shown/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ThemeSwitch, qt, plainWithAction, timedSwitch_qt)
    ->Name("LineEdit/themeSwitch1000shown/qt")->Unit(benchmark::kMillisecond);
// clang-format on
