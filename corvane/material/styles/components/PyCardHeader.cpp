// The theme's "PyCardHeader" entry: the header row of a card, with Material's 16 px padding
// on a transparent face, so that it takes the colour of the card it sits on.
#include "corvane/material/styles.h"

namespace corvane {
namespace {

Value cardHeaderStyles(const Palette &p)
{
    return Mapping{{"root", Mapping{{"backgroundColor", "transparent"}, {"color", p.text.primary}, {"padding", 16}}}};
}

const bool registered = registerThemeComponent(QStringLiteral("PyCardHeader"), &cardHeaderStyles);

} // namespace
} // namespace corvane
