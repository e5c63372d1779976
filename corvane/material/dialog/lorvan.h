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

// Dialog box base class with a mask: a frameless, translucent dialog window over `parent` (or,
// without one, over the application's main window), a semi-transparent mask over all of it
// ("windowMask", black over a dark theme, white otherwise) and a shadowed centre frame
// ("centerWidget") for the content. It covers that window wherever it is: placed at its
// global geometry when shown, it follows the window's moves and resizes while open. It fades
// in at every show and out before it closes; accept(), reject() and done() all fade out first.
// The mask follows theme changes, unless setMaskColor gave it a colour of its own.
class CORVANE_EXPORT DialogBase : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        // A style mapping, a callable giving one or text, or text; applied by _set_stylesheet only.
        corvane::Value sx = {};
    };

    // A `parent` owns the dialog (it is destroyed with it) and is the window it covers; the
    // dialog is a window of its own all the same.
    explicit DialogBase(QWidget *parent = nullptr);
    explicit DialogBase(Options options, QWidget *parent = nullptr);

    // Restyles the mask from the theme in effect and sx, and puts the default shadow back.
    // `component_styled` is not used.
    void _set_stylesheet(const corvane::Value &component_styled = {});
    // Puts a new drop shadow on the centre frame.
    void setShadowEffect(qreal blurRadius = 60, QPair<qreal, qreal> offset = {0, 10},
                         const QColor &color = QColor(0, 0, 0, 100));
    // Replaces the mask's sheet with one of `color`, its alpha written from 0 to 255; theme
    // changes leave it alone from then on, until _set_stylesheet. Raises ValueError for an
    // invalid colour.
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
    // Where the mask's colour comes from.
    enum class Mask { Theme, ThemeAndSx, Colour };

    void _init_ui();
    void _onDone(int code);
    // The mask's sheet from `theme` (and, after _set_stylesheet, sx); false when the sx callable
    // destroyed the dialog.
    bool applyThemeMask(const corvane::ThemePtr &theme);
    // The window the dialog covers: its parent, else the application's main window.
    QWidget *covered() const;
    // Puts the dialog over the covered window and watches that window's moves and resizes.
    void cover();
    // Sets a new opacity effect on the dialog and animates it from `from` to `to`; the fade
    // still running, if any, is stopped first.
    QPropertyAnimation *fade(qreal from, qreal to, int duration);

    Mask m_mask = Mask::Theme;
    QList<QPointer<QWidget>> m_watched; // the covered window and its top-level window
    QPointer<QAbstractAnimation> m_fade;
    corvane::OwnStyleSheet m_maskSheet;
};
