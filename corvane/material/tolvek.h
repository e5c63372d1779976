#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

#include <QByteArray>
#include <QColor>
#include <QWidget>

class QSvgRenderer;

// An SVG icon drawn from an icon key ("set:name"). The built-in set "corvane" holds a few
// icons of the library's own; an application adds its own with registerSvg(). The options
// come as named options: `key` (text, default "corvane:circle"), `size` (integer side in
// pixels, default 24) and `color` (text or colour, default the palette's window text); it
// fills the icon's "currentColor". Any other option is refused with a TypeError.
class CORVANE_EXPORT PySvgWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PySvgWidget(const corvane::Mapping &options = {}, QWidget *parent = nullptr);
    ~PySvgWidget() override;

    QString key() const { return m_key; }
    int iconSize() const { return m_size; }
    QColor color() const { return m_color; }
    // The SVG document drawn, with its colour filled in.
    QByteArray svgData() const { return m_svg; }

    QSize sizeHint() const override { return {m_size, m_size}; }

    // Registers (or replaces) the SVG document of `key`, from any thread. Raises ValueError for
    // a key without a set prefix or a document that is no valid SVG.
    static void registerSvg(const QString &key, const QByteArray &svg);
    static bool hasSvg(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_key;
    int m_size = 24;
    QColor m_color;
    QByteArray m_svg;
    QSvgRenderer *m_renderer = nullptr;
};
