// The framework pieces the window frame stands on: the main window with dragPos, the store,
// Settings, the icon paths, PyDiv and PyTitleButton.
#include "corvane/application.h"
#include "corvane/common/functions.h"
#include "corvane/common/oltrum.h"
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/fenwor/ramsek.h"
#include "corvane/material/fenwor/yelvin.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <QFile>
#include <QFrame>
#include <gtest/gtest.h>

#include <memory>

using corvane::List;
using corvane::Mapping;
using corvane::Value;

// The window sits in a unique_ptr so that the test can destroy it while it is still registered as
// the main window.
TEST(MainWindow, IsHeldWeaklyAndDragPosIsNoneUntilSet)
{
    auto window = std::make_unique<QWidget>();
    EXPECT_EQ(corvane::dragPos(window.get()), std::nullopt);
    // A null window is a valid question and gets the same answer as a window with no position set.
    EXPECT_EQ(corvane::dragPos(nullptr), std::nullopt);
    corvane::setDragPos(window.get(), QPoint(3, 4));
    EXPECT_EQ(corvane::dragPos(window.get()), QPoint(3, 4));

    corvane::setMainWindow(window.get());
    EXPECT_EQ(corvane::mainWindow(), window.get());
    // Destroys the window without unregistering it first: mainWindow() must then give null, not a
    // dangling pointer.
    window.reset();
    EXPECT_EQ(corvane::mainWindow(), nullptr);
}

// A registration lives as long as its owner object, so the owner is held in a unique_ptr that the
// test can reset midway.
TEST(Store, RunsARegistrationWhenItsSelectionChanges)
{
    corvane::Store store(Mapping{{"theme", "light"}, {"count", 0}});
    auto owner = std::make_unique<QObject>();
    QList<Value> seen;
    store.autorun([](const Mapping &s) { return s.value("theme"); }, owner.get(), [&](const Value &v) { seen << v; });
    EXPECT_TRUE(seen.isEmpty()); // not at registration

    store.set("count", 1); // another entry: the selection is the same
    // Writing the value an entry already has is no change, so the callback stays quiet.
    store.set("theme", "light");
    EXPECT_TRUE(seen.isEmpty());
    store.set("theme", "dark");
    store.set("theme", "light");
    // Two changes in a row give two calls, in order and before set() returns: they are not merged,
    // although the theme ends where it began.
    EXPECT_EQ(seen, (QList<Value>{"dark", "light"}));

    owner.reset();
    // A real change, light to dark, so only the destroyed owner can explain why the count stays at
    // 2.
    store.set("theme", "dark");
    EXPECT_EQ(seen.size(), 2);

    // With no owner nothing would bound the registration's life, so a null one is refused at once.
    EXPECT_THROW(store.autorun([](const Mapping &) { return Value(); }, nullptr, [](const Value &) {}),
                 corvane::ValueError);
}

TEST(Store, ErrorsOfACallbackAreReportedNotThrown)
{
    corvane::Store store(Mapping{{"theme", "light"}});
    QObject owner;
    int after = 0;
    store.autorun([](const Mapping &s) { return s.value("theme"); }, &owner,
                  [](const Value &) { throw corvane::ValueError("callback failed"); });
    store.autorun([](const Mapping &s) { return s.value("theme"); }, &owner, [&](const Value &) { ++after; });
    // Capturing starts before the set() below, since that call is what runs the throwing callback.
    corvane::testkit::ReportCapture reports;
    EXPECT_NO_THROW(store.set("theme", "dark"));
    ASSERT_EQ(reports.reports().size(), 1);
    EXPECT_TRUE(reports.reports()[0].contains("callback failed"));
    EXPECT_EQ(after, 1); // the others still run
}

TEST(Store, TheGlobalStoreFollowsTheTheme)
{
    corvane::testkit::ThemeGuard guard;
    corvane::Store *store = corvane::store();
    // Repeated calls give the same object, so a registration made through one call sees changes
    // made through another.
    EXPECT_EQ(store, corvane::store());
    EXPECT_EQ(store->state().value("theme"), Value("light"));
    // Only the theme mode is set here; the store's entry must follow without a set() on the store.
    corvane::setThemeMode("dark");
    EXPECT_EQ(store->state().value("theme"), Value("dark"));
    EXPECT_TRUE(corvane::host::hasName("corvane.common.functions", "store"));
    EXPECT_TRUE(corvane::host::hasName("corvane.common.functions", "Functions"));
}

TEST(Settings, AreInMemoryDefaults)
{
    corvane::Settings a, b;
    EXPECT_FALSE(a.items.isEmpty());
    EXPECT_EQ(a.items.keys(), b.items.keys());
    a.items.set("app_name", "changed");
    EXPECT_EQ(b.items.value("app_name"), Value("corvane")); // each object has its own
}

TEST(Functions, SvgIconPathsNameShippedResources)
{
    for (const char *name : {"icon_menu.svg", "icon_settings.svg", "icon_info.svg", "icon_moon.svg"})
        EXPECT_TRUE(QFile::exists(corvane::Functions::set_svg_icon(name))) << name;
    // An unknown name does not throw; what comes back just names no existing file.
    EXPECT_FALSE(QFile::exists(corvane::Functions::set_svg_icon("no_such_icon.svg")));
}

TEST(PyDiv, IsAThinLineOfItsColour)
{
    PyDiv div("#ff0000");
    div.resize(20, 40);
    div.show();
    const QImage image = corvane::testkit::render(&div, Qt::white);
    EXPECT_EQ(div.width(), 20);
    const QColor red("#ff0000");
    const int x = div.frame_line->x();
    EXPECT_EQ(div.frame_line->width(), 1);
    // A 1 pixel line in a width of 20 has its ideal left edge at 9.5, so rounding either way is
    // accepted.
    EXPECT_TRUE(x == 9 || x == 10) << x; // centred
    EXPECT_EQ(image.pixelColor(x, 20), red);
    // Checks the row at half the height; the neighbours on both sides must differ, which proves
    // the line is one pixel wide when painted too.
    EXPECT_NE(image.pixelColor(x - 1, 20), red);
    EXPECT_NE(image.pixelColor(x + 1, 20), red);
    EXPECT_NE(image.pixelColor(x, 2), red); // short of the top
}

TEST(PyTitleButton, TintsItsIconAndFollowsItsBackgroundState)
{
    auto *colour = new corvane::State("#00ff00");
    // Locals are destroyed in reverse order, so the button goes first, while the State it follows
    // and the app widget still exist. Keep it declared after both.
    std::unique_ptr<corvane::State> own(colour);
    QWidget app;
    PyTitleButton button(&app,
                         {.btn_id = "b",
                          .tooltip_text = "Settings",
                          .bgColor = colour,
                          .icon_color = "rgb(0, 0, 255)",
                          .icon_path = corvane::Functions::set_svg_icon("icon_info.svg")});
    EXPECT_EQ(button.toolTip(), "Settings");
    EXPECT_EQ(button.app_parent(), &app);
    EXPECT_FALSE(button.is_active());
    EXPECT_TRUE(button.styleSheet().contains("#00ff00"));

    const QImage image = corvane::testkit::render(&button, Qt::white);
    // Counts only pure blue pixels. Smoothed edges blend with the background and are missed, hence
    // a low threshold instead of an exact count.
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += image.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_GT(blue, 10);
    // Near the left edge at half height, clear of the icon, the background colour shows.
    EXPECT_EQ(image.pixelColor(2, image.height() / 2), QColor("#00ff00"));

    // Nothing is called on the button: changing the State alone must rewrite its style sheet.
    colour->setValue("#ff00ff");
    EXPECT_TRUE(button.styleSheet().contains("#ff00ff"));
    button.set_active(true);
    EXPECT_TRUE(button.is_active());
}
