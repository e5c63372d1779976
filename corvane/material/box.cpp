#include "corvane/material/box.h"

#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/material/styles.h"

#include <QBoxLayout>
#include <QUuid>

using corvane::Kind;

Box::Box(QWidget *parent)
    : Box(Options{}, parent)
{
}

Box::Box(Options options, QWidget *parent)
    : QFrame(parent)
    , m_row(options.direction == QLatin1String("row"))
{
    const corvane::Value sx = options.sx.current();
    if (!sx.isNone() && !sx.is(Kind::Mapping) && !sx.is(Kind::Callable) && !sx.is(Kind::Text))
        throw corvane::TypeError(
            QStringLiteral("Box: sx must be a style mapping, a callable or text, got %1").arg(corvane::kindName(sx.kind())));
    for (QWidget *child : options.children) {
        if (!child)
            throw corvane::ValueError(QStringLiteral("Box: children holds a null widget"));
    }
    setObjectName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (sx.truthy())
        setStyleSheet(corvane::get_qss_style(sx, QLatin1Char('#') + objectName()));

    if (m_row)
        m_layout = new QHBoxLayout(this);
    else
        m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *child : options.children)
        m_layout->addWidget(child);
}

namespace {
const bool registered = corvane::host::registerNames(QStringLiteral("corvane.material.box"), {QStringLiteral("Box")});
} // namespace
