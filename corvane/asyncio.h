#pragma once

#include "corvane/export.h"

#include <exception>
#include <functional>
#include <memory>

// The application's loop for asynchronous tasks. It runs on the GUI thread beside the Qt
// event loop: a task started with create_task() runs in a later turn of the Qt event loop,
// unless it was cancelled first. A task's error ends that task and is kept in it (and
// reported); it never reaches Qt's dispatch.
namespace corvane::asyncio {

class CORVANE_EXPORT Task
{
public:
    using Routine = std::function<void()>;

    explicit Task(Routine routine);
    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;

    // Ran to its end, ended with an error, or was cancelled.
    bool done() const { return m_status != Status::Pending && m_status != Status::Running; }
    bool cancelled() const { return m_status == Status::Cancelled; }
    // Cancels a task that has not started; returns whether it did.
    bool cancel();
    // The error the task ended with, or null.
    std::exception_ptr exception() const { return m_error; }

private:
    friend class Loop;
    enum class Status { Pending, Running, Finished, Failed, Cancelled };
    void run();

    Routine m_routine;
    Status m_status = Status::Pending;
    std::exception_ptr m_error;
};

using TaskPtr = std::shared_ptr<Task>;

// Starts `routine` as a task on the loop (GUI thread only).
CORVANE_EXPORT TaskPtr create_task(Task::Routine routine);

// Holding the loop keeps started tasks waiting until every hold is released (tests use it to
// look at the state between a task's start and its run).
CORVANE_EXPORT void holdLoop();
CORVANE_EXPORT void releaseLoop();
// Tasks started and not yet run or cancelled.
CORVANE_EXPORT int pendingTasks();

class LoopHold
{
public:
    LoopHold() { holdLoop(); }
    ~LoopHold() { releaseLoop(); }
    LoopHold(const LoopHold &) = delete;
    LoopHold &operator=(const LoopHold &) = delete;
};

} // namespace corvane::asyncio
