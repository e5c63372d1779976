/*
 * Builds CardHeader widgets from sets of options and checks the row, labels, style sheet and
 * painted pixels that result, then drives them through setters, theme changes and language
 * changes. Several setters only store: a new sx shows at the next theme change and a new subheader
 * at the next language change, so those tests look both before and after the event. Tests of
 * failing construction check that widgets handed in by the application keep their parent. Theme
 * and language are shared by the whole process, so what one test sets can reach the widgets of
 * another.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/box.h"
#include "corvane/material/hollet/hollet.h"
#include "corvane/material/spacer.h"
#include "corvane/material/styles.h"
#include "corvane/material/typography.h"
#include "kesmar/card_support.h"
#include "support.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace corvane;
using cards::itemsOf;

namespace {

// The title block: the Box in the row, and what it holds.
QList<QWidget *> titleBlock(const CardHeader &header, int index)
{
    // value() gives null for an index beyond the row and qobject_cast passes null on, so a row
    // that is too short fails the expectation below instead of crashing.
    auto *box = qobject_cast<Box *>(itemsOf(header.layout()).value(index));
    EXPECT_NE(box, nullptr);
    // EXPECT_NE does not leave the function, so the null case is handled here; the caller then
    // fails on the size of the empty list.
    return box ? itemsOf(box->boxLayout()) : QList<QWidget *>{};
}

// The sheet a header must carry: the theme's root declarations for "PyCardHeader" under the
// header's own object name, followed by the sx text if there is one. The name differs between
// headers, so the expected text is made for each.
QString sheetOf(const CardHeader &h, const QString &sx = {})
{
    return cards::cardSheet(h.objectName(), cards::rootQss("PyCardHeader"), sx);
}

} // namespace

TEST(CardHeaderModule, LoadsByName)
{
    const auto &module = host::importModule(QStringLiteral("corvane.material.hollet.hollet"));
    // The class is recognised by the address of its meta-object, which is unique to it.
    EXPECT_EQ(module.findClass(QStringLiteral("CardHeader")), &CardHeader::staticMetaObject);
}

TEST(CardHeader, ValidatedSettersAcceptTheirKindsAndRefuseTheRest)
{
    // Each row below names an option, its setter and getter, the values it takes and the values it
    // refuses. Kinds are compared, not values: disableTypography refuses 0 although Value(0)
    // equals Value(false). The callable is accepted by sx but refused by slots and slotProps.
    QPushButton widget;
    const Value callable([] { return Value("t"); });
    const Mapping some{{"a", 1}};
    using H = CardHeader;
    // clang-format off
    testkit::expectValidation<H>(
        "corvane.material.hollet",
        {
            {"classes", &H::_set_classes, &H::_get_classes, {some, Value()}, {"x", List{}, &widget}},
            {"disableTypography", &H::_set_disableTypography, &H::_get_disableTypography, {true, false}, {Value(), 0, "true"}},
            {"slotProps", &H::_set_slotProps, &H::_get_slotProps, {some}, {"x", List{}, callable}},
            {"slots", &H::_set_slots, &H::_get_slots, {some}, {"x", List{}, callable}},
            {"subheaderTypographyProps", &H::_set_subheaderTypographyProps, &H::_get_subheaderTypographyProps, {some, Value()}, {"x", 1}},
            {"sx", &H::_set_sx, &H::_get_sx, {some, callable, "color: red;", Value()}, {List{}, 5, &widget}},
            {"titleTypographyProps", &H::_set_titleTypographyProps, &H::_get_titleTypographyProps, {some, Value()}, {"x", 1}},
        });
    // clang-format on

    // The six others store anything.
    CardHeader header;
    // The widget used here is neither the header nor one of its ancestors; title and subheader
    // refuse those, as the last test shows.
    for (const Value &v : {Value(&widget), Value("x"), Value(7), Value(List{1}), callable, Value()}) {
        header._set_action(v);
        header._set_avatar(v);
        header._set_children(v);
        header._set_component(v);
        header._set_subheader(v);
        header._set_title(v);
        for (const Value &got : {header._get_action(), header._get_avatar(), header._get_children(),
                                 header._get_component(), header._get_subheader(), header._get_title()})
            EXPECT_EQ(got, v);
    }
}

TEST(CardHeader, SlotsAndSlotPropsNotGivenAreANewEmptyMapping)
{
    // None and an empty mapping lead to the same result, so a reader of these two options can
    // index them without testing for none first.
    for (const Value &v : {Value(), Value(Mapping{})}) {
        CardHeader header({.slotProps = v, .slots = v});
        EXPECT_EQ(header._get_slotProps(), Value(Mapping{}));
        EXPECT_EQ(header._get_slots(), Value(Mapping{}));
        EXPECT_TRUE(header._get_slots().is(Kind::Mapping));
    }
    const Mapping given{{"root", "x"}};
    CardHeader header({.slots = given, .extra = {{"anything", 1}}}); // extra options are ignored
    EXPECT_EQ(header._get_slots(), Value(given));
    // Construction validates as the setters do, so a wrong kind does not get as far as a finished
    // header.
    EXPECT_THROW(CardHeader({.slots = "x"}), ValidationError);
}

TEST(CardHeader, NoOptionsAnEmptyRowStillStyled)
{
    CardHeader header;
    bool isNumber = false;
    header.objectName().toULongLong(&isNumber);
    EXPECT_TRUE(isNumber) << header.objectName().toStdString();
    // The temporary exists at the same time as header, so equal names would let the sheet of one
    // match the other.
    EXPECT_NE(CardHeader().objectName(), header.objectName());
    auto *row = qobject_cast<QHBoxLayout *>(header.layout());
    ASSERT_NE(row, nullptr);
    // Without content there are no spacers either; the row exists but is empty.
    EXPECT_EQ(row->count(), 0);
    EXPECT_EQ(row->contentsMargins(), QMargins());
    EXPECT_EQ(header.sizePolicy(), QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum));
    EXPECT_EQ(header._lbl_title, nullptr);
    EXPECT_EQ(header._lbl_subheader, nullptr);
    // The root declarations are set even though there is nothing to show.
    EXPECT_EQ(header.styleSheet(), sheetOf(header));
}

TEST(CardHeader, PresenceDecidesWhatIsBuilt)
{
    // Holds empty text and still counts as present, since a State is judged as an object. Empty
    // text passed directly builds no label.
    State state(QStringLiteral(""));
    const Value callable([] { return Value("t"); });
    struct Case
    {
        const char *what;
        Value title;
        bool label;
        // clang-format off
    } cases[] = {
        {"empty text", "", false}, {"none", Value(), false},    {"text", "T", true},
        {"a callable", callable, true}, {"a State, whatever it holds", &state, true}, {"a widget (the header's once placed)", new QPushButton, true},
        {"zero", 0, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One value serves as title and subheader, so both labels must follow the same rule of
        // presence.
        CardHeader header({.subheader = c.title, .title = c.title});
        EXPECT_EQ(header._lbl_title != nullptr, c.label);
        EXPECT_EQ(header._lbl_subheader != nullptr, c.label);
        // Both labels share one block, which makes one entry in the row; with neither present the
        // block is left out and the row is empty.
        EXPECT_EQ(header.layout()->count(), c.label ? 1 : 0);
    }
}

TEST(CardHeader, TheRowAvatarTitleBlockAndAction)
{
    auto *avatar = new QLabel("A");
    auto *action = new QPushButton("...");
    // The row is expected as avatar, title block, spacer, action, which makes four entries. The
    // spacer takes the free width and so pushes the action to the right edge.
    CardHeader both({.action = action, .avatar = avatar, .subheader = "Sub", .title = "Title"});
    const QList<QWidget *> row = itemsOf(both.layout());
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[0], avatar);
    EXPECT_NE(qobject_cast<HSpacer *>(row[2]), nullptr);
    EXPECT_EQ(row[3], action);
    const QList<QWidget *> block = titleBlock(both, 1);
    // The subheader takes the place of the fillers: with it the block is title, spacer, subheader,
    // and without it the title stands between two spacers.
    ASSERT_EQ(block.size(), 3);
    EXPECT_EQ(block[0], both._lbl_title);
    EXPECT_NE(qobject_cast<VSpacer *>(block[1]), nullptr);
    EXPECT_EQ(block[2], both._lbl_subheader);
    EXPECT_EQ(both._lbl_title->variant(), "subtitle2");
    EXPECT_EQ(both._lbl_subheader->variant(), "body2");
    EXPECT_EQ(both._lbl_title->text(), "Title");
    EXPECT_EQ(both._lbl_subheader->text(), "Sub");

    // A title alone is centred between two fillers; an action that is no widget is left out.
    CardHeader titleOnly({.action = "text", .title = "Title"});
    // The text given as action leaves neither an entry nor the spacer before it. An avatar of the
    // wrong kind is treated differently: it raises TypeError, as a later test shows.
    EXPECT_EQ(itemsOf(titleOnly.layout()).size(), 1);
    const QList<QWidget *> centred = titleBlock(titleOnly, 0);
    ASSERT_EQ(centred.size(), 3);
    EXPECT_NE(qobject_cast<VSpacer *>(centred[0]), nullptr);
    EXPECT_EQ(centred[1], titleOnly._lbl_title);
    EXPECT_NE(qobject_cast<VSpacer *>(centred[2]), nullptr);

    // Shown, the title block sits between the avatar and the action, left to right.
    both.resize(400, 60);
    cards::showLaidOut(&both);
    // Forces the layout to run now, so that the positions read below are final.
    both.layout()->activate();
    // The label sits inside the Box, so its position has to be mapped to the header before it can
    // be compared with the avatar, which is a direct child.
    EXPECT_LT(avatar->geometry().right(), both._lbl_title->mapTo(&both, QPoint()).x());
    EXPECT_EQ(action->geometry().right(), both.contentsRect().right());
    // disableTypography changes nothing of that.
    CardHeader plain({.disableTypography = true, .title = "T"});
    EXPECT_NE(plain._lbl_title, nullptr);
}

TEST(CardHeader, WithoutATitleTheChildrenFillTheRowAndASubheaderIsNeverShown)
{
    auto *a = new QPushButton("a");
    auto *b = new QPushButton("b");
    QPointer<Typography> subheader;
    {
        // The inner scope ends the header's life while the QPointer outside still watches the
        // label.
        CardHeader header({.children = List{a, b}, .subheader = "never shown"});
        // The children stand in the row directly, in the order given, with no block or spacer
        // around them.
        EXPECT_EQ(itemsOf(header.layout()), (QList<QWidget *>{a, b}));
        subheader = header._lbl_subheader;
        ASSERT_NE(subheader, nullptr);
        // Without a parent Qt's object tree will not delete this label, so the header has to free
        // it itself; the check after the scope proves that it does.
        EXPECT_EQ(subheader->parent(), nullptr);
        EXPECT_EQ(subheader->text(), "never shown");
    }
    EXPECT_TRUE(subheader.isNull()) << "freed with the header";

    // With a title the children are not placed.
    QPushButton kept;
    // The button is on the stack and outlives the header. Had it been adopted, the header's
    // destructor would delete an object that was not allocated with new.
    CardHeader titled({.children = List{&kept}, .title = "T"});
    EXPECT_EQ(kept.parent(), nullptr);
}

TEST(CardHeader, ARefusedWidgetLeavesTheApplicationsWidgetsWhereTheyWere)
{
    QPushButton avatar, child;
    // Here the avatar is wrong and the child is fine; the next line turns it round. Whichever is
    // checked first, nothing may be adopted before both have passed.
    EXPECT_THROW(CardHeader({.avatar = "no widget", .children = List{&child}}), TypeError);
    EXPECT_THROW(CardHeader({.avatar = &avatar, .children = List{&child, 3}}), TypeError);
    EXPECT_THROW(CardHeader({.avatar = &avatar, .children = &child}), TypeError); // no list
    // Both buttons live on the stack, so a half-built header that had adopted one would delete it
    // on the way out.
    EXPECT_EQ(avatar.parent(), nullptr);
    EXPECT_EQ(child.parent(), nullptr);
}

TEST(CardHeader, AFailingTranslationLeavesAWidgetTitleWithTheApplication)
{
    QWidget window;
    // The title already has a parent, so the test can tell whether a failed construction left it
    // there, moved it or deleted it.
    QPointer<QPushButton> title = new QPushButton("title widget", &window);
    // Translated once as the label is made, then failing when the header applies its texts.
    auto calls = std::make_shared<int>(0);
    // The counter is shared because the callable is copied into the options, and the test reads
    // and resets it from outside. The first call returns "Sub", the second and later ones throw.
    const Value failing([calls]() -> Value {
        if (++*calls > 1)
            throw ValueError("no translation");
        return "Sub";
    });
    EXPECT_THROW(CardHeader({.subheader = failing, .title = title.data()}), ValueError);
    // Shows that the failure came after the first translation, so the label had been made when the
    // error struck.
    EXPECT_GT(*calls, 1);
    // Stops the test here, because the next line reads the parent through this pointer.
    ASSERT_FALSE(title.isNull()) << "deleted with the failed header";
    EXPECT_EQ(title->parent(), &window);

    // Failing as the subheader label is made: the title label made before it goes too.
    const auto labels = [] {
        // A label without a parent is a top-level widget, so one that was leaked by a failed
        // construction shows up in this list.
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<Typography *>(w) != nullptr;
        return n;
    };
    // Compared as a difference, since labels from elsewhere in the process may be alive too.
    const int before = labels();
    *calls = 1;
    // With the counter at 1 the very next call throws, so the error now strikes while the
    // subheader label is being made and the title label already exists.
    EXPECT_THROW(CardHeader({.subheader = failing, .title = "T"}), ValueError);
    EXPECT_EQ(labels(), before) << "a title label left behind";
}

TEST(CardHeader, TitlesAndSubheadersAreTranslatedAgainAtEveryLanguageChange)
{
    testkit::TableTranslator german({{"Title", QStringLiteral("Titel")}, {"Sub", QStringLiteral("Unter")}});
    // The State holds a translatable text, not its translation, which is why the label can turn to
    // "Titel" without the State being set again.
    State title(tr("CardHeader", "Title"));
    CardHeader header({.subheader = tr("CardHeader", "Sub"), .title = &title});
    EXPECT_EQ(header._lbl_title->text(), "Title");
    EXPECT_EQ(header._lbl_subheader->text(), "Sub");

    i18n()->setLanguage("de", &german);
    EXPECT_EQ(header._lbl_title->text(), "Titel");
    EXPECT_EQ(header._lbl_subheader->text(), "Unter");

    // A State title is followed: a new value shows at once.
    title.setValue("Plain");
    EXPECT_EQ(header._lbl_title->text(), "Plain");
    // A later subheader shows at the next language change.
    header._set_subheader("Later");
    // The setter stores the value and leaves the label alone, unlike the State title above, which
    // the label follows.
    EXPECT_EQ(header._lbl_subheader->text(), "Unter");
    // The switch back picks up the stored subheader. "Plain" and "Later" are ordinary texts and
    // show unchanged.
    i18n()->setLanguage("en", nullptr);
    EXPECT_EQ(header._lbl_title->text(), "Plain");
    EXPECT_EQ(header._lbl_subheader->text(), "Later");
}

TEST(CardHeader, AWidgetTitleAndSubheaderArePlacedOnceInTheirLabels)
{
    auto *titleWidget = new QPushButton("title widget");
    auto *subWidget = new QPushButton("sub widget");
    CardHeader header({.subheader = subWidget, .title = titleWidget});
    // Every change applies title and subheader again. After three rounds the widget must still be
    // in its label once, with no second entry in the layout.
    for (int i = 0; i < 3; ++i)
        i18n()->setLanguage(i % 2 ? "en" : "de", nullptr);
    ASSERT_NE(header._lbl_title->layout(), nullptr);
    EXPECT_EQ(itemsOf(header._lbl_title->layout()), (QList<QWidget *>{titleWidget}));
    // The label's own text stays empty, otherwise it would be painted behind the widget.
    EXPECT_EQ(header._lbl_title->text(), QString()) << "the widget is shown, not a text of it";
    EXPECT_NE(qobject_cast<QVBoxLayout *>(header._lbl_title->layout()), nullptr);
    ASSERT_NE(header._lbl_subheader->layout(), nullptr);
    EXPECT_EQ(itemsOf(header._lbl_subheader->layout()), (QList<QWidget *>{subWidget}));
    EXPECT_EQ(header._lbl_subheader->layout()->contentsMargins(), QMargins());

    // Each label is large enough to show its widget.
    cards::showLaidOut(&header);
    // Runs the layout at once, so the sizes below are the final ones.
    header.layout()->activate();
    // A label measures itself by its text, and this one has none, so its size has to come from the
    // widget placed in it.
    EXPECT_GE(header._lbl_title->height(), titleWidget->sizeHint().height());
    EXPECT_GE(header._lbl_title->width(), titleWidget->sizeHint().width());
    EXPECT_TRUE(titleWidget->isVisible());
}

TEST(CardHeader, TheSxTextFollowsTheRootDeclarationsAndALaterOneShowsAtTheNextThemeChange)
{
    testkit::ThemeGuard guard;
    // Holds a mapping that would give "color: red;" if it were unwrapped; the table expects
    // nothing from it.
    State state(Mapping{{"color", "red"}});
    // The line is what must follow the root declarations. A mapping key in camel case comes out as
    // a style property, "backgroundColor" as background-color, while text is taken as written.
    struct Case
    {
        const char *what;
        Value sx;
        QString line;
        // clang-format off
    } cases[] = {
        {"a mapping", Mapping{{"backgroundColor", "#00ff00"}}, "background-color: #00ff00;"},
        {"a callable giving a mapping", Value([] { return Value(Mapping{{"color", "red"}}); }), "color: red;"},
        {"a callable giving text", Value([] { return Value("color: blue;"); }), "color: blue;"},
        {"text", "margin: 2px;", "margin: 2px;"},
        {"empty text", "", ""},
        {"a callable giving neither", Value([] { return Value(List{}); }), ""},
        {"a State, not unwrapped", &state, ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CardHeader header({.sx = c.sx});
        // For an empty line sheetOf gives the root declarations alone, so an unusable sx must not
        // leave a stray rule behind.
        EXPECT_EQ(header.styleSheet(), sheetOf(header, c.line));
    }

    CardHeader header({.sx = "color: red;"});
    // Stored only: the sheet still shows red until the theme change below makes the header style
    // itself again.
    header._set_sx("color: blue;");
    EXPECT_EQ(header.styleSheet(), sheetOf(header, "color: red;"));
    setThemeMode("dark");
    EXPECT_EQ(header.styleSheet(), sheetOf(header, "color: blue;"));
}

TEST(CardHeader, ARestyleErrorIsReportedAndThePreviousSheetStays)
{
    testkit::ThemeGuard guard;
    testkit::ReportCapture capture;
    // Lets construction succeed with a valid sx and makes the same callable fail later, when a
    // theme change asks for it again. It is shared because the callable is copied.
    auto fail = std::make_shared<bool>(false);
    CardHeader header({.sx = Value([fail]() -> Value {
                           if (*fail)
                               throw ValueError("sx failed");
                           return "color: red;";
                       })});
    const QString before = header.styleSheet();
    *fail = true;
    setThemeMode("dark");
    EXPECT_EQ(header.styleSheet(), before);
    // A second way to fail: this theme has no entry for the header, so the error comes from the
    // lookup and not from sx.
    setTheme(testkit::themeWithout("PyCardHeader"));
    EXPECT_EQ(header.styleSheet(), before);
    // One report for each of the two failed restyles. The error does not reach the code that
    // changed the theme.
    ASSERT_EQ(capture.reports().size(), 2);
    EXPECT_TRUE(capture.reports().first().contains("sx failed"));
    // The theme without the entry is still in force. At construction there is no earlier sheet to
    // keep, so the error goes to the caller and is not just reported.
    EXPECT_THROW(CardHeader(), KeyError);
}

TEST(CardHeader, APaddedTitleOnATransparentFaceInBothThemes)
{
    testkit::ThemeGuard guard;
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        setThemeMode(mode);
        CardHeader header({.subheader = "Subheader", .title = "Title"});
        // Takes the height the header asks for, so the padding measured below is not stretched by
        // spare room.
        header.resize(300, header.sizeHint().height());
        const QImage image = testkit::render(&header, Qt::magenta);
        // Magenta near two opposite corners shows that the header paints no background of its own
        // over the surface.
        EXPECT_TRUE(testkit::pixelIs(image, 2, 2, Qt::magenta));
        EXPECT_TRUE(testkit::pixelIs(image, 297, image.height() - 3, Qt::magenta));
        // Nothing is drawn inside the theme's 16 px padding; the title's ink starts after it.
        int firstInk = -1;
        // Scans column by column from the left, and both loops end at the first pixel that differs
        // from the surface, so firstInk is the leftmost painted column.
        for (int x = 0; x < 100 && firstInk < 0; ++x) {
            for (int y = 0; y < image.height() && firstInk < 0; ++y) {
                if (image.pixelColor(x, y) != QColor(Qt::magenta))
                    firstInk = x;
            }
        }
        // If nothing was painted firstInk is still -1 and fails here. The accepted columns are 16
        // to 23, which leaves a few pixels for the space before the first glyph.
        EXPECT_GE(firstInk, 16);
        EXPECT_LT(firstInk, 24);
        // 32 is the 16 px padding counted twice, above and below the two labels.
        EXPECT_GE(header.height(), 32 + header._lbl_title->height() + header._lbl_subheader->height());
    }
}

// The subheader reads as secondary text under the title: its ink is the theme's secondary text
// colour, the title's the primary one, in both themes and after a switch between them. The
// header's sheet is the same in both themes: a switch sets none (the labels follow the palette).
TEST(CardHeader, TheSubheaderIsInTheSecondaryTextColour)
{
    testkit::ThemeGuard guard;
    // The first dark palette of the process puts the outline style in place, a style change of
    // every widget: done before the header exists, so that only the header's own sheet counts.
    setThemeMode("dark");
    setThemeMode("light");
    CardHeader switched({.subheader = "Subheader", .title = "Title"});
    // Done before the counting starts, so that the first polish of the header is not taken for a
    // change caused by the switch.
    switched.ensurePolished();
    const QString lightSheet = switched.styleSheet();
    testkit::StyleChanges changes(&switched);
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        setThemeMode(mode);
        const QPalette palette = qtPalette(useTheme()->palette);
        const QColor surface = palette.color(QPalette::Base);
        // Compares a header made under the current mode with one that lived through the switch;
        // both must end up with the same colours.
        CardHeader made({.subheader = "Subheader", .title = "Title"});
        for (CardHeader *header : {&made, &switched}) {
            header->resize(300, header->sizeHint().height());
            const QImage image = testkit::render(header, surface);
            // The pixel of a label's area farthest from the surface: the core of its glyphs.
            const auto ink = [&](QWidget *label) {
                // The image covers the whole header, so the label's rectangle is mapped into the
                // header's coordinates first.
                return cards::inkOf(image, QRect(label->mapTo(header, QPoint()), label->size()), surface);
            };
            // Compared with a tolerance of 8, since smoothed glyph edges may keep the darkest
            // pixel from reaching the exact palette colour.
            EXPECT_TRUE(testkit::near(ink(header->_lbl_subheader), palette.color(QPalette::PlaceholderText), 8))
                << ink(header->_lbl_subheader).name().toStdString();
            EXPECT_TRUE(testkit::near(ink(header->_lbl_title), palette.color(QPalette::WindowText), 8))
                << ink(header->_lbl_title).name().toStdString();
        }
    }
    // The loop ends in dark mode, so this compares the sheet across a real switch. The count below
    // also catches a sheet that was set again with the same text.
    EXPECT_EQ(switched.styleSheet(), lightSheet);
    EXPECT_EQ(changes.count, 0) << "a sheet was set at the switch";
}

// A widget title or subheader is placed in its label at every language change: the header
// itself or one of its ancestors would loop Qt's reparenting for ever, so the setters refuse
// them as construction does, and keep what they held.
TEST(CardHeader, TheTitleAndSubheaderSettersRefuseTheHeaderAndItsAncestors)
{
    QWidget window;
    auto *card = new QWidget(&window);
    // The parent chain is header, card, window, which gives the header itself, its parent and a
    // more distant ancestor to refuse.
    auto *header = new CardHeader({.subheader = "Sub", .title = "Title"}, card);
    // Pointers to the setter and getter let one loop put both options through the same refusals.
    struct Setter
    {
        const char *what;
        void (CardHeader::*set)(const Value &);
        Value (CardHeader::*get)() const;
    } setters[] = {{"title", &CardHeader::_set_title, &CardHeader::_get_title},
                   {"subheader", &CardHeader::_set_subheader, &CardHeader::_get_subheader}};
    for (const Setter &s : setters) {
        for (QWidget *refused : {static_cast<QWidget *>(header), card, &window}) {
            SCOPED_TRACE(std::string(s.what) + " " + refused->metaObject()->className());
            EXPECT_THROW((header->*s.set)(refused), ValueError);
            // The check comes before the store, so the getter must not hand back the refused
            // widget.
            EXPECT_NE((header->*s.get)(), Value(refused));
        }
    }
    // The parent given to the constructor counts as well: window is an ancestor through card
    // before the header is finished.
    EXPECT_THROW(CardHeader({.title = &window}, card), ValueError);
    // Nothing was stored: a language change shows the texts as they were.
    i18n()->setLanguage("de", nullptr);
    i18n()->setLanguage("en", nullptr);
    EXPECT_EQ(header->_lbl_title->text(), "Title");
    EXPECT_EQ(header->_lbl_subheader->text(), "Sub");
    // A refused attempt must not have moved card out of its window either.
    EXPECT_EQ(card->parent(), &window);

    // A widget of the application's elsewhere is taken, and shown at the next language change.
    auto *badge = new QLabel("badge", &window);
    // badge is a child of the same window but not above the header, so it is accepted. It keeps
    // its place until the language change puts it into the label.
    header->_set_subheader(badge);
    i18n()->setLanguage("de", nullptr);
    EXPECT_EQ(badge->parentWidget(), header->_lbl_subheader);
    i18n()->setLanguage("en", nullptr);
}
