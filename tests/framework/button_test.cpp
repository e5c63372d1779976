#include "corvane/corvane_assets.h"
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/button/button.h"
#include "corvane/material/button/tavrin.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <QHBoxLayout>
#include <QPointer>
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
    EXPECT_TRUE(button.styleSheet().contains("#" + button.objectName() + " {"));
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
    const QColor lightPrimary = toColor(lightPalette().primary.main);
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
    EXPECT_THROW(Button(), KeyError);
}

TEST(Button, TakesALayoutOfItsOwn)
{
    Button button({.text = "Saving", .disabled = true});
    auto *hbox = new QHBoxLayout(&button);
    hbox->setContentsMargins(0, 0, 0, 0);
    auto *spinner = new LoadingIcon({.size = 16});
    hbox->addWidget(spinner, 0, Qt::AlignLeft);
    hbox->addStretch();
    EXPECT_EQ(button.layout(), hbox);
    button.resize(120, 32);
    button.show();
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
