#include "corvane/material/falder/falder.h"

#include "corvane/host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace corvane {

namespace {

class TooltipFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->toolTip().isEmpty())
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget);
        return true;
    }
};

// One filter for every widget, living as long as the application object.
TooltipFilter *sharedTooltipFilter()
{
    static QPointer<TooltipFilter> filter;
    if (!filter)
        filter = new TooltipFilter(QCoreApplication::instance());
    return filter;
}

} // namespace

void PyWidgetBase::_setUpUi()
{
    pyWidget()->setAttribute(Qt::WA_StyledBackground, true);
}

void PyWidgetBase::_installTooltipFilter(QWidget *widget)
{
    // Qt keeps a filter installed again only once, at the front.
    widget->installEventFilter(sharedTooltipFilter());
}

void PyWidgetBase::_on_destroyed(QObject *)
{
    // Nothing of the widget may be touched here; the mix-in keeps no state of its own.
}

namespace {
const bool registered = host::registerNames(QStringLiteral("corvane.material.falder"), {QStringLiteral("PyWidgetBase")})
    && host::registerNames(QStringLiteral("corvane.material.falder.falder"), {QStringLiteral("PyWidgetBase")});
} // namespace

} // namespace corvane
