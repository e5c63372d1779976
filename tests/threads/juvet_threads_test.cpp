// The list item icon's asynchronous mode: sheets built on worker threads at every show.
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/material/list/juvet.h"
#include "juvet/icon_support.h"
#include "support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace corvane;
using namespace juvettest;

namespace {

// Hides first because show() on a widget that is already visible sends no new show event, and in
// the asynchronous mode it is the show that starts a build. An icon never shown before simply gets
// its first show.
void reshow(QWidget &w)
{
    w.hide();
    w.show();
}

} // namespace

TEST(ListItemIconWorker, ShowBuildsTheSheetOnAWorker)
{
    ListItemIcon icon({.sx = Mapping{{"padding", 3}}, .asynRenderQss = true});
    // The spy records from its construction on, so it is made before show() and can miss no
    // delivery.
    QSignalSpy delivered(&icon, &ListItemIcon::updateStyleSheet);
    icon.show();
    // show() returns before the worker's sheet has arrived, so the test waits for a sheet instead
    // of reading one at once.
    ASSERT_TRUE(waitUntil([&] { return !icon.styleSheet().isEmpty(); }));
    // The worker's sx rule selects the type and the icon's name, the theme rule the name.
    EXPECT_EQ(icon.styleSheet(),
              sheet(defaultRule("#" + icon.objectName()), "ListItemIcon#" + icon.objectName() + " { padding: 3px; }"));
    EXPECT_EQ(delivered.count(), 1);
}

TEST(ListItemIconWorker, AStateOrCallableSxGivesEachIconItsOwnRule)
{
    // Declared outside the block so that it outlives the icon, which is given only a pointer to
    // it.
    State sx(Mapping{{"padding", 1}});
    {
        ListItemIcon icon({.sx = &sx, .asynRenderQss = true});
        icon.show();
        ASSERT_TRUE(waitUntil([&] { return !icon.styleSheet().isEmpty(); }));
        EXPECT_TRUE(icon.styleSheet().contains("ListItemIcon#" + icon.objectName() + " { padding: 1px; }"))
            << icon.styleSheet().toStdString();
        // A rule built from the State's earlier value is not served for its new one.
        sx.setValue(Mapping{{"padding", 9}});
        // The icon already has a sheet from the first show, so a non-empty sheet no longer proves
        // anything; a fresh spy counts the delivery of the second show.
        QSignalSpy delivered(&icon, &ListItemIcon::updateStyleSheet);
        reshow(icon);
        ASSERT_TRUE(waitUntil([&] { return delivered.count() == 1; }));
        EXPECT_TRUE(icon.styleSheet().contains("ListItemIcon#" + icon.objectName() + " { padding: 9px; }"))
            << icon.styleSheet().toStdString();
    }
    // Each icon made after another died gets the rule of its own callable sx, never the dead
    // one's (a callable may take a dead one's address).
    for (int i = 1; i <= 5; ++i) {
        // The callable captures i by value and the icon dies at the end of each pass, so pass 3
        // must show "margin: 3px" and nothing left over from pass 2.
        ListItemIcon icon({.sx = [i] { return Mapping{{"margin", i}}; }, .asynRenderQss = true});
        icon.show();
        ASSERT_TRUE(waitUntil([&] { return !icon.styleSheet().isEmpty(); }));
        EXPECT_TRUE(icon.styleSheet().contains(
            QStringLiteral("ListItemIcon#%1 { margin: %2px; }").arg(icon.objectName()).arg(i)))
            << icon.styleSheet().toStdString();
    }
}

TEST(ListItemIconWorker, EveryShowDeliversOnce)
{
    ListItemIcon icon({.asynRenderQss = true});
    QSignalSpy delivered(&icon, &ListItemIcon::updateStyleSheet);
    for (int i = 1; i <= 3; ++i) {
        reshow(icon);
        // Each delivery is awaited before the next show, because a build overtaken by a newer one
        // may be dropped and would leave the count short of i.
        ASSERT_TRUE(waitUntil([&] { return delivered.count() == i; }));
    }
    for (const QList<QVariant> &args : delivered)
        EXPECT_EQ(args[0].toString(), sheet(defaultRule("#" + icon.objectName())));
}

TEST(ListItemIconWorker, ThemeChangeWhileVisibleRestylesOnTheGuiThread)
{
    testkit::ThemeGuard guard;
    ListItemIcon icon({.sx = "margin: 1px;", .asynRenderQss = true});
    icon.show();
    ASSERT_TRUE(waitUntil([&] { return !icon.styleSheet().isEmpty(); }));
    setThemeMode("dark");
    // The sheet from the first show is still set, so the wait is for the restyle itself to be
    // done, not for a non-empty sheet.
    ASSERT_TRUE(waitUntil([&] { return icon._setupStyleSheet && icon._setupStyleSheet->done(); }));
    const QString id = "#" + icon.objectName();
    // The sx rule here selects the bare name, without the type in front as in the worker's sheets
    // above, which tells the two ways of building apart.
    EXPECT_EQ(icon.styleSheet(), sheet(defaultRule(id, darkPalette()), id + " { margin: 1px; }"));
}

TEST(ListItemIconWorker, HiddenAtAThemeChangeTheNextShowHasTheNewTheme)
{
    testkit::ThemeGuard guard;
    ListItemIcon icon({.asynRenderQss = true});
    icon.show();
    ASSERT_TRUE(waitUntil([&] { return !icon.styleSheet().isEmpty(); }));
    icon.hide();
    setThemeMode("dark");
    // Lets whatever the switch deferred run while the icon is still hidden, so that only the show
    // below can bring the dark sheet.
    settle();
    icon.show();
    const QString dark = sheet(defaultRule("#" + icon.objectName(), darkPalette()));
    // Waits for the exact dark sheet, since the light one from the first show may still be set
    // when show() returns.
    ASSERT_TRUE(waitUntil([&] { return icon.styleSheet() == dark; }));
}

TEST(ListItemIconWorker, ALostWakeUpNeverStopsTheDeliveries)
{
    testkit::ThemeGuard guard;
    // Atomic because the theme's root runs on a worker while the GUI thread polls the count.
    std::atomic<int> built{0};
    setTheme(themeWithRoot([&](const Value &) -> Value {
        ++built;
        return Mapping{{"color", "red"}};
    }));
    ListItemIcon icon({.asynRenderQss = true});
    QSignalSpy delivered(&icon, &ListItemIcon::updateStyleSheet);
    icon.show();
    // The worker's delivery is queued, then Qt drops its wake-up (as an application object
    // ending with it queued does): both shows' sheets still arrive.
    ASSERT_TRUE(waitUntil([&] { return built == 1; }));
    // The count rises inside the root, before the sheet is finished. The pause gives the worker
    // time to queue its delivery, and the GUI thread handles no events meanwhile, so the wake-up
    // is still there to be removed.
    QThread::msleep(50);
    QCoreApplication::removePostedEvents(nullptr);
    reshow(icon);
    // Two deliveries: the one whose wake-up was removed and the one from the second show.
    EXPECT_TRUE(waitUntil([&] { return delivered.count() == 2; }));
    EXPECT_EQ(icon.styleSheet(), sheet("#" + icon.objectName() + " { color: red; }"));
}

TEST(ListItemIconWorker, TheSxWinsOverTheThemeAsInSynchronousMode)
{
    testkit::ThemeGuard guard;
    setTheme(themeWithRoot([](const Value &) -> Value { return Mapping{{"backgroundColor", "#ff0000"}}; }));
    ListItemIcon icon(
        {.children = List{new QWidget}, .sx = Mapping{{"backgroundColor", "#00ff00"}}, .asynRenderQss = true});
    icon.resize(40, 40);
    icon.show();
    ASSERT_TRUE(waitUntil([&] { return !icon.styleSheet().isEmpty(); }));
    // The sheet's text would hold both background colours, so a rendered pixel at the centre of
    // the 40 by 40 icon decides which rule Qt applies: green from the sx, not red from the theme.
    EXPECT_EQ(testkit::render(&icon).pixel(20, 20), qRgb(0, 255, 0));
}

TEST(ListItemIconWorker, AStateInAStateReachesTheWorkerAsItsInnermostValue)
{
    State inner(Mapping{{"padding", 1}});
    State outer(&inner);
    // Two ways of nesting: a State whose value is another State, and a callable that returns a
    // State.
    for (const Value &sx : {Value(&outer), Value([&] { return Value(&inner); })}) {
        // The first pass leaves 9 in the shared inner State, so each pass starts by setting it
        // back to 1.
        inner.setValue(Mapping{{"padding", 1}});
        ListItemIcon icon({.sx = sx, .asynRenderQss = true});
        QSignalSpy delivered(&icon, &ListItemIcon::updateStyleSheet);
        icon.show();
        ASSERT_TRUE(waitUntil([&] { return delivered.count() == 1; }));
        const QString rule = "ListItemIcon#" + icon.objectName() + " { padding: %1px; }";
        EXPECT_TRUE(icon.styleSheet().contains(rule.arg(1))) << icon.styleSheet().toStdString();
        // Set while a worker builds: the worker has the value unwrapped on the GUI thread.
        reshow(icon);
        inner.setValue(Mapping{{"padding", 9}});
        reshow(icon);
        // Waits for the text and not for a count: the sheet with 1px from the show before may
        // arrive first or be dropped as outdated.
        EXPECT_TRUE(waitUntil([&] { return icon.styleSheet().contains(rule.arg(9)); }))
            << icon.styleSheet().toStdString();
    }
}

TEST(ListItemIconWorker, ARenamedIconIsRestyledWhileShown)
{
    testkit::ThemeGuard guard;
    setTheme(themeWithRoot([](const Value &) -> Value { return Mapping{{"backgroundColor", "#ff0000"}}; }));
    ListItemIcon icon({.children = List{new QWidget}, .asynRenderQss = true});
    icon.resize(40, 40);
    icon.show();
    ASSERT_TRUE(waitUntil([&] { return !icon.styleSheet().isEmpty(); }));
    icon.setObjectName(QStringLiteral("my icon"));
    EXPECT_TRUE(waitUntil([&] { return icon.styleSheet().contains(QStringLiteral("#my\\ icon")); }))
        << icon.styleSheet().toStdString();
    // A new theme with the same colour forces one more restyle under the new name; the red pixel
    // below shows that the escaped selector really matches.
    setTheme(themeWithRoot([](const Value &) -> Value { return Mapping{{"backgroundColor", "#ff0000"}}; }));
    EXPECT_TRUE(waitUntil([&] { return icon._setupStyleSheet && icon._setupStyleSheet->done(); }));
    EXPECT_EQ(testkit::render(&icon).pixel(20, 20), qRgb(255, 0, 0));
}

// A first worker held inside the theme's root while a second one finishes: the second's sheet
// stands and the first's, arriving later, is dropped.
TEST(ListItemIconWorker, ALateOlderSheetIsDropped)
{
    testkit::ThemeGuard guard;
    Gate gate;
    std::atomic<int> calls{0};
    std::atomic<int> finished{0};
    setTheme(themeWithRoot([&](const Value &) -> Value {
        // The number is kept in a local because the first call is held at the gate while the
        // second raises the counter; read again afterwards, it would be 2 and the first sheet
        // would turn blue as well.
        const int call = ++calls;
        if (call == 1)
            gate.wait();
        ++finished;
        return Mapping{{"color", call == 1 ? "red" : "blue"}};
    }));
    ListItemIcon icon({.asynRenderQss = true});
    QSignalSpy delivered(&icon, &ListItemIcon::updateStyleSheet);
    icon.show();
    // The second show must wait until the first worker is inside the root, or the second worker
    // could take call 1 and be the one held.
    ASSERT_TRUE(gate.someoneWaiting());
    reshow(icon);
    ASSERT_TRUE(waitUntil([&] { return delivered.count() == 1; }));
    const QString blue = sheet("#" + icon.objectName() + " { color: blue; }");
    EXPECT_EQ(icon.styleSheet(), blue);

    gate.open();
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));
    // The finished count rises before the root returns, so the late sheet may still be on its way.
    // Settling, pausing and settling again gives it time to arrive, and the count must stay at 1.
    settle();
    QThread::msleep(20);
    settle();
    EXPECT_EQ(delivered.count(), 1);
    EXPECT_EQ(icon.styleSheet(), blue);
}

TEST(ListItemIconWorker, NothingReachesAnIconDestroyedWhileItsWorkerRuns)
{
    testkit::ThemeGuard guard;
    testkit::ReportCapture reports;
    Gate gate;
    std::atomic<bool> returned{false};
    std::atomic<int> calls{0};
    setTheme(themeWithRoot([&](const Value &) -> Value {
        // Only the first call waits. The icon made further down is built on the GUI thread, which
        // is also the thread that opens the gate, so a later call that waited there would hang the
        // test.
        if (++calls > 1)
            return Mapping{};
        gate.wait();
        returned = true;
        return Mapping{{"color", "red"}};
    }));
    // Options is spelled out because make_unique forwards its arguments and cannot deduce a type
    // from a bare braced list.
    auto icon = std::make_unique<ListItemIcon>(ListItemIcon::Options{.sx = "a: 1;", .asynRenderQss = true});
    icon->show();
    ASSERT_TRUE(gate.someoneWaiting());
    // The worker is held at the gate here, so the icon is certain to die before its sheet is
    // complete.
    icon.reset();
    // New icons must not meet the dead one's rules: their names are new.
    ListItemIcon other;
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return returned.load(); }));
    QThread::msleep(20);
    settle();
    EXPECT_TRUE(reports.reports().isEmpty()) << reports.reports().join('\n').toStdString();
}

TEST(ListItemIconWorker, AFailingWorkerDeliversNothing)
{
    testkit::ThemeGuard guard;
    testkit::ReportCapture reports;
    setTheme(themeWithRoot([](const Value &) -> Value { throw ValueError("root failed on a worker"); }));
    ListItemIcon icon({.asynRenderQss = true});
    QSignalSpy delivered(&icon, &ListItemIcon::updateStyleSheet);
    icon.show();
    // A failed build delivers nothing to wait for, so the captured report is the sign that the
    // worker has ended its attempt.
    ASSERT_TRUE(waitUntil([&] { return !reports.reports().isEmpty(); }));
    settle();
    EXPECT_EQ(delivered.count(), 0);
    EXPECT_EQ(icon.styleSheet(), "");
    EXPECT_TRUE(reports.reports()[0].contains("root failed on a worker"));
}

// Workers on shared caches and class-wide values while the GUI thread builds, styles and
// destroys icons and switches the theme.
TEST(ListItemIconWorker, WorkersBesideGuiThreadStyling)
{
    testkit::ThemeGuard guard;
    std::vector<std::unique_ptr<ListItemIcon>> shown;
    for (int i = 0; i < 24; ++i) {
        // Four paddings and three sizes give 12 combinations, so among 24 icons each is used
        // twice: icons 0 and 12 both have padding 0 and size 16.
        shown.push_back(std::make_unique<ListItemIcon>(ListItemIcon::Options{
            .sx = Mapping{{"padding", i % 4}}, .asynRenderQss = true, .extra = Mapping{{"size", 16 + i % 3}}}));
        shown.back()->show();
    }
    for (int round = 0; round < 20; ++round) {
        for (auto &icon : shown)
            reshow(*icon);
        ListItemIcon sync({.sx = Mapping{{"margin", round}}});
        // Switches at rounds 0 and 10 to dark and at 5 and 15 to light, so the run ends in light.
        if (round % 5 == 0)
            setThemeMode(round % 10 ? "light" : "dark");
        QCoreApplication::processEvents();
        // True in rounds 3, 10 and 17, which leaves 21 icons. Each one erased was shown again
        // earlier in the same round, so its worker may still be running.
        if (round % 7 == 3)
            shown.erase(shown.begin());
    }
    // Every remaining icon ends with the sheet of the current theme.
    const ThemePtr theme = useTheme();
    for (auto &icon : shown)
        reshow(*icon);
    for (auto &icon : shown) {
        const QString want = sheet(defaultRule("#" + icon->objectName(), theme->palette),
                                   get_qss_style(icon->_sx, "ListItemIcon#" + icon->objectName()));
        // Compares with a sheet computed from the icon's own sx and the final palette. It waits
        // for equality because a sheet from an earlier round can still be in place.
        ASSERT_TRUE(waitUntil([&] { return icon->styleSheet() == want; })) << icon->styleSheet().toStdString();
    }
}
