/*
 * Draws a fixed-size push button in two layers: a style sheet paints the background, then
 * paintEvent lays a tinted SVG on top. Construction, set_active and a change of a State given as
 * bgColor lead to _set_stylesheet, which rebuilds the sheet from the stored options. The icon
 * colour is chosen afresh at each paint.
 */
#include "corvane/material/fenwor/ramsek.h"

#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/styles.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr int buttonSide = 36;
constexpr int iconSide = 20;

// Reads a State through its current value; anything neither colour nor text gives an empty string.
QString colourText(const corvane::Value &v)
{
    const corvane::Value c = v.current();
    if (c.is(corvane::Kind::Colour))
        return corvane::qssColor(c.colour());
    return c.is(corvane::Kind::Text) ? c.text() : QString();
}

} // namespace

PyTitleButton::PyTitleButton(QWidget *app_parent, Options options, QWidget *parent)
    : QPushButton(parent)
    , m_options(std::move(options))
    , m_appParent(app_parent)
    , _is_active(m_options.is_active.current().truthy())
    , m_icon(new QSvgRenderer(this))
{
    // Without an existing file the renderer stays invalid, and paintEvent stops after the plain
    // button.
    if (QFile::exists(m_options.icon_path))
        m_icon->load(m_options.icon_path);
    setFixedSize(buttonSide, buttonSide);
    setCursor(Qt::PointingHandCursor);
    if (const corvane::Value tip = m_options.tooltip_text.current(); tip.is(corvane::Kind::Text))
        setToolTip(tip.text());
    if (corvane::State *state = m_options.bgColor.state())
        corvane::connectGuarded(state, &corvane::State::valueChanged, this, QStringLiteral("PyTitleButton bgColor"),
                                [this](const corvane::Value &) { _set_stylesheet(); });
    _set_stylesheet();
}

void PyTitleButton::set_active(bool is_active)
{
    _is_active = is_active;
    _set_stylesheet();
}

void PyTitleButton::_set_stylesheet()
{
    // While active, dark_one replaces bgColor, so a State's change shows only once the button is
    // inactive again.
    const QString normal = _is_active ? m_options.dark_one : colourText(m_options.bgColor);
    m_sheet.apply(this,
                  QStringLiteral("QPushButton { background-color: %1; border: none; border-radius: 8px; }\n"
                                 "QPushButton:hover { background-color: %2; }\n"
                                 "QPushButton:pressed { background-color: %3; }")
                      .arg(normal, m_options.bgColor_hover, m_options.bgColor_pressed));
    update();
}

QString PyTitleButton::currentIconColor() const
{
    // Pressed wins over hover, and hover over active.
    if (isDown())
        return m_options.icon_color_pressed;
    if (underMouse())
        return m_options.icon_color_hover;
    return _is_active ? m_options.icon_color_active : m_options.icon_color;
}

void PyTitleButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!m_icon->isValid())
        return;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: at ratio 2 the image is 40 by 40, still painted in 20 by 20
    // coordinates.
    QImage icon(QSize(iconSide, iconSide) * ratio, QImage::Format_ARGB32_Premultiplied);
    icon.setDevicePixelRatio(ratio);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        m_icon->render(&p, QRectF(0, 0, iconSide, iconSide));
        // SourceIn keeps the icon's alpha and replaces its colour; the separate transparent image
        // keeps the button's background out of the tint.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(0, 0, iconSide, iconSide), corvane::toColor(currentIconColor()));
    }
    QPainter painter(this);
    painter.drawImage(QPointF((width() - iconSide) / 2.0, (height() - iconSide) / 2.0), icon);
}

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.material.fenwor.ramsek"), {QStringLiteral("PyTitleButton")});
} // namespace
