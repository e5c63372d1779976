#pragma once

// A themed push button: a Material text button in one of the theme's tones. One class,
// loadable as both corvane.material.button and corvane.material.button.button.
//
//   new Button({.text = "Delete",
//               .startIcon = new PyIconify({.key = corvane::CORVANE_ASSETS.ICONS.TRASH}),
//               .size = "small", .color = "primary"},
//              parent);
//
//   Options, in this order:
//     text       text, a translatable callable (shown again at every language change), a
//                State (followed) or none; another kind raises TypeError. A callable that
//                deletes the button ends the routine that ran it, touching nothing more.
//     startIcon  an icon object shown at the button's start, drawn in the button's text colour
//                unless it has a `_color` of its own, and drawn again at each change of the
//                icon or of the button's palette. A parentless icon becomes the button's child.
//     size       "small", "medium" or "large" (VALID_SIZES); anything else raises ValueError
//     color      "primary" or "error", the theme's tones (VALID_COLORS); else ValueError
//     disabled   the button starts disabled
//
//   void _set_stylesheet();   rebuilds the whole sheet from the theme's "PyButton" entry: the
//                             style of `_color` under "root" (with its hover, focus, pressed and
//                             disabled slots) and the part named `_size`. Runs at construction
//                             (a missing part raises KeyError "Button._set_stylesheet: ..."), at
//                             every theme change and at every change of the object name, which
//                             the sheet selects (an error is reported and the previous sheet
//                             stays). The text made from a theme is made once for every button
//                             of the same tone and size.
//   void setText(const corvane::Value &text);   as the `text` option
//   Iconify *startIcon() const;
//
// The options are kept in the members `_text`, `_startIcon`, `_size`, `_color` and
// `_disabled` for derived buttons. The button installs no layout: a derived button may
// install one of its own (to place a loading indicator, say). It takes keyboard focus.

#include "corvane/export.h"
#include "corvane/material/gorlin.h"
#include "corvane/material/styles.h"
#include "corvane/material/textprop.h"
#include "corvane/material/widgetkit.h"
#include "corvane/value.h"

#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <memory>

class CORVANE_EXPORT Button : public QPushButton
{
    Q_OBJECT
public:
    struct Options
    {
        corvane::Value text = "";
        Iconify *startIcon = nullptr;
        QString size = QStringLiteral("medium");
        QString color = QStringLiteral("primary");
        bool disabled = false;
    };

    static const QStringList VALID_SIZES;
    static const QStringList VALID_COLORS;

    explicit Button(QWidget *parent = nullptr);
    explicit Button(Options options, QWidget *parent = nullptr);

    void setText(const corvane::Value &text);
    Iconify *startIcon() const { return _startIcon; }

    void _set_stylesheet();

protected:
    void changeEvent(QEvent *event) override;

    corvane::TextProp _text;
    QPointer<Iconify> _startIcon;
    QString _size;
    QString _color;
    bool _disabled;

private:
    void showIcon();
    void retranslate();

    corvane::OwnStyleSheet m_sheet;
};
