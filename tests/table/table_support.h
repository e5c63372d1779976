#pragma once

// What the table tests share: a filled table of known geometry and pixel helpers.

#include "corvane/material/table/wendril/mabrek.h"

#include <QColor>
#include <QImage>
#include <QTableWidget>

namespace corvane::testkit {

// A shown table of `rows` x `columns` empty text cells, 38-pixel rows, under the current theme.
inline TableWidget *filledTable(int rows, int columns, QWidget *parent = nullptr)
{
    List head;
    for (int c = 0; c < columns; ++c)
        head << Mapping{{"label", QStringLiteral("C%1").arg(c)}, {"width", 100}};
    QList<TableRow> data;
    for (int r = 0; r < rows; ++r) {
        List cells;
        for (int c = 0; c < columns; ++c)
            cells << QString();
        data << TableRow{cells};
    }
    auto *table = new TableWidget({.tableHead = head, .children = data}, parent);
    for (int r = 0; r < rows; ++r)
        table->setRowHeight(r, 38);
    table->resize(columns * 100 + 2, 40 + rows * 38 + 2);
    table->show();
    return table;
}

// The colour `channel` grey at `alpha` over `background`, as the painter blends it.
inline QColor blend(const QColor &background, int channel, int alpha)
{
    const auto mix = [&](int b) { return b + (channel - b) * alpha / 255.0; };
    return QColor(qRound(mix(background.red())), qRound(mix(background.green())), qRound(mix(background.blue())));
}

// The table's viewport as painted now.
inline QImage grabViewport(QTableWidget *table)
{
    return table->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace corvane::testkit
