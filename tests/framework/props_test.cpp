// The prop table: what one row gives a class.
#include "corvane/hooks.h"
#include "corvane/props.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Four row forms: plain generates everything, set leaves the setter to the class, get the getter,
// and as gives field, setter and reported name separately, so the field picked is set by
// _set_pick_prop and refused under the name "pick". The same list feeds the options, accessors,
// storage and checks below, which keeps them in step.
#define PROBE_PROPS(X)                                                                                                 \
    X(plain, mode, "fast", VALID_MODES, State, Text)                                                                   \
    X(set, count, 3, positive, State, Integer, None)                                                                   \
    X(get, label, {}, unchecked)                                                                                       \
    X(as, picked, pick_prop, "pick", false, none, State, Boolean)

class Probe
{
public:
    struct Options
    {
        // Row order matters here: designated initializers such as {.mode, .label, .picked} must
        // follow the order in which the members are declared.
        CORVANE_PROP_OPTIONS(PROBE_PROPS)
    };
    static const List VALID_MODES;
    // Lets every non-integer through, because refusing kinds is the job of the kinds listed in the
    // row: true passes here but is refused as Boolean, while 0 has a listed kind and is refused
    // here.
    static bool positive(const Value &v) { return !v.is(Kind::Integer) || v.integer() > 0; }

    Probe();
    explicit Probe(Options options) { setProps(options); }

    CORVANE_PROP_ACCESSORS(PROBE_PROPS)
    void _set_count(const Value &value)
    {
        // Throws ValidationError for a refused value, so it must stay ahead of the assignment and
        // the log entry; otherwise a refused value would leave traces.
        propChecks().count(value);
        _count = value;
        calls << QStringLiteral("count");
    }
    // current() looks through a held State, and repr() puts quotes around text, hence label: 'from
    // a state'.
    Value _get_label() const { return QStringLiteral("label: ") + _label.current().repr(); }
    Value picked() const { return _picked; }

    QStringList calls;

private:
    CORVANE_PROP_STORAGE(PROBE_PROPS)
};

const List Probe::VALID_MODES{"fast", "slow"};

// Delegates with default options, so defaults go through the setters too and a fresh Probe already
// has one "count" in calls.
Probe::Probe()
    : Probe(Options{})
{
}

CORVANE_PROP_CHECKS(Probe, "corvane.testing.probe", PROBE_PROPS)

} // namespace

TEST(PropTable, OptionsDefaultAndTheConstructorStoresEveryOption)
{
    const Probe::Options defaults;
    EXPECT_EQ(defaults.mode, Value("fast"));
    EXPECT_EQ(defaults.count, Value(3));
    EXPECT_TRUE(defaults.label.isNone());
    EXPECT_EQ(defaults.picked, Value(false));

    // Declared before the probe, which holds its address, so that it is destroyed after it.
    State label(QStringLiteral("from a state"));
    // count is left out, so it stays 3, but it is still stored through _set_count.
    const Probe probe({.mode = "slow", .label = &label, .picked = true});
    EXPECT_EQ(probe._get_mode(), Value("slow"));
    EXPECT_EQ(probe._get_count(), Value(3));
    EXPECT_EQ(probe.calls, QStringList{QStringLiteral("count")}); // the hand-written setter ran
    EXPECT_EQ(probe._get_label(), Value("label: 'from a state'"));
    EXPECT_EQ(probe.picked(), Value(true));
}

TEST(PropTable, SettersValidateThenStoreAsGivenAndGettersReadTheCurrentValue)
{
    State mode(QStringLiteral("nowhere"));
    Probe probe;
    probe._set_mode(&mode); // a State passes whatever it holds, and stays a State
    EXPECT_EQ(probe._get_mode(), Value("nowhere"));
    // No setter runs here; the getter sees the new text because the probe kept the State and not
    // its value.
    mode.setValue(QStringLiteral("slow"));
    EXPECT_EQ(probe._get_mode(), Value("slow"));

    struct Case
    {
        const char *what;
        std::function<void(Probe &)> set;
        const char *where;
        // The name a user of the prop knows, which can differ from the setter's: _set_pick_prop
        // reports "pick".
        const char *param;
    } refused[] = {
        {"not among VALID_MODES", [](Probe &p) { p._set_mode("medium"); }, "Probe._set_mode", "mode"},
        {"a kind not listed", [](Probe &p) { p._set_mode(1); }, "Probe._set_mode", "mode"},
        {"refused by the predicate", [](Probe &p) { p._set_count(0); }, "Probe._set_count", "count"},
        {"a boolean is no integer", [](Probe &p) { p._set_count(true); }, "Probe._set_count", "count"},
        {"a renamed setter", [](Probe &p) { p._set_pick_prop(1); }, "Probe._set_pick_prop", "pick"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        Probe p;
        // Construction has already logged a call, so the log is compared with this copy and not
        // with an empty list.
        const QStringList callsBefore = p.calls;
        try {
            c.set(p);
            ADD_FAILURE() << "accepted";
        } catch (const ValidationError &e) {
            EXPECT_EQ(e.filePath(), QStringLiteral("corvane.testing.probe"));
            EXPECT_EQ(e.paramName(), QLatin1String(c.param));
            EXPECT_TRUE(e.message().startsWith(QLatin1String(c.where) + QStringLiteral(": "))) << e.what();
        }
        EXPECT_EQ(p._get_mode(), Value("fast")) << "a refused value changes nothing";
        EXPECT_EQ(p._get_count(), Value(3));
        EXPECT_EQ(p.picked(), Value(false));
        EXPECT_EQ(p.calls, callsBefore) << "the hand-written setter validates first";
    }

    for (const Value &v : {Value(List{}), Value(4.5), Value()}) { // an unchecked prop takes anything
        EXPECT_NO_THROW(probe._set_label(v));
        EXPECT_EQ(probe._get_label(), Value(QStringLiteral("label: ") + v.repr()));
    }
}

TEST(PropTable, ARefusedOptionEndsTheConstruction)
{
    // -1 is of a listed kind but fails positive; the exception leaves the constructor, so no Probe
    // comes into being.
    EXPECT_THROW(Probe({.count = -1}), ValidationError);
    EXPECT_THROW(Probe({.picked = "yes"}), ValidationError);
}

TEST(ErrorText, OneFormForEveryMessage)
{
    EXPECT_EQ(errorText(u"MenuItem._set_selected_keys", QStringLiteral("no State")),
              QStringLiteral("MenuItem._set_selected_keys: no State"));
    // kindError returns the error without throwing it, and takes the kind's name from the value
    // passed: 5 gives "integer".
    const TypeError e = kindError(u"Skeleton", QStringLiteral("startColorAt"), QStringLiteral("a colour"), 5);
    EXPECT_EQ(e.message(), QStringLiteral("Skeleton: startColorAt must be a colour, got integer"));
}
