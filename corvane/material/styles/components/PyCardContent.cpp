// The theme's "PyCardContent" entry: the body of a card, padded like the header above it, on
// a transparent face, in the secondary text colour of Material card bodies.
#include "corvane/material/styles.h"

namespace corvane {
namespace {

Value cardContentStyles(const Palette &p)
{
    return Mapping{{"root", Mapping{{"backgroundColor", "transparent"}, {"color", p.text.secondary}, {"padding", 16}}}};
}

const bool registered = registerThemeComponent(QStringLiteral("PyCardContent"), &cardContentStyles);

} // namespace
} // namespace corvane
