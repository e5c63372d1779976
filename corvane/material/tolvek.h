#pragma once

#include "corvane/export.h"
#include "corvane/material/icons.h"
#include "corvane/value.h"

#include <QByteArray>
#include <QColor>
#include <QWidget>

#include <optional>

// An SVG icon drawn from an icon key of the shared registry (corvane/material/icons.h). The
// options come as named options: `key` (text, default "corvane:circle"), `size` (integer side
// in pixels, default 24) and `color` (text or colour). Without a colour the icon is drawn in
// its palette's window text, of the disabled group while it is disabled (also through a disabled
// parent), and follows every palette change (a theme switch among them); an explicit colour stays. Any other option is
// refused with a TypeError, an unknown key with a KeyError.
class CORVANE_EXPORT PySvgWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PySvgWidget(const corvane::Mapping &options = {}, QWidget *parent = nullptr);
    ~PySvgWidget() override;

    QString key() const { return m_picture->key(); }
    int iconSize() const { return m_size; }
    // The colour the icon is drawn in now.
    QColor color() const { return m_picture->color(); }
    // The SVG document drawn, with its colour filled in.
    QByteArray svgData() const { return m_picture->data(); }

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QColor paletteColor() const;

    int m_size = 24;
    std::optional<QColor> m_explicitColor;
    std::unique_ptr<corvane::SvgPicture> m_picture;
};
