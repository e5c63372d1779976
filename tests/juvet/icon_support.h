#pragma once

// Helpers for the list item icon tests: themes with a root of the test's own, the sheet
// layout, and waiting on the event loop.

#include "corvane/material/list/juvet.h"
#include "corvane/material/styles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <mutex>

#include <ostream>

// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
namespace corvane {
inline void PrintTo(const Value &v, std::ostream *os)
{
    *os << v.repr().toStdString();
}
} // namespace corvane

namespace juvettest {

using namespace corvane;

// The light theme with its "PyListItemIcon" root replaced.
inline ThemePtr themeWithRoot(std::function<Value(const Value &)> root, const Palette &palette = lightPalette())
{
    auto theme = std::make_shared<Theme>(*makeTheme(palette));
    theme->components.insert(QStringLiteral("PyListItemIcon"),
                             ComponentEntry(Mapping{{"styles", Mapping{{"root", Callable::from(std::move(root))}}}}));
    return theme;
}

// An icon's sheet: the theme rule and the sx rule on lines of their own.
inline QString sheet(const QString &themeRule, const QString &sxRule = QString())
{
    return "\n" + QString(12, ' ') + themeRule + "\n" + QString(12, ' ') + sxRule + "\n" + QString(8, ' ');
}

// The built-in theme's rule for an icon without a colour option.
inline QString defaultRule(const QString &selector, const Palette &palette = lightPalette())
{
    return selector + " { min-width: 36px; color: " + palette.text.secondary + "; background-color: transparent; }";
}

// Processes events until `done` holds or five seconds have passed.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Runs the turns of the event loop that a deferred restyle takes (timer, then task).
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A gate a worker waits at until the test opens it.
class Gate
{
public:
    void wait()
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    bool someoneWaiting(int timeoutMs = 5000)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_waiting > 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
};

} // namespace juvettest
