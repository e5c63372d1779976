#include "corvane/material/table/wendril/mabrek.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"

#include <QHeaderView>
#include <QScopeGuard>

using corvane::Kind;
using corvane::Value;

TableWidget::TableWidget(QWidget *parent)
    : TableWidget(Options{}, parent)
{
}

TableWidget::TableWidget(Options o, QWidget *parent)
    : TableBase(parent)
    , _children(std::move(o.children))
    , _fullWidth(o.fullWidth)
    , _sortingEnabled(o.sortingEnabled)
{
    _tableHead = std::move(o.tableHead);
    _isBorderVisible = o.isBorderVisible;
    _sx = o.sx;
    std::tie(_selectedAll, _setSlectedAll) = corvane::useState(false, this);
    _init_ui();
}

void TableWidget::_init_ui()
{
    setObjectName(corvane::uuidName());
    setColumnCount(int(_tableHead.size()));
    verticalHeader()->hide();
    setViewportMargins(0, 0, 0, 0);
    if (_sortingEnabled)
        setSortingEnabled(true);
    theme = corvane::useTheme();
    _setup_header();
    corvane::useEffect(this, [this] { _set_stylesheet(); }, {theme->state});
    _set_stylesheet();
    corvane::connectGuarded(corvane::i18n(), &corvane::I18n::langChanged, this,
                            QStringLiteral("TableWidget._setup_header"), [this] { _setup_header(); });
    update_data();
}

void TableWidget::update_data(std::optional<Rows> rows)
{
    if (rows)
        _children = std::move(rows);
    if (!_children)
        return;
    // With sorting on, Qt would move a row as soon as an item lands in the sort column, and
    // the rest of that row would land in another one.
    const bool sorting = isSortingEnabled();
    setSortingEnabled(false);
    const auto restoreSorting = qScopeGuard([this, sorting] { setSortingEnabled(sorting); });

    setRowCount(int(_children->size()));
    const int columns = columnCount();
    for (int r = 0; r < _children->size(); ++r) {
        const corvane::List &cells = (*_children)[r]._data;
        // A cell past the last column has no place: Qt would neither show nor own its item.
        for (int c = 0; c < qMin(int(cells.size()), columns); ++c)
            placeCell(r, c, cells[c]);
    }
    resizeRowsToContents();
}

void TableWidget::placeCell(int row, int column, const Value &cell)
{
    Value content = cell;
    if (cell.is(Kind::Callable)) {
        content = cell.callable().call();
        if (!content.is(Kind::Text) && !content.is(Kind::Widget))
            return;
    }
    switch (content.kind()) {
    case Kind::Widget: {
        QWidget *widget = content.widget();
        if (cell.is(Kind::Callable) && widget->property("_indexRow").isValid())
            widget->setProperty("_indexRow", row);
        placeCellWidget(row, column, widget);
        return;
    }
    case Kind::Text:
        setItem(row, column, new QTableWidgetItem(content.text()));
        return;
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::Real: {
        auto *item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, content.is(Kind::Real)      ? QVariant(content.real())
                                       : content.is(Kind::Boolean) ? QVariant(content.boolean())
                                                                   : QVariant(content.integer()));
        setItem(row, column, item);
        return;
    }
    case Kind::None:
        return; // nothing given, or a widget that was deleted since: the cell keeps its content
    default:
        throw corvane::kindError(u"TableWidget.update_data", QStringLiteral("cell (%1, %2)").arg(row).arg(column),
                                 QStringLiteral("a widget, a callable, text or a number"), content);
    }
}

void TableWidget::setCurrentCell(corvane::Int row, corvane::Int column, Command command)
{
    setCurrentItem(item(row, column), command);
}

void TableWidget::setCurrentItem(QTableWidgetItem *item, Command command)
{
    if (command)
        QTableWidget::setCurrentItem(item, *command);
    else
        QTableWidget::setCurrentItem(item);
    updateSelectedRows();
}

CORVANE_MODULE(mabrek, "corvane.material.table.wendril.mabrek")
{
    // Bound when the module loads, used or not, so that a missing one fails the load.
    corvane::host::requireAll({
        {"corvane.hooks", {"useState", "useEffect"}},
        {"corvane.material.styles", {"get_qss_style", "useTheme"}},
        {"corvane.i18n.hovrin", {"translate", "i18n"}},
    });
    // Loading this module loads the table base's, which it links (and that one the delegate's).
    corvane::host::importModule(QStringLiteral("corvane.material.table.wendril.dashel"));
    module.addClass<TableWidget>();
}
