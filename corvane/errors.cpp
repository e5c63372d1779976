#include "corvane/errors.h"

namespace corvane {

Error::Error(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

ValidationError::ValidationError(const QString &filePath, const QString &paramName,
                                 const QString &reason, const QString &where)
    : ValueError(QStringLiteral("%1: invalid value for '%2': %3")
                     .arg(where.isEmpty() ? filePath : where, paramName, reason))
    , m_filePath(filePath)
    , m_paramName(paramName)
{
}

} // namespace corvane
