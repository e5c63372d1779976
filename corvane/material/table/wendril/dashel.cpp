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
#include <QLineF>
#include <QMouseEvent>

#include <cmath>

using corvane::Kind;
using corvane::Mapping;
using corvane::Value;

namespace {

// A label that is neither callable nor empty must be text (a callable one is translated by the
// caller, for it may delete the table).
QString plainHeaderText(int column, const Value &label)
{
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
    corvane::within(u"TableBase._setup_header", [&] {
        const bool firstRun = !_horizontalHeader;
        _horizontalHeader = horizontalHeader();
        if (!setUpColumns())
            return; // a label's callable deleted the table
        if (firstRun)
            makeSelectAll();
        _positionHeaderCheckbox();
        if (firstRun) {
            connect(_horizontalHeader, &QHeaderView::sectionResized, this, [this] { _positionHeaderCheckbox(); });
            // The sheet gives the header its height after the box was first placed; a moved or
            // hidden column changes the first one shown.
            connect(_horizontalHeader, &QHeaderView::sectionMoved, this, [this] { _positionHeaderCheckbox(); });
            _horizontalHeader->installEventFilter(this);
        }
    });
}

bool TableBase::setUpColumns()
{
    for (int i = 0; i < _tableHead.size(); ++i) {
        // Only the columns there are: the application may have cut some since the build, or a
        // label's callable may cut them now. Qt's header would write past its sections for a
        // missing one, and would not take (nor ever free) its item.
        if (i >= columnCount())
            return true;
        const Value description = _tableHead[i];
        if (!description.is(Kind::Mapping))
            throw corvane::kindError(u"TableBase._setup_header", QStringLiteral("column description %1").arg(i),
                                     QStringLiteral("a mapping"), description);
        const Mapping &column = description.mapping();
        const Value label = column.value(QStringLiteral("label"));
        QString text;
        if (label.is(Kind::Callable)) {
            const std::optional<QString> translated = corvane::textFor(this, label);
            if (!translated)
                return false;
            if (i >= columnCount())
                return true;
            text = *translated;
        } else {
            text = plainHeaderText(i, label);
        }
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(headerAlignment(column.value(QStringLiteral("align"))));
        setHorizontalHeaderItem(i, item);

        const Value width = column.value(QStringLiteral("width"));
        const Value resizeMode = column.value(QStringLiteral("resizeMode"));
        if (width.truthy()) {
            if (!width.is(Kind::Integer) && !width.is(Kind::Boolean))
                throw corvane::kindError(u"TableBase._setup_header", QStringLiteral("the width of column %1").arg(i),
                                         QStringLiteral("an integer"), width);
            const QString what = QStringLiteral("the width of column %1").arg(i);
            const int pixels = corvane::widgetPixels(double(width.integer()), u"TableBase._setup_header", what);
            // The header ignores a section size beyond its largest one, as silently.
            if (pixels > _horizontalHeader->maximumSectionSize())
                throw corvane::ValueError(
                    corvane::errorText(u"TableBase._setup_header",
                                       QStringLiteral("%1 %2 is beyond the header's largest section, %3")
                                           .arg(what)
                                           .arg(pixels)
                                           .arg(_horizontalHeader->maximumSectionSize())));
            _horizontalHeader->setSectionResizeMode(i, QHeaderView::Fixed);
            setColumnWidth(i, pixels);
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
    return true;
}

void TableBase::makeSelectAll()
{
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
    m_toolbarColour = colours->palette.primary.lighter;
    m_toolbarCheckBox = new Checkbox({.checked = true,
                                      .size = QStringLiteral("small"),
                                      .color = QStringLiteral("primary"),
                                      .onChange = [this](const Value &state) { _on_un_select_all(state); }});
    auto *trash = new PyIconify({.key = QString(corvane::CORVANE_ASSETS.ICONS.TRASH)});
    // ::Box: inside a QFrame, Box alone is QFrame's shape.
    _table_toolbar = new ::Box(
        {.children = {m_toolbarCheckBox.data(), new HSpacer,
                      new Button(
                          {.startIcon = trash, .size = QStringLiteral("small"), .color = QStringLiteral("primary")})},
         .direction = QStringLiteral("row"),
         .sx = Mapping{{"background-color", m_toolbarColour}}});
    _table_toolbar->hide();
    layout->addWidget(_table_toolbar);
}

void TableBase::_positionHeaderCheckbox()
{
    if (!_horizontalHeader || !_selectAllCheckBox)
        return;
    // The first column shown (a hidden or moved column 0 is not where the header begins).
    const int first = corvane::rowEnds(_horizontalHeader).first;
    const int x0 = _horizontalHeader->sectionPosition(first < 0 ? 0 : first);
    const int h = _horizontalHeader->height();
    QRect box(x0 + 8, floorDiv(h - 16, 2) - 8, 16, 16);
    const Corner corner = topLeftCorner();
    // In a rounded corner it moves in along the diagonal until it lies inside the arc.
    box.translate(QPoint(1, 1) * corner.movesInside(box.topLeft(), QPoint(1, 1)));
    _selectAllCheckBox->setGeometry(box);
    fitToolbarToCorners(corner);
}

TableBase::Corner TableBase::topLeftCorner() const
{
    // The header's viewport lies inside the frame: its offset in the table is the frame's width.
    const QPoint offset = _horizontalHeader->viewport()->mapTo(this, QPoint(0, 0));
    return {m_borderRadius.value_or(0), offset.y(), offset};
}

int TableBase::Corner::movesInside(QPoint at, QPoint step) const
{
    if (radius <= 0)
        return 0;
    const QPointF centre(radius, radius);
    int moves = 0;
    for (QPoint p = at + offset; p.x() < radius && p.y() < radius && QLineF(centre, p).length() > radius - frame;
         p += step)
        ++moves;
    return moves;
}

void TableBase::fitToolbarToCorners(const Corner &corner)
{
    auto *toolbar = qobject_cast<::Box *>(_table_toolbar.data());
    if (!toolbar || !m_toolbarCheckBox)
        return;
    // Its background takes the rounding of the table's top corners it meets (inside the frame),
    // and its box keeps inside the left one.
    const QWidget *headerViewport = _horizontalHeader->viewport();
    // Qt draws a corner whose radius exceeds the toolbar's height square.
    const int inner = qBound(0, corner.radius - corner.frame, headerViewport->height());
    const bool left = corner.offset.x() == corner.frame;
    const bool right = corner.offset.x() + headerViewport->width() == width() - corner.frame;
    const int boxTop = (headerViewport->height() - m_toolbarCheckBox->sizeHint().height()) / 2;
    toolbar->boxLayout()->setContentsMargins(corner.movesInside(QPoint(0, boxTop), QPoint(1, 0)), 0, 0, 0);
    Mapping style{{"background-color", m_toolbarColour}};
    if (inner > 0 && left)
        style.set(QStringLiteral("border-top-left-radius"), QStringLiteral("%1px").arg(inner));
    if (inner > 0 && right)
        style.set(QStringLiteral("border-top-right-radius"), QStringLiteral("%1px").arg(inner));
    m_toolbarSheet.apply(toolbar, corvane::get_qss_style(style, corvane::idSelector(toolbar->objectName())));
}

void TableBase::_on_select_all(const Value &)
{
    selectAll();
    if (_table_toolbar && _table_toolbar->isHidden()) {
        // Its box, the way back, shows checked each time (the last way back unchecked it).
        if (m_toolbarCheckBox)
            m_toolbarCheckBox->setChecked(true);
        _table_toolbar->show();
    }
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
    if (watched == _horizontalHeader && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        _positionHeaderCheckbox();
    return QTableWidget::eventFilter(watched, event);
}

// ---- sheet and border ----

void TableBase::_set_stylesheet()
{
    corvane::within(u"TableBase._set_stylesheet", [&] {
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
        // The theme's rules select on the type: this table's own rules select its name, so that
        // they win over every theme rule (the bordered one too) and reach no child.
        const QString selector = corvane::idSelector(objectName());
        // A State gives its value at this rebuild.
        const std::optional<QString> sx = corvane::sxFor(this, _sx.current(), selector);
        if (!sx)
            return; // an sx callable deleted the table
        QString sx_qss = *sx;
        // Declarations alone (text, or a callable's text) would be dropped after the theme's
        // rules: they become this table's rule. Whole rules stand as they are.
        if (!sx_qss.isEmpty() && !sx_qss.contains(QLatin1Char('{')))
            sx_qss = corvane::get_qss_style(sx_qss, selector);
        if (m_borderRadius)
            sx_qss += QStringLiteral("\n%1 { border-radius: %2px; }").arg(selector).arg(*m_borderRadius);
        const QString indent(16, QLatin1Char(' '));
        setStyleSheet(QLatin1Char('\n') + indent + PyTableWidget_root_qss + QLatin1Char('\n') + indent + sx_qss
                      + QLatin1Char('\n') + QString(12, QLatin1Char(' ')));
    });
}

void TableBase::setBorderVisible(bool isVisible)
{
    setProperty("isBorderVisible", isVisible);
    setStyle(QApplication::style());
}

void TableBase::setBorderRadius(corvane::Int radius)
{
    m_borderRadius = radius.get();
    _set_stylesheet();
    _positionHeaderCheckbox();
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

bool TableBase::viewportEvent(QEvent *e)
{
    const bool handled = QTableView::viewportEvent(e);
    // A press cannot go on once the pointer left the rows' area.
    if (e->type() == QEvent::Leave)
        _setPressedRow(-1);
    return handled;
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
    // The table took the press: it goes on to no widget around it.
    e->accept();
}

void TableBase::mouseReleaseEvent(QMouseEvent *e)
{
    QTableView::mouseReleaseEvent(e);
    updateSelectedRows();
    // Whatever the button and wherever it ends (a Ctrl+click that deselects the row, too), a
    // press that ends leaves no row pressed.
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
