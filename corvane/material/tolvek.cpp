/*
 * Draws one SVG icon as a square widget of fixed size. The constructor first reads and checks the
 * options, then makes the picture from the resulting key and colour, and paintEvent renders that
 * picture over the whole widget. Without an explicit colour, changeEvent copies the palette's text
 * colour into the picture, so the two stay in step.
 */
#include "corvane/material/tolvek.h"

#include "corvane/errors.h"
#include "corvane/host.h"

#include <QEvent>
#include <QPainter>

namespace {

[[noreturn]] void refuse(const QString &option, const QString &wanted, const corvane::Value &v)
{
    throw corvane::TypeError(
        QStringLiteral("PySvgWidget: option '%1' must be %2, got %3").arg(option, wanted, corvane::kindName(v.kind())));
}

} // namespace

PySvgWidget::PySvgWidget(const corvane::Mapping &options, QWidget *parent)
    : QWidget(parent)
{
    using corvane::Kind;
    QString key = QStringLiteral("corvane:circle");
    for (const auto &[name, v] : options) {
        if (name == QLatin1String("key")) {
            if (!v.is(Kind::Text))
                refuse(name, QStringLiteral("text"), v);
            key = v.text();
        } else if (name == QLatin1String("size")) {
            if (!v.is(Kind::Integer))
                refuse(name, QStringLiteral("an integer"), v);
            // Checked while still a wide integer: 4294967320 narrowed to int first would read as
            // 24 and pass.
            if (v.integer() <= 0 || v.integer() > 1024)
                throw corvane::ValueError(QStringLiteral("PySvgWidget: size must be between 1 and 1024"));
            m_size = int(v.integer());
        } else if (name == QLatin1String("color")) {
            if (!v.is(Kind::Colour) && !v.is(Kind::Text))
                refuse(name, QStringLiteral("text or a colour"), v);
            // Text is read by QColor, so "red" and "#ff0000" both work; text it cannot read gives
            // an invalid colour and ends in the ValueError below.
            const QColor c = v.is(Kind::Colour) ? v.colour() : QColor(v.text());
            if (!c.isValid())
                throw corvane::ValueError(QStringLiteral("PySvgWidget: '%1' is no colour").arg(v.repr()));
            m_explicitColor = c;
        } else {
            throw corvane::TypeError(QStringLiteral("PySvgWidget got an unexpected option '%1'").arg(name));
        }
    }
    // Made only after the loop, because the picture needs both key and colour and these may come
    // in either order.
    m_picture = std::make_unique<corvane::SvgPicture>(key, m_explicitColor.value_or(paletteColor()));
    setFixedSize(m_size, m_size);
}

PySvgWidget::~PySvgWidget() = default;

void PySvgWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_picture->render(&painter, QRectF(rect()));
}

// The window text of the palette's current group: a disabled icon (or one inside a disabled
// button) is drawn in the disabled colour, however it came to be disabled.
QColor PySvgWidget::paletteColor() const
{
    return palette().color(QPalette::WindowText);
}

void PySvgWidget::changeEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    // Disabling changes the palette group in use without changing the palette itself, so both
    // events count.
    if (!m_explicitColor && (type == QEvent::PaletteChange || type == QEvent::EnabledChange)) {
        m_picture->setColor(paletteColor());
        update();
    }
    QWidget::changeEvent(event);
}

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.material.tolvek"), {QStringLiteral("PySvgWidget")});
} // namespace
