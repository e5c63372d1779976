#include "corvane/material/falder/falder.h"

#include "corvane/host.h"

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

} // namespace

void PyWidgetBase::_setUpUi()
{
    pyWidget()->setAttribute(Qt::WA_StyledBackground, true);
}

void PyWidgetBase::_installTooltipFilter(QWidget *widget)
{
    // One filter per widget, owned by it.
    if (!widget->findChild<TooltipFilter *>(QString(), Qt::FindDirectChildrenOnly))
        widget->installEventFilter(new TooltipFilter(widget));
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
