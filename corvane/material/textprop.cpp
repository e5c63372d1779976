#include "corvane/material/textprop.h"

#include "corvane/hooks.h"
#include "corvane/utils/translator.h"

namespace corvane {

void TextProp::show(QObject *owner, const Value &text, Show display)
{
    // Translated first: a text that fails leaves the shown one and the State followed as they were.
    const QString shown = getTranslatedText(text);
    QObject::disconnect(m_connection);
    m_text = text;
    display(shown);
    if (State *state = text.state()) {
        const QString where = QStringLiteral("text of %1").arg(QLatin1String(owner->metaObject()->className()));
        m_connection = connectGuarded(state, &State::valueChanged, owner, where,
                                      [display](const Value &v) { display(getTranslatedText(v)); });
    }
}

} // namespace corvane
