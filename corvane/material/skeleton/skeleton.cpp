#include "corvane/material/skeleton/skeleton.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/utils/brisel.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QUuid>

#include <cmath>
#include <limits>

using corvane::Kind;
using corvane::Value;

namespace corvane {

RippleEffect::RippleEffect(QObject *parent)
    : QObject(parent)
    , _rectX1(0)
    , _rectWidth(100)
    , _opacity(1.0)
    , _brush_color(227, 227, 227)
{
}

void RippleEffect::setRectX1(int rectX1)
{
    _rectX1 = rectX1;
    repaintOwner();
}

void RippleEffect::setOpacity(double opacity)
{
    _opacity = opacity;
    repaintOwner();
}

void RippleEffect::setBrushColor(const QColor &brush_color)
{
    _brush_color = brush_color;
    repaintOwner();
}

void RippleEffect::repaintOwner()
{
    // Every write repaints, changed or not; Qt merges the requests of one animation step.
    // Without an owning widget there is nothing to repaint.
    if (auto *owner = qobject_cast<QWidget *>(parent()))
        owner->update();
}

} // namespace corvane

namespace {

const QString filePath = QStringLiteral("corvane.material.skeleton");

constexpr int waveDuration = 1500;
const QColor waveEdge(227, 227, 227);
const QColor waveMiddle(217, 217, 217);
const QColor stillColor(227, 227, 227);
const Value pulseMode(QStringLiteral("pulse"));
const Value waveMode(QStringLiteral("wave"));

// The validation of the thirteen checked props, made once.
struct Validators
{
    static corvane::ParamValidator make(const char *param, QList<Kind> kinds)
    {
        return corvane::_validate_param(
            {.file_path = filePath, .param_name = QString::fromLatin1(param), .supported_signatures = std::move(kinds)});
    }

    corvane::ParamValidator children = make("children", {Kind::State, Kind::Widget, Kind::None});
    corvane::ParamValidator classes = make("classes", {Kind::State, Kind::Mapping, Kind::None});
    corvane::ParamValidator component = make("component", {Kind::State, Kind::Class, Kind::None});
    corvane::ParamValidator height = make("height", {Kind::State, Kind::Integer, Kind::Text, Kind::None});
    corvane::ParamValidator sx = make("sx", {Kind::State, Kind::List, Kind::Mapping, Kind::Callable, Kind::None});
    corvane::ParamValidator width = make("width", {Kind::State, Kind::Integer, Kind::Text, Kind::None});
    corvane::ParamValidator key = make("key", {Kind::State, Kind::Text, Kind::None});
    corvane::ParamValidator color = make("color", {Kind::State, Kind::Text, Kind::None});
    corvane::ParamValidator fullwidth = make("fullwidth", {Kind::State, Kind::Boolean});
    corvane::ParamValidator custom_radius = make("custom_radius", {Kind::State, Kind::Integer, Kind::None});
    corvane::ParamValidator duration = make("duration", {Kind::State, Kind::Integer});
    corvane::ParamValidator startColorAt = make("startColorAt", {Kind::State, Kind::Colour});
    corvane::ParamValidator endColorAt = make("endColorAt", {Kind::State, Kind::Colour});
};

const Validators &validators()
{
    static const Validators v;
    return v;
}

// "Missing": a value, or a State's current value, that tests false.
bool missing(const Value &v)
{
    return !v.current().truthy();
}

// A size in pixels from an integer, a real or a text such as "120" or "120px"; a State
// counts through its current value.
double pixels(const Value &v, const char *prop)
{
    const Value c = v.current();
    switch (c.kind()) {
    case Kind::Integer: return double(c.integer());
    case Kind::Real: return c.real();
    case Kind::Text: {
        static const QRegularExpression size(QStringLiteral("^\\s*(-?\\d+(?:\\.\\d+)?)\\s*(?:px)?\\s*$"));
        const QRegularExpressionMatch m = size.match(c.text());
        if (!m.hasMatch())
            throw corvane::ValueError(
                QStringLiteral("Skeleton: %1 '%2' is not a size in pixels").arg(QLatin1String(prop), c.text()));
        return m.captured(1).toDouble();
    }
    default:
        throw corvane::TypeError(QStringLiteral("Skeleton: %1 must be a number of pixels, got %2")
                                     .arg(QLatin1String(prop), corvane::kindName(c.kind())));
    }
}

int wholePixels(const Value &v, const char *prop)
{
    return int(std::lround(pixels(v, prop)));
}

int milliseconds(const Value &v)
{
    const Value c = v.current();
    if (!c.is(Kind::Integer))
        throw corvane::TypeError(
            QStringLiteral("Skeleton: duration must be an integer of milliseconds, got %1").arg(corvane::kindName(c.kind())));
    if (c.integer() < 0 || c.integer() > std::numeric_limits<int>::max())
        throw corvane::ValueError(QStringLiteral("Skeleton: duration %1 ms is out of range").arg(c.integer()));
    return int(c.integer());
}

QColor colourOf(const Value &v, const char *prop)
{
    const Value c = v.current();
    if (!c.is(Kind::Colour))
        throw corvane::TypeError(
            QStringLiteral("Skeleton: %1 must be a colour, got %2").arg(QLatin1String(prop), corvane::kindName(c.kind())));
    return c.colour();
}

QVariant propertyValue(const Value &v, const QString &name)
{
    switch (v.kind()) {
    case Kind::None: return QVariant();
    case Kind::Text: return v.text();
    case Kind::Integer: return QVariant::fromValue(int(v.integer()));
    case Kind::Boolean: return v.boolean();
    case Kind::Real: return v.real();
    case Kind::Colour: return v.colour();
    default:
        throw corvane::TypeError(
            QStringLiteral("Skeleton: option '%1' cannot take a %2").arg(name, corvane::kindName(v.kind())));
    }
}

QPainterPath roundedShape(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

const corvane::List Skeleton::VALID_ANIMATIONS{QStringLiteral("pulse"), QStringLiteral("wave"), false};
const corvane::List Skeleton::VALID_VARIANTS{QStringLiteral("circular"), QStringLiteral("rectangular"),
                                             QStringLiteral("rounded"), QStringLiteral("text")};

Skeleton::Skeleton(QWidget *parent)
    : Skeleton(Options{}, parent)
{
}

Skeleton::Skeleton(Options options, QWidget *parent)
    : QPushButton(parent)
{
    applyExtraOptions(options.extra);
    theme = corvane::useTheme();

    _set_animation(options.animation);
    _set_children(options.children);
    _set_classes(options.classes);
    _set_component(options.component);
    _set_height(options.height);
    _set_sx(options.sx);
    _set_variant(options.variant);
    _set_width(options.width);
    _set_key(options.key);
    _set_color(options.color);
    _set_fullwidth(options.fullwidth);
    _set_custom_radius(options.custom_radius);
    _set_duration(options.duration);
    _set_startColorAt(options.startColorAt);
    _set_endColorAt(options.endColorAt);

    // The pulse keeps the colours it was built with; later colour setters do not reach it.
    _start_color = colourOf(options.startColorAt, "startColorAt");
    _end_color = colourOf(options.endColorAt, "endColorAt");

    // The sheet selects the widget by its object name: without one the selector would be a
    // bare "#", which Qt rejects together with the whole sheet.
    if (objectName().isEmpty())
        setObjectName(QUuid::createUuid().toString(QUuid::WithoutBraces));

    _init_ui();
}

void Skeleton::applyExtraOptions(const corvane::Mapping &extra)
{
    for (const auto &[name, value] : extra) {
        const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
        if (index < 0 || !metaObject()->property(index).isWritable())
            throw corvane::TypeError(QStringLiteral("Skeleton: '%1' is an unknown option").arg(name));
        if (!setProperty(name.toLatin1().constData(), propertyValue(value, name)))
            throw corvane::TypeError(QStringLiteral("Skeleton: option '%1' cannot take %2").arg(name, value.repr()));
    }
}

// ---- props ----

void Skeleton::_set_animation(const Value &value)
{
    _animation = value;
    if (!ripple_effect)
        return; // still being built: _init_ui starts the first mode
    set_animation_mode(_get_animation());
}

void Skeleton::_set_children(const Value &value)
{
    validators().children.check(value);
    _children = value;
    if (QWidget *widget = value.current().is(Kind::Widget) ? value.current().widget() : nullptr)
        _widget_references.append(widget);
}

void Skeleton::_set_classes(const Value &value)
{
    validators().classes.check(value);
    _classes = value;
}

void Skeleton::_set_component(const Value &value)
{
    validators().component.check(value);
    _component = value;
}

void Skeleton::_set_height(const Value &value)
{
    validators().height.check(value);
    _height = value;
}

void Skeleton::_set_sx(const Value &value)
{
    validators().sx.check(value);
    _sx = value;
}

void Skeleton::_set_variant(const Value &value)
{
    _variant = value;
}

void Skeleton::_set_width(const Value &value)
{
    validators().width.check(value);
    _width = value;
}

void Skeleton::_set_key(const Value &value)
{
    validators().key.check(value);
    _key = value;
}

void Skeleton::_set_color(const Value &value)
{
    validators().color.check(value);
    _color = value;
}

void Skeleton::_set_fullwidth(const Value &value)
{
    validators().fullwidth.check(value);
    _fullwidth = value;
}

void Skeleton::_set_custom_radius(const Value &value)
{
    validators().custom_radius.check(value);
    _custom_radius = value;
}

void Skeleton::_set_duration(const Value &value)
{
    validators().duration.check(value);
    _duration = value;
}

void Skeleton::_set_startColorAt(const Value &value)
{
    validators().startColorAt.check(value);
    _startColorAt = value;
}

void Skeleton::_set_endColorAt(const Value &value)
{
    validators().endColorAt.check(value);
    _endColorAt = value;
}

// ---- build ----

void Skeleton::_init_ui()
{
    applySizing();

    ripple_effect = new corvane::RippleEffect(this);
    animation_rectX1 = new QPropertyAnimation(ripple_effect, QByteArrayLiteral("rectX1"), this);
    opacity_animation = new QPropertyAnimation(ripple_effect, QByteArrayLiteral("opacity"), this);
    color_animation = new QPropertyAnimation(ripple_effect, QByteArrayLiteral("brush_color"), this);

    set_animation_mode(_get_animation());
    slot_set_stylesheet();

    theme = corvane::useTheme();
    corvane::connectGuarded(theme->state, &corvane::State::valueChanged, this, QStringLiteral("Skeleton._set_stylesheet"),
                            [this](const Value &value) { slot_set_stylesheet(value); });
    connect(this, &QObject::destroyed, &corvane::PyWidgetBase::_on_destroyed);
}

// Size and corner radius by variant. The sizing props count through their current values;
// a missing size is replaced in its member by the variant's default.
void Skeleton::applySizing()
{
    const Value variant = _variant.current();
    const auto radiusOrHalfHeight = [this] {
        return _custom_radius.current().isNone() ? pixels(_height, "height") / 2.0
                                                 : pixels(_custom_radius, "custom_radius");
    };
    const auto fixedSize = [this] { setFixedSize(wholePixels(_width, "width"), wholePixels(_height, "height")); };
    const auto fullWidth = [this] {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumHeight(wholePixels(_height, "height"));
    };

    if (missing(variant)) {
        if (missing(_height))
            _height = 24;
        if (missing(_width))
            _width = 24;
        if (_fullwidth.current().truthy())
            fullWidth();
        else
            fixedSize();
        _radius = radiusOrHalfHeight();
        return;
    }

    const bool circular = variant == Value(QStringLiteral("circular"));
    if (circular) {
        if (missing(_width) || missing(_height)) {
            _width = 40;
            _height = 40;
        }
        _radius = radiusOrHalfHeight();
        fixedSize();
    } else if (variant == Value(QStringLiteral("text")) || variant == Value(QStringLiteral("rounded"))) {
        _radius = 4;
        if (missing(_height))
            _height = 24;
    } else if (variant == Value(QStringLiteral("rectangular"))) {
        _radius = 0;
        if (missing(_height))
            _height = 60;
    } else {
        if (missing(_height))
            _height = 24;
        _radius = radiusOrHalfHeight();
    }

    if (missing(_width))
        _fullwidth = true;
    if (_fullwidth.current().truthy() && !circular)
        fullWidth();
    else
        fixedSize();
}

// ---- animation ----

void Skeleton::set_animation_mode(const Value &animation)
{
    if (animation == waveMode) {
        color_animation->stop();
        animation_rectX1->setEasingCurve(QEasingCurve::Linear);
        opacity_animation->setEasingCurve(QEasingCurve::Linear);
        animation_rectX1->setStartValue(-ripple_effect->rectWidth());
        animation_rectX1->setEndValue(width());
        animation_rectX1->setDuration(waveDuration);
        opacity_animation->setStartValue(0.7);
        opacity_animation->setEndValue(0.0);
        opacity_animation->setDuration(waveDuration);
        animation_rectX1->setLoopCount(-1);
        opacity_animation->setLoopCount(-1);
        animation_rectX1->start();
        opacity_animation->start();
    } else if (animation == pulseMode) {
        const int duration = milliseconds(_duration); // a bad duration leaves the running mode alone
        animation_rectX1->stop();
        opacity_animation->stop();
        color_animation->setKeyValueAt(0.0, _start_color);
        color_animation->setKeyValueAt(0.5, _end_color);
        color_animation->setKeyValueAt(1.0, _start_color);
        color_animation->setEasingCurve(QEasingCurve::InOutQuad);
        color_animation->setDuration(duration);
        color_animation->setLoopCount(-1);
        color_animation->start();
    } else if (animation == Value(false)) {
        animation_rectX1->stop();
        opacity_animation->stop();
        color_animation->stop();
        ripple_effect->setBrushColor(stillColor);
    }
}

void Skeleton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // The sweep ends at the right edge the widget has now, not the one it had when the
    // wave was set (often a size before layout).
    // A new end value rewrites the current one at once, so only set it when it moves.
    if (animation_rectX1 && animation_rectX1->state() != QAbstractAnimation::Stopped
        && animation_rectX1->endValue() != QVariant(width()))
        animation_rectX1->setEndValue(width());
}

// ---- painting ----

void Skeleton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);

    const Value mode = _animation.current();
    const bool pulse = mode == pulseMode && ripple_effect->brush_color().isValid();
    const bool wave = !pulse && mode == waveMode && ripple_effect->opacity() > 0;
    if (!pulse && !wave)
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRect face(0, 0, width(), height());

    if (pulse) {
        // A flat fill of the rounded shape in the current pulse colour. The fill is the
        // shape itself, so clipping to it would change nothing.
        painter.setBrush(ripple_effect->brush_color());
        painter.drawRoundedRect(face, _radius, _radius);
        return;
    }

    const int x = ripple_effect->rectX1();
    const int w = ripple_effect->rectWidth();
    if (x + w <= 0 || x >= width())
        return; // the band is off the face
    // The band is clipped to the rounded shape; only its rounded ends can cut the band, so
    // a band within the straight middle needs no clip.
    if (x < _radius || x + w > width() - _radius)
        painter.setClipPath(roundedShape(face, _radius));
    QLinearGradient band(x, 0, x + w, 0);
    band.setColorAt(0.0, waveEdge);
    band.setColorAt(0.5, waveMiddle);
    band.setColorAt(1.0, waveEdge);
    painter.setBrush(band);
    painter.drawPath(roundedShape(QRect(x, 0, w, height()), _radius));
}

// ---- style sheet ----

void Skeleton::slot_set_stylesheet(const Value &)
{
    _set_stylesheet();
}

void Skeleton::_set_stylesheet(const Value &component_styled)
{
    theme = corvane::useTheme();
    const Value styles = component_styled.truthy()
        ? component_styled[QStringLiteral("PySkeleton")][QStringLiteral("styles")]
        : theme->components.at(QStringLiteral("PySkeleton")).get(QStringLiteral("styles"));
    const Value PySkeleton_root = styles[QStringLiteral("root")];
    const QString PySkeleton_root_qss = corvane::get_qss_style(PySkeleton_root);

    const QString selector = QLatin1Char('#') + objectName();
    QString sx_qss;
    if (_sx.truthy()) {
        if (_sx.is(Kind::Mapping)) {
            sx_qss = corvane::get_qss_style(_sx, selector);
        } else if (_sx.is(Kind::Callable)) {
            const Value result = _sx();
            if (result.is(Kind::Mapping))
                sx_qss = corvane::get_qss_style(result, selector);
            else if (result.is(Kind::Text))
                sx_qss = result.text();
        } else if (_sx.is(Kind::Text)) {
            sx_qss = _sx.text();
        }
    }

    setStyleSheet(QStringLiteral("\n            ") + selector + QStringLiteral(" {\n                ")
                  + PySkeleton_root_qss + QStringLiteral("\n            }\n\n            ") + sx_qss
                  + QStringLiteral("\n\n        "));
}

CORVANE_MODULE(skeleton, "corvane.material.skeleton.skeleton")
{
    corvane::host::require(QStringLiteral("corvane.material.falder"), {QStringLiteral("PyWidgetBase")});
    corvane::host::require(QStringLiteral("corvane.material.styles"), {QStringLiteral("useTheme")});
    corvane::host::require(QStringLiteral("corvane.material.styles"), {QStringLiteral("get_qss_style")});
    corvane::host::require(QStringLiteral("corvane.hooks"), {QStringLiteral("State")});
    corvane::host::require(QStringLiteral("corvane.material.utils.brisel"), {QStringLiteral("_validate_param")});
    module.addClass(QStringLiteral("RippleEffect"), &corvane::RippleEffect::staticMetaObject);
    module.addClass<Skeleton>();
}
