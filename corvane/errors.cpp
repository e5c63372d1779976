#include "corvane/errors.h"

#include "corvane/value.h"

namespace corvane {

Error::Error(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

ValidationError::ValidationError(const QString &filePath, const QString &paramName, const QString &reason,
                                 const QString &where)
    : ValueError(
        QStringLiteral("%1: invalid value for '%2': %3").arg(where.isEmpty() ? filePath : where, paramName, reason))
    , m_filePath(filePath)
    , m_paramName(paramName)
{
}

QString errorText(QStringView where, const QString &reason)
{
    return where.toString() + QStringLiteral(": ") + reason;
}

TypeError kindError(QStringView where, const QString &what, const QString &expected, const Value &got)
{
    return TypeError(
        errorText(where, QStringLiteral("%1 must be %2, got %3").arg(what, expected, kindName(got.kind()))));
}

} // namespace corvane
