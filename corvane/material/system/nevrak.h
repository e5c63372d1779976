#pragma once

#include "corvane/export.h"

#include <QString>

namespace corvane {

// Colour helpers on colour texts that QColor accepts; both return "rgba(r, g, b, a)" text,
// which a style sheet accepts too.

// The colour with its opacity replaced by `opacity` (0 to 1, clamped).
CORVANE_EXPORT QString alpha(const QString &colour, double opacity);
// The colour mixed towards white by `amount` (0 keeps it, 1 gives white; clamped).
CORVANE_EXPORT QString lighten_hex(const QString &colour, double amount);

} // namespace corvane
