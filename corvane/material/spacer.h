#pragma once

// Fillers for a row or a column (a box layout or a Box's children), built with no options:
//
//   row->addWidget(title); row->addWidget(new HSpacer); row->addWidget(action);
//
// HSpacer takes the free width of its row, VSpacer the free height of its column; both are
// empty, transparent and 0 x 0 at least, and take no focus.

#include "corvane/export.h"

#include <QWidget>

class CORVANE_EXPORT HSpacer : public QWidget
{
    Q_OBJECT
public:
    explicit HSpacer(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {0, 0}; }
};

class CORVANE_EXPORT VSpacer : public QWidget
{
    Q_OBJECT
public:
    explicit VSpacer(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {0, 0}; }
};
