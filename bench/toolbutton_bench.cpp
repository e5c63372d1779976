// PyToolButton against plain Qt doing the same visible work: a QToolButton per button with the
// same object name, text, sheet text, icon size and a check mark drawn beforehand in the sheet's
// text colour; at a theme switch, the same application palette.
#include "benchkit.h"
#include "corvane/material/gorlin.h"
#include "corvane/material/nostiv/nostiv.h"
#include "corvane/material/styles.h"

#include <QApplication>
#include <QPixmap>
#include <QToolButton>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int count = 1000;
const QString iconKey = QStringLiteral("corvane:check");

// What a plain Qt application keeps of one theme: the declarations and the icon in the text
// colour, made once, outside the timed loops.
struct Look
{
    QString root, size, hover;
    QIcon icon;
    QPalette palette;
};

QIcon checkIcon(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    benchkit::drawCheck(painter, QRectF(pixmap.rect()), colour);
    return QIcon(pixmap);
}

Look lookOf(bool dark)
{
    const QColor text = dark ? QColor(0xbc, 0xbc, 0xbc) : QColor(0x66, 0x66, 0x66);
    return {
        QStringLiteral("color: %1; background-color: transparent; border: none; border-radius: 4px;").arg(text.name()),
        QStringLiteral("padding: 5px; font-size: 14px;"),
        QStringLiteral("background-color: rgba(%1, %1, %1, %2);").arg(text.red()).arg(dark ? 20 : 10), checkIcon(text),
        benchkit::palette(dark)};
}

const Look &light()
{
    static const Look look = lookOf(false);
    return look;
}

const Look &dark()
{
    static const Look look = lookOf(true);
    return look;
}

QString sheetFor(const QString &name, const Look &look)
{
    const QString lead16(16, QLatin1Char(' '));
    const QString lead20(20, QLatin1Char(' '));
    return QLatin1Char('\n') + lead16 + QLatin1Char('#') + name + QStringLiteral(" {\n") + lead20 + look.root
        + QLatin1Char('\n') + lead20 + look.size + QLatin1Char('\n') + lead16 + QStringLiteral("}\n") + lead16
        + QLatin1Char('#') + name + QStringLiteral(":hover {\n") + lead20 + look.hover + QLatin1Char('\n') + lead16
        + QStringLiteral("}\n\n") + lead16 + QStringLiteral("\n\n") + QString(12, QLatin1Char(' '));
}

void applyLook(QToolButton *b, const Look &look)
{
    b->setStyleSheet(sheetFor(b->objectName(), look));
    b->setIcon(look.icon);
}

QToolButton *plainButton(int i, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    b->setText(QStringLiteral("Tool %1").arg(i));
    b->setIconSize(QSize(16, 16));
    applyLook(b, light());
    return b;
}

PyToolButton *corvaneButton(int i, QWidget *parent)
{
    return new PyToolButton({.icon = new Iconify({.key = iconKey}), .text = QStringLiteral("Tool %1").arg(i)}, parent);
}

// Both sides show the same pixels, in both themes.
void checkSameLook()
{
    benchkit::inBothThemesOnce(
        [](bool toDark) { corvane::setThemeMode(toDark ? QStringLiteral("dark") : QStringLiteral("light")); },
        [](bool toDark) {
            std::unique_ptr<QWidget> ours(corvaneButton(1, nullptr));
            std::unique_ptr<QToolButton> plain(plainButton(1, nullptr));
            applyLook(plain.get(), toDark ? dark() : light());
            ours->resize(80, 30);
            plain->resize(80, 30);
            benchkit::sameLook(ours.get(), plain.get(), toDark ? "dark" : "light");
        });
}

// The timed work of a switch, a function of its own for instruction counts
// (--toggle-collect='*timedSwitch*').
[[gnu::noinline]] void timedSwitch(bool toDark)
{
    corvane::setThemeMode(toDark ? QStringLiteral("dark") : QStringLiteral("light"));
}

[[gnu::noinline]] void timedSwitch(bool toDark, const std::vector<QToolButton *> &buttons)
{
    const Look &look = toDark ? dark() : light();
    QApplication::setPalette(look.palette);
    for (QToolButton *b : buttons)
        applyLook(b, look);
}

// ---- building 1,000 buttons, first polish included ----

void Build_corvane(benchmark::State &state)
{
    checkSameLook();
    benchkit::build(state, count, corvaneButton);
}

void Build_qt(benchmark::State &state)
{
    checkSameLook();
    benchkit::build(state, count, plainButton);
}

// ---- a theme switch over 1,000 polished buttons ----

void ThemeSwitch_corvane(benchmark::State &state)
{
    checkSameLook();
    QWidget window;
    for (int i = 0; i < count; ++i)
        corvaneButton(i, &window)->ensurePolished();
    bool toDark = true;
    for (auto _ : state) {
        timedSwitch(toDark);
        toDark = !toDark;
    }
    corvane::setThemeMode(QStringLiteral("light"));
}

void ThemeSwitch_qt(benchmark::State &state)
{
    checkSameLook();
    QWidget window;
    std::vector<QToolButton *> buttons;
    for (int i = 0; i < count; ++i) {
        buttons.push_back(plainButton(i, &window));
        buttons.back()->ensurePolished();
    }
    QApplication::setPalette(light().palette);
    bool toDark = true;
    for (auto _ : state) {
        timedSwitch(toDark, buttons);
        toDark = !toDark;
    }
    QApplication::setPalette(light().palette);
}

// ---- one button's icon recoloured at a restyle, against setting a pre-drawn icon ----

void IconRecolour_corvane(benchmark::State &state)
{
    PyToolButton button({.icon = new Iconify({.key = iconKey})});
    button.ensurePolished();
    bool other = true;
    for (auto _ : state) {
        // What a restyle brings about: a new text colour in the palette, the icon drawn anew.
        QPalette palette = button.palette();
        palette.setColor(QPalette::ButtonText, other ? QColor(0x90, 0xca, 0xf9) : QColor(0x19, 0x76, 0xd2));
        button.setPalette(palette);
        other = !other;
    }
}

void IconRecolour_qt(benchmark::State &state)
{
    QToolButton button;
    button.ensurePolished();
    const QIcon first = checkIcon(QColor(0x90, 0xca, 0xf9));
    const QIcon second = checkIcon(QColor(0x19, 0x76, 0xd2));
    bool other = true;
    for (auto _ : state) {
        QPalette palette = button.palette();
        palette.setColor(QPalette::ButtonText, other ? QColor(0x90, 0xca, 0xf9) : QColor(0x19, 0x76, 0xd2));
        button.setPalette(palette);
        button.setIcon(other ? first : second);
        other = !other;
    }
}

} // namespace

BENCHMARK(Build_corvane)->Name("ToolButton/build1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(Build_qt)->Name("ToolButton/build1000/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitch_corvane)->Name("ToolButton/themeSwitch1000/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitch_qt)->Name("ToolButton/themeSwitch1000/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(IconRecolour_corvane)->Name("ToolButton/iconRecolour/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK(IconRecolour_qt)->Name("ToolButton/iconRecolour/qt")->Unit(benchmark::kMicrosecond);
