#pragma once

#include "corvane/export.h"
#include "corvane/material/falder.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/value.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>

#include <memory>
#include <type_traits>

class Skeleton;

// The props, in constructor order (the form of a row: corvane/props.h).
#define CORVANE_SKELETON_PROPS(X)                                                                                      \
    X(set, animation, "pulse", unchecked)                                                                              \
    X(set, children, {}, none, State, Widget, None)                                                                    \
    X(plain, classes, {}, none, State, Mapping, None)                                                                  \
    X(plain, component, {}, none, State, Class, None)                                                                  \
    X(plain, height, {}, none, State, Integer, Text, None)                                                             \
    X(plain, sx, {}, none, State, List, Mapping, Callable, None)                                                       \
    X(plain, variant, {}, unchecked)                                                                                   \
    X(plain, width, 100, none, State, Integer, Text, None)                                                             \
    X(plain, key, {}, none, State, Text, None)                                                                         \
    X(plain, color, "#ededed", none, State, Text, None)                                                                \
    X(plain, fullwidth, false, none, State, Boolean)                                                                   \
    X(plain, custom_radius, {}, none, State, Integer, None)                                                            \
    X(set, duration, 1500, none, State, Integer)                                                                       \
    X(plain, startColorAt, QColor(227, 227, 227), none, State, Colour)                                                 \
    X(plain, endColorAt, QColor(217, 217, 217), none, State, Colour)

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

    int _rectX1;         // left edge of the wave band; negative while the band enters
    int _rectWidth;      // the wave sweep starts at its negative
    double _opacity;     // the band is painted while this is above 0
    QColor _brush_color; // the pulse fill
};

struct WaveImages; // the pre-rendered wave band and face ends

// One of a skeleton's three property animations of its ripple, read as the QPropertyAnimation
// it is (`->`, or a QPropertyAnimation pointer). It is made at its first use, with the
// skeleton as its parent: a pulsing skeleton never makes the wave's two. Copies stand for the
// same animation.
class CORVANE_EXPORT RippleAnimation
{
public:
    RippleAnimation(const RippleAnimation &) = default;
    RippleAnimation &operator=(const RippleAnimation &) = delete;

    QPropertyAnimation *get() const;
    QPropertyAnimation *operator->() const { return get(); }
    // Whatever a QPropertyAnimation pointer converts to: itself, a base class pointer, a
    // QPointer, a truth value.
    template <class T>
        requires std::is_convertible_v<QPropertyAnimation *, T>
    operator T() const
    {
        return get();
    }
    // The animation if it was made already, else null (every other read makes it): the
    // skeleton's own routines leave one that was never used alone.
    QPropertyAnimation *ifMade() const;

private:
    friend class ::Skeleton;
    RippleAnimation(::Skeleton *owner, int which)
        : m_owner(owner)
        , m_which(which)
    {
    }
    ::Skeleton *m_owner;
    int m_which;
};

} // namespace corvane

// A loading placeholder: a push button without content whose face is styled from the theme
// and animated with a pulse (the whole shape fades between two greys) or a wave (a soft band
// sweeps from left to right). Every prop takes a plain value or a corvane::State.
class CORVANE_EXPORT Skeleton
    : public QPushButton
    , public corvane::PyWidgetBase
{
    Q_OBJECT

public:
    static const corvane::List VALID_ANIMATIONS; // "pulse", "wave", false
    static const corvane::List VALID_VARIANTS;   // "circular", "rectangular", "rounded", "text"

    struct Options
    {
        CORVANE_PROP_OPTIONS(CORVANE_SKELETON_PROPS)
        // Further options for the base button, each set as the Qt property of that name
        // ("objectName", "text", "toolTip", ...), as corvane::applyExtra writes them.
        corvane::Mapping extra = {};
    };

    explicit Skeleton(QWidget *parent = nullptr);
    explicit Skeleton(Options options, QWidget *parent = nullptr);

    QWidget *pyWidget() override { return this; }

    // The props the table writes; the two setters that do more follow.
    CORVANE_PROP_ACCESSORS(CORVANE_SKELETON_PROPS)
    void _set_animation(const corvane::Value &value); // switches the running mode once built
    void _set_children(const corvane::Value &value);  // a widget is also kept in _widget_references
    void _set_duration(const corvane::Value &value);  // a plain value is range-checked too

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
    corvane::WidgetReferences _widget_references;
    double _radius = 0;
    QColor _start_color;
    QColor _end_color;
    // Public, so the application may delete it: the skeleton then paints and animates nothing.
    QPointer<corvane::RippleEffect> ripple_effect;
    // The ripple's "rectX1", "opacity" and "brush_color", each made at its first use.
    const corvane::RippleAnimation animation_rectX1{this, 0};
    const corvane::RippleAnimation opacity_animation{this, 1};
    const corvane::RippleAnimation color_animation{this, 2};

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A hidden skeleton pauses its running animations, so that it costs nothing, and resumes
    // them when shown again.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class corvane::RippleAnimation;
    QPropertyAnimation *animation(int which);
    QPointer<QPropertyAnimation> m_animations[3]; // those made (and not deleted), by `which`

    void _init_ui();
    void applySizing();
    void followVisibility();

    std::shared_ptr<corvane::WaveImages> m_wave; // made at the first wave frame
    quint8 m_pausedWhileHidden = 0;              // a bit per animation this skeleton paused

    CORVANE_PROP_STORAGE(CORVANE_SKELETON_PROPS)

    corvane::OwnStyleSheet m_sheet;
    // The mode the last successful set_animation_mode applied, the one the paint draws: the
    // stored prop (or its State) may say otherwise after a refused or later change.
    corvane::Value m_appliedMode;
};
