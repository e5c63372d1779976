/*
 * Implements observable values and the helpers that make and watch them. A set stores the value
 * and emits valueChanged, which runs the callbacks tied to that State.
 */
#include "corvane/hooks.h"

#include "corvane/host.h"

#include <atomic>

namespace corvane {

namespace {
// Atomic, so States made on different threads still get different numbers; the first gets 1.
std::atomic<quint64> stateSerials{0};
} // namespace

State::State(Value initial, QObject *parent)
    : QObject(parent)
    , m_value(std::move(initial))
    , m_serial(++stateSerials)
{
}

void State::setValue(const Value &value)
{
    m_value = value;
    Q_EMIT valueChanged(m_value);
}

std::pair<State *, Setter> useState(const Value &initial, QObject *owner)
{
    // The setter may outlive the State, which goes with its owner; QPointer then reads as null.
    QPointer<State> state = new State(initial, owner);
    return {state.data(), [state](const Value &v) {
                if (state)
                    state->setValue(v);
            }};
}

void useEffect(QObject *owner, std::function<void()> callback, const QList<State *> &deps)
{
    const QString where = QStringLiteral("effect of %1").arg(QLatin1String(owner->metaObject()->className()));
    // Each entry gets its own connection, so a State listed twice runs the callback twice per set.
    for (State *dep : deps)
        connectGuarded(dep, &State::valueChanged, owner, where, [callback](const Value &) { callback(); });
}

namespace {
const bool registered =
    host::registerNames(QStringLiteral("corvane.hooks"),
                        {QStringLiteral("State"), QStringLiteral("useState"), QStringLiteral("useEffect")});
} // namespace

} // namespace corvane
