#pragma once

// The one registry of SVG icons, shared by PySvgWidget, Iconify/PyIconify and LoadingIcon.
//
//   corvane::icons::registerSvg("app:logo", svg);       // an application's own icon
//   QByteArray doc = corvane::icons::svg("corvane:trash"); // KeyError for an unknown key
//   corvane::SvgPicture picture("eos-icons:loading");     // a document drawn in one colour
//   picture.setColor(Qt::white); picture.render(&painter, rect);
//
// A key is "set:name". Built-in keys, drawn for this library on a 24 x 24 grid in
// "currentColor": corvane:circle, corvane:square, corvane:check, corvane:close,
// corvane:chevron-right, corvane:trash (CORVANE_ASSETS.ICONS.TRASH) and eos-icons:loading
// (a spinner arc). Every function is safe from any thread.

#include "corvane/export.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

namespace corvane::icons {

// Registers (or replaces) the SVG document of `key`. Raises ValueError for a key that is not
// of the form set:name or a document that is no valid SVG.
CORVANE_EXPORT void registerSvg(const QString &key, const QByteArray &svg);
CORVANE_EXPORT bool hasSvg(const QString &key);
// The document of `key` as registered. Raises KeyError for an unknown key.
CORVANE_EXPORT QByteArray svg(const QString &key);
// The icon of `key` drawn in `color`, sharp at every size; its Disabled mode is drawn at 38 %
// opacity. Raises KeyError for an unknown key.
CORVANE_EXPORT QIcon icon(const QString &key, const QColor &color);

} // namespace corvane::icons

namespace corvane {

class ParsedSvg;

// An icon document drawn in one colour: the colour fills the document's "currentColor".
// Pictures of the same document in the same colour share one parsed document (the last few
// hundred drawn stay parsed), so a thousand spinners parse their document once.
// Raises KeyError from the constructor for an unknown key.
class CORVANE_EXPORT SvgPicture
{
public:
    explicit SvgPicture(const QString &key, const QColor &color = Qt::black);
    ~SvgPicture();
    SvgPicture(const SvgPicture &) = delete;
    SvgPicture &operator=(const SvgPicture &) = delete;

    QString key() const { return m_key; }
    QColor color() const { return m_color; }
    // The document with its colour filled in.
    QByteArray data() const { return m_coloured; }

    void setColor(const QColor &color);
    // Raises KeyError (and keeps the current document) for an unknown key.
    void setKey(const QString &key);

    void render(QPainter *painter, const QRectF &bounds) const;

private:
    void rebuild();

    QString m_key;
    QColor m_color;
    QByteArray m_source;
    QByteArray m_coloured;
    std::shared_ptr<ParsedSvg> m_parsed;
};

} // namespace corvane
