// The table view's outside pieces: Checkbox, CheckBoxIcon, LineEdit, getFont, the theme
// helpers of corvane.common.jostra and the colour helpers of corvane.material.system.nevrak.
#include "corvane/common/font.h"
#include "corvane/common/jostra.h"
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/checkbox.h"
#include "corvane/material/styles.h"
#include "corvane/material/system/nevrak.h"
#include "corvane/material/widgetkit.h"
#include "corvane/material/widgets/kavrel.h"
#include "corvane/material/widgets/lunmar.h"
#include "corvane/material/widgets/mirsol.h"
#include "support.h"

#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using corvane::State;
using corvane::Value;
using namespace corvane::testkit;

TEST(TablePieces, EveryNameTheTableBindsIsRegistered)
{
    // Names are looked up by module path and exported name, so renaming either one must be matched
    // here.
    EXPECT_NO_THROW(corvane::host::requireAll({
        {"corvane.material.system.nevrak", {"alpha", "lighten_hex"}},
        {"corvane.common.font", {"getFont"}},
        {"corvane.common.jostra", {"isDarkTheme", "FluentStyleSheet", "themeColor", "setCustomStyleSheet"}},
        {"corvane.material.widgets.lunmar", {"CheckBoxIcon"}},
        {"corvane.material.widgets.mirsol", {"LineEdit"}},
        {"corvane.material.widgets.kavrel", {"SmoothScrollDelegate"}},
        {"corvane.material.checkbox", {"Checkbox"}},
    }));
    QScrollArea area;
    auto *scroll = new corvane::SmoothScrollDelegate(&area);
    EXPECT_EQ(scroll->area(), &area);
}

// onChange reports the user's toggles, never a change of the State the box follows.
TEST(Checkbox, FollowsItsStateAndReportsOnlyUserToggles)
{
    auto [state, set] = corvane::useState(false, nullptr);
    // With nullptr as the owner, nothing else deletes the State. It is declared ahead of the box,
    // so the box that follows it goes first.
    std::unique_ptr<State> owner(state);
    QList<Value> reported;
    Checkbox box({.checked = state, .onChange = [&](const Value &v) { reported << v; }});
    box.show();
    EXPECT_FALSE(box.isChecked());
    set(true);
    EXPECT_TRUE(box.isChecked());
    set(false);
    EXPECT_FALSE(box.isChecked());
    // Two changes through set() moved the box without a single report.
    EXPECT_TRUE(reported.isEmpty());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(reported, (QList<Value>{true}));
    EXPECT_EQ(state->value(), Value(false)); // the box follows the State; it does not write it

    // A plain boolean sets the starting state with no State to follow. small gives 16 pixels a
    // side, against 20 for the box above with its default size.
    Checkbox plain({.checked = true, .size = QStringLiteral("small")});
    EXPECT_TRUE(plain.isChecked());
    EXPECT_EQ(plain.sizeHint(), QSize(16, 16));
    EXPECT_EQ(box.sizeHint(), QSize(20, 20));
}

// onChange may delete the box (closing what holds it): the callable stays alive while it runs.
TEST(Checkbox, AnOnChangeThatDeletesTheBox)
{
    Checkbox *box = nullptr;
    QString seen;
    // box is captured by reference because the pointer is assigned only after the constructor
    // returns. text is stored inside the callable, so reading it after the delete fails if the
    // callable died with the box.
    box = new Checkbox({.onChange = [&box, &seen, text = QStringLiteral("still here")](const Value &) {
        delete box;
        box = nullptr;
        seen = text; // the callable's own state, read after the box is gone
    }});
    // The box no longer exists when this call returns, so only the local variables may be looked
    // at from here on.
    box->click();
    EXPECT_EQ(box, nullptr);
    EXPECT_EQ(seen, QStringLiteral("still here"));
}

TEST(Checkbox, RefusesBadOptions)
{
    // 1 is not taken as true: checked wants a real boolean or a State.
    EXPECT_THROW(Checkbox({.checked = 1}), corvane::TypeError);
    EXPECT_THROW(Checkbox({.checked = "yes"}), corvane::TypeError);
    EXPECT_THROW(Checkbox({.onChange = "call me"}), corvane::TypeError);
    // The right kind with an unknown name is a ValueError, whereas a wrong kind, as above, is a
    // TypeError.
    EXPECT_THROW(Checkbox({.size = QStringLiteral("huge")}), corvane::ValueError);
    EXPECT_THROW(Checkbox({.color = QStringLiteral("green")}), corvane::ValueError);
}

TEST(Checkbox, PaintsTheThemeToneWhenChecked)
{
    ThemeGuard guard;
    for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        corvane::setThemeMode(mode);
        // Built after the mode is set, in each round, so it is painted with that mode's palette.
        Checkbox box({.checked = true, .color = QStringLiteral("error")});
        box.resize(20, 20);
        const QImage image = render(&box);
        // In a box of 20 by 20, (3, 10) lies near the left edge at half height, on the filled area
        // and clear of the mark in the middle. The last argument allows a small colour difference.
        EXPECT_TRUE(near(image.pixelColor(3, 10), QColor(corvane::useTheme()->palette.error.main), 2))
            << mode.toStdString();
    }
}

// The marks are drawn in the primary tone's contrast colour, inside the given rectangle.
TEST(CheckBoxIcon, RendersEachMarkInsideItsRectangle)
{
    ThemeGuard guard;
    for (const corvane::CheckBoxIcon &icon : {corvane::CheckBoxIcon::ACCEPT, corvane::CheckBoxIcon::PARTIAL_ACCEPT}) {
        QImage image(40, 40, QImage::Format_ARGB32);
        // With a black ground, any pixel that is not black was drawn by the icon.
        image.fill(Qt::black);
        QPainter painter(&image);
        // A colour the icon has no reason to use, so a pen left changed by render() would show.
        painter.setPen(Qt::red);
        icon.render(&painter, QRectF(10, 10, 19, 19));
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red)); // the painter as it was
        // Painting has to be finished before the image is read.
        painter.end();
        int marked = 0, outside = 0, brightest = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                if (image.pixelColor(x, y) == QColor(Qt::black))
                    continue;
                // The rectangle covers pixels 10 to 28 in both directions; the conditional picks
                // which counter to raise.
                ++(QRect(10, 10, 19, 19).contains(x, y) ? marked : outside);
                // Smoothed edges are grey, so only the brightest pixel tells the mark's real
                // colour.
                brightest = qMax(brightest, image.pixelColor(x, y).lightness());
            }
        EXPECT_GT(marked, 10);
        EXPECT_EQ(outside, 0);
        EXPECT_GT(brightest, 240); // white, the light theme's contrast colour
    }
    EXPECT_FALSE(corvane::CheckBoxIcon::ACCEPT == corvane::CheckBoxIcon::PARTIAL_ACCEPT);
}

TEST(ThemeHelpers, DarkModeColourAndCustomSheetFollowTheTheme)
{
    ThemeGuard guard;
    QWidget widget;
    // The first sheet is for the light theme, the second for the dark one.
    corvane::setCustomStyleSheet(&widget, QStringLiteral("QWidget { color: black; }"),
                                 QStringLiteral("QWidget { color: white; }"));
    EXPECT_FALSE(corvane::isDarkTheme());
    EXPECT_EQ(corvane::themeColor(), QColor(corvane::lightPalette().primary.main));
    EXPECT_EQ(widget.styleSheet(), QStringLiteral("QWidget { color: black; }"));
    corvane::setThemeMode(QStringLiteral("dark"));
    EXPECT_TRUE(corvane::isDarkTheme());
    EXPECT_EQ(corvane::isDarkTheme(), corvane::useTheme()->palette.mode == QLatin1String("dark"));
    EXPECT_EQ(corvane::themeColor(), QColor(corvane::darkPalette().primary.main));
    // setCustomStyleSheet was called only once, so the widget's sheet must have been swapped by
    // the theme change itself.
    EXPECT_EQ(widget.styleSheet(), QStringLiteral("QWidget { color: white; }"));
}

TEST(Fonts, OneFontPerSizeServedFromTheCache)
{
    const QFont font = corvane::getFont(13);
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(font.family(), QGuiApplication::font().family());
    EXPECT_EQ(corvane::getFont(13), font);
    // Same size as the font already fetched, so the weight has to count in the lookup as well, or
    // the regular font would come back.
    EXPECT_EQ(corvane::getFont(13, QFont::Bold).weight(), QFont::Bold);
    // Qt does not accept a pixel size of zero or less, so 0 is raised to 1.
    EXPECT_EQ(corvane::getFont(0).pixelSize(), 1);
}

TEST(ColourHelpers, AlphaAndLighten)
{
    // The hex pairs are read as decimal channels: 19 is 25, 76 is 118 and d2 is 210.
    EXPECT_EQ(corvane::alpha(QStringLiteral("#1976d2"), 0.5), QStringLiteral("rgba(25, 118, 210, 0.5)"));
    // An opacity above 1 is held at 1.
    EXPECT_EQ(corvane::alpha(QStringLiteral("#000000"), 2), QStringLiteral("rgba(0, 0, 0, 1)"));
    // Each channel moves towards 255 by the given share: 0 + 255 * 0.5 = 127.5, rounded to 128. A
    // share of 0 keeps the colour and 1 gives white.
    EXPECT_EQ(corvane::lighten_hex(QStringLiteral("#000000"), 0.5), QStringLiteral("rgba(128, 128, 128, 1)"));
    EXPECT_EQ(corvane::lighten_hex(QStringLiteral("#102030"), 0), QStringLiteral("rgba(16, 32, 48, 1)"));
    EXPECT_EQ(corvane::lighten_hex(QStringLiteral("#102030"), 1), QStringLiteral("rgba(255, 255, 255, 1)"));
}

TEST(LineEditPiece, TakesTheThemeAndGoesTransparentWhenAsked)
{
    ThemeGuard guard;
    QWidget window;
    // Magenta is neither theme's paper colour, so the pixel tells whether the edit painted its own
    // background.
    window.setStyleSheet(QStringLiteral("QWidget { background: #ff00ff; }"));
    auto *edit = new LineEdit(&window);
    // No layout places the edit, so it sits at the window's top left corner and (60, 15) is its
    // centre, away from border and corners.
    edit->resize(120, 30);
    window.resize(140, 40);
    edit->setProperty("transparent", false);
    EXPECT_TRUE(near(render(&window).pixelColor(60, 15), QColor(corvane::lightPalette().background.paper), 2));
    corvane::setThemeMode(QStringLiteral("dark"));
    EXPECT_TRUE(near(render(&window).pixelColor(60, 15), QColor(corvane::darkPalette().background.paper), 2));
    edit->setProperty("transparent", true);
    // Qt does not apply style sheet rules again when a dynamic property changes; setting the style
    // and the sheet anew makes it evaluate them with transparent now true.
    edit->setStyle(edit->style());
    edit->setStyleSheet(edit->styleSheet());
    EXPECT_TRUE(near(render(&window).pixelColor(60, 15), QColor(255, 0, 255), 2));
}
