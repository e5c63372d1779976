#include "corvane/material/table/wendril/mabrek.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"

#include <QHeaderView>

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
    corvane::followLifecycle(this,
                             {.restyle = [this] { _set_stylesheet(); },
                              .restyleWhere = QStringLiteral("TableWidget._set_stylesheet"),
                              .retranslate = [this] { _setup_header(); },
                              .retranslateWhere = QStringLiteral("TableWidget._setup_header")});
    _set_stylesheet();
    update_data();
}

void TableWidget::update_data(std::optional<Rows> rows)
{
    if (rows)
        _children = std::move(rows);
    if (!_children)
        return;
    // The copy keeps the rows and their callables alive while the cells are made.
    const Rows children = *_children;
    const quint64 fill = ++m_fills;

    // Every cell is made and checked before any is placed: a refused fill leaves the table as it
    // was, and the application's widgets where they were (placed, a refused construction would
    // destroy them with the table).
    struct Placed
    {
        int row;
        int column;
        Value content;
        bool made; // a callable's result, which learns its row
    };
    QList<Placed> placed;
    for (int r = 0; r < children.size(); ++r) {
        const corvane::List &cells = children[r]._data;
        // A cell past the last column has no place: Qt would neither show nor own its item.
        for (int c = 0; c < qMin(int(cells.size()), columnCount()); ++c) {
            const Value &cell = cells[c];
            if (!cell.is(Kind::Callable)) {
                checkCell(r, c, cell);
                placed.append({r, c, cell, false});
                continue;
            }
            // The application's code: it may delete the table (nothing of it is touched after)
            // or refill it (that fill stands, this one stops).
            const std::optional<Value> made = corvane::callFor(this, cell);
            if (!made || m_fills != fill)
                return;
            // A callable's result is placed when it is text or a widget, and nothing else.
            if (made->is(Kind::Text) || made->is(Kind::Widget)) {
                checkCell(r, c, *made);
                placed.append({r, c, *made, true});
            }
        }
    }

    // With sorting on, Qt would move a row as soon as an item lands in the sort column, and
    // the rest of that row would land in another one.
    const bool sorting = isSortingEnabled();
    setSortingEnabled(false);
    setRowCount(int(children.size()));
    for (const Placed &p : placed) {
        if (p.column >= columnCount()) // a callable may have cut the columns since
            continue;
        if (p.made && p.content.is(Kind::Widget) && p.content.widget()->property("_indexRow").isValid())
            p.content.widget()->setProperty("_indexRow", p.row);
        placeCell(p.row, p.column, p.content);
    }
    resizeRowsToContents();
    setSortingEnabled(sorting);
}

void TableWidget::checkCell(int row, int column, const Value &content) const
{
    switch (content.kind()) {
    case Kind::Widget:
        corvane::checkAdoptable(viewport(), content.widget(), u"TableWidget.update_data"); // its new parent
        return;
    case Kind::Text:
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::Real:
    case Kind::None: return;
    default:
        throw corvane::kindError(u"TableWidget.update_data", QStringLiteral("cell (%1, %2)").arg(row).arg(column),
                                 QStringLiteral("a widget, a callable, text or a number"), content);
    }
}

void TableWidget::placeCell(int row, int column, const Value &content)
{
    switch (content.kind()) {
    case Kind::Widget: placeCellWidget(row, column, content.widget()); return;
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
    default: return; // none: nothing given, or a widget deleted since; the cell keeps its content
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
