/*
 * Checks the icon registry, the classes that draw from it and the colour parser. SVG documents are
 * stored under keys; icons::icon, Iconify, PySvgWidget and SvgPicture look them up and replace
 * currentColor with an explicit colour or one from a palette. Most checks render to an image and
 * read single pixels, chosen to lie well inside or outside the shape. The registry is shared by
 * the tests of one program, so they register their own documents under "app:" keys.
 */
#include "corvane/corvane_assets.h"
#include "corvane/errors.h"
#include "corvane/material/gorlin.h"
#include "corvane/material/icons.h"
#include "corvane/material/styles.h"
#include "corvane/material/tolvek.h"
#include "support.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace corvane;

namespace {

// The rectangle fills the whole view box, so even the corner pixel (0, 0) shows the icon's colour.
const QByteArray block = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2">)"
                         R"(<rect width="2" height="2" fill="currentColor"/></svg>)";

// Samples the middle, (12, 12) at the default side, away from the blended pixels along the edges.
QColor centre(const QIcon &icon, int side = 24)
{
    return icon.pixmap(side, side).toImage().pixelColor(side / 2, side / 2);
}

} // namespace

TEST(Icons, BuiltInKeysAreValidDrawings)
{
    const char *keys[] = {"corvane:circle",        "corvane:square", "corvane:check",    "corvane:close",
                          "corvane:chevron-right", "corvane:trash",  "eos-icons:loading"};
    for (const char *key : keys) {
        SCOPED_TRACE(key);
        const QByteArray doc = icons::svg(key);
        EXPECT_TRUE(doc.contains("currentColor"));
        // Something is drawn, in the asked colour.
        const QImage image = icons::icon(key, QColor("#123456")).pixmap(24, 24).toImage();
        // One exact match is enough and ends both loops. Pixels on a curved or slanted edge are
        // blended with transparency and may not match.
        bool inColour = false;
        for (int y = 0; y < 24 && !inColour; ++y)
            for (int x = 0; x < 24 && !inColour; ++x)
                inColour = image.pixelColor(x, y) == QColor("#123456");
        EXPECT_TRUE(inColour);
    }
    // The asset constant must spell the same key the registry uses.
    EXPECT_EQ(QString(CORVANE_ASSETS.ICONS.TRASH), "corvane:trash");
    EXPECT_TRUE(icons::hasSvg(CORVANE_ASSETS.ICONS.TRASH));
}

TEST(Icons, OneRegistryServesEveryIconClass)
{
    icons::registerSvg("app:block", block);
    EXPECT_TRUE(icons::hasSvg("app:block"));
    PySvgWidget widget(Mapping{{"key", "app:block"}, {"size", 8}, {"color", QColor(Qt::blue)}});
    EXPECT_EQ(testkit::render(&widget).pixelColor(0, 0), QColor(Qt::blue));
    Iconify icon({.key = "app:block", .color = "#0000ff"});
    EXPECT_EQ(centre(icon.qIcon()), QColor(Qt::blue));

    // A key needs a prefix and a name around the colon, and the data must be an SVG document.
    // Looking up an unregistered key, the empty one included, is a KeyError in each icon class.
    EXPECT_THROW(icons::registerSvg("nokey", block), ValueError);
    EXPECT_THROW(icons::registerSvg("app:", block), ValueError);
    EXPECT_THROW(icons::registerSvg("app:bad", "not svg"), ValueError);
    EXPECT_THROW(icons::svg("app:none"), KeyError);
    EXPECT_THROW(Iconify({.key = "app:none"}), KeyError);
    EXPECT_THROW(PyIconify({.key = ""}), KeyError);
    EXPECT_THROW(PySvgWidget(Mapping{{"key", "app:none"}}), KeyError);
}

TEST(Icons, DrawnIconsAreReusedUntilTheirDocumentIsReplaced)
{
    icons::registerSvg("app:reused", block);
    const QIcon first = icons::icon("app:reused", QColor(Qt::red));
    // Equal cache keys mean that both QIcons share the same data, so nothing was drawn again. The
    // colour is part of the lookup, as the green icon shows.
    EXPECT_EQ(icons::icon("app:reused", QColor(Qt::red)).cacheKey(), first.cacheKey());
    EXPECT_NE(icons::icon("app:reused", QColor(Qt::green)).cacheKey(), first.cacheKey());

    // A new document for the key: drawn anew, from the new document.
    const QByteArray circle = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2">)"
                              R"(<circle cx="1" cy="1" r="0.5" fill="currentColor"/></svg>)";
    icons::registerSvg("app:reused", circle);
    // In 24 pixels one view box unit is 12 pixels, so the circle has its centre at (12, 12) and a
    // radius of 6, and pixel (1, 1) lies outside it.
    const QIcon second = icons::icon("app:reused", QColor(Qt::red));
    EXPECT_NE(second.cacheKey(), first.cacheKey());
    EXPECT_EQ(second.pixmap(24, 24).toImage().pixelColor(1, 1).alpha(), 0); // the corner is empty now
    // An icon handed out earlier keeps its old drawing after the document is replaced.
    EXPECT_EQ(first.pixmap(24, 24).toImage().pixelColor(1, 1), QColor(Qt::red));
}

// Pictures of one document in one colour share its parsing: a picture that changes colour, or
// one made after the shared document left the cache, still draws in its own colour.
TEST(SvgPicture, PicturesOfOneDocumentDrawInTheirOwnColours)
{
    icons::registerSvg("app:shared", block);
    // Renders into a transparent 4 by 4 image and returns an inner pixel, so the alpha read there
    // is the picture's own.
    const auto drawn = [](const SvgPicture &picture) {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.render(&painter, QRectF(0, 0, 4, 4));
        painter.end();
        return image.pixelColor(2, 2);
    };
    SvgPicture first("app:shared", Qt::red), second("app:shared", Qt::red);
    // Both pictures started with the same document and colour; recolouring one must not reach the
    // other.
    second.setColor(Qt::blue);
    EXPECT_EQ(drawn(first), QColor(Qt::red));
    EXPECT_EQ(drawn(second), QColor(Qt::blue));
    EXPECT_EQ(second.data(), SvgPicture("app:shared", Qt::blue).data());

    // More colours than stay parsed: every picture keeps drawing its own.
    std::vector<std::unique_ptr<SvgPicture>> many;
    for (int i = 0; i < 600; ++i)
        many.push_back(std::make_unique<SvgPicture>("app:shared", QColor(i % 256, i / 256, 7)));
    // Samples both ends and the step where red wraps into green: 255 gives (255, 0, 7), 256 gives
    // (0, 1, 7) and 599 gives (87, 2, 7). The 600 colours are all different.
    for (int i : {0, 1, 255, 256, 599}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn(*many[i]), QColor(i % 256, i / 256, 7));
    }
    // A translucent colour is the painter's opacity, drawn from the same parsing as its opaque one.
    SvgPicture faint("app:shared", QColor(255, 0, 0, 128));
    // Rounding in the 8-bit blend may shift the alpha by one. The opaque picture is drawn again
    // afterwards to show that the opacity did not stick to what they share.
    EXPECT_NEAR(drawn(faint).alpha(), 128, 1);
    EXPECT_EQ(drawn(first), QColor(Qt::red));
}

TEST(Iconify, DrawsInItsColourOrThePalettes)
{
    Iconify icon({.key = "corvane:square"});
    // An empty colour means that the icon follows the ButtonText role of the palette passed to
    // qIcon(), or of the application palette when none is passed.
    EXPECT_TRUE(icon.color().isEmpty());
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor("#ff8000"));
    EXPECT_EQ(centre(icon.qIcon(palette)), QColor("#ff8000"));
    EXPECT_EQ(centre(icon.qIcon()), QGuiApplication::palette().color(QPalette::ButtonText));

    QSignalSpy changed(&icon, &Iconify::changed);
    // setProperty returns true for a declared property that accepted the value; for an undeclared
    // name it would add a dynamic property and return false.
    EXPECT_TRUE(icon.setProperty("_color", QStringLiteral("#00ff00"))); // as a tool button writes it
    EXPECT_EQ(icon.color(), "#00ff00");
    EXPECT_EQ(centre(icon.qIcon(palette)), QColor("#00ff00")); // an explicit colour wins
    EXPECT_EQ(centre(icon.qIcon(), 64), QColor("#00ff00"));    // sharp at any size
    icon.setColor("rgba(0, 0, 255, 1)");
    EXPECT_EQ(centre(icon.qIcon()), QColor(Qt::blue));
    icon.setColor("");
    EXPECT_EQ(centre(icon.qIcon(palette)), QColor("#ff8000"));
    // One signal for each accepted change: green, blue and back to empty.
    EXPECT_EQ(changed.count(), 3);

    EXPECT_THROW(icon.setColor("nocolour"), ValueError);
    EXPECT_THROW(Iconify({.key = "corvane:square", .color = "nocolour"}), ValueError);
    // A refused colour leaves the previous one, here the empty one, in place.
    EXPECT_TRUE(icon.color().isEmpty());
}

TEST(Iconify, ChangeSvgSwitchesTheDrawingOrKeepsIt)
{
    PyIconify icon({.key = "corvane:square", .color = "#000000"});
    EXPECT_NE(qobject_cast<Iconify *>(&icon), nullptr); // a PyIconify is an Iconify
    QSignalSpy changed(&icon, &Iconify::changed);
    // The square fills its corner area; the circle does not.
    const auto corner = [&] { return icon.qIcon().pixmap(24, 24).toImage().pixelColor(6, 6); };
    EXPECT_EQ(corner(), QColor(Qt::black));
    icon.changeSvg("corvane:circle");
    EXPECT_EQ(icon.key(), "corvane:circle");
    EXPECT_NE(corner(), QColor(Qt::black));
    // A failed switch changes neither the key nor the drawing and sends no signal, so the count
    // below stays at 1.
    EXPECT_THROW(icon.changeSvg("corvane:none"), KeyError);
    EXPECT_EQ(icon.key(), "corvane:circle");
    EXPECT_EQ(changed.count(), 1);
}

TEST(Iconify, DisabledModeIsFaint)
{
    const QIcon icon = icons::icon("corvane:square", Qt::black);
    const QColor disabled = icon.pixmap(24, 24, QIcon::Disabled).toImage().pixelColor(12, 12);
    // Alpha is read back from 8 bits: 0.38 is stored as 97 of 255, about 0.3804, hence the
    // tolerance.
    EXPECT_NEAR(disabled.alphaF(), 0.38, 0.01);
}

TEST(PySvgWidget, FollowsItsPaletteUnlessItHasAColour)
{
    QWidget window;
    auto *followed = new PySvgWidget(Mapping{{"key", "corvane:square"}}, &window);
    auto *fixed = new PySvgWidget(Mapping{{"key", "corvane:square"}, {"color", "#00ff00"}}, &window);
    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, QColor("#ff0000"));
    window.setPalette(palette); // reaches the children as a PaletteChange
    EXPECT_EQ(followed->color(), QColor("#ff0000"));
    EXPECT_EQ(testkit::render(followed).pixelColor(12, 12), QColor("#ff0000"));
    EXPECT_EQ(fixed->color(), QColor("#00ff00"));
}

// A loading button is disabled and holds its spinner: the spinner is drawn in the disabled
// colour whether it was made inside the button, placed in it later or the button was disabled
// after it, and in the active colour again once the button is enabled.
TEST(PySvgWidget, IsDrawnInTheColourOfItsEnabledState)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor("#ff0000"));
    // Active and Inactive get the same red, so the result for an enabled icon does not depend on
    // whether its window is active.
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor("#ff0000"));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor("#0000ff"));
    const Mapping square{{"key", "corvane:square"}};

    QWidget disabledFirst;
    disabledFirst.setPalette(palette);
    disabledFirst.setEnabled(false);
    // Covers three orders of events: created under a disabled parent, moved under one, and already
    // there when the parent is disabled.
    auto *madeInside = new PySvgWidget(square, &disabledFirst);
    auto *placedLater = new PySvgWidget(square);
    placedLater->setParent(&disabledFirst);

    QWidget disabledAfter;
    disabledAfter.setPalette(palette);
    auto *before = new PySvgWidget(square, &disabledAfter);
    disabledAfter.setEnabled(false);

    for (PySvgWidget *icon : {madeInside, placedLater, before}) {
        EXPECT_EQ(icon->color(), QColor("#0000ff"));
        EXPECT_EQ(testkit::render(icon).pixelColor(12, 12), QColor("#0000ff"));
    }
    disabledAfter.setEnabled(true);
    EXPECT_EQ(testkit::render(before).pixelColor(12, 12), QColor("#ff0000"));
}

TEST(ToColor, ReadsThePaletteForms)
{
    struct Case
    {
        const char *text;
        // An invalid QColor marks a text that must be refused: rgba without its alpha, a channel
        // of 256, an alpha of 2, letters for numbers, an unknown name or nothing.
        QColor colour;
        // clang-format off
    } cases[] = {
        {"#1976d2", QColor("#1976d2")},         {"white", QColor(Qt::white)},
        {"rgb(1, 2, 3)", QColor(1, 2, 3)},      {"rgba(0, 0, 0, 0.5)", QColor::fromRgbF(0, 0, 0, 0.5)},
        {" rgba(255,255,255,1) ", QColor(Qt::white)},
        {"rgba(0, 0, 0)", QColor()},            {"rgb(0, 0, 256)", QColor()},
        {"rgba(0, 0, 0, 2)", QColor()},         {"rgb(a, b, c)", QColor()},
        {"nocolour", QColor()},                 {"", QColor()},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QColor got = toColor(c.text);
        EXPECT_EQ(got.isValid(), c.colour.isValid());
        if (c.colour.isValid()) {
            // Compares 8-bit values, because QColor's own equality also looks at the colour spec
            // and the 16-bit channels.
            EXPECT_EQ(got.rgba(), c.colour.rgba());
        }
    }
}
