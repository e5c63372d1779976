#include "corvane/material/skeleton/skeleton.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"

#include <QCache>
#include <QEasingCurve>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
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

QPropertyAnimation *RippleAnimation::get() const
{
    return m_owner->animation(m_which);
}

QPropertyAnimation *RippleAnimation::ifMade() const
{
    return m_owner->m_animations[m_which];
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

constexpr int waveDuration = 1500;
const QColor waveEdge(227, 227, 227);
const QColor waveMiddle(217, 217, 217);
const QColor stillColor(227, 227, 227);
const Value pulseMode(QStringLiteral("pulse"));
const Value waveMode(QStringLiteral("wave"));

// "Missing": a value, or a State's current value, that tests false.
bool missing(const Value &v)
{
    return !v.current().truthy();
}

// Where the sizing errors come from.
constexpr QStringView sizing = u"Skeleton._init_ui";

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
            throw corvane::ValueError(corvane::errorText(
                sizing, QStringLiteral("%1 '%2' is not a size in pixels").arg(QLatin1String(prop), c.text())));
        return m.captured(1).toDouble();
    }
    default: throw corvane::kindError(sizing, QLatin1String(prop), QStringLiteral("a number of pixels"), c);
    }
}

int wholePixels(const Value &v, const char *prop)
{
    return corvane::widgetPixels(pixels(v, prop), sizing, QLatin1String(prop));
}

// A corner radius: a size in pixels, not rounded.
double radiusPixels(const Value &v, const char *prop)
{
    const double radius = pixels(v, prop);
    corvane::widgetPixels(radius, sizing, QLatin1String(prop));
    return radius;
}

int milliseconds(const Value &v, QStringView where = u"Skeleton.set_animation_mode")
{
    const Value c = v.current();
    if (!c.is(Kind::Integer))
        throw corvane::kindError(where, QStringLiteral("duration"), QStringLiteral("an integer of milliseconds"), c);
    if (c.integer() < 0 || c.integer() > std::numeric_limits<int>::max())
        throw corvane::ValueError(
            corvane::errorText(where, QStringLiteral("duration %1 ms is out of range").arg(c.integer())));
    return int(c.integer());
}

QColor colourOf(const Value &v, const char *prop)
{
    const Value c = v.current();
    if (!c.is(Kind::Colour))
        throw corvane::kindError(u"Skeleton", QLatin1String(prop), QStringLiteral("a colour"), c);
    return c.colour();
}

QPainterPath roundedShape(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// ---- the wave band, pre-rendered ----
//
// A frame of the wave blits the band, made once per size and radius, instead of filling its
// gradient anew; where the band crosses a rounded end of the face it is cut by a cached mask
// of that end (the face's anti-aliased coverage there) instead of an anti-aliased clip. The
// pixels are those of the gradient fill clipped to the face, up to rounding. Images are
// shared by every skeleton of the same size and built and used on the GUI thread only.

struct ImageKey
{
    int width;
    int height;
    double radius;
    qreal dpr;
    friend bool operator==(const ImageKey &, const ImageKey &) = default;
};

size_t qHash(const ImageKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.width, k.height, k.radius, k.dpr);
}

// A transparent image of `size` logical pixels at `dpr`.
QImage clearImage(QSize size, qreal dpr)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// The band: its rounded shape filled with the edge-middle-edge gradient, left edge at 0.
QImage renderBand(const ImageKey &k)
{
    QImage image = clearImage(QSize(k.width, k.height), k.dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QLinearGradient band(0, 0, k.width, 0);
    band.setColorAt(0.0, waveEdge);
    band.setColorAt(0.5, waveMiddle);
    band.setColorAt(1.0, waveEdge);
    painter.setBrush(band);
    painter.drawPath(roundedShape(QRect(0, 0, k.width, k.height), k.radius));
    return image;
}

// The columns at each end of a face that its rounded corners reach (with one more for the
// anti-aliased edge); none for square corners. Never more than the face.
int endColumns(const ImageKey &face)
{
    const double reach = std::min(face.radius, face.width / 2.0); // Qt caps the radius so
    return reach > 0 ? std::min(face.width, int(std::ceil(reach)) + 1) : 0;
}

// The first column of the right end: the two ends never overlap.
int rightEndStart(const ImageKey &face)
{
    const int ends = endColumns(face);
    return std::max(ends, face.width - ends);
}

// The face's coverage over its columns [from, to): the alpha of the rounded shape.
QImage renderEnd(const ImageKey &face, int from, int to)
{
    QImage image = clearImage(QSize(to - from, face.height), face.dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.translate(-from, 0);
    painter.drawPath(roundedShape(QRect(0, 0, face.width, face.height), face.radius));
    return image;
}

// Bounded by memory: about 4 MB of images, the least recently used out first.
QCache<ImageKey, QImage> &waveImageCache()
{
    static QCache<ImageKey, QImage> cache(4 << 20);
    return cache;
}

// Kinds of cached image, told apart in the key by a negative width.
enum class WavePart { Band, LeftEnd, RightEnd };

QImage cachedWaveImage(WavePart part, const ImageKey &k)
{
    ImageKey key = k;
    if (part != WavePart::Band)
        key.width = -key.width - (part == WavePart::RightEnd ? 1 : 0) - 1;
    QCache<ImageKey, QImage> &cache = waveImageCache();
    if (const QImage *hit = cache.object(key))
        return *hit;
    QImage made = part == WavePart::Band ? renderBand(k)
        : part == WavePart::LeftEnd      ? renderEnd(k, 0, endColumns(k))
                                         : renderEnd(k, rightEndStart(k), k.width);
    const auto cost = qsizetype(made.sizeInBytes());
    cache.insert(key, new QImage(made), cost);
    return made;
}

} // namespace

namespace corvane {

// The images a skeleton's wave is painted with, kept with the sizes they were made for.
struct WaveImages
{
    ImageKey bandKey{};
    ImageKey faceKey{};
    QImage band;
    QImage leftEnd;  // the face's columns [0, endColumns)
    QImage rightEnd; // the face's columns [rightEndStart, width)

    // The band at x, cut to the face: only the face's rounded ends can cut it, so a band
    // within the straight middle is blitted as it is.
    void draw(QPainter &painter, int x, int w, QSize face, double radius, qreal dpr)
    {
        const ImageKey newBand{w, face.height(), radius, dpr};
        const ImageKey newFace{face.width(), face.height(), radius, dpr};
        if (!(bandKey == newBand)) {
            band = cachedWaveImage(WavePart::Band, newBand);
            bandKey = newBand;
        }
        // The part of the band on the face; the widget's own bounds cut what lies beyond it.
        const int from = std::max(x, 0);
        const int to = std::min(x + w, face.width());
        const int ends = endColumns(newFace);
        const int rightStart = rightEndStart(newFace);
        const bool cutLeft = from < ends;
        const bool cutRight = to > rightStart;
        if (!cutLeft && !cutRight) { // square corners, or the band in the straight middle
            painter.drawImage(QPoint(x, 0), band);
            return;
        }
        if (!(faceKey == newFace)) {
            // An end without columns (square corners, or a face its left end fills) is never
            // cut by, so never made: a painter cannot open an empty image.
            leftEnd = ends > 0 ? cachedWaveImage(WavePart::LeftEnd, newFace) : QImage();
            rightEnd = rightStart < face.width() ? cachedWaveImage(WavePart::RightEnd, newFace) : QImage();
            faceKey = newFace;
        }
        // Cut by the ends it crosses, then blitted.
        QImage cut = clearImage(QSize(to - from, face.height()), dpr);
        {
            QPainter p(&cut);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(x - from, 0), band);
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            if (cutLeft)
                p.drawImage(QPoint(-from, 0), leftEnd);
            if (cutRight)
                p.drawImage(QPoint(rightStart - from, 0), rightEnd);
        }
        painter.drawImage(QPoint(from, 0), cut);
    }
};

} // namespace corvane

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
    corvane::applyExtra(this, options.extra);
    theme = corvane::useTheme();
    setProps(options);

    // The pulse keeps the colours it was built with; later colour setters do not reach it.
    _start_color = colourOf(options.startColorAt, "startColorAt");
    _end_color = colourOf(options.endColorAt, "endColorAt");

    // The sheet selects the widget by its object name: without one the selector would be a
    // bare "#", which Qt rejects together with the whole sheet.
    if (objectName().isEmpty())
        setObjectName(corvane::identityName());

    _init_ui();
}

// ---- props ----

CORVANE_PROP_CHECKS(Skeleton, "corvane.material.skeleton", CORVANE_SKELETON_PROPS)

void Skeleton::_set_animation(const Value &value)
{
    propChecks().animation(value);
    _animation = value;
    if (!ripple_effect)
        return; // still being built: _init_ui starts the first mode
    set_animation_mode(_get_animation());
}

void Skeleton::_set_duration(const Value &value)
{
    propChecks().duration(value);
    if (!value.isState())
        milliseconds(value, u"Skeleton._set_duration"); // what the animation would refuse later
    _duration = value;
}

void Skeleton::_set_children(const Value &value)
{
    propChecks().children(value);
    _children = value;
    if (QWidget *widget = value.current().is(Kind::Widget) ? value.current().widget() : nullptr)
        _widget_references.append(widget);
}

// ---- build ----

void Skeleton::_init_ui()
{
    applySizing();

    ripple_effect = new corvane::RippleEffect(this);
    // The three animations of the ripple are made as the modes first use them.

    set_animation_mode(_get_animation());
    slot_set_stylesheet();

    theme = corvane::useTheme();
    // Restyled at every theme change, and at a new name, which the sheet selects.
    corvane::followLifecycle(
        this,
        {.restyle = [this] { slot_set_stylesheet(); }, .restyleWhere = QStringLiteral("Skeleton._set_stylesheet")});
    connect(this, &QObject::destroyed, &corvane::PyWidgetBase::_on_destroyed);
}

namespace {

// A property animation that writes only a value the target does not hold yet: a pulse colour
// held for a few ticks (the greys are close) asks for no repaint of what shows already.
class RippleStep : public QPropertyAnimation
{
public:
    using QPropertyAnimation::QPropertyAnimation;

protected:
    void updateCurrentValue(const QVariant &value) override
    {
        if (QObject *target = targetObject(); target && target->property(propertyName()) == value)
            return;
        QPropertyAnimation::updateCurrentValue(value);
    }
};

} // namespace

QPropertyAnimation *Skeleton::animation(int which)
{
    static const QByteArray properties[] = {QByteArrayLiteral("rectX1"), QByteArrayLiteral("opacity"),
                                            QByteArrayLiteral("brush_color")};
    QPointer<QPropertyAnimation> &made = m_animations[which];
    if (!made)
        made = new RippleStep(ripple_effect, properties[which], this);
    return made;
}

// Size and corner radius by variant. The sizing props count through their current values;
// a missing size is replaced in its member by the variant's default.
void Skeleton::applySizing()
{
    const Value variant = _variant.current();
    const auto radiusOrHalfHeight = [this] {
        return _custom_radius.current().isNone() ? radiusPixels(_height, "height") / 2.0
                                                 : radiusPixels(_custom_radius, "custom_radius");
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
    if (!ripple_effect)
        return; // deleted by the application: nothing left to animate
    const auto stop = [](const corvane::RippleAnimation &a) {
        if (QPropertyAnimation *made = a.ifMade())
            made->stop();
    };
    if (animation == waveMode) {
        stop(color_animation);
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
        m_appliedMode = waveMode;
    } else if (animation == pulseMode) {
        const int duration = milliseconds(_duration); // a bad duration leaves the running mode alone
        stop(animation_rectX1);
        stop(opacity_animation);
        color_animation->setKeyValues({{0.0, _start_color}, {0.5, _end_color}, {1.0, _start_color}});
        color_animation->setEasingCurve(QEasingCurve::InOutQuad);
        color_animation->setDuration(duration);
        color_animation->setLoopCount(-1);
        color_animation->start();
        m_appliedMode = pulseMode;
    } else if (animation == Value(false)) {
        stop(animation_rectX1);
        stop(opacity_animation);
        stop(color_animation);
        m_appliedMode = false;
        ripple_effect->setBrushColor(stillColor);
    }
    followVisibility();
}

void Skeleton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // The sweep ends at the right edge the widget has now, not the one it had when the
    // wave was set (often a size before layout).
    // A new end value rewrites the current one at once, so only set it when it moves.
    QPropertyAnimation *sweep = animation_rectX1.ifMade();
    if (sweep && sweep->state() != QAbstractAnimation::Stopped && sweep->endValue() != QVariant(width()))
        sweep->setEndValue(width());
}

void Skeleton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    followVisibility();
}

void Skeleton::hideEvent(QHideEvent *event)
{
    QPushButton::hideEvent(event);
    followVisibility();
}

// Hidden (itself, with its window, or not shown yet): pauses the animations that run and
// notes them. Shown: resumes those it paused and still paused; an animation the application
// paused itself is left alone.
void Skeleton::followVisibility()
{
    const bool shown = isVisible();
    for (int i = 0; i < 3; ++i) {
        QPropertyAnimation *a = m_animations[i];
        const auto bit = quint8(1u << i);
        if (!a)
            continue;
        if (!shown && a->state() == QAbstractAnimation::Running) {
            a->pause();
            m_pausedWhileHidden |= bit;
        } else if (shown && (m_pausedWhileHidden & bit)) {
            if (a->state() == QAbstractAnimation::Paused)
                a->resume();
            m_pausedWhileHidden &= quint8(~bit);
        }
    }
}

// ---- painting ----

void Skeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRect face = rect();

    const Value &mode = m_appliedMode;
    const bool pulse = ripple_effect && mode == pulseMode && ripple_effect->brush_color().isValid();
    const bool wave = ripple_effect && !pulse && mode == waveMode && ripple_effect->opacity() > 0;

    // The face: the background the sheet resolved (the theme's, or the one sx gives), which
    // the sheet leaves in the palette. Qt's button paint would fill it as a square whatever
    // the radius, so the skeleton fills its own rounded shape instead; outside it the parent
    // shows. An opaque pulse covers the whole shape, so the face under it is skipped.
    if (!pulse || ripple_effect->brush_color().alpha() < 255) {
        painter.setBrush(palette().brush(QPalette::Button));
        painter.drawRoundedRect(face, _radius, _radius);
    }
    // What the button may carry (a text or icon the application set) over the face.
    if (!text().isEmpty() || !icon().isNull()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
    }
    if (!pulse && !wave)
        return;

    if (pulse) {
        // A flat fill of the rounded shape in the current pulse colour.
        painter.setBrush(ripple_effect->brush_color());
        painter.drawRoundedRect(face, _radius, _radius);
        return;
    }

    const int x = ripple_effect->rectX1();
    const int w = ripple_effect->rectWidth();
    if (x + w <= 0 || x >= width())
        return; // the band is off the face
    if (!m_wave)
        m_wave = std::make_shared<corvane::WaveImages>();
    m_wave->draw(painter, x, w, size(), _radius, devicePixelRatio());
}

// ---- style sheet ----

void Skeleton::slot_set_stylesheet(const Value &)
{
    _set_stylesheet();
}

void Skeleton::_set_stylesheet(const Value &component_styled)
{
    corvane::within(u"Skeleton._set_stylesheet", [&] {
        theme = corvane::useTheme();
        const auto rootQss = [](const Value &styles) { return corvane::get_qss_style(styles[QStringLiteral("root")]); };
        // The theme's declarations are shared by every skeleton until another theme is published.
        static corvane::ThemeMemo<QString> themeRoot;
        const QString PySkeleton_root_qss = component_styled.truthy()
            ? rootQss(component_styled[QStringLiteral("PySkeleton")][QStringLiteral("styles")])
            : themeRoot.get(theme, QString(), [&] {
                  return rootQss(theme->components.at(QStringLiteral("PySkeleton")).get(QStringLiteral("styles")));
              });

        const QString selector = corvane::idSelector(objectName());
        // An sx callable may delete this skeleton: nothing of it is touched after that.
        const std::optional<QString> sx_qss = corvane::sxFor(this, _sx, selector);
        if (!sx_qss)
            return;

        m_sheet.apply(this,
                      QStringLiteral("\n            ") + selector + QStringLiteral(" {\n                ")
                          + PySkeleton_root_qss + QStringLiteral("\n            }\n\n            ") + *sx_qss
                          + QStringLiteral("\n\n        "));
    });
}

CORVANE_MODULE(skeleton, "corvane.material.skeleton.skeleton")
{
    corvane::host::requireAll({
        {"corvane.material.falder", {"PyWidgetBase"}},
        {"corvane.material.styles", {"useTheme"}},
        {"corvane.material.styles", {"get_qss_style"}},
        {"corvane.hooks", {"State"}},
        {"corvane.material.utils.brisel", {"_validate_param"}},
    });
    module.addClass(QStringLiteral("RippleEffect"), &corvane::RippleEffect::staticMetaObject);
    module.addClass<Skeleton>();
}
