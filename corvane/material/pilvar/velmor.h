#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

class QEnterEvent;
class QEvent;
class QFocusEvent;
class QMouseEvent;
class QWidget;

namespace corvane {

// The text field's input mix-in, a second base after the input's Qt class (moc needs the
// QObject base first). It keeps the input's interaction state, which a text field built around
// the input reads, and takes the input's extra options. The input's handlers call the mix-in's
// handler of the same name (qualified, so never an override of it) and then the Qt class's.
class CORVANE_EXPORT TFInputBase
{
public:
    TFInputBase() = default;
    virtual ~TFInputBase() = default;
    TFInputBase(const TFInputBase &) = delete;
    TFInputBase &operator=(const TFInputBase &) = delete;

    // The concrete input widget; implemented by the input class as `return this;`.
    virtual QWidget *inputWidget() = 0;

    // Writes each extra option to the input's Qt property of that name (applyExtra's rules).
    // Raises TypeError for a name that is no writable property and a value it refuses.
    void _setUpUi(const Mapping &kwargs = {});

    void enterEvent(QEnterEvent *event);
    void leaveEvent(QEvent *event);
    void mousePressEvent(QMouseEvent *event);
    void mouseReleaseEvent(QMouseEvent *event);
    void focusInEvent(QFocusEvent *event);
    void focusOutEvent(QFocusEvent *event);

    // The interaction state, as the handlers above saw it.
    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }
    bool isFocused() const { return m_focused; }

private:
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_focused = false;
};

} // namespace corvane
