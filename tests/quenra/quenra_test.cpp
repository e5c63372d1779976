/*
 * Checks LoadingButton on top of the Button it extends: when the loading parts are built, where
 * the icon sits and what frees it, and how its own style routine runs. That routine has two ways
 * in: a theme or object name change runs it directly while the button is visible, and
 * _scheduleSetStyleSheet runs it as an asyncio task kept in _setupStyleSheet. Either way the
 * button's theme pointer is refreshed, which the tests compare with useTheme(), while the sheet
 * stays the one the base writes. Tests that need to see tasks still waiting hold the loop.
 */
#include "corvane/asyncio.h"
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/button/quenra.h"
#include "corvane/material/styles.h"
#include "corvane/material/tolvek.h"
#include "support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QSpacerItem>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A button shown in a window, so that theme changes run its restyle.
struct Shown
{
    // window is declared before button and so is built first, which makes &window valid here. The
    // window owns the button as its parent, so button must not be used once its Shown is gone.
    explicit Shown(LoadingButton::Options options = {})
        : button(new LoadingButton(std::move(options), &window))
    {
        window.resize(200, 60);
        button->setGeometry(10, 10, 160, 36);
        window.show();
    }
    QWidget window;
    LoadingButton *button;
};

// Counts the timer events a widget receives.
struct Timers : QObject
{
    // Has to be installed before the change under test, as earlier events are not counted. Qt
    // drops the filter by itself when either object is destroyed.
    explicit Timers(QObject *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Timer;
        return false;
    }
    int count = 0;
};

} // namespace

// Refused at compile time: a type or colour that is neither text nor none, a position that is
// no text (none included).
template <class A>
concept TakesType = requires(A a) { LoadingButton::Options{.type = a}; };
template <class A>
concept TakesPosition = requires(A a) { LoadingButton::Options{.loadingPosition = a}; };
template <class A>
concept TakesColor = requires(A a) { LoadingButton::Options{.color = a}; };
static_assert(TakesType<QString> && TakesType<std::nullopt_t> && !TakesType<bool> && !TakesType<int>);
static_assert(TakesPosition<QString> && !TakesPosition<std::nullopt_t> && !TakesPosition<int> && !TakesPosition<Value>);
static_assert(TakesColor<QString> && TakesColor<std::nullopt_t> && !TakesColor<int>);

TEST(LoadingButton, LoadsByModuleName)
{
    const host::ModuleDescriptor &module = host::importModule(QStringLiteral("corvane.material.button.quenra"));
    EXPECT_EQ(module.name, "corvane.material.button.quenra");
    EXPECT_EQ(module.findClass("LoadingButton"), &LoadingButton::staticMetaObject);
}

TEST(LoadingButton, NotLoadingIsAPlainButton)
{
    QWidget window;
    auto *button = new LoadingButton({.color = QString("error"), .button = {.text = "Save"}}, &window);
    EXPECT_EQ(button->parentWidget(), &window);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->layout(), nullptr);
    EXPECT_EQ(button->hbox, nullptr);
    EXPECT_EQ(button->loadingSvgWidget, nullptr);
    EXPECT_EQ(button->text(), "Save");
    // A sheet carries its button's own id, so the 36-character id of the comparison button is
    // replaced by this button's name before the two are compared. The other button is given no
    // colour, so this also shows that "error" leaves the sheet as it is.
    EXPECT_EQ(button->styleSheet(),
              Button({.text = "Save"})
                  .styleSheet()
                  .replace(QRegularExpression("#[0-9a-f-]{36}"), "#" + button->objectName()));
    EXPECT_EQ(button->theme, useTheme());
    EXPECT_FALSE(button->_setupStyleSheet);
}

TEST(LoadingButton, LoadingIsTakenByItsTruthValueAndDisablesTheBase)
{
    // A true loading value wins over disabled = false in the base options.
    LoadingButton one({.loading = 1, .button = {.disabled = false}});
    EXPECT_FALSE(one.isEnabled());
    EXPECT_EQ(one._loading, Value(1));
    // The value is tested for its truth but stored as given: 1 stays an integer and does not
    // become true.
    EXPECT_EQ(one._loading.kind(), Kind::Integer);
    LoadingButton zero({.loading = 0});
    EXPECT_TRUE(zero.isEnabled());
    EXPECT_EQ(zero.hbox, nullptr);
}

TEST(LoadingButton, IndicatorTextTakesThePlaceOfTheIcon)
{
    // Empty text is still an indicator: it replaces "Save" and keeps the icon from being built,
    // which leaves the layout in place with nothing in it.
    LoadingButton empty({.loading = true, .loadingIndicator = "", .button = {.text = "Save"}});
    EXPECT_EQ(empty.text(), "");
    EXPECT_EQ(empty.loadingSvgWidget, nullptr);
    ASSERT_NE(empty.hbox, nullptr);
    EXPECT_EQ(empty.hbox->count(), 0);

    State indicator(QStringLiteral("Saving..."));
    LoadingButton followed({.loading = true, .loadingIndicator = &indicator});
    EXPECT_EQ(followed.text(), "Saving...");
    indicator.setValue(QStringLiteral("Almost done"));
    EXPECT_EQ(followed.text(), "Almost done");
}

TEST(LoadingButton, IconAtTheStartOrEndOrNowhere)
{
    struct Case
    {
        const char *position;
        int iconIndex; // -1: in no layout
        Qt::Alignment alignment;
    } cases[] = {
        {"start", 0, Qt::AlignLeft},
        {"end", 1, Qt::AlignRight},
        {"center", -1, {}},
        {"elsewhere", -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        Shown shown({.loading = true, .loadingPosition = c.position});
        LoadingButton &button = *shown.button;
        ASSERT_NE(button.hbox, nullptr);
        EXPECT_EQ(button.layout(), button.hbox);
        EXPECT_EQ(button.hbox->contentsMargins(), QMargins(0, 0, 0, 0));
        EXPECT_EQ(button.hbox->spacing(), 5);
        ASSERT_NE(button.loadingSvgWidget, nullptr);
        EXPECT_EQ(button.loadingSvgWidget->key(), "eos-icons:loading");
        EXPECT_FALSE(button.isEnabled());
        if (c.iconIndex < 0) {
            EXPECT_EQ(button.hbox->count(), 0);
            // Without a place the icon is built all the same, but it has no parent and is not
            // shown. Qt's clean-up of children does not reach it, so the button has to free it, as
            // the next test checks.
            EXPECT_EQ(button.loadingSvgWidget->parent(), nullptr);
            EXPECT_FALSE(button.loadingSvgWidget->isVisible());
            continue;
        }
        ASSERT_EQ(button.hbox->count(), 2);
        EXPECT_EQ(button.hbox->itemAt(c.iconIndex)->widget(), button.loadingSvgWidget);
        EXPECT_EQ(button.hbox->itemAt(c.iconIndex)->alignment(), c.alignment);
        // Icon and spacer share the two places: at the start the icon is item 0 and the spacer
        // item 1, at the end the other way round.
        EXPECT_NE(button.hbox->itemAt(1 - c.iconIndex)->spacerItem(), nullptr);
        EXPECT_EQ(button.loadingSvgWidget->parentWidget(), &button);
        EXPECT_TRUE(button.loadingSvgWidget->isVisible());

        // Laid out at the button's edge, and still there after a theme change.
        for (int pass = 0; pass < 2; ++pass) {
            button.hbox->activate();
            const QRect icon = button.loadingSvgWidget->geometry();
            if (c.iconIndex == 0)
                EXPECT_EQ(icon.left(), 0);
            else
                EXPECT_EQ(icon.right(), button.width() - 1);
            EXPECT_EQ(icon.size(), button.loadingSvgWidget->sizeHint());
            testkit::ThemeGuard guard;
            setThemeMode("dark");
            testkit::settle();
        }
    }
}

TEST(LoadingButton, UnplacedIconGoesWithTheButton)
{
    QPointer<PySvgWidget> icon;
    {
        LoadingButton button({.loading = true, .loadingPosition = "center"});
        icon = button.loadingSvgWidget;
        ASSERT_FALSE(icon.isNull());
    }
    EXPECT_TRUE(icon.isNull());
}

// Ownership follows the parent: the button frees the icon while it has none, and once placed
// elsewhere the icon lives and dies with its new parent. Both orders of destruction are tried.
TEST(LoadingButton, UnplacedIconPlacedByTheApplicationBelongsToItsNewParent)
{
    // Placed in a container that goes first: the button must not free it again.
    auto *button = new LoadingButton({.loading = true, .loadingPosition = "center"});
    QPointer<PySvgWidget> icon = button->loadingSvgWidget;
    auto *container = new QWidget;
    (new QHBoxLayout(container))->addWidget(icon);
    delete container;
    EXPECT_TRUE(icon.isNull());
    delete button;

    // Placed in a container that stays: the icon stays with it.
    QWidget stays;
    {
        LoadingButton other({.loading = true, .loadingPosition = "center"});
        icon = other.loadingSvgWidget;
        (new QHBoxLayout(&stays))->addWidget(icon);
    }
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon->parentWidget(), &stays);
}

TEST(LoadingButton, ThemeChangeWhileShownRefreshesTheThemeAtOnceAndAppliesNothing)
{
    testkit::ThemeGuard guard;
    Shown shown({.loading = true});
    LoadingButton &button = *shown.button;
    Timers timers(&button);
    setThemeMode("dark");
    EXPECT_EQ(button.theme, useTheme()); // no timer, no task: at once
    EXPECT_FALSE(button._setupStyleSheet);
    EXPECT_EQ(asyncio::pendingTasks(), 0);
    // Taken before the loop runs and compared again after settle(), so a sheet applied late would
    // show up.
    const QString sheet = button.styleSheet(); // the base's, restyled by the base itself
    EXPECT_TRUE(sheet.contains(darkPalette().primary.main));
    testkit::settle();
    EXPECT_EQ(timers.count, 0);
    EXPECT_EQ(button.styleSheet(), sheet);

    // A new object name runs the same routine, beside the base's restyle.
    const ThemePtr before = button.theme;
    button.hide();
    setTheme(makeTheme(darkPalette()));
    button.setObjectName("renamed");
    EXPECT_NE(button.theme, useTheme()); // hidden: nothing
    button.show();
    // Showing the button does not refresh the pointer by itself, as the next test checks; a rename
    // made while it is visible does.
    button.setObjectName("renamed again");
    EXPECT_EQ(button.theme, useTheme());
    EXPECT_NE(button.theme, before);
}

TEST(LoadingButton, HiddenButtonRestylesNothingAndDoesNotCatchUp)
{
    testkit::ThemeGuard guard;
    LoadingButton button;
    const ThemePtr built = button.theme;
    setThemeMode("dark");
    testkit::settle();
    EXPECT_EQ(button.theme, built);
    button.show();
    testkit::settle();
    EXPECT_EQ(button.theme, built);
    EXPECT_FALSE(button._setupStyleSheet);
}

TEST(LoadingButton, ScheduledRestyleRunsAsATaskKeptUntilTheNext)
{
    testkit::ThemeGuard guard;
    Shown shown;
    LoadingButton &button = *shown.button;
    asyncio::TaskPtr first;
    {
        // While the hold lives, scheduled tasks wait, so they can be looked at before they run.
        asyncio::LoopHold hold;
        button._scheduleSetStyleSheet();
        // This copy keeps hold of the first task once the member moves on to the second.
        first = button._setupStyleSheet;
        ASSERT_TRUE(first);
        setTheme(makeTheme(darkPalette()));
        // Refreshed although the loop is held: a theme change calls the routine directly and needs
        // no task.
        EXPECT_EQ(button.theme, useTheme());
        setThemeMode("light");
        button._scheduleSetStyleSheet();
        // The second call replaces the kept task without cancelling the first: both are pending,
        // and both run once the hold ends.
        EXPECT_NE(button._setupStyleSheet, first);
        EXPECT_EQ(asyncio::pendingTasks(), 2);
        EXPECT_FALSE(first->done());
    }
    testkit::settle();
    EXPECT_TRUE(first->done() && !first->cancelled());
    EXPECT_TRUE(button._setupStyleSheet->done());
    EXPECT_EQ(button.theme, useTheme());
}

TEST(LoadingButton, DestroyedBeforeItsTasksRunNothingRuns)
{
    testkit::ThemeGuard guard;
    asyncio::TaskPtr first, second;
    {
        asyncio::LoopHold hold;
        auto *button = new LoadingButton({.loading = true});
        button->_scheduleSetStyleSheet();
        // The member ends up with the second task, yet destroying the button must cancel the first
        // as well, or it would run on a button that is gone.
        first = button->_setupStyleSheet;
        button->_scheduleSetStyleSheet();
        second = button->_setupStyleSheet;
        delete button;
        EXPECT_TRUE(first->cancelled());
        EXPECT_TRUE(second->cancelled());
        EXPECT_EQ(asyncio::pendingTasks(), 0);
    }
    // With the hold gone, a task that had escaped cancelling would run here, after the button was
    // freed.
    testkit::settle();
}

TEST(LoadingButton, DestroyedAfterItsTaskChangesNothing)
{
    asyncio::TaskPtr task;
    {
        Shown shown;
        shown.button->_scheduleSetStyleSheet();
        testkit::settle();
        task = shown.button->_setupStyleSheet;
        ASSERT_TRUE(task && task->done());
    }
    // Cancelling is for tasks still waiting; one that has finished is not marked cancelled when
    // the button goes.
    EXPECT_FALSE(task->cancelled());
}

TEST(LoadingButton, EntryWithoutAPartIsReportedAndTheLookStays)
{
    testkit::ThemeGuard guard;
    Shown shown;
    LoadingButton &button = *shown.button;
    // A "PyLoadingButton" entry without "smallSize".
    const Value withoutSmallSize =
        Mapping{{"root", Callable::from([](const Value &) -> Value {
                     // The callable ignores its argument and gives the same props for each size,
                     // so "smallSize" is missing however the entry is asked.
                     return Mapping{{"props",
                                     Mapping{{"softVariant",
                                              Mapping{{"loadingIndicatorStart", Mapping{{"left", 14}}},
                                                      {"loadingIndicatorEnd", Mapping{{"right", 14}}}}}}}};
                 })}};
    const ThemePtr broken = testkit::themeWith("PyLoadingButton", withoutSmallSize, darkPalette());
    testkit::ReportCapture capture;
    setTheme(broken);
    const QString sheet = button.styleSheet(); // the base's, restyled by the base itself
    EXPECT_EQ(button.theme, broken);           // refreshed before the failing read
    ASSERT_EQ(capture.reports().size(), 1);
    EXPECT_TRUE(capture.reports()[0].startsWith("LoadingButton._set_quenra_stylesheet: "));
    EXPECT_TRUE(capture.reports()[0].endsWith("LoadingButton._set_quenra_stylesheet: missing key 'smallSize'"))
        << capture.reports()[0].toStdString();

    // Run as a task, the error is kept by the task.
    button._scheduleSetStyleSheet();
    testkit::settle();
    ASSERT_TRUE(button._setupStyleSheet->done());
    try {
        // The task keeps the error as an exception pointer; rethrowing it is the way to reach its
        // type and message.
        std::rethrow_exception(button._setupStyleSheet->exception());
    } catch (const KeyError &e) {
        EXPECT_EQ(e.message(), "LoadingButton._set_quenra_stylesheet: missing key 'smallSize'");
    }
    EXPECT_EQ(button.styleSheet(), sheet);
    EXPECT_EQ(capture.reports().size(), 2); // the task's too
}

TEST(LoadingButton, SpinnerDrawnInTheDisabledTextColourOfEitherTheme)
{
    testkit::ThemeGuard guard;
    Shown shown({.loading = true});
    LoadingButton &button = *shown.button;
    // Light comes a second time to check the way back from dark, not just the first switch.
    for (const char *mode : {"light", "dark", "light"}) {
        SCOPED_TRACE(mode);
        setThemeMode(mode);
        const QColor disabled = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
        EXPECT_EQ(button.loadingSvgWidget->color(), disabled);
        // At the start of the button: the arc's middle, up and right of the icon's centre.
        const QImage image = testkit::render(&button, Qt::white);
        const QPoint arc = button.loadingSvgWidget->geometry().center() + QPoint(7, -7);
        EXPECT_TRUE(testkit::pixelIs(image, arc.x(), arc.y(), disabled, 24));
    }
}

TEST(LoadingButton, IndicatorCallableThatDeletesTheButtonEndsTheRoutine)
{
    QPointer<LoadingButton> button;
    bool armed = false;
    button = new LoadingButton({.loading = true, .loadingIndicator = Callable::from([&]() -> Value {
                                                     // Deletes the button in the middle of the button's
                                                     // own call and still returns text, which the routine
                                                     // must then leave unused. It is armed after
                                                     // construction, because building the button already
                                                     // calls it.
                                                     if (armed)
                                                         delete button.data();
                                                     return "Saving";
                                                 })});
    EXPECT_EQ(button->text(), "Saving");
    armed = true;
    testkit::TableTranslator german({{"Saving", "Sichern"}});
    // The language change asks for the indicator's text again, and that call deletes the button.
    i18n()->setLanguage("de", &german);
    EXPECT_TRUE(button.isNull());
    i18n()->setLanguage("en", nullptr);
}

TEST(LoadingButton, ThemeEntryGivesTheIndicatorOffsetsBySize)
{
    for (const Palette &palette : {lightPalette(), darkPalette()}) {
        const Value root = makeTheme(palette)->components.at("PyLoadingButton").get("styles")["root"];
        const Value medium = root(Mapping{{"size", "medium"}})["props"];
        const Value small = root(Mapping{{"size", "small"}})["props"];
        EXPECT_EQ(medium["softVariant"]["loadingIndicatorStart"]["left"], Value(14));
        EXPECT_EQ(medium["softVariant"]["loadingIndicatorEnd"]["right"], Value(14));
        // The soft variant's own offset follows the size asked for: 14 for medium, 10 for small.
        EXPECT_EQ(small["softVariant"]["loadingIndicatorStart"]["left"], Value(10));
        // The "smallSize" part is present in the answer for medium too, and holds the small offset
        // of 10 even there.
        EXPECT_EQ(medium["smallSize"]["loadingIndicatorEnd"]["right"], Value(10));
    }
}
