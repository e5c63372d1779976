#include "corvane/material/styles.h"
#include "support.h"

#include <QCoreApplication>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using namespace corvane;

// Readers on several threads see whole snapshots while the GUI thread switches theme.
TEST(ThemeThreads, UseThemeFromSeveralThreadsDuringThemeChanges)
{
    testkit::ThemeGuard guard;
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const ThemePtr theme = useTheme();
                const bool dark = theme->palette.isDark();
                if (theme->palette.background.paper != (dark ? darkPalette() : lightPalette()).background.paper)
                    ++torn;
                (void)get_qss_style(Mapping{{"color", theme->palette.primary.main}}, QStringLiteral("#x"));
            }
        });
    }
    for (int i = 0; i < 200; ++i)
        setThemeMode(i % 2 ? QStringLiteral("light") : QStringLiteral("dark"));
    stop = true;
    for (auto &t : readers)
        t.join();
    EXPECT_EQ(torn.load(), 0);
}

// Each thread keeps its own reference between calls: it must still see every theme published
// after it last looked, also one that only extends the theme in effect.
TEST(ThemeThreads, AThreadSeesEachThemePublishedSinceItsLastCall)
{
    testkit::ThemeGuard guard;
    std::mutex mutex;
    std::condition_variable turn;
    const Theme *expected = nullptr; // what the reader must see next; null ends it
    bool asked = false;
    std::vector<const Theme *> seen;
    std::thread reader([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            turn.wait(lock, [&] { return asked; });
            asked = false;
            if (!expected)
                return;
            seen.push_back(useTheme().get());
            turn.notify_all();
        }
    });
    const auto ask = [&](const Theme *theme) {
        std::unique_lock lock(mutex);
        expected = theme;
        asked = true;
        turn.notify_all();
        if (!theme)
            return;
        turn.wait(lock, [&] { return !asked; });
        EXPECT_EQ(seen.back(), theme) << "call " << seen.size();
    };
    std::vector<const Theme *> published;
    for (const char *mode : {"dark", "light", "light"}) {
        setThemeMode(QLatin1String(mode));
        published.push_back(useTheme().get());
        ask(published.back());
        ask(published.back()); // unchanged: the same snapshot again
    }
    registerThemeComponent(QStringLiteral("ThemeThreadsLate"), [](const Palette &) { return Value(Mapping{}); });
    ASSERT_TRUE(useTheme()->components.contains(QStringLiteral("ThemeThreadsLate")));
    published.push_back(useTheme().get());
    ask(published.back());
    ask(nullptr);
    reader.join();
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_NE(published[0], published[1]);
    EXPECT_NE(published[1], published[2]);
    EXPECT_NE(published[2], published[3]);
}

// A thread's references count on a block of that thread: a theme handed on from a thread
// that has ended since, and from threads still reading, stays whole after every change.
TEST(ThemeThreads, AThemeTakenOnAThreadOutlivesTheThread)
{
    testkit::ThemeGuard guard;
    setThemeMode(QStringLiteral("dark"));
    ThemePtr kept;
    std::thread([&] { kept = useTheme(); }).join();
    setThemeMode(QStringLiteral("light"));
    setThemeMode(QStringLiteral("light"));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->palette.isDark());
    EXPECT_EQ(kept->palette.background.paper, darkPalette().background.paper);
    EXPECT_FALSE(useTheme()->palette.isDark());
    EXPECT_NE(kept.get(), useTheme().get());
}
