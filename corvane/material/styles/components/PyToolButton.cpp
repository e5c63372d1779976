// The theme's entries for tool buttons. "PyToolButton": its "root" maps each colour name the
// button's `color` takes ("default" and the palette's tones) to the button's style, whose
// "hover" slot tints the background with the same colour. "PyToolButtonSize": the "small" and
// "medium" paddings. Colours are opaque, since the button draws its icon in its text colour.
#include "corvane/material/styles.h"

#include <QColor>

namespace corvane {
namespace {

// `colour` as it shows over `background`: an icon drawn from it matches the text.
QColor over(const QString &colour, const QString &background)
{
    const QColor c = toColor(colour);
    const QColor b = toColor(background);
    const double a = c.alphaF();
    return QColor::fromRgbF(float(c.redF() * a + b.redF() * (1 - a)), float(c.greenF() * a + b.greenF() * (1 - a)),
                            float(c.blueF() * a + b.blueF() * (1 - a)));
}

Mapping colourStyle(const QColor &colour, double hoverOpacity)
{
    QColor hover = colour;
    hover.setAlphaF(float(hoverOpacity));
    return Mapping{
        {"color", colour},
        {"backgroundColor", "transparent"},
        {"border", "none"},
        {"borderRadius", 4},
        {"slots", Mapping{{"hover", Mapping{{"backgroundColor", hover}}}}},
    };
}

Value toolButtonStyles(const Palette &p)
{
    // Material's hover opacity of an icon button.
    const double hover = p.isDark() ? 0.08 : 0.04;
    const QString paper = p.background.paper;
    return Mapping{{"root",
                    Mapping{
                        {"default", colourStyle(over(p.text.secondary, paper), hover)},
                        {"primary", colourStyle(over(p.primary.main, paper), hover)},
                        {"error", colourStyle(over(p.error.main, paper), hover)},
                    }}};
}

Value toolButtonSizeStyles(const Palette &)
{
    return Mapping{
        {"small", Mapping{{"padding", 3}, {"fontSize", 13}}},
        {"medium", Mapping{{"padding", 5}, {"fontSize", 14}}},
    };
}

const bool registered = registerThemeComponent(QStringLiteral("PyToolButton"), toolButtonStyles)
    && registerThemeComponent(QStringLiteral("PyToolButtonSize"), toolButtonSizeStyles);

} // namespace
} // namespace corvane
