#pragma once

#include "corvane/export.h"
#include "corvane/material/table/wendril/dashel.h"
#include "corvane/material/table/wendril/sulvor.h"

#include <QItemSelectionModel>

#include <optional>

// The framework's data table: built from column descriptions (`tableHead`, mappings with
// "label", "align", "width", "columnHidden", "resizeMode") and rows (`children`, TableRow
// objects), it fills itself with text items, cell widgets and callable cells, restyles at every
// theme change and re-translates its header at every language change.
//
//   auto *table = new TableWidget({.tableHead = {Mapping{{"label", "Name"}}, Mapping{{"label", "Age"}}},
//                                  .children = QList<TableRow>{{{"Alice", 42}}}}, parent);
class CORVANE_EXPORT TableWidget : public TableBase
{
    Q_OBJECT
    Q_PROPERTY(bool selectRightClickedRow READ isSelectRightClickedRow WRITE setSelectRightClickedRow)
public:
    using Rows = QList<corvane::TableRow>;
    using Command = std::optional<QItemSelectionModel::SelectionFlags>;

    struct Options
    {
        bool fullWidth = true;
        bool isBorderVisible = false;
        corvane::List tableHead = {};      // none and empty alike: no columns
        std::optional<Rows> children = {}; // none: the first fill leaves the table empty
        bool sortingEnabled = false;
        std::optional<QString> size = {}; // accepted, no effect
        corvane::Value sx = {};           // a mapping, a callable, text or none
    };

    explicit TableWidget(QWidget *parent = nullptr);
    // Raises what the header set-up, the sheet or the first fill raise.
    explicit TableWidget(Options options, QWidget *parent = nullptr);

    // Refills the table from `rows` (which replace the stored rows), or from the stored rows.
    // Cells past the column count are skipped; positions a row does not fill keep what they
    // held. Every cell is made (the callables called, in order) and checked before any is
    // placed. Sorting is off while they are placed and on again after. A cell's callable may
    // refill the table (that fill stands, this one stops) or delete it. Raises TypeError for a
    // cell of another kind, ValueError for the table or an ancestor of it as a cell widget;
    // the table is then left as it was, its row count too.
    void update_data(std::optional<Rows> rows = std::nullopt);

    // Makes the item at (row, column) current (none for a cell without an item). With a
    // command (any flags, NoUpdate too) Qt's form with the command runs, without one the
    // selection follows the view's selection mode.
    void setCurrentCell(corvane::Int row, corvane::Int column, Command command = std::nullopt);
    void setCurrentItem(QTableWidgetItem *item, Command command = std::nullopt);

    bool isSelectRightClickedRow() const { return _isSelectRightClickedRow; }
    // True: any mouse button selects the pressed row; false: only the left one does.
    void setSelectRightClickedRow(bool isSelect) { _isSelectRightClickedRow = isSelect; }

    const std::optional<Rows> &rows() const { return _children; }

private:
    void _init_ui();
    // Raises for a content no cell can take.
    void checkCell(int row, int column, const corvane::Value &content) const;
    void placeCell(int row, int column, const corvane::Value &content);

    std::optional<Rows> _children;
    bool _fullWidth;
    bool _sortingEnabled;
    quint64 m_fills = 0; // the fills begun, to tell that a cell's callable began another
};
