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

void writeToStandardError(const QString &where, const QString &what)
{
    std::fprintf(stderr, "corvane: error in %s: %s\n", qPrintable(where), qPrintable(what));
}

} // namespace

void reportError(const QString &where, std::exception_ptr error) noexcept
{
    try {
        // An error that names its routine already ("GroupBox._set_stylesheet: ...") is reported
        // under it once, not twice.
        QString what = describe(error);
        if (what.startsWith(where) && QStringView(what).sliced(where.size()).startsWith(u": "))
            what.remove(0, where.size() + 2);
        Reporter reporter;
        {
            QMutexLocker lock(&reporterMutex());
            reporter = installed();
        }
        if (!reporter) {
            writeToStandardError(where, what);
            return;
        }
        // A reporter that fails loses nothing: the report, and why the reporter failed, go
        // to standard error instead.
        try {
            reporter(where, what);
        } catch (...) {
            writeToStandardError(where, what);
            writeToStandardError(QStringLiteral("the reporter"), describe(std::current_exception()));
        }
    } catch (...) {
        // Out of memory while describing: nothing is left to report with.
    }
}

Reporter setReporter(Reporter reporter)
{
    QMutexLocker lock(&reporterMutex());
    return std::exchange(installed(), std::move(reporter));
}

} // namespace corvane
