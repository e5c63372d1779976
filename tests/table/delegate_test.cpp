#include "corvane/common/font.h"
#include "corvane/host.h"
#include "corvane/material/styles.h"
#include "corvane/material/table/wendril/gravin.h"
#include "corvane/material/widgets/mirsol.h"
#include "support.h"
#include "table_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using corvane::TableItemDelegate;
using namespace corvane::testkit;

namespace {

// Exact kinds: a boolean or a real is no row, any list but a QModelIndexList no selection.
template <class T>
concept HoverRowTakes = requires(TableItemDelegate &d, T v) { d.setHoverRow(v); };
template <class T>
concept PressedRowTakes = requires(TableItemDelegate &d, T v) { d.setPressedRow(v); };
template <class T>
concept SelectedRowsTakes = requires(TableItemDelegate &d, T v) { d.setSelectedRows(v); };
static_assert(HoverRowTakes<int> && !HoverRowTakes<bool> && !HoverRowTakes<double>);
static_assert(PressedRowTakes<int> && !PressedRowTakes<bool> && !PressedRowTakes<float>);
static_assert(SelectedRowsTakes<QModelIndexList> && !SelectedRowsTakes<QList<int>>);

struct Probe : TableItemDelegate
{
    using TableItemDelegate::initStyleOption;
    using TableItemDelegate::TableItemDelegate;
};

QColor paperOf(const QString &mode)
{
    return QColor(mode == QLatin1String("dark") ? corvane::darkPalette().background.paper
                                                : corvane::lightPalette().background.paper);
}

// The centre of a row's band in column 1 of a three-column table, in viewport coordinates.
QPoint bandCentre(QTableWidget *table, int row)
{
    return table->visualRect(table->model()->index(row, 1)).center();
}

// The length of the vertical run of pixels near `colour` at column x.
int runLength(const QImage &image, int x, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += near(image.pixelColor(x, y), colour, 40) ? 1 : 0;
    return n;
}

} // namespace

TEST(TableItemDelegate, LoadsByNameAndStartsWithNoRowState)
{
    const auto &module = corvane::host::importModule(QStringLiteral("corvane.material.table.wendril.gravin"));
    EXPECT_EQ(module.findClass(QStringLiteral("TableItemDelegate")), &TableItemDelegate::staticMetaObject);
    QObject owner;
    auto *delegate = new TableItemDelegate(&owner);
    EXPECT_EQ(delegate->parent(), &owner);
    EXPECT_EQ(delegate->margin(), 2);
    EXPECT_EQ(delegate->hoverRow(), -1);
    EXPECT_EQ(delegate->pressedRow(), -1);
    EXPECT_TRUE(delegate->selectedRows().isEmpty());
}

TEST(TableItemDelegate, SelectedRowsAreHeldOnceAndForgetAPressedRowAmongThem)
{
    QStandardItemModel model(5, 3);
    TableItemDelegate delegate(nullptr);
    delegate.setPressedRow(3);
    delegate.setSelectedRows({model.index(1, 0), model.index(1, 1), model.index(4, 2)});
    EXPECT_EQ(delegate.selectedRows(), (QSet<int>{1, 4}));
    EXPECT_EQ(delegate.pressedRow(), 3);
    delegate.setSelectedRows({model.index(3, 0), model.index(3, 1)});
    EXPECT_EQ(delegate.selectedRows(), (QSet<int>{3}));
    EXPECT_EQ(delegate.pressedRow(), -1);
    delegate.setPressedRow(2);
    delegate.setSelectedRows({});
    EXPECT_TRUE(delegate.selectedRows().isEmpty());
    EXPECT_EQ(delegate.pressedRow(), 2);
    delegate.setHoverRow(99); // not range-checked
    EXPECT_EQ(delegate.hoverRow(), 99);
}

// The band's alpha over state x theme mode, read from the blended pixel at the band's centre.
TEST(TableItemDelegatePaint, BandAlphaByRowStateAndMode)
{
    ThemeGuard guard;
    struct Case
    {
        const char *name;
        int row;
        QList<int> selected;
        int pressed;
        int hover;
        bool alternating;
        int dark;
        int light;
    };
    const Case cases[] = {
        {"even row, alternating", 0, {}, -1, -1, true, 5, 5},
        {"odd row, alternating", 1, {}, -1, -1, true, 0, 0},
        {"even row, no alternating", 2, {}, -1, -1, false, 0, 0},
        {"hovered even row", 2, {}, -1, 2, true, 12, 12},
        {"pressed row", 3, {}, 3, -1, true, 9, 6},
        {"pressed and hovered", 3, {}, 3, 3, true, 9, 6},
        {"selected even row", 4, {4}, -1, -1, true, 17, 17},
        {"selected and hovered", 5, {5}, -1, 5, true, 25, 25},
        {"selected, pressed and hovered", 5, {5}, 5, 5, true, 15, 9},
    };
    for (const QString &mode : {QStringLiteral("dark"), QStringLiteral("light")}) {
        corvane::setThemeMode(mode);
        std::unique_ptr<TableWidget> table(filledTable(6, 3));
        auto *delegate = qobject_cast<TableItemDelegate *>(table->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        for (const Case &c : cases) {
            table->setAlternatingRowColors(c.alternating);
            QModelIndexList selection;
            for (int r : c.selected)
                selection << table->model()->index(r, 0);
            delegate->setSelectedRows(selection);
            delegate->setPressedRow(c.pressed);
            delegate->setHoverRow(c.hover);
            const QImage image = grabViewport(table.get());
            const int alpha = mode == QLatin1String("dark") ? c.dark : c.light;
            const QColor expected = blend(paperOf(mode), mode == QLatin1String("dark") ? 255 : 0, alpha);
            const QColor got = image.pixelColor(bandCentre(table.get(), c.row));
            EXPECT_TRUE(near(got, expected))
                << c.name << " (" << mode.toStdString() << "): got " << got.name().toStdString() << ", expected alpha "
                << alpha << " = " << expected.name().toStdString();
        }
    }
}

// One band per row: inset 4 px at the row's left and right ends, rounded there, `margin` inside
// the cell at the top and bottom, joined across the inner columns; an item's background brush
// replaces the shading.
TEST(TableItemDelegatePaint, BandGeometryAndBackgroundBrush)
{
    ThemeGuard guard;
    std::unique_ptr<TableWidget> table(filledTable(2, 3));
    for (int c = 0; c < 3; ++c)
        table->item(1, c)->setBackground(QColor(255, 0, 0));
    const QImage image = grabViewport(table.get());
    const QRect first = table->visualRect(table->model()->index(1, 0));
    const QRect last = table->visualRect(table->model()->index(1, 2));
    const int mid = first.center().y();
    const QColor red(255, 0, 0);
    const auto isRed = [&](int x, int y) { return near(image.pixelColor(x, y), red, 8); };

    EXPECT_FALSE(isRed(first.left() + 3, mid));
    EXPECT_TRUE(isRed(first.left() + 4, mid));
    EXPECT_FALSE(isRed(first.center().x(), first.top() + 1)); // margin 2 at the top
    EXPECT_TRUE(isRed(first.center().x(), first.top() + 2));
    EXPECT_TRUE(isRed(first.center().x(), first.bottom() - 2));
    EXPECT_FALSE(isRed(first.center().x(), first.bottom() - 1));
    EXPECT_FALSE(isRed(first.left() + 4, first.top() + 2)); // rounded corner
    EXPECT_FALSE(isRed(last.right() - 3, mid));
    EXPECT_TRUE(isRed(last.right() - 4, mid));
    EXPECT_FALSE(isRed(last.right() - 4, last.top() + 2));
    for (int x = first.left() + 4; x <= last.right() - 4; ++x)
        ASSERT_TRUE(isRed(x, mid)) << "gap in the band at x " << x;
}

TEST(TableItemDelegatePaint, OneColumnTableRoundsOnlyTheLeftEnd)
{
    ThemeGuard guard;
    std::unique_ptr<TableWidget> table(filledTable(1, 1));
    table->item(0, 0)->setBackground(QColor(255, 0, 0));
    const QImage image = grabViewport(table.get());
    const QRect cell = table->visualRect(table->model()->index(0, 0));
    const QColor red(255, 0, 0);
    EXPECT_FALSE(near(image.pixelColor(cell.left() + 4, cell.top() + 2), red, 8));
    // The right end runs on past the clip: square, up to the cell's last pixel.
    EXPECT_TRUE(near(image.pixelColor(cell.right(), cell.top() + 2), red, 8));
}

// The selection bar: x 4 to 7, padding 0.257 (0.35 pressed) of the band's height, rounded half
// to even; only in column 0 and only while the table is not scrolled sideways.
TEST(TableItemDelegatePaint, SelectionBarHeightAndPlace)
{
    ThemeGuard guard;
    const QColor error(corvane::lightPalette().error.main);
    struct Case
    {
        int rowHeight;
        bool pressed;
        int barHeight;
    };
    // Band 34: padding 8.738 -> 9, bar 16; pressed 11.9 -> 12, bar 10.
    // Band 30: padding 7.71 -> 8, bar 14; pressed 10.5 -> 10 (to even), bar 10.
    const Case cases[] = {{38, false, 16}, {38, true, 10}, {34, false, 14}, {34, true, 10}};
    for (const Case &c : cases) {
        std::unique_ptr<TableWidget> table(filledTable(3, 3));
        table->setRowHeight(1, c.rowHeight);
        auto *delegate = qobject_cast<TableItemDelegate *>(table->itemDelegate());
        delegate->setSelectedRows({table->model()->index(1, 0)});
        delegate->setPressedRow(c.pressed ? 1 : -1);
        const QImage image = grabViewport(table.get());
        EXPECT_EQ(runLength(image, 5, error), c.barHeight)
            << "row height " << c.rowHeight << (c.pressed ? ", pressed" : "");
        const QRect row = table->visualRect(table->model()->index(1, 0));
        EXPECT_FALSE(near(image.pixelColor(3, row.center().y()), error, 40));
        EXPECT_FALSE(near(image.pixelColor(8, row.center().y()), error, 40));
        EXPECT_EQ(runLength(image, table->visualRect(table->model()->index(1, 1)).left() + 5, error), 0);
    }
}

TEST(TableItemDelegatePaint, NoSelectionBarWhileScrolledSideways)
{
    ThemeGuard guard;
    std::unique_ptr<TableWidget> table(filledTable(3, 3));
    table->resize(180, table->height());
    QApplication::processEvents();
    table->selectRow(1);
    const QColor error(corvane::lightPalette().error.main);
    ASSERT_GT(table->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(runLength(grabViewport(table.get()), 5, error), 16);
    table->horizontalScrollBar()->setValue(1);
    EXPECT_EQ(runLength(grabViewport(table.get()), 5, error), 0);
    table->horizontalScrollBar()->setValue(0);
    EXPECT_EQ(runLength(grabViewport(table.get()), 5, error), 16);
}

// The delegate's own box, 19 x 19 at 15 px into the cell, and nothing of Qt's indicator
// beside it; no box without check-state data.
TEST(TableItemDelegatePaint, OneCheckBoxPerCheckableCell)
{
    ThemeGuard guard;
    for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        corvane::setThemeMode(mode);
        std::unique_ptr<TableWidget> table(filledTable(4, 2));
        table->setAlternatingRowColors(false);
        table->item(0, 0)->setCheckState(Qt::Unchecked);
        table->item(1, 0)->setCheckState(Qt::Checked);
        table->item(2, 0)->setCheckState(Qt::PartiallyChecked);
        const QImage image = grabViewport(table.get());
        const QColor paper = paperOf(mode);
        const QColor primary(corvane::useTheme()->palette.primary.main);
        for (int row = 0; row < 4; ++row) {
            const QRect cell = table->visualRect(table->model()->index(row, 0));
            const int y = cell.center().y();
            // Left of the box and right of it up to the cell's end: the plain band.
            for (int x = cell.left(); x < cell.left() + 14; ++x)
                ASSERT_TRUE(near(image.pixelColor(x, y), paper, 2))
                    << mode.toStdString() << " row " << row << " x " << x;
            for (int x = cell.left() + 36; x < cell.right(); ++x)
                ASSERT_TRUE(near(image.pixelColor(x, y - 5), paper, 2))
                    << mode.toStdString() << " row " << row << " x " << x;
            // Inside the box (its 1 px outline and the mark's stroke aside): one colour, and
            // nothing of Qt's 13 px indicator, which would bring its own frame and fill.
            const QColor fill = row == 0 ? blend(paper, 0, mode == QLatin1String("dark") ? 26 : 6) : primary;
            int inside = 0, other = 0;
            for (int by = y - 7; by <= y + 7; ++by)
                for (int bx = cell.left() + 17; bx <= cell.left() + 31; ++bx)
                    ++(near(image.pixelColor(bx, by), fill, 3) ? inside : other);
            if (row == 3) {
                EXPECT_EQ(inside, 0) << "no check-state data, no box";
            } else {
                EXPECT_FALSE(near(image.pixelColor(cell.left() + 15, y), paper, 20)) << "the box's left edge";
                // The check mark takes about a fifth of the inside, the bar less.
                EXPECT_LT(other, row == 0 ? 1 : 60) << mode.toStdString() << " row " << row;
            }
        }
    }
}

// A click toggles a checkable cell exactly over the box the delegate draws: along the box's
// middle row and middle column, a pixel the box paints toggles the cell, any other does not;
// in both themes, checked or not, at any row height. Space on the current cell still toggles.
TEST(TableItemDelegateCheckBox, AClickTogglesWhereTheBoxIsDrawn)
{
    ThemeGuard guard;
    for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        corvane::setThemeMode(mode);
        for (const int rowHeight : {38, 61}) {
            for (const Qt::CheckState state : {Qt::Unchecked, Qt::Checked}) {
                SCOPED_TRACE(mode.toStdString() + ", row height " + std::to_string(rowHeight)
                             + (state == Qt::Checked ? ", checked" : ", unchecked"));
                std::unique_ptr<TableWidget> table(filledTable(3, 2));
                table->setRowHeight(1, rowHeight);
                QTableWidgetItem *item = table->item(1, 0);
                item->setCheckState(state);
                const QImage image = grabViewport(table.get());
                const QRect cell = table->visualRect(table->model()->index(1, 0));
                const QPoint centre(cell.left() + 24, cell.center().y());
                // The plain band at the same height, right of the box.
                const auto drawn = [&](const QPoint &p) {
                    return !near(image.pixelColor(p), image.pixelColor(cell.left() + 60, p.y()), 2);
                };
                const auto toggles = [&](const QPoint &p) {
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, p);
                    const bool toggled = item->checkState() != state;
                    item->setCheckState(state);
                    return toggled;
                };
                // The box is convex: along a line it spans from the first pixel it paints to the
                // last (its check mark, white on white in the light theme, lies between).
                const auto expectSpan = [&](QPoint from, QPoint step, int count, const char *axis) {
                    int firstDrawn = -1, lastDrawn = -1;
                    for (int i = 0; i < count; ++i)
                        if (drawn(from + step * i)) {
                            firstDrawn = firstDrawn < 0 ? i : firstDrawn;
                            lastDrawn = i;
                        }
                    ASSERT_GE(lastDrawn - firstDrawn + 1, 19) << axis;
                    for (int i = 0; i < count; ++i)
                        EXPECT_EQ(toggles(from + step * i), i >= firstDrawn && i <= lastDrawn)
                            << axis << " " << i - firstDrawn << " from the box's first pixel";
                };
                expectSpan(QPoint(cell.left() + 8, centre.y()), QPoint(1, 0), 34, "x");
                expectSpan(QPoint(centre.x(), centre.y() - 16), QPoint(0, 1), 32, "y");
                table->setCurrentCell(1, 0);
                table->setFocus();
                QTest::keyClick(table.get(), Qt::Key_Space);
                EXPECT_NE(item->checkState(), state) << "Space";
            }
        }
    }
}

// The row's ends are its first and last column shown, in the header's order: there the band
// is inset and rounded, and the selection bar sits at the first one.
TEST(TableItemDelegatePaint, HiddenAndMovedColumnsMoveTheRowsEnds)
{
    ThemeGuard guard;
    const QColor red(255, 0, 0);
    const QColor error(corvane::lightPalette().error.main);
    struct Case
    {
        const char *name;
        std::function<void(QTableWidget *)> arrange;
        int first; // logical columns at the row's two ends
        int last;
    };
    // clang-format off
    const Case cases[] = {
        {"as built",              [](QTableWidget *) {},                                        0, 3},
        {"first column hidden",   [](QTableWidget *t) { t->setColumnHidden(0, true); },        1, 3},
        {"two first hidden",      [](QTableWidget *t) { t->setColumnHidden(0, true);
                                                        t->setColumnHidden(1, true); },        2, 3},
        {"last column hidden",    [](QTableWidget *t) { t->setColumnHidden(3, true); },        0, 2},
        {"first moved last",      [](QTableWidget *t) { t->horizontalHeader()->moveSection(0, 3); }, 1, 0},
        {"last moved first",      [](QTableWidget *t) { t->horizontalHeader()->moveSection(3, 0); }, 3, 2},
    };
    // clang-format on
    for (const Case &c : cases) {
        std::unique_ptr<TableWidget> table(filledTable(3, 4));
        for (int col = 0; col < 4; ++col)
            table->item(1, col)->setBackground(red);
        c.arrange(table.get());
        table->selectRow(1);
        const QImage image = grabViewport(table.get());
        const QRect first = table->visualRect(table->model()->index(1, c.first));
        const QRect last = table->visualRect(table->model()->index(1, c.last));
        ASSERT_EQ(first.left(), 0) << c.name;
        const int mid = first.center().y();
        const auto isRed = [&](int x, int y) { return near(image.pixelColor(x, y), red, 8); };
        EXPECT_FALSE(isRed(first.left() + 3, mid)) << c.name;
        EXPECT_TRUE(isRed(first.left() + 8, mid)) << c.name;
        EXPECT_FALSE(isRed(first.left() + 4, first.top() + 2)) << c.name << ": rounded at the left end";
        EXPECT_FALSE(isRed(last.right() - 3, mid)) << c.name;
        EXPECT_TRUE(isRed(last.right() - 4, mid)) << c.name;
        EXPECT_FALSE(isRed(last.right() - 4, last.top() + 2)) << c.name << ": rounded at the right end";
        for (int x = first.left() + 8; x <= last.right() - 4; ++x)
            ASSERT_TRUE(isRed(x, mid)) << c.name << ": gap in the band at x " << x;
        EXPECT_EQ(runLength(image, 5, error), 16) << c.name << ": the selection bar";
    }
}

// Qt's opaque highlight must not cover the band of a selected row in a real table.
TEST(TableItemDelegatePaint, SelectedRowShowsTheBandNotQtsHighlight)
{
    ThemeGuard guard;
    std::unique_ptr<TableWidget> table(filledTable(3, 3));
    table->setFocus();
    table->selectRow(1);
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 1);
    const QImage image = grabViewport(table.get());
    EXPECT_TRUE(near(image.pixelColor(bandCentre(table.get(), 1)), blend(QColor(Qt::white), 0, 17)));
}

TEST(TableItemDelegateText, FontAndColourPerItemAndMode)
{
    ThemeGuard guard;
    QStandardItemModel model(1, 3);
    model.setData(model.index(0, 0), QStringLiteral("plain"));
    QFont own(QStringLiteral("Serif"));
    own.setPixelSize(21);
    model.setData(model.index(0, 1), own, Qt::FontRole);
    model.setData(model.index(0, 2), QBrush(QColor(0, 128, 0)), Qt::ForegroundRole);
    Probe delegate(nullptr);
    for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        corvane::setThemeMode(mode);
        const QColor plain = mode == QLatin1String("dark") ? QColor(Qt::white) : QColor(Qt::black);
        for (const bool selected : {false, true}) {
            QStyleOptionViewItem option;
            if (selected)
                option.state |= QStyle::State_Selected;
            delegate.initStyleOption(&option, model.index(0, 0));
            EXPECT_EQ(option.font, corvane::getFont(13));
            EXPECT_EQ(option.palette.color(QPalette::Text), plain);
            EXPECT_EQ(option.palette.color(QPalette::Inactive, QPalette::HighlightedText), plain);
            QStyleOptionViewItem ownFont;
            delegate.initStyleOption(&ownFont, model.index(0, 1));
            EXPECT_EQ(ownFont.font.pixelSize(), 21);
            QStyleOptionViewItem green;
            delegate.initStyleOption(&green, model.index(0, 2));
            EXPECT_EQ(green.palette.color(QPalette::Text), QColor(0, 128, 0));
            EXPECT_EQ(green.palette.color(QPalette::HighlightedText), QColor(0, 128, 0));
        }
    }
}

// Drawn text: black in the light theme and white in the dark one, selected or not.
TEST(TableItemDelegateText, PaintedTextFollowsTheMode)
{
    ThemeGuard guard;
    for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        corvane::setThemeMode(mode);
        std::unique_ptr<TableWidget> table(filledTable(2, 2));
        table->item(0, 1)->setText(QStringLiteral("MMMM"));
        table->item(1, 1)->setText(QStringLiteral("MMMM"));
        table->selectRow(1);
        const QImage image = grabViewport(table.get());
        for (int row = 0; row < 2; ++row) {
            const QRect cell = table->visualRect(table->model()->index(row, 1));
            int extreme = mode == QLatin1String("dark") ? 0 : 255;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const int v = image.pixelColor(x, y).lightness();
                    extreme = mode == QLatin1String("dark") ? qMax(extreme, v) : qMin(extreme, v);
                }
            if (mode == QLatin1String("dark"))
                EXPECT_GT(extreme, 230) << "row " << row;
            else
                EXPECT_LT(extreme, 25) << "row " << row;
        }
    }
}

TEST(TableItemDelegate, SizeHintAddsTheMarginAboveAndBelow)
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("text"));
    model.setData(model.index(0, 0), corvane::getFont(13), Qt::FontRole);
    TableItemDelegate delegate(nullptr);
    QStyledItemDelegate plain;
    const QStyleOptionViewItem option;
    const QSize base = plain.sizeHint(option, model.index(0, 0));
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(base.width(), base.height() + 4));
}

// Editing runs through the delegate: a LineEdit over the whole cell with the display text and a
// clear button; committing stores the text (a number comes back as text).
TEST(TableItemDelegateEditor, EditsACellInPlace)
{
    ThemeGuard guard;
    std::unique_ptr<TableWidget> table(
        new TableWidget({.tableHead = {corvane::Mapping{{"label", "A"}}, corvane::Mapping{{"label", "B"}}},
                         .children = QList<corvane::TableRow>{{{"hello", 42}}}}));
    table->resize(300, 200);
    table->show();
    QTableWidgetItem *number = table->item(0, 1);
    table->editItem(number);
    auto *editor = table->viewport()->findChild<LineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("42"));
    EXPECT_TRUE(editor->isClearButtonEnabled());
    EXPECT_EQ(editor->property("transparent"), QVariant(false));
    EXPECT_EQ(editor->geometry(), table->visualItemRect(number));
    editor->setText(QStringLiteral("43"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view commits from a queued call
    EXPECT_EQ(number->data(Qt::EditRole), QVariant(QStringLiteral("43")));
    EXPECT_EQ(number->data(Qt::EditRole).metaType(), QMetaType::fromType<QString>());
}

TEST(TableItemDelegateEditor, OnlyALineEditIsFilledAndReadBack)
{
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), QStringLiteral("shown"));
    TableItemDelegate delegate(nullptr);
    LineEdit keeps;
    keeps.setText(QStringLiteral("kept"));
    delegate.setEditorData(&keeps, model.index(0, 1)); // no display data
    EXPECT_EQ(keeps.text(), QStringLiteral("kept"));

    QLineEdit other;
    other.setText(QStringLiteral("other"));
    delegate.setEditorData(&other, model.index(0, 0));
    EXPECT_EQ(other.text(), QStringLiteral("other"));
    delegate.setModelData(&other, &model, model.index(0, 0));
    EXPECT_EQ(model.data(model.index(0, 0)), QVariant(QStringLiteral("shown")));
}

// A delegate whose parent is no view paints as "no alternate rows, not scrolled".
TEST(TableItemDelegatePaint, WithoutAViewParent)
{
    ThemeGuard guard;
    QStandardItemModel model(1, 1);
    QObject owner;
    TableItemDelegate delegate(&owner);
    delegate.setSelectedRows({model.index(0, 0)});
    QImage image(100, 38, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 38);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    EXPECT_TRUE(near(image.pixelColor(50, 19), blend(QColor(Qt::white), 0, 17)));
    EXPECT_EQ(runLength(image, 5, QColor(corvane::lightPalette().error.main)), 16);
}
