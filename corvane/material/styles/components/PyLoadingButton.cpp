// The theme's entry for loading buttons: where the indicator stands from the button's edge,
// for the soft (text) variant by the button's size, and for small buttons.
#include "corvane/material/styles.h"

namespace corvane {
namespace {

Mapping indicatorOffsets(int offset)
{
    return Mapping{{"loadingIndicatorStart", Mapping{{"left", offset}}},
                   {"loadingIndicatorEnd", Mapping{{"right", offset}}}};
}

Value loadingButtonStyles(const Palette &)
{
    auto root = [](const Value &ownerState) -> Value {
        const bool small = ownerState.is(Kind::Mapping)
            && ownerState.mapping().value(QStringLiteral("size")) == Value(QStringLiteral("small"));
        return Mapping{
            {"props",
             Mapping{{"softVariant", indicatorOffsets(small ? 10 : 14)}, {"smallSize", indicatorOffsets(10)}}}};
    };
    return Mapping{{"root", Callable::from(root)}};
}

const bool registered = registerThemeComponent(QStringLiteral("PyLoadingButton"), loadingButtonStyles);

} // namespace
} // namespace corvane
