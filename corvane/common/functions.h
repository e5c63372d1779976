#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace corvane {

// Helpers for applications built on the framework.
class CORVANE_EXPORT Functions
{
public:
    // The resource path of one of the framework's SVG icons, from its file name
    // ("icon_settings.svg"). The name is not checked: an unknown one gives a path that draws nothing.
    static QString set_svg_icon(const QString &icon_name);
};

// The application's global store: named values shared across the application. Its entry
// "theme" holds the mode of the theme in effect ("light", "dark") and follows every theme change.
class CORVANE_EXPORT Store : public QObject
{
    Q_OBJECT
public:
    using Selector = std::function<Value(const Mapping &state)>;
    using Callback = std::function<void(const Value &selected)>;

    explicit Store(Mapping initial = {}, QObject *parent = nullptr);

    Mapping state() const { return m_state; }
    // Sets one entry of the state (GUI thread), then runs every registration whose selected
    // value differs from the one it last saw.
    void set(const QString &key, const Value &value);

    // Runs `callback` with the selected value each time the value that `selector` picks from the
    // state changes; not at registration. The registration ends when `owner` is destroyed, so a
    // destroyed owner is never called. What the selector or callback raises is reported, never
    // thrown into `set`. Raises ValueError without an owner.
    void autorun(Selector selector, const QObject *owner, Callback callback);

Q_SIGNALS:
    void stateChanged();

private:
    Mapping m_state;
};

// The global store, made on first use on the GUI thread and kept for the process.
CORVANE_EXPORT Store *store();

} // namespace corvane
