#pragma once

// Icon objects: an icon key of the shared registry (corvane/material/icons.h) drawn as a
// QIcon in one colour.
//
//   auto *trash = new PyIconify({.key = corvane::CORVANE_ASSETS.ICONS.TRASH});
//   new Button({.startIcon = trash, .size = "small"}, parent); // the button takes it
//
//   QString key() const;                   the icon key
//   QString color() const;                 `_color`: the explicit colour, empty for none
//   void setColor(const QString &color);   writes `_color` (ValueError for no colour; empty
//                                          text goes back to the palette's colour)
//   QIcon qIcon() const;                   in `_color`, else the application's button text
//   QIcon qIcon(const QPalette &) const;   in `_color`, else that palette's button text
//   void changeSvg(const QString &key);    another key (KeyError for an unknown one, the
//                                          icon stays as it was)
//   signal changed();                      after setColor and changeSvg
//
// An icon object is no widget: whoever shows it asks for qIcon(palette) again at each
// `changed` and at each QEvent::PaletteChange of the widget it is shown on (Button does).
// PyIconify is an Iconify: one class for the icon a Button takes and the icon a tool button
// shows; both names load from corvane.material.gorlin.

#include "corvane/export.h"

#include <QIcon>
#include <QObject>
#include <QPalette>
#include <QString>

class CORVANE_EXPORT Iconify : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString _color READ color WRITE setColor NOTIFY changed)
public:
    struct Options
    {
        QString key;
        QString color = {}; // empty: the palette's button text
    };

    // Raises KeyError for an unknown key and ValueError for a colour that is no colour.
    explicit Iconify(Options options, QObject *parent = nullptr);

    QString key() const { return m_key; }
    QString color() const { return m_color; }
    void setColor(const QString &color);
    QIcon qIcon() const;
    QIcon qIcon(const QPalette &palette) const;
    void changeSvg(const QString &key);

Q_SIGNALS:
    void changed();

private:
    QString m_key;
    QString m_color;
};

class CORVANE_EXPORT PyIconify : public Iconify
{
    Q_OBJECT
public:
    explicit PyIconify(Options options, QObject *parent = nullptr);
};
