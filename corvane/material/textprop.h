#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

#include <QMetaObject>
#include <QObject>

#include <functional>

namespace corvane {

// Shows a text prop (text, a translatable callable, a State or none) through `show`: at once,
// and again each time a State given as the text changes. Showing another text drops the
// previous State's connection.
class CORVANE_EXPORT TextProp
{
public:
    using Show = std::function<void(const QString &text)>;

    void show(QObject *owner, const Value &text, Show display);
    Value value() const { return m_text; }

private:
    Value m_text;
    QMetaObject::Connection m_connection;
};

} // namespace corvane
