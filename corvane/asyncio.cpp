#include "corvane/asyncio.h"

#include "corvane/host.h"
#include "corvane/report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <deque>
#include <utility>

namespace corvane::asyncio {

Task::Task(Routine routine)
    : m_routine(std::move(routine))
{
}

bool Task::cancel()
{
    if (m_status != Status::Pending)
        return false;
    m_status = Status::Cancelled;
    m_routine = nullptr; // let go of what the routine holds
    return true;
}

void Task::run()
{
    if (m_status != Status::Pending)
        return;
    m_status = Status::Running;
    try {
        m_routine();
        m_status = Status::Finished;
    } catch (...) {
        m_error = std::current_exception();
        m_status = Status::Failed;
        reportError(QStringLiteral("asynchronous task"), m_error);
    }
    m_routine = nullptr;
}

// The loop: a queue of started tasks drained from a posted wake-up on the GUI thread. Tasks
// started while a batch runs wait for the next turn.
class Loop : public QObject
{
    // At most one wake-up is posted at a time. Qt may drop a posted event without delivering
    // it (an application object that ends with it queued deletes it): whichever comes first,
    // delivery or deletion, lets the next start post again, so a lost wake-up never stops the loop.
    class WakeUp : public QEvent
    {
    public:
        explicit WakeUp(Loop *loop)
            : QEvent(QEvent::User)
            , m_loop(loop)
        {
        }
        ~WakeUp() override { disarm(); }
        void disarm()
        {
            if (std::exchange(m_armed, false))
                m_loop->m_scheduled = false;
        }

    private:
        Loop *m_loop;
        bool m_armed = true;
    };

public:
    static Loop &instance()
    {
        // Never destroyed: tasks may be started until the very end of the application.
        static Loop *loop = [] {
            auto *l = new Loop;
            if (QCoreApplication *app = QCoreApplication::instance())
                l->moveToThread(app->thread());
            return l;
        }();
        return *loop;
    }

    void start(const TaskPtr &task)
    {
        Q_ASSERT(QThread::currentThread() == thread());
        m_ready.push_back(task);
        schedule();
    }

    void hold() { ++m_holds; }
    void release()
    {
        Q_ASSERT(m_holds > 0);
        if (--m_holds == 0)
            schedule();
    }

    int pending() const
    {
        int n = 0;
        for (const TaskPtr &t : m_ready)
            n += t->done() ? 0 : 1;
        return n;
    }

private:
    void schedule()
    {
        if (m_scheduled || m_holds > 0 || m_ready.empty())
            return;
        m_scheduled = true;
        QCoreApplication::postEvent(this, new WakeUp(this));
    }

    void customEvent(QEvent *event) override
    {
        static_cast<WakeUp *>(event)->disarm();
        runReady();
    }

    void runReady()
    {
        if (m_holds > 0)
            return;
        std::deque<TaskPtr> batch;
        batch.swap(m_ready);
        for (const TaskPtr &task : batch)
            task->run();
        schedule();
    }

    std::deque<TaskPtr> m_ready;
    int m_holds = 0;
    bool m_scheduled = false;
};

TaskPtr create_task(Task::Routine routine)
{
    auto task = std::make_shared<Task>(std::move(routine));
    Loop::instance().start(task);
    return task;
}

void holdLoop()
{
    Loop::instance().hold();
}

void releaseLoop()
{
    Loop::instance().release();
}

int pendingTasks()
{
    return Loop::instance().pending();
}

namespace {
const bool registered =
    host::registerNames(QStringLiteral("corvane.asyncio"), {QStringLiteral("create_task"), QStringLiteral("Task")});
} // namespace

} // namespace corvane::asyncio
