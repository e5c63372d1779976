/*
 * Draws the cells of a table as rounded bands across the row, edits them in a line edit and
 * toggles their check boxes by mouse. The row setters only store numbers, which paint later
 * combines with the theme and the item's own roles to choose one shade per row. Painting runs from
 * background to selection bar to check box, and ends with Qt's standard painting, which takes font
 * and colours from initStyleOption. Mouse hits are tested against the same box geometry that is
 * drawn, so a change to checkBoxRect moves both together.
 */
#include "corvane/material/table/wendril/gravin.h"

#include "corvane/common/font.h"
#include "corvane/common/jostra.h"
#include "corvane/host.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/material/widgets/lunmar.h"
#include "corvane/material/widgets/mirsol.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <cmath>

namespace corvane {

namespace {

// The band's alpha by the row's state: a pressed row ranks above a hovered one, and a
// selected row shows no alternate shading.
int bandAlpha(bool selected, bool pressed, bool hover, bool alternate, bool dark)
{
    // A press makes a selected band fainter: in the dark theme 17 falls to 15, in the light one to
    // 9. Since setSelectedRows drops a pressed row it contains, this case needs a setPressedRow
    // call after the selection was handed over.
    if (selected)
        return pressed ? (dark ? 15 : 9) : hover ? 25 : 17;
    return pressed ? (dark ? 9 : 6) : hover ? 12 : alternate ? 5 : 0;
}

// Null when the parent is no item view, so callers must test the result. The parent is looked up
// at each use and not stored.
const QAbstractItemView *viewOf(const QObject *delegate)
{
    return qobject_cast<const QAbstractItemView *>(delegate->parent());
}

} // namespace

// Scans inwards from both ends and stops at the first section shown. With the logical columns in
// visual order 2, 0, 1 and column 2 hidden, the result is first 0 and last 1. A single shown
// column is both ends.
RowEnds rowEnds(const QHeaderView *header)
{
    RowEnds ends;
    const int count = header->count();
    for (int visual = 0; visual < count && ends.first < 0; ++visual)
        if (const int logical = header->logicalIndex(visual); !header->isSectionHidden(logical))
            ends.first = logical;
    for (int visual = count - 1; visual >= 0 && ends.last < 0; --visual)
        if (const int logical = header->logicalIndex(visual); !header->isSectionHidden(logical))
            ends.last = logical;
    return ends;
}

TableItemDelegate::TableItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void TableItemDelegate::setHoverRow(Int row)
{
    m_hoverRow = row;
}

void TableItemDelegate::setPressedRow(Int row)
{
    m_pressedRow = row;
}

void TableItemDelegate::setSelectedRows(const QModelIndexList &indexes)
{
    // The new list replaces the old set, so an empty list means that no row is selected.
    m_selectedRows.clear();
    for (const QModelIndex &index : indexes) {
        m_selectedRows.insert(index.row());
        // Without this, the row that a press has just selected would get the pressed shade instead
        // of the selected one.
        if (index.row() == m_pressedRow)
            m_pressedRow = -1;
    }
}

QSize TableItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Makes up for the height paint takes off the band: a base height of 30 becomes 34, and the
    // band inside it is 30 again. The width is unchanged.
    return QStyledItemDelegate::sizeHint(option, index).grownBy(QMargins(0, m_margin, 0, m_margin));
}

QWidget *TableItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    auto *editor = new LineEdit(parent);
    editor->setProperty("transparent", false);
    editor->setStyle(QApplication::style());
    // This text stands only until the view calls setEditorData, which replaces it when the item
    // has a display value.
    editor->setText(option.text);
    editor->setClearButtonEnabled(true);
    return editor;
}

void TableItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *lineEdit = qobject_cast<LineEdit *>(editor)) {
        if (const QVariant value = index.data(Qt::DisplayRole); value.isValid())
            lineEdit->setText(value.toString());
    }
}

void TableItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *lineEdit = qobject_cast<LineEdit *>(editor))
        model->setData(index, lineEdit->text(), Qt::EditRole);
}

void TableItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

void TableItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base fills the option from the item first; run later, it would overwrite the font and
    // palette chosen below.
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant font = index.data(Qt::FontRole);
    option->font = font.isValid() ? qvariant_cast<QFont>(font) : getFont(13);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // Only the brush's plain colour is used; a pattern or gradient in the foreground role is not
    // carried over to the text.
    const QColor colour = foreground.isValid() ? qvariant_cast<QBrush>(foreground).color()
        : isDarkTheme()                        ? QColor(Qt::white)
                                               : QColor(Qt::black);
    // Every cell of a view starts from the view's palette and most share one text colour:
    // the palette made for the last pair is handed out again (a shared copy) instead of
    // being detached and set role by role for each cell.
    if (option->palette.cacheKey() != m_textPalette.from || colour != m_textPalette.colour) {
        // The key kept is the incoming palette's. The setColor calls below detach the copy and
        // give it another key, so comparing with the result's key would miss every time.
        m_textPalette.from = option->palette.cacheKey();
        m_textPalette.colour = colour;
        m_textPalette.made = option->palette;
        m_textPalette.made.setColor(QPalette::Text, colour);
        m_textPalette.made.setColor(QPalette::HighlightedText, colour);
    }
    option->palette = m_textPalette.made;
}

void TableItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipping(true);
    // The background shapes reach past the cell on purpose, and this clip cuts them off at its
    // edges.
    painter->setClipRect(option.rect);

    // Only the copy is shrunk: a 38-pixel cell at y 0 gives a band 34 high starting at y 2.
    QStyleOptionViewItem band(option);
    band.rect.adjust(0, m_margin, 0, -m_margin);

    const int row = index.row();
    const QAbstractItemView *view = viewOf(this);
    const bool isAlternate = row % 2 == 0 && view && view->alternatingRowColors();
    const bool isDark = useTheme()->palette.mode == QLatin1String("dark");
    const bool isSelected = m_selectedRows.contains(row);
    const int channel = isDark ? 255 : 0;
    const int alpha = bandAlpha(isSelected, row == m_pressedRow, row == m_hoverRow, isAlternate, isDark);

    // An item's own background replaces the state shade entirely, so hovering or selecting does
    // not tint such a cell.
    const QVariant background = index.data(Qt::BackgroundRole);
    painter->setBrush(background.isValid() ? qvariant_cast<QBrush>(background)
                                           : QBrush(QColor(channel, channel, channel, alpha)));
    // A band of alpha 0 would draw nothing: spare the antialiased shape (half the rows).
    if (background.isValid() || alpha > 0)
        _drawBackground(painter, band, index);
    if (isSelected && index.column() == endsOf(index).first && (!view || view->horizontalScrollBar()->value() == 0))
        _drawIndicator(painter, band, index);
    if (index.data(Qt::CheckStateRole).isValid())
        _drawCheckBox(painter, band, index);
    // Restored before the standard painting, which would otherwise inherit the missing pen, the
    // brush and the clip.
    painter->restore();

    QStyledItemDelegate::paint(painter, band, index);
}

void TableItemDelegate::_drawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    constexpr int radius = 5;
    const QRect &r = option.rect;
    const RowEnds ends = endsOf(index);
    // The end pieces run 6 px past their inner side so that the unwanted round corners fall
    // outside the clip. A first cell 100 wide at x 0 is drawn from 4 to 106; its right-hand curve
    // starts at 101 and is never seen. Middle pieces overlap by 1 px, which hides the antialiased
    // edges between cells.
    if (index.column() == ends.first)
        painter->drawRoundedRect(r.adjusted(4, 0, radius + 1, 0), radius, radius);
    else if (index.column() == ends.last)
        painter->drawRoundedRect(r.adjusted(-radius - 1, 0, -4, 0), radius, radius);
    else
        painter->drawRect(r.adjusted(-1, 0, 1, 0));
}

void TableItemDelegate::_drawIndicator(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const int y = option.rect.y();
    const int h = option.rect.height();
    // Rounded to the nearest integer, halves to the even neighbour (the default rounding mode).
    const int ph = int(std::nearbyint(h * (index.row() == m_pressedRow ? 0.35 : 0.257)));
    painter->setBrush(QColor(useTheme()->palette.error.main));
    // The x of 4 is counted from the viewport's left edge, not from the cell, which is why paint
    // asks for a scroll value of 0. A band 34 high gives ph 9 and a bar 16 high; pressed, ph is 12
    // and the bar shrinks to 10.
    painter->drawRoundedRect(QRectF(4, y + ph, 3, h - 2 * ph), 1.5, 1.5);
}

void TableItemDelegate::_drawCheckBox(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    painter->save();
    const auto state = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    const bool isDark = isDarkTheme();
    // This receives the band while editorEvent passes the whole cell. Both give the same box
    // because the margin is equal above and below, leaving the centre where it was.
    const QRectF box = checkBoxRect(option.rect);
    if (state == Qt::Unchecked) {
        painter->setBrush(QColor(0, 0, 0, isDark ? 26 : 6));
        // A pen is needed here, since paint switched it off for the band.
        painter->setPen(isDark ? QColor(255, 255, 255, 142) : QColor(0, 0, 0, 122));
        painter->drawRoundedRect(box, 4.5, 4.5);
    } else {
        painter->setPen(QColor(useTheme()->palette.primary.main));
        painter->setBrush(QColor(useTheme()->palette.primary.main));
        painter->drawRoundedRect(box, 4.5, 4.5);
        (state == Qt::Checked ? CheckBoxIcon::ACCEPT : CheckBoxIcon::PARTIAL_ACCEPT).render(painter, box);
    }
    painter->restore();
}

QRectF TableItemDelegate::checkBoxRect(const QRect &cell)
{
    return QRectF(cell.x() + 15, cell.center().y() - 9.5, 19, 19);
}

bool TableItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QStyledItemDelegate::editorEvent(event, model, option, index); // Space, Select
    const Qt::ItemFlags flags = model->flags(index);
    // Returning false leaves the click to the view, for its usual selecting and editing.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !(option.state & QStyle::State_Enabled)
        || !index.data(Qt::CheckStateRole).isValid())
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    // The pixels the box covers, the outer half of its outline too: those whose centre lies in it.
    const QRectF drawn = checkBoxRect(option.rect).adjusted(-0.5, -0.5, 0.5, 0.5);
    // The position is snapped to its pixel's centre. For a cell at x 0 the tested area starts at
    // 14.5, so a click at 14.2 counts as 14.5 and hits, while 13.9 counts as 13.5 and misses.
    const QPointF at = mouse->position();
    if (mouse->button() != Qt::LeftButton
        || !drawn.contains(QPointF(std::floor(at.x()) + 0.5, std::floor(at.y()) + 0.5)))
        return false;
    // Answering true also keeps a double click on the box from opening the editor.
    if (type != QEvent::MouseButtonRelease)
        return true; // the press and the double click are the box's, the release toggles
    // Toggled as Qt toggles a cell from the keyboard (two or three states, by the item's flags).
    QKeyEvent toggle(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // Handing over the mouse event itself would make Qt test it against its own indicator's place,
    // not the box drawn here. A key event carries no position; the base then writes the next state
    // to the model.
    return QStyledItemDelegate::editorEvent(&toggle, model, option, index);
}

RowEnds TableItemDelegate::endsOf(const QModelIndex &index) const
{
    if (const auto *table = qobject_cast<const QTableView *>(parent()))
        return rowEnds(table->horizontalHeader());
    // Without a table view there is no header to ask, so hidden or moved columns are not taken
    // into account.
    return {0, index.model()->columnCount(index.parent()) - 1};
}

} // namespace corvane

CORVANE_MODULE(gravin, "corvane.material.table.wendril.gravin")
{
    // Bound when the module loads, used or not, so that a missing one fails the load.
    corvane::host::requireAll({
        {"corvane.material.system.nevrak", {"alpha", "lighten_hex"}},
        {"corvane.hooks", {"useState"}},
        {"corvane.material.styles", {"get_qss_style", "useTheme"}},
        {"corvane.i18n.hovrin", {"translate", "i18n"}},
        {"corvane.common.font", {"getFont"}},
        {"corvane.common.jostra", {"isDarkTheme", "FluentStyleSheet", "themeColor", "setCustomStyleSheet"}},
        {"corvane.material.widgets.lunmar", {"CheckBoxIcon"}},
        {"corvane.material.widgets.mirsol", {"LineEdit"}},
        {"corvane.material.gorlin", {"PyIconify"}},
        {"corvane.material.widgets.kavrel", {"SmoothScrollDelegate"}},
        {"corvane.corvane_assets", {"CORVANE_ASSETS"}},
        {"corvane.material.checkbox", {"Checkbox"}},
        {"corvane.material.button", {"Button"}},
        {"corvane.material.box", {"Box"}},
        {"corvane.material.spacer", {"HSpacer"}},
    });
    // Comes after the check above, so the class is added only once every required name was found.
    module.addClass(QStringLiteral("TableItemDelegate"), &corvane::TableItemDelegate::staticMetaObject);
}
