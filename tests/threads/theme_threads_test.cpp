#include "corvane/material/styles.h"
#include "support.h"

#include <QCoreApplication>
#include <atomic>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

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
