#include "corvane/report.h"

#include "corvane/errors.h"

#include <QMutex>
#include <cstdio>

namespace corvane {

namespace {

// Never destroyed: a worker thread may report while the process ends.
QMutex &reporterMutex()
{
    static QMutex *mutex = new QMutex;
    return *mutex;
}

Reporter &installed()
{
    static Reporter *reporter = new Reporter;
    return *reporter;
}

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

void reportError(const QString &where, std::exception_ptr error)
{
    const QString what = describe(error);
    Reporter reporter;
    {
        QMutexLocker lock(&reporterMutex());
        reporter = installed();
    }
    if (reporter) {
        reporter(where, what);
        return;
    }
    std::fprintf(stderr, "corvane: error in %s: %s\n", qPrintable(where), qPrintable(what));
}

Reporter setReporter(Reporter reporter)
{
    QMutexLocker lock(&reporterMutex());
    return std::exchange(installed(), std::move(reporter));
}

} // namespace corvane
