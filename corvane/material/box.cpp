/*
 * Builds a frame that checks its options, styles itself once and then lays its children out along
 * one axis. The order matters: the child list and the style are settled before a layout exists, so
 * a refused option leaves no half-filled layout behind.
 */
#include "corvane/material/box.h"

#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"

#include <QBoxLayout>

using corvane::Kind;

Box::Box(QWidget *parent)
    : Box(Options{}, parent)
{
}

Box::Box(Options options, QWidget *parent)
    : QFrame(parent)
    , m_row(options.direction == QLatin1String("row"))
{
    const corvane::Value &sx = options.sx;
    if (!sx.isNone() && !sx.is(Kind::Mapping) && !sx.is(Kind::Callable) && !sx.is(Kind::Text))
        throw corvane::kindError(u"Box", QStringLiteral("sx"), QStringLiteral("a style mapping, a callable or text"),
                                 sx);
    const QList<QWidget *> children = corvane::adoptableWidgets(this, options.children, u"Box");
    setObjectName(corvane::uuidName());
    // An sx callable runs with a guarded pointer: a box it destroys is left alone.
    const std::optional<QString> rule = corvane::sxFor(this, sx, corvane::idSelector(objectName()));
    // No value means that the sx callable destroyed the box, so not even a member may be written
    // from here on.
    if (!rule)
        return;
    if (!rule->isEmpty())
        setStyleSheet(*rule);

    if (m_row)
        m_layout = new QHBoxLayout(this);
    else
        m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The layout is installed on the box, so adding a widget also makes the box its parent.
    for (QWidget *child : children)
        m_layout->addWidget(child);
}

namespace {
const bool registered = corvane::host::registerNames(QStringLiteral("corvane.material.box"), {QStringLiteral("Box")});
} // namespace
