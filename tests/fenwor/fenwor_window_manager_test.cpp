// The title bar and the dialog against a real X11 window manager, which applies maximise and restore some
// time after the window asks (offscreen applies them at once and hides what goes wrong in
// between). Run under an X server with a window manager (xvfb-run with openbox, say) and
// QT_QPA_PLATFORM=xcb (.ci/run does); anywhere else every test skips itself.
#include "corvane/application.h"
#include "corvane/material/dialog/lorvan.h"
#include "corvane/material/fenwor/fenwor.h"
#include "support.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using corvane::testkit::waitUntil;

namespace {

std::string str(const QRect &r)
{
    return QStringLiteral("(%1, %2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}
std::string str(const QPoint &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()).toStdString();
}

// Whether a window manager runs: it frames a decorated window once it is shown.
bool windowManagerRuns()
{
    static const bool runs = [] {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return false;
        QWidget probe;
        probe.setGeometry(10, 10, 120, 80);
        probe.show();
        const bool framed =
            waitUntil([&] { return probe.windowHandle() && !probe.windowHandle()->frameMargins().isNull(); }, 3000);
        probe.hide();
        return framed;
    }();
    return runs;
}

// Waits until `done` has held for `stableMs` on end: the window manager may answer a request
// in more than one step.
bool settlesTo(const std::function<bool()> &done, int stableMs = 300, int timeoutMs = 5000)
{
    QElapsedTimer held;
    return waitUntil(
               [&] {
                   if (!done()) {
                       held.invalidate();
                       return false;
                   }
                   if (!held.isValid())
                       held.start();
                   return held.elapsed() >= stableMs;
               },
               timeoutMs)
        && done();
}

class WindowFrameUnderAWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!windowManagerRuns()) {
            // CI sets CORVANE_EXPECT_WINDOW_MANAGER where it has started one: there, none is a fault.
            if (qEnvironmentVariableIsSet("CORVANE_EXPECT_WINDOW_MANAGER"))
                FAIL() << "no X11 window manager answered (QT_QPA_PLATFORM=xcb)";
            GTEST_SKIP() << "needs an X11 display with a window manager (QT_QPA_PLATFORM=xcb)";
        }
        window = std::make_unique<QWidget>();
        window->setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        name = new QLabel("app");
        bar = new TitleBar({.children = name});
        layout->addWidget(bar);
        layout->addStretch();
        window->setGeometry(normal);
        corvane::setMainWindow(window.get());
        window->show();
        ASSERT_TRUE(settlesTo([&] { return window->geometry() == normal; })) << "placed at " << str(window->geometry());
    }
    void TearDown() override { corvane::setMainWindow(nullptr); }

    // A move over the bar's widget with the left button held, the pointer itself put there first
    // (the drag step reads the pointer's position too).
    void dragTo(QPoint global)
    {
        QCursor::setPos(global);
        QMouseEvent move(QEvent::MouseMove, QPointF(name->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(name, &move);
        QCoreApplication::processEvents();
    }

    const QRect normal{200, 150, 600, 300};
    std::unique_ptr<QWidget> window;
    QLabel *name = nullptr;
    TitleBar *bar = nullptr;
};

} // namespace

TEST_F(WindowFrameUnderAWindowManager, DraggingAMaximisedWindowBringsItBackAtItsSizeUnderThePointer)
{
    bar->maximize_restore();
    const QRect available = window->screen()->availableGeometry();
    ASSERT_TRUE(settlesTo([&] { return window->isMaximized() && window->size() == available.size(); }))
        << "maximised to " << str(window->geometry());

    // The press the application records, then a drag to the right and down, step by step.
    QPoint pointer = available.topLeft() + QPoint(available.width() * 3 / 4, 20);
    QCursor::setPos(pointer);
    corvane::setDragPos(window.get(), pointer);
    for (int step = 0; step < 8; ++step)
        dragTo(pointer += QPoint(6, 4));

    ASSERT_TRUE(settlesTo([&] { return !window->isMaximized() && window->size() == normal.size(); }))
        << "restored to " << str(window->geometry());
    // Under the pointer, which is over the bar, at the same fraction of its width.
    EXPECT_TRUE(window->geometry().contains(pointer)) << str(window->geometry()) << " pointer " << str(pointer);
    const QPoint inBar = bar->mapFromGlobal(pointer);
    EXPECT_TRUE(bar->rect().contains(inBar)) << "at " << str(inBar) << " of the bar";
    EXPECT_NEAR(double(inBar.x()) / bar->width(), 0.75, 0.05);
    // Its close button is on the screen.
    const QRect close(bar->close_button->mapToGlobal(QPoint(0, 0)), bar->close_button->size());
    EXPECT_TRUE(available.contains(close)) << str(close);

    // The drag goes on from there, following the pointer.
    const QPoint before = window->pos();
    dragTo(pointer + QPoint(-30, 10));
    EXPECT_TRUE(settlesTo([&] { return window->pos() == before + QPoint(-30, 10); })) << str(window->pos());
    EXPECT_EQ(window->size(), normal.size());
}

TEST_F(WindowFrameUnderAWindowManager, MaximiseAndRestoreReturnToTheNormalGeometry)
{
    bar->maximize_restore();
    ASSERT_TRUE(settlesTo([&] { return window->isMaximized() && window->size() != normal.size(); }));
    EXPECT_EQ(TitleBar::_old_size, normal.size());
    bar->maximize_restore();
    EXPECT_TRUE(settlesTo([&] { return !window->isMaximized() && window->geometry() == normal; }))
        << str(window->geometry());
}

TEST_F(WindowFrameUnderAWindowManager, ADialogCoversTheWindowWhereverItIs)
{
    QPointer<DialogBase> dialog = new DialogBase(window.get());
    dialog->show();
    EXPECT_TRUE(settlesTo([&] { return dialog->geometry() == window->geometry(); }))
        << str(dialog->geometry()) << " over " << str(window->geometry());

    window->move(260, 190);
    EXPECT_TRUE(settlesTo([&] { return window->pos() == QPoint(260, 190); })) << str(window->geometry());
    EXPECT_TRUE(settlesTo([&] { return dialog->geometry() == window->geometry(); }))
        << str(dialog->geometry()) << " over " << str(window->geometry());
    dialog->hide();
}
