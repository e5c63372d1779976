/*
 * Strokes a check box mark as an open path whose points are fractions of the target rectangle, so
 * the mark scales with it.
 */
#include "corvane/material/widgets/lunmar.h"

#include "corvane/host.h"
#include "corvane/material/styles.h"

#include <QPainter>
#include <QPainterPath>

namespace corvane {

void CheckBoxIcon::render(QPainter *painter, const QRectF &rect) const
{
    // In a 20 by 20 rectangle at (10, 10), at(0.26, 0.52) gives (15.2, 20.4).
    const auto at = [&rect](qreal x, qreal y) {
        return QPointF(rect.left() + x * rect.width(), rect.top() + y * rect.height());
    };
    QPainterPath path;
    if (m_mark == Mark::Accept) {
        path.moveTo(at(0.26, 0.52));
        path.lineTo(at(0.43, 0.69));
        path.lineTo(at(0.75, 0.33));
    } else {
        path.moveTo(at(0.28, 0.5));
        path.lineTo(at(0.72, 0.5));
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A 20-wide rectangle gets a pen of 2; a 6-wide one gets 1, not 0.6.
    QPen pen(QColor(useTheme()->palette.primary.contrastText), qMax(1.0, rect.width() * 0.1));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    // A brush already set on the painter would otherwise fill the open check path.
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

namespace {
const bool registered =
    host::registerNames(QStringLiteral("corvane.material.widgets.lunmar"), {QStringLiteral("CheckBoxIcon")});
} // namespace

} // namespace corvane
