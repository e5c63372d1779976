/*
 * Builds CardContent frames from option lists and checks what comes out: the layout, the label,
 * the style sheet and the pixels drawn. A constructor call refuses bad options, fills a box layout
 * with either the listed children or one text label, and writes a sheet from the theme's root
 * declarations and the sx value. The height, sx and text setters store a value without applying
 * it. A stored sx is then picked up at the next theme change and a stored text at the next
 * language change, so these tests set first, switch second and compare last. Theme and language
 * are shared by all contents, and expected sheets must be computed while the theme they describe
 * is in effect.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/hollet/hollet.h"
#include "corvane/material/kesmar/kesmar.h"
#include "corvane/material/styles.h"
#include "corvane/material/typography.h"
#include "kesmar/card_support.h"
#include "support.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUuid>
#include <gtest/gtest.h>

using namespace corvane;
using corvane::testkit::PropCase;

namespace {

// Gives null when there is no layout or it is no QBoxLayout, so a caller that is not sure of the
// kind has to check before using the result.
QBoxLayout *boxOf(const CardContent &c)
{
    return qobject_cast<QBoxLayout *>(c.layout());
}

// An item that holds no widget, such as a spacer, would appear as a null entry, so comparing with
// a list of buttons also proves that nothing else was added.
QList<QWidget *> placed(const CardContent &c)
{
    return cards::itemsOf(c.layout());
}

// Reads the object name and the theme at the moment of the call. After a rename or a theme switch
// it describes the new state, not the sheet the content was built with.
QString sheetOf(const CardContent &c, const QString &sx = {})
{
    return cards::cardSheet(c.objectName(), cards::rootQss("PyCardContent"), sx);
}

} // namespace

TEST(CardContentModule, LoadsByName)
{
    const auto &module = host::importModule(QStringLiteral("corvane.material.kesmar.kesmar"));
    // Compares addresses: the lookup by name has to lead to the very meta-object of the C++ class.
    EXPECT_EQ(module.findClass(QStringLiteral("CardContent")), &CardContent::staticMetaObject);
    EXPECT_EQ(CardContent::VALID_DIRECTIONS, (List{"column", "row"}));
}

TEST(CardContent, ValidatedSettersAcceptTheirKindsAndRefuseTheRest)
{
    QPushButton widget;
    const Value callable([] { return Value("t"); });
    using C = CardContent;
    // Each row holds the name, setter, getter, accepted values and refused values. The refused
    // ones mark the borders: "Row" shows that case counts, true that a bool is no integer height,
    // and 1.5 that a fraction is none either.
    testkit::expectValidation<C>(
        "corvane.material.kesmar",
        {
            {"classes", &C::_set_classes, &C::_get_classes, {Mapping{{"root", "x"}}, Value()}, {"x", List{}, &widget}},
            {"variant", &C::_set_variant, &C::_get_variant, {"main", "outlined"}, {Value(), 1, callable}},
            {"direction", &C::_set_direction, &C::_get_direction, {"row", "column"}, {"diagonal", "Row", Value(), 1}},
            {"sx", &C::_set_sx, &C::_get_sx, {Mapping{}, callable, "color: red;", Value()}, {List{}, 5, &widget}},
            {"height", &C::_set_height, &C::_get_height, {0, 12, Value()}, {"12", true, 1.5}},
            {"text", &C::_set_text, &C::_get_text, {"t", callable, Value()}, {1, List{}, &widget}},
        });

    // children and component take anything.
    CardContent content;
    for (const Value &v : {Value(&widget), Value("x"), Value(7), Value(List{1}), Value()}) {
        content._set_children(v);
        content._set_component(v);
        EXPECT_EQ(content._get_children(), v);
        EXPECT_EQ(content._get_component(), v);
    }
}

TEST(CardContent, ANegativeHeightIsRefusedAndNoFrameIsMade)
{
    // Starts from 5 so that a refused -1 can be told from a stored one: the getter must still give
    // 5 afterwards.
    CardContent content({.height = 5});
    try {
        // An integer is the right kind for a height, so it is the range check that has to refuse
        // this one, with a ValueError.
        content._set_height(-1);
        FAIL() << "accepted -1";
    } catch (const ValueError &e) {
        EXPECT_TRUE(e.message().endsWith("height must be non-negative")) << e.what();
    }
    EXPECT_EQ(content._get_height(), Value(5));
    // An accepted height is stored only.
    EXPECT_EQ(content.minimumSize(), QSize(0, 0));
    // QWIDGETSIZE_MAX is Qt's own default maximum, so a height of 5 has put no limit on the frame.
    EXPECT_EQ(content.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    EXPECT_THROW(CardContent({.height = -1}), ValueError);
    // An explicit empty Value is not the same as leaving the option out: left out, direction
    // becomes "column" and variant "main"; given empty, both are refused.
    EXPECT_THROW(CardContent({.direction = Value()}), ValidationError);
    EXPECT_THROW(CardContent({.variant = Value()}), ValidationError);
}

TEST(CardContent, DefaultsBuildAnEmptyTopAlignedColumnWithTheThemeSheet)
{
    CardContent content;
    EXPECT_EQ(QUuid::fromString(content.objectName()).version(), QUuid::Random);
    // 32 hex digits and 4 hyphens; the form with braces would have 38 characters.
    EXPECT_EQ(content.objectName().size(), 36);
    EXPECT_NE(CardContent().objectName(), content.objectName());
    // Fatal on failure, because the next line dereferences the result.
    ASSERT_NE(boxOf(content), nullptr);
    EXPECT_EQ(boxOf(content)->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(content.layout()->alignment(), Qt::AlignTop);
    EXPECT_EQ(content.layout()->count(), 0);
    EXPECT_EQ(content._lbl_text_content, nullptr);
    EXPECT_EQ(content.sizePolicy(), QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
    // The override line holds only its 20 blanks.
    EXPECT_EQ(content.styleSheet(), sheetOf(content));
    EXPECT_EQ(content._get_variant(), Value("main"));
    EXPECT_EQ(content._get_direction(), Value("column"));
}

TEST(CardContent, ChildrenInAColumnOrARowInListOrder)
{
    // Made on the heap without a parent: the content becomes the parent of the buttons it places
    // and deletes them with itself.
    auto *a = new QPushButton("a");
    auto *b = new QPushButton("b");
    CardContent column({.children = List{a, b}, .text = "ignored"});
    EXPECT_EQ(placed(column), (QList<QWidget *>{a, b}));
    EXPECT_EQ(a->parentWidget(), &column);
    EXPECT_EQ(column._lbl_text_content, nullptr);

    auto *c = new QPushButton("c");
    auto *d = new QPushButton("d");
    CardContent row({.children = List{c, d}, .direction = "row"});
    EXPECT_EQ(boxOf(row)->direction(), QBoxLayout::LeftToRight);
    EXPECT_EQ(row.layout()->alignment(), Qt::AlignLeft);
    EXPECT_EQ(placed(row), (QList<QWidget *>{c, d}));
    // Geometry means nothing until the layout has run at a definite size, so the row is resized,
    // laid out and shown before positions are compared.
    row.resize(300, 100);
    cards::showLaidOut(&row);
    row.layout()->activate();
    EXPECT_LT(c->geometry().right(), d->geometry().left());
    EXPECT_EQ(c->geometry().top(), d->geometry().top());
    // Each item plain: no stretch, no alignment of its own.
    EXPECT_EQ(row.layout()->itemAt(0)->alignment(), Qt::Alignment());
    EXPECT_EQ(boxOf(row)->stretch(0), 0);
}

TEST(CardContent, PresenceDecidesBetweenChildrenAndText)
{
    // Both live on the stack and outlast each content of the loop. Were the button placed, the
    // content would delete it at the end of its round, which is why its parent is checked after
    // the loop.
    QPushButton single;
    State listState(List{});
    struct Case
    {
        const char *what;
        Value children;
        Value text;
        bool label;
    } cases[] = {
        {"an empty list gives way to the text", List{}, "shown", true},
        {"none gives way to the text", Value(), "shown", true},
        {"a single widget is given but not placed", &single, "shown", false},
        {"a State is given as itself", &listState, "shown", false},
        {"empty text makes no label", Value(), "", false},
        {"a callable text makes a label", Value(), Value([] { return Value("x"); }), true},
        {"a State text makes a label", Value(), &listState, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Children are looked at first. An empty list or an empty Value counts as absent and lets
        // the text in, while a lone widget or a State counts as present: the text is dropped
        // although nothing is placed.
        CardContent content({.children = c.children, .text = c.text});
        EXPECT_EQ(content._lbl_text_content != nullptr, c.label);
        EXPECT_EQ(content.layout()->count(), c.label ? 1 : 0);
    }
    EXPECT_EQ(single.parent(), nullptr);
}

TEST(CardContent, AChildThatIsNoWidgetLeavesTheOthersWhereTheyWere)
{
    // Stands before the bad entry on purpose: a constructor that placed children while still
    // checking the list would already have taken it when the error came.
    QPushButton kept;
    EXPECT_THROW(CardContent({.children = List{&kept, "text"}}), TypeError);
    EXPECT_EQ(kept.parent(), nullptr);
}

TEST(CardContent, TheTextIsTranslatedAgainAtEveryLanguageChange)
{
    testkit::TableTranslator german({{"Hello", QStringLiteral("Hallo")}, {"Bye", QStringLiteral("Tschüss")}});
    CardContent callable({.text = tr("CardContent", "Hello")});
    // Declared before the content that is given its address, so it is destroyed after it.
    State state(tr("CardContent", "Bye"));
    CardContent followed({.text = &state});
    CardContent plain({.text = "as it is"});
    EXPECT_EQ(callable._lbl_text_content->text(), "Hello");
    EXPECT_EQ(followed._lbl_text_content->text(), "Bye");

    // The two tr() texts are evaluated again and find their entries in the table; the plain string
    // has nothing to evaluate and stays.
    i18n()->setLanguage("de", &german);
    EXPECT_EQ(callable._lbl_text_content->text(), "Hallo");
    EXPECT_EQ(followed._lbl_text_content->text(), QStringLiteral("Tschüss"));
    EXPECT_EQ(plain._lbl_text_content->text(), "as it is");

    // A State's new value shows at the next language change, not before.
    state.setValue("plain text");
    EXPECT_EQ(followed._lbl_text_content->text(), QStringLiteral("Tschüss"));
    // A later text shows at the next language change too.
    callable._set_text("new");
    // One switch brings in both pending changes, the State's new value and the later text. It also
    // takes the translator out of use before it is destroyed at the end of the test.
    i18n()->setLanguage("en", nullptr);
    EXPECT_EQ(followed._lbl_text_content->text(), "plain text");
    EXPECT_EQ(callable._lbl_text_content->text(), "new");

    // Without a label a later text never shows.
    CardContent empty({.text = ""});
    empty._set_text("late");
    i18n()->setLanguage("en", nullptr);
    EXPECT_EQ(empty._lbl_text_content, nullptr);
    EXPECT_EQ(empty.layout()->count(), 0);
}

TEST(CardContent, TheSxTextFollowsTheRootDeclarations)
{
    // Holds a mapping that would give "color: red;" if it were unwrapped, so the empty line
    // expected for it shows that it is not.
    State state(Mapping{{"color", "red"}});
    struct Case
    {
        const char *what;
        Value sx;
        // The expected override text. In the first case the camel-case key turns into
        // "background-color", the number 4 into "4px", and the declarations are joined by one
        // blank.
        QString line;
        // clang-format off
    } cases[] = {
        {"a mapping", Mapping{{"backgroundColor", "#00ff00"}, {"borderRadius", 4}}, "background-color: #00ff00; border-radius: 4px;"},
        {"a callable giving a mapping", Value([] { return Value(Mapping{{"color", "red"}}); }), "color: red;"},
        {"a callable giving text", Value([] { return Value("color: blue;"); }), "color: blue;"},
        {"text", "margin: 2px;", "margin: 2px;"},
        {"empty text", "", ""},
        {"an empty mapping", Mapping{}, ""},
        {"a callable giving neither", Value([] { return Value(3); }), ""},
        {"a State, not unwrapped", &state, ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CardContent content({.sx = c.sx});
        EXPECT_EQ(content.styleSheet(), sheetOf(content, c.line));
    }
}

TEST(CardContent, ARestyleFollowsTheThemeTheNameAndALaterSx)
{
    testkit::ThemeGuard guard;
    CardContent content({.sx = "color: red;"});
    content._set_sx("color: blue;");
    EXPECT_EQ(content.styleSheet(), sheetOf(content, "color: red;")); // stored only
    content.setObjectName("renamed");

    // The new theme triggers the restyle, which reads name, root and sx afresh: "renamed", 3
    // written as "3px", and the blue that was stored earlier.
    setTheme(testkit::themeWith("PyCardContent", Mapping{{"root", Mapping{{"padding", 3}}}}));
    EXPECT_EQ(content.styleSheet(), cards::cardSheet("renamed", "padding: 3px;", "color: blue;"));

    setThemeMode("dark");
    // The root is read after the switch to dark, so the expected text follows the theme in effect,
    // while the stored sx carries over.
    EXPECT_EQ(content.styleSheet(), cards::cardSheet("renamed", cards::rootQss("PyCardContent"), "color: blue;"));
}

TEST(CardContent, ARestyleErrorIsReportedAndThePreviousSheetStays)
{
    testkit::ThemeGuard guard;
    testkit::ReportCapture capture;
    CardContent content;
    const QString before = content.styleSheet();
    // Without the component's entry the restyle fails. An existing content reports this and keeps
    // its sheet, whereas a new one has no sheet to fall back on and its constructor throws
    // KeyError.
    setTheme(testkit::themeWithout("PyCardContent"));
    EXPECT_EQ(content.styleSheet(), before);
    // Fatal on failure, since first() needs a non-empty list.
    ASSERT_EQ(capture.reports().size(), 1);
    EXPECT_TRUE(capture.reports().first().contains("CardContent"));
    EXPECT_THROW(CardContent(), KeyError);

    // Here the component is present but its "root" is missing, which fails in the same way.
    setTheme(testkit::themeWith("PyCardContent", Mapping{{"other", Mapping{}}}));
    EXPECT_EQ(content.styleSheet(), before);
    // One report for each failed restyle; the constructor that threw in between added none.
    EXPECT_EQ(capture.reports().size(), 2);
}

TEST(CardContent, ExtraOptionsAreTheFramesProperties)
{
    CardContent content({.extra = {{"toolTip", "body"}}});
    EXPECT_EQ(content.toolTip(), "body");
    // A name that is no property is refused, not kept as a dynamic property.
    EXPECT_THROW(CardContent({.extra = {{"noSuchProperty", 1}}}), TypeError);
}

TEST(CardContent, ThePaddedTextOnATransparentFaceInBothThemes)
{
    testkit::ThemeGuard guard;
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        setThemeMode(mode);
        CardContent content({.text = "Body text"});
        content.resize(240, 80);
        // Magenta serves as the backdrop, so a pixel of another colour was drawn by the content.
        const QImage image = testkit::render(&content, Qt::magenta);
        // The face lets the card behind it show; the text sits inside the theme's padding.
        EXPECT_TRUE(testkit::pixelIs(image, 2, 2, Qt::magenta));
        // Two pixels in from the far corner: the last column is 239 and the last row 79.
        EXPECT_TRUE(testkit::pixelIs(image, 237, 77, Qt::magenta));
        // The theme's 16 px padding is the only margin.
        EXPECT_EQ(content._lbl_text_content->pos(), QPoint(16, 16));
        // The 16 px come from the style sheet alone; layout margins would add to them and move the
        // label further in.
        EXPECT_EQ(content.layout()->contentsMargins(), QMargins());
        bool inked = false;
        for (int x = 16; x < 120 && !inked; ++x) {
            for (int y = 16; y < 64 && !inked; ++y)
                inked = image.pixelColor(x, y) != QColor(Qt::magenta);
        }
        EXPECT_TRUE(inked) << "the text is drawn";
    }
}

// Card bodies read as secondary text: the theme's secondary text colour, in both themes and
// after a switch between them.
TEST(CardContent, TheTextIsInTheSecondaryTextColour)
{
    testkit::ThemeGuard guard;
    setThemeMode("light");
    // Made once in light mode and kept through both rounds, so in the dark round it shows whether
    // a restyle recolours existing text as a new content would have it.
    CardContent switched({.text = "Body text"});
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        setThemeMode(mode);
        const QPalette palette = qtPalette(useTheme()->palette);
        // Used both as the backdrop and as the reference for the ink, because the face is
        // transparent and glyph edges blend into what lies behind.
        const QColor surface = palette.color(QPalette::Base);
        CardContent made({.text = "Body text"});
        for (CardContent *content : {&made, &switched}) {
            content->resize(240, 80);
            const QImage image = testkit::render(content, surface);
            const QColor ink = cards::inkOf(image, content->_lbl_text_content->geometry(), surface);
            // The tolerance of 8 leaves room for antialiasing, as thin strokes may not reach the
            // full colour.
            EXPECT_TRUE(testkit::near(ink, palette.color(QPalette::PlaceholderText), 8)) << ink.name().toStdString();
        }
    }
}

// A card is often narrower than its text: the text wraps onto further lines and none of it is
// cut off at the right edge.
TEST(CardContent, ALongTextWrapsAtTheCardsWidth)
{
    CardContent content({.text = "This impressive paella is a perfect party dish and a fun meal to cook together"});
    content.resize(220, 160);
    content.layout()->activate();
    const QImage image = testkit::render(&content, Qt::magenta);
    // -1 stands for nothing found. If no text is drawn, bottom - top is 0 and the line check below
    // fails, even though the right edge check would pass.
    int top = -1, bottom = -1, right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::magenta))
                continue;
            top = top < 0 ? y : top;
            bottom = y;
            right = std::max(right, x);
        }
    }
    const int line = content._lbl_text_content->fontMetrics().height();
    EXPECT_GT(bottom - top, 2 * line) << "the text runs over three lines or more";
    // 220 - 16 is 204, so the last inked column may be 203 at most.
    EXPECT_LT(right, 220 - 16) << "no text under the right padding";
}

// A card: the header over the content. The content's text starts where the header's title
// does, and the content asks for the height its wrapped text needs at its width: in a window of
// the height a plain card needs (a frame with the theme's padding around a wrapped label), every
// line of the text shows.
TEST(CardContent, InAPlainCardsHeightTheTextLinesUpWithTheTitleAndShowsWhole)
{
    const QString text = "This impressive paella is a perfect party dish and a fun meal to cook together with "
                         "your guests. Add a cup of frozen peas along with the mussels.";
    const int width = 260;
    QFrame plain;
    plain.setObjectName("plain");
    auto *plainColumn = new QVBoxLayout(&plain);
    plainColumn->setContentsMargins(0, 0, 0, 0);
    auto *plainLabel = new QLabel(text);
    plainLabel->setWordWrap(true);
    plainColumn->addWidget(plainLabel);
    plain.setStyleSheet(cards::cardSheet("plain", cards::rootQss("PyCardContent"), ""));
    // Applies the sheet now, so that its padding and font count in the measurements that follow.
    plain.ensurePolished();
    const int plainHeight = plain.heightForWidth(width);
    // 32 is the 16 px padding on both sides, which leaves the label 228 of the 260 px. With a line
    // spacing of 17, for example, a label height of 85 gives 5 lines.
    const int lines = plainLabel->heightForWidth(width - 32) / plainLabel->fontMetrics().lineSpacing();
    ASSERT_GE(lines, 3);

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // Without margins or spacing the content gets the full 260 px, and the window's height is
    // exactly the header's plus the content's.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new CardHeader({.subheader = "September 14, 2016", .title = "Shrimp and Chorizo Paella"});
    auto *content = new CardContent({.text = text});
    column->addWidget(header);
    column->addWidget(content);
    EXPECT_EQ(content->heightForWidth(width), plainHeight);
    window.resize(width, header->sizeHint().height() + plainHeight);
    cards::showLaidOut(&window);

    QLabel *label = content->_lbl_text_content;
    // The two labels have different parents, so their positions are compared in the window's
    // coordinates.
    EXPECT_EQ(label->mapTo(&window, QPoint()).x(), header->_lbl_title->mapTo(&window, QPoint()).x());
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    const QImage image = testkit::render(&window, Qt::magenta);
    // Every line drawn: the ink reaches into the last one.
    const int ink = cards::inkHeight(image, QRect(label->mapTo(&window, QPoint()), label->size()), Qt::magenta);
    // All lines but the last fit in (lines - 1) spacings, so more ink than that must come from the
    // last one: with 5 lines of 17 px, over 68 rows.
    EXPECT_GT(ink, (lines - 1) * label->fontMetrics().lineSpacing()) << lines << " lines";
}
