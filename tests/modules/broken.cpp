// A module whose body needs a framework name that no framework module provides. Copied under
// the name corvane.testing.throwing, it is a module whose entry throws a plain exception.
#include "corvane/host.h"

#include <QObject>

#include <stdexcept>

namespace {
int bodyRuns = 0;
}

extern "C" CORVANE_EXPORT int corvane_testing_broken_body_runs()
{
    return bodyRuns;
}

CORVANE_MODULE(broken, "corvane.testing.broken")
{
    ++bodyRuns;
    corvane::host::require(QStringLiteral("corvane.hooks"), {QStringLiteral("State")});
    corvane::host::require(QStringLiteral("corvane.hooks"), {QStringLiteral("useNothing")});
    module.addClass<QObject>();
}

extern "C" CORVANE_EXPORT const corvane::host::ModuleDescriptor *PyInit_throwing()
{
    throw std::runtime_error("entry failed");
}
