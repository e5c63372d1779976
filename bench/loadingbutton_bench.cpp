// LoadingButton against plain Qt doing the same visible work: a QPushButton with the same
// object name, sheet text, upper-case font, cursor and text, disabled while loading, with a
// spinner drawn by the painter at the start of a row layout; at a theme switch, the same
// application palette and sheets, then the turns of the event loop that paint the shown buttons.
#include "benchkit.h"
#include "corvane/material/button/quenra.h"
#include "corvane/material/styles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int count = 1000;
constexpr int columns = 25;
const QSize buttonSize(96, 32);

// ---- the plain side ----

// The button's sheet in one theme: its tone's rules and the medium size.
QString plainSheet(const QString &name, bool dark)
{
    const QString sheet = dark
        ? QStringLiteral("#%1 { color: #90caf9; background-color: transparent; border: 1px solid transparent; "
                         "border-radius: 4px; font-weight: 500; } #%1:focus { border-color: rgba(144, 202, 249, 0.5); "
                         "} #%1:hover { background-color: rgba(144, 202, 249, 0.08); } #%1:pressed { "
                         "background-color: rgba(144, 202, 249, 0.24); } #%1:disabled { color: rgba(255, 255, 255, "
                         "0.5); } #%1 { padding: 5px 7px; font-size: 14px; }")
        : QStringLiteral("#%1 { color: #1976d2; background-color: transparent; border: 1px solid transparent; "
                         "border-radius: 4px; font-weight: 500; } #%1:focus { border-color: rgba(25, 118, 210, 0.5); "
                         "} #%1:hover { background-color: rgba(25, 118, 210, 0.04); } #%1:pressed { "
                         "background-color: rgba(25, 118, 210, 0.12); } #%1:disabled { color: rgba(0, 0, 0, 0.38); } "
                         "#%1 { padding: 5px 7px; font-size: 14px; }");
    return sheet.arg(name);
}

// The spinner in the window text of its palette (the disabled one inside a disabled button).
class Spinner : public QWidget
{
public:
    explicit Spinner(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        benchkit::drawSpinner(painter, QRectF(rect()), palette().color(QPalette::WindowText));
    }
};

QPushButton *plainButton(QWidget *parent, bool loading, bool dark = false)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QFont f = b->font();
    f.setCapitalization(QFont::AllUppercase);
    b->setFont(f);
    b->setCursor(Qt::PointingHandCursor);
    b->setDisabled(loading);
    b->setText(QStringLiteral("Save"));
    b->setStyleSheet(plainSheet(b->objectName(), dark));
    if (loading) {
        auto *row = new QHBoxLayout(b);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(5);
        row->addWidget(new Spinner, 0, Qt::AlignLeft);
        row->addStretch();
    }
    return b;
}

// ---- the corvane side ----

LoadingButton *corvaneButton(QWidget *parent, bool loading)
{
    return new LoadingButton({.loading = loading, .button = {.text = "Save"}}, parent);
}

void useTheme(bool dark)
{
    corvane::setThemeMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

// Both sides show the same pixels, in both themes.
void checkSameLook()
{
    benchkit::inBothThemesOnce(useTheme, [](bool dark) {
        for (const bool loading : {false, true}) {
            std::unique_ptr<QWidget> ours(corvaneButton(nullptr, loading));
            std::unique_ptr<QWidget> plain(plainButton(nullptr, loading, dark));
            ours->resize(buttonSize);
            plain->resize(buttonSize);
            benchkit::sameLook(ours.get(), plain.get(), loading ? "loading" : "idle");
        }
    });
}

template <class Make>
void Build(benchmark::State &state, Make make)
{
    checkSameLook();
    benchkit::build(state, count, make);
}

// The timed work of a theme switch, for instruction counts (--toggle-collect='*timedSwitch*').
[[gnu::noinline]] void timedSwitch(bool dark)
{
    useTheme(dark);
    benchkit::paintTurns();
}

[[gnu::noinline]] void timedSwitch(bool dark, const std::vector<QPushButton *> &buttons)
{
    QApplication::setPalette(benchkit::palette(dark));
    for (QPushButton *b : buttons)
        b->setStyleSheet(plainSheet(b->objectName(), dark));
    benchkit::paintTurns();
}

void ThemeSwitch_corvane(benchmark::State &state)
{
    checkSameLook();
    benchkit::themeSwitch(
        state, count, columns, buttonSize, [](int, QWidget *w) { return corvaneButton(w, true); },
        [](bool dark) { timedSwitch(dark); });
}

void ThemeSwitch_qt(benchmark::State &state)
{
    checkSameLook();
    std::vector<QPushButton *> buttons;
    benchkit::themeSwitch(
        state, count, columns, buttonSize,
        [&buttons](int, QWidget *w) {
            buttons.push_back(plainButton(w, true));
            return buttons.back();
        },
        [&buttons](bool dark) { timedSwitch(dark, buttons); });
}

} // namespace

// clang-format off
BENCHMARK_CAPTURE(Build, idle_corvane, [](int, QWidget *w) { return corvaneButton(w, false); })
    ->Name("LoadingButton/build1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, idle_qt, [](int, QWidget *w) { return plainButton(w, false); })
    ->Name("LoadingButton/build1000/qt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, loading_corvane, [](int, QWidget *w) { return corvaneButton(w, true); })
    ->Name("LoadingButton/buildLoading1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, loading_qt, [](int, QWidget *w) { return plainButton(w, true); })
    ->Name("LoadingButton/buildLoading1000/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitch_corvane)->Name("LoadingButton/themeSwitch1000shown/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitch_qt)->Name("LoadingButton/themeSwitch1000shown/qt")->Unit(benchmark::kMillisecond);
// clang-format on
