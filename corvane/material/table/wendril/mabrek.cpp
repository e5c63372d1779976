#include "corvane/material/table/wendril/mabrek.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"

#include <QHeaderView>
#include <QPointer>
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
    // A cell's callable is the application's code: it may refill the table (that fill stands,
    // this one stops) or delete it (nothing of it is touched after). The copy keeps the rows
    // and their callables alive meanwhile.
    const Rows children = *_children;
    const quint64 fill = ++m_fills;
    const QPointer<TableWidget> self(this);
    // With sorting on, Qt would move a row as soon as an item lands in the sort column, and
    // the rest of that row would land in another one.
    const bool sorting = isSortingEnabled();
    setSortingEnabled(false);
    const auto restoreSorting = qScopeGuard([self, sorting] {
        if (self)
            self->setSortingEnabled(sorting);
    });

    setRowCount(int(children.size()));
    const int columns = columnCount();
    for (int r = 0; r < children.size(); ++r) {
        const corvane::List &cells = children[r]._data;
        // A cell past the last column has no place: Qt would neither show nor own its item.
        for (int c = 0; c < qMin(int(cells.size()), columns); ++c) {
            const Value &cell = cells[c];
            if (!cell.is(Kind::Callable)) {
                placeCell(r, c, cell, false);
                continue;
            }
            const Value made = cell.callable().call();
            if (!self || m_fills != fill)
                return;
            placeCell(r, c, made, true);
        }
    }
    resizeRowsToContents();
}

void TableWidget::placeCell(int row, int column, const Value &content, bool made)
{
    // A callable's result is placed when it is text or a widget, and nothing else.
    if (made && !content.is(Kind::Text) && !content.is(Kind::Widget))
        return;
    switch (content.kind()) {
    case Kind::Widget: {
        QWidget *widget = content.widget();
        corvane::checkAdoptable(viewport(), widget, u"TableWidget.update_data"); // its new parent
        if (made && widget->property("_indexRow").isValid())
            widget->setProperty("_indexRow", row);
        placeCellWidget(row, column, widget);
        return;
    }
    case Kind::Text: setItem(row, column, new QTableWidgetItem(content.text())); return;
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::Real: {
        auto *item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole,
                      content.is(Kind::Real)          ? QVariant(content.real())
                          : content.is(Kind::Boolean) ? QVariant(content.boolean())
                                                      : QVariant(content.integer()));
        setItem(row, column, item);
        return;
    }
    case Kind::None: return; // nothing given, or a widget that was deleted since: the cell keeps its content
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
