#pragma once

#include "corvane/export.h"
#include "corvane/hooks.h"
#include "corvane/material/styles.h"
#include "corvane/material/table/wendril/gravin.h"
#include "corvane/material/widgetkit.h"
#include "corvane/strict.h"
#include "corvane/value.h"

#include <QPointer>
#include <QTableWidget>

#include <optional>

class Checkbox;

// What a themed data table adds to Qt's table widget: the framework's delegate, kept told of
// the hovered, pressed and selected rows (whatever changes them: the mouse, the keyboard, the
// selection operations, Qt's own selection model or a sort); no grid, whole-row selection,
// alternating rows and 38-pixel rows; the header with its select-all box and selection
// toolbar; the sheet from the theme's "PyTableWidget" text and the "isBorderVisible" property.
//
// The concrete table (TableWidget) stores what the header and the sheet are built from in the
// protected members below, then calls _setup_header() and _set_stylesheet().
class CORVANE_EXPORT TableBase : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableBase(QWidget *parent = nullptr);
    TableBase(int rows, int columns, QWidget *parent = nullptr);
    ~TableBase() override;

    // ---- the header (column descriptions in _tableHead) ----

    // Builds the header items from the column descriptions (as many as the table has columns):
    // text (a callable label is translated), alignment, then the first of: fixed width,
    // hidden, resize mode. The first run also makes the select-all box and the selection
    // toolbar; later runs (at a language change) only rebuild the items and place the box
    // again. A label's callable may delete the table (nothing of it is touched after) or cut
    // its columns (the items stop at the columns there are). Raises TypeError for a description
    // that is not a mapping, a label that is neither text nor callable nor empty, or a width
    // that is no integer; ValueError for a width beyond what the header takes.
    void _setup_header();
    // Places the select-all box 16 x 16 at 8 px right of the first section shown, 8 px above
    // the header's vertical centre; in a rounded corner, moved in until it lies inside the arc.
    void _positionHeaderCheckbox();
    // The select-all box's handler: selects every row and shows the toolbar, its box checked.
    void _on_select_all(const corvane::Value &state);
    // The toolbar check box's handler: unchecks the select-all box and hides the toolbar;
    // the rows stay selected.
    void _on_un_select_all(const corvane::Value &state);

    // ---- the sheet and the border ----

    // Rebuilds the sheet from the theme in effect: its "PyTableWidget" root text, then the sx
    // (a State through its value now; declarations and mappings as a rule selecting this table,
    // whole rules as they are) and the border-radius rule. Raises when the theme lacks the entry.
    void _set_stylesheet();
    // Sets the dynamic property "isBorderVisible" and lets the style re-read it.
    void setBorderVisible(bool isVisible);
    // Rounds the table's corners, with or without its border: a border-radius rule selecting this
    // table, after the sx text, from now on at every rebuild (rebuilt at once). The header's
    // select-all box and the selection toolbar keep inside the rounded top corners.
    void setBorderRadius(corvane::Int radius);

    // ---- the row state, handed to the delegate, then the viewport is repainted ----

    void _setHoverRow(corvane::Int row);
    void _setPressedRow(corvane::Int row);
    void _setSelectedRows(const QModelIndexList &indexes);
    // Hands the table's current selection to the delegate.
    void updateSelectedRows();

    // ---- Qt operations, each followed by updateSelectedRows() ----
    // Qt does not declare these virtual: calls through a base pointer reach the delegate
    // through the selection model, which the table follows too.

    // Installs `delegate` and hands it the row state from now on (null: nobody is told).
    void setItemDelegate(corvane::TableItemDelegate *delegate);
    void selectAll() override;
    void selectRow(corvane::Int row);
    void clearSelection();
    void setCurrentIndex(const QModelIndex &index);
    void setSelectionModel(QItemSelectionModel *selectionModel) override;

protected:
    void leaveEvent(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // setCellWidget, and the view forgets the widget when the application deletes it (Qt keeps
    // a cell widget by plain pointer and would touch a deleted one at its next layout).
    void placeCellWidget(int row, int column, QWidget *widget);

    // Set by the table.
    QPointer<corvane::TableItemDelegate> delegate;
    bool _isSelectRightClickedRow = false;
    // Set by the header set-up.
    QPointer<QHeaderView> _horizontalHeader;
    QPointer<Checkbox> _selectAllCheckBox;
    QPointer<QWidget> _table_toolbar;

    // Provided by the concrete table, read here.
    corvane::List _tableHead;              // the column descriptions (mappings)
    QPointer<corvane::State> _selectedAll; // the select-all box's checked state
    corvane::Setter _setSlectedAll;        // its setter
    bool _isBorderVisible = false;
    corvane::Value _sx;
    corvane::ThemePtr theme;

private:
    void init();
    // The header items; false when a label's callable deleted the table.
    bool setUpColumns();
    // The select-all box, the header's layout and the selection toolbar (the first run).
    void makeSelectAll();
    // The table's rounded top-left corner as the header's children meet it.
    struct Corner
    {
        int radius;    // 0: square
        int frame;     // the frame's width inside the corner's outer edge
        QPoint offset; // the header viewport's top-left in the table
        // How many `step`s the point `at` of the header viewport takes to lie inside the arc.
        int movesInside(QPoint at, QPoint step) const;
    };
    Corner topLeftCorner() const;
    void fitToolbarToCorners(const Corner &corner);
    void followSelection();
    void followSelectionModel();

    std::optional<int> m_borderRadius;
    QPointer<Checkbox> m_toolbarCheckBox;
    QString m_toolbarColour; // the theme's, when the toolbar was made
    corvane::OwnStyleSheet m_toolbarSheet;
    // False once this class is destroyed: the Qt bases then delete the cell widgets.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QMetaObject::Connection m_selectionConnection;
};
