/*
 * Draws a loading icon that turns while the widget is shown. An endless animation feeds the angle,
 * each new angle requests a repaint, and paintEvent() draws the picture rotated by it. Show and
 * hide events start and stop the animation, so a hidden indicator causes no repaints. Without a
 * colour of its own, the picture takes the palette's button text and is recoloured when the
 * palette changes.
 */
#include "corvane/material/button/tavrin.h"

#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/material/styles.h"
#include "corvane/props.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

LoadingIcon::LoadingIcon(QWidget *parent)
    : LoadingIcon(Options{}, parent)
{
}

LoadingIcon::LoadingIcon(Options options, QWidget *parent)
    : QWidget(parent)
    , m_size(options.size)
    , m_explicitColor(!options.color.isEmpty())
    , m_spin(new QVariantAnimation(this))
{
    // Checked before the picture is made and the size fixed, so neither ever sees a side outside
    // the range.
    if (m_size <= 0 || m_size > 1024)
        throw corvane::ValueError(
            corvane::errorText(u"LoadingIcon", QStringLiteral("size must be between 1 and 1024, got %1").arg(m_size)));
    const QColor color = m_explicitColor ? corvane::toColor(options.color) : palette().color(QPalette::ButtonText);
    if (!color.isValid())
        throw corvane::ValueError(
            corvane::errorText(u"LoadingIcon", QStringLiteral("'%1' is no colour").arg(options.color)));
    m_picture = std::make_unique<corvane::SvgPicture>(QStringLiteral("eos-icons:loading"), color);
    setFixedSize(m_size, m_size);
    setAttribute(Qt::WA_TransparentForMouseEvents);

    m_spin->setStartValue(0.0);
    // The value grows evenly over the duration, so 250 ms gives 90 degrees. At the end 360 and 0
    // draw the same picture, and the loop restarts without a visible jump.
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toReal();
        update();
    });
}

LoadingIcon::~LoadingIcon() = default;

bool LoadingIcon::isSpinning() const
{
    return m_spin->state() == QAbstractAnimation::Running;
}

void LoadingIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre first, because rotation turns about the origin. At side 20
    // the picture then spans -10 to 10 on both axes; without the shift it would swing around the
    // top left corner.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_angle);
    m_picture->render(&painter, QRectF(-width() / 2.0, -height() / 2.0, width(), height()));
}

void LoadingIcon::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && !m_explicitColor) {
        m_picture->setColor(palette().color(QPalette::ButtonText));
        update();
    }
    QWidget::changeEvent(event);
}

void LoadingIcon::showEvent(QShowEvent *event)
{
    // A stopped animation starts from its first value, so each new showing begins at angle 0.
    m_spin->start();
    QWidget::showEvent(event);
}

void LoadingIcon::hideEvent(QHideEvent *event)
{
    m_spin->stop();
    QWidget::hideEvent(event);
}

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.material.button.tavrin"), {QStringLiteral("LoadingIcon")});
} // namespace
