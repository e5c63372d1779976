#include "corvane/corvane_assets.h"
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/button/button.h"
#include "corvane/material/button/tavrin.h"
#include "corvane/material/styles.h"
#include "corvane/material/typography.h"
#include "support.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Reads the members a derived button (the loading button) builds on.
struct ProbeButton : Button
{
    using Button::Button;
    QString size() const { return _size; }
    QString color() const { return _color; }
};

// The colour of the icon's most opaque pixel.
QColor iconColour(const QPushButton &button)
{
    const int side = button.iconSize().width();
    const QImage image = button.icon().pixmap(side, side).toImage();
    QColor best(Qt::transparent);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (image.pixelColor(x, y).alpha() > best.alpha())
                best = image.pixelColor(x, y);
    return best;
}

// Whether any pixel of `image` lies within `tolerance` of `colour` (a text's stroke cores do).
bool shows(const QImage &image, const QColor &colour, int tolerance)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (testkit::near(image.pixelColor(x, y), colour, tolerance))
                return true;
    return false;
}

// The sheet a button of `color` and `size` shows in the theme in effect.
QString themedSheet(const QWidget &button, const QString &color, const QString &size)
{
    const Value styles = useTheme()->components.at("PyButton").get("styles");
    const QString selector = "#" + button.objectName();
    return get_qss_style(styles["root"][color], selector) + " " + selector + " { " + get_qss_style(styles[size]) + " }";
}

} // namespace

TEST(Button, DefaultsToAMediumPrimaryFocusableButton)
{
    ProbeButton button;
    EXPECT_EQ(button.size(), "medium");
    EXPECT_EQ(button.color(), "primary");
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.text(), "");
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(button.layout(), nullptr);
    EXPECT_TRUE(button.icon().isNull());
    EXPECT_FALSE(button.sizeHint().isEmpty());
    EXPECT_EQ(button.styleSheet(), themedSheet(button, "primary", "medium"));
}

TEST(Button, SheetOfEachToneAndSizeInEitherTheme)
{
    for (const char *mode : {"light", "dark", "light"}) {
        testkit::ThemeGuard guard;
        setThemeMode(mode);
        for (const QString &size : Button::VALID_SIZES)
            for (const QString &color : Button::VALID_COLORS) {
                SCOPED_TRACE((mode + (" " + color + " " + size)).toStdString());
                Button button({.size = size, .color = color});
                EXPECT_EQ(button.styleSheet(), themedSheet(button, color, size));
            }
    }
}

TEST(Button, KeepsItsLookWhenRenamed)
{
    const QColor primary = toColor(lightPalette().primary.dark);
    Button button({.text = "Delete"});
    button.resize(120, 36);
    ASSERT_TRUE(shows(testkit::render(&button, Qt::white), primary, 24));

    button.setObjectName("delete button");
    button.style()->unpolish(&button); // what an application sheet or a new parent brings about
    button.style()->polish(&button);
    EXPECT_EQ(button.styleSheet(),
              themedSheet(button, "primary", "medium").replace("#delete button", "#delete\\ button"));
    EXPECT_TRUE(shows(testkit::render(&button, Qt::white), primary, 24));
}

TEST(Button, TextCallableThatDeletesTheButtonEndsTheRoutine)
{
    QPointer<Button> button;
    bool armed = false;
    const Value deleting = Callable::from([&]() -> Value {
        if (armed)
            delete button.data();
        return "Delete";
    });
    // At a language change.
    button = new Button({.text = deleting});
    armed = true;
    testkit::TableTranslator german({{"Delete", "Löschen"}});
    i18n()->setLanguage("de", &german);
    EXPECT_TRUE(button.isNull());
    i18n()->setLanguage("en", nullptr);

    // A text State whose value becomes such a callable.
    armed = false;
    State text("Keep");
    button = new Button({.text = &text});
    armed = true;
    text.setValue(deleting);
    EXPECT_TRUE(button.isNull());
}

TEST(Button, RefusesUnknownSizesAndTonesWithoutLeakingItsIcon)
{
    QPointer<Iconify> icon = new PyIconify({.key = "corvane:check"});
    EXPECT_THROW(Button({.startIcon = icon, .size = "huge"}), ValueError);
    EXPECT_TRUE(icon.isNull());
    EXPECT_THROW(Button({.color = "secondary"}), ValueError);
    EXPECT_THROW(Button({.color = "Primary"}), ValueError);
    EXPECT_THROW(Button({.text = 3}), TypeError);
    EXPECT_THROW(Button({.text = List{"a"}}), TypeError);
    for (const QString &size : Button::VALID_SIZES)
        for (const QString &color : Button::VALID_COLORS)
            EXPECT_NO_THROW(Button({.size = size, .color = color}));
}

TEST(Button, ShowsPlainStateAndTranslatableText)
{
    Button plain({.text = "Delete"});
    EXPECT_EQ(plain.text(), "Delete");

    State label("One");
    Button followed({.text = &label});
    label.setValue("Two");
    EXPECT_EQ(followed.text(), "Two");

    testkit::TableTranslator german({{"Delete", "Löschen"}});
    Button translated({.text = tr("Button", "Delete")});
    i18n()->setLanguage("de", &german);
    EXPECT_EQ(translated.text(), "Löschen");
    i18n()->setLanguage("en", nullptr);
    EXPECT_EQ(translated.text(), "Delete");
}

TEST(Button, SizesGrowAndDisabledStarts)
{
    Button small({.text = "Go", .size = "small"}), large({.text = "Go", .size = "large"});
    small.ensurePolished();
    large.ensurePolished();
    EXPECT_LT(small.sizeHint().height(), large.sizeHint().height());
    EXPECT_LT(small.sizeHint().width(), large.sizeHint().width());
    EXPECT_FALSE(Button({.disabled = true}).isEnabled());
}

TEST(Button, DrawsItsStartIconInItsTextColourAndFollowsTheTheme)
{
    testkit::ThemeGuard guard;
    auto *trash = new PyIconify({.key = CORVANE_ASSETS.ICONS.TRASH});
    Button button({.text = "Delete", .startIcon = trash, .size = "small"});
    button.ensurePolished();
    EXPECT_EQ(trash->parent(), &button);
    EXPECT_EQ(button.iconSize(), QSize(18, 18));
    const QColor lightPrimary = toColor(lightPalette().primary.dark);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), lightPrimary);
    EXPECT_EQ(iconColour(button), lightPrimary);

    const QString lightSheet = button.styleSheet();
    setThemeMode("dark");
    const QColor darkPrimary = toColor(darkPalette().primary.main);
    EXPECT_NE(button.styleSheet(), lightSheet);
    EXPECT_TRUE(button.styleSheet().contains(darkPalette().primary.main));
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), darkPrimary);
    EXPECT_EQ(iconColour(button), darkPrimary); // re-drawn at the palette change

    // An icon of an explicit colour keeps it; a change of the icon shows at once.
    trash->setColor("#00ff00");
    EXPECT_EQ(iconColour(button), QColor("#00ff00"));
    setThemeMode("light");
    EXPECT_EQ(iconColour(button), QColor("#00ff00"));
}

TEST(Button, ThemeErrorsRaiseAtBuildAndAreReportedLater)
{
    testkit::ThemeGuard guard;
    const ThemePtr broken = testkit::themeWithout("PyButton", darkPalette());

    Button button({.text = "Keep"});
    const QString before = button.styleSheet();
    testkit::ReportCapture reports;
    setTheme(broken);
    EXPECT_EQ(button.styleSheet(), before);
    ASSERT_EQ(reports.reports().size(), 1);
    EXPECT_TRUE(reports.reports().first().contains("PyButton"));
    try {
        Button refused;
        ADD_FAILURE() << "built without its theme entry";
    } catch (const KeyError &e) {
        EXPECT_EQ(e.message(), "Button._set_stylesheet: the theme has no 'PyButton' entry");
    }
}

TEST(Button, TakesALayoutOfItsOwn)
{
    QWidget window;
    Button &button = *new Button({.text = "Saving", .disabled = true}, &window);
    auto *hbox = new QHBoxLayout(&button);
    hbox->setContentsMargins(0, 0, 0, 0);
    auto *spinner = new LoadingIcon({.size = 16});
    hbox->addWidget(spinner, 0, Qt::AlignLeft);
    hbox->addStretch();
    EXPECT_EQ(button.layout(), hbox);
    button.resize(120, 32);
    window.show();
    hbox->activate();
    EXPECT_EQ(spinner->parentWidget(), &button);
    EXPECT_EQ(spinner->x(), 0);
    EXPECT_TRUE(spinner->isSpinning());
}

TEST(LoadingIcon, SpinsOnlyWhileVisible)
{
    QWidget window;
    auto *spinner = new LoadingIcon(&window);
    EXPECT_EQ(spinner->sizeHint(), QSize(20, 20));
    EXPECT_FALSE(spinner->isSpinning());
    window.show();
    EXPECT_TRUE(spinner->isSpinning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return spinner->angle() > 0; }, 2000));
    spinner->hide();
    EXPECT_FALSE(spinner->isSpinning());
    spinner->show();
    EXPECT_TRUE(spinner->isSpinning());
    window.hide();
    EXPECT_FALSE(spinner->isSpinning());
}

TEST(LoadingIcon, DrawsTheLoadingArcInThePalettesColour)
{
    QWidget window;
    auto *spinner = new LoadingIcon({.size = 24}, &window);
    auto *fixed = new LoadingIcon({.size = 24, .color = "#00ff00"}, &window);
    QPalette palette = window.palette();
    palette.setColor(QPalette::ButtonText, QColor("#ff0000"));
    window.setPalette(palette);
    EXPECT_EQ(spinner->color(), QColor("#ff0000"));
    EXPECT_EQ(fixed->color(), QColor("#00ff00"));
    // At angle 0 the full-colour quarter runs from the top to the right; the rest of the ring
    // is faint.
    const QImage image = testkit::render(spinner, Qt::white);
    const QColor arc = image.pixelColor(19, 5), ring = image.pixelColor(3, 12);
    EXPECT_GT(arc.red(), 200);
    EXPECT_LT(arc.green(), 80);
    EXPECT_GT(ring.green(), 120); // red at a quarter opacity over white

    EXPECT_THROW(LoadingIcon({.size = 0}), ValueError);
    EXPECT_THROW(LoadingIcon({.color = "nocolour"}), ValueError);
}

TEST(Typography, TextCallableThatDeletesTheLabelEndsTheRoutine)
{
    QPointer<Typography> label;
    bool armed = false;
    label = new Typography({.text = Callable::from([&]() -> Value {
                                if (armed)
                                    delete label.data();
                                return "Title";
                            })});
    EXPECT_EQ(label->text(), "Title");
    armed = true;
    testkit::TableTranslator german({{"Title", "Titel"}});
    i18n()->setLanguage("de", &german);
    EXPECT_TRUE(label.isNull());
    i18n()->setLanguage("en", nullptr);
}
