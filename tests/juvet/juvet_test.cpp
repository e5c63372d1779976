/*
 * Builds real ListItemIcon widgets and checks their content, the style sheet joined from a theme
 * rule and an sx rule, the caches behind both rules, and the restyle that follows a theme change.
 * Expected sheets are assembled by sheet() and defaultRule() and compared as exact text, so blanks
 * and line breaks count. Tests share the current theme and the class-wide sxDict, ownerState and
 * styledDict: a test that switches the theme first takes a ThemeGuard, and one that stores a
 * styledDict clears it through a Reset object. A visible icon is restyled from a task, so tests
 * pump the loop with settle() or waitUntil(), or stop tasks with LoopHold to look at the state in
 * between.
 */
#include "adoption.h"
#include "corvane/asyncio.h"
#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/material/list/juvet.h"
#include "corvane/material/tolvek.h"
#include "juvet/icon_support.h"
#include "support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer allocator's own count (its header is not installed with gcc).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <atomic>
#include <malloc.h>
#include <memory>

using namespace corvane;
using namespace juvettest;

namespace {

// Derived classes keep class-wide values of their own once they store one.
class DerivedIcon : public ListItemIcon
{
    Q_OBJECT
public:
    // Hands its own meta-object to the base, because sxDict and ownerState are looked up per
    // class: values stored by a DerivedIcon must not land on ListItemIcon.
    explicit DerivedIcon(Options options = {}, QWidget *parent = nullptr)
        : ListItemIcon(&staticMetaObject, std::move(options), parent)
    {
    }
};

// The class the styledDict tests store their values on. Plain ListItemIcons in the same test keep
// the theme's rule, since the override is set for this meta-object only.
class StyledIcon : public ListItemIcon
{
    Q_OBJECT
public:
    explicit StyledIcon(Options options = {}, QWidget *parent = nullptr)
        : ListItemIcon(&staticMetaObject, std::move(options), parent)
    {
    }
};

const QMetaObject *iconClass()
{
    return &ListItemIcon::staticMetaObject;
}

// Lists the row in layout order. An item that holds no widget, such as a spacer, would show up as
// a null entry and so still count in the size.
QList<QWidget *> rowWidgets(const ListItemIcon &icon)
{
    QList<QWidget *> out;
    for (int i = 0; i < icon._layout->count(); ++i)
        out << icon._layout->itemAt(i)->widget();
    return out;
}

// Counts the calls of the theme's root; the rule names the call's colour option.
struct CountingTheme
{
    // Shared with the lambda by value, so the count stays valid for as long as the theme lives,
    // even past this struct. It must be declared before theme, whose initializer captures it;
    // members are initialized in order of declaration.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    ThemePtr theme = themeWithRoot([calls = calls](const Value &owner) -> Value {
        ++*calls;
        return Mapping{{"color", owner.mapping().value("color", "black")}};
    });
};

// A theme whose icon rule gives the text this colour.
ThemePtr colourTheme(const char *colour)
{
    // The lambda keeps the pointer, not a copy of the text, so the argument must outlive the
    // theme. String literals, which the callers pass, do.
    return themeWithRoot([colour](const Value &) -> Value { return Mapping{{"color", colour}}; });
}

} // namespace

// The class-level builders take text only, refused at compile time otherwise.
template <class A>
concept GetsStyleSheet = requires(A a) { ListItemIcon::_getStyleSheet(&ListItemIcon::staticMetaObject, a); };
template <class A>
concept GetsSxQss = requires(A a) { ListItemIcon::_getSxQss(&ListItemIcon::staticMetaObject, QString(), a); };
// Within a concept an ill-formed call makes the requirement false instead of stopping the
// compilation, which is what allows a refusal to be asserted here.
static_assert(GetsStyleSheet<QString> && !GetsStyleSheet<int> && !GetsStyleSheet<double>);
// A Value is refused as well: a caller has to pass its repr() text, as the sx cache test below
// does.
static_assert(GetsSxQss<QString> && !GetsSxQss<int> && !GetsSxQss<Value>);

TEST(ListItemIcon, LoadsByModuleName)
{
    const host::ModuleDescriptor &module = host::importModule(QStringLiteral("corvane.material.list.juvet"));
    EXPECT_EQ(module.name, "corvane.material.list.juvet");
    // Compared by address: the module must hand out the class's own static meta-object, the one
    // under which the other tests read the class-wide values.
    EXPECT_EQ(module.findClass("ListItemIcon"), &ListItemIcon::staticMetaObject);
}

TEST(ListItemIcon, DefaultIconInAMouseTransparentRow)
{
    ListItemIcon icon;
    const QList<QWidget *> row = rowWidgets(icon);
    ASSERT_EQ(row.size(), 1);
    auto *svg = qobject_cast<PySvgWidget *>(row[0]);
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->key(), "corvane:circle");
    EXPECT_EQ(icon._layout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(icon.sizePolicy(), QSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum));
    EXPECT_TRUE(icon.testAttribute(Qt::WA_TransparentForMouseEvents));
    // Without an sx the sheet keeps the sx rule's line, holding only its twelve blanks; sheet()
    // with one argument produces just that.
    EXPECT_EQ(icon.styleSheet(), sheet(defaultRule("#" + icon.objectName())));

    // Names come from a process-wide counter: decimal, never reused.
    bool ok = false;
    const qulonglong first = icon.objectName().toULongLong(&ok);
    EXPECT_TRUE(ok);
    // The temporary is made after icon, so its number must be larger. Only the order is checked,
    // not a step of one, because the counter serves the whole process.
    EXPECT_GT(ListItemIcon().objectName().toULongLong(), first);
}

TEST(ListItemIcon, MouseEventsReachTheWidgetBeneath)
{
    QPushButton button;
    button.resize(80, 40);
    auto *icon = new ListItemIcon(&button);
    icon->move(0, 0);
    icon->resize(40, 40);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    // Sent to the window and not to the button, so that Qt itself looks up the receiver. The point
    // (10, 10) lies inside the 40 by 40 icon at the button's corner; sent straight to the button,
    // the click would count whatever the icon did with the mouse.
    QTest::mouseClick(button.window()->windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
}

TEST(ListItemIcon, ChildrenReplaceTheDefaultIcon)
{
    auto *a = new QLabel("a");
    auto *b = new QLabel("b");
    ListItemIcon icon({.children = List{a, b}, .extra = Mapping{{"key", "corvane:check"}}});
    // Same widgets, same order, and nothing besides them. The icon becomes their parent and so
    // deletes them at the end of the test.
    EXPECT_EQ(rowWidgets(icon), (QList<QWidget *>{a, b}));
    EXPECT_EQ(a->parentWidget(), &icon);
    EXPECT_EQ(icon.findChildren<PySvgWidget *>().size(), 0);
    // The extra options are stored class-wide even when children are given and no default icon is
    // made from them.
    EXPECT_EQ(Value(*ListItemIcon::ownerState(iconClass())), Value(Mapping{{"key", "corvane:check"}}));

    // An empty list is no children: the default icon is made from the extra options.
    ListItemIcon empty({.children = List{}, .extra = Mapping{{"key", "corvane:check"}, {"size", 16}}});
    const auto icons = empty.findChildren<PySvgWidget *>();
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(icons[0]->key(), "corvane:check");
    EXPECT_EQ(icons[0]->iconSize(), 16);
}

TEST(ListItemIcon, ChildrenThatAreNoListAreRefused)
{
    QLabel label;
    for (const Value &children : {Value("text"), Value(&label), Value(Mapping{{"a", 1}}), Value(3)}) {
        SCOPED_TRACE(children.repr().toStdString());
        try {
            // The marker differs in each pass, so the ownerState check at the end of the loop
            // cannot be met by a value left over from the pass before.
            ListItemIcon icon({.children = children, .extra = Mapping{{"marker", children.repr()}}});
            ADD_FAILURE() << "no error";
        } catch (const TypeError &e) {
            EXPECT_EQ(e.message(), "children must be type (list)");
        }
        // The class-wide values were stored before the content failed.
        EXPECT_EQ(ListItemIcon::ownerState(iconClass())->value("marker"), Value(children.repr()));
    }
}

TEST(ListItemIcon, AnOptionTheIconRefusesFailsTheConstruction)
{
    EXPECT_THROW(ListItemIcon({.extra = Mapping{{"variant", "round"}}}), TypeError);
    EXPECT_THROW(ListItemIcon({.extra = Mapping{{"key", 5}}}), TypeError);
    // With children no icon is made, so nothing refuses the option.
    EXPECT_NO_THROW(ListItemIcon({.children = List{new QLabel}, .extra = Mapping{{"variant", "round"}}}));
}

TEST(ListItemIcon, SxRuleFollowsTheThemeRule)
{
    // A number gains a unit (2 becomes 2px), text goes between the braces unchanged, and an empty
    // mapping or empty text gives no rule at all, not a selector with empty braces.
    struct Case
    {
        Value sx;
        QString sxRule; // "%1" is the selector
    } cases[] = {
        {Mapping{{"padding", 2}}, "%1 { padding: 2px; }"},
        {"margin: 1px;", "%1 { margin: 1px; }"},
        {Mapping{}, ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sx.repr().toStdString());
        // Read again in each pass because the cases build on each other: the second leaves
        // \"margin: 1px;\" as the class-wide value, and the two empty ones after it must leave
        // that in place.
        const Value before = ListItemIcon::sxDict(iconClass());
        ListItemIcon icon({.sx = c.sx});
        const QString id = "#" + icon.objectName();
        EXPECT_EQ(icon.styleSheet(), sheet(defaultRule(id), c.sxRule.isEmpty() ? "" : c.sxRule.arg(id)));
        // Only a truthy sx becomes the class-wide sxDict.
        EXPECT_EQ(ListItemIcon::sxDict(iconClass()), c.sx.truthy() ? c.sx : before);
    }
}

TEST(ListItemIcon, AsynchronousIconHasNoSheetBeforeItsFirstShow)
{
    // The sx is given so that there is something to render; the constructor still returns with an
    // empty sheet. Code that needs the sheet of such an icon has to show it and wait.
    ListItemIcon icon({.sx = Mapping{{"padding", 2}}, .asynRenderQss = true});
    EXPECT_EQ(icon.styleSheet(), "");
}

TEST(ListItemIcon, ClassWideValuesArePerClass)
{
    // The fallback to the base class can be seen only until DerivedIcon stores values of its own
    // in this process, so no test that runs earlier may construct one with an sx.
    ListItemIcon base({.sx = "margin: 1px;", .extra = Mapping{{"key", "corvane:square"}}});
    const QMetaObject *derived = &DerivedIcon::staticMetaObject;
    // Before it stores anything, the derived class sees the base class's values.
    if (ListItemIcon::sxDict(derived) == Value("margin: 1px;")) {
        DerivedIcon icon({.sx = "margin: 2px;", .extra = Mapping{{"key", "corvane:close"}}});
        EXPECT_EQ(ListItemIcon::sxDict(derived), Value("margin: 2px;"));
        EXPECT_EQ(Value(*ListItemIcon::ownerState(derived)), Value(Mapping{{"key", "corvane:close"}}));
    } else {
        ADD_FAILURE() << "derived class did not see the base class's sxDict";
    }
    // Storing on the derived class must leave the base class's values as they were; the lookup
    // falls back from derived to base, but writes do not travel that way.
    EXPECT_EQ(ListItemIcon::sxDict(iconClass()), Value("margin: 1px;"));
    EXPECT_EQ(Value(*ListItemIcon::ownerState(iconClass())), Value(Mapping{{"key", "corvane:square"}}));
}

TEST(ListItemIcon, RulesComeFromTheIconsOwnOptionsAndSx)
{
    testkit::ThemeGuard guard;
    CountingTheme counting;
    setTheme(counting.theme);
    ListItemIcon red({.sx = "padding: 1px;", .extra = Mapping{{"color", "red"}}});
    // Made second, so the class-wide sxDict is now blue's \"padding: 2px;\". A restyle of red that
    // read the class-wide values would pick up blue's colour and padding.
    ListItemIcon blue({.sx = "padding: 2px;", .extra = Mapping{{"color", "blue"}}});
    // A new theme: every theme rule is built again, each from its own icon's options.
    CountingTheme next;
    setTheme(next.theme);
    // Called directly, so the new sheet is there at once and no event loop is needed.
    red._setStyleSheet();
    const QString id = "#" + red.objectName();
    EXPECT_EQ(red.styleSheet(), sheet(id + " { color: red; }", id + " { padding: 1px; }"));
    EXPECT_EQ(ListItemIcon::sxDict(iconClass()), Value("padding: 2px;"));
}

TEST(ListItemIcon, ThemeRuleCacheHitsAndDropsTheLeastRecentlyUsed)
{
    // A rule is cached by what it is built from: 128 icons of distinct options fill the cache.
    testkit::ThemeGuard guard;
    CountingTheme counting;
    // This theme object is new, so no rule cached for another theme can answer, and each of the
    // first 128 constructions has to call the root.
    setTheme(counting.theme);
    // Two hexadecimal digits padded with zero: 0 gives #000000, 127 gives #00007f and 128 gives
    // #000080, so all 129 option sets are distinct.
    const auto colour = [](int i) { return QStringLiteral("#0000%1").arg(i, 2, 16, QLatin1Char('0')); };
    std::vector<std::unique_ptr<ListItemIcon>> icons;
    for (int i = 0; i < 128; ++i)
        icons.push_back(std::make_unique<ListItemIcon>(ListItemIcon::Options{.extra = Mapping{{"color", colour(i)}}}));
    EXPECT_EQ(*counting.calls, 128);

    icons[0]->_setStyleSheet(); // a hit, and icon 0's rule becomes the most recently used
    EXPECT_EQ(*counting.calls, 128);
    icons.push_back(std::make_unique<ListItemIcon>(ListItemIcon::Options{.extra = Mapping{{"color", colour(128)}}}));
    EXPECT_EQ(*counting.calls, 129); // and drops icon 1's rule
    // Icon 0 was built first and would be the one dropped if the cache went by age of insertion.
    // That it still hits at 129 calls shows that the hit above renewed its place.
    icons[0]->_setStyleSheet();
    EXPECT_EQ(*counting.calls, 129);
    // After icon 0's renewal, icon 1 held the oldest rule and lost it to icon 128. Its restyle
    // calls the root again, 129 becoming 130, and the sheet must still carry its own colour,
    // #000001.
    icons[1]->_setStyleSheet();
    EXPECT_EQ(*counting.calls, 130);
    const QString id = idSelector(icons[1]->objectName());
    EXPECT_EQ(icons[1]->styleSheet(), sheet(id + " { color: " + colour(1) + "; }"));
}

TEST(ListItemIcon, OneRuleServesEveryIconOfTheSameOptionsEachWithItsOwnSelector)
{
    // Far more icons than the cache holds, restyled again and again: the rule of their options
    // and their sx is built once, and each sheet selects its own icon.
    testkit::ThemeGuard guard;
    CountingTheme counting;
    setTheme(counting.theme);
    // One callable shared by the icons of odd index; those of even index take the margin text. The
    // two sx kinds are mixed to show that the sx has no part in the key of the theme rule.
    const Value sx = Value([] { return Value(Mapping{{"padding", 2}}); });
    std::vector<std::unique_ptr<ListItemIcon>> icons;
    for (int i = 0; i < 1000; ++i)
        icons.push_back(std::make_unique<ListItemIcon>(
            ListItemIcon::Options{.sx = i % 2 ? sx : Value("margin: 1px;"), .extra = Mapping{{"color", "red"}}}));
    // A name with a blank, so that the cached rule also has to be joined with a selector that
    // needs escaping.
    icons.back()->setObjectName(QStringLiteral("last icon"));
    for (int round = 0; round < 2; ++round) {
        for (const auto &icon : icons)
            icon->_setStyleSheet();
    }
    // Index 0 is even and has the margin; index 1 and the last, 999, are odd and have the padding.
    // Together they cover both sx kinds and the renamed icon.
    for (const auto &icon : {icons[0].get(), icons[1].get(), icons.back().get()}) {
        const QString id = idSelector(icon->objectName());
        EXPECT_EQ(
            icon->styleSheet(),
            sheet(id + " { color: red; }", id + (icon == icons[0].get() ? " { margin: 1px; }" : " { padding: 2px; }")));
    }
    // The class-level builder works from the class-wide ownerState, here the colour red stored by
    // the last icon, so it finds the same cached rule. The blank in the name comes out as a
    // backslash and a blank.
    EXPECT_EQ(ListItemIcon::_getStyleSheet(iconClass(), "a b"), "#a\\ b { color: red; }");
    // A thousand constructions, two thousand restyles, a rename and the call above have cost a
    // single call of the root.
    EXPECT_EQ(*counting.calls, 1);
}

TEST(ListItemIcon, SxRuleCacheIsKeyedBySxTextAndSelector)
{
    const QString sx = "border: 1px solid red;";
    ListItemIcon a({.sx = sx});
    ListItemIcon b({.sx = sx});
    // Two icons share the sx text but not the name. A cache keyed by the text alone would hand the
    // second call the first icon's selector.
    EXPECT_EQ(ListItemIcon::_getSxQss(iconClass(), Value(sx).repr(), "#" + a.objectName()),
              "#" + a.objectName() + " { " + sx + " }");
    EXPECT_EQ(ListItemIcon::_getSxQss(iconClass(), Value(sx).repr(), "#" + b.objectName()),
              "#" + b.objectName() + " { " + sx + " }");
    // With neither text nor selector given, the class-wide sxDict supplies the declarations, here
    // those of b, and PyWidgetBase stands as the selector.
    EXPECT_EQ(ListItemIcon::_getSxQss(iconClass()), "PyWidgetBase { " + sx + " }");
}

TEST(ListItemIcon, StyledDictOverridesTheRootOrFallsBackToTheTheme)
{
    const QMetaObject *cls = &StyledIcon::staticMetaObject;
    // The styledDict belongs to the class and outlives the icons, so it is cleared in a
    // destructor, which also runs when the test is left early. Otherwise later StyledIcons would
    // still be styled by it.
    struct Reset
    {
        const QMetaObject *cls;
        ~Reset() { ListItemIcon::setStyledDict(cls, std::nullopt); }
    } reset{cls};

    // Nests a root the way the lookup expects it: PyListItemIcon, then styles, then root.
    auto styled = [](std::function<Value(const Value &)> root) {
        return Mapping{{"PyListItemIcon", Mapping{{"styles", Mapping{{"root", Callable::from(std::move(root))}}}}}};
    };
    // A root of its own, called with the icon's options.
    ListItemIcon::setStyledDict(cls, styled([](const Value &owner) -> Value {
                                    return Mapping{{"color", owner.mapping().value("color", "green")}};
                                }));
    StyledIcon own({.extra = Mapping{{"color", "navy"}}});
    EXPECT_EQ(own.styleSheet(), sheet("#" + own.objectName() + " { color: navy; }"));

    // A root giving an empty mapping: no theme rule at all.
    ListItemIcon::setStyledDict(cls, styled([](const Value &) -> Value { return Mapping{}; }));
    StyledIcon empty({.sx = "margin: 0;"});
    // The theme rule's line stays, empty, and the theme's own rule does not step in: an override
    // that gives nothing differs from having no override.
    EXPECT_EQ(empty.styleSheet(), sheet("", "#" + empty.objectName() + " { margin: 0; }"));

    // No root in the styledDict: the theme's rule.
    ListItemIcon::setStyledDict(cls, Mapping{{"PyOther", Mapping{}}});
    StyledIcon fallback;
    EXPECT_EQ(fallback.styleSheet(), sheet(defaultRule("#" + fallback.objectName())));

    // A root that cannot be called is an error of the construction.
    ListItemIcon::setStyledDict(cls, Mapping{{"PyListItemIcon", Mapping{{"styles", Mapping{{"root", 3}}}}}});
    EXPECT_THROW(StyledIcon(), TypeError);
}

TEST(ListItemIcon, BrokenThemeFailsTheConstructionAndCachesNothing)
{
    testkit::ThemeGuard guard;
    std::atomic<bool> fail{true};
    setTheme(themeWithRoot([&fail](const Value &) -> Value {
        if (fail)
            throw ValueError("theme root failed");
        return Mapping{{"color", "teal"}};
    }));
    EXPECT_THROW(ListItemIcon(), ValueError);
    EXPECT_THROW(ListItemIcon::_getStyleSheet(iconClass(), "name"), ValueError);
    // Same class and name as the call that just failed. Had the failure left an entry behind, this
    // call would return it instead of the teal rule.
    fail = false;
    EXPECT_EQ(ListItemIcon::_getStyleSheet(iconClass(), "name"), "#name { color: teal; }");
}

// A failure of the framework underneath is named after the icon's routine that met it.
TEST(ListItemIcon, StyleErrorsNameTheRoutine)
{
    testkit::ThemeGuard guard;
    // Runs the code and returns the message of the error it raises. The fallback text makes a
    // missing error show up as a plain mismatch; exceptions that do not derive from Error pass
    // through to the test framework.
    const auto messageOf = [](const std::function<void()> &run) {
        try {
            run();
        } catch (const Error &e) {
            return e.message();
        }
        return QStringLiteral("nothing raised");
    };
    // A list is no valid style value, so the mapping itself is accepted as an sx and the error
    // arises only while its declarations are turned into text.
    const Value badSx = Mapping{{"color", List{1}}};
    EXPECT_EQ(messageOf([&] { ListItemIcon({.sx = badSx}); }),
              "ListItemIcon._setStyleSheet: style value of 'color' is of kind list, not text, a number, a boolean or a "
              "colour");
    // In asynchronous mode the constructor does not render the sheet, yet the sx is checked there
    // already, which is why the message names _init_ui and not _setStyleSheet.
    EXPECT_EQ(
        messageOf([&] { ListItemIcon({.sx = badSx, .asynRenderQss = true}); }),
        "ListItemIcon._init_ui: style value of 'color' is of kind list, not text, a number, a boolean or a colour");
    setTheme(themeWithout(QStringLiteral("PyListItemIcon")));
    EXPECT_EQ(messageOf([] { ListItemIcon(); }),
              "ListItemIcon._setStyleSheet: the theme has no 'PyListItemIcon' entry");
    EXPECT_EQ(messageOf([] { ListItemIcon::_getStyleSheet(iconClass(), "name"); }),
              "ListItemIcon._getStyleSheet: the theme has no 'PyListItemIcon' entry");
}

// ---- deferred restyle on theme change ----

TEST(ListItemIconThemeChange, VisibleIconIsRestyledFromATask)
{
    testkit::ThemeGuard guard;
    ListItemIcon icon({.sx = "padding: 1px;"});
    icon.show();
    const QString id = "#" + icon.objectName();
    setThemeMode("dark");
    EXPECT_EQ(icon.styleSheet(), sheet(defaultRule(id), id + " { padding: 1px; }")) << "restyled at once";
    // The member stays null until the loop has run far enough to create the task, so it is tested
    // before done() is asked.
    ASSERT_TRUE(waitUntil([&] { return icon._setupStyleSheet && icon._setupStyleSheet->done(); }));
    EXPECT_EQ(icon.styleSheet(), sheet(defaultRule(id, darkPalette()), id + " { padding: 1px; }"));
}

TEST(ListItemIconThemeChange, HiddenIconIsRestyledAtItsNextShow)
{
    testkit::ThemeGuard guard;
    ListItemIcon icon;
    const QString id = "#" + icon.objectName();
    setThemeMode("dark");
    // Gives a task every chance to appear. None may: a hidden icon only remembers that it is out
    // of date, and keeps the old sheet meanwhile.
    settle();
    EXPECT_EQ(icon._setupStyleSheet, nullptr);
    EXPECT_EQ(icon.styleSheet(), sheet(defaultRule(id)));
    icon.show();
    // Checked right after show() without pumping the loop, so the restyle has to happen within the
    // show itself.
    EXPECT_EQ(icon.styleSheet(), sheet(defaultRule(id, darkPalette())));
}

TEST(ListItemIconThemeChange, TwoChangesBeforeTheLoopRunsGiveTwoTasks)
{
    testkit::ThemeGuard guard;
    ListItemIcon icon;
    icon.show();
    asyncio::TaskPtr first;
    {
        // Holds back tasks but not timers: settle() still lets each theme change create its task,
        // while neither task gets to run. Without it the first would be done before the second
        // change.
        asyncio::LoopHold hold;
        setThemeMode("dark");
        settle();
        // Kept here because the second change puts another task in the member.
        first = icon._setupStyleSheet;
        setThemeMode("light");
        settle();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(icon._setupStyleSheet, first);
        EXPECT_FALSE(first->done());
        EXPECT_FALSE(icon._setupStyleSheet->done());
    }
    settle();
    // The later change does not cancel the earlier task; both run to their end, and the sheet is
    // that of the last theme set.
    EXPECT_TRUE(first->done() && !first->cancelled());
    EXPECT_TRUE(icon._setupStyleSheet->done() && !icon._setupStyleSheet->cancelled());
    EXPECT_EQ(icon.styleSheet(), sheet(defaultRule("#" + icon.objectName())));
}

TEST(ListItemIconThemeChange, DestroyedIconCancelsEveryPendingTask)
{
    testkit::ThemeGuard guard;
    testkit::ReportCapture reports;
    asyncio::TaskPtr first, second;
    {
        asyncio::LoopHold hold;
        auto icon = std::make_unique<ListItemIcon>();
        icon->show();
        setThemeMode("dark");
        settle();
        first = icon->_setupStyleSheet;
        setThemeMode("light");
        settle();
        second = icon->_setupStyleSheet;
        ASSERT_TRUE(first && second && first != second);
        // Destroyed while both tasks are still held. The member refers only to the second, so the
        // icon must keep track of the first by other means in order to cancel it.
        icon.reset();
        EXPECT_TRUE(first->cancelled());
        EXPECT_TRUE(second->cancelled());
    }
    settle();
    EXPECT_EQ(asyncio::pendingTasks(), 0);
    // Cancelling is an ordinary end of a task and must not be reported as an error.
    EXPECT_TRUE(reports.reports().isEmpty());
}

TEST(ListItemIconThemeChange, DestroyedIconsTimerDoesNothing)
{
    testkit::ThemeGuard guard;
    const int before = asyncio::pendingTasks();
    {
        asyncio::LoopHold hold;
        auto icon = std::make_unique<ListItemIcon>();
        icon->show();
        setThemeMode("dark"); // the zero-delay timer is pending
        // No settle() in between, so the timer has not fired and no task exists yet. Had the timer
        // outlived the icon, the settle() below would start one and raise the count above before.
        icon.reset();
        settle();
        EXPECT_EQ(asyncio::pendingTasks(), before);
    }
}

// Drawn once at a switch, in the new colour only, though the window is repainted before the
// restyle task has run.
TEST(ListItemIconThemeChange, AShownIconIsDrawnOnceInItsNewColour)
{
    testkit::ThemeGuard guard;
    setTheme(colourTheme("#00ff00"));
    QWidget window;
    auto *icon = new ListItemIcon;
    (new QHBoxLayout(&window))->addWidget(icon);
    window.show();
    auto *svg = icon->findChild<PySvgWidget *>();
    ASSERT_TRUE(svg);
    // Waits until green is really on the screen, so that the first paints are over before
    // recording starts.
    ASSERT_TRUE(waitUntil([&] { return pixelOf(*svg) == qRgb(0, 255, 0); }));
    struct Paints : QObject
    {
        PySvgWidget *svg;
        QStringList colours; // the icon's colour at each of its paints
        explicit Paints(PySvgWidget *svg)
            : svg(svg)
        {
            svg->installEventFilter(this);
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The filter sees the event before the widget does, so this is the colour the coming
            // paint will use. Returning false lets the paint go ahead.
            if (event->type() == QEvent::Paint)
                colours << svg->color().name();
            return false;
        }
    } paints(svg);
    setTheme(colourTheme("#0000ff"));
    // Paints at once, ahead of the restyle task. A picture drawn here in the old colour would put
    // #00ff00 into the list and fail the comparison.
    window.repaint();
    settle();
    EXPECT_EQ(paints.colours, QStringList{"#0000ff"});
    EXPECT_EQ(pixelOf(*svg), qRgb(0, 0, 255));
    // Qt paints nothing of a widget whose updates are off, so they must be on again once the
    // restyle is over.
    EXPECT_TRUE(icon->updatesEnabled());
}

TEST(ListItemIconThemeChange, FailingRestyleEndsItsTaskAndKeepsTheSheet)
{
    testkit::ThemeGuard guard;
    testkit::ReportCapture reports;
    ListItemIcon icon;
    icon.show();
    const QString before = icon.styleSheet();
    setTheme(themeWithRoot([](const Value &) -> Value { throw ValueError("no style today"); }));
    // The error stays inside the task: done() becomes true and exception() holds it. It is
    // rethrown below only to check its type.
    ASSERT_TRUE(waitUntil([&] { return icon._setupStyleSheet && icon._setupStyleSheet->done(); }));
    ASSERT_TRUE(icon._setupStyleSheet->exception());
    EXPECT_THROW(std::rethrow_exception(icon._setupStyleSheet->exception()), ValueError);
    EXPECT_EQ(icon.styleSheet(), before);
    EXPECT_TRUE(icon.updatesEnabled()) << "drawn again, in the sheet it kept";
    ASSERT_EQ(reports.reports().size(), 1);
    EXPECT_TRUE(reports.reports()[0].contains("no style today"));
}

// ---- the theme's entry ----

TEST(PyListItemIconTheme, RootIsAFunctionOfTheOwnerState)
{
    for (const Palette &palette : {lightPalette(), darkPalette()}) {
        // Takes the root straight from the theme and calls it without an icon. An empty owner
        // state gives the palette's secondary text colour; a colour option replaces that one
        // declaration and leaves the others.
        const Value root = makeTheme(palette)->components.at("PyListItemIcon").get("styles")["root"];
        EXPECT_EQ(get_qss_style(root(Mapping{}), "#i"), defaultRule("#i", palette));
        EXPECT_EQ(get_qss_style(root(Mapping{{"color", "red"}}), "#i"),
                  "#i { min-width: 36px; color: red; background-color: transparent; }");
    }
}

// ---- what a hostile application does ----

namespace {

// The icon's background at its centre, rendered after the loop delivered what it would.
QRgb backgroundOf(ListItemIcon &icon)
{
    icon.resize(40, 40);
    // The centre of the 40 by 40 icon. Callers pass a bare QWidget as the child, so that no
    // default icon covers this pixel.
    return testkit::render(&icon).pixel(20, 20);
}

// A theme whose root paints the icon red.
ThemePtr redTheme()
{
    return themeWithRoot([](const Value &) -> Value { return Mapping{{"backgroundColor", "#ff0000"}}; });
}

// Allocated bytes, as the allocator in use counts them.
size_t allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks may be mapped separately by glibc and are then counted in hblkhd, not in
    // uordblks. The megabyte texts measured below are of that size, so both figures are needed.
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace

TEST(ListItemIcon, ARefusedConstructionLeavesTheApplicationsWidgetsWhereTheyWere)
{
    testkit::ThemeGuard guard;
    testkit::ApplicationWidgets app;
    QLabel *label = app.label;
    // The Value goes on existing after its widget is deleted, which gives the list an entry whose
    // widget is gone.
    Value destroyed(new QLabel);
    delete destroyed.widget();

    // The valid label stands first in each mixed list, so a constructor that adopted children one
    // by one would have moved it before meeting the bad entry. The whole list has to be checked
    // before anything is reparented.
    EXPECT_THROW(ListItemIcon({.children = List{label, 5}}), TypeError);
    app.expectKept("a number after it");
    EXPECT_THROW(ListItemIcon({.children = List{label, destroyed}}), TypeError);
    app.expectKept("a destroyed widget after it");
    // Qt's reparenting would loop for ever on the icon itself or an ancestor.
    EXPECT_THROW(ListItemIcon({.children = List{label, &app.window}}, app.inside), ValueError);
    app.expectKept("an ancestor after it");
    EXPECT_THROW(ListItemIcon({.children = List{app.inside}}, app.inside), ValueError);
    app.expectKept("the parent");
    // Here the children are fine and the failure comes from the style. The label must stay in
    // place for such a late error too.
    setTheme(themeWithout(QStringLiteral("PyListItemIcon")));
    EXPECT_THROW(ListItemIcon({.children = List{label}}), KeyError);
    app.expectKept("a theme without the icon's entry");
}

TEST(ListItemIcon, TheSxIsCheckedAtConstructionInBothModes)
{
    for (const Value &sx : {Value(5), Value(true), Value(QColor(Qt::red)), Value(List{1})}) {
        // Asynchronous icons render later, where the caller could no longer catch the error, so
        // both modes must refuse the value in the constructor.
        for (const bool asynchronous : {false, true}) {
            EXPECT_THROW(ListItemIcon({.sx = sx, .asynRenderQss = asynchronous}), TypeError)
                << sx.repr().toStdString() << (asynchronous ? " asynchronous" : " synchronous");
        }
    }
}

TEST(ListItemIcon, TheSxWinsOverTheTheme)
{
    // (The asynchronous mode's twin is among the worker tests.)
    testkit::ThemeGuard guard;
    setTheme(redTheme());
    // Both rules use the same selector and set the same property, and in a style sheet the later
    // of two equally specific rules wins. The sx rule must therefore come second.
    ListItemIcon icon({.children = List{new QWidget}, .sx = Mapping{{"backgroundColor", "#00ff00"}}});
    EXPECT_EQ(backgroundOf(icon), qRgb(0, 255, 0));
}

TEST(ListItemIcon, AStateInAStateOrACallableGivingAStateCountsWithItsInnermostValue)
{
    State inner(Mapping{{"padding", 1}});
    State outer(&inner);
    for (const Value &sx : {Value(&outer), Value([&] { return Value(&inner); })}) {
        // The first pass leaves the shared inner state at 9, so it is put back before the second
        // icon is made.
        inner.setValue(Mapping{{"padding", 1}});
        ListItemIcon icon({.sx = sx});
        const QString id = "#" + icon.objectName();
        EXPECT_EQ(icon.styleSheet(), sheet(defaultRule(id), id + " { padding: 1px; }"));
        // Only the innermost state changes; the sx the icon holds is the same object. The restyle
        // has to resolve the chain again to arrive at 9px.
        inner.setValue(Mapping{{"padding", 9}});
        icon._setStyleSheet();
        EXPECT_EQ(icon.styleSheet(), sheet(defaultRule(id), id + " { padding: 9px; }"));
    }
}

TEST(ListItemIcon, ARenamedIconKeepsItsFace)
{
    testkit::ThemeGuard guard;
    setTheme(redTheme());
    QWidget first, second;
    auto *icon = new ListItemIcon({.children = List{new QWidget}}, &first);
    for (const char *name : {"my icon", "icon.small", "\u00e9t\u00e9"}) {
        // A blank, a dot and letters outside ASCII: unescaped, the first two would change the
        // meaning of the selector, the rule would no longer match, and the red background would
        // vanish.
        icon->setObjectName(QString::fromUtf8(name));
        // Moved to another parent, its rules are matched again against the new name.
        icon->setParent(icon->parentWidget() == &first ? &second : &first);
        EXPECT_EQ(backgroundOf(*icon), qRgb(255, 0, 0)) << name;
        // A new theme object with the same look, which sends the renamed icon through the theme
        // change restyle as well.
        setTheme(redTheme());
        settle();
        EXPECT_EQ(backgroundOf(*icon), qRgb(255, 0, 0)) << name;
    }
}

// The application's code that a restyle runs (a callable sx, a styledDict's root) may delete
// the icon: the restyle ends there and touches nothing of it (AddressSanitizer flags a touch).
// (Not from within the icon's show: Qt's own show goes on with the widget.)
TEST(ListItemIcon, DeletedByTheApplicationsCodeItRuns)
{
    testkit::ThemeGuard guard;
    const QMetaObject *styledClass = &StyledIcon::staticMetaObject;
    struct Reset
    {
        const QMetaObject *cls;
        ~Reset() { ListItemIcon::setStyledDict(cls, std::nullopt); }
    } reset{styledClass};
    // Becomes null when the icon is deleted, whoever deletes it, which is how the test sees that
    // the deletion happened.
    QPointer<ListItemIcon> target;
    // Construction and the first show call the same sx and root. Deleting is allowed only once the
    // trigger is due, otherwise the icon would be gone while it is still being built.
    bool armed = false;
    const auto deleteTarget = [&] {
        if (armed)
            delete target.data();
    };
    const Value sx = Value([&] {
        // The callable still returns a usable mapping after deleting the icon, so the restyle gets
        // a normal value back and has to notice for itself that its icon is gone.
        deleteTarget();
        return Value(Mapping{{"padding", 1}});
    });
    ListItemIcon::setStyledDict(
        styledClass, Mapping{{"PyListItemIcon", Mapping{{"styles", Mapping{{"root", Callable::from([&](const Value &) {
                                                                                deleteTarget();
                                                                                return Value(Mapping{{"color", "red"}});
                                                                            })}}}}}});
    const auto shown = [](ListItemIcon &icon) {
        icon.show();
        waitUntil([&] { return !icon.styleSheet().isEmpty(); });
    };
    // clang-format off
    const struct
    {
        const char *route;
        bool async;
        bool styled; // the styledDict's root deletes it, not the sx
        // An empty before means the icon is never shown, so that route covers a hidden icon; the
        // loop tests it before calling, since calling an empty std::function throws.
        std::function<void(ListItemIcon &)> before, trigger;
    } cases[] = {
        {"theme change while shown", false, false, shown, [](ListItemIcon &) { setThemeMode("dark"); }},
        {"rename", false, false, {}, [](ListItemIcon &icon) { icon.setObjectName("renamed"); }},
        {"rename while shown", true, false, shown, [](ListItemIcon &icon) { icon.setObjectName("renamed"); }},
        {"styledDict root at a theme change", false, true, shown, [](ListItemIcon &) { setThemeMode("dark"); }},
        {"styledDict root at a rename", false, true, {}, [](ListItemIcon &icon) { icon.setObjectName("renamed"); }},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route);
        setThemeMode("light");
        armed = false;
        const ListItemIcon::Options options{.sx = c.styled ? Value() : sx, .asynRenderQss = c.async};
        target = c.styled ? new StyledIcon(options) : new ListItemIcon(options);
        if (c.before)
            c.before(*target);
        armed = true;
        c.trigger(*target);
        // Theme changes and asynchronous renders reach the callable only through the loop, so the
        // deletion may happen here and not in the trigger.
        settle();
        EXPECT_TRUE(target.isNull());
        // Does nothing when the pointer is null; if the expectation failed, it removes the icon
        // before the next case.
        delete target.data();
    }
}

TEST(ListItemIcon, HugeSxTextsDoNotPileUpInTheCaches)
{
    // Forty icons, each with a distinct sx text of about a megabyte, made and destroyed: the
    // caches keep a few of them, not all.
    const QString filler(1 << 19, QLatin1Char('x'));
    // Taken after filler is allocated, so that the filler itself does not count as growth.
    const size_t before = allocatedBytes();
    for (int i = 0; i < 40; ++i) {
        // The filler has 524288 characters of two bytes, about 1 MiB a text. The margin differs in
        // each pass, so no text can be answered from the cache entry of another.
        const QString sx = QStringLiteral("margin: %1px; /* %2 */").arg(i).arg(filler);
        ListItemIcon icon({.sx = sx});
    }
    // The figures are unsigned: if less is allocated now than before, the plain difference would
    // wrap to a huge number, while min makes it zero.
    const size_t grown = allocatedBytes() - std::min(before, allocatedBytes());
    // Keeping all forty texts would take at least 40 MiB, above the limit of 32, while a handful
    // stays well below it.
    EXPECT_LT(grown, size_t(32) << 20) << grown / (1 << 20) << " MiB kept";
}

#include "juvet_test.moc"

// A synchronous icon keeps the fixed parts of its keys between restyles: each restyle still
// gives the sheet of the theme, name, sx and styledDict in effect then.
TEST(ListItemIcon, EachRestyleGivesTheSheetOfWhatIsInEffectThen)
{
    testkit::ThemeGuard guard;
    State padding(Mapping{{"padding", 1}});
    ListItemIcon plain({.sx = Mapping{{"margin", 3}}});
    StyledIcon stated({.sx = &padding});
    // Restyles both icons and compares them with the values passed in. Selectors are worked out
    // anew in each call, so it stays right after a rename; the stated rules arrive as templates
    // with %1 for the selector.
    const auto expectSheets = [&](const Palette &palette, const QString &statedTheme, const QString &statedSx) {
        const QString id = idSelector(plain.objectName());
        // Rendered before the restyle, so the text must be right even while styleSheet() still
        // holds an older one; the restyle then has to set exactly that text.
        EXPECT_EQ(plain.renderedStyleSheet(), sheet(defaultRule(id, palette), id + " { margin: 3px; }"));
        plain._setStyleSheet();
        EXPECT_EQ(plain.styleSheet(), plain.renderedStyleSheet());
        const QString statedId = idSelector(stated.objectName());
        stated._setStyleSheet();
        EXPECT_EQ(stated.styleSheet(), sheet(statedTheme.arg(statedId), statedSx.arg(statedId)));
    };
    const QString themeRule = defaultRule("%1");
    expectSheets(lightPalette(), themeRule, "%1 { padding: 1px; }");
    // Dark comes up twice, so a theme part kept from the first time, or from the light theme in
    // between, would be noticed.
    for (const char *mode : {"dark", "light", "dark"}) {
        setThemeMode(QLatin1String(mode));
        const Palette palette = useTheme()->palette;
        expectSheets(palette, defaultRule("%1", palette), "%1 { padding: 1px; }");
    }
    // Name and sx value change together after several restyles. Parts kept for the old name or the
    // old padding of 1 must not turn up in the next sheets; the blank and the dot need escaping
    // too.
    plain.setObjectName(QStringLiteral("renamed icon"));
    stated.setObjectName(QStringLiteral("renamed.stated"));
    padding.setValue(Mapping{{"padding", 4}});
    expectSheets(darkPalette(), defaultRule("%1", darkPalette()), "%1 { padding: 4px; }");

    // A styledDict stored after the first restyles takes over the theme part.
    const QMetaObject *cls = &StyledIcon::staticMetaObject;
    struct Reset
    {
        const QMetaObject *cls;
        ~Reset() { ListItemIcon::setStyledDict(cls, std::nullopt); }
    } reset{cls};
    const Value green = Callable::from([](const Value &) { return Value(Mapping{{"color", "green"}}); });
    ListItemIcon::setStyledDict(cls, Mapping{{"PyListItemIcon", Mapping{{"styles", Mapping{{"root", green}}}}}});
    expectSheets(darkPalette(), "%1 { color: green; }", "%1 { padding: 4px; }");
    // Dropping the styledDict must bring the theme's rule back, so a kept theme part has to be
    // given up in both directions.
    ListItemIcon::setStyledDict(cls, std::nullopt);
    expectSheets(darkPalette(), defaultRule("%1", darkPalette()), "%1 { padding: 4px; }");
}

TEST(ListItemIcon, TheDefaultIconIsDrawnInTheThemeRulesColour)
{
    // The sheet colours the frame; its default icon must follow it, in both modes, at the
    // first show and after a theme change.
    testkit::ThemeGuard guard;
    for (const bool async : {false, true}) {
        setTheme(colourTheme("#00ff00"));
        QWidget window;
        auto *icon = new ListItemIcon({.asynRenderQss = async});
        (new QHBoxLayout(&window))->addWidget(icon);
        window.show();
        auto *svg = icon->findChild<PySvgWidget *>();
        ASSERT_TRUE(svg);
        EXPECT_TRUE(waitUntil([&] { return pixelOf(*svg) == qRgb(0, 255, 0); })) << "async " << async;
        setTheme(colourTheme("#0000ff"));
        EXPECT_TRUE(waitUntil([&] { return pixelOf(*svg) == qRgb(0, 0, 255); })) << "async " << async;
        // The application may delete the icon; the frame's restyles go on without it.
        delete svg;
        setTheme(colourTheme("#00ff00"));
        settle();
        icon->_setStyleSheet();
        window.hide();
        window.show();
        EXPECT_TRUE(waitUntil([&] { return icon->styleSheet().contains("#00ff00"); })) << "async " << async;
    }
}

// The default icon takes the theme rule's colour once per change, whatever Qt's re-polish of
// the frame and its children does to the icon's palette on the way, and keeps it.
TEST(ListItemIcon, TheDefaultIconTakesEachNewColourOnceAndKeepsIt)
{
    testkit::ThemeGuard guard;
    setTheme(colourTheme("#00ff00"));
    QWidget window;
    auto *icon = new ListItemIcon({.sx = Mapping{{"padding", 2}}});
    (new QHBoxLayout(&window))->addWidget(icon);
    window.show();
    auto *svg = icon->findChild<PySvgWidget *>();
    ASSERT_TRUE(svg);
    ASSERT_TRUE(waitUntil([&] { return svg->color() == QColor(0, 255, 0); }));
    // Every colour the icon's picture takes, as events reach it.
    struct Colours : QObject
    {
        PySvgWidget *svg;
        QStringList seen;
        explicit Colours(PySvgWidget *svg)
            : svg(svg)
        {
            svg->installEventFilter(this);
        }
        // Adds a colour only when it differs from the last one, so the list shows changes, not
        // events. A brief detour through another colour would appear as an extra entry.
        void note()
        {
            const QString now = svg->color().name();
            if (seen.isEmpty() || seen.last() != now)
                seen << now;
        }
        bool eventFilter(QObject *, QEvent *) override
        {
            note();
            return false;
        }
    } colours(svg);
    setTheme(colourTheme("#0000ff"));
    settle();
    // The filter runs before the widget handles an event, so a colour taken with the very last one
    // is seen only by looking once more.
    colours.note();
    // Green comes first because the first event reaches the filter while the icon still has the
    // old colour.
    EXPECT_EQ(colours.seen, (QStringList{"#00ff00", "#0000ff"})) << "a theme switch";
    EXPECT_EQ(pixelOf(*svg), qRgb(0, 0, 255));
    colours.seen = QStringList{"#0000ff"};
    // A rename changes the selector and so the sheet, and Qt polishes the frame again; the icon
    // must hold its blue throughout, without falling back to a palette colour for a moment.
    icon->setObjectName(QStringLiteral("renamed"));
    settle();
    colours.note();
    EXPECT_EQ(colours.seen, QStringList{"#0000ff"}) << "a rename, the same colour";
    EXPECT_EQ(svg->color(), QColor(0, 0, 255));
    EXPECT_EQ(pixelOf(*svg), qRgb(0, 0, 255));
}
