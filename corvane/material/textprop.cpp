#include "corvane/material/textprop.h"

#include "corvane/hooks.h"
#include "corvane/material/widgetkit.h"

namespace corvane {

void TextProp::show(QObject *owner, const Value &text, Show display)
{
    // Translated first: a text that fails leaves the shown one and the State followed as they were.
    // A callable text may delete the owner: nothing of it is touched then.
    const std::optional<QString> shown = textFor(owner, text);
    if (!shown)
        return;
    QObject::disconnect(m_connection);
    m_text = text;
    display(*shown);
    if (State *state = text.state()) {
        const QString where = QStringLiteral("text of %1").arg(QLatin1String(owner->metaObject()->className()));
        m_connection = connectGuarded(state, &State::valueChanged, owner, where, [owner, display](const Value &v) {
            if (const std::optional<QString> shown = textFor(owner, v))
                display(*shown);
        });
    }
}

} // namespace corvane
