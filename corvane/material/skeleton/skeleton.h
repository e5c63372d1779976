#pragma once

#include "corvane/export.h"
#include "corvane/material/falder.h"
#include "corvane/material/styles.h"
#include "corvane/value.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>

class QPropertyAnimation;

namespace corvane {

// The values a Skeleton paints over its face, as Qt properties so that property animations
// can drive them by name. Every write asks the owning widget to repaint.
class CORVANE_EXPORT RippleEffect : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int rectX1 READ rectX1 WRITE setRectX1)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(QColor brush_color READ brush_color WRITE setBrushColor)

public:
    explicit RippleEffect(QObject *parent = nullptr);

    int rectX1() const { return _rectX1; }
    void setRectX1(int rectX1);
    double opacity() const { return _opacity; }
    void setOpacity(double opacity);
    QColor brush_color() const { return _brush_color; }
    void setBrushColor(const QColor &brush_color);

    // Width of the wave band; fixed, so not a property.
    int rectWidth() const { return _rectWidth; }

private:
    void repaintOwner();

    int _rectX1;      // left edge of the wave band; negative while the band enters
    int _rectWidth;   // the wave sweep starts at its negative
    double _opacity;  // the band is painted while this is above 0
    QColor _brush_color; // the pulse fill
};

} // namespace corvane

// A loading placeholder: a push button without content whose face is styled from the theme
// and animated with a pulse (the whole shape fades between two greys) or a wave (a soft band
// sweeps from left to right). Every prop takes a plain value or a corvane::State.
class CORVANE_EXPORT Skeleton : public QPushButton, public corvane::PyWidgetBase
{
    Q_OBJECT

public:
    static const corvane::List VALID_ANIMATIONS; // "pulse", "wave", false
    static const corvane::List VALID_VARIANTS;   // "circular", "rectangular", "rounded", "text"

    struct Options
    {
        corvane::Value animation = "pulse";
        corvane::Value children = {};
        corvane::Value classes = {};
        corvane::Value component = {};
        corvane::Value height = {};
        corvane::Value sx = {};
        corvane::Value variant = {};
        corvane::Value width = 100;
        corvane::Value key = {};
        corvane::Value color = "#ededed";
        corvane::Value fullwidth = false;
        corvane::Value custom_radius = {};
        corvane::Value duration = 1500;
        corvane::Value startColorAt = QColor(227, 227, 227);
        corvane::Value endColorAt = QColor(217, 217, 217);
        // Further options for the base button, each set as the Qt property of that name
        // ("objectName", "text", "toolTip", ...).
        corvane::Mapping extra = {};
    };

    explicit Skeleton(QWidget *parent = nullptr);
    explicit Skeleton(Options options, QWidget *parent = nullptr);

    QWidget *pyWidget() override { return this; }

    // Props: each setter stores the value as given (a State stays a State), each getter
    // returns its current value. All but animation and variant are validated.
    void _set_animation(const corvane::Value &value);
    corvane::Value _get_animation() const { return _animation.current(); }
    void _set_children(const corvane::Value &value);
    corvane::Value _get_children() const { return _children.current(); }
    void _set_classes(const corvane::Value &value);
    corvane::Value _get_classes() const { return _classes.current(); }
    void _set_component(const corvane::Value &value);
    corvane::Value _get_component() const { return _component.current(); }
    void _set_height(const corvane::Value &value);
    corvane::Value _get_height() const { return _height.current(); }
    void _set_sx(const corvane::Value &value);
    corvane::Value _get_sx() const { return _sx.current(); }
    void _set_variant(const corvane::Value &value);
    corvane::Value _get_variant() const { return _variant.current(); }
    void _set_width(const corvane::Value &value);
    corvane::Value _get_width() const { return _width.current(); }
    void _set_key(const corvane::Value &value);
    corvane::Value _get_key() const { return _key.current(); }
    void _set_color(const corvane::Value &value);
    corvane::Value _get_color() const { return _color.current(); }
    void _set_fullwidth(const corvane::Value &value);
    corvane::Value _get_fullwidth() const { return _fullwidth.current(); }
    void _set_custom_radius(const corvane::Value &value);
    corvane::Value _get_custom_radius() const { return _custom_radius.current(); }
    void _set_duration(const corvane::Value &value);
    corvane::Value _get_duration() const { return _duration.current(); }
    void _set_startColorAt(const corvane::Value &value);
    corvane::Value _get_startColorAt() const { return _startColorAt.current(); }
    void _set_endColorAt(const corvane::Value &value);
    corvane::Value _get_endColorAt() const { return _endColorAt.current(); }

    // Rebuilds the style sheet from the theme's "PySkeleton" entry and sx. `value` (what the
    // theme state carries) is ignored.
    void slot_set_stylesheet(const corvane::Value &value = {});
    // `component_styled`: a mapping of component keys to entries (each a mapping holding
    // "styles"), used instead of the theme's components when it is not empty.
    void _set_stylesheet(const corvane::Value &component_styled = {});

    // "wave", "pulse" or false; any other value changes nothing.
    void set_animation_mode(const corvane::Value &animation);

    // What the build decided and what the paint uses.
    corvane::ThemePtr theme;
    QList<QPointer<QWidget>> _widget_references;
    double _radius = 0;
    QColor _start_color;
    QColor _end_color;
    corvane::RippleEffect *ripple_effect = nullptr;
    QPropertyAnimation *animation_rectX1 = nullptr;
    QPropertyAnimation *opacity_animation = nullptr;
    QPropertyAnimation *color_animation = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _init_ui();
    void applySizing();
    void applyExtraOptions(const corvane::Mapping &extra);

    corvane::Value _animation;
    corvane::Value _children;
    corvane::Value _classes;
    corvane::Value _component;
    corvane::Value _height;
    corvane::Value _sx;
    corvane::Value _variant;
    corvane::Value _width;
    corvane::Value _key;
    corvane::Value _color;
    corvane::Value _fullwidth;
    corvane::Value _custom_radius;
    corvane::Value _duration;
    corvane::Value _startColorAt;
    corvane::Value _endColorAt;
};
