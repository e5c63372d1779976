/*
 * Ties a delegate to a scroll area through Qt parentage alone: the constructor passes the area as
 * QObject parent, and area() casts that parent back.
 */
#include "corvane/material/widgets/kavrel.h"

#include "corvane/host.h"

#include <QAbstractScrollArea>

namespace corvane {

SmoothScrollDelegate::SmoothScrollDelegate(QAbstractScrollArea *area)
    : QObject(area)
{
}

QAbstractScrollArea *SmoothScrollDelegate::area() const
{
    return static_cast<QAbstractScrollArea *>(parent());
}

namespace {
const bool registered =
    host::registerNames(QStringLiteral("corvane.material.widgets.kavrel"), {QStringLiteral("SmoothScrollDelegate")});
} // namespace

} // namespace corvane
