// The theme's entry for list item icons: the icon slot keeps a minimum width so that the
// texts of a list line up, and takes the secondary text colour unless the icon's own options
// (its owner state) name a colour.
#include "corvane/material/styles.h"

namespace {

corvane::Value listItemIconStyles(const corvane::Palette &palette)
{
    using corvane::Mapping;
    using corvane::Value;
    const QString fallback = palette.text.secondary;
    auto root = [fallback](const Value &ownerState) -> Value {
        const Value color =
            ownerState.is(corvane::Kind::Mapping) ? ownerState.mapping().value(QStringLiteral("color")) : Value();
        return Mapping{{QStringLiteral("minWidth"), 36},
                       {QStringLiteral("color"),
                        color.is(corvane::Kind::Text) || color.is(corvane::Kind::Colour) ? color : Value(fallback)},
                       {QStringLiteral("backgroundColor"), QStringLiteral("transparent")}};
    };
    return Mapping{{QStringLiteral("root"), corvane::Callable::from(root)}};
}

const bool registered = corvane::registerThemeComponent(QStringLiteral("PyListItemIcon"), listItemIconStyles);

} // namespace
