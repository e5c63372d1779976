// PyToolButton against plain Qt doing the same visible work: a QToolButton per button with the
// same object name, text, sheet text, icon size and an icon drawn beforehand in the sheet's
// text colour; at a theme switch, the same application palette.
#include "corvane/material/gorlin.h"
#include "corvane/material/icons.h"
#include "corvane/material/nostiv/nostiv.h"
#include "corvane/material/styles.h"

#include <QApplication>
#include <QToolButton>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using corvane::Value;

constexpr int count = 1000;
const QString iconKey = QStringLiteral("corvane:check");

// What a plain Qt application would keep of one theme: the declarations and the icon in the
// text colour, computed once, outside the timed loops.
struct Look
{
    QString root, size, hover;
    QIcon icon;
    QPalette palette;
};

Look lookOf(const corvane::Palette &palette)
{
    const corvane::ThemePtr theme = corvane::makeTheme(palette);
    const Value root =
        theme->components.at(QStringLiteral("PyToolButton")).get(QStringLiteral("styles"))["root"]["default"];
    const Value size = theme->components.at(QStringLiteral("PyToolButtonSize")).get(QStringLiteral("styles"))["medium"];
    return {corvane::get_qss_style(root), corvane::get_qss_style(size), corvane::get_qss_style(root["slots"]["hover"]),
            corvane::icons::icon(iconKey, root["color"].colour()), corvane::qtPalette(palette)};
}

const Look &light()
{
    static const Look look = lookOf(corvane::lightPalette());
    return look;
}

const Look &dark()
{
    static const Look look = lookOf(corvane::darkPalette());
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

// ---- building 1,000 buttons, first polish included ----

void Build_corvane(benchmark::State &state)
{
    corvane::setThemeMode(QStringLiteral("light"));
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        for (int i = 0; i < count; ++i)
            corvaneButton(i, window.get())->ensurePolished();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void Build_qt(benchmark::State &state)
{
    light();
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        for (int i = 0; i < count; ++i)
            plainButton(i, window.get())->ensurePolished();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// ---- a theme switch over 1,000 polished buttons ----

void ThemeSwitch_corvane(benchmark::State &state)
{
    corvane::setThemeMode(QStringLiteral("light"));
    QWidget window;
    for (int i = 0; i < count; ++i)
        corvaneButton(i, &window)->ensurePolished();
    bool toDark = true;
    for (auto _ : state) {
        corvane::setThemeMode(toDark ? QStringLiteral("dark") : QStringLiteral("light"));
        toDark = !toDark;
    }
    corvane::setThemeMode(QStringLiteral("light"));
}

void ThemeSwitch_qt(benchmark::State &state)
{
    QWidget window;
    std::vector<QToolButton *> buttons;
    for (int i = 0; i < count; ++i) {
        buttons.push_back(plainButton(i, &window));
        buttons.back()->ensurePolished();
    }
    QApplication::setPalette(light().palette);
    bool toDark = true;
    for (auto _ : state) {
        const Look &look = toDark ? dark() : light();
        QApplication::setPalette(look.palette);
        for (QToolButton *b : buttons)
            applyLook(b, look);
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
    const QIcon first = corvane::icons::icon(iconKey, QColor(0x90, 0xca, 0xf9));
    const QIcon second = corvane::icons::icon(iconKey, QColor(0x19, 0x76, 0xd2));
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
