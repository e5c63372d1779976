// A module whose body needs a framework name that no framework module provides.
#include "corvane/host.h"

#include <QObject>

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
