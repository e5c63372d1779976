/*
 * Builds the library's error messages in one form and adds a routine name to errors that lack one.
 * raiseWithin rethrows the exception in flight to learn its type, then lets it go on or raises a
 * new one of that type with the prefix.
 */
#include "corvane/errors.h"

#include "corvane/value.h"

#include <QRegularExpression>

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

bool namesRoutine(const QString &message)
{
    // Matches "MenuItem._set_size: " and "MenuItem: ", but not "missing key 'violet'", where no
    // colon follows the first word.
    static const QRegularExpression routine(QStringLiteral("^[A-Za-z_]\\w*(\\.\\w+)?: "));
    return routine.match(message).hasMatch();
}

void raiseWithin(QStringView where)
{
    const auto again = [where]<class E>(const E &e) {
        if (namesRoutine(e.message()))
            throw;
        throw E(errorText(where, e.message()));
    };
    try {
        throw;
    } catch (const ValidationError &) {
        // Its message already starts with a place, and one text could not rebuild it. This handler
        // must stand before the one for ValueError, its base.
        throw;
    } catch (const KeyError &e) {
        again(e);
    } catch (const TypeError &e) {
        again(e);
    } catch (const ValueError &e) {
        again(e);
    } catch (const ImportError &e) {
        again(e);
    } catch (const Error &e) {
        again(e);
    }
    throw; // unreachable: raiseWithin runs only in a catch block of an Error
}

} // namespace corvane
