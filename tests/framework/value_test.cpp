/*
 * Pins how a Value is made and how it behaves: which C++ types convert to it and with what kind,
 * then equality, truth, calls, indexing and printed text. The conversion rules are settled at
 * compile time by the static assertions, so breaking one stops the build and not a test run. The
 * tests below them work on live values, several of which refer to a State or a widget that the
 * test itself owns and may delete while the Value still exists.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/value.h"

#include <QFrame>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace corvane;

namespace {

// Whether a T converts to a Value where a prop is passed (`Value v = t;`), and whether a Value can
// be built from it at all.
template <class T>
constexpr bool passesAsValue = requires(T t, void (*take)(Value)) { take(t); };
// Direct initialisation, so an explicit constructor would count here too, while passesAsValue sees
// implicit conversions only. A refused type has to fail both.
template <class T>
constexpr bool buildsAValue = requires(T t) { Value(t); };

// Has a call operator, but one whose parameter is no Value, so it must not count as a callable.
struct TakesAnInt
{
    void operator()(int) const {}
};
// One parameter beyond the limit of three.
struct TakesFourValues
{
    void operator()(const Value &, const Value &, const Value &, const Value &) const {}
};
// Returns its first argument, which lets a test see that arguments arrive in order.
struct TakesTwoValues
{
    Value operator()(const Value &a, const Value &) const { return a; }
};

// Only a class that takes up to three values is a callable; any other class has no
// constructor, instead of failing inside the callable's machinery.
static_assert(!passesAsValue<QSize> && !buildsAValue<QSize>);
static_assert(!passesAsValue<QPoint> && !buildsAValue<QPoint>);
static_assert(!passesAsValue<std::string> && !buildsAValue<std::string>);
static_assert(!passesAsValue<TakesAnInt> && !buildsAValue<TakesAnInt>);
static_assert(!passesAsValue<TakesFourValues> && !buildsAValue<TakesFourValues>);
static_assert(passesAsValue<TakesTwoValues>);
static_assert(passesAsValue<std::function<void()>>);
static_assert(passesAsValue<decltype([](const Value &) {})>);
// A generic lambda accepts any number of arguments, so it fits several arities at once and the
// conversion has to settle on one without being ambiguous.
static_assert(passesAsValue<decltype([](auto...) {})>);
// The other classes keep their own constructors.
static_assert(passesAsValue<QColor> && passesAsValue<QString> && passesAsValue<Mapping> && passesAsValue<List>
              && passesAsValue<Callable>);

} // namespace

TEST(Value, ClassesThatTakeUpToThreeValuesAreCallables)
{
    EXPECT_EQ(Value(TakesTwoValues{}).callable().arity(), 2);
    EXPECT_EQ(Value(TakesTwoValues{})("a", "b"), Value("a"));
    // With every count possible the largest is taken, hence 3.
    EXPECT_EQ(Value([](auto...) {}).callable().arity(), 3);
}

TEST(Value, KindsOfImplicitConstruction)
{
    State state;
    QFrame frame;
    struct Case
    {
        Value value;
        Kind kind;
    } cases[] = {
        {Value(), Kind::None},
        {nullptr, Kind::None},
        {&state, Kind::State},
        {"text", Kind::Text}, // a string literal is text, never a boolean
        {QStringLiteral("q"), Kind::Text},
        {7, Kind::Integer},
        {qint64(7), Kind::Integer},
        {true, Kind::Boolean},
        {1.5, Kind::Real},
        {Mapping{{"a", 1}}, Kind::Mapping},
        {List{1, 2}, Kind::List},
        {[] {}, Kind::Callable},
        {&frame, Kind::Widget},
        {&QFrame::staticMetaObject, Kind::Class},
        {QColor(Qt::red), Kind::Colour},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.kind(), c.kind) << c.value.repr().toStdString();
}

TEST(Value, EqualityFollowsTheDynamicLanguage)
{
    // Two States made alike: &a equals itself but not &b, so States compare by identity and not by
    // what they hold.
    State a, b;
    struct Case
    {
        Value left, right;
        bool equal;
    } cases[] = {
        {1, 1.0, true},
        {1, true, true},
        {0, false, true},
        {1, "1", false},
        {"a", "a", true},
        {Value(), Value(), true},
        {Value(), 0, false},
        {Value(), "", false},
        {&a, &a, true},
        {&a, &b, false},
        {List{1, "x"}, List{1.0, "x"}, true},
        {List{1, 2}, List{2, 1}, false},
        {Mapping{{"a", 1}, {"b", 2}}, Mapping{{"b", 2}, {"a", 1}}, true},
        {Mapping{{"a", 1}}, Mapping{{"a", "1"}}, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.left.repr().toStdString() << " vs " << c.right.repr().toStdString();
        // Asked the other way round too, since each side may have a different kind: 1 == 1.0 has
        // to hold as 1.0 == 1 does.
        EXPECT_EQ(c.right == c.left, c.equal);
    }
}

TEST(Value, TruthValueTestsAStateAsAnObject)
{
    // Holds false and is still truthy below, because the State itself is tested and not its
    // content.
    State holdsFalse(false);
    struct Case
    {
        Value value;
        bool truthy;
    } cases[] = {
        {Value(), false},          {false, false}, {0, false}, {0.0, false}, {"", false},           {List{}, false},
        {Mapping{}, false},        {true, true},   {-1, true}, {" ", true},  {List{Value()}, true}, {&holdsFalse, true},
        {QColor(Qt::black), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.truthy(), c.truthy) << c.value.repr().toStdString();
}

TEST(Value, CurrentUnwrapsAStateAndADestroyedStateReadsAsNone)
{
    // On the heap, so that it can be deleted while v still refers to it.
    auto *state = new State(QStringLiteral("v"));
    const Value v(state);
    EXPECT_EQ(v.current(), Value("v"));
    state->setValue(3);
    EXPECT_EQ(v.current(), Value(3));
    delete state;
    // The Value does not own the State, yet it notices the deletion and reads as none instead of
    // following a dangling pointer.
    EXPECT_TRUE(v.isNone());
    EXPECT_TRUE(v.current().isNone());
}

TEST(Value, CallableTakesAsManyArgumentsAsItsArityAllows)
{
    int calls = 0;
    Value seen;
    const Value none = [&] { ++calls; };
    const Value one = [&](const Value &key) {
        seen = key;
        return 42;
    };
    // A surplus argument is dropped: the lambda takes none, is given one and still runs once.
    none("key");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(one.callable().arity(), 1);
    EXPECT_EQ(one("k", "extra"), Value(42));
    EXPECT_EQ(seen, Value("k"));
    EXPECT_TRUE(one().isNone() == false);
    EXPECT_TRUE(seen.isNone()); // a missing argument is none
}

TEST(Value, MappingKeepsInsertionOrderAndRaisesOnMissingKeys)
{
    Mapping m{{"z", 1}, {"a", 2}};
    m.set("m", 3);
    m.set("z", 4); // an existing key keeps its place
    EXPECT_EQ(m.keys(), (QStringList{"z", "a", "m"}));
    EXPECT_EQ(m.at("z"), Value(4));
    EXPECT_THROW(m.at("missing"), KeyError);
    EXPECT_THROW(Value(1)["x"], TypeError);
    EXPECT_EQ(Value(m).repr(), QStringLiteral("{'z': 4, 'a': 2, 'm': 3}"));
}

TEST(Value, ReprIsStableAcrossCopiesAndNeverReused)
{
    const Value f = [] {};
    const Value copy = f;
    EXPECT_EQ(f.repr(), copy.repr());
    // The text of a callable inside a list is stable as well, so whole structures can be compared
    // by their text.
    EXPECT_EQ(Value(List{f}).repr(), Value(List{copy}).repr());
    // A callable or State made after another one died may take its address, never its text.
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        // The temporary dies at the end of the statement, so the next allocation may reuse its
        // address; a text derived from the address could then repeat.
        EXPECT_FALSE(seen.contains(Value([i] { return i; }).repr()));
        seen.insert(Value([i] { return i; }).repr());
        auto *state = new State(i);
        const QString text = Value(state).repr();
        delete state;
        EXPECT_FALSE(seen.contains(text));
        seen.insert(text);
    }
}

TEST(Value, AccessorsOfTheWrongKindRaiseTypeError)
{
    EXPECT_THROW(Value("1").integer(), TypeError);
    EXPECT_THROW(Value(1).text(), TypeError);
    EXPECT_THROW(Value(1)(), TypeError);
    // A boolean reads as an integer, in line with 1 == true above, although its kind stays
    // Boolean.
    EXPECT_EQ(Value(true).integer(), 1);
}
