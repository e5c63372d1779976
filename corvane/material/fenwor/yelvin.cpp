/*
 * Builds a fixed-width strip whose layout centres a thin frame, coloured once at construction
 * through its own sheet.
 */
#include "corvane/material/fenwor/yelvin.h"

#include "corvane/host.h"

#include <QFrame>
#include <QHBoxLayout>

PyDiv::PyDiv(const QString &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    setFixedWidth(20);
    frame_line = new QFrame(this);
    frame_line->setFixedWidth(1);
    frame_line->setStyleSheet(QStringLiteral("background-color: %1;").arg(color));
    // Aligned only horizontally, the line fills the height between the margins: 30 pixels in a
    // strip 40 high.
    layout->addWidget(frame_line, 0, Qt::AlignHCenter);
}

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.material.fenwor.yelvin"), {QStringLiteral("PyDiv")});
} // namespace
