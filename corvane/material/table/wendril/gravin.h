#pragma once

#include "corvane/export.h"
#include "corvane/strict.h"

#include <QColor>
#include <QModelIndexList>
#include <QPalette>
#include <QSet>
#include <QStyledItemDelegate>

class QHeaderView;

namespace corvane {

// The logical columns at the two ends of a row as `header` shows it: visual order, hidden
// columns left out. -1 for both when no column is shown.
struct RowEnds
{
    int first = -1;
    int last = -1;
};
CORVANE_EXPORT RowEnds rowEnds(const QHeaderView *header);

// The cell delegate of the framework's tables. Every cell is painted as one piece of a band
// across its row: rounded at the row's two ends, `margin` pixels inside the cell at the top and
// bottom, shaded translucent white (dark theme) or black (light theme) by the row's state,
// with a bar at the left end of a selected row and the delegate's own check box in checkable
// cells; the standard painting then draws the cell's text over it. The table pushes the row
// state in (hovered, pressed, selected) and repaints; nothing here repaints.
//
// The row's two ends are its first and last column shown, in the header's order. Its parent is
// the table view that owns it; a delegate whose parent is no table view paints as for a view
// without alternating rows, not scrolled sideways, its columns in model order.
class CORVANE_EXPORT TableItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TableItemDelegate(QObject *parent);

    int margin() const { return m_margin; }
    int hoverRow() const { return m_hoverRow; }
    int pressedRow() const { return m_pressedRow; }
    const QSet<int> &selectedRows() const { return m_selectedRows; }

    // Rows are not range-checked; -1 means none.
    void setHoverRow(Int row);
    void setPressedRow(Int row);
    // The selected rows are the rows of `indexes` (one index per selected cell); a pressed row
    // among them is forgotten.
    void setSelectedRows(const QModelIndexList &indexes);

    // The base size grown by `margin` above and below.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A LineEdit with its clear button, "transparent" set to false.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Both act on a LineEdit editor only: display text in, edited text out (edit role).
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // The editor covers the whole cell.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A click toggles a checkable cell where its box is drawn (see checkBoxRect), Space the
    // current cell, as Qt's delegate does over its own indicator.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The box of a checkable cell, 19 x 19 at 15 px into the cell, centred in its height.
    static QRectF checkBoxRect(const QRect &cell);

protected:
    // The item's own font, else the framework font at 13 px; the item's foreground colour, else
    // white in the dark theme and black in the light one, for selected text too.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

    // The drawing steps of paint, each given the option with the band's rectangle.
    void _drawBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void _drawIndicator(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void _drawCheckBox(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    // Where the row of `index` begins and ends.
    RowEnds endsOf(const QModelIndex &index) const;

    const int m_margin = 2;
    int m_hoverRow = -1;
    int m_pressedRow = -1;
    QSet<int> m_selectedRows;
    // The option palette initStyleOption made last, for the palette and colour it came from.
    mutable struct
    {
        qint64 from = 0;
        QColor colour;
        QPalette made;
    } m_textPalette;
};

} // namespace corvane
