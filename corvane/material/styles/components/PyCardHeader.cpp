// The theme's "PyCardHeader" entry: the header row of a card, with Material's 16 px padding
// on a transparent face, so that it takes the colour of the card it sits on. It sets no text
// colour: a frame's sheet colour reaches none of the labels inside it, which draw in the
// palette's colours (the theme's text colours). So the entry is the same in both themes, and a
// theme switch leaves the header's sheet as it is.
#include "corvane/material/styles.h"

namespace corvane {
namespace {

Value cardHeaderStyles(const Palette &)
{
    return Mapping{{"root", Mapping{{"backgroundColor", "transparent"}, {"padding", 16}}}};
}

const bool registered = registerThemeComponent(QStringLiteral("PyCardHeader"), &cardHeaderStyles);

} // namespace
} // namespace corvane
