/*
 * Drives the table widget through its public calls, its Qt properties and simulated mouse and
 * keyboard input, then compares what Qt holds (items, selection model, header, sheet) with what
 * the row delegate recorded. Small helpers at the top read both sides separately, so a row state
 * that failed to reach the delegate shows as a difference. Theme and language belong to the whole
 * process: the tests that switch the theme hold a ThemeGuard, and those that change the language
 * set it back to "en" with no translator. Tables are mostly built by filledTable or from an
 * options aggregate, and Probe opens the inner members where the public side shows too little.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/box.h"
#include "corvane/material/checkbox.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "support.h"
#include "table_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using corvane::List;
using corvane::Mapping;
using corvane::TableItemDelegate;
using corvane::TableRow;
using corvane::Value;
using namespace corvane::testkit;

namespace {

// Reaches the members the concrete table and the header set-up keep.
struct Probe : TableWidget
{
    using TableBase::_isBorderVisible;
    using TableBase::_selectAllCheckBox;
    using TableBase::_selectedAll;
    using TableBase::_table_toolbar;
    using TableBase::delegate;
    using TableWidget::TableWidget;
};

// A requires expression counts implicit conversions, so a lone selectRow(int) would also accept a
// bool or a double. The concept is false for those just when the overloads themselves turn the
// type away.
template <class T>
concept SelectRowTakes = requires(TableBase &t, T v) { t.selectRow(v); };
template <class T>
concept BorderRadiusTakes = requires(TableBase &t, T v) { t.setBorderRadius(v); };
// Asked of TableWidget, not TableBase as the two above. The column stays a plain int, so the
// answer depends on the row's type alone.
template <class T>
concept CurrentCellTakes = requires(TableWidget &t, T v) { t.setCurrentCell(v, 0); };
// Checked while compiling: a change that lets these types in again stops the build. With a plain
// int parameter, true would quietly mean row 1 and 2.7 would mean row 2.
static_assert(SelectRowTakes<int> && !SelectRowTakes<bool> && !SelectRowTakes<double>);
static_assert(BorderRadiusTakes<int> && !BorderRadiusTakes<bool>);
static_assert(CurrentCellTakes<int> && !CurrentCellTakes<bool>);

// Gives null when the table has no delegate or one of another class. The callers use the result
// unchecked, so call it only on tables known to hold a TableItemDelegate.
TableItemDelegate *delegateOf(QTableWidget *table)
{
    return qobject_cast<TableItemDelegate *>(table->itemDelegate());
}

// Reads Qt's selection model and not the delegate, which makes it the independent side of the
// comparisons below. A row counts as soon as one of its cells is selected; the set folds the three
// indexes of a selected row in a three-column table into one entry.
QSet<int> selectedRowsOf(QTableWidget *table)
{
    QSet<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    return rows;
}

// The point is in viewport coordinates, so the mouse events built from it have to be sent to the
// viewport; sent to the table they would be off by the header's height.
QPoint cellCentre(QTableWidget *table, int row, int column = 0)
{
    return table->visualRect(table->model()->index(row, column)).center();
}

// The expected text is taken from the theme itself, so editing the theme's rules does not break
// the sheet tests; only a table that stops using this entry does.
QString rootOf(const corvane::ThemePtr &theme)
{
    return theme->components[QStringLiteral("PyTableWidget")]
        .get(QStringLiteral("styles"))[QStringLiteral("root")]
        .text();
}

// Rebuilds the whole expected sheet, whitespace included, because the tests compare it as one
// string. It reads the theme current at the call, so after a theme switch call it again instead of
// keeping an earlier result. An empty sx still leaves its indented line.
QString sheetWith(const QString &sx)
{
    const QString indent(16, QLatin1Char(' '));
    return "\n" + indent + rootOf(corvane::useTheme()) + "\n" + indent + sx + "\n" + QString(12, QLatin1Char(' '));
}

// Taking Mappings by type lets the tests write a column as bare nested braces: the braces can only
// be read as a Mapping here, and each one becomes one element of the List.
List headOf(std::initializer_list<Mapping> columns)
{
    List head;
    for (const Mapping &m : columns)
        head << m;
    return head;
}

} // namespace

// ---- loading ----

TEST(TableModules, LoadingTheTableWidgetPullsTheBaseAndTheDelegate)
{
    // Classes are compared by the address of their meta-object. Equal addresses mean that the
    // module found by name and the class this test links are the same copy; a second loaded copy
    // would have a meta-object of its own.
    const auto &mabrek = corvane::host::importModule(QStringLiteral("corvane.material.table.wendril.mabrek"));
    EXPECT_EQ(mabrek.findClass(QStringLiteral("TableWidget")), &TableWidget::staticMetaObject);
    EXPECT_EQ(TableWidget::staticMetaObject.superClass(), &TableBase::staticMetaObject);
    EXPECT_EQ(TableBase::staticMetaObject.superClass(), &QTableWidget::staticMetaObject);
    // One copy of each: the base's module is the library the table widget links.
    const auto &dashel = corvane::host::importModule(QStringLiteral("corvane.material.table.wendril.dashel"));
    EXPECT_EQ(dashel.findClass(QStringLiteral("TableBase")), &TableBase::staticMetaObject);

    // In a fresh process that links none of them, the table widget's module loads the others.
    QProcess process;
    // Merged so that readAll() sees the message whichever of the two output streams it is written
    // to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(corvane::testkit::runPath(),
                  {QStringLiteral("-m"), QStringLiteral("corvane.material.table.wendril.mabrek")});
    // False on a timeout of 30 seconds and also when the program could not be started, so the
    // output below is read only from a run that ended.
    ASSERT_TRUE(process.waitForFinished(30000));
    // The message is the evidence, not the exit code: a module with nothing to run is the expected
    // end of this command.
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAll()).contains(QStringLiteral("has no main program")));
}

// ---- construction ----

TEST(TableBase, ConstructionSetsTheLookAndInstallsItsDelegate)
{
    Probe table;
    EXPECT_FALSE(table.showGrid());
    EXPECT_TRUE(table.hasMouseTracking());
    EXPECT_TRUE(table.alternatingRowColors());
    EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table.selectionMode(), QAbstractItemView::ExtendedSelection); // left as Qt's
    EXPECT_FALSE(table.horizontalHeader()->highlightSections());
    EXPECT_FALSE(table.verticalHeader()->highlightSections());
    EXPECT_EQ(table.verticalHeader()->defaultSectionSize(), 38);
    // Asserted, not expected, because the next line goes through the pointer.
    ASSERT_NE(table.delegate, nullptr);
    EXPECT_EQ(table.delegate->parent(), &table);
    EXPECT_EQ(table.itemDelegate(), table.delegate.data());
    EXPECT_EQ(table.property("selectRightClickedRow"), QVariant(false));
    EXPECT_EQ(table.property("isBorderVisible"), QVariant(false));
    // The sheet's rules select the table by its object name, as the sheet tests below show, so
    // tables need names that differ; a name that parses as a UUID gives that without the caller
    // choosing one.
    EXPECT_FALSE(QUuid::fromString(table.objectName()).isNull());
    // isHidden() tells that the header was hidden on purpose. isVisible() would be false for any
    // child here, since the table is not shown.
    EXPECT_TRUE(table.verticalHeader()->isHidden());
    EXPECT_EQ(table.columnCount(), 0); // no tableHead: an empty table
    EXPECT_EQ(table.rowCount(), 0);
    // No value means that rows were never given, which is a different state from an empty list: a
    // bare update_data() then changes nothing, while an empty list takes the rows away.
    EXPECT_FALSE(table.rows().has_value());
}

TEST(TableBase, TheQtConstructorsArgumentsReachQt)
{
    // Declared before the table so that it is destroyed after it. The other way round the window
    // would try to delete a child that lives on the stack.
    QWidget window;
    TableBase table(3, 4, &window);
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.parentWidget(), &window);
    EXPECT_EQ(table.property("isBorderVisible"), QVariant(false));
}

// ---- row state through the mouse ----

TEST(TableRowState, HoverFollowsThePointerAndEndsWhenItLeaves)
{
    std::unique_ptr<TableWidget> table(filledTable(5, 3));
    QTest::mouseMove(table->viewport(), cellCentre(table.get(), 3));
    EXPECT_EQ(delegateOf(table.get())->hoverRow(), 3);
    // Into the empty part of the viewport: the row stays hovered.
    table->setRowCount(4);
    // filledTable sized the table for five rows of 38 pixels. With four left, the rows take 152
    // pixels and a strip of about one row stays free at the bottom, where this point lies.
    QTest::mouseMove(table->viewport(), QPoint(10, table->viewport()->height() - 3));
    EXPECT_EQ(delegateOf(table.get())->hoverRow(), 3);
    // Sent to the table itself, not to its viewport, so it is the table's own handling of the
    // event that has to clear the hover. Row -1 stands for no row.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(table.get(), &leave);
    EXPECT_EQ(delegateOf(table.get())->hoverRow(), -1);
}

TEST(TableRowState, OtherButtonsMarkThePressedRowWithoutSelecting)
{
    std::unique_ptr<TableWidget> table(filledTable(5, 3));
    table->selectRow(0);
    // Kept to show that a right press leaves the current cell alone as well as the selection; Qt
    // would otherwise move both to the pressed row.
    const QModelIndex current = table->currentIndex();
    QWidget *vp = table->viewport();
    TableItemDelegate *delegate = delegateOf(table.get());

    QTest::mousePress(vp, Qt::RightButton, {}, cellCentre(table.get(), 2));
    EXPECT_EQ(delegate->pressedRow(), 2);
    EXPECT_EQ(selectedRowsOf(table.get()), QSet<int>{0});
    EXPECT_EQ(table->currentIndex(), current);
    QTest::mouseRelease(vp, Qt::RightButton, {}, cellCentre(table.get(), 2));
    EXPECT_EQ(delegate->pressedRow(), -1);

    // A middle press marks its row until the release, wherever that lands.
    QTest::mousePress(vp, Qt::MiddleButton, {}, cellCentre(table.get(), 2));
    EXPECT_EQ(delegate->pressedRow(), 2);
    QTest::mouseRelease(vp, Qt::MiddleButton, {}, cellCentre(table.get(), 3));
    EXPECT_EQ(delegate->pressedRow(), -1);
    table->setRowCount(4);
    const QPoint empty(10, vp->height() - 3);
    // Makes sure that the point really is off the rows. Were a row there, the press below would
    // mark it and the following checks would test another case.
    ASSERT_FALSE(table->indexAt(empty).isValid());
    // Set by hand to a row the mouse is not on, so the press can be seen to change nothing: it
    // neither marks a row nor clears this one. The release that follows does clear it, though it
    // also lands off the rows.
    delegate->setPressedRow(2);
    QTest::mousePress(vp, Qt::MiddleButton, {}, empty); // off the rows: nothing marked
    EXPECT_EQ(delegate->pressedRow(), 2);
    QTest::mouseRelease(vp, Qt::MiddleButton, {}, empty);
    EXPECT_EQ(delegate->pressedRow(), -1);
    EXPECT_EQ(selectedRowsOf(table.get()), QSet<int>{0});
}

// Whatever ends a press leaves no row shaded as pressed: a release of any button, on a row or
// off the rows, a Ctrl+click that deselects the row, the pointer leaving the rows' area.
TEST(TableRowState, APressThatEndsLeavesNoRowPressed)
{
    ThemeGuard guard;
    corvane::setThemeMode(QStringLiteral("dark")); // a pressed odd row: alpha 9 over none
    struct Case
    {
        const char *name;
        // Returns void because one case uses an ASSERT inside it, and an ASSERT leaves its
        // function with a plain return. It leaves only the lambda: the loop below still goes on to
        // check the delegate and the pixels.
        std::function<void(TableWidget *, QWidget *viewport)> press;
    };
    const auto at = [](TableWidget *t, int row) { return cellCentre(t, row); };
    const auto off = [](QWidget *vp) { return QPoint(10, vp->height() - 3); };
    const Case cases[] = {
        {"a Ctrl+click deselecting the row",
         [&](TableWidget *t, QWidget *vp) {
             // Selected first so that the Ctrl+click on the same row toggles it off. That path
             // ends with the row neither selected nor pressed, so a clean-up tied only to a row
             // becoming selected would miss it.
             t->selectRow(3);
             QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, at(t, 3));
             ASSERT_FALSE(t->selectionModel()->isRowSelected(3)) << "deselected";
         }},
        {"a middle click", [&](TableWidget *t, QWidget *vp) { QTest::mouseClick(vp, Qt::MiddleButton, {}, at(t, 3)); }},
        {"a middle press released on another row",
         [&](TableWidget *t, QWidget *vp) {
             QTest::mousePress(vp, Qt::MiddleButton, {}, at(t, 3));
             QTest::mouseRelease(vp, Qt::MiddleButton, {}, at(t, 1));
         }},
        {"a right click", [&](TableWidget *t, QWidget *vp) { QTest::mouseClick(vp, Qt::RightButton, {}, at(t, 3)); }},
        {"a left press released off the rows",
         [&](TableWidget *t, QWidget *vp) {
             // Ctrl keeps the press a toggle of row 3 alone. The release goes to the free strip
             // below the rows, where there is no row to look up, and must end the press all the
             // same.
             QTest::mousePress(vp, Qt::LeftButton, Qt::ControlModifier, at(t, 3));
             QTest::mouseRelease(vp, Qt::LeftButton, Qt::ControlModifier, off(vp));
         }},
        {"the pointer leaving the rows for the header",
         [&](TableWidget *t, QWidget *vp) {
             QTest::mouseMove(vp, at(t, 3));
             t->_setPressedRow(3); // a press whose release went elsewhere
             QTest::mouseMove(t->horizontalHeader(), QPoint(50, 10));
         }},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TableWidget> table(filledTable(5, 3));
        // Without the extra 60 pixels the five rows would fill the viewport, and the point 3
        // pixels above its bottom would lie on the last row. The events are then processed so that
        // the new geometry holds before the mouse positions are worked out.
        table->resize(table->width(), table->height() + 60); // room below the rows
        QApplication::processEvents();
        TableItemDelegate *delegate = delegateOf(table.get());
        c.press(table.get(), table->viewport());
        EXPECT_EQ(delegate->pressedRow(), -1) << c.name;
        // What row 3 shows: its selection and hover shading, never the press's.
        const bool selected = table->selectionModel()->isRowSelected(3);
        // Hover is read from the delegate instead of being assumed, since the cases leave the
        // pointer in different places: on row 3, on row 1, below the rows or over the header.
        const bool hovered = delegate->hoverRow() == 3;
        // The alpha of white laid over the paper: 25 for a selected and hovered row, 17 for a
        // selected one, 12 for a hovered one, none otherwise. Over a channel of 0, alpha 17 gives
        // 17. A leftover press would add its own shade and move the pixel away from all four.
        const int alpha = selected ? (hovered ? 25 : 17) : (hovered ? 12 : 0);
        const QColor paper(corvane::darkPalette().background.paper);
        const QImage image = grabViewport(table.get());
        // filledTable gives its cells empty texts, so the centre of a cell shows only the row's
        // shading and no glyph.
        EXPECT_TRUE(near(image.pixelColor(cellCentre(table.get(), 3, 1)), blend(paper, 255, alpha))) << c.name;
    }
}

TEST(TableRowState, RightClickSelectsWhenAsked)
{
    std::unique_ptr<TableWidget> table(filledTable(5, 3));
    // Set through Qt's property system and read back through the C++ getter on the next line,
    // which shows that the two reach the same value.
    table->setProperty("selectRightClickedRow", true);
    EXPECT_TRUE(table->isSelectRightClickedRow());
    TableItemDelegate *delegate = delegateOf(table.get());
    QTest::mousePress(table->viewport(), Qt::RightButton, {}, cellCentre(table.get(), 2));
    EXPECT_EQ(selectedRowsOf(table.get()), QSet<int>{2});
    // Selecting the row on a right press does not replace the pressed mark: the row carries both
    // until the release, which clears the mark and leaves the selection.
    EXPECT_EQ(delegate->pressedRow(), 2);
    QTest::mouseRelease(table->viewport(), Qt::RightButton, {}, cellCentre(table.get(), 2));
    EXPECT_EQ(delegate->pressedRow(), -1);
    EXPECT_EQ(delegate->selectedRows(), QSet<int>{2});
}

TEST(TableRowState, LeftClickSelectsAndTheSelectedRowIsNoLongerPressed)
{
    std::unique_ptr<TableWidget> table(filledTable(5, 3));
    TableItemDelegate *delegate = delegateOf(table.get());
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cellCentre(table.get(), 1));
    // The mark lasts through the press and goes at the release. After that the row is known to the
    // delegate as selected only, so the two shadings do not add up.
    EXPECT_EQ(delegate->pressedRow(), 1);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cellCentre(table.get(), 1));
    EXPECT_EQ(delegate->selectedRows(), QSet<int>{1});
    EXPECT_EQ(delegate->pressedRow(), -1);
}

// ---- row state through the keyboard and every selection path ----

TEST(TableRowState, EverySelectionPathReachesTheDelegate)
{
    std::unique_ptr<TableWidget> table(filledTable(6, 3));
    TableItemDelegate *delegate = delegateOf(table.get());
    // For the steps where agreement with Qt's selection matters more than which rows are in it.
    const auto agrees = [&] { return delegate->selectedRows() == selectedRowsOf(table.get()); };

    table->setFocus();
    table->setCurrentCell(1, 0);
    EXPECT_EQ(delegate->selectedRows(), QSet<int>{1});
    // The key goes through Qt's own cursor handling, which moves the current cell from row 1 to
    // row 2 and replaces the selection, without calling any of the table's selection functions by
    // name.
    QTest::keyClick(table.get(), Qt::Key_Down);
    EXPECT_EQ(delegate->selectedRows(), QSet<int>{2});

    struct Path
    {
        const char *name;
        std::function<void()> run;
        QSet<int> rows;
    };
    // selectRow and clearSelection are not virtual in Qt's views, so calls through these base
    // pointers run Qt's functions even where the table declares its own. The delegate must
    // therefore learn of them from the selection itself, not from an override.
    QTableView *view = table.get();
    QAbstractItemView *base = table.get();
    // The steps run in this order on one table, and each expects what the earlier ones left. Row
    // 4, selected by the first step, is still there after setRangeSelected adds rows 0 and 1,
    // hence {0, 1, 4}. Moving or adding a step changes the sets after it.
    const Path paths[] = {
        {"selectRow", [&] { table->selectRow(4); }, {4}},
        {"setRangeSelected", [&] { table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true); }, {0, 1, 4}},
        {"clearSelection through a base pointer", [&] { base->clearSelection(); }, {}},
        {"selectRow through a base pointer", [&] { view->selectRow(3); }, {3}},
        {"the selection model",
         [&] {
             table->selectionModel()->select(table->model()->index(5, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
         },
         {5}},
        {"selectAll", [&] { table->selectAll(); }, {0, 1, 2, 3, 4, 5}},
        {"setCurrentIndex", [&] { table->setCurrentIndex(table->model()->index(2, 1)); }, {2}},
        {"clearSelection", [&] { table->clearSelection(); }, {}},
    };
    for (const Path &p : paths) {
        p.run();
        EXPECT_EQ(delegate->selectedRows(), p.rows) << p.name;
    }

    // A sort moves the selected row without a selection signal.
    for (int r = 0; r < 6; ++r)
        table->item(r, 0)->setText(QString::number(5 - r));
    table->selectRow(0);
    // The texts run from "5" in row 0 down to "0" in row 5, so the ascending sort carries the
    // selected row from 0 to 5. A delegate that kept its old set would go on shading row 0.
    table->sortItems(0);
    ASSERT_EQ(selectedRowsOf(table.get()), QSet<int>{5});
    EXPECT_TRUE(agrees());
    // A selection model of the application's.
    auto *replaced = new QItemSelectionModel(table->model(), table.get());
    // Selected before the model is handed over, when the table is not listening to it yet: the
    // table has to read the selection that the model brings along.
    replaced->select(table->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->setSelectionModel(replaced);
    EXPECT_EQ(delegate->selectedRows(), QSet<int>{2});
    // Now the change comes from the replaced model's signals, so the table must also have
    // connected to them. Select without clearing adds row 4 to row 2.
    table->selectionModel()->select(table->model()->index(4, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(delegate->selectedRows(), (QSet<int>{2, 4}));
    table->selectRow(5);
    // A refill that drops the selected row.
    table->update_data(QList<TableRow>{{{"a"}}, {{"b"}}});
    EXPECT_TRUE(selectedRowsOf(table.get()).isEmpty());
    EXPECT_TRUE(agrees());
}

TEST(TableRowState, SelectAllHandsOverEveryCell)
{
    // Three rows of four columns give twelve indexes: whole rows are selected, not one cell in
    // each.
    std::unique_ptr<TableWidget> table(filledTable(3, 4));
    table->selectAll();
    EXPECT_EQ(table->selectionModel()->selectedIndexes().size(), 12);
    EXPECT_EQ(delegateOf(table.get())->selectedRows(), (QSet<int>{0, 1, 2}));
}

TEST(TableRowState, AnotherDelegateTakesTheRowStateAndNoneCrashesNothing)
{
    std::unique_ptr<Probe> table(
        new Probe({.tableHead = headOf({{{"label", "A"}}}), .children = QList<TableRow>{{{"x"}}, {{"y"}}}}));
    table->show();
    // The table is its parent, yet the test deletes it by hand below; a QObject leaves its parent
    // when destroyed, so the table does not delete it again.
    auto *other = new TableItemDelegate(table.get());
    table->setItemDelegate(other);
    // The table's own pointer follows the virtual-looking Qt call: from here on the row state goes
    // to this delegate and not to the one the constructor installed.
    EXPECT_EQ(table->delegate, other);
    table->_setHoverRow(1);
    EXPECT_EQ(other->hoverRow(), 1);

    table->setItemDelegate(nullptr);
    // No delegate is installed at this moment, and the row state setters have to cope with that.
    table->_setHoverRow(0);
    table->setItemDelegate(other);
    // Deleted while still installed. The mouse move, the selection and the repaint that follow
    // each have row state to hand over or draw; getting through them without a crash is the whole
    // check, which is why no expectation follows.
    delete other;
    QTest::mouseMove(table->viewport(), cellCentre(table.get(), 0));
    table->selectRow(1);
    QApplication::processEvents();
}

// ---- header ----

TEST(TableHeader, ColumnsFromTheirDescriptions)
{
    ThemeGuard guard;
    // Each column tries one reading of its description: exact and inexact spellings of align and
    // resizeMode, a null and an empty label, a width together with columnHidden, and, last, no
    // entries at all. The expected values below refer to the columns by index.
    const List head = headOf({
        {{"label", "Name"}, {"align", "center"}},
        {{"label", Value()}, {"align", "right"}},
        {{"label", ""}, {"align", "Center"}},
        {{"label", "W"}, {"width", 120}, {"columnHidden", true}},
        {{"width", 0}, {"columnHidden", 1}},
        {{"columnHidden", "true"}, {"resizeMode", "ResizeToContents"}},
        {{"resizeMode", "Stretch"}},
        {{"resizeMode", "stretch"}},
        {},
    });
    std::unique_ptr<TableWidget> table(new TableWidget({.tableHead = head}));
    QHeaderView *header = table->horizontalHeader();
    EXPECT_EQ(table->columnCount(), 9);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QString());
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QString());
    EXPECT_EQ(table->horizontalHeaderItem(0)->textAlignment(), int(Qt::AlignCenter | Qt::AlignVCenter));
    EXPECT_EQ(table->horizontalHeaderItem(1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Names are matched with their case: "Center" is not "center", and an unmatched name falls
    // back to the left.
    EXPECT_EQ(table->horizontalHeaderItem(2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(header->sectionResizeMode(3), QHeaderView::Fixed);
    EXPECT_EQ(table->columnWidth(3), 120);
    // The width wins: column 3 also asks to be hidden, but a column given a width of 120 becomes
    // Fixed and stays shown.
    EXPECT_FALSE(table->isColumnHidden(3));
    // A width of 0 counts as no width, so columnHidden is looked at here, and the number 1 is
    // taken as true.
    EXPECT_TRUE(table->isColumnHidden(4));
    // The text "true" is not taken as true, so the column stays shown and its resize mode is
    // applied.
    EXPECT_FALSE(table->isColumnHidden(5));
    EXPECT_EQ(header->sectionResizeMode(5), QHeaderView::ResizeToContents);
    EXPECT_EQ(header->sectionResizeMode(6), QHeaderView::Stretch);
    // "stretch" in lower case is no known mode and leaves Qt's Interactive, the same as column 8,
    // which names no mode.
    EXPECT_EQ(header->sectionResizeMode(7), QHeaderView::Interactive);
    EXPECT_EQ(header->sectionResizeMode(8), QHeaderView::Interactive);
}

TEST(TableHeader, BadDescriptionsFailAtTheirColumn)
{
    // The three refusals are a column that is no mapping, a label that is a number and a width
    // that is a text. All come out of the constructor, so the caller is never left with a table
    // whose header is partly set up.
    EXPECT_THROW(TableWidget({.tableHead = {Value(3)}}), corvane::TypeError);
    EXPECT_THROW(TableWidget({.tableHead = headOf({{{"label", 7}}})}), corvane::TypeError);
    EXPECT_THROW(TableWidget({.tableHead = headOf({{{"width", "wide"}}})}), corvane::TypeError);
}

TEST(TableHeader, TranslatableLabelsFollowTheLanguage)
{
    ThemeGuard guard;
    std::unique_ptr<Probe> table(
        new Probe({.tableHead = headOf({{{"label", corvane::tr("Table", "Name")}}, {{"label", "Age"}}})}));
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    // Handed over by address below, so it must live until the language is set back with a null
    // translator; only then may the test end and destroy it.
    TableTranslator german({{QStringLiteral("Name"), QStringLiteral("Vorname")}});
    corvane::i18n()->setLanguage(QStringLiteral("de"), &german);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Vorname"));
    // Given as a plain text, with no entry in the translator, so the header set-up writes it again
    // unchanged.
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Age"));
    corvane::i18n()->setLanguage(QStringLiteral("en"), nullptr);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    // Still one select-all box, one toolbar and one layout.
    QWidget *headerViewport = table->horizontalHeader()->viewport();
    // Direct children only: the toolbar contains a Checkbox of its own, which a recursive search
    // would count too. The header has by now been set up three times, so a set-up that creates its
    // widgets anew would show as a count above 1.
    EXPECT_EQ(headerViewport->findChildren<Checkbox *>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(headerViewport->findChildren<Box *>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(headerViewport->layout()->count(), 1);
}

// The application cut the columns after the build: a language change sets up only the columns
// there are (Qt's header would write past its sections for the others).
TEST(TableHeader, ALanguageChangeAfterTheColumnsWereCut)
{
    ThemeGuard guard;
    std::unique_ptr<TableWidget> table(new TableWidget({.tableHead = headOf({
                                                            {{"label", corvane::tr("Table", "Name")}},
                                                            {{"label", "B"}, {"width", 80}},
                                                            {{"label", "C"}, {"resizeMode", "Stretch"}},
                                                            {{"label", "D"}, {"columnHidden", true}},
                                                        })}));
    // Columns 1 to 3 are gone from Qt but still in the table's description. Each would call for
    // something on its section: a width, a stretch, a hidden state.
    table->setColumnCount(1);
    TableTranslator german({{QStringLiteral("Name"), QStringLiteral("Vorname")}});
    corvane::i18n()->setLanguage(QStringLiteral("de"), &german);
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->horizontalHeader()->count(), 1);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Vorname"));
    // The remaining column keeps its own mode; the Fixed and Stretch of the columns cut away have
    // not slipped onto it.
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    corvane::i18n()->setLanguage(QStringLiteral("en"), nullptr);
}

// A label's callable that cuts the columns while the header is set up: the header's items
// stop at the columns there are (an item past them Qt would neither take nor free).
TEST(TableHeader, ALabelCuttingTheColumnsWhileTheHeaderIsSetUp)
{
    ThemeGuard guard;
    TableWidget *table = nullptr;
    // Stays false during the construction, when the label is called for the first time and table
    // is still null; armed then, the callable would go through a null pointer.
    bool cut = false;
    const auto cutting = [&table, &cut]() -> Value {
        // exchange disarms before cutting, so the cut happens once however often the label is
        // asked for.
        if (std::exchange(cut, false))
            table->setColumnCount(1);
        return Value("B");
    };
    std::unique_ptr<TableWidget> owner(
        table = new TableWidget({.tableHead = headOf({{{"label", "A"}}, {{"label", cutting}}, {{"label", "C"}}})}));
    cut = true;
    // It translates nothing; the language change alone makes the header ask for its labels again.
    // The cut then comes while column 1 is being read, after column 0 was set, so columns 1 and 2
    // are both past the end from that point.
    TableTranslator german({});
    corvane::i18n()->setLanguage(QStringLiteral("de"), &german);
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(table->horizontalHeader()->count(), 1);
    corvane::i18n()->setLanguage(QStringLiteral("en"), nullptr);
}

// Widths are sizes in pixels: one beyond Qt's widget maximum, or beyond the largest section
// the header takes, is refused, never truncated or ignored.
TEST(TableHeader, AWidthBeyondAnyWidgetSizeIsRefused)
{
    // clang-format off
    const qint64 refused[] = {(qint64(1) << 32) + 100, qint64(1) << 40, -(qint64(1) << 32), 16777216, 1048576};
    // clang-format on
    for (const qint64 width : refused) {
        // Cut to 32 bits the first value would become a believable 100 and the next two 0, so the
        // check has to come before any narrowing. 16777216 is one more than the largest widget
        // size, 1048576 one more than the largest header section.
        try {
            TableWidget({.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}, {"width", width}}})});
            ADD_FAILURE() << "accepted " << width;
        } catch (const corvane::ValueError &e) {
            // Column 0 has no width, so the index 1 in the message shows that the error names the
            // column at fault and not merely the first one.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("TableBase._setup_header: the width of column 1")))
                << e.message().toStdString();
        }
    }
    TableWidget widest({.tableHead = headOf({{{"label", "A"}, {"width", 1048575}}})});
    EXPECT_EQ(widest.columnWidth(0), 1048575); // the header's largest section
}

// The box: 16 x 16 at x0 + 8 and floor((h - 16) / 2) - 8, placed again at every header resize
// (the sheet gives the header its height after the box was first placed).
TEST(TableHeader, SelectAllBoxPlacement)
{
    ThemeGuard guard;
    std::unique_ptr<Probe> table(new Probe({.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}}})}));
    table->resize(300, 200);
    table->show();
    QApplication::processEvents();
    QHeaderView *header = table->horizontalHeader();
    // The placement below depends on this height: (40 - 16) / 2 is 12, less 8 gives the y of 4.
    ASSERT_EQ(header->height(), 40); // the theme's sheet
    EXPECT_EQ(table->_selectAllCheckBox->geometry(), QRect(8, 4, 16, 16));

    // It stays by the first column shown, the one the header's padding for it goes to.
    table->horizontalHeader()->moveSection(0, 1);
    // The index is the logical one, so this widens the moved column, now second on screen, and has
    // the box placed again. A box that followed logical column 0 would have moved right by the
    // width of column 1.
    table->horizontalHeader()->resizeSection(0, 120);
    EXPECT_EQ(table->_selectAllCheckBox->geometry(), QRect(8, 4, 16, 16)) << "column 0 moved";
    // Works on visual positions: the column at 1 goes back to 0, which restores the order before
    // column 0 is hidden.
    table->horizontalHeader()->moveSection(1, 0);
    table->setColumnHidden(0, true);
    EXPECT_EQ(table->_selectAllCheckBox->geometry(), QRect(8, 4, 16, 16)) << "column 0 hidden";
    table->setColumnHidden(0, false);

    // A theme whose header is lower than the box.
    const QString low = QStringLiteral("QHeaderView::section { height: 15px; padding: 0px; border: none; }");
    corvane::setTheme(themeWith(QStringLiteral("PyTableWidget"), Mapping{{"root", low}}));
    QApplication::processEvents();
    ASSERT_EQ(header->height(), 15);
    // (15 - 16) / 2 has to round down to -1, giving -1 - 8 = -9. Integer division in C++ rounds
    // towards zero and would give -8.
    EXPECT_EQ(table->_selectAllCheckBox->geometry(), QRect(8, -9, 16, 16)); // floor(-1 / 2) is -1
}

TEST(TableHeader, AnEmptyHeadStillHasItsBox)
{
    std::unique_ptr<Probe> table(new Probe({.tableHead = {}}));
    ASSERT_NE(table->_selectAllCheckBox, nullptr);
    EXPECT_EQ(table->horizontalHeaderItem(0), nullptr);
    // Only the size is checked, as the table is not shown and has no column to stand by.
    EXPECT_EQ(table->_selectAllCheckBox->geometry().size(), QSize(16, 16));
}

// Select-all selects every row and lays the toolbar over the header; the toolbar's box takes
// it away and unchecks the select-all box, the rows staying selected; nothing brings the
// toolbar back until the select-all box is clicked again.
TEST(TableHeader, SelectAllAndTheSelectionToolbar)
{
    ThemeGuard guard;
    std::unique_ptr<Probe> table(
        new Probe({.tableHead = headOf({{{"label", "A"}}}), .children = QList<TableRow>{{{"x"}}, {{"y"}}, {{"z"}}}}));
    table->resize(300, 200);
    table->show();
    QApplication::processEvents();
    QWidget *toolbar = table->_table_toolbar;
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->isHidden());
    // A child of the header's viewport, not of the table, so it can cover exactly the header and
    // moves with it.
    EXPECT_EQ(toolbar->parentWidget(), table->horizontalHeader()->viewport());
    auto *back = toolbar->findChild<Checkbox *>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isChecked());

    QTest::mouseClick(table->_selectAllCheckBox, Qt::LeftButton);
    EXPECT_EQ(selectedRowsOf(table.get()), (QSet<int>{0, 1, 2}));
    EXPECT_EQ(delegateOf(table.get())->selectedRows(), (QSet<int>{0, 1, 2}));
    EXPECT_TRUE(table->_selectAllCheckBox->isChecked());
    EXPECT_TRUE(toolbar->isVisible());
    // The toolbar gets its size from a layout, which works when events are processed; its geometry
    // is not final straight after the click.
    QApplication::processEvents();
    EXPECT_EQ(toolbar->geometry(), table->horizontalHeader()->viewport()->rect()); // over the whole header

    back->setFocus(); // a click focuses it; hiding it must not pass the focus on as a Tab
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(toolbar->isHidden());
    // The State is the link between the two boxes: the toolbar's box sets it to false, and the
    // select-all box shows that value on the next line.
    EXPECT_EQ(table->_selectedAll->value(), Value(false));
    EXPECT_FALSE(table->_selectAllCheckBox->isChecked());
    EXPECT_EQ(selectedRowsOf(table.get()), (QSet<int>{0, 1, 2}));
    // Gives anything queued by the State's change the chance to run. A select-all handler called
    // from there would show the toolbar again.
    QApplication::processEvents();
    EXPECT_TRUE(toolbar->isHidden()) << "the State's change must not call the select-all handler";

    // Shown again, its box shows checked again, as the first time.
    QTest::mouseClick(table->_selectAllCheckBox, Qt::LeftButton);
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(back->isChecked());
}

// On a hidden tab the toolbar is invisible though shown: dismissing it still hides it.
TEST(TableHeader, TheToolbarIsDismissedOnAHiddenTable)
{
    std::unique_ptr<Probe> table(
        new Probe({.tableHead = headOf({{{"label", "A"}}}), .children = QList<TableRow>{{{"x"}}}}));
    // The handlers are called directly because the table is not shown. The toolbar is then not
    // hidden, as show() was called on it, yet not visible either, as its ancestors are not shown.
    table->_on_select_all(true);
    ASSERT_FALSE(table->_table_toolbar->isHidden());
    ASSERT_FALSE(table->_table_toolbar->isVisible());
    // The dismissal has to go by isHidden(). Going by isVisible() it would do nothing here, and
    // the toolbar would appear with the table below.
    table->_on_un_select_all(false);
    EXPECT_TRUE(table->_table_toolbar->isHidden());
    table->show();
    EXPECT_FALSE(table->_table_toolbar->isVisible());
}

// ---- sheet and border ----

// The theme's text, then the sx: declarations (a mapping, text, a callable's result, a State's
// value) as a rule for the table's own name, whole rules as they are; nothing for an empty sx.
TEST(TableSheet, ThemeTextThenTheSxText)
{
    ThemeGuard guard;
    const Mapping red{{"color", "red"}};
    // The cases hold the addresses of these States, so both are declared first and outlive every
    // table built from them.
    corvane::State redState{Value(red)};
    corvane::State noneState{Value()};
    using Expected = std::function<QString(const QString &selector)>;
    // An expectation is a function of the selector because the table's name, which the rules
    // contain, is known only once the table exists.
    const Expected nothing = [](const QString &) { return QString(); };
    // Uses the library's own conversion, so this test is about where the rule goes and for which
    // name, not about how a mapping becomes text.
    const Expected redRule = [&](const QString &selector) { return corvane::get_qss_style(red, selector); };
    // Captures the text by value, since the returned function is called long after this one has
    // ended.
    const auto wrapped = [](const QString &declarations) {
        return Expected([declarations](const QString &selector) { return selector + " { " + declarations + " }"; });
    };
    struct Case
    {
        const char *name;
        Value sx;
        Expected expected;
    };
    // A number or a list as the sx adds nothing and raises nothing. That differs from a mapping
    // with a value that cannot be converted, which FailuresNameTheRoutine expects to raise.
    const Case cases[] = {
        {"none", Value(), nothing},
        {"empty mapping", Mapping{}, nothing},
        {"empty text", "", nothing},
        {"mapping", red, redRule},
        {"declarations", "color: blue;", wrapped("color: blue;")},
        {"a whole rule", "QHeaderView { color: blue; }",
         [](const QString &) { return QStringLiteral("QHeaderView { color: blue; }"); }},
        {"callable giving declarations", [] { return Value("margin: 1px;"); }, wrapped("margin: 1px;")},
        {"callable giving a mapping", [red] { return Value(red); }, redRule},
        {"callable giving a number", [] { return Value(5); }, nothing},
        {"a list", List{"a"}, nothing},
        {"a State of a mapping", &redState, redRule},
        {"a State of none", &noneState, nothing},
    };
    for (const Case &c : cases) {
        TableWidget table({.sx = c.sx});
        EXPECT_EQ(table.styleSheet(), sheetWith(c.expected(corvane::idSelector(table.objectName())))) << c.name;
    }
    // The fixed whitespace of sheetWith: 1 + 16 before the theme's text, 1 + 16 before the sx, 1 +
    // 12 after it, 47 in all. It guards the helper itself, as the other checks take its layout for
    // granted.
    EXPECT_EQ(sheetWith(QString()).size() - rootOf(corvane::useTheme()).size(), 47);
}

TEST(TableSheet, RebuiltAtEveryThemeChangeWithTheSxCalledAgain)
{
    ThemeGuard guard;
    int calls = 0;
    TableWidget table({.sx = [&calls] {
        ++calls;
        // A number adds no text, so the sheet holds the theme's part alone and the counter is the
        // only trace of the call.
        return Value(5);
    }});
    EXPECT_EQ(calls, 1);
    corvane::setThemeMode(QStringLiteral("dark"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(table.styleSheet(), sheetWith(QString()));
    // Does not rest on sheetWith, which reads the current theme too: it shows that the text really
    // is the dark theme's.
    EXPECT_TRUE(table.styleSheet().contains(corvane::darkPalette().background.paper));
}

TEST(TableSheet, BorderPropertyAcrossRebuilds)
{
    ThemeGuard guard;
    TableWidget hidden({.isBorderVisible = false});
    corvane::setThemeMode(QStringLiteral("dark"));
    EXPECT_EQ(hidden.property("isBorderVisible"), QVariant(false));
    hidden.setBorderVisible(true);
    corvane::setThemeMode(QStringLiteral("light"));
    EXPECT_EQ(hidden.property("isBorderVisible"), QVariant(true)); // a rebuild never clears it

    TableWidget shown({.isBorderVisible = true});
    EXPECT_EQ(shown.property("isBorderVisible"), QVariant(true));
    // The option true is applied again at each rebuild, so this setting lasts until the next theme
    // change. The option false is not applied again, which is why the first table kept its border
    // after being switched on.
    shown.setBorderVisible(false);
    EXPECT_EQ(shown.property("isBorderVisible"), QVariant(false));
    corvane::setThemeMode(QStringLiteral("dark"));
    EXPECT_EQ(shown.property("isBorderVisible"), QVariant(true));
}

// The border shows: a pixel of the theme's border rule at the table's edge.
TEST(TableSheet, TheBorderShowsWhenVisible)
{
    ThemeGuard guard;
    TableWidget shown({.isBorderVisible = true});
    TableWidget plain;
    shown.resize(200, 100);
    plain.resize(200, 100);
    // Painted over magenta, so what the table leaves unpainted also has a known colour. The pixel
    // compared is in the middle of the top edge, away from the corners.
    const QImage withBorder = render(&shown, Qt::magenta);
    const QImage without = render(&plain, Qt::magenta);
    EXPECT_NE(withBorder.pixelColor(100, 0), without.pixelColor(100, 0));
}

TEST(TableSheet, BorderRadiusJoinsTheSheetFromNowOn)
{
    ThemeGuard guard;
    TableWidget table({.sx = "color: red;"});
    table.setBorderRadius(6);
    const QString selector = corvane::idSelector(table.objectName());
    const QString sx = selector + " { color: red; }";
    // A rule of its own after the sx, joined by a newline. Having the same selector and coming
    // later, it wins over a border-radius given in the sx's declarations.
    const QString rule = "\n" + selector + " { border-radius: 6px; }";
    EXPECT_EQ(table.styleSheet(), sheetWith(sx + rule));
    corvane::setThemeMode(QStringLiteral("dark"));
    EXPECT_EQ(table.styleSheet(), sheetWith(sx + rule));
}

// A failure met in the theme or the style conversion names the table's routine.
TEST(TableSheet, FailuresNameTheRoutine)
{
    ThemeGuard guard;
    struct Case
    {
        const char *name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a theme without the entry",
         [] {
             corvane::setTheme(themeWithout(QStringLiteral("PyTableWidget")));
             TableWidget table;
         }},
        {"an sx the style conversion refuses",
         [] {
             TableWidget table({.sx = Mapping{{"color", List{"red"}}}});
         }},
        {"a radius given later, in a theme without the entry",
         [] {
             // The table is built while the entry still exists. Two failures then follow: the
             // restyle at the switch, which has no caller and goes to the reports, and the one
             // setBorderRadius raises directly.
             TableWidget table;
             corvane::setTheme(themeWithout(QStringLiteral("PyTableWidget")));
             table.setBorderRadius(4);
         }},
    };
    for (const Case &c : cases) {
        // The cases leave a theme without the entry behind; each must start from a complete one or
        // its table would fail too early.
        corvane::setThemeMode(QStringLiteral("light"));
        ReportCapture reports; // the theme switch's restyle reports it
        try {
            c.run();
            ADD_FAILURE() << c.name << ": nothing raised";
        } catch (const corvane::Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("TableBase._set_stylesheet: ")))
                << c.name << ": " << e.message().toStdString();
        }
    }
    corvane::setTheme(themeWithout(QStringLiteral("PyTableWidget")));
    // Adding the routine's name keeps the kind of the error: the missing entry is still a KeyError
    // to whoever catches it.
    EXPECT_THROW(TableWidget(), corvane::KeyError);
}

// ---- fill ----

TEST(TableFill, TextsNumbersWidgetsAndCallables)
{
    auto *direct = new QLabel(QStringLiteral("direct"));
    direct->setProperty("_indexRow", -5);
    int calls = 0;
    // Follows the newest label. The refill below makes a second one, and a plain pointer to a
    // label the table has replaced would dangle.
    QPointer<QLabel> made;
    const auto makeLabel = [&]() -> Value {
        ++calls;
        made = new QLabel(QStringLiteral("made"));
        // Having the property is what asks for the row: the fill overwrites -1 with 1, the row of
        // the cell. The button made by the other callable has no such property and is not given
        // one.
        made->setProperty("_indexRow", -1);
        return Value(made.data());
    };
    const auto plainWidget = []() -> Value { return Value(new QPushButton(QStringLiteral("go"))); };
    std::unique_ptr<TableWidget> table(
        new TableWidget({.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}}, {{"label", "C"}}}),
                         .children = QList<TableRow>{{{"text", 42, direct}},
                                                     {{[] { return Value("from a call"); }, 2.5, makeLabel}},
                                                     {{[] { return Value(); }, plainWidget, true}}}}));
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("text"));
    // A number stays a number in the item's data instead of becoming text, so a column of them
    // sorts by value.
    EXPECT_EQ(table->item(0, 1)->data(Qt::DisplayRole), QVariant(qint64(42)));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("42"));
    EXPECT_EQ(table->cellWidget(0, 2), direct);
    EXPECT_EQ(direct->property("_indexRow"), QVariant(-5)); // a widget given directly is left as it is
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("from a call"));
    EXPECT_EQ(table->item(1, 1)->data(Qt::DisplayRole), QVariant(2.5));
    EXPECT_EQ(table->cellWidget(1, 2), made.data());
    EXPECT_EQ(made->property("_indexRow"), QVariant(1));
    // A callable that gives nothing leaves the cell without an item, so code reading items has to
    // expect null.
    EXPECT_EQ(table->item(2, 0), nullptr);
    auto *button = qobject_cast<QPushButton *>(table->cellWidget(2, 1));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->property("_indexRow").isValid()); // not given one
    EXPECT_EQ(table->item(2, 2)->data(Qt::DisplayRole), QVariant(true));

    // A refill calls every callable again.
    table->update_data();
    // Once at the construction and once at the refill: results are not kept between fills, only
    // the callables are.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(table->cellWidget(1, 2), made.data());
}

TEST(TableFill, RefillsKeepWhatTheNewRowsDoNotCover)
{
    std::unique_ptr<TableWidget> table(
        new TableWidget({.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}}}),
                         .children = QList<TableRow>{{{"a0", "b0"}}, {{"a1", "b1"}}, {{"a2", "b2"}}}}));
    table->update_data(QList<TableRow>{{{"A0"}}, {{"A1", Value()}}});
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("A0"));
    // The new row 0 has one cell and the new row 1 an empty Value in its second. Both leave the
    // old content standing, so a refill is not a clearing of the table.
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("b0"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("b1"));
    table->update_data(QList<TableRow>{});
    EXPECT_EQ(table->rowCount(), 0);

    TableWidget empty({.tableHead = headOf({{{"label", "A"}}})});
    empty.setRowCount(2);
    empty.update_data(); // never given rows: nothing changes
    EXPECT_EQ(empty.rowCount(), 2);
}

// Sorted by a column (the user clicked its header), a refill with sorting on keeps every row
// whole and ends sorted.
TEST(TableFill, WithSortingOnEveryRowStaysWhole)
{
    std::unique_ptr<TableWidget> table(
        new TableWidget({.tableHead = headOf({{{"label", "Key"}}, {{"label", "Value"}}}), .sortingEnabled = true}));
    // Set while the table is empty, so the fill below starts with the sort column already chosen.
    table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    QList<TableRow> rows;
    for (int r = 0; r < 8; ++r)
        rows << TableRow{{QString::number((r * 5) % 8), QStringLiteral("row %1").arg((r * 5) % 8)}};
    // The keys arrive as 0, 5, 2, 7, 4, 1, 6, 3. With Qt sorting during the fill, setting a key
    // could move its row before the second cell is set, and that cell would then land in another
    // row.
    table->update_data(rows);
    EXPECT_TRUE(table->isSortingEnabled());
    for (int r = 0; r < table->rowCount(); ++r) {
        ASSERT_NE(table->item(r, 0), nullptr) << "row " << r << " lost a cell";
        ASSERT_NE(table->item(r, 1), nullptr) << "row " << r << " lost a cell";
        EXPECT_EQ(table->item(r, 0)->text(), QString::number(r));
        EXPECT_EQ(table->item(r, 1)->text(), QStringLiteral("row %1").arg(r));
    }
}

TEST(TableFill, CellsPastTheLastColumnAndDeletedWidgetsAreSkipped)
{
    auto *gone = new QLabel;
    QPointer<QLabel> extra = new QLabel;
    std::unique_ptr<TableWidget> table(
        new TableWidget({.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}}}),
                         .children = QList<TableRow>{{{"a", gone, "c", extra.data()}}}}));
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->cellWidget(0, 1), gone);
    // The row has four cells for two columns. The widget in the fourth gets no parent, so the test
    // still owns it and deletes it below.
    EXPECT_EQ(extra->parent(), nullptr); // not placed, still the application's
    delete extra;
    delete gone; // the application deletes a cell widget
    table->show();
    QApplication::processEvents();
    // The stored rows still mention the deleted label. The refill has to notice that it is gone,
    // place nothing for it and still set the text beside it.
    table->update_data();
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("a"));
    EXPECT_EQ(table->cellWidget(0, 1), nullptr);
}

// The table itself or one of its ancestors as a cell widget is refused (Qt's reparenting would
// loop for ever), given directly or made by a callable; the fill then places nothing.
TEST(TableFill, TheTableOrAnAncestorIsNoCellWidget)
{
    // The table is created on the heap as its child, and the window deletes it at the end of the
    // test.
    QWidget window;
    auto *table = new TableWidget(
        {.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}}}), .children = QList<TableRow>{{{"before", "b"}}}},
        &window);
    struct Case
    {
        const char *name;
        Value cell;
    };
    // The viewport is below the table, not above it, but Qt makes the viewport the parent of cell
    // widgets, so it would become its own parent.
    const Case cases[] = {
        {"the table", Value(static_cast<QWidget *>(table))},
        {"its window", Value(&window)},
        {"its viewport, from a callable", [table] { return Value(table->viewport()); }},
    };
    for (const Case &c : cases) {
        EXPECT_THROW(table->update_data(QList<TableRow>{{{"a", c.cell}}, {{"c", "d"}}}), corvane::ValueError) << c.name;
        // The refused fill had two rows, so an unchanged count of 1 shows that the check comes
        // before the table is even resized.
        EXPECT_EQ(table->rowCount(), 1) << c.name;
        EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("before")) << c.name;
        EXPECT_EQ(table->parentWidget(), &window) << c.name;
        EXPECT_EQ(table->cellWidget(0, 1), nullptr) << c.name;
    }
}

// Every cell is checked before any is placed: a refused fill leaves the table as it was.
TEST(TableFill, ACellOfAnotherKindFailsTheFillAndPlacesNothing)
{
    std::unique_ptr<TableWidget> table(new TableWidget(
        {.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}}}), .children = QList<TableRow>{{{"old", "row"}}}}));
    // The refused cell is in the middle row, with good rows on both sides: neither the one before
    // it nor the one after it may be placed.
    EXPECT_THROW(table->update_data(QList<TableRow>{{{"a", "b"}}, {{"c", Mapping{{"x", 1}}}}, {{"e", "f"}}}),
                 corvane::TypeError);
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("old"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("row"));
    EXPECT_THROW(TableWidget({.tableHead = headOf({{{"label", "A"}}}), .children = QList<TableRow>{{{List{}}}}}),
                 corvane::TypeError);
}

// A refused construction leaves the application's widgets where they were: none was placed
// (placed, it would be destroyed with the table).
TEST(TableFill, ARefusedConstructionKeepsTheApplicationsWidgets)
{
    QWidget window;
    struct Case
    {
        const char *name;
        std::function<Value()> failing;
        // EXPECT_THROW needs the exception's type while compiling, so the case carries a flag and
        // the loop picks one of two calls.
        bool valueError;
    };
    const Case cases[] = {
        {"a mapping cell",
         [] {
             return Value(Mapping{{"x", 1}});
         },
         false},
        {"the window as a cell", [&window] { return Value(&window); }, true},
    };
    for (const Case &c : cases) {
        // QPointers turn null when the label is destroyed, which is how the checks below tell a
        // label that was lost from one that merely changed parent.
        QPointer<QLabel> label = new QLabel(QStringLiteral("mine"), &window);
        QPointer<QLabel> made = new QLabel(QStringLiteral("made"));
        const auto construct = [&] {
            // Both widgets are in row 0 and the refused cell is in row 1, so a fill that placed
            // cells as it went would have taken them before failing.
            TableWidget({.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}}}),
                         .children = QList<TableRow>{{{label.data(), [made] { return Value(made.data()); }}},
                                                     {{"x", c.failing()}}}},
                        &window);
        };
        if (c.valueError)
            EXPECT_THROW(construct(), corvane::ValueError) << c.name;
        else
            EXPECT_THROW(construct(), corvane::TypeError) << c.name;
        ASSERT_FALSE(label.isNull()) << c.name;
        EXPECT_EQ(label->parentWidget(), &window) << c.name;
        ASSERT_FALSE(made.isNull()) << c.name;
        EXPECT_EQ(made->parentWidget(), nullptr) << c.name;
        // This label has no parent to delete it. The other one is the window's, and is deleted so
        // that the next case starts with an empty window.
        delete made;
        delete label;
    }
}

// ---- current item ----

TEST(TableCurrent, CommandsAndCellsWithoutItems)
{
    std::unique_ptr<TableWidget> table(
        new TableWidget({.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}}}),
                         .children = QList<TableRow>{{{"a", new QLabel}}, {{"c", "d"}}, {{"e", "f"}}}}));
    TableItemDelegate *delegate = delegateOf(table.get());
    table->setCurrentCell(1, 0);
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_EQ(delegate->selectedRows(), QSet<int>{1});
    table->setCurrentItem(table->item(2, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(table->currentRow(), 2);
    EXPECT_EQ(selectedRowsOf(table.get()), QSet<int>{1}); // NoUpdate: the selection stays
    // Adds row 0 to the selection, which is still row 1 although the current cell was last in row
    // 2.
    table->setCurrentCell(0, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(delegate->selectedRows(), (QSet<int>{0, 1}));
    table->setCurrentCell(0, 1); // only a widget there
    // Also shows that the current cell moved: had it stayed at (0, 0), the item "a" would be
    // returned.
    EXPECT_EQ(table->currentItem(), nullptr);
}

// ---- destruction ----

TEST(TableLifetime, DeletedWithAPendingThemeChangeAndAfterIt)
{
    ThemeGuard guard;
    ReportCapture reports;
    auto *table = filledTable(3, 3);
    QPointer<TableWidget> watch = table;
    table->selectRow(1);
    table->deleteLater();
    corvane::setThemeMode(QStringLiteral("dark")); // before the deletion runs
    // Deferred deletions are sent explicitly by type, since processing events outside a running
    // event loop would not carry them out.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    // The table is gone now. A subscription to the theme or the language that outlived it would
    // show here as a report or a crash.
    corvane::setThemeMode(QStringLiteral("light"));
    TableTranslator german({});
    corvane::i18n()->setLanguage(QStringLiteral("de"), &german);
    corvane::i18n()->setLanguage(QStringLiteral("en"), nullptr);
    EXPECT_TRUE(reports.reports().isEmpty());
}

// The application's callables may delete the table or refill it while it runs them: nothing
// of the table is touched after it is gone, and a fill started from a cell stands.
TEST(TableLifetime, CallablesThatDeleteOrRefillTheTable)
{
    ThemeGuard guard;
    // An sx callable deleting its table at a theme change.
    TableWidget *styled = nullptr;
    int sxCalls = 0;
    styled = new TableWidget({.sx = [&styled, &sxCalls]() -> Value {
        // The first call comes from the constructor, when styled is still null; the second comes
        // from the theme change and deletes the table that is waiting for this result.
        if (++sxCalls == 2) {
            delete styled;
            styled = nullptr;
        }
        return Value("color: red;");
    }});
    corvane::setThemeMode(QStringLiteral("dark"));
    EXPECT_EQ(styled, nullptr);
    // Exactly two: after the deletion the callable is not asked again.
    EXPECT_EQ(sxCalls, 2);

    // A header label's callable deleting its table at a language change.
    TableWidget *labelled = nullptr;
    bool armedLabel = false;
    const auto deletingLabel = [&labelled, &armedLabel]() -> Value {
        if (std::exchange(armedLabel, false)) {
            delete labelled;
            labelled = nullptr;
        }
        return Value("Name");
    };
    // The label that deletes the table is in the first of two columns, so the header set-up still
    // has work ahead of it and has to stop.
    labelled = new TableWidget({.tableHead = headOf({{{"label", deletingLabel}}, {{"label", "Age"}}})});
    armedLabel = true;
    TableTranslator german({});
    corvane::i18n()->setLanguage(QStringLiteral("de"), &german);
    EXPECT_EQ(labelled, nullptr);
    corvane::i18n()->setLanguage(QStringLiteral("en"), nullptr);

    // A cell's callable deleting its table during a refill, with sorting on.
    TableWidget *filled = nullptr;
    bool armed = false;
    const auto deleting = [&filled, &armed]() -> Value {
        if (armed) {
            delete filled;
            filled = nullptr;
        }
        return Value("a");
    };
    filled = new TableWidget({.tableHead = headOf({{{"label", "A"}}, {{"label", "B"}}}),
                              .children = QList<TableRow>{{{deleting, "b"}}, {{"c", "d"}}},
                              .sortingEnabled = true});
    // Armed after the construction, since the fill in the constructor calls the same cell before
    // filled is set. The deletion then happens at the first of four cells.
    armed = true;
    filled->update_data();
    EXPECT_EQ(filled, nullptr);

    // A cell's callable refilling the table: the refill's rows are what the table shows.
    std::unique_ptr<TableWidget> refilled;
    bool refill = false;
    const auto refilling = [&refilled, &refill]() -> Value {
        // Disarmed before the nested call, and false during the construction, when refilled is
        // still empty.
        if (std::exchange(refill, false))
            refilled->update_data(QList<TableRow>{{{"new"}}});
        return Value("old");
    };
    refilled.reset(new TableWidget({.tableHead = headOf({{{"label", "A"}}}),
                                    .children = QList<TableRow>{{{refilling}}, {{"old 1"}}, {{"old 2"}}}}));
    refill = true;
    // The outer fill works on three rows when its first cell starts another with one row. It must
    // then give up its own result, "old" included, and not write over the newer rows.
    refilled->update_data();
    EXPECT_EQ(refilled->rowCount(), 1);
    EXPECT_EQ(refilled->item(0, 0)->text(), QStringLiteral("new"));
    ASSERT_TRUE(refilled->rows().has_value());
    // The stored rows are the nested call's as well, so a later bare update_data() repeats those
    // and not the outer ones.
    EXPECT_EQ(refilled->rows()->size(), 1);
}

TEST(TableLifetime, DeletedInsideAWindowWithSelectionAndEditor)
{
    auto *window = new QWidget;
    auto *table = filledTable(3, 3, window);
    table->selectAll();
    // Leaves an open editor, a child widget tied to the delegate, on top of the full selection.
    // Deleting the window then takes the table down with both alive; the check is that this ends
    // without a crash.
    table->editItem(table->item(0, 0));
    delete window;
}
