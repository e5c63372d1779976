// The theme's "PyTableWidget" entry: the table's finished sheet. The delegate paints the rows
// (bands, selection bar, check boxes), so the sheet switches off what Qt would paint under or
// beside it: a transparent item background replaces the opaque selection highlight and the
// alternate-row fill, and the native check indicator keeps its place, transparent, where the
// delegate draws its own box. It leaves the item text colour to the delegate. Items take a left
// padding only: a right padding or a border makes Qt's style-sheet painting of every cell about
// a third dearer. The header is 40 px high (39 and its bottom line), room for the select-all box
// 8 px above its centre line.
#include "corvane/material/styles.h"

namespace corvane {
namespace {

Value tableWidgetStyles(const Palette &p)
{
    const QString root =
        QStringLiteral("QTableView { background-color: %1; border: none; outline: none; gridline-color: transparent; }"
                       " QTableView[isBorderVisible=true] { border: 1px solid %2; border-radius: 5px; }"
                       " QTableView::item { background-color: transparent; padding-left: 16px; }"
                       " QTableView::indicator { width: 19px; height: 19px; background-color: transparent; border: "
                       "none; image: none; }"
                       " QHeaderView { background-color: transparent; border: none; }"
                       " QHeaderView::section { background-color: transparent; color: %3; border: none;"
                       " border-bottom: 1px solid %2; padding-left: 16px; padding-right: 16px; min-height: 39px; "
                       "font-weight: 500; }"
                       " QHeaderView::section:first { padding-left: 36px; }"
                       " QTableCornerButton::section { background-color: transparent; border: none; }")
            .arg(p.background.paper, p.divider, p.text.secondary);
    return Mapping{{"root", root}};
}

const bool registered = registerThemeComponent(QStringLiteral("PyTableWidget"), tableWidgetStyles);

} // namespace
} // namespace corvane
