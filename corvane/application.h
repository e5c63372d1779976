#pragma once

#include "corvane/export.h"

#include <QPoint>
#include <QWidget>

#include <optional>

namespace corvane {

// The application's frameless main window, which the window-frame widgets act on. The
// application sets it once it has made the window; any top-level widget will do. The framework
// holds it weakly: a destroyed window reads as none.
CORVANE_EXPORT void setMainWindow(QWidget *window);
CORVANE_EXPORT QWidget *mainWindow();

// The global mouse position of the drag in progress on `window`. The application sets it when
// a press begins a drag; the title bar reads and rewrites it at every drag step. None until set.
CORVANE_EXPORT std::optional<QPoint> dragPos(const QWidget *window);
CORVANE_EXPORT void setDragPos(QWidget *window, const QPoint &globalPos);

} // namespace corvane
