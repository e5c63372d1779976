// The theme's "PyGroupBox" entry: an outlined, rounded frame on the paper colour, its title
// set into the top border on the same paper colour, in the secondary text colour.
#include "corvane/material/styles.h"

namespace corvane {
namespace {

Value groupBoxStyles(const Palette &p)
{
    const Mapping root{
        {"backgroundColor", p.background.paper},
        {"color", p.text.primary},
        {"border", QStringLiteral("1px solid ") + p.divider},
        {"borderRadius", 4},
        {"marginTop", 8},
    };
    const Mapping title{
        {"subcontrolOrigin", "margin"}, {"subcontrolPosition", "top left"},      {"left", 12},
        {"padding", "0px 4px"},         {"backgroundColor", p.background.paper}, {"color", p.text.secondary},
    };
    return Mapping{{"root", root}, {"title", title}};
}

const bool registered = registerThemeComponent(QStringLiteral("PyGroupBox"), &groupBoxStyles);

} // namespace
} // namespace corvane
