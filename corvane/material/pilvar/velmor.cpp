/*
 * Keeps hover, press and focus as independent flags, each set and cleared by a pair of handlers
 * that leave the event itself untouched.
 */
#include "corvane/material/pilvar/velmor.h"

#include "corvane/host.h"
#include "corvane/material/widgetkit.h"

namespace corvane {

void TFInputBase::_setUpUi(const Mapping &kwargs)
{
    // Pure virtual here, so call only once the input class's constructor body runs.
    applyExtra(inputWidget(), kwargs);
}

void TFInputBase::enterEvent(QEnterEvent *)
{
    m_hovered = true;
}

void TFInputBase::leaveEvent(QEvent *)
{
    m_hovered = false;
}

void TFInputBase::mousePressEvent(QMouseEvent *)
{
    // Any mouse button counts.
    m_pressed = true;
}

void TFInputBase::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
}

void TFInputBase::focusInEvent(QFocusEvent *)
{
    m_focused = true;
}

void TFInputBase::focusOutEvent(QFocusEvent *)
{
    m_focused = false;
}

namespace {
// The constant makes the call run during static initialization.
const bool registered =
    host::registerNames(QStringLiteral("corvane.material.pilvar.velmor"), {QStringLiteral("TFInputBase")});
} // namespace

} // namespace corvane
