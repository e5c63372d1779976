// The table view against a plain QTableWidget doing the same visible work: painting the
// viewport, painting one cell, a hover sweep, and fills (the same prepared texts, rows sized to
// their contents on both sides); and the per-cell helpers the delegate calls at every paint.
#include "corvane/common/font.h"
#include "corvane/common/jostra.h"
#include "corvane/material/styles.h"
#include "corvane/material/table/wendril/mabrek.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times matching pairs of cases, one on a TableWidget and one on a QTableWidget, both filled from
// the same generated strings. The paint, cell and hover cases build, lay out and select a row in
// their table first, then pass it to a helper shared by the pair, so that only the helper's loop
// is timed. The fill cases keep their own loops, because filling is the work measured there. The
// last three cases call a single function per iteration and need no table.
constexpr int visibleRows = 40;
constexpr int visibleColumns = 8;

corvane::List head(int columns)
{
    corvane::List h;
    for (int c = 0; c < columns; ++c)
        h << corvane::Mapping{{"label", QStringLiteral("Column %1").arg(c)}};
    return h;
}

QList<QStringList> texts(int count, int columns)
{
    QList<QStringList> out;
    for (int r = 0; r < count; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << QStringLiteral("cell %1.%2").arg(r).arg(c);
        out << row;
    }
    return out;
}

// Wraps the output of texts(), so a cell holds the same string on both sides of a pair.
QList<corvane::TableRow> rows(int count, int columns)
{
    QList<corvane::TableRow> out;
    for (const QStringList &row : texts(count, columns)) {
        corvane::List cells;
        for (const QString &text : row)
            cells << text;
        out << corvane::TableRow{cells};
    }
    return out;
}

// Sets only the row count, so the table must already have its columns. The rows must exist before
// setItem() can place anything in them, and the table owns the items it is given.
void plainFill(QTableWidget &table, const QList<QStringList> &cells)
{
    table.setRowCount(int(cells.size()));
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells[r].size(); ++c)
            table.setItem(r, c, new QTableWidgetItem(cells[r][c]));
    table.resizeRowsToContents();
}

// Both tables show 40 x 8 cells of the same size.
void layOut(QTableWidget &table)
{
    table.verticalHeader()->hide();
    // Runs after the fill, so these heights replace those that sizing to contents gave.
    for (int r = 0; r < table.rowCount(); ++r)
        table.setRowHeight(r, 24);
    for (int c = 0; c < table.columnCount(); ++c)
        table.setColumnWidth(c, 80);
    // 8 x 80 + 4 = 644 wide and 40 x 24 + 60 = 1020 high: the cells take 640 x 960, and the rest
    // is room for the frame and the horizontal header.
    table.resize(visibleColumns * 80 + 4, visibleRows * 24 + 60);
    table.show();
    // Handles the events that showing the table has queued, so they don't fall into a timed loop.
    QApplication::processEvents();
}

std::unique_ptr<TableWidget> ourTable()
{
    auto table = std::make_unique<TableWidget>(
        TableWidget::Options{.tableHead = head(visibleColumns), .children = rows(visibleRows, visibleColumns)});
    layOut(*table);
    table->selectRow(3);
    return table;
}

std::unique_ptr<QTableWidget> plainTable()
{
    auto table = std::make_unique<QTableWidget>(0, visibleColumns);
    plainFill(*table, texts(visibleRows, visibleColumns));
    layOut(*table);
    table->selectRow(3);
    return table;
}

void paintViewport(benchmark::State &state, QTableWidget &table)
{
    // Sized from the viewport, so the table must be laid out before this runs.
    QImage image(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        table.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void Paint_corvane(benchmark::State &state)
{
    auto table = ourTable();
    paintViewport(state, *table);
}

void Paint_qt(benchmark::State &state)
{
    auto table = plainTable();
    paintViewport(state, *table);
}

// The same, with the table's sheet on the plain table too: most of the difference above is the
// style-sheet engine laying out each cell's padded text, not the delegate.
void PaintSameSheet_qt(benchmark::State &state)
{
    auto table = plainTable();
    // Set before the loop, so that parsing the sheet isn't timed.
    table->setStyleSheet(corvane::useTheme()
                             ->components[QStringLiteral("PyTableWidget")]
                             .get(QStringLiteral("styles"))[QStringLiteral("root")]
                             .text());
    paintViewport(state, *table);
}

// Calls the delegate directly, leaving out the view's own work of finding and preparing the cells
// to paint.
void paintCell(benchmark::State &state, QTableWidget &table, QAbstractItemDelegate &delegate)
{
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(table.viewport());
    // initFrom() has put the viewport's whole rectangle here; one cell as layOut() sizes it is 80
    // x 24.
    option.rect = QRect(0, 0, 80, 24);
    const QModelIndex index = table.model()->index(3, 0);
    for (auto _ : state)
        delegate.paint(&painter, option, index);
}

void Cell_corvane(benchmark::State &state)
{
    auto table = ourTable();
    paintCell(state, *table, *table->itemDelegate());
}

void Cell_qt(benchmark::State &state)
{
    auto table = plainTable();
    QStyledItemDelegate delegate;
    paintCell(state, *table, delegate);
}

// The pointer moves down over every row; each move is delivered and the resulting repaint
// done before the next.
void hoverSweep(benchmark::State &state, QTableWidget &table)
{
    QWidget *viewport = table.viewport();
    for (auto _ : state) {
        for (int r = 0; r < visibleRows; ++r) {
            // The middle of each row: y is 12 for row 0 and 39 x 24 + 12 = 948 for row 39. With
            // columns 80 wide, x = 100 stays in the second one.
            const QPointF at(100, r * 24 + 12);
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            // repaint() paints before it returns, whereas update() would let several moves merge
            // into one later paint.
            viewport->repaint();
        }
    }
}

void Hover_corvane(benchmark::State &state)
{
    auto table = ourTable();
    hoverSweep(state, *table);
}

void Hover_qt(benchmark::State &state)
{
    auto table = plainTable();
    // Qt drops moves with no button held unless the widget tracks the mouse; a scroll area passes
    // this setting on to its viewport, which receives the moves here.
    table->setMouseTracking(true);
    hoverSweep(state, *table);
}

void Fill_corvane(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QList<corvane::TableRow> data = rows(count, 5);
    TableWidget table({.tableHead = head(5)});
    for (auto _ : state) {
        table.update_data(data);
        // Emptying the table is kept out of the timing, and each fill starts again from zero rows.
        state.PauseTiming();
        table.setRowCount(0);
        state.ResumeTiming();
    }
}

void Fill_qt(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QList<QStringList> cells = texts(count, 5);
    // The five columns are made here because plainFill() adds only rows.
    QTableWidget table(0, 5);
    for (auto _ : state) {
        plainFill(table, cells);
        state.PauseTiming();
        table.setRowCount(0);
        state.ResumeTiming();
    }
}

void UseTheme(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(corvane::useTheme());
}

void GetFont(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(corvane::getFont(13));
}

void IsDarkTheme(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(corvane::isDarkTheme());
}

} // namespace

BENCHMARK(Paint_corvane)->Name("table_paint_40x8/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK(Paint_qt)->Name("table_paint_40x8/qt")->Unit(benchmark::kMicrosecond);
// Registered a second time under this name, so that the same-sheet case has its counterpart beside
// it in the results.
BENCHMARK(Paint_corvane)->Name("table_paint_40x8_same_sheet/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintSameSheet_qt)->Name("table_paint_40x8_same_sheet/qt")->Unit(benchmark::kMicrosecond);
BENCHMARK(Cell_corvane)->Name("table_cell_paint/corvane");
BENCHMARK(Cell_qt)->Name("table_cell_paint/qt");
BENCHMARK(Hover_corvane)->Name("table_hover_sweep_40/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK(Hover_qt)->Name("table_hover_sweep_40/qt")->Unit(benchmark::kMicrosecond);
// Arg() is what the case reads as state.range(0): 1000 rows of 5 columns make 5000 cells per fill.
BENCHMARK(Fill_corvane)->Name("table_fill_1000/corvane")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_qt)->Name("table_fill_1000/qt")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_corvane)->Name("table_fill_10000/corvane")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_qt)->Name("table_fill_10000/qt")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(UseTheme)->Name("per_call/useTheme");
BENCHMARK(GetFont)->Name("per_call/getFont");
BENCHMARK(IsDarkTheme)->Name("per_call/isDarkTheme");
