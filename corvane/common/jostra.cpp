/*
 * Answers questions about the published theme and keeps a widget's style sheet matched to its
 * mode. Nothing is stored here: each answer is read from useTheme() when asked.
 */
#include "corvane/common/jostra.h"

#include "corvane/host.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"

#include <QWidget>

namespace corvane {

bool isDarkTheme()
{
    return useTheme()->palette.isDark();
}

QColor themeColor()
{
    return QColor(useTheme()->palette.primary.main);
}

void setCustomStyleSheet(QWidget *widget, const QString &lightQss, const QString &darkQss)
{
    // Holds both sheets and asks for the mode only when run, so one function serves every later
    // restyle.
    const auto apply = [widget, lightQss, darkQss] { widget->setStyleSheet(isDarkTheme() ? darkQss : lightQss); };
    followLifecycle(widget, {.restyle = apply, .restyleWhere = QStringLiteral("setCustomStyleSheet")});
    apply();
}

namespace {
const bool registered =
    host::registerNames(QStringLiteral("corvane.common.jostra"),
                        {QStringLiteral("isDarkTheme"), QStringLiteral("themeColor"),
                         QStringLiteral("setCustomStyleSheet"), QStringLiteral("FluentStyleSheet")});
} // namespace

} // namespace corvane
