/*
 * Makes stray error reports and Qt warnings fail the running test, lets a test capture those it
 * expects, and adds helpers for themes, pixels, the event loop and threads. A report goes to the
 * one installed reporter, so a ReportCapture works by replacing it; a warning goes to a single
 * message handler, which looks for a taker among the live WarningCaptures. Both can arrive on any
 * thread, hence the mutexes and atomics. What arrives while no test runs is remembered in a flag
 * instead.
 */
#include "support.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdio>

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload has to live in Value's
// namespace.
void corvane::PrintTo(const Value &v, std::ostream *os)
{
    *os << v.repr().toStdString();
}

namespace corvane::testkit {

// ---- error reports ----

struct ReportCapture::Shared
{
    QMutex mutex;
    QStringList reports;
};

ReportCapture::ReportCapture()
    : m_shared(std::make_shared<Shared>())
{
    // The lambda owns a share of the state and doesn't hold `this`, so a report still under way on
    // another thread when the capture ends writes to live memory.
    m_previous = setReporter([shared = m_shared](const QString &where, const QString &what) {
        QMutexLocker lock(&shared->mutex);
        shared->reports << where + QStringLiteral(": ") + what;
    });
}

ReportCapture::~ReportCapture()
{
    // Nested captures must end in reverse order. With A, then B inside it, ending A first would
    // cut B off, and ending B would then put A's reporter back for good.
    setReporter(m_previous);
}

QStringList ReportCapture::reports() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->reports;
}

namespace {
std::atomic<bool> outsideTests{false};
} // namespace

void failOnReport(const QString &where, const QString &what)
{
    const std::string text = (where + QStringLiteral(": ") + what).toStdString();
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << "an error report that the test did not capture: " << text;
        return;
    }
    outsideTests = true;
    std::fprintf(stderr, "an error report outside every test: %s\n", text.c_str());
}

bool reportedOutsideTests()
{
    return outsideTests;
}

// ---- Qt warnings ----

struct WarningCapture::Shared
{
    QRegularExpression pattern;
    // Guards `warnings` only: `pattern` is set before the capture joins the live list and is just
    // read from then on.
    QMutex mutex;
    QStringList warnings;
};

namespace {

// The live captures, innermost last.
struct Captures
{
    QMutex mutex;
    QList<std::shared_ptr<WarningCapture::Shared>> live;
};

Captures &captures()
{
    static Captures *c = new Captures; // never destroyed: Qt may warn while the process ends
    return *c;
}

std::atomic<bool> warnedOutside{false};

// What the platform says it does not provide (the offscreen platform has no window manager to
// raise a window or take size hints; a container may have no runtime directory): not a fault of
// the code under test.
bool platformNotice(const QString &message)
{
    return message.startsWith(QLatin1String("This plugin does not support "))
        || message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

bool captured(const QString &message)
{
    // Holds the state alive once the list's lock is released, even if its WarningCapture is
    // destroyed before the message is stored.
    std::shared_ptr<WarningCapture::Shared> taker;
    {
        Captures &c = captures();
        QMutexLocker lock(&c.mutex);
        for (auto it = c.live.crbegin(); it != c.live.crend(); ++it) {
            if ((*it)->pattern.match(message).hasMatch()) {
                taker = *it;
                break;
            }
        }
    }
    if (!taker)
        return false;
    // The list's lock is already released here, so the two mutexes are never held together.
    QMutexLocker lock(&taker->mutex);
    taker->warnings << message;
    return true;
}

QtMessageHandler printer = nullptr; // the handler before ours, which prints

void failOnWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool warning = type == QtWarningMsg || type == QtCriticalMsg;
    if (warning && !platformNotice(message)) {
        if (captured(message))
            return;
        const std::string text = message.toStdString();
        if (::testing::UnitTest::GetInstance()->current_test_info()) {
            ADD_FAILURE() << "a Qt warning that the test did not expect: " << text;
        } else {
            warnedOutside = true;
            // Only a heading: the message itself comes from the `printer` call below.
            std::fprintf(stderr, "a Qt warning outside every test:\n");
        }
    }
    printer(type, context, message);
}

} // namespace

WarningCapture::WarningCapture(const QString &pattern)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->pattern.setPattern(pattern);
    Captures &c = captures();
    QMutexLocker lock(&c.mutex);
    c.live << m_shared;
}

WarningCapture::~WarningCapture()
{
    Captures &c = captures();
    QMutexLocker lock(&c.mutex);
    // Found by pointer, not by position, so these captures may end in any order.
    c.live.removeOne(m_shared);
}

QStringList WarningCapture::warnings() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->warnings;
}

void failOnWarnings()
{
    // Call this once: a second call would store failOnWarning as its own `printer`, which would
    // then call itself without end.
    printer = qInstallMessageHandler(&failOnWarning);
}

bool warnedOutsideTests()
{
    return warnedOutside;
}

// ---- programs ----

QString runPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/corvane-run");
}

// ---- themes ----

ThemeGuard::~ThemeGuard()
{
    setThemeMode(QStringLiteral("light"));
}

ThemePtr themeWith(const QString &key, const Value &styles, const Palette &palette)
{
    // Changes a copy, so the theme that makeTheme returned keeps its components.
    auto theme = std::make_shared<Theme>(*makeTheme(palette));
    theme->components.insert(key, ComponentEntry(Mapping{{"styles", styles}}));
    return theme;
}

ThemePtr themeWithout(const QString &key, const Palette &palette)
{
    auto theme = std::make_shared<Theme>(*makeTheme(palette));
    theme->components.remove(key);
    return theme;
}

// ---- pixels ----

QImage render(QWidget *widget, QColor background)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    // A new QImage is uninitialised; filling it makes whatever the widget leaves unpainted show as
    // `background`.
    image.fill(background);
    widget->render(&image);
    return image;
}

QRgb pixelOf(QWidget &widget)
{
    return widget.grab().toImage().pixel(widget.width() / 2, widget.height() / 2);
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    // With tolerance 1, a red of 254 passes for 255 and 253 does not; an alpha of 254 against 255
    // fails at any tolerance.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && a.alpha() == b.alpha();
}

::testing::AssertionResult pixelIs(const QImage &image, int x, int y, const QColor &expected, int tolerance)
{
    const QColor got = image.pixelColor(x, y);
    if (near(got, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got.name().toStdString()
                                         << ", expected " << expected.name().toStdString();
}

// ---- the event loop, animations and threads ----

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // `done` is asked before the clock, so a condition that already holds succeeds without
    // processing events, even with a timeout of 0.
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Gives other threads time to run and keeps the loop from spinning when no events are
        // pending.
        QThread::msleep(1);
    }
    return true;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void holdAt(QAbstractAnimation *animation, int ms)
{
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE(animation->state(), QAbstractAnimation::Stopped);
    // Paused first, or the running animation would move on from `ms` with the next tick.
    animation->pause();
    animation->setCurrentTime(ms);
}

StyleChanges::StyleChanges(QWidget *widget)
{
    widget->installEventFilter(this);
}

bool StyleChanges::eventFilter(QObject *, QEvent *event)
{
    count += event->type() == QEvent::StyleChange;
    // Only counts: returning false lets the event go on to the widget.
    return false;
}

void Gate::wait()
{
    std::unique_lock lock(m_mutex);
    // Counted before notifying, so that someoneWaiting wakes to the new value. The count never
    // goes down: it tells that a worker has arrived, not that one is still held.
    ++m_waiting;
    m_changed.notify_all();
    // Returns at once if the gate is already open; nothing closes it again.
    m_changed.wait(lock, [this] { return m_open; });
}

void Gate::open()
{
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

bool Gate::someoneWaiting(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    // True at once if a worker came earlier, false if none has come when the time is up.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_waiting > 0; });
}

} // namespace corvane::testkit
