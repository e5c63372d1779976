/*
 * Builds a style sheet from the current theme's palette and sets it on the widget, once at
 * construction and again whenever the registered callback runs.
 */
#include "corvane/material/widgets/mirsol.h"

#include "corvane/host.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"

LineEdit::LineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    corvane::followLifecycle(this,
                             {.restyle = [this] { restyle(); }, .restyleWhere = QStringLiteral("LineEdit.restyle")});
    restyle();
}

void LineEdit::restyle()
{
    const corvane::Palette &p = corvane::useTheme()->palette;
    // The four-argument arg() fills all markers in one pass; %3 colours both border and selection.
    // The transparent rule has the more specific selector, so it wins over the paper background.
    setStyleSheet(QStringLiteral("LineEdit { color: %1; background-color: %2; border: 1px solid %3;"
                                 " border-radius: 4px; padding: 0px 6px; selection-background-color: %3;"
                                 " selection-color: %4; }"
                                 " LineEdit[transparent=\"true\"] { background-color: transparent; }")
                      .arg(p.text.primary, p.background.paper, p.primary.main, p.primary.contrastText));
}

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.material.widgets.mirsol"), {QStringLiteral("LineEdit")});
} // namespace
