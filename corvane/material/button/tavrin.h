#pragma once

// A small spinning indicator: the "eos-icons:loading" icon turning once a second while the
// indicator is visible (the rotation stops while it is hidden).
//
//   hbox->addWidget(new LoadingIcon({.size = 16}));
//
//   Options, in this order:
//     size   side in pixels, 1 to 1024 (default 20); ValueError otherwise
//     color  a colour text; empty (default): the palette's button text, followed at every
//            palette change. A text that is no colour raises ValueError.
//   bool isSpinning() const;    whether the rotation runs
//   qreal angle() const;        the current rotation in degrees
//   QColor color() const;       the colour drawn now

#include "corvane/export.h"
#include "corvane/material/icons.h"

#include <QWidget>

#include <memory>

class QVariantAnimation;

class CORVANE_EXPORT LoadingIcon : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        int size = 20;
        QString color = {};
    };

    explicit LoadingIcon(QWidget *parent = nullptr);
    explicit LoadingIcon(Options options, QWidget *parent = nullptr);
    ~LoadingIcon() override;

    bool isSpinning() const;
    qreal angle() const { return m_angle; }
    QColor color() const { return m_picture->color(); }

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_size;
    bool m_explicitColor;
    qreal m_angle = 0;
    std::unique_ptr<corvane::SvgPicture> m_picture;
    QVariantAnimation *m_spin;
};
