#pragma once

#include "corvane/export.h"

#include <QString>
#include <stdexcept>
#include <utility>

namespace corvane {

class Value;

// Base of every error the library raises out of constructors and setters.
class CORVANE_EXPORT Error : public std::runtime_error
{
public:
    explicit Error(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A value of a kind the argument does not take.
class CORVANE_EXPORT TypeError : public Error
{
public:
    using Error::Error;
};

// A value of the right kind that is not acceptable.
class CORVANE_EXPORT ValueError : public Error
{
public:
    using Error::Error;
};

// A prop refused by its setter's validation; names the widget and the prop.
class CORVANE_EXPORT ValidationError : public ValueError
{
public:
    // The message begins with `where` (the setter, "MenuItem._set_size"), or the file path.
    ValidationError(const QString &filePath, const QString &paramName, const QString &reason,
                    const QString &where = QString());
    QString filePath() const { return m_filePath; }
    QString paramName() const { return m_paramName; }

private:
    QString m_filePath;
    QString m_paramName;
};

// A missing key in a mapping (a theme entry, a style part).
class CORVANE_EXPORT KeyError : public Error
{
public:
    using Error::Error;
};

// A module or a name a module needs could not be found.
class CORVANE_EXPORT ImportError : public Error
{
public:
    using Error::Error;
};

// "<where>: <reason>", the one form of the messages the library raises; `where` names the class
// and the routine, "MenuItem._set_selected_keys" (the class alone for its constructor).
CORVANE_EXPORT QString errorText(QStringView where, const QString &reason);

// A TypeError "<where>: <what> must be <expected>, got <kind of got>".
CORVANE_EXPORT TypeError kindError(QStringView where, const QString &what, const QString &expected, const Value &got);

// Whether `message` begins with the "<Class>.<routine>: " (or "<Class>: ") of errorText.
CORVANE_EXPORT bool namesRoutine(const QString &message);

// Called in a catch block of a corvane::Error: raises it again, of the same kind, as
// errorText(where, its message) when the message names no routine yet, else as it stands.
[[noreturn]] CORVANE_EXPORT void raiseWithin(QStringView where);

// Runs `run()`. An error of the framework underneath ("missing key 'violet'") names no routine;
// this gives it the routine of the widget that ran into it ("CardHeader._set_stylesheet").
template <class F>
decltype(auto) within(QStringView where, F &&run)
{
    try {
        return std::forward<F>(run)();
    } catch (const Error &) {
        raiseWithin(where);
    }
}

} // namespace corvane
