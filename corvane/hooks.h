#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

#include <QObject>

#include <functional>
#include <utility>

namespace corvane {

// The framework's observable value. Application code sets it; every set emits
// valueChanged with the new value, equal or not.
class CORVANE_EXPORT State : public QObject
{
    Q_OBJECT
public:
    explicit State(Value initial = {}, QObject *parent = nullptr);

    Value value() const { return m_value; }
    void setValue(const Value &value);
    // Numbers States in the order they are made, never reused in the process (an address is).
    quint64 serial() const { return m_serial; }

Q_SIGNALS:
    void valueChanged(const corvane::Value &value);

private:
    Value m_value;
    quint64 m_serial;
};

using Setter = std::function<void(const Value &)>;

// A new State holding `initial`, owned by `owner`, and a setter for it. The setter
// does nothing once the State is gone.
CORVANE_EXPORT std::pair<State *, Setter> useState(const Value &initial, QObject *owner);

// Calls `callback` once, on the GUI thread, each time one of `deps` signals, for as long as
// `owner` lives. An error the callback raises is reported, never thrown into Qt.
CORVANE_EXPORT void useEffect(QObject *owner, std::function<void()> callback, const QList<State *> &deps);

// Connects `signal` of `sender` to `handler` with `owner` as context; errors are reported.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, const QObject *owner, const QString &where,
                                       Handler handler);

} // namespace corvane

#include "corvane/report.h"

template <class Sender, class Signal, class Handler>
QMetaObject::Connection corvane::connectGuarded(const Sender *sender, Signal signal, const QObject *owner,
                                                const QString &where, Handler handler)
{
    return QObject::connect(sender, signal, owner, [where, handler = std::move(handler)](auto &&...args) mutable {
        guarded(where, [&] { handler(std::forward<decltype(args)>(args)...); });
    });
}
