/*
 * Paints a themed check box whose tick can be driven by a plain boolean or by a State. Values from
 * outside arrive through showValue(), while clicks by the user go to the onChange callable.
 * Painting reads the theme afresh each time, so a theme change needs no more than a repaint. All
 * options are checked before anything is connected.
 */
#include "corvane/material/checkbox.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/material/widgets/lunmar.h"
#include "corvane/props.h"

#include <QPainter>

#include <tuple>

using corvane::Kind;
using corvane::Value;

const QStringList Checkbox::VALID_SIZES{QStringLiteral("small"), QStringLiteral("medium")};
const QStringList Checkbox::VALID_COLORS{QStringLiteral("primary"), QStringLiteral("error")};

Checkbox::Checkbox(QWidget *parent)
    : Checkbox(Options{}, parent)
{
}

Checkbox::Checkbox(Options o, QWidget *parent)
    : QCheckBox(parent)
    , m_size(o.size)
    , m_color(o.color)
    , m_onChange(o.onChange)
{
    if (!o.checked.is(Kind::Boolean) && !o.checked.isState())
        throw corvane::kindError(u"Checkbox", QStringLiteral("checked"), QStringLiteral("a boolean or a State"),
                                 o.checked);
    if (!o.onChange.isNone() && !o.onChange.is(Kind::Callable))
        throw corvane::kindError(u"Checkbox", QStringLiteral("onChange"), QStringLiteral("callable or none"),
                                 o.onChange);
    // Size is tested before color, so when both are wrong the error names the size.
    for (const auto &[name, value, valid] :
         {std::tuple{"size", m_size, VALID_SIZES}, std::tuple{"color", m_color, VALID_COLORS}}) {
        if (!valid.contains(value))
            throw corvane::ValueError(
                corvane::errorText(u"Checkbox",
                                   QStringLiteral("%1 '%2' is not one of %3")
                                       .arg(QLatin1String(name), value, valid.join(QStringLiteral(", ")))));
    }

    setCursor(Qt::PointingHandCursor);
    // With a fixed policy a layout gives the box exactly its sizeHint() and never stretches it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (corvane::State *state = o.checked.state()) {
        // The State drives the box one way: a click changes the box and calls onChange, but
        // nothing here writes the new value back to the State.
        connect(state, &corvane::State::valueChanged, this, &Checkbox::showValue);
        // The signal tells of later changes, so the value held now is shown separately.
        showValue(state->value());
    } else {
        showValue(o.checked);
    }
    // clicked, unlike toggled, comes only from the user (or click()), never from setChecked.
    if (m_onChange.is(Kind::Callable))
        corvane::connectGuarded(this, &QAbstractButton::clicked, this, QStringLiteral("Checkbox.onChange"),
                                [this](bool checked) { corvane::callFor(this, m_onChange, {checked}); });
    // Painted from the theme in effect: repainted at every theme change.
    corvane::followLifecycle(this,
                             {.restyle = [this] { update(); }, .restyleWhere = QStringLiteral("Checkbox.update")});
}

void Checkbox::showValue(const Value &value)
{
    // A State may hold other kinds than booleans, so the truth value decides. Since setChecked()
    // does not emit clicked, showing a value never calls onChange.
    setChecked(value.truthy());
}

int Checkbox::boxSize() const
{
    return m_size == QLatin1String("small") ? 16 : 20;
}

QSize Checkbox::sizeHint() const
{
    return {boxSize(), boxSize()};
}

void Checkbox::paintEvent(QPaintEvent *)
{
    const corvane::ThemePtr theme = corvane::useTheme();
    const bool dark = theme->palette.isDark();
    // The box is the largest centred square: a widget of 30 by 20 gives side 20 with its corner at
    // (5, 0), and a corner radius of 4.4.
    const qreal side = qMin(width(), height());
    const QRectF box(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
    const qreal radius = side * 0.22;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tone(m_color == QLatin1String("error") ? theme->palette.error.main : theme->palette.primary.main);
    if (checkState() == Qt::Unchecked) {
        const QColor outline = dark ? QColor(255, 255, 255, 178) : QColor(0, 0, 0, 138);
        painter.setPen(QPen(outline, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The pen is 1.5 wide and centred on the edge, reaching 0.75 outwards. Moving the edge in
        // by 1 keeps the outline from being cut off at the widget's border.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(tone);
    painter.drawRoundedRect(box, radius, radius);
    // Whatever is neither checked nor unchecked is the partial state, which QCheckBox has when it
    // is made tristate; it gets the same filled box with another mark.
    const corvane::CheckBoxIcon &mark =
        checkState() == Qt::Checked ? corvane::CheckBoxIcon::ACCEPT : corvane::CheckBoxIcon::PARTIAL_ACCEPT;
    // Drawn last, because the filled box would otherwise cover the mark.
    mark.render(&painter, box);
}

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.material.checkbox"), {QStringLiteral("Checkbox")});
} // namespace
