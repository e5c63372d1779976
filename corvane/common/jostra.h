#pragma once

#include "corvane/export.h"

#include <QColor>
#include <QString>

class QWidget;

namespace corvane {

// Whether the theme in effect is dark (its palette's mode is "dark"). Cheap: it reads the
// published theme, so it never disagrees with useTheme().palette.mode.
CORVANE_EXPORT bool isDarkTheme();

// The theme's primary colour.
CORVANE_EXPORT QColor themeColor();

// Gives `widget` the sheet of the theme mode in effect, `darkQss` in dark mode and `lightQss`
// otherwise, and the other one again at every theme change, for as long as the widget lives.
CORVANE_EXPORT void setCustomStyleSheet(QWidget *widget, const QString &lightQss, const QString &darkQss);

// The framework's built-in sheets, named by the widget they style.
enum class FluentStyleSheet {
    LINE_EDIT,
    TABLE_VIEW,
};

} // namespace corvane
