#pragma once

#include "corvane/export.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/value.h"

#include <QColor>
#include <QDialog>
#include <QPair>
#include <QPointer>

class QAbstractAnimation;
class QPropertyAnimation;
class QFrame;
class QHBoxLayout;

// Dialog box base class with a mask: a frameless, translucent top-level dialog the size of
// `parent` (or of the application's main window) at the screen's origin, a semi-transparent
// mask over all of it ("windowMask", black over a dark theme, white otherwise) and a shadowed
// centre frame ("centerWidget") for the content. It fades in at every show and out before it
// closes; accept(), reject() and done() all fade out first.
class CORVANE_EXPORT DialogBase : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        // A style mapping, a callable giving one or text, or text; applied by _set_stylesheet only.
        corvane::Value sx = {};
    };

    // `parent` gives the size only: it is never the dialog's Qt parent, so the dialog is a
    // top-level window whatever is given.
    explicit DialogBase(QWidget *parent = nullptr);
    explicit DialogBase(Options options, QWidget *parent = nullptr);

    // Restyles the mask from the theme in effect and sx, and puts the default shadow back.
    // `component_styled` is not used.
    void _set_stylesheet(const corvane::Value &component_styled = {});
    // Puts a new drop shadow on the centre frame.
    void setShadowEffect(qreal blurRadius = 60, QPair<qreal, qreal> offset = {0, 10},
                         const QColor &color = QColor(0, 0, 0, 100));
    // Replaces the mask's sheet with one of `color`, its alpha written from 0 to 255.
    void setMaskColor(const QColor &color);

    void done(int code) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

    QPointer<QWidget> _parent;
    corvane::Value _sx;
    QHBoxLayout *_hBoxLayout = nullptr;
    QWidget *windowMask = nullptr;
    QFrame *widget = nullptr;
    corvane::ThemePtr theme; // the theme of the last _set_stylesheet; none before

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _init_ui();
    void _onDone(int code);
    // Sets a new opacity effect on the dialog and animates it from `from` to `to`; the fade
    // still running, if any, is stopped first.
    QPropertyAnimation *fade(qreal from, qreal to, int duration);

    QPointer<QAbstractAnimation> m_fade;
    corvane::OwnStyleSheet m_maskSheet;
};
