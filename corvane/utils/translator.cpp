/*
 * Turns a text prop into display text by switching on the kind of its current value.
 */
#include "corvane/utils/translator.h"

#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"

namespace corvane {

QString getTranslatedText(const Value &text)
{
    const Value v = text.current();
    switch (v.kind()) {
    case Kind::None: return QString();
    case Kind::Text: return v.text();
    case Kind::Callable: return translate(v);
    // Other kinds show their repr: integer 3 gives "3", boolean true gives "True".
    default: return v.repr();
    }
}

namespace {
const bool registered =
    host::registerNames(QStringLiteral("corvane.utils.translator"), {QStringLiteral("getTranslatedText")});
} // namespace

} // namespace corvane
