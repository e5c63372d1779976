// The theme's "PyMenuItem" entry: a Material menu entry with hover, selected and
// selected-hover backgrounds, the divider line of a non-last item and its descendants.
#include "corvane/material/styles.h"

#include <QColor>

namespace corvane {
namespace {

QString withAlpha(const QString &colour, double alpha)
{
    const QColor c(colour);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

Value menuItemStyles(const Palette &p)
{
    // Selected and selected-hover follow Material's opacities: selected, then selected plus hover.
    const double selected = p.isDark() ? 0.16 : 0.08;
    const double hover = p.isDark() ? 0.08 : 0.04;
    // No text colour: the item's sheet has no rule for a disabled item, so its text takes the
    // palette's, whose disabled group greys it.
    const Mapping root{
        {"backgroundColor", "transparent"},
        {"border", "none"},
        {"borderRadius", 0},
        {"fontSize", 16},
        {"minHeight", 24},
        {"padding", "6px 16px"},
        {"textAlign", "left"},
        {"outline", "none"},
        {"slots",
         Mapping{{"hover", Mapping{{"backgroundColor", p.action.hover}}},
                 {"selected",
                  Mapping{{"backgroundColor", withAlpha(p.primary.main, selected)},
                          {"hover", Mapping{{"backgroundColor", withAlpha(p.primary.main, selected + hover)}}}}}}},
        {"props", Mapping{{"notLastOfType", Mapping{{"borderBottom", QStringLiteral("1px solid ") + p.divider}}}}},
    };
    return Mapping{
        {"root", root},
        {"checkbox", Mapping{{"marginRight", 8}}},
        {"autocomplete", Mapping{{"backgroundColor", "transparent"}}},
        {"divider", Mapping{{"marginTop", 8}, {"marginBottom", 8}}},
    };
}

const bool registered = registerThemeComponent(QStringLiteral("PyMenuItem"), menuItemStyles);

} // namespace
} // namespace corvane
