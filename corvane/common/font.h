#pragma once

#include "corvane/export.h"

#include <QFont>

namespace corvane {

// The framework's text font: the application font's family at `pixelSize` pixels and
// `weight`. Fonts are made once per size and weight and served from a cache after that
// (cheap enough to call for every painted cell). GUI thread.
CORVANE_EXPORT QFont getFont(int pixelSize = 14, QFont::Weight weight = QFont::Normal);

} // namespace corvane
