// The outside pieces the list item icon stands on: the task loop, deep_merge and PySvgWidget.
#include "corvane/asyncio.h"
#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/material/styles.h"
#include "corvane/material/tolvek.h"
#include "corvane/utils/data.h"
#include "support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testkit;

// ---- the loop for asynchronous tasks ----

TEST(TaskLoop, TasksRunInALaterTurnInStartOrder)
{
    // The tasks write to this local by reference, so the test has to run them before it returns.
    QStringList ran;
    auto a = asyncio::create_task([&] { ran << "a"; });
    auto b = asyncio::create_task([&] {
        ran << "b";
        asyncio::create_task([&] { ran << "started by b"; });
    });
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(a->done());
    // One call is one turn of the loop. The task started by b is queued during this turn and needs
    // the second call below.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"a", "b"})); // a task started by a task waits for the next turn
    EXPECT_TRUE(a->done() && b->done());
    EXPECT_FALSE(a->cancelled() || a->exception());
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.size(), 3);
}

TEST(TaskLoop, CancelledTaskNeverRuns)
{
    bool ran = false;
    auto task = asyncio::create_task([&] { ran = true; });
    EXPECT_TRUE(task->cancel());
    // A cancelled task counts as done too, so done() alone does not tell whether the body ran.
    EXPECT_TRUE(task->done() && task->cancelled());
    settle();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(task->cancel()); // done already
}

TEST(TaskLoop, AnErrorEndsItsTaskOnlyAndIsKept)
{
    testkit::ReportCapture reports;
    auto failing = asyncio::create_task([] { throw ValueError("task failed"); });
    bool later = false;
    auto next = asyncio::create_task([&] { later = true; });
    settle();
    // A task that throws is done but not cancelled, and its exception stays readable on the task.
    EXPECT_TRUE(failing->done() && !failing->cancelled());
    ASSERT_TRUE(failing->exception());
    EXPECT_THROW(std::rethrow_exception(failing->exception()), ValueError);
    EXPECT_TRUE(later && next->done());
    // ASSERT, because the next line indexes the first report. The error is reported once, although
    // the task keeps it as well.
    ASSERT_EQ(reports.reports().size(), 1);
    EXPECT_TRUE(reports.reports()[0].contains("task failed"));
}

TEST(TaskLoop, HeldLoopRunsNothingUntilReleased)
{
    int runs = 0;
    asyncio::TaskPtr task;
    {
        // Holds nest. The task is queued under both, and once the inner one ends the outer one
        // alone must still keep it waiting.
        asyncio::LoopHold outer;
        {
            asyncio::LoopHold inner;
            task = asyncio::create_task([&] { ++runs; });
        }
        settle();
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(asyncio::pendingTasks(), 1);
    }
    settle();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(asyncio::pendingTasks(), 0);
}

TEST(TaskLoop, ALostWakeUpNeverStopsTheLoop)
{
    // Qt drops posted events without delivering them, as when an application object ends with
    // a task queued: the tasks started afterwards still run, and so do the ones left waiting.
    int runs = 0;
    auto left = asyncio::create_task([&] { ++runs; });
    // A null receiver drops the posted events of every object, including the wake-up for the first
    // task. Creating the second task must get the loop going again for both.
    QCoreApplication::removePostedEvents(nullptr);
    auto later = asyncio::create_task([&] { ++runs; });
    settle();
    EXPECT_TRUE(left->done() && later->done());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(asyncio::pendingTasks(), 0);
}

// ---- deep_merge ----

TEST(DeepMerge, NestedMappingsMergeOtherValuesReplace)
{
    const Mapping base{{"a", 1}, {"nested", Mapping{{"x", 1}, {"y", 2}}}, {"list", List{1}}};
    const Mapping overrides{{"nested", Mapping{{"y", 3}, {"z", 4}}}, {"list", List{2}}, {"b", "new"}};
    // Inside "nested", x is kept, y goes from 2 to 3 and z is added. The list is replaced, giving
    // [2] and not [1, 2].
    EXPECT_EQ(
        Value(deep_merge(base, overrides)),
        Value(Mapping{{"a", 1}, {"nested", Mapping{{"x", 1}, {"y", 3}, {"z", 4}}}, {"list", List{2}}, {"b", "new"}}));
    // When the override is not a mapping there is nothing to merge, and it replaces the whole
    // base.
    EXPECT_EQ(deep_merge(Value(Mapping{{"a", 1}}), Value("text")), Value("text"));
    // The merge returns a new value; the base keeps its nested mapping and its list.
    EXPECT_EQ(Value(base), Value(Mapping{{"a", 1}, {"nested", Mapping{{"x", 1}, {"y", 2}}}, {"list", List{1}}}));
}

TEST(DeepMerge, ComponentsTakeOverridesKeyedLikeThem)
{
    const ThemePtr theme = makeTheme(lightPalette());
    const Value root = Callable::from([](const Value &) -> Value { return Mapping{{"color", "red"}}; });
    // This form is keyed by component name. A component the theme lacks, here PyNew, is added, and
    // an entry that is not a mapping is a TypeError.
    const Components merged = deep_merge(theme->components,
                                         Mapping{{"PyListItemIcon", Mapping{{"styles", Mapping{{"root", root}}}}},
                                                 {"PyNew", Mapping{{"styles", Mapping{{"root", "x"}}}}}});
    EXPECT_EQ(merged.at("PyListItemIcon").get("styles")["root"], root);
    EXPECT_EQ(merged.at("PyNew").get("styles")["root"], Value("x"));
    // The theme itself is unchanged.
    EXPECT_NE(theme->components.at("PyListItemIcon").get("styles")["root"], root);
    EXPECT_THROW(deep_merge(theme->components, Mapping{{"PyListItemIcon", 3}}), TypeError);
}

// ---- PySvgWidget ----

TEST(PySvgWidget, DrawsItsIconInItsColour)
{
    PySvgWidget icon(Mapping{{"key", "corvane:square"}, {"size", 32}, {"color", "#00ff00"}});
    EXPECT_EQ(icon.size(), QSize(32, 32));
    // The colour is written into the document itself, in the place of currentColor.
    EXPECT_TRUE(icon.svgData().contains("#00ff00"));
    const QImage image = testkit::render(&icon);
    EXPECT_EQ(image.pixelColor(16, 16), QColor("#00ff00"));
    EXPECT_NE(image.pixelColor(1, 1), QColor("#00ff00")); // outside the square
}

TEST(PySvgWidget, DefaultsToTheCircleInTheTextColour)
{
    PySvgWidget icon;
    EXPECT_EQ(icon.key(), "corvane:circle");
    EXPECT_EQ(icon.iconSize(), 24);
    // Without a colour option the icon reports the WindowText colour of its own palette.
    EXPECT_EQ(icon.color(), icon.palette().color(QPalette::WindowText));
}

TEST(PySvgWidget, RefusesWhatItDoesNotKnow)
{
    // A wrong type and a wrong value are told apart: true is not accepted as the number 1 and is a
    // TypeError, while 0 is a number but no valid size and is a ValueError.
    struct Case
    {
        Mapping options;
        QString error;
    } cases[] = {
        {{{"variant", "x"}}, "TypeError"},       {{{"key", 3}}, "TypeError"},
        {{{"size", true}}, "TypeError"},         {{{"size", 0}}, "ValueError"},
        {{{"color", "nocolour"}}, "ValueError"}, {{{"key", "corvane:none"}}, "KeyError"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Value(c.options).repr().toStdString());
        // Stays empty if the constructor throws nothing, so an accepted option shows up as a
        // mismatch with the expected name.
        QString got;
        try {
            PySvgWidget icon(c.options);
        } catch (const TypeError &) {
            got = "TypeError";
        } catch (const ValueError &) {
            got = "ValueError";
        } catch (const KeyError &) {
            got = "KeyError";
        }
        EXPECT_EQ(got, c.error);
    }
}

TEST(PySvgWidget, ApplicationRegistersItsOwnSvg)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2">)"
                           R"(<rect width="2" height="2" fill="currentColor"/></svg>)";
    icons::registerSvg("app:block", svg);
    EXPECT_TRUE(icons::hasSvg("app:block"));
    PySvgWidget icon(Mapping{{"key", "app:block"}, {"size", 8}, {"color", QColor(Qt::blue)}});
    // At size 8 the drawing covers the whole widget, so the corner pixel is blue.
    EXPECT_EQ(testkit::render(&icon).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_THROW(icons::registerSvg("nokey", svg), ValueError);
    EXPECT_THROW(icons::registerSvg("app:bad", "not svg"), ValueError);
}

TEST(OutsideModules, RegisterTheirNames)
{
    // require() throws an ImportError when the module or one of the listed names is missing, so no
    // exception means that the names are registered.
    EXPECT_NO_THROW(host::require("corvane.material.tolvek", {"PySvgWidget"}));
    EXPECT_NO_THROW(host::require("corvane.utils.data", {"deep_merge"}));
    EXPECT_NO_THROW(host::require("corvane.asyncio", {"create_task"}));
}
