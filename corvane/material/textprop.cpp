#include "corvane/material/textprop.h"

#include "corvane/hooks.h"
#include "corvane/utils/translator.h"

namespace corvane {

void TextProp::show(QObject *owner, const Value &text, Show display)
{
    QObject::disconnect(m_connection);
    m_text = text;
    display(getTranslatedText(text));
    if (State *state = text.state()) {
        const QString where = QStringLiteral("text of %1").arg(QLatin1String(owner->metaObject()->className()));
        m_connection = connectGuarded(state, &State::valueChanged, owner, where,
                                      [display](const Value &v) { display(getTranslatedText(v)); });
    }
}

} // namespace corvane
