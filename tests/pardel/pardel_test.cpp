/*
 * Builds GroupBox objects and compares their style sheet, layout, title and painted pixels with
 * values worked out here. sheetFor writes the expected sheet out by hand and themeSheetFor fills
 * it from the theme in force, so a test has to change the theme first and ask for the expected
 * sheet afterwards. Options are given at construction; theme and language changes then act on
 * boxes that already exist, and the result is read straight after the call. The last two tests
 * look at pixels, since a matching sheet text does not show what Qt draws.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/pardel/pardel.h"
#include "corvane/material/styles.h"
#include "kesmar/card_support.h"
#include "support.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// The group box's sheet, built from its 13 lines.
QString sheetFor(const QString &name, const QString &root, const QString &title)
{
    // Sheets are compared as whole strings, so these indents and the two blanks before each brace
    // count as much as the rules.
    const QString b12(12, ' '), b16(16, ' ');
    // The empty first entry gives the sheet its leading line break, and the last entry leaves it
    // ending in 8 blanks without a break: 13 entries, 12 breaks.
    return QStringList{QString(),
                       b12 + "#" + name + "  {",
                       b16 + root,
                       b12 + "}",
                       QString(),
                       b12 + "#" + name + ":hover  {",
                       b16 + "border: 1px solid black;",
                       b12 + "}",
                       QString(),
                       b12 + "#" + name + "::title  {",
                       b16 + title,
                       b12 + "}",
                       QString(8, ' ')}
        .join('\n');
}

// Reads the theme at the moment of the call; a sheet computed before setTheme or setThemeMode
// would describe the earlier theme.
QString themeSheetFor(const QString &name)
{
    const Value styles = useTheme()->components.at("PyGroupBox").get("styles");
    return sheetFor(name, get_qss_style(styles["root"]), get_qss_style(styles["title"]));
}

// A colour of the palette, which may be written "rgba(r, g, b, a)" as sheets take it.
QColor rgba(const QString &text)
{
    // The anchored pattern must cover the whole text, single blanks after the commas included:
    // "rgba(0, 0, 0, 0.12)" gives red, green and blue 0 and alpha 0.12. QColor's own text
    // constructor does not read this form.
    const QRegularExpressionMatch m =
        QRegularExpression(QRegularExpression::anchoredPattern(R"(rgba\((\d+), (\d+), (\d+), ([\d.]+)\))")).match(text);
    if (!m.hasMatch())
        return QColor(text);
    QColor c(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    c.setAlphaF(m.captured(4).toFloat());
    return c;
}

QList<QWidget *> placed(const GroupBox &box)
{
    return cards::itemsOf(box.layout());
}

} // namespace

TEST(GroupBoxModule, LoadsByName)
{
    const auto &module = host::importModule(QStringLiteral("corvane.material.pardel.pardel"));
    EXPECT_EQ(module.findClass(QStringLiteral("GroupBox")), &GroupBox::staticMetaObject);
}

// Every row names a property, its setter and getter, the values it accepts and those it refuses.
// Kinds are not converted: disabled refuses 1 and "true", and title takes empty text but not none.
TEST(GroupBox, ValidatedSettersAcceptTheirKindsAndRefuseTheRest)
{
    QPushButton widget;
    const Value callable([] { return Value("t"); });
    using G = GroupBox;
    // clang-format off
    testkit::expectValidation<G>(
        "corvane.material.groupbox",
        {
            {"children", &G::_set_children, &G::_get_children, {"t", &widget, List{&widget}, Value()}, {1, Mapping{}, callable}},
            {"classes", &G::_set_classes, &G::_get_classes, {Mapping{{"root", "x"}}, Value()}, {"x", List{}}},
            {"disabled", &G::_set_disabled, &G::_get_disabled, {true, false}, {Value(), 1, "true"}},
            {"title", &G::_set_title, &G::_get_title, {"Title", callable, ""}, {Value(), 1, &widget}},
            {"sx", &G::_set_sx, &G::_get_sx, {List{}, Mapping{}, callable, "color: red;", Value()}, {5, &widget, true}},
        });
    // clang-format on
    EXPECT_THROW(GroupBox({.title = Value()}), ValidationError);
}

TEST(GroupBox, DefaultsAnEmptyColumnUnderNoTitleNamedPerInstance)
{
    GroupBox box;
    ASSERT_TRUE(box.objectName().startsWith("GroupBox-"));
    // Skips the 9 characters of "GroupBox-"; what is left is a UUID in its 36-character form
    // without braces.
    const QString uuid = box.objectName().mid(9);
    EXPECT_EQ(uuid.size(), 36);
    EXPECT_EQ(QUuid::fromString(uuid).version(), QUuid::Random);
    // The sheet selects by "#" and the object name, so a shared name would let the rules of an
    // outer box match a box nested in it.
    EXPECT_NE(GroupBox().objectName(), box.objectName());

    auto *layout = qobject_cast<QVBoxLayout *>(box.layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(9, 27, 9, 9));
    EXPECT_EQ(layout->alignment(), Qt::AlignTop);
    EXPECT_EQ(layout->count(), 0);
    EXPECT_EQ(box.title(), QString());
    EXPECT_EQ(box.sizePolicy(), QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
    EXPECT_EQ(box.styleSheet(), themeSheetFor(box.objectName()));
    EXPECT_EQ(box.theme, useTheme());
    EXPECT_TRUE(box._widget_references.isEmpty());
}

TEST(GroupBox, AListOfChildrenIsPackedAtTheTopInOrder)
{
    auto *a = new QPushButton("a");
    auto *b = new QLabel("b");
    GroupBox box({.children = List{a, b}});
    EXPECT_EQ(placed(box), (QList<QWidget *>{a, b}));
    box.resize(200, 300);
    cards::showLaidOut(&box);
    box.layout()->activate();
    EXPECT_EQ(a->y(), box.layout()->geometry().top() + 27);
    // QRect::bottom() is y + height - 1, hence the + 1: a child at y 27 and 24 high has its bottom
    // at 50, and with a spacing of 6 the next one starts at 57.
    EXPECT_EQ(b->y(), a->geometry().bottom() + 1 + box.layout()->spacing());
    EXPECT_LT(b->geometry().bottom(), 150) << "packed at the top, not spread";

    // Anything but a list is stored only.
    QPushButton single;
    // A State that holds a list does not count as a list here: nothing is placed. The getter is
    // compared with current() because of this case.
    State listState(List{&single});
    for (const Value &children : {Value(&single), Value("text"), Value(&listState)}) {
        GroupBox other({.children = children});
        EXPECT_EQ(other.layout()->count(), 0);
        EXPECT_EQ(other._get_children(), children.current());
    }
    EXPECT_EQ(single.parent(), nullptr);

    QPushButton kept;
    // The bad second entry must be refused without kept having been adopted. kept lives on the
    // stack, and a parent would try to delete it.
    EXPECT_THROW(GroupBox({.children = List{&kept, 3}}), TypeError);
    EXPECT_EQ(kept.parent(), nullptr);
}

TEST(GroupBox, TheTitleIsSetWhenGivenAndTranslatedAgainAtEveryLanguageChange)
{
    testkit::TableTranslator german({{"Options", QStringLiteral("Optionen")}});
    GroupBox callable({.title = tr("GroupBox", "Options")});
    State state(QStringLiteral("From a State"));
    GroupBox followed({.title = &state});
    GroupBox untitled({.title = ""});
    untitled.setTitle("the application's");
    EXPECT_EQ(callable.title(), "Options");
    EXPECT_EQ(followed.title(), "From a State");

    i18n()->setLanguage("de", &german);
    EXPECT_EQ(callable.title(), "Optionen");
    EXPECT_EQ(untitled.title(), "the application's") << "an empty title sets nothing";

    // A new title or value shows at the next language change.
    state.setValue(QStringLiteral("changed"));
    untitled._set_title("Late");
    EXPECT_EQ(followed.title(), "From a State");
    // Switching back is the language change that brings the new values in, and it also takes the
    // local translator out of use before it is destroyed.
    i18n()->setLanguage("en", nullptr);
    EXPECT_EQ(callable.title(), "Options");
    EXPECT_EQ(followed.title(), "changed");
    EXPECT_EQ(untitled.title(), "Late");
}

TEST(GroupBox, DisabledSxAndClassesAreStoredOnly)
{
    auto *child = new QPushButton;
    GroupBox box({.children = List{child}, .classes = Mapping{{"root", "x"}}, .disabled = true, .sx = "color: red;"});
    EXPECT_TRUE(box.isEnabled());
    EXPECT_TRUE(child->isEnabled());
    EXPECT_EQ(box._get_disabled(), Value(true));
    EXPECT_EQ(box._get_sx(), Value("color: red;"));
    EXPECT_EQ(box.styleSheet(), themeSheetFor(box.objectName()));
}

TEST(GroupBox, ARestyleUsesTheCurrentThemeAndName)
{
    testkit::ThemeGuard guard;
    GroupBox box;
    // Renaming alone is not checked; the theme change after it has to write the new name into the
    // selectors.
    box.setObjectName("renamed");
    setTheme(testkit::themeWith("PyGroupBox",
                                Mapping{{"root", Mapping{{"border", "none"}}}, {"title", Mapping{{"left", 3}}}}));
    // The text "none" goes in as it is, while the number 3 becomes "3px".
    EXPECT_EQ(box.styleSheet(), sheetFor("renamed", "border: none;", "left: 3px;"));
    EXPECT_EQ(box.theme, useTheme());
    setThemeMode("dark");
    EXPECT_EQ(box.styleSheet(), themeSheetFor("renamed"));
}

TEST(GroupBox, ARestyleErrorIsReportedAndThePreviousSheetStays)
{
    testkit::ThemeGuard guard;
    testkit::ReportCapture capture;
    GroupBox box;
    const QString before = box.styleSheet();
    setTheme(testkit::themeWith("PyGroupBox", Mapping{{"root", Mapping{}}})); // no "title"
    EXPECT_EQ(box.styleSheet(), before);
    setTheme(testkit::themeWithout("PyGroupBox"));
    EXPECT_EQ(box.styleSheet(), before);
    // One report for each setTheme above: first for the missing "title", then for the missing
    // entry.
    EXPECT_EQ(capture.reports().size(), 2);
    // A new box has no earlier sheet to keep, so here the missing entry leaves the constructor as
    // an exception.
    EXPECT_THROW(GroupBox(), KeyError);
}

TEST(GroupBox, ThePointerOverTheBoxTurnsItsBorderBlack)
{
    testkit::ThemeGuard guard;
    // A border that tells itself apart from black and from the window.
    setTheme(
        testkit::themeWith("PyGroupBox",
                           Mapping{{"root", Mapping{{"border", "1px solid #00ff00"}, {"backgroundColor", "#ffffff"}}},
                                   {"title", Mapping{{"color", "#000000"}}}}));
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(20, 20, 20, 20);
    auto *box = new GroupBox({.children = List{new QLabel("inside")}, .title = "Group"});
    column->addWidget(box);
    window.resize(240, 160);
    cards::showLaidOut(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Half-way down the left edge, clear of the title; read after the window is laid out, when the
    // height is settled.
    const int y = box->height() / 2;
    const auto borderAt = [&] { return box->grab().toImage().pixelColor(0, y); };
    EXPECT_TRUE(testkit::near(borderAt(), QColor("#00ff00")));

    QTest::mouseMove(&window, box->geometry().center());
    EXPECT_TRUE(box->underMouse());
    EXPECT_TRUE(testkit::near(borderAt(), Qt::black)) << borderAt().name().toStdString();

    QTest::mouseMove(&window, QPoint(5, 5));
    EXPECT_FALSE(box->underMouse());
    EXPECT_TRUE(testkit::near(borderAt(), QColor("#00ff00"))) << borderAt().name().toStdString();
}

TEST(GroupBox, AnOutlinedFrameOnThePaperColourInBothThemes)
{
    testkit::ThemeGuard guard;
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        setThemeMode(mode);
        const Palette palette = useTheme()->palette;
        GroupBox box({.title = "Settings"});
        box.resize(200, 120);
        // Magenta behind the box would show through wherever the box paints nothing.
        const QImage image = testkit::render(&box, Qt::magenta);
        const QColor paper(palette.background.paper);
        EXPECT_TRUE(testkit::pixelIs(image, 100, 80, paper, 2)) << "the face";
        // The border: the divider colour laid over the paper behind it.
        const QColor divider = rgba(palette.divider);
        const QColor border = image.pixelColor(0, 80);
        const double a = divider.alphaF();
        // Blends by alpha and rounds: black at alpha 0.12 over a paper of 255 gives 224.4, plus
        // 0.5 is 224.9, cut to 224 by int().
        const QColor expected(int(divider.red() * a + paper.red() * (1 - a) + 0.5),
                              int(divider.green() * a + paper.green() * (1 - a) + 0.5),
                              int(divider.blue() * a + paper.blue() * (1 - a) + 0.5));
        EXPECT_TRUE(testkit::near(border, expected, 3))
            << border.name().toStdString() << " vs " << expected.name().toStdString();
    }
}
