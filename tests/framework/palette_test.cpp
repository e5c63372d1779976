#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/material/box.h"
#include "corvane/material/list/juvet.h"
#include "corvane/material/orvik/orvik.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace corvane;

namespace {

double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour seen behind the text of `area` (its most frequent pixel) and the strongest
// contrast any of its pixels makes with it (the core of the glyphs).
struct Reading
{
    QColor background;
    double textContrast = 0;
};

Reading read(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb common = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(common))
            common = it.key();
    Reading r{QColor(common)};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        r.textContrast = std::max(r.textContrast, contrast(QColor(it.key()), r.background));
    return r;
}

// Restores the application palette and the opt-out after a test.
class PaletteGuard
{
public:
    PaletteGuard()
        : m_palette(QApplication::palette())
    {
    }
    ~PaletteGuard()
    {
        setApplicationPaletteFollowsTheme(true);
        QApplication::setPalette(m_palette);
    }

private:
    QPalette m_palette;
};

} // namespace

// First in this file, for a run of the whole program: it reads the palette the application
// started with, before any theme was published (ctest runs each test in a fresh process).
TEST(ThemePalette, TheApplicationStartsWithThePaletteOfTheThemeInEffect)
{
    const QPalette expected = qtPalette(useTheme()->palette);
    const QPalette p = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                     QPalette::Button, QPalette::ButtonText, QPalette::Highlight})
        EXPECT_EQ(p.color(role), expected.color(role)) << role;
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::WindowText),
              expected.color(QPalette::Disabled, QPalette::WindowText));

    // A plain window shows the light theme's background, as it does after a switch to dark and back.
    QWidget window;
    window.resize(40, 40);
    EXPECT_EQ(window.grab().toImage().pixelColor(20, 20), toColor(lightPalette().background.defaultColor));
}

namespace {

// Switches through dark, light and dark again with `label` shown in a window (placed there by
// `place`): at each step the label shows on the theme's background with readable text.
void expectReadableInBothThemes(const std::function<QWidget *(QLabel *)> &place)
{
    PaletteGuard palette;
    testkit::ThemeGuard theme;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel("Readable in both themes");
    layout->addWidget(place(label));
    window.resize(240, 60);
    window.show();
    for (const char *mode : {"dark", "light", "dark", "light"}) {
        SCOPED_TRACE(mode);
        setThemeMode(mode);
        const bool dark = QLatin1String(mode) == QLatin1String("dark");
        const QImage image = window.grab().toImage();
        const Reading r = read(image, QRect(label->mapTo(&window, QPoint()), label->size()));
        EXPECT_EQ(luminance(r.background) < 0.1, dark) << r.background.name().toStdString();
        EXPECT_EQ(r.background,
                  toColor(dark ? darkPalette().background.defaultColor : lightPalette().background.defaultColor));
        EXPECT_GE(r.textContrast, 7.0);
    }
}

} // namespace

TEST(ThemePalette, APlainWindowAndLabelFollowTheTheme)
{
    expectReadableInBothThemes([](QLabel *label) { return label; });
}

// A label inside a Box whose sx does not change with the theme: Qt's style-sheet style gave the
// label a copy of the palette when it was polished; the switch polishes it again.
TEST(ThemePalette, ALabelUnderASheetThatStaysFollowsTheTheme)
{
    expectReadableInBothThemes([](QLabel *label) {
        return new Box({.children = {label}, .sx = Mapping{{"border", "none"}}});
    });
}

TEST(ThemePalette, TheApplicationPaletteIsSetBeforeTheStateSignals)
{
    PaletteGuard palette;
    testkit::ThemeGuard theme;
    QColor seen;
    QObject receiver;
    QObject::connect(themeState(), &State::valueChanged, &receiver,
                     [&] { seen = QApplication::palette().color(QPalette::Window); });
    setThemeMode("dark");
    EXPECT_EQ(seen, QColor("#121212"));

    const QPalette p = QApplication::palette();
    EXPECT_EQ(p, qtPalette(darkPalette()));
    EXPECT_EQ(p.color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(p.color(QPalette::Base), QColor("#1e1e1e"));
    EXPECT_EQ(p.color(QPalette::Highlight), QColor("#90caf9"));
    EXPECT_EQ(p.color(QPalette::Link), QColor("#90caf9"));
    EXPECT_EQ(p.color(QPalette::ToolTipText), QColor(Qt::white));
    // Translucent texts are composed over their surface; disabled texts are dimmer.
    EXPECT_EQ(p.color(QPalette::PlaceholderText).alpha(), 255);
    EXPECT_LT(luminance(p.color(QPalette::Disabled, QPalette::Text)),
              luminance(p.color(QPalette::Active, QPalette::Text)));
    EXPECT_GT(luminance(p.color(QPalette::PlaceholderText)), luminance(p.color(QPalette::Base)));
    EXPECT_NE(p.color(QPalette::AlternateBase), p.color(QPalette::Base));

    setThemeMode("light");
    EXPECT_EQ(seen, QColor("#ffffff"));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText).rgb(),
              QColor(33, 33, 33).rgb()); // 87 % black on white
}

namespace {

// A button that counts the times it is painted.
class CountingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QPushButton::paintEvent(event);
    }
};

} // namespace

// The palette reaches the shown widgets and they restyle at the State signal: Qt paints each
// once for both, not once for the palette and again for the new sheet.
TEST(ThemePalette, ASwitchPaintsEachShownWidgetOnce)
{
    PaletteGuard palette;
    testkit::ThemeGuard theme;
    QWidget window;
    window.resize(400, 200);
    QList<CountingButton *> buttons;
    for (int i = 0; i < 8; ++i) {
        auto *b = new CountingButton(QStringLiteral("Save"), &window);
        b->setObjectName(QStringLiteral("b%1").arg(i));
        b->setGeometry((i % 4) * 100, (i / 4) * 100, 96, 32);
        buttons.append(b);
    }
    const auto restyle = [&] {
        const QString colour = useTheme()->palette.primary.main;
        for (CountingButton *b : std::as_const(buttons))
            b->setStyleSheet(
                QStringLiteral("#%1 { color: %2; background: transparent; }").arg(b->objectName(), colour));
    };
    restyle();
    QObject receiver;
    QObject::connect(themeState(), &State::valueChanged, &receiver, restyle);
    window.show();
    testkit::settle();
    for (const char *mode : {"dark", "light"}) {
        SCOPED_TRACE(mode);
        for (CountingButton *b : std::as_const(buttons))
            b->paints = 0;
        setThemeMode(mode);
        testkit::settle();
        for (CountingButton *b : std::as_const(buttons))
            EXPECT_EQ(b->paints, 1) << b->objectName().toStdString();
    }
    // The switch drew the new theme.
    EXPECT_EQ(window.grab().toImage().pixelColor(200, 150), toColor(lightPalette().background.defaultColor));
}

TEST(ThemePalette, AnApplicationThatOptsOutKeepsItsPalette)
{
    PaletteGuard palette;
    testkit::ThemeGuard theme;
    setApplicationPaletteFollowsTheme(false);
    EXPECT_FALSE(applicationPaletteFollowsTheme());
    QPalette own = QApplication::palette();
    own.setColor(QPalette::Window, QColor("#336699"));
    QApplication::setPalette(own);
    setThemeMode("dark");
    EXPECT_EQ(useTheme()->palette.mode, "dark"); // the theme itself still switches
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#336699"));
    setThemeMode("light");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#336699"));
}

TEST(ThemePalette, APaletteColourThatIsNoColourPublishesNothing)
{
    PaletteGuard palette;
    testkit::ThemeGuard theme;
    const ThemePtr before = useTheme();
    const QPalette app = QApplication::palette();
    Palette bad = darkPalette();
    bad.text.primary = "nocolour";
    int signals_ = 0;
    QObject receiver;
    QObject::connect(themeState(), &State::valueChanged, &receiver, [&] { ++signals_; });
    EXPECT_THROW(setTheme(makeTheme(bad)), ValueError);
    EXPECT_EQ(useTheme(), before);
    EXPECT_EQ(QApplication::palette(), app);
    EXPECT_EQ(signals_, 0);
}

TEST(ThemePalette, MenuItemTextIsReadableInBothThemes)
{
    PaletteGuard palette;
    testkit::ThemeGuard theme;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    State keys(List{"inbox"});
    auto *selected = new MenuItem({.key = "inbox", .selectedKeys = &keys, .text = "Inbox"});
    auto *plain = new MenuItem({.key = "sent", .selectedKeys = &keys, .text = "Sent"});
    layout->addWidget(selected);
    layout->addWidget(plain);
    window.resize(240, 120);
    window.show();
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        setThemeMode(mode);
        const QImage image = window.grab().toImage();
        const Reading on = read(image, selected->geometry());
        const Reading off = read(image, plain->geometry());
        EXPECT_GE(on.textContrast, 4.5) << on.background.name().toStdString();
        EXPECT_GE(off.textContrast, 4.5) << off.background.name().toStdString();
        // The unselected item shows the window behind it; the selected one is tinted.
        EXPECT_EQ(off.background, QApplication::palette().color(QPalette::Window));
        EXPECT_NE(on.background, off.background);
    }
}

TEST(ThemePalette, ADefaultColouredListItemIconTurnsLightOnDark)
{
    PaletteGuard palette;
    testkit::ThemeGuard theme;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *icon = new ListItemIcon({.extra = {{"key", "corvane:square"}}});
    layout->addWidget(icon);
    window.resize(80, 60);
    window.show();
    const auto iconPixel = [&] {
        const QImage image = window.grab().toImage();
        return image.pixelColor(icon->geometry().left() + 12, icon->geometry().center().y());
    };
    // Drawn in the theme's secondary text colour: 60 % black on white, 70 % white on #121212.
    setThemeMode("light");
    testkit::settle();
    EXPECT_LT(luminance(iconPixel()), 0.2);
    setThemeMode("dark");
    EXPECT_TRUE(testkit::waitUntil([&] { return luminance(iconPixel()) > 0.4; })) << iconPixel().name().toStdString();
    setThemeMode("light");
    EXPECT_TRUE(testkit::waitUntil([&] { return luminance(iconPixel()) < 0.2; }));
}

namespace {

// A standard control that Fusion outlines, and the strip of it that holds its left outline.
struct Outlined
{
    const char *name;
    std::function<QWidget *()> make;
    std::function<QRect(const QWidget &)> strip;
};

const std::vector<Outlined> &outlinedControls()
{
    const auto leftEdge = [](const QWidget &w) { return QRect(0, w.height() / 2, qMin(8, w.width()), 1); };
    // clang-format off
    static const std::vector<Outlined> controls{
        {"check box", [] { return new QCheckBox; }, leftEdge},
        {"radio button", [] { return new QRadioButton; }, leftEdge},
        {"line edit", [] { return new QLineEdit; }, leftEdge},
    };
    // clang-format on
    return controls;
}

// The strongest contrast with `window` that a pixel of `strip` makes.
double strongest(const QImage &image, const QRect &strip, const QColor &window)
{
    double best = 0;
    for (int x = strip.left(); x <= strip.right(); ++x)
        best = std::max(best, contrast(image.pixelColor(x, strip.top()), window));
    return best;
}

QImage drawn(QWidget &control)
{
    control.resize(control.sizeHint().expandedTo(QSize(24, 20)));
    control.ensurePolished();
    return testkit::render(&control, QApplication::palette().color(QPalette::Window));
}

} // namespace

// Fusion draws these outlines from the window colour; in the dark theme they stand out from
// the window, in the light theme they are drawn as plain Fusion draws them.
TEST(ThemePalette, OutlinesOfStandardControlsShowInBothThemes)
{
    PaletteGuard palette;
    testkit::ThemeGuard theme;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const char *mode : {"dark", "light", "dark"}) {
        setThemeMode(mode);
        const QColor window = QApplication::palette().color(QPalette::Window);
        for (const Outlined &o : outlinedControls()) {
            SCOPED_TRACE(std::string(mode) + " " + o.name);
            std::unique_ptr<QWidget> control(o.make());
            const QImage image = drawn(*control);
            if (QLatin1String(mode) == QLatin1String("dark")) {
                EXPECT_GE(strongest(image, o.strip(*control), window), 3.0);
            } else {
                std::unique_ptr<QWidget> plain(o.make());
                plain->setStyle(fusion.get());
                EXPECT_EQ(image, drawn(*plain));
            }
        }
    }
}

// Under the opt-out the application's own palette is drawn as plain Fusion draws it, dark or not.
TEST(ThemePalette, AnApplicationThatOptsOutKeepsFusionsOutlines)
{
    PaletteGuard palette;
    testkit::ThemeGuard theme;
    setThemeMode("dark");
    setApplicationPaletteFollowsTheme(false);
    QApplication::setPalette(qtPalette(darkPalette()));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const Outlined &o : outlinedControls()) {
        SCOPED_TRACE(o.name);
        std::unique_ptr<QWidget> control(o.make());
        std::unique_ptr<QWidget> plain(o.make());
        plain->setStyle(fusion.get());
        EXPECT_EQ(drawn(*control), drawn(*plain));
    }
}
