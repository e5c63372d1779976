#pragma once

#include "corvane/export.h"

#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace corvane {

// The one place an error goes when it cannot leave: a Qt signal, event, timer or
// thread boundary. By default it is written to standard error.
using Reporter = std::function<void(const QString &where, const QString &what)>;

// Never throws: what a reporter throws is caught, and the report goes to standard error.
CORVANE_EXPORT void reportError(const QString &where, std::exception_ptr error) noexcept;
// Installs a reporter (tests capture reports with it) and returns the previous one.
// An empty reporter restores the default.
CORVANE_EXPORT Reporter setReporter(Reporter reporter);

// Runs `f` and reports whatever it throws; returns whether it completed.
template <class F>
bool guarded(const QString &where, F &&f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        reportError(where, std::current_exception());
        return false;
    }
}

} // namespace corvane
