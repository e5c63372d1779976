#pragma once

#include "corvane/export.h"

#include <QPointer>

class QObject;
class QWidget;

namespace corvane {

// The framework's widget mix-in, a second base after the widget's Qt class (moc needs the
// QObject base first). It reaches the concrete widget through pyWidget().
class CORVANE_EXPORT PyWidgetBase
{
public:
    PyWidgetBase() = default;
    virtual ~PyWidgetBase() = default;
    PyWidgetBase(const PyWidgetBase &) = delete;
    PyWidgetBase &operator=(const PyWidgetBase &) = delete;

    // The concrete widget; implemented by the widget class as `return this;`.
    virtual QWidget *pyWidget() = 0;

    // Common set-up of a framework widget: lets its style sheet paint its background.
    void _setUpUi();

    // Installs the framework's tooltip handling: the tooltip shows at once, beside the cursor.
    static void _installTooltipFilter(QWidget *widget);

    // Clean-up for a destroyed widget. Connected to `destroyed`, which Qt emits after the
    // concrete widget's destructor has run, so it touches nothing of the widget.
    static void _on_destroyed(QObject *object = nullptr);
};

} // namespace corvane
