#pragma once

#include "corvane/export.h"
#include "corvane/material/textprop.h"
#include "corvane/value.h"

#include <QPushButton>

// The clickable base of menu items: a push button that shows its text without a layout of its
// own, so that an item may install one for its children. Further keyword options name Qt
// properties of the widget and are written to them.
class CORVANE_EXPORT MenuItemBase : public QPushButton
{
    Q_OBJECT
public:
    // The options are written as corvane::applyExtra writes them; raises its TypeError.
    explicit MenuItemBase(const corvane::Mapping &options = {}, QWidget *parent = nullptr);

    // Text, a translatable callable, a State (followed: the shown text changes with it) or none.
    void setText(const corvane::Value &text);
    corvane::Value textValue() const { return m_text.value(); }

protected:
    // Chained to by subclasses; Qt's button release (clears the pressed state, emits clicked).
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    corvane::TextProp m_text;
};
