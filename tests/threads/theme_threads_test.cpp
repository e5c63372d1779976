#include "corvane/material/box.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgets/mirsol.h"
#include "support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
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

namespace {

// What a direct handler of the theme's State saw at one switch.
struct Switch
{
    QThread *thread;
    QString mode;
    QColor window; // the application palette's window colour as the State signalled
};

QColor windowOf(const Palette &palette)
{
    return qtPalette(palette).color(QPalette::Active, QPalette::Window);
}

} // namespace

// A switch made on a worker touches neither the application palette nor a widget there: it is
// handed to the GUI thread, which applies the worker's switches in the order they were made.
TEST(ThemeThreads, AWorkersSwitchIsAppliedOnTheGuiThreadInOrder)
{
    testkit::ThemeGuard guard;
    std::vector<Switch> seen;
    QObject receiver;
    QObject::connect(
        themeState(), &State::valueChanged, &receiver,
        [&](const Value &mode) {
            seen.push_back({QThread::currentThread(), mode.text(), QGuiApplication::palette().color(QPalette::Window)});
        },
        Qt::DirectConnection);
    const QStringList modes{QStringLiteral("dark"), QStringLiteral("light"), QStringLiteral("dark")};
    std::thread([&] {
        for (const QString &mode : modes)
            setThemeMode(mode);
    }).join();
    ASSERT_TRUE(testkit::waitUntil([&] { return seen.size() >= size_t(modes.size()); }));
    ASSERT_EQ(seen.size(), size_t(modes.size()));
    for (qsizetype i = 0; i < modes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].thread, QCoreApplication::instance()->thread());
        EXPECT_EQ(seen[i].mode, modes[i]);
        const Palette palette = modes[i] == QLatin1String("dark") ? darkPalette() : lightPalette();
        EXPECT_EQ(seen[i].window, windowOf(palette)) << "the palette is in place before the State signals";
    }
    EXPECT_TRUE(useTheme()->palette.isDark());
}

// A worker's refused switch is refused at once, on the worker, and nothing is handed on.
TEST(ThemeThreads, AWorkersRefusedSwitchRaisesOnTheWorker)
{
    testkit::ThemeGuard guard;
    Palette bad = darkPalette();
    bad.background.paper = QStringLiteral("no colour");
    // clang-format off
    const std::vector<std::pair<ThemePtr, QString>> cases{
        {nullptr, QStringLiteral("setTheme: no theme")},
        {makeTheme(bad), QStringLiteral("'no colour' is no colour")},
    };
    // clang-format on
    int emitted = 0;
    QObject receiver;
    QObject::connect(themeState(), &State::valueChanged, &receiver, [&] { ++emitted; });
    for (const auto &[theme, message] : cases) {
        QString raised;
        std::thread([&, theme = theme] {
            try {
                setTheme(theme);
            } catch (const ValueError &e) {
                raised = e.message();
            }
        }).join();
        EXPECT_TRUE(raised.contains(message)) << raised.toStdString();
    }
    testkit::settle();
    EXPECT_EQ(emitted, 0);
    EXPECT_FALSE(useTheme()->palette.isDark());
}

// Styled widgets on the GUI thread while a worker and the GUI thread both switch: every switch
// is applied once, and at the end the widgets, the application palette and the theme agree.
TEST(ThemeThreads, WidgetsStayWholeWhileAWorkerSwitchesBesideTheGuiThread)
{
    testkit::ThemeGuard guard;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Plain controls inside a box's sheet: Qt's sheet style polishes them with the palette.
    for (int i = 0; i < 20; ++i) {
        layout->addWidget(new LineEdit);
        layout->addWidget(new Box({.children = {new QCheckBox(QStringLiteral("plain")), new QLineEdit},
                                   .sx = Mapping{{"border", "1px solid red"}}}));
    }
    window.show();
    int applied = 0;
    QObject receiver;
    QObject::connect(themeState(), &State::valueChanged, &receiver, [&] { ++applied; });
    constexpr int perThread = 40;
    std::thread worker([] {
        for (int i = 0; i < perThread; ++i)
            setThemeMode(i % 2 ? QStringLiteral("light") : QStringLiteral("dark"));
    });
    for (int i = 0; i < perThread; ++i) {
        setThemeMode(i % 2 ? QStringLiteral("dark") : QStringLiteral("light"));
        QCoreApplication::processEvents();
        window.repaint();
    }
    worker.join();
    ASSERT_TRUE(testkit::waitUntil([&] { return applied >= 2 * perThread; }));
    testkit::settle();
    EXPECT_EQ(applied, 2 * perThread);
    const QColor expected = windowOf(useTheme()->palette);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), expected);
    const auto boxes = window.findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes)
        ASSERT_EQ(box->palette().color(QPalette::Window), expected);
}
