#pragma once

#include "corvane/value.h"

namespace corvane {

// One row of a TableWidget: its cells, one per column from the first column on. A cell is a
// widget (placed in the cell), a callable (called at every fill; a text or widget result is
// placed), text or a number (shown as a table item), or none (the cell is left as it is).
struct TableRow
{
    List _data;
};

} // namespace corvane
