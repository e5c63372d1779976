/*
 * Builds Skeleton placeholder widgets and their RippleEffect, then checks sizes, props, animation
 * states, style sheets and rendered pixels. Options go in through the constructor or the _set_
 * methods; a mode starts property animations that write position, opacity or colour to the ripple
 * effect, and a paint shows what they wrote. Pixel tests therefore hold an animation at a chosen
 * time first, then render to an image and probe single points. A skeleton that is not shown pauses
 * its animations, so a test that expects Running calls show() before it looks. The theme is shared
 * by the whole process, which is why tests that switch it create a ThemeGuard first.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/skeleton/skeleton.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <tuple>

using corvane::Kind;
using corvane::List;
using corvane::Mapping;
using corvane::RippleEffect;
using corvane::State;
using corvane::Value;
using corvane::testkit::holdAt;
using corvane::testkit::near;
using corvane::testkit::pixelIs;

namespace {

// The face colour of most pixel tests: its red and blue are 0, so neither grey of the pulse or the
// band can be mistaken for it.
const QColor green(0, 255, 0);
// The two greys lie only 10 steps per channel apart, so a pixel comparison that has to tell them
// from each other needs a tolerance well below 10.
const QColor lightGrey(227, 227, 227);
const QColor darkGrey(217, 217, 217);

// A face that tells itself apart from everything the animations paint.
const Mapping greenFace{{"backgroundColor", "#00ff00"}};

// setFixedSize() sets minimum and maximum to the same value; the current size is compared as well,
// so a widget whose limits are right but which has not taken the size yet fails.
bool isFixed(const QWidget &w, QSize size)
{
    return w.minimumSize() == size && w.maximumSize() == size && w.size() == size;
}

// Full width means that the layout may stretch the widget sideways while its height is pinned by a
// Fixed policy and a minimum. The maximum width must still be Qt's default, QWIDGETSIZE_MAX, or
// the Expanding policy would stop at that limit. The current width is not checked, as it depends
// on the parent.
bool isFullWidth(const QWidget &w, int minimumHeight)
{
    return w.sizePolicy().horizontalPolicy() == QSizePolicy::Expanding
        && w.sizePolicy().verticalPolicy() == QSizePolicy::Fixed && w.minimumHeight() == minimumHeight
        && w.maximumWidth() == QWIDGETSIZE_MAX;
}

// The warnings and critical messages Qt prints while it lives (a painter that cannot open its
// device says so and draws nothing); each still reaches the handler installed before.
class QtWarnings
{
public:
    // One instance at a time: both static members are overwritten by a second one, and the first
    // to be destroyed clears s_current for both.
    QtWarnings()
    {
        // Set before the handler is installed, so the first message that reaches collect() already
        // finds its collector.
        s_current = this;
        s_previous = qInstallMessageHandler(&collect);
    }
    ~QtWarnings()
    {
        // The old handler goes back in before s_current is cleared; in that order no message is
        // dropped on its way to the list while collect() is still installed.
        qInstallMessageHandler(s_previous);
        s_current = nullptr;
    }
    // A copy's destructor would take the handler out while the original still counts on it.
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;

    // In order of arrival. Tests compare it with an empty list at their end, so a failure prints
    // the messages themselves.
    QStringList messages;

private:
    // Static because qInstallMessageHandler() takes a plain function pointer; the instance is
    // reached through s_current. Debug, info and fatal messages are not stored but are still
    // passed on.
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // The offscreen platform's note that it cannot pass a window's size limits on says
        // nothing of the drawing.
        if (s_current && (type == QtWarningMsg || type == QtCriticalMsg)
            && message != QLatin1String("This plugin does not support propagateSizeHints()"))
            s_current->messages << message;
        // s_previous is null until the first qInstallMessageHandler() call has returned, and a
        // message may come in before that.
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtWarnings *s_current = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// The exact text expected from a skeleton's styleSheet(), blanks and line breaks included, because
// the tests compare whole strings: a change to the layout of the generated sheet has to be
// repeated here. An empty sxQss still leaves its indentation and blank lines in place. With the
// name "sk" the first rule opens as "#sk {".
QString sheetText(const QString &name, const QString &rootQss, const QString &sxQss)
{
    return "\n            #" + name + " {\n                " + rootQss + "\n            }\n\n            " + sxQss
        + "\n\n        ";
}

} // namespace

TEST(SkeletonModule, LoadsByNameWithBothClasses)
{
    // The module is looked up by its dotted name, and the classes found in it are compared by the
    // address of their meta object, so a different class that merely has the same name would not
    // pass.
    const auto &module = corvane::host::importModule(QStringLiteral("corvane.material.skeleton.skeleton"));
    EXPECT_EQ(module.findClass(QStringLiteral("Skeleton")), &Skeleton::staticMetaObject);
    EXPECT_EQ(module.findClass(QStringLiteral("RippleEffect")), &RippleEffect::staticMetaObject);
    EXPECT_EQ(Skeleton::VALID_ANIMATIONS, (List{"pulse", "wave", false}));
    EXPECT_EQ(Skeleton::VALID_VARIANTS, (List{"circular", "rectangular", "rounded", "text"}));
    // A boolean is listed as a boolean, not as the integer 0.
    EXPECT_TRUE(Skeleton::VALID_ANIMATIONS[2].is(Kind::Boolean));
}

// ---- RippleEffect ----

TEST(RippleEffect, MetaPropertiesDriveTheAccessorsUnclamped)
{
    // Subtracting propertyOffset() leaves out what is inherited, such as QObject's objectName, and
    // counts just the properties RippleEffect declares.
    const QMetaObject &meta = RippleEffect::staticMetaObject;
    const std::pair<const char *, QMetaType> expected[] = {
        {"rectX1", QMetaType::fromType<int>()},
        {"opacity", QMetaType::fromType<double>()},
        {"brush_color", QMetaType::fromType<QColor>()},
    };
    // ASSERT rather than EXPECT, since the loop below indexes both the meta object and the
    // three-element array. The order of declaration is part of what is compared.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), 3);
    for (int i = 0; i < 3; ++i) {
        const QMetaProperty p = meta.property(meta.propertyOffset() + i);
        EXPECT_STREQ(p.name(), expected[i].first);
        EXPECT_EQ(p.metaType(), expected[i].second);
        EXPECT_TRUE(p.isWritable());
        // Without a notify signal a binding or a listener cannot learn of a change; the ripple's
        // owner hears of it through a repaint instead.
        EXPECT_FALSE(p.hasNotifySignal());
    }

    RippleEffect ripple; // no owner: writes have nothing to repaint
    EXPECT_EQ(ripple.rectX1(), 0);
    EXPECT_EQ(ripple.opacity(), 1.0);
    EXPECT_EQ(ripple.brush_color(), lightGrey);
    EXPECT_EQ(ripple.brush_color().alpha(), 255);
    EXPECT_EQ(ripple.rectWidth(), 100);

    // A negative position is an ordinary value: the wave starts one band width to the left of the
    // face, at -100.
    ripple.setRectX1(-100);
    ripple.setOpacity(0.0);
    EXPECT_EQ(ripple.property("rectX1").toInt(), -100);
    EXPECT_EQ(ripple.property("opacity").toDouble(), 0.0);
    // setProperty() returns true only for a property that is declared; for an unknown name it
    // would add a dynamic property and return false. The value -3.5 must come back as it went in,
    // with no clamping to 0..1.
    EXPECT_TRUE(ripple.setProperty("opacity", -3.5));
    EXPECT_EQ(ripple.opacity(), -3.5);
    // Alpha 4 shows that the fourth channel survives the trip through the property system too.
    EXPECT_TRUE(ripple.setProperty("brush_color", QColor(1, 2, 3, 4)));
    EXPECT_EQ(ripple.brush_color(), QColor(1, 2, 3, 4));
}

TEST(RippleEffect, EveryWriteRepaintsTheOwnerEvenWithoutAChange)
{
    // Needs no Q_OBJECT: it just overrides a virtual method, and declares no signals, slots or
    // properties.
    struct Counting : QWidget
    {
        int paints = 0;
        void paintEvent(QPaintEvent *) override { ++paints; }
    } owner;
    owner.resize(50, 20);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    auto *ripple = new RippleEffect(&owner);

    // Each entry writes back the value it has just read, so a rise in the paint count can come
    // only from the write itself, not from a change of value.
    const std::function<void()> writes[] = {
        [&] { ripple->setRectX1(ripple->rectX1()); },
        [&] { ripple->setOpacity(ripple->opacity()); },
        [&] { ripple->setBrushColor(ripple->brush_color()); },
    };
    for (const auto &write : writes) {
        // Delivers the paints still queued from showing the window or from the write before, so
        // that they are counted in `before` and not credited to the next write.
        QCoreApplication::processEvents();
        const int before = owner.paints;
        write();
        // A repaint request is carried out by the event loop, so the test runs the loop until the
        // count rises, for at most 2000 ms. Several requests may merge into one paint; hence "more
        // than before" and not an exact number.
        EXPECT_TRUE(QTest::qWaitFor([&] { return owner.paints > before; }, 2000));
    }
}

// ---- sizing ----

TEST(Skeleton, SizeAndRadiusByVariant)
{
    // The options below store the addresses of these States, so they have to outlive each skeleton
    // built from the table. noHeight needs its braces: with parentheses, noHeight(Value()) would
    // declare a function.
    State width150(150), height30(30), noHeight{Value()}, circular(QStringLiteral("circular"));
    enum Layout { Fixed, FullWidth };
    // One way to build a skeleton and what must come of it. Rows to read together: circular with
    // only a height of 60 and no width drops that height and becomes 40x40, radius 20; circular
    // 100x50 keeps both sizes, radius 50 / 2 = 25; with no variant and no width the height 24
    // serves for both sides; with an unknown variant and no width the skeleton goes full width
    // instead.
    struct Case
    {
        const char *what;
        Skeleton::Options options;
        Layout layout;
        QSize size; // the fixed size, or for full width only the height (the minimum)
        // Half the height for circular, for no variant and for an unknown one; 4 for text and
        // rounded; 0 for rectangular. The half is not rounded: height 25 gives 12.5. In the rows
        // above, a custom radius replaces it for circular and an unknown variant (0 counts as
        // given), while rounded keeps its 4.
        double radius;
        // What the fullwidth getter gives after construction, which need not match the layout:
        // circular with fullwidth set still gets a fixed size, and text without a width turns the
        // prop on by itself.
        bool fullwidth;
        // clang-format off
    } cases[] = {
        {"defaults", {}, Fixed, {100, 24}, 12.0, false},
        {"circular, default width", {.variant = "circular"}, Fixed, {40, 40}, 20.0, false},
        {"circular 100x50", {.height = 50, .variant = "circular", .width = 100}, Fixed, {100, 50}, 25.0, false},
        {"circular, custom radius",
         {.height = 50, .variant = "circular", .width = 100, .custom_radius = 8}, Fixed, {100, 50}, 8.0, false},
        {"circular, custom radius 0", {.variant = "circular", .custom_radius = 0}, Fixed, {40, 40}, 0.0, false},
        {"circular, no width", {.height = 60, .variant = "circular", .width = Value()}, Fixed, {40, 40}, 20.0, false},
        {"circular, fullwidth", {.height = 50, .variant = "circular", .fullwidth = true}, Fixed, {100, 50}, 25.0, true},
        {"text, no width", {.variant = "text", .width = Value()}, FullWidth, {0, 24}, 4.0, true},
        {"text, width 0", {.variant = "text", .width = 0}, FullWidth, {0, 24}, 4.0, true},
        {"text, fullwidth beats width", {.variant = "text", .width = 200, .fullwidth = true}, FullWidth, {0, 24}, 4.0,
         true},
        {"rounded ignores custom radius",
         {.height = 30, .variant = "rounded", .width = 200, .custom_radius = 10}, Fixed, {200, 30}, 4.0, false},
        {"rectangular", {.variant = "rectangular", .width = 200}, Fixed, {200, 60}, 0.0, false},
        {"rectangular, no width", {.height = 80, .variant = "rectangular", .width = ""}, FullWidth, {0, 80}, 0.0, true},
        {"other variant", {.variant = "banner"}, Fixed, {100, 24}, 12.0, false},
        {"other variant, height 30", {.height = 30, .variant = "banner"}, Fixed, {100, 30}, 15.0, false},
        {"other variant, height 25", {.height = 25, .variant = "banner"}, Fixed, {100, 25}, 12.5, false},
        {"other variant, custom radius", {.variant = "banner", .custom_radius = 3}, Fixed, {100, 24}, 3.0, false},
        {"other variant, no width", {.variant = "banner", .width = Value()}, FullWidth, {0, 24}, 12.0, true},
        {"no variant, no width", {.width = Value()}, Fixed, {24, 24}, 12.0, false},
        {"no variant, fullwidth", {.height = 30, .fullwidth = true}, FullWidth, {0, 30}, 15.0, true},
        {"empty variant text", {.height = 30, .variant = ""}, Fixed, {100, 30}, 15.0, false},
        {"text sizes", {.height = "32", .width = "120px"}, Fixed, {120, 32}, 16.0, false},
        // A State counts through its current value.
        {"State sizes", {.height = &height30, .width = &width150}, Fixed, {150, 30}, 15.0, false},
        {"State holding no height", {.height = &noHeight}, Fixed, {100, 24}, 12.0, false},
        {"State variant", {.variant = &circular}, Fixed, {40, 40}, 20.0, false},
    };
    // clang-format on
    for (Case &c : cases) {
        // Adds the row's name to each failure message; without it a failed check would not tell
        // which of the rows it belongs to.
        SCOPED_TRACE(c.what);
        Skeleton skeleton(c.options);
        if (c.layout == Fixed)
            EXPECT_TRUE(isFixed(skeleton, c.size)) << skeleton.minimumWidth() << "x" << skeleton.minimumHeight();
        else
            EXPECT_TRUE(isFullWidth(skeleton, c.size.height()));
        // EXPECT_DOUBLE_EQ allows for the last bits of a floating-point result; the expected
        // values are halves and whole numbers.
        EXPECT_DOUBLE_EQ(skeleton._radius, c.radius);
        EXPECT_EQ(skeleton._get_fullwidth().truthy(), c.fullwidth);
    }
}

TEST(Skeleton, DerivedSizesReplaceTheMissingOnesInTheirMembers)
{
    // Neither size was given, so the getters must report the 40 that was derived and not an empty
    // value.
    Skeleton circle({.variant = "circular"});
    EXPECT_EQ(circle._get_width(), Value(40));
    EXPECT_EQ(circle._get_height(), Value(40));

    State given(30);
    Skeleton kept({.height = &given, .variant = "rectangular"});
    EXPECT_EQ(kept._get_height(), Value(30));
    given.setValue(50); // read again at each getter call; the size stays as built
    EXPECT_EQ(kept._get_height(), Value(50));
    EXPECT_EQ(kept.height(), 30);
}

TEST(Skeleton, SizesThatAreNoPixelsEndTheConstruction)
{
    // Text is an accepted kind for a width, as "120px" shows in the size table, so the error here
    // is about the content: ValueError, not TypeError.
    EXPECT_THROW(Skeleton({.width = "wide"}), corvane::ValueError);
    // A list as a bare height is refused by the prop's own check, which the table of validated
    // setters covers. Inside a State it is met when the size is worked out, and there a wrong kind
    // is a TypeError.
    State list(List{1});
    EXPECT_THROW(Skeleton({.height = &list}), corvane::TypeError);
}

// ---- props ----

TEST(Skeleton, ValidatedSettersAcceptTheirKindsAndRefuseTheRest)
{
    // Each row below names a prop and gives its setter, its getter, values that must be accepted
    // and values that must be refused. Booleans count as a kind of their own: true is refused as a
    // height or a duration, and 1 is refused as fullwidth.
    QWidget widget;
    // sx may be a function that gives the style when it is asked, so a callable belongs to the
    // accepted kinds of that prop.
    const Value callable([] { return Value(); });
    // A component is given as a class, here through its meta object; the class name as text is
    // among the refused values.
    const Value cls(&QPushButton::staticMetaObject);
    // clang-format off
    corvane::testkit::expectValidation<Skeleton>(QStringLiteral("corvane.material.skeleton"), {
        {"children", &Skeleton::_set_children, &Skeleton::_get_children, {&widget, Value()}, {List{&widget}, "w", 1}},
        {"classes", &Skeleton::_set_classes, &Skeleton::_get_classes, {Mapping{{"root", "x"}}, Value()}, {"x", List{}}},
        {"component", &Skeleton::_set_component, &Skeleton::_get_component, {cls, Value()}, {"QPushButton", 1}},
        {"height", &Skeleton::_set_height, &Skeleton::_get_height, {30, "30", Value()}, {true, 1.5, List{}}},
        {"sx", &Skeleton::_set_sx, &Skeleton::_get_sx, {List{}, Mapping{}, callable, Value()}, {"color: red;", 5}},
        {"width", &Skeleton::_set_width, &Skeleton::_get_width, {30, "30", Value()}, {false, 2.5}},
        {"key", &Skeleton::_set_key, &Skeleton::_get_key, {"k", Value()}, {1, true}},
        {"color", &Skeleton::_set_color, &Skeleton::_get_color, {"#fff", Value()}, {QColor(Qt::red), 1}},
        {"fullwidth", &Skeleton::_set_fullwidth, &Skeleton::_get_fullwidth, {true, false}, {Value(), 1, "true"}},
        {"custom_radius", &Skeleton::_set_custom_radius, &Skeleton::_get_custom_radius, {8, 0, Value()},
         {"8", true, 2.5}},
        {"duration", &Skeleton::_set_duration, &Skeleton::_get_duration, {800}, {Value(), true, "1500", 1.5}},
        {"startColorAt", &Skeleton::_set_startColorAt, &Skeleton::_get_startColorAt, {QColor(Qt::red)},
         {"#fff", Value()}},
        {"endColorAt", &Skeleton::_set_endColorAt, &Skeleton::_get_endColorAt, {QColor(Qt::red)}, {"#fff", Value()}},
    });
    // clang-format on

    // The two unchecked props take anything.
    Skeleton skeleton;
    // An unknown variant or mode is stored and handed back unchanged. What it does is tested
    // elsewhere: an unknown variant is sized by the general rule, and an unknown mode leaves the
    // running animations as they are.
    for (const Value &v : {Value("zigzag"), Value(7), Value(List{}), Value()}) {
        EXPECT_NO_THROW(skeleton._set_variant(v));
        EXPECT_NO_THROW(skeleton._set_animation(v));
        EXPECT_EQ(skeleton._get_variant(), v);
        EXPECT_EQ(skeleton._get_animation(), v);
    }
}

TEST(Skeleton, ARefusedOptionEndsTheConstruction)
{
    // A try block instead of EXPECT_THROW, because the name of the refused parameter is checked as
    // well. FAIL() is reached only if the constructor returns; an exception of another type leaves
    // the test and fails it.
    try {
        Skeleton skeleton({.duration = Value()});
        FAIL() << "constructed";
    } catch (const corvane::ValidationError &e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("duration"));
    }
    EXPECT_THROW(Skeleton({.fullwidth = Value()}), corvane::ValidationError);
}

TEST(Skeleton, GettersReadAStateAtEachCallAndNothingFollowsIt)
{
    // Declared before the skeleton, which keeps its address and reads through it at every getter
    // call.
    State key(QStringLiteral("first"));
    Skeleton skeleton({.key = &key});
    EXPECT_EQ(skeleton._get_key(), Value("first"));
    key.setValue(QStringLiteral("second"));
    EXPECT_EQ(skeleton._get_key(), Value("second"));

    State mode(QStringLiteral("wave"));
    skeleton.show(); // a hidden skeleton pauses
    // The mode is read from the State once, inside this call. That is why the later change to
    // "pulse" starts nothing until the prop is set again.
    skeleton._set_animation(&mode);
    EXPECT_EQ(skeleton.animation_rectX1->state(), QAbstractAnimation::Running);
    mode.setValue(QStringLiteral("pulse")); // not followed: the wave keeps running
    EXPECT_EQ(skeleton.animation_rectX1->state(), QAbstractAnimation::Running);
    EXPECT_EQ(skeleton.color_animation->state(), QAbstractAnimation::Stopped);
}

TEST(Skeleton, ChildrenAreKeptInTheReferences)
{
    // Declared before the skeleton, so they are destroyed after it; they live on the stack and
    // must not be deleted by it either, as they would be if it became their parent.
    QWidget first, second;
    State holdsWidget(&second), holdsText(QStringLiteral("text"));
    Skeleton skeleton({.children = &first});
    skeleton._set_children(&second);
    EXPECT_EQ(skeleton._get_children(), Value(&second));
    skeleton._set_children(&holdsWidget);
    skeleton._set_children(Value());
    skeleton._set_children(&holdsText);
    // The list only grows. `first` enters at construction and `second` with the first setter call;
    // `second` enters again through the State, as duplicates are kept. The empty value and the
    // State holding text add nothing, and replacing a child does not remove the earlier one.
    const QList<QPointer<QWidget>> expected{&first, &second, &second};
    EXPECT_EQ(skeleton._widget_references, expected);
    // Kept, not adopted: the skeleton neither parents nor shows them.
    EXPECT_EQ(first.parentWidget(), nullptr);
}

TEST(Skeleton, ExtraOptionsSetTheButtonsProperties)
{
    // The name has to be applied before the style sheet is written, since the sheet's selector is
    // built from it; the check for "#placeholder {" below would fail with the opposite order.
    Skeleton named({.extra = Mapping{{"objectName", "placeholder"}, {"text", "x"}, {"flat", true}}});
    EXPECT_EQ(named.objectName(), QStringLiteral("placeholder"));
    EXPECT_EQ(named.text(), QStringLiteral("x"));
    EXPECT_TRUE(named.isFlat());
    EXPECT_TRUE(named.styleSheet().contains(QStringLiteral("#placeholder {")));

    // An unknown option and a known one with a value of the wrong kind both raise TypeError, and
    // both end the construction.
    EXPECT_THROW(Skeleton({.extra = Mapping{{"noSuchOption", 1}}}), corvane::TypeError);
    EXPECT_THROW(Skeleton({.extra = Mapping{{"text", List{}}}}), corvane::TypeError);
}

TEST(Skeleton, NamesItselfWhenUnnamed)
{
    // A name of its own, never another skeleton's (a decimal number, short to parse in its
    // sheet); a name the application gives is kept.
    Skeleton a, b;
    // toULongLong() reports through this flag whether the whole text was a decimal number; for an
    // empty name it would stay false.
    bool number = false;
    a.objectName().toULongLong(&number);
    EXPECT_TRUE(number) << a.objectName().toStdString();
    EXPECT_NE(a.objectName(), b.objectName());
    EXPECT_TRUE(a.styleSheet().contains("#" + a.objectName() + " {"));
    Skeleton named({.extra = Mapping{{"objectName", "loading"}}});
    EXPECT_EQ(named.objectName(), "loading");
}

// ---- animation set-up ----

TEST(Skeleton, PulseIsTheDefaultMode)
{
    // No options at all: mode, duration and colours checked below are the defaults.
    Skeleton skeleton;
    skeleton.show(); // a hidden skeleton pauses
    // Reading the member as a pointer makes the animation if it does not exist yet. The two reads
    // further down therefore create the sweep and the fade, which must then be Stopped and must
    // not disturb the pulse.
    QPropertyAnimation *pulse = skeleton.color_animation;
    EXPECT_EQ(pulse->targetObject(), skeleton.ripple_effect);
    EXPECT_EQ(pulse->propertyName(), QByteArrayLiteral("brush_color"));
    EXPECT_EQ(skeleton.animation_rectX1->propertyName(), QByteArrayLiteral("rectX1"));
    EXPECT_EQ(skeleton.opacity_animation->propertyName(), QByteArrayLiteral("opacity"));
    // Having the skeleton as QObject parent is what deletes these four together with it.
    for (QObject *owned :
         {static_cast<QObject *>(skeleton.ripple_effect), static_cast<QObject *>(pulse),
          static_cast<QObject *>(skeleton.animation_rectX1), static_cast<QObject *>(skeleton.opacity_animation)})
        EXPECT_EQ(owned->parent(), &skeleton);

    EXPECT_EQ(pulse->state(), QAbstractAnimation::Running);
    EXPECT_EQ(pulse->duration(), 1500);
    EXPECT_EQ(pulse->loopCount(), -1);
    EXPECT_EQ(pulse->easingCurve().type(), QEasingCurve::InOutQuad);
    // The last key equals the first, so the endless loop passes from one cycle to the next without
    // a jump in colour.
    const QVariantAnimation::KeyValues keys{{0.0, lightGrey}, {0.5, darkGrey}, {1.0, lightGrey}};
    EXPECT_EQ(pulse->keyValues(), keys);
    EXPECT_EQ(skeleton.animation_rectX1->state(), QAbstractAnimation::Stopped);
}

TEST(Skeleton, WaveSweepsFromMinusTheBandToTheWidthIn1500ms)
{
    // The duration of 3000 is given to prove that it has no effect here: both wave animations must
    // still take 1500 ms.
    Skeleton skeleton({.animation = "wave", .variant = "rectangular", .width = 300, .duration = 3000});
    skeleton.show(); // a hidden skeleton pauses
    QPropertyAnimation *sweep = skeleton.animation_rectX1;
    QPropertyAnimation *fade = skeleton.opacity_animation;
    EXPECT_EQ(sweep->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(skeleton.color_animation->state(), QAbstractAnimation::Stopped);
    // The band is 100 wide, so at -100 it lies wholly to the left of the face, and at 300, the
    // skeleton's width, wholly to the right.
    EXPECT_EQ(sweep->startValue(), QVariant(-100));
    EXPECT_EQ(sweep->endValue(), QVariant(300));
    EXPECT_EQ(fade->startValue(), QVariant(0.7));
    EXPECT_EQ(fade->endValue(), QVariant(0.0));
    for (QPropertyAnimation *a : {sweep, fade}) {
        EXPECT_EQ(a->duration(), 1500); // duration is the pulse's only
        EXPECT_EQ(a->loopCount(), -1);
        EXPECT_EQ(a->easingCurve().type(), QEasingCurve::Linear);
    }
    // The sweep covers 400 pixels in 1500 ms. At 375 ms, a quarter of the way, the position is
    // -100 + 100 = 0; at 1125 ms it is -100 + 300 = 200.
    holdAt(sweep, 375);
    EXPECT_EQ(skeleton.ripple_effect->rectX1(), 0);
    holdAt(sweep, 1125);
    EXPECT_EQ(skeleton.ripple_effect->rectX1(), 200);
}

// Each animation is made at its first use: a pulsing skeleton carries one, and the members
// still give the other two when read.
TEST(Skeleton, TheAnimationsAreMadeAsTheyAreFirstUsed)
{
    // Counts the child objects and does not touch the three members, since reading a member as a
    // pointer would create the very animation being counted.
    const auto made = [](const Skeleton &s) { return s.findChildren<QPropertyAnimation *>().size(); };
    Skeleton pulsing;
    EXPECT_EQ(made(pulsing), 1);
    EXPECT_EQ(pulsing.color_animation->propertyName(), "brush_color");
    Skeleton still({.animation = false});
    EXPECT_EQ(made(still), 0);
    Skeleton waving({.animation = "wave"});
    // The sweep and the fade; the colour animation is not needed for a wave.
    EXPECT_EQ(made(waving), 2);

    // clang-format off
    const struct { const char *property; const corvane::RippleAnimation &animation; } members[] = {
        {"rectX1", pulsing.animation_rectX1}, {"opacity", pulsing.opacity_animation}, {"brush_color", pulsing.color_animation},
    };
    // clang-format on
    for (const auto &m : members) {
        // The members are held by reference in the table, so no conversion to a pointer has
        // happened before the loop reaches them.
        SCOPED_TRACE(m.property);
        // For rectX1 and opacity this conversion creates the animation; for brush_color it returns
        // the one that has been there since construction.
        QPropertyAnimation *animation = m.animation; // made now, if it was not
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation, m.animation.get()) << "the same one at every read";
        EXPECT_EQ(animation->propertyName(), QByteArray(m.property));
        EXPECT_EQ(animation->targetObject(), pulsing.ripple_effect.data());
        EXPECT_EQ(animation->parent(), &pulsing);
    }
    // One from the construction and two made by the loop. Being made does not mean being started,
    // as the next check shows.
    EXPECT_EQ(made(pulsing), 3);
    EXPECT_EQ(pulsing.animation_rectX1->state(), QAbstractAnimation::Stopped);

    // One the application deletes is made anew when next used.
    delete pulsing.animation_rectX1.get();
    // ifMade() looks without creating. It gives null here, so the member must notice the deletion
    // and not keep a dangling pointer.
    EXPECT_EQ(pulsing.animation_rectX1.ifMade(), nullptr);
    pulsing._set_animation("wave");
    ASSERT_NE(pulsing.animation_rectX1.ifMade(), nullptr);
    EXPECT_EQ(pulsing.animation_rectX1->targetObject(), pulsing.ripple_effect.data());
    pulsing.hide(); // pauses what runs
    EXPECT_EQ(pulsing.animation_rectX1->state(), QAbstractAnimation::Paused);
}

// One skeleton goes through all the steps, so each row starts from the state the row before left
// behind; reordering or dropping a row changes what the later ones prove. The rows marked "changes
// nothing" come after "wave" on purpose: with nothing running they could not show that a running
// animation survives.
TEST(Skeleton, SwitchingModeStopsTheAnimationsOfTheModeLeft)
{
    using S = QAbstractAnimation::State;
    // States in the order sweep, fade, pulse. The wave owns the first two and the pulse the third,
    // so in no row do all three run together.
    struct Expect
    {
        S sweep, fade, pulse;
    };
    struct Case
    {
        Value mode;
        Expect after;
        // clang-format off
    } steps[] = {
        {"wave", {S::Running, S::Running, S::Stopped}},
        {"pulse", {S::Stopped, S::Stopped, S::Running}},
        {false, {S::Stopped, S::Stopped, S::Stopped}},
        {"wave", {S::Running, S::Running, S::Stopped}},
        {Value(), {S::Running, S::Running, S::Stopped}},       // changes nothing
        {"sparkle", {S::Running, S::Running, S::Stopped}},     // changes nothing
        {"wave", {S::Running, S::Running, S::Stopped}},        // again: keeps running
        {false, {S::Stopped, S::Stopped, S::Stopped}},
    };
    // clang-format on
    Skeleton skeleton;
    skeleton.show(); // a hidden skeleton pauses
    for (const Case &c : steps) {
        SCOPED_TRACE(c.mode.repr().toStdString());
        skeleton._set_animation(c.mode);
        // If the member has not been used so far, this read creates its animation, which then
        // counts as Stopped, just what the rows expect of a mode that is not active.
        EXPECT_EQ(skeleton.animation_rectX1->state(), c.after.sweep);
        EXPECT_EQ(skeleton.opacity_animation->state(), c.after.fade);
        EXPECT_EQ(skeleton.color_animation->state(), c.after.pulse);
    }
    // The last step was `false`: the ripple's colour must be the start grey again and not the
    // shade at which the pulse was interrupted.
    EXPECT_EQ(skeleton.ripple_effect->brush_color(), lightGrey);
}

TEST(Skeleton, PulseTakesTheDurationAndColoursItWasBuiltWith)
{
    // Colours and duration follow different rules. The two colours are taken at construction:
    // after startColorAt is set to red the getter gives red, but the key at 0.0 stays white. The
    // duration is read each time the mode is set: 3000 holds until the second "pulse", then 800
    // applies.
    Skeleton skeleton({.duration = 3000, .startColorAt = QColor(Qt::white), .endColorAt = QColor(Qt::black)});
    EXPECT_EQ(skeleton.color_animation->duration(), 3000);
    skeleton._set_startColorAt(QColor(Qt::red));
    EXPECT_EQ(skeleton._get_startColorAt(), Value(QColor(Qt::red)));
    skeleton._set_duration(800);
    EXPECT_EQ(skeleton.color_animation->duration(), 3000); // not until the mode runs again
    // Setting the mode that is already active is enough to take up the new duration.
    skeleton._set_animation("pulse");
    EXPECT_EQ(skeleton.color_animation->duration(), 800);
    EXPECT_EQ(skeleton.color_animation->keyValueAt(0.0), QVariant(QColor(Qt::white)));
    EXPECT_EQ(skeleton.color_animation->keyValueAt(0.5), QVariant(QColor(Qt::black)));
}

TEST(Skeleton, ABadDurationLeavesTheRunningWaveAlone)
{
    // A State carries values past the check a plain duration gets in its setter, so they are first
    // met when the pulse is about to start.
    corvane::State duration(1500);
    Skeleton skeleton({.animation = "wave", .duration = &duration});
    skeleton.show(); // a hidden skeleton pauses
    ASSERT_EQ(skeleton.animation_rectX1->state(), QAbstractAnimation::Running);
    // Text and a fraction are of the wrong kind, hence TypeError. 2^40 is 1099511627776, more than
    // the int that QVariantAnimation::setDuration() takes, and -1 is negative; both are whole
    // numbers out of range, hence ValueError.
    const struct
    {
        Value value;
        bool typeError;
    } cases[] = {{"fast", true}, {1.5, true}, {qint64(1) << 40, false}, {-1, false}};
    for (const auto &c : cases) {
        duration.setValue(c.value);
        if (c.typeError)
            EXPECT_THROW(skeleton._set_animation("pulse"), corvane::TypeError) << c.value.repr().toStdString();
        else
            EXPECT_THROW(skeleton._set_animation("pulse"), corvane::ValueError) << c.value.repr().toStdString();
        // Checked after every refusal: the duration has to be read and judged before the wave is
        // stopped. With the opposite order a failed switch would leave the skeleton with no
        // animation at all.
        EXPECT_EQ(skeleton.animation_rectX1->state(), QAbstractAnimation::Running);
        EXPECT_EQ(skeleton.opacity_animation->state(), QAbstractAnimation::Running);
    }
}

// ---- painting ----

TEST(SkeletonPaint, PulseFillsTheRoundedShapeWithTheCurrentColour)
{
    Skeleton skeleton({.sx = greenFace, .width = 100});
    // The skeleton is never shown, so the event loop does not move this animation on; every frame
    // below is set by hand.
    QPropertyAnimation *pulse = skeleton.color_animation;
    // The cycle is 1500 ms long with the dark key in its middle. Because it loops without end,
    // 1500 is the start of the next cycle and 2250 is 750 ms into it, dark again.
    const struct
    {
        int ms;
        QColor colour;
    } frames[] = {{0, lightGrey}, {750, darkGrey}, {1499, lightGrey}, {1500, lightGrey}, {2250, darkGrey}};
    for (const auto &f : frames) {
        SCOPED_TRACE(f.ms);
        holdAt(pulse, f.ms);
        const QImage image = corvane::testkit::render(&skeleton);
        // The face is 100x24 with radius 12, so (50, 12) is its centre and (12, 12) the centre of
        // the left rounded end, both well inside the shape.
        EXPECT_TRUE(pixelIs(image, 50, 12, f.colour));
        EXPECT_TRUE(pixelIs(image, 12, 12, f.colour));
        // Outside the rounded ends (radius 12) the face shows.
        EXPECT_TRUE(pixelIs(image, 0, 0, green));
        EXPECT_TRUE(pixelIs(image, 99, 23, green));
    }
    // A quarter through, the eased colour lies between the two greys.
    holdAt(pulse, 375);
    // 375 ms is a quarter of the cycle. InOutQuad turns 0.25 into 2 * 0.25 * 0.25 = 0.125, which
    // is a quarter of the way to the dark key at 0.5, so the colour is about 227 - 2.5. The test
    // asks just for a value strictly between the greys and so does not depend on rounding.
    const QColor quarter = corvane::testkit::render(&skeleton).pixelColor(50, 12);
    EXPECT_GT(quarter.red(), darkGrey.red());
    EXPECT_LT(quarter.red(), lightGrey.red());
}

TEST(SkeletonPaint, SquareCornersWithRadiusZero)
{
    // Rectangular with no height given is 60 high, so (79, 59) is the last pixel, diagonally
    // opposite (0, 0). With radius 0 the colour must reach both corners.
    Skeleton skeleton({.sx = greenFace, .variant = "rectangular", .width = 80});
    holdAt(skeleton.color_animation, 750);
    const QImage image = corvane::testkit::render(&skeleton);
    EXPECT_TRUE(pixelIs(image, 0, 0, darkGrey));
    EXPECT_TRUE(pixelIs(image, 79, 59, darkGrey));
}

TEST(SkeletonPaint, WaveBandRunsAcrossTheFace)
{
    Skeleton skeleton({.animation = "wave", .sx = greenFace, .variant = "rectangular", .width = 300});
    // 750 ms: the band's left edge is at -100 + 400 / 2 = 100.
    holdAt(skeleton.animation_rectX1, 750);
    // The fade runs from 0.7 to 0 and stands at 0.35 here, yet the pixels below are expected at
    // the full greys: the band is not dimmed by the opacity, while an opacity of 0, tested at the
    // end, hides it.
    holdAt(skeleton.opacity_animation, 750);
    ASSERT_EQ(skeleton.ripple_effect->rectX1(), 100);
    QImage image = corvane::testkit::render(&skeleton);
    // The band covers 100 to 200. Points just outside (95, 205) keep the face, points just inside
    // its edges (101, 198) are light, and the middle (150) is dark, which traces the gradient
    // light, dark, light.
    EXPECT_TRUE(pixelIs(image, 95, 30, green));
    EXPECT_TRUE(pixelIs(image, 101, 30, lightGrey));
    EXPECT_TRUE(pixelIs(image, 150, 30, darkGrey));
    EXPECT_TRUE(pixelIs(image, 150, 0, darkGrey)); // as high as the skeleton
    EXPECT_TRUE(pixelIs(image, 150, 59, darkGrey));
    EXPECT_TRUE(pixelIs(image, 198, 30, lightGrey));
    EXPECT_TRUE(pixelIs(image, 205, 30, green));

    // At the start the band is just left of the face.
    holdAt(skeleton.animation_rectX1, 0);
    holdAt(skeleton.opacity_animation, 0);
    image = corvane::testkit::render(&skeleton);
    // At time 0 the band covers -100 to 0, so even the pixel column at 2 must still be untouched.
    EXPECT_TRUE(pixelIs(image, 2, 30, green));

    // Opacity 0 hides the band.
    skeleton.ripple_effect->setRectX1(100);
    // Written directly to the ripple, without the animations, so the band lies over the probed
    // point and the opacity alone decides whether it shows.
    skeleton.ripple_effect->setOpacity(0.0);
    image = corvane::testkit::render(&skeleton);
    EXPECT_TRUE(pixelIs(image, 150, 30, green));
}

TEST(SkeletonPaint, WaveBandIsClippedToTheRoundedShape)
{
    Skeleton skeleton({.animation = "wave", .height = 40, .sx = greenFace, .width = 200});
    // Half the height of 40. The corner points used below depend on this radius.
    ASSERT_DOUBLE_EQ(skeleton._radius, 20.0);
    // -100 + 300 / 6: the band spans -50..50, its middle on the face's left edge.
    holdAt(skeleton.animation_rectX1, 250);
    ASSERT_EQ(skeleton.ripple_effect->rectX1(), -50);
    QImage image = corvane::testkit::render(&skeleton);
    EXPECT_TRUE(pixelIs(image, 1, 1, green)); // under the band, outside the rounded end
    EXPECT_TRUE(pixelIs(image, 1, 38, green));
    // The band's darkest line is at x = 0, so a pixel at 2 is still practically the dark grey. It
    // lies at mid-height, where the rounded end reaches the very edge of the face.
    EXPECT_TRUE(pixelIs(image, 2, 20, darkGrey)); // the band's middle
    EXPECT_TRUE(pixelIs(image, 60, 20, green));

    // In the straight middle the band keeps its own rounded ends.
    holdAt(skeleton.animation_rectX1, 750); // the band spans 50..150
    // With its left edge at 50 and radius 20, the band has its upper left arc centred on (70, 20).
    // Pixel (51, 1) is about 26 away from that centre, so it is outside the band although within
    // its bounding rectangle; (100, 1) lies under the straight top edge.
    image = corvane::testkit::render(&skeleton);
    EXPECT_TRUE(pixelIs(image, 51, 1, green));
    EXPECT_TRUE(pixelIs(image, 100, 1, darkGrey));
}

// The wave band as it was first painted: its rounded shape filled with the gradient, clipped
// to the face's rounded shape (anti-aliased), over the face.
QImage gradientWave(QImage face, int x, int w, double radius)
{
    // `face` is taken by value, so the caller's image stays as it is and can serve as the base for
    // the next band position.
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the default pen, drawRoundedRect() would add an outline one pixel wide and enlarge the
    // shape.
    painter.setPen(Qt::NoPen);
    QPainterPath faceShape;
    faceShape.addRoundedRect(QRectF(face.rect()), radius, radius);
    painter.setClipPath(faceShape);
    // The gradient's ends are absolute coordinates in the image, so it moves along with x and its
    // middle colour falls on x + w / 2.
    QLinearGradient band(x, 0, x + w, 0);
    band.setColorAt(0.0, lightGrey);
    band.setColorAt(0.5, darkGrey);
    band.setColorAt(1.0, lightGrey);
    painter.setBrush(band);
    painter.drawRoundedRect(QRect(x, 0, w, face.height()), radius, radius);
    return face;
}

// The largest difference in any one channel over all pixels, 0 for equal images. It walks the
// bounds of `a`, so `b` must be at least as large. A maximum is used and not an average, because a
// single wrong column at the band's edge has to count in full.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// However a frame is made, its pixels are those of the gradient fill clipped to the face,
// within 2/255, at every band position: entering, on each rounded end, in the middle, leaving.
TEST(SkeletonPaint, WavePixelsMatchTheClippedGradientFill)
{
    // Shapes that need different clipping: half-circle ends, small corners, square corners, a face
    // narrower than the 100-pixel band, and one 3 wide and 24 high, whose radius exceeds half its
    // width.
    const struct
    {
        const char *what;
        Skeleton::Options options;
    } shapes[] = {
        {"text", {.animation = "wave", .variant = "text", .width = 300}},
        {"circular", {.animation = "wave", .variant = "circular"}},
        {"half-height ends", {.animation = "wave", .height = 40, .width = 200}},
        {"custom radius", {.animation = "wave", .height = 30, .width = 120, .custom_radius = 9}},
        {"narrower than the band", {.animation = "wave", .height = 50, .width = 60}},
        {"rectangular", {.animation = "wave", .variant = "rectangular", .width = 150}},
        {"rectangular, another size", {.animation = "wave", .height = 30, .variant = "rectangular", .width = 170}},
        {"narrower than its rounded ends", {.animation = "wave", .height = 24, .width = 3}},
    };
    // Lives across all shapes, so a painter that failed to open in any frame is noticed at the end
    // even if the pixels happened to match.
    QtWarnings warnings;
    for (const auto &shape : shapes) {
        Skeleton skeleton(shape.options);
        const int width = skeleton.width();
        const int w = skeleton.ripple_effect->rectWidth();
        // Opacity 0 hides the band, so this render gives the bare face, which gradientWave() then
        // uses as its background.
        skeleton.ripple_effect->setOpacity(0.0);
        const QImage face = corvane::testkit::render(&skeleton, Qt::white);
        skeleton.ripple_effect->setOpacity(0.5);
        // Positions are relative to both ends of the face. -w + 1 leaves one column of the band
        // inside on the left and width - 1 one column on the right. For a face narrower than the
        // band some positions coincide or are negative, which does no harm.
        for (int x : {-w + 1, -w + 3, -w + 12, -60, -w / 2, -19, -3, 0, 1, 7, 20, width / 2 - w / 2, width - w - 1,
                      width - w, width - w + 2, width - 60, width - 21, width - 5, width - 1}) {
            SCOPED_TRACE(std::string(shape.what) + " at " + std::to_string(x));
            skeleton.ripple_effect->setRectX1(x);
            const QImage frame = corvane::testkit::render(&skeleton, Qt::white);
            EXPECT_LE(largestChannelDifference(frame, gradientWave(face, x, w, skeleton._radius)), 2);
        }
    }
    EXPECT_EQ(warnings.messages, QStringList());
}

// An animation step that leaves the pulse colour where it is asks for no repaint: the greys
// are close, so the colour holds for several ticks of the animation timer.
TEST(SkeletonPaint, APulseStepThatKeepsTheColourPaintsNothing)
{
    // The skeleton is a child of a window that is really shown, because paint events reach only
    // visible widgets.
    QWidget window;
    auto *skeleton = new Skeleton({.width = 100}, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Counts the paint events on their way to the skeleton. Returning false lets each of them
    // through, so the skeleton still paints as usual.
    struct Paints : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    skeleton->installEventFilter(&paints);
    QPropertyAnimation *pulse = skeleton->color_animation;
    holdAt(pulse, 0);
    // Lets the paints caused by showing the window and by the jump to 0 arrive before the count is
    // reset; otherwise they would be added to the step under test.
    QTest::qWait(20);
    paints.count = 0;
    pulse->setCurrentTime(750); // the darker grey
    QTest::qWait(20);
    EXPECT_EQ(skeleton->ripple_effect->brush_color(), darkGrey);
    // Exactly one: the step from light to dark must be painted, and painted once.
    EXPECT_EQ(paints.count, 1);
    // 10 ms later the eased progress is about 0.513, some 2.6 percent into the second half. The
    // colour would be 217 + 0.26, which as a whole number is still 217. A direct write to the
    // ripple repaints even without a change, as its own test shows, so it is the animation step
    // that must hold back.
    pulse->setCurrentTime(760); // still the darker grey
    QTest::qWait(20);
    EXPECT_EQ(skeleton->ripple_effect->brush_color(), darkGrey);
    EXPECT_EQ(paints.count, 1);
}

// ---- hidden skeletons ----

TEST(SkeletonHidden, AHiddenSkeletonPausesAndResumesWhenShown)
{
    using S = QAbstractAnimation::State;
    // In the order sweep, fade, pulse. Reading a member creates an animation that was not used
    // yet, so the one belonging to the other mode reports Stopped.
    const auto states = [](const Skeleton &s) {
        return std::array{s.animation_rectX1->state(), s.opacity_animation->state(), s.color_animation->state()};
    };
    using States = std::array<S, 3>;
    QWidget window;
    auto *skeleton = new Skeleton({.animation = "wave"}, &window);
    // Not shown yet: nothing runs, and the time stands still.
    EXPECT_EQ(states(*skeleton), (States{S::Paused, S::Paused, S::Stopped}));
    // Paused differs from Stopped in that the position is kept; the wait gives a running animation
    // time for several ticks, so an unchanged time proves that none came.
    const int at = skeleton->animation_rectX1->currentTime();
    QTest::qWait(40);
    EXPECT_EQ(skeleton->animation_rectX1->currentTime(), at);

    window.show();
    // No wait is needed: show() and hide() deliver their events to the children before they
    // return.
    EXPECT_EQ(states(*skeleton), (States{S::Running, S::Running, S::Stopped}));
    skeleton->hide();
    EXPECT_EQ(states(*skeleton), (States{S::Paused, S::Paused, S::Stopped}));
    skeleton->show();
    EXPECT_EQ(states(*skeleton), (States{S::Running, S::Running, S::Stopped}));
    window.hide(); // with its window
    EXPECT_EQ(states(*skeleton), (States{S::Paused, S::Paused, S::Stopped}));

    // A mode set while hidden waits for the show too.
    skeleton->_set_animation("pulse");
    // The new mode is chosen at once but starts as Paused, not Stopped, so that the next show has
    // something to resume.
    EXPECT_EQ(states(*skeleton), (States{S::Stopped, S::Stopped, S::Paused}));
    window.show();
    EXPECT_EQ(states(*skeleton), (States{S::Stopped, S::Stopped, S::Running}));
    // In still mode a show must not bring anything back, neither the wave nor the pulse that ran
    // earlier.
    skeleton->_set_animation(false);
    window.hide();
    window.show();
    EXPECT_EQ(states(*skeleton), (States{S::Stopped, S::Stopped, S::Stopped}));

    // An animation the application paused stays paused through a hide and a show.
    skeleton->_set_animation("pulse");
    // The skeleton has to tell its own pauses from this one: only what it paused itself on hiding
    // may be resumed on showing.
    skeleton->color_animation->pause();
    skeleton->hide();
    skeleton->show();
    EXPECT_EQ(skeleton->color_animation->state(), S::Paused);
}

TEST(SkeletonPaint, TheSweepFollowsAResizeWhileTheWaveRuns)
{
    QtWarnings warnings;
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent, which it gets from the layout. No width is given, so the skeleton
    // expands with the window and learns its real width only after construction.
    auto *skeleton = new Skeleton({.animation = "wave", .sx = greenFace, .variant = "rectangular", .width = Value()});
    const QVariant endBeforeLayout = skeleton->animation_rectX1->endValue();
    layout->addWidget(skeleton);
    window.resize(420, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(skeleton->width(), 420);
    // Makes sure the next check means something: had the end value been 420 from the start, it
    // would not show that the sweep followed the resize.
    ASSERT_NE(endBeforeLayout, QVariant(420));
    EXPECT_EQ(skeleton->animation_rectX1->endValue(), QVariant(420));

    // Near the end of the cycle the band covers the right edge of the laid-out face.
    holdAt(skeleton->animation_rectX1, 1400);
    holdAt(skeleton->opacity_animation, 1400);
    // With the new end the sweep covers 520 pixels. At 1400 of 1500 ms the position is about -100
    // + 485 = 385, so the band spans 385 to 485 and covers the point at 410.
    EXPECT_GT(skeleton->ripple_effect->rectX1(), 320);
    const QImage image = corvane::testkit::render(skeleton);
    EXPECT_FALSE(near(image.pixelColor(410, 30), green)) << image.pixelColor(410, 30).name().toStdString();

    // Once the wave is off, a resize leaves the animation alone.
    skeleton->_set_animation(false);
    // The skeleton shrinks with the window, and the end value must stay at 420: a wave that is
    // switched off is not adjusted.
    window.resize(300, 60);
    QTest::qWait(1);
    EXPECT_EQ(skeleton->animation_rectX1->endValue(), QVariant(420));
    EXPECT_EQ(warnings.messages, QStringList());
}

TEST(SkeletonPaint, StillModeAndOtherValuesPaintOnlyTheFace)
{
    // `false` is the proper still mode; an empty value and an unknown name select no animation
    // either. All three must leave the face alone, compared with tolerance 0 so that even a faint
    // overlay would show.
    for (const Value &mode : {Value(false), Value(), Value("sparkle")}) {
        SCOPED_TRACE(mode.repr().toStdString());
        Skeleton skeleton({.animation = mode, .sx = greenFace, .width = 100});
        const QImage image = corvane::testkit::render(&skeleton);
        for (int x : {0, 12, 50, 99})
            EXPECT_TRUE(pixelIs(image, x, 12, green, 0));
    }

    // From wave to false: only the face, and the ripple back to the still grey.
    Skeleton skeleton({.animation = "wave", .sx = greenFace, .width = 300});
    // Half-way through the sweep the band lies over x = 150, the point checked at the end; without
    // this the face could show there simply because the band was elsewhere.
    holdAt(skeleton.animation_rectX1, 750);
    skeleton._set_animation(false);
    EXPECT_EQ(skeleton.ripple_effect->brush_color(), lightGrey);
    EXPECT_TRUE(pixelIs(corvane::testkit::render(&skeleton), 150, 12, green, 0));
}

// ---- the face's shape ----

// A skeleton placed on a parent of its own colour, rendered with it.
struct OnParent
{
    static inline const QColor colour{60, 120, 200};
    // Owns the skeleton, which is created as its child; the pointer below is valid as long as this
    // struct lives and must not be deleted on its own.
    QWidget parent;
    Skeleton *skeleton;

    explicit OnParent(Skeleton::Options options)
    {
        // A plain child widget does not fill its background by default; this makes the palette's
        // Window colour appear wherever the skeleton leaves pixels uncovered.
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, colour);
        parent.setPalette(palette);
        skeleton = new Skeleton(std::move(options), &parent);
        // A margin of 10 pixels on each side, matched by the 20 added to the parent's size, so all
        // four corners of the skeleton have parent colour around them.
        skeleton->move(10, 10);
        parent.resize(skeleton->width() + 20, skeleton->height() + 20);
    }
    // The skeleton's pixels, at its own coordinates.
    QImage image() { return corvane::testkit::render(&parent).copy(QRect(skeleton->pos(), skeleton->size())); }
};

// `colour` painted over the parent's colour.
QColor overParent(const QColor &colour)
{
    // Lets QPainter do the blending on a single pixel, so the expected colour follows Qt's own
    // rounding. White with alpha 33 over red 60 gives about 60 + 195 * 33 / 255 = 85; an opaque
    // colour comes out unchanged.
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(OnParent::colour);
    // The painter is a temporary and finishes at the end of this statement, before the pixel is
    // read.
    QPainter(&image).fillRect(image.rect(), colour);
    return image.pixelColor(0, 0);
}

// Outside the rounded shape the parent shows, in every mode and both themes; inside it the
// face, the pulse colour or the wave band's middle.
TEST(SkeletonPaint, TheFaceTakesTheRoundedShapeOverTheParent)
{
    corvane::testkit::ThemeGuard guard;
    for (const char *themeMode : {"light", "dark"}) {
        corvane::setThemeMode(QString::fromLatin1(themeMode));
        const QColor face = overParent(themeMode == std::string("light") ? QColor(0xed, 0xed, 0xed)
                                                                         : QColor(255, 255, 255, 33)); // 0.13 alpha
        for (const char *variant : {"circular", "rounded"}) {
            for (const Value &mode : {Value(false), Value("pulse"), Value("wave")}) {
                SCOPED_TRACE(std::string(themeMode) + " " + variant + " " + mode.repr().toStdString());
                OnParent on({.animation = mode, .variant = variant, .width = 150});
                Skeleton &skeleton = *on.skeleton;
                // With a radius of 0 the face would fill its corners and the checks below would
                // fail for the wrong reason.
                ASSERT_GT(skeleton._radius, 0);
                // 750 ms: the pulse at its dark grey, the band's middle over the centre.
                for (QPropertyAnimation *a :
                     {skeleton.color_animation, skeleton.animation_rectX1, skeleton.opacity_animation})
                    if (a->state() != QAbstractAnimation::Stopped)
                        holdAt(a, 750);
                // Half-way through the sweep the band's left edge is at (width - 100) / 2, so its
                // middle lies on width / 2 whatever the width. One centre point therefore serves
                // the pulse and the wave alike.
                const QImage image = on.image();
                const int right = image.width() - 1, bottom = image.height() - 1;
                for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
                    EXPECT_TRUE(pixelIs(image, corner.x(), corner.y(), OnParent::colour))
                        << corner.x() << "," << corner.y();
                // Both moving modes show dark grey at 750 ms, one as its pulse colour and the
                // other as the band's middle. Still mode shows the theme's face, blended with the
                // parent where it is translucent.
                const QColor centre = mode == Value(false) ? face : darkGrey;
                EXPECT_TRUE(pixelIs(image, image.width() / 2, image.height() / 2, centre));
                // The edge is anti-aliased: along it lie blends of face and parent.
                if (mode == Value(false)) {
                    // Counts the pixels of the top row that match neither the parent nor the face.
                    // With a hard-edged mask each pixel would be one or the other and the count
                    // would be 0.
                    int blends = 0;
                    for (int x = 0; x < image.width(); ++x)
                        blends += !near(image.pixelColor(x, 0), OnParent::colour, 2)
                            && !near(image.pixelColor(x, 0), face, 2);
                    EXPECT_GT(blends, 0);
                }
            }
        }
    }
}

TEST(SkeletonPaint, AnSxBackgroundIsTheRoundedFace)
{
    OnParent on({.animation = false, .sx = greenFace, .variant = "circular"});
    // A circular skeleton without sizes is 40x40. (20, 20) is its centre; (1, 1) and (38, 38) are
    // about 26 away from it, beyond the radius of 20, so the parent must show there even with a
    // background set through sx.
    const QImage image = on.image();
    EXPECT_TRUE(pixelIs(image, 20, 20, green, 0));
    EXPECT_TRUE(pixelIs(image, 1, 1, OnParent::colour));
    EXPECT_TRUE(pixelIs(image, 38, 38, OnParent::colour));

    // A text the application gives the button still shows over the face.
    OnParent labelled({.animation = false,
                       .sx = Mapping{{"backgroundColor", "#00ff00"}, {"color", "#000000"}},
                       .width = 80,
                       .extra = Mapping{{"text", "Wait"}}});
    const QImage withText = labelled.image();
    // Green is 255 in the face and 120 in the parent, and a blend of them lies between the two, so
    // a value under 100 can come only from the black text.
    int ink = 0;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            ink += qGreen(withText.pixel(x, y)) < 100; // neither face, parent nor their blend
    EXPECT_GT(ink, 0);
}

// ---- style sheet ----

TEST(SkeletonStyle, SheetTextForEachFormOfSx)
{
    // Taken from the theme in force, by the same conversion to style text, so the test does not
    // depend on the theme's actual colours.
    const QString root = corvane::get_qss_style(corvane::useTheme()->components.at("PySkeleton").get("styles")["root"]);
    // An empty text would let the comparisons below pass without a theme style ever reaching the
    // sheet.
    ASSERT_FALSE(root.isEmpty());
    State stateSx(Mapping{{"color", "red"}});
    const QString name = QStringLiteral("sk");
    // One form of sx and the part of the sheet it must give. A mapping is wrapped in a rule for
    // the skeleton's own name, with 6 becoming 6px; text from a callable is inserted as it stands,
    // selector included; a number, a list and a State contribute nothing and raise no error.
    struct Case
    {
        const char *what;
        Value sx;
        QString sxQss;
        // clang-format off
    } cases[] = {
        {"none", Value(), QString()},
        {"mapping", Mapping{{"borderRadius", 6}}, "#sk { border-radius: 6px; }"},
        {"callable giving a mapping", Value([] { return Value(Mapping{{"color", "blue"}}); }), "#sk { color: blue; }"},
        {"callable giving text", Value([] { return Value("QPushButton { margin: 1px; }"); }),
         "QPushButton { margin: 1px; }"},
        {"callable giving a number", Value([] { return Value(5); }), QString()},
        {"list", List{Mapping{{"color", "red"}}}, QString()},
        {"State, not unwrapped", &stateSx, QString()},
        {"empty mapping", Mapping{}, QString()},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Skeleton skeleton({.sx = c.sx, .extra = Mapping{{"objectName", name}}});
        // Compares the whole sheet, so an sx without effect must also leave the theme's part
        // untouched.
        EXPECT_EQ(skeleton.styleSheet(), sheetText(name, root, c.sxQss));
    }
}

TEST(SkeletonStyle, TheSheetAppliesToTheFace)
{
    // A face colour that no button style paints by itself: a rejected sheet would show.
    corvane::testkit::ThemeGuard guard;
    corvane::setTheme(corvane::testkit::themeWith(
        "PySkeleton", Mapping{{"root", Mapping{{"backgroundColor", "#3366cc"}, {"border", "none"}}}}));

    // Still mode shows the face alone; a UUID name may start with a digit.
    for (const QString &name : {QString(), QStringLiteral("0f1e2d3c-aaaa-4bbb-8ccc-123456789abc")}) {
        // An empty name here means that none is passed, so the skeleton has to make up its own.
        Skeleton skeleton(
            {.animation = false, .width = 60, .extra = name.isEmpty() ? Mapping{} : Mapping{{"objectName", name}}});
        EXPECT_TRUE(pixelIs(corvane::testkit::render(&skeleton), 30, 12, QColor("#3366cc"), 0));
    }
}

TEST(SkeletonStyle, ComponentStyledReplacesTheThemesComponentsUnlessEmpty)
{
    Skeleton skeleton({.extra = Mapping{{"objectName", "sk"}}});
    // Has the same nesting as the theme's components: the entry's name, then "styles", then
    // "root".
    const Mapping components{
        {"PySkeleton", Mapping{{"styles", Mapping{{"root", Mapping{{"backgroundColor", "#123456"}}}}}}}};
    skeleton._set_stylesheet(components);
    EXPECT_EQ(skeleton.styleSheet(), sheetText("sk", "background-color: #123456;", QString()));
    const QString fromTheme =
        sheetText("sk", corvane::get_qss_style(corvane::useTheme()->components.at("PySkeleton").get("styles")["root"]),
                  QString());
    // An empty mapping counts as no components given, so the sheet goes back to the theme's.
    skeleton._set_stylesheet(Mapping{});
    EXPECT_EQ(skeleton.styleSheet(), fromTheme);
    // A mapping that has entries but not this one is an error and does not fall back to the theme.
    // The sheet set just before must survive the failed call.
    EXPECT_THROW(skeleton._set_stylesheet(Mapping{{"PyOther", Mapping{}}}), corvane::KeyError);
    EXPECT_EQ(skeleton.styleSheet(), fromTheme);
}

TEST(SkeletonStyle, ThemeChangeRebuildsWithTheCurrentSx)
{
    corvane::testkit::ThemeGuard guard;
    Skeleton skeleton({.animation = false, .width = 60});
    skeleton._set_sx(Mapping{{"border", "1px solid red"}}); // shows at the next rebuild
    EXPECT_FALSE(skeleton.styleSheet().contains(QStringLiteral("solid red")));

    corvane::setThemeMode(QStringLiteral("dark"));
    // Read after the switch, so it is the dark theme's style; the expected sheet joins it with the
    // sx set earlier, which no rebuild had used until now.
    const QString darkRoot =
        corvane::get_qss_style(corvane::useTheme()->components.at("PySkeleton").get("styles")["root"]);
    EXPECT_EQ(skeleton.styleSheet(),
              sheetText(skeleton.objectName(), darkRoot, "#" + skeleton.objectName() + " { border: 1px solid red; }"));
    EXPECT_EQ(skeleton.theme, corvane::useTheme());
    // The dark face: a translucent white over the background.
    EXPECT_FALSE(near(corvane::testkit::render(&skeleton, Qt::black).pixelColor(30, 12), QColor("#ededed"), 8));
}

TEST(SkeletonStyle, AThemeWithoutTheEntry)
{
    corvane::testkit::ThemeGuard guard;
    const corvane::ThemePtr broken = corvane::testkit::themeWithout(QStringLiteral("PySkeleton"));

    // Built while the working theme is still in force, because construction under the broken one
    // throws, as the last line shows.
    Skeleton skeleton({.extra = Mapping{{"objectName", "sk"}}});
    const QString before = skeleton.styleSheet();
    {
        corvane::testkit::ReportCapture capture;
        corvane::setTheme(broken); // the rebuild fails, is reported, and the sheet stays
        // Exactly one report for one skeleton. ASSERT, because first() on an empty list must not
        // be reached.
        ASSERT_EQ(capture.reports().size(), 1);
        EXPECT_TRUE(capture.reports().first().contains(QStringLiteral("PySkeleton")));
    }
    EXPECT_EQ(skeleton.styleSheet(), before);
    // The same failure takes two routes: during a theme switch it is reported and the application
    // goes on, while in a constructor it reaches the caller as an exception.
    EXPECT_THROW(Skeleton(), corvane::KeyError);
}

// A failure of the framework underneath is named after the skeleton's routine that met it.
TEST(SkeletonStyle, StyleErrorsNameTheRoutine)
{
    corvane::testkit::ThemeGuard guard;
    // Catches by the common base class, as the two cases fail in different ways. If nothing is
    // thrown, the returned text makes the comparison fail with a readable message.
    const auto messageOf = [](const std::function<void()> &build) {
        try {
            build();
        } catch (const corvane::Error &e) {
            return e.message();
        }
        return QStringLiteral("nothing raised");
    };
    // The callable and the mapping are fine in themselves; the fault lies in the value inside, so
    // it is found only when the style text is put together.
    const Value badSx = Value([] { return Value(Mapping{{"color", List{1}}}); });
    EXPECT_EQ(
        messageOf([&] { Skeleton({.sx = badSx}); }),
        "Skeleton._set_stylesheet: style value of 'color' is of kind list, not text, a number, a boolean or a colour");
    // Comes after the first case, which needs a theme with the entry to get as far as the sx.
    corvane::setTheme(corvane::testkit::themeWithout(QStringLiteral("PySkeleton")));
    EXPECT_EQ(messageOf([] { Skeleton(); }), "Skeleton._set_stylesheet: the theme has no 'PySkeleton' entry");
}

TEST(Skeleton, DestroyedWhileAnimatingLeavesNothingBehind)
{
    corvane::testkit::ThemeGuard guard;
    auto *skeleton = new Skeleton({.animation = "wave"});
    // A QPointer becomes null when its object is destroyed, which makes the deletion visible
    // without touching freed memory.
    QPointer<QObject> ripple = skeleton->ripple_effect.data();
    QPointer<QObject> sweep = skeleton->animation_rectX1;
    // The wave does not use this animation; the read creates it, so that one made late is covered
    // by the clean-up as well.
    QPointer<QObject> pulse = skeleton->color_animation;
    delete skeleton;
    EXPECT_TRUE(ripple.isNull());
    EXPECT_TRUE(sweep.isNull());
    EXPECT_TRUE(pulse.isNull());
    corvane::testkit::ReportCapture capture;
    corvane::setThemeMode(QStringLiteral("dark")); // reaches nothing of the destroyed skeleton
    QTest::qWait(20);                              // animation ticks, if any were left
    EXPECT_TRUE(capture.reports().isEmpty());
}

// ---- what a hostile application does ----

TEST(SkeletonPaint, ThePaintDrawsTheModeThatRuns)
{
    // The band at 750 ms spans 100..200 (its middle dark grey), at 1125 ms 200..300.
    const auto expectWaveFrames = [](Skeleton &skeleton) {
        // Each time also probes the place where the band is at the other time: at 750 ms, 150 must
        // be dark and 250 green, at 1125 ms the reverse. A frame that painted the whole face, as a
        // pulse does, would fail.
        for (const auto &[ms, middle, elsewhere] : {std::tuple{750, 150, 250}, std::tuple{1125, 250, 150}}) {
            holdAt(skeleton.animation_rectX1, ms);
            holdAt(skeleton.opacity_animation, ms);
            const QImage image = corvane::testkit::render(&skeleton);
            EXPECT_TRUE(pixelIs(image, middle, 30, darkGrey)) << ms;
            EXPECT_TRUE(pixelIs(image, elsewhere, 30, green)) << ms;
        }
    };
    {
        SCOPED_TRACE("a refused switch to pulse");
        // The construction with "wave" goes through despite this text, since the duration is not
        // read until a pulse is to start.
        State duration("fast");
        Skeleton skeleton(
            {.animation = "wave", .sx = greenFace, .variant = "rectangular", .width = 300, .duration = &duration});
        EXPECT_THROW(skeleton._set_animation("pulse"), corvane::TypeError);
        expectWaveFrames(skeleton);
    }
    {
        SCOPED_TRACE("a State changed after the switch");
        State animation("wave");
        Skeleton skeleton({.sx = greenFace, .variant = "rectangular", .width = 300});
        skeleton._set_animation(&animation);
        animation.setValue("pulse"); // followed only when the prop is set again
        expectWaveFrames(skeleton);
    }
}

TEST(Skeleton, DeletedByItsOwnSxDuringAThemeSwitch)
{
    corvane::testkit::ThemeGuard guard;
    QPointer<Skeleton> skeleton;
    // The callable already runs during construction, before the pointer is assigned; the flag
    // keeps it from deleting anything until the theme switch.
    bool armed = false;
    skeleton = new Skeleton({.sx = Value([&] {
                                 if (armed)
                                     delete skeleton.data();
                                 // The value goes back to a rebuild whose skeleton is gone, so
                                 // nothing after this call may touch the skeleton.
                                 return Value(greenFace);
                             })});
    armed = true;
    corvane::setThemeMode(QStringLiteral("dark"));
    EXPECT_TRUE(skeleton.isNull());
}

TEST(Skeleton, ARippleEffectDeletedByTheApplicationLeavesTheFace)
{
    corvane::testkit::ThemeGuard guard;
    Skeleton skeleton({.animation = "wave", .sx = greenFace, .width = 100});
    delete skeleton.ripple_effect.data();
    // With no effect left to ask for a band, the paint must fall back to the bare face.
    EXPECT_TRUE(pixelIs(corvane::testkit::render(&skeleton), 50, 12, green, 0));
    // The wave animations have lost their target but may still be there; the ticks, the switch of
    // mode and the new theme must all cope with that.
    QTest::qWait(20); // animation ticks
    skeleton._set_animation("pulse");
    corvane::setThemeMode(QStringLiteral("dark"));
    EXPECT_TRUE(pixelIs(corvane::testkit::render(&skeleton), 50, 12, green, 0));
}

TEST(Skeleton, SizesBeyondQtsWidgetMaximumOrNotFiniteAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The setters refuse fractions as plain values, so NaN and infinity have to come in through a
    // State.
    State nanSize(nan), infSize(inf), hugeSize(qint64(1) << 40);
    // 2^32 + 100 is chosen because cutting it to 32 bits would leave 100, an ordinary width, and
    // the mistake would go unseen. NaN fails every comparison, so a plain range check written as
    // "too small or too large" would let it through.
    const struct
    {
        const char *what;
        Skeleton::Options options;
        // clang-format off
    } cases[] = {
        {"width 2^32 + 100", {.width = (qint64(1) << 32) + 100}},
        {"width 2^40", {.width = &hugeSize}},
        {"width NaN", {.width = &nanSize}},
        {"width as text", {.width = "99999999999px"}},
        {"height 10^9", {.height = 1'000'000'000}},
        {"full-width height 10^9", {.height = 1'000'000'000, .fullwidth = true}},
        {"custom_radius NaN", {.custom_radius = &nanSize}},
        {"custom_radius infinite", {.custom_radius = &infSize}},
    };
    // clang-format on
    for (const auto &c : cases)
        EXPECT_THROW(Skeleton{c.options}, corvane::ValueError) << c.what;
    // A large size that is still within Qt's limit must be taken as it is, so the check is not
    // simply a low ceiling.
    EXPECT_EQ(Skeleton({.width = 5000}).width(), 5000);
}

TEST(Skeleton, TheDurationSetterRefusesWhatTheAnimationWould)
{
    Skeleton skeleton;
    // Both are whole numbers and so of the right kind, but the animation could not take them. The
    // setter refuses them at once, and the former value, here the default 1500, stays.
    for (const Value &bad : {Value(-1), Value(qint64(1) << 40)}) {
        EXPECT_THROW(skeleton._set_duration(bad), corvane::ValueError) << bad.repr().toStdString();
        EXPECT_EQ(skeleton._get_duration(), Value(1500));
    }
    // Refused even though a wave does not use the duration: the prop is checked when it is set,
    // whatever the mode.
    EXPECT_THROW(Skeleton({.animation = "wave", .duration = -1}), corvane::ValueError);
    // Zero is the lower end of the accepted range.
    skeleton._set_duration(0);
    EXPECT_EQ(skeleton._get_duration(), Value(0));
}

TEST(SkeletonStyle, AnyObjectNameShowsTheThemedFace)
{
    corvane::testkit::ThemeGuard guard;
    const auto theme = [] {
        return corvane::testkit::themeWith(
            "PySkeleton", Mapping{{"root", Mapping{{"backgroundColor", "#3366cc"}, {"border", "none"}}}});
    };
    corvane::setTheme(theme());
    // Each name holds characters that end an identifier or start something else in a style sheet
    // selector, such as a blank, a dot, a colon, a hash sign or a bracket, or letters outside
    // ASCII. Put into "#name" as they are, several would match another widget or make the sheet
    // invalid.
    for (const char *name : {"my avatar", "avatar.small", "a:b", "\u00e9t\u00e9", "a#b", "(x)"}) {
        Skeleton skeleton({.animation = false, .width = 60, .extra = Mapping{{"objectName", QString::fromUtf8(name)}}});
        // The themed blue is not a colour a button shows by itself, so an exact match proves that
        // the sheet was parsed and that its selector found this skeleton.
        EXPECT_TRUE(pixelIs(corvane::testkit::render(&skeleton), 30, 12, QColor("#3366cc"), 0)) << name;
        // Renamed by the application: restyled at once, and at the next theme change.
        skeleton.setObjectName(QString::fromUtf8(name) + QStringLiteral(" 2"));
        // No events are processed in between, so the new name must have reached the sheet by the
        // time of this render.
        EXPECT_TRUE(pixelIs(corvane::testkit::render(&skeleton), 30, 12, QColor("#3366cc"), 0)) << name;
        // A further theme switch rebuilds the sheet, which must then use the new name and not the
        // one from construction.
        corvane::setTheme(theme());
        EXPECT_TRUE(pixelIs(corvane::testkit::render(&skeleton), 30, 12, QColor("#3366cc"), 0)) << name;
    }
}
