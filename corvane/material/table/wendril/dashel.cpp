#include "corvane/material/table/wendril/dashel.h"

#include "corvane/corvane_assets.h"
#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/box.h"
#include "corvane/material/button/button.h"
#include "corvane/material/checkbox.h"
#include "corvane/material/gorlin.h"
#include "corvane/material/spacer.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/report.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>

#include <cmath>

using corvane::Kind;
using corvane::Mapping;
using corvane::Value;

namespace {

QString headerText(int column, const Value &label)
{
    if (label.is(Kind::Callable))
        return corvane::translate(label);
    if (!label.truthy())
        return QString();
    if (!label.is(Kind::Text))
        throw corvane::kindError(u"TableBase._setup_header", QStringLiteral("the label of column %1").arg(column),
                                 QStringLiteral("text or callable"), label);
    return label.text();
}

Qt::Alignment headerAlignment(const Value &align)
{
    if (align == Value("center"))
        return Qt::AlignCenter | Qt::AlignVCenter;
    if (align == Value("right"))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Python's floor division: towards minus infinity, also for a negative numerator.
int floorDiv(int a, int b)
{
    return int(std::floor(double(a) / b));
}

} // namespace

TableBase::TableBase(QWidget *parent)
    : QTableWidget(parent)
{
    init();
}

TableBase::TableBase(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
    init();
}

TableBase::~TableBase()
{
    *m_alive = false;
    // The model and the selection model die with the Qt bases, after this class: nothing they
    // signal then may reach this table's handlers.
    disconnect(model(), nullptr, this, nullptr);
    if (selectionModel())
        disconnect(selectionModel(), nullptr, this, nullptr);
}

void TableBase::init()
{
    delegate = new corvane::TableItemDelegate(this);
    _isSelectRightClickedRow = false;
    setShowGrid(false);
    setMouseTracking(true);
    setAlternatingRowColors(true);
    setItemDelegate(delegate);
    setSelectionBehavior(SelectRows);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(38);
    connect(this, &QAbstractItemView::entered, this, [this](const QModelIndex &index) { _setHoverRow(index.row()); });
    connect(this, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) { _setPressedRow(index.row()); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) { selectRow(row); });
    followSelection();
    setBorderVisible(false);
}

void TableBase::followSelection()
{
    // Qt changes the selection in ways no override sees (a call through a base pointer, a
    // removed row); a sort moves selected rows without a selection signal, only a layout change.
    const auto update = [this] { updateSelectedRows(); };
    connect(model(), &QAbstractItemModel::layoutChanged, this, update);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, update);
    connect(model(), &QAbstractItemModel::modelReset, this, update);
    followSelectionModel();
}

void TableBase::followSelectionModel()
{
    disconnect(m_selectionConnection);
    if (selectionModel())
        m_selectionConnection =
            connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateSelectedRows(); });
}

void TableBase::setSelectionModel(QItemSelectionModel *selectionModel)
{
    QTableWidget::setSelectionModel(selectionModel);
    followSelectionModel();
    updateSelectedRows();
}

void TableBase::placeCellWidget(int row, int column, QWidget *widget)
{
    if (cellWidget(row, column) == widget)
        return;
    setCellWidget(row, column, widget);
    connect(widget, &QObject::destroyed, this, [this, alive = m_alive](QObject *gone) {
        if (*alive)
            editorDestroyed(gone);
    });
}

// ---- header ----

void TableBase::_setup_header()
{
    const bool firstRun = !_horizontalHeader;
    _horizontalHeader = horizontalHeader();
    // Only the columns there are: the application may have cut some since the build, and Qt's
    // header would write past its sections for a resize mode of a missing one.
    const int columns = qMin(int(_tableHead.size()), columnCount());
    for (int i = 0; i < columns; ++i) {
        const Value &description = _tableHead[i];
        if (!description.is(Kind::Mapping))
            throw corvane::kindError(u"TableBase._setup_header", QStringLiteral("column description %1").arg(i),
                                     QStringLiteral("a mapping"), description);
        const Mapping &column = description.mapping();
        auto *item = new QTableWidgetItem(headerText(i, column.value(QStringLiteral("label"))));
        item->setTextAlignment(headerAlignment(column.value(QStringLiteral("align"))));
        setHorizontalHeaderItem(i, item);

        const Value width = column.value(QStringLiteral("width"));
        const Value resizeMode = column.value(QStringLiteral("resizeMode"));
        if (width.truthy()) {
            if (!width.is(Kind::Integer) && !width.is(Kind::Boolean))
                throw corvane::kindError(u"TableBase._setup_header", QStringLiteral("the width of column %1").arg(i),
                                         QStringLiteral("an integer"), width);
            _horizontalHeader->setSectionResizeMode(i, QHeaderView::Fixed);
            setColumnWidth(i, int(width.integer()));
        } else if (column.value(QStringLiteral("columnHidden")) == Value(true)) {
            setColumnHidden(i, true);
        } else if (resizeMode == Value("ResizeToContents")) {
            _horizontalHeader->setSectionResizeMode(i, QHeaderView::ResizeToContents);
        } else if (resizeMode == Value("Stretch")) {
            _horizontalHeader->setSectionResizeMode(i, QHeaderView::Stretch);
        } else {
            _horizontalHeader->setSectionResizeMode(i, QHeaderView::Interactive);
        }
    }

    if (firstRun) {
        QWidget *headerViewport = _horizontalHeader->viewport();
        _selectAllCheckBox = new Checkbox({.checked = _selectedAll ? Value(_selectedAll.data()) : Value(false),
                                           .size = QStringLiteral("small"),
                                           .onChange = [this](const Value &state) { _on_select_all(state); }},
                                          headerViewport);
        auto *layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        headerViewport->setLayout(layout);
        // Over the header while every row is selected; its check box leads back.
        const corvane::ThemePtr colours = theme ? theme : corvane::useTheme();
        auto *back = new Checkbox({.checked = true,
                                   .size = QStringLiteral("small"),
                                   .color = QStringLiteral("primary"),
                                   .onChange = [this](const Value &state) { _on_un_select_all(state); }});
        auto *trash = new PyIconify({.key = QString(corvane::CORVANE_ASSETS.ICONS.TRASH)});
        // ::Box: inside a QFrame, Box alone is QFrame's shape.
        _table_toolbar = new ::Box({.children = {back, new HSpacer,
                                                 new Button({.startIcon = trash,
                                                             .size = QStringLiteral("small"),
                                                             .color = QStringLiteral("primary")})},
                                    .direction = QStringLiteral("row"),
                                    .sx = Mapping{{"background-color", colours->palette.primary.lighter}}});
        _table_toolbar->hide();
        layout->addWidget(_table_toolbar);
    }
    _positionHeaderCheckbox();
    if (firstRun) {
        connect(_horizontalHeader, &QHeaderView::sectionResized, this, [this] { _positionHeaderCheckbox(); });
        // The sheet gives the header its height after the box was first placed.
        _horizontalHeader->installEventFilter(this);
    }
}

void TableBase::_positionHeaderCheckbox()
{
    if (!_horizontalHeader || !_selectAllCheckBox)
        return;
    const int x0 = _horizontalHeader->sectionPosition(0);
    const int h = _horizontalHeader->height();
    _selectAllCheckBox->setGeometry(x0 + 8, floorDiv(h - 16, 2) - 8, 16, 16);
}

void TableBase::_on_select_all(const Value &)
{
    selectAll();
    if (_table_toolbar && _table_toolbar->isHidden())
        _table_toolbar->show();
}

void TableBase::_on_un_select_all(const Value &)
{
    if (_setSlectedAll)
        _setSlectedAll(false);
    // Hidden, not invisible: a table on a hidden tab is invisible with its toolbar shown.
    if (_table_toolbar && !_table_toolbar->isHidden()) {
        // Hiding the focused toolbar would hand the focus on to the table as a Tab key, which
        // moves the current cell and so the selection: give the table the focus first.
        if (_table_toolbar->isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
        _table_toolbar->hide();
    }
}

bool TableBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _horizontalHeader && event->type() == QEvent::Resize)
        _positionHeaderCheckbox();
    return QTableWidget::eventFilter(watched, event);
}

// ---- sheet and border ----

void TableBase::_set_stylesheet()
{
    theme = corvane::useTheme();
    const corvane::Components &components = theme->components;
    if (_isBorderVisible)
        setBorderVisible(true);
    const Value root =
        components[QStringLiteral("PyTableWidget")].get(QStringLiteral("styles"))[QStringLiteral("root")];
    if (!root.is(Kind::Text))
        throw corvane::kindError(u"TableBase._set_stylesheet", QStringLiteral("the PyTableWidget root"),
                                 QStringLiteral("text"), root);
    const QString PyTableWidget_root_qss = root.text();
    // The sx callable is the application's code and may delete this table (the copy keeps the
    // callable alive while it runs): nothing of the table is touched after it then.
    const QPointer<TableBase> self(this);
    const Value sx = _sx;
    const QString sx_qss = corvane::sxQss(sx, QString());
    if (!self)
        return;
    const QString indent(16, QLatin1Char(' '));
    setStyleSheet(QLatin1Char('\n') + indent + PyTableWidget_root_qss + QLatin1Char('\n') + indent + sx_qss
                  + m_borderRadiusQss + QLatin1Char('\n') + QString(12, QLatin1Char(' ')));
}

void TableBase::setBorderVisible(bool isVisible)
{
    setProperty("isBorderVisible", isVisible);
    setStyle(QApplication::style());
}

void TableBase::setBorderRadius(corvane::Int radius)
{
    m_borderRadiusQss = QStringLiteral("\nQTableView{border-radius: %1px}").arg(radius.get());
    _set_stylesheet();
}

// ---- row state ----

void TableBase::_setHoverRow(corvane::Int row)
{
    if (delegate)
        delegate->setHoverRow(row);
    viewport()->update();
}

void TableBase::_setPressedRow(corvane::Int row)
{
    if (delegate)
        delegate->setPressedRow(row);
    viewport()->update();
}

void TableBase::_setSelectedRows(const QModelIndexList &indexes)
{
    if (delegate)
        delegate->setSelectedRows(indexes);
    viewport()->update();
}

void TableBase::updateSelectedRows()
{
    _setSelectedRows(selectedIndexes());
}

// ---- Qt operations ----

void TableBase::setItemDelegate(corvane::TableItemDelegate *delegate)
{
    this->delegate = delegate;
    QTableWidget::setItemDelegate(delegate);
}

void TableBase::selectAll()
{
    QTableView::selectAll();
    updateSelectedRows();
}

void TableBase::selectRow(corvane::Int row)
{
    QTableView::selectRow(row);
    updateSelectedRows();
}

void TableBase::clearSelection()
{
    QTableView::clearSelection();
    updateSelectedRows();
}

void TableBase::setCurrentIndex(const QModelIndex &index)
{
    QTableView::setCurrentIndex(index);
    updateSelectedRows();
}

// ---- events ----

void TableBase::leaveEvent(QEvent *e)
{
    QTableView::leaveEvent(e);
    _setHoverRow(-1);
}

void TableBase::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    viewport()->update();
}

void TableBase::keyPressEvent(QKeyEvent *e)
{
    QTableView::keyPressEvent(e);
    updateSelectedRows();
}

void TableBase::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton || _isSelectRightClickedRow) {
        QTableView::mousePressEvent(e);
        return;
    }
    // Another button marks the row pressed and leaves the selection and the current index.
    if (const QModelIndex index = indexAt(e->position().toPoint()); index.isValid())
        _setPressedRow(index.row());
    QWidget::mousePressEvent(e);
}

void TableBase::mouseReleaseEvent(QMouseEvent *e)
{
    QTableView::mouseReleaseEvent(e);
    updateSelectedRows();
    if (indexAt(e->position().toPoint()).row() < 0)
        _setPressedRow(-1);
    else if (e->button() == Qt::RightButton)
        _setPressedRow(-1);
}

CORVANE_MODULE(dashel, "corvane.material.table.wendril.dashel")
{
    // Bound when the module loads, used or not, so that a missing one fails the load.
    corvane::host::requireAll({
        {"corvane.material.gorlin", {"PyIconify"}},
        {"corvane.corvane_assets", {"CORVANE_ASSETS"}},
        {"corvane.material.checkbox", {"Checkbox"}},
        {"corvane.material.button", {"Button"}},
        {"corvane.material.box", {"Box"}},
        {"corvane.material.spacer", {"HSpacer"}},
        {"corvane.common.jostra", {"setCustomStyleSheet"}},
        {"corvane.material.widgets.kavrel", {"SmoothScrollDelegate"}},
        {"corvane.i18n.hovrin", {"translate", "i18n"}},
        {"corvane.material.styles", {"useTheme", "get_qss_style"}},
    });
    // Loading this module loads the delegate's, which it links.
    corvane::host::importModule(QStringLiteral("corvane.material.table.wendril.gravin"));
    module.addClass<TableBase>();
}
