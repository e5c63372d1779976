#include "support.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdio>

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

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
    m_previous = setReporter([shared = m_shared](const QString &where, const QString &what) {
        QMutexLocker lock(&shared->mutex);
        shared->reports << where + QStringLiteral(": ") + what;
    });
}

ReportCapture::~ReportCapture()
{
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
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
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
    ASSERT_NE(animation->state(), QAbstractAnimation::Stopped);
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
    return false;
}

void Gate::wait()
{
    std::unique_lock lock(m_mutex);
    ++m_waiting;
    m_changed.notify_all();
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
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_waiting > 0; });
}

} // namespace corvane::testkit
