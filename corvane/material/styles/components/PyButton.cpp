// The theme's "PyButton" entry: a Material text button. "root" maps each tone to its style
// (text in the tone's main colour, in light its dark one, on no background, a tinted background
// under the pointer, while focused and pressed, the disabled text colour); "small", "medium" and
// "large" hold the paddings and font sizes of the three sizes.
#include "corvane/material/styles.h"

namespace corvane {
namespace {

QString tint(const QString &colour, double alpha)
{
    QColor c = toColor(colour);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

Mapping toneStyle(const Palette &p, const Palette::Tone &tone)
{
    const double hover = p.isDark() ? 0.08 : 0.04;
    const double pressed = p.isDark() ? 0.24 : 0.12;
    const QString &main = tone.main;
    // On a light surface the tone's main colour reads too faint on tinted rows (a table's
    // selected row, a hovered one): the text takes the tone's dark colour there.
    return Mapping{
        {"color", p.isDark() ? tone.main : tone.dark},
        {"backgroundColor", "transparent"},
        {"border", "1px solid transparent"},
        {"borderRadius", 4},
        {"fontWeight", 500},
        {"slots",
         Mapping{{"focus", Mapping{{"borderColor", tint(main, 0.5)}}},
                 {"hover", Mapping{{"backgroundColor", tint(main, hover)}}},
                 {"pressed", Mapping{{"backgroundColor", tint(main, pressed)}}},
                 {"disabled", Mapping{{"color", p.text.disabled}}}}},
    };
}

Value buttonStyles(const Palette &p)
{
    return Mapping{
        {"root", Mapping{{"primary", toneStyle(p, p.primary)}, {"error", toneStyle(p, p.error)}}},
        {"small", Mapping{{"padding", "3px 4px"}, {"fontSize", 13}}},
        {"medium", Mapping{{"padding", "5px 7px"}, {"fontSize", 14}}},
        {"large", Mapping{{"padding", "7px 10px"}, {"fontSize", 15}}},
    };
}

const bool registered = registerThemeComponent(QStringLiteral("PyButton"), buttonStyles);

} // namespace
} // namespace corvane
