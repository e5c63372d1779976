/*
 * Covers the conversion of style values to Qt style sheet text and the life of the current theme.
 * get_qss_style accepts a mapping, text, a State or a callable, and writes bare declarations or,
 * given a selector, complete rules. On the theme side, setThemeMode replaces the snapshot that
 * useTheme() returns and then signals through a State that the snapshots share. Tests that change
 * the theme hold a ThemeGuard, since the theme outlives a single test.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(GetQssStyle, DeclarationsOnlyWithoutAClassName)
{
    // Numbers get px only where the property takes a length: borderRadius 4 becomes 4px, while
    // opacity and fontWeight stay bare. slots and props need a selector, so they are left out
    // here.
    const Mapping style{{"backgroundColor", "#fff"},
                        {"borderRadius", 4},
                        {"opacity", 0.5},
                        {"fontWeight", 500},
                        {"slots", Mapping{{"hover", Mapping{{"color", "red"}}}}},
                        {"props", Mapping{{"x", Mapping{{"color", "blue"}}}}},
                        {"color", QColor(0, 0, 0, 128)}};
    EXPECT_EQ(get_qss_style(style),
              QStringLiteral("background-color: #fff; border-radius: 4px; opacity: 0.5; "
                             "font-weight: 500; color: rgba(0, 0, 0, 128);"));
}

TEST(GetQssStyle, CompleteRulesWithAClassName)
{
    const Mapping style{{"color", "black"}, {"slots", Mapping{{"hover", Mapping{{"color", "red"}}}}}};
    EXPECT_EQ(get_qss_style(style, "#item"), QStringLiteral("#item { color: black; } #item:hover { color: red; }"));
    // No declarations means no rule at all, not an empty pair of braces.
    EXPECT_EQ(get_qss_style(Mapping{}, "ListItemIcon"), QString());
}

TEST(GetQssStyle, OtherFirstArguments)
{
    State state(Mapping{{"color", "red"}});
    EXPECT_EQ(get_qss_style(Value()), QString());
    EXPECT_EQ(get_qss_style("color: red;"), QStringLiteral("color: red;"));
    EXPECT_EQ(get_qss_style(&state), QStringLiteral("color: red;"));
    EXPECT_EQ(get_qss_style([] { return Mapping{{"color", "blue"}}; }, "#a"), QStringLiteral("#a { color: blue; }"));
    EXPECT_EQ(get_qss_style([] { return "color: green;"; }), QStringLiteral("color: green;"));
    EXPECT_THROW(get_qss_style(5), TypeError);
    // A mapping is an accepted argument, but a list is no value for a single declaration.
    EXPECT_THROW(get_qss_style(Mapping{{"color", List{}}}), TypeError);
}

TEST(Theme, UseThemeReturnsTheSameSnapshotUntilTheThemeChanges)
{
    testkit::ThemeGuard guard;
    const ThemePtr first = useTheme();
    // Compares pointers: the same object is returned, not an equal copy.
    EXPECT_EQ(useTheme(), first);
    setThemeMode(QStringLiteral("dark"));
    EXPECT_NE(useTheme(), first);
    // Both snapshots carry the same State, so a connection made before the change still gets later
    // signals.
    EXPECT_EQ(useTheme()->state, first->state);
    EXPECT_TRUE(useTheme()->palette.isDark());
    EXPECT_FALSE(first->palette.isDark()); // an old snapshot never changes
}

TEST(Theme, TheNewThemeIsPublishedBeforeItsStateSignals)
{
    testkit::ThemeGuard guard;
    QStringList modesSeen;
    // Destroyed before modesSeen and guard, which ends the connection while the list it writes to
    // still exists.
    QObject receiver;
    QObject::connect(themeState(), &State::valueChanged, &receiver,
                     [&](const Value &) { modesSeen << useTheme()->palette.mode; });
    setThemeMode(QStringLiteral("dark"));
    setThemeMode(QStringLiteral("light"));
    // Were the signal sent first, the slot would still read the old theme and the list would be
    // light, dark.
    EXPECT_EQ(modesSeen, (QStringList{"dark", "light"}));
}

TEST(Theme, PalettesAndMissingComponents)
{
    const ThemePtr theme = useTheme();
    EXPECT_TRUE(QColor(theme->palette.primary.main).isValid());
    EXPECT_TRUE(QColor(darkPalette().error.main).isValid());
    EXPECT_THROW(theme->components.at(QStringLiteral("PyNothing")), KeyError);
}

TEST(Theme, ALateRegistrationJoinsTheThemeInEffect)
{
    testkit::ThemeGuard guard;
    setThemeMode(QStringLiteral("dark"));
    registerThemeComponent(QStringLiteral("PyLateForTest"), [](const Palette &p) {
        return Mapping{{"root", Mapping{{"color", p.mode}}}};
    });
    // No mode change follows the registration, so "dark" shows that the function ran at once with
    // the current palette. Its result is found under "styles".
    EXPECT_EQ(useTheme()->components.at(QStringLiteral("PyLateForTest")).get("styles")["root"]["color"], Value("dark"));
    EXPECT_TRUE(useTheme()->palette.isDark());
}

TEST(Theme, ALateComponentsStylesMayReadTheThemeInEffect)
{
    testkit::ThemeGuard guard;
    setThemeMode(QStringLiteral("dark"));
    // The style function runs without the theme lock: calling useTheme() there does not hang.
    registerThemeComponent(QStringLiteral("PyLateReadingForTest"), [](const Palette &p) {
        return Mapping{{"root", Mapping{{"color", p.mode + QLatin1Char('/') + useTheme()->palette.mode}}}};
    });
    EXPECT_EQ(useTheme()->components.at(QStringLiteral("PyLateReadingForTest")).get("styles")["root"]["color"],
              Value("dark/dark"));
    setThemeMode(QStringLiteral("light"));
    // During a change the function gets the new palette while useTheme() still returns the old
    // theme: p.mode is light, the theme in effect dark.
    EXPECT_EQ(useTheme()->components.at(QStringLiteral("PyLateReadingForTest")).get("styles")["root"]["color"],
              Value("light/dark"));
}

TEST(QssPropertyName, HyphenatesCapitals)
{
    // Each capital becomes a hyphen and its lower-case letter; a name without capitals, like px,
    // comes back unchanged.
    EXPECT_EQ(qssPropertyName("borderBottomLeftRadius"), QStringLiteral("border-bottom-left-radius"));
    EXPECT_EQ(qssPropertyName("zIndex"), QStringLiteral("z-index"));
    EXPECT_EQ(qssPropertyName("px"), QStringLiteral("px"));
}
