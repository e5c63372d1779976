/*
 * Checks the text and options of MenuItemBase and the type scale and translation of Typography.
 * Text may be a plain string, a State whose changes are followed, or a translatable text that is
 * looked up again when the language changes. The tests change the source after the widget is built
 * and read the widget's text back directly, without running the event loop.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/orvik/orvik_base.h"
#include "corvane/material/typography.h"

#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace corvane;

TEST(MenuItemBase, ShowsItsTextWithoutALayoutAndFollowsAStateText)
{
    State text(QStringLiteral("One"));
    MenuItemBase base;
    // The State is passed by address; it is declared before the widget and so is destroyed after
    // it.
    base.setText(&text);
    EXPECT_EQ(base.layout(), nullptr);
    EXPECT_EQ(base.text(), QStringLiteral("One"));
    text.setValue(QStringLiteral("Two"));
    EXPECT_EQ(base.text(), QStringLiteral("Two"));

    base.setText("Plain"); // the previous State is no longer followed
    text.setValue(QStringLiteral("Three"));
    EXPECT_EQ(base.text(), QStringLiteral("Plain"));
}

TEST(MenuItemBase, OptionsNameQtProperties)
{
    MenuItemBase base(Mapping{{"toolTip", "hint"}, {"checkable", true}, {"minimumWidth", 80}});
    EXPECT_EQ(base.toolTip(), QStringLiteral("hint"));
    EXPECT_TRUE(base.isCheckable());
    EXPECT_EQ(base.minimumWidth(), 80);
    // An unknown property name and a value that the property cannot take are both a TypeError.
    EXPECT_THROW(MenuItemBase(Mapping{{"unknown", 1}}), TypeError);
    EXPECT_THROW(MenuItemBase(Mapping{{"toolTip", List{}}}), TypeError);
}

TEST(Typography, VariantsFollowTheTypeScale)
{
    struct Case
    {
        const char *variant;
        int pixelSize;
        QFont::Weight weight;
        QFont::Capitalization caps;
    } cases[] = {
        {"h1", 96, QFont::Light, QFont::MixedCase},         {"h6", 20, QFont::Medium, QFont::MixedCase},
        {"subtitle2", 14, QFont::Medium, QFont::MixedCase}, {"body1", 16, QFont::Normal, QFont::MixedCase},
        {"body2", 14, QFont::Normal, QFont::MixedCase},     {"button", 14, QFont::Medium, QFont::AllUppercase},
        {"caption", 12, QFont::Normal, QFont::MixedCase},
    };
    for (const Case &c : cases) {
        Typography t({.text = "x", .variant = c.variant});
        EXPECT_EQ(t.font().pixelSize(), c.pixelSize) << c.variant;
        EXPECT_EQ(t.font().weight(), c.weight) << c.variant;
        EXPECT_EQ(t.font().capitalization(), c.caps) << c.variant;
    }
    // Without options the variant is body1; an unknown variant is refused, not replaced by that
    // default.
    EXPECT_EQ(Typography().variant(), QStringLiteral("body1"));
    EXPECT_THROW(Typography({.variant = "headline"}), ValueError);
}

TEST(Typography, TranslatableTextFollowsTheLanguage)
{
    struct Dictionary : QTranslator
    {
        QString translate(const char *, const char *source, const char *, int) const override
        {
            // A null string tells Qt that this translator has no entry for the source text.
            return QLatin1String(source) == QLatin1String("Open") ? QStringLiteral("Öffnen") : QString();
        }
        // A QTranslator without a loaded file counts as empty, and Qt sends no LanguageChange
        // event when an empty one is installed.
        bool isEmpty() const override { return false; }
    } german;

    Typography label({.text = tr("Menu", "Open")});
    EXPECT_EQ(label.text(), QStringLiteral("Open"));
    i18n()->setLanguage(QStringLiteral("de"), &german);
    EXPECT_EQ(label.text(), QStringLiteral("Öffnen"));
    // Without a translator the label goes back to its source text, and "en" is in effect again for
    // later tests.
    i18n()->setLanguage(QStringLiteral("en"), nullptr);
    EXPECT_EQ(label.text(), QStringLiteral("Open"));
}
