#include "corvane/material/falder.h"
#include "support.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Counts the tooltip events that reach the widget itself (past its event filters).
class Target : public QWidget
{
public:
    int reached = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++reached;
        return QWidget::event(event);
    }
};

void askForTooltip(QWidget &widget)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&widget, &help);
}

} // namespace

TEST(PyWidgetBase, TooltipFilterShowsTheTooltipOfAWidgetWithChildren)
{
    Target widget;
    new QObject(&widget); // any child object: the filter is found by nothing of the widget's
    widget.setToolTip(QStringLiteral("Tip"));
    widget.resize(20, 20);
    widget.show();
    corvane::PyWidgetBase::_installTooltipFilter(&widget);
    corvane::PyWidgetBase::_installTooltipFilter(&widget); // once is enough, twice is harmless

    askForTooltip(widget);
    EXPECT_EQ(widget.reached, 0);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Tip"));
    QToolTip::hideText();

    // Without a tooltip the event goes on to the widget.
    widget.setToolTip(QString());
    askForTooltip(widget);
    EXPECT_EQ(widget.reached, 1);
}
