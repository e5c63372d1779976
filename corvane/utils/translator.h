#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

namespace corvane {

// The display text of a text prop as it was given: text as it is, a callable translated,
// a State through its current value, none as empty text.
CORVANE_EXPORT QString getTranslatedText(const Value &text);

} // namespace corvane
