/*
 * Passes constructor options to applyExtra and routes text through m_text, whose callback hands
 * the string to Qt's own setter.
 */
#include "corvane/material/orvik/orvik_base.h"

#include "corvane/host.h"
#include "corvane/material/widgetkit.h"

MenuItemBase::MenuItemBase(const corvane::Mapping &options, QWidget *parent)
    : QPushButton(parent)
{
    corvane::applyExtra(this, options);
}

void MenuItemBase::setText(const corvane::Value &text)
{
    // The qualification matters: a bare setText would name this class's own function, which hides
    // Qt's and leads back into m_text.
    m_text.show(this, text, [this](const QString &shown) { QPushButton::setText(shown); });
}

void MenuItemBase::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
}

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.material.orvik.orvik_base"), {QStringLiteral("MenuItemBase")});
} // namespace
