/*
 * Follows MenuItem from its options to its pixels: selection, clicks, checked properties, the row
 * of children, the sheet, and what remains when a theme, a language or a callback fails. Selection
 * arrives through State objects, so tests set a State and read the item's "selected" property, its
 * query or its colour. Expected sheets are built from one rule table and the current theme, while
 * pixel tests install opaque colours that tell which rule won. Events and callbacks write to a
 * shared log, which makes their order testable. Theme and language belong to the whole process, so
 * tests that change them put them back.
 */
#include "adoption.h"
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/orvik/orvik.h"
#include "corvane/material/styles.h"
#include "corvane/material/typography.h"
#include "support.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace corvane;
using namespace corvane::testkit;

namespace {

// A container that lends its density to its items, as a menu list does.
class DenseList : public QWidget
{
    Q_OBJECT
public:
    explicit DenseList(Value dense)
        : m_dense(std::move(dense))
    {
    }
    // Q_INVOKABLE lets the method be found by name through the meta-object, the one way an item
    // can reach a class defined in this test. The return type is spelled with its namespace
    // because the meta-object records it as written.
    Q_INVOKABLE corvane::Value _get_dense() const
    {
        ++asked;
        return m_dense;
    }
    // Counts the questions asked, and is mutable because the query itself is const.
    mutable int asked = 0;

private:
    Value m_dense;
};

// The same, with a plain bool.
class BoolDenseList : public QWidget
{
    Q_OBJECT
public:
    // Returns a plain bool, not a Value, so the item has to cope with both return types. It keeps
    // no count, which is why its row in the dense table expects 0.
    Q_INVOKABLE bool _get_dense() const { return true; }
};

// A callable that records how many arguments it received and the first of them.
struct Recorder
{
    // Not owned: the list must outlive each callable made from this recorder.
    QStringList *log;
    QString name;
    Callable callable() const
    {
        // The pointer and the name are copied into the lambda, so a temporary Recorder may be gone
        // when the callable runs. Empty brackets in the log mean that no argument came.
        return Callable(
            [log = log, name = name](const List &args) {
                *log << name + QStringLiteral("(") + (args.isEmpty() ? QString() : args.first().repr()) + ")";
                return Value();
            },
            1);
    }
};

// An invalid variant means the property was never set, which is kept apart from a set value of
// false.
QString selectedOf(const QWidget &w)
{
    const QVariant v = w.property("selected");
    return v.isValid() ? v.toString() : QStringLiteral("<unset>");
}

// Opaque, easily told apart colours for each state the sheet selects on.
Value solidMenuItemStyles()
{
    // Red is the plain item, yellow hovered, blue selected, green both, and magenta hovered with
    // notLastOfType. The last three entries are empty but must exist, since the sheet reads them
    // and a missing one is an error.
    return Mapping{
        {"root",
         Mapping{
             {"backgroundColor", "#ff0000"},
             {"border", "none"},
             {"slots",
              Mapping{{"hover", Mapping{{"backgroundColor", "#ffff00"}}},
                      {"selected",
                       Mapping{{"backgroundColor", "#0000ff"}, {"hover", Mapping{{"backgroundColor", "#00ff00"}}}}}}},
             {"props", Mapping{{"notLastOfType", Mapping{{"backgroundColor", "#ff00ff"}}}}}}},
        {"checkbox", Mapping{}},
        {"autocomplete", Mapping{}},
        {"divider", Mapping{}},
    };
}

} // namespace

TEST(MenuItemModule, LoadsByNameAndListsTheClass)
{
    const host::ModuleDescriptor &module = host::importModule(QStringLiteral("corvane.material.orvik.orvik"));
    EXPECT_EQ(module.name, QStringLiteral("corvane.material.orvik.orvik"));
    EXPECT_EQ(module.findClass(QStringLiteral("MenuItem")), &MenuItem::staticMetaObject);
    EXPECT_TRUE(host::hasName(QStringLiteral("corvane.material.orvik.orvik_base"), QStringLiteral("MenuItemBase")));
    EXPECT_TRUE(host::hasName(QStringLiteral("corvane.material.typography"), QStringLiteral("Typography")));
}

TEST(MenuItem, DefaultOptions)
{
    MenuItem item;
    EXPECT_EQ(item.layout(), nullptr);
    EXPECT_EQ(item.text(), QString());
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(item.cursor().shape(), Qt::PointingHandCursor);
    // Without selectedKeys the property is not set at all, so no [selected=true] rule can match,
    // while the query on the next line still answers false.
    EXPECT_EQ(selectedOf(item), QStringLiteral("<unset>"));
    EXPECT_EQ(item._get_selected(), Value(false));

    const QUuid uuid = QUuid::fromString(item.objectName());
    // 36 is the length of a UUID without braces: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(item.objectName().size(), 36);
    EXPECT_EQ(uuid.version(), QUuid::Random);
    EXPECT_NE(MenuItem().objectName(), item.objectName());

    EXPECT_EQ(item.theme, useTheme());
    EXPECT_TRUE(item._widget_references.isEmpty());
    EXPECT_FALSE(item._keyboard_focus);

    EXPECT_EQ(item._get_alignItems(), Value("center"));
    EXPECT_EQ(item._get_size(), Value("medium"));
    EXPECT_EQ(item._get_text(), Value(""));
    EXPECT_TRUE(item._get_selectedKey().isNone());
    EXPECT_TRUE(item._get_key().isNone());
    // The build keeps the alignment as a declaration.
    EXPECT_EQ(item._get_textAlign(), Value("text-align: left;"));
}

TEST(MenuItem, TextAlignIsReplacedByItsDeclarationOnlyWhenPlain)
{
    EXPECT_EQ(MenuItem({.textAlign = "right"})._get_textAlign(), Value("text-align: right;"));
    State align(QStringLiteral("center"));
    // A State is left in its place and the getter gives its value, so the result is the bare word
    // and not a declaration.
    EXPECT_EQ(MenuItem({.textAlign = &align})._get_textAlign(), Value("center"));
}

TEST(MenuItem, SelectionMarksTheItemsWhoseKeyMatches)
{
    // Two States with equal values: a key that is a State is matched by identity, and this pair
    // shows the difference.
    State stateKey(QStringLiteral("k"));
    State otherStateKey(QStringLiteral("k"));
    struct Case
    {
        const char *name;
        // A list selects by membership and anything else by equality. None is an ordinary value in
        // both, so a keyless item matches none but not an empty list. Kinds are not converted: 1
        // does not match "1".
        Value selection;
        Value key;
        const char *expected;
    } cases[] = {
        {"list holding the key", List{"a", "b"}, "a", "true"},
        {"list without the key", List{"a", "b"}, "c", "false"},
        {"the key alone", "b", "b", "true"},
        {"another key alone", "b", "a", "false"},
        {"none against a keyless item", Value(), Value(), "true"},
        {"none against a keyed item", Value(), "a", "false"},
        {"a list holding none, keyless item", List{"a", Value()}, Value(), "true"},
        {"empty list, keyless item", List{}, Value(), "false"},
        {"integer against its text", 1, "1", "false"},
        {"integer against integer", List{2, 1}, 1, "true"},
        {"a State key is itself", List{&stateKey}, &stateKey, "true"},
        {"an equal-valued State is not", &otherStateKey, &stateKey, "false"},
        {"a State key against its value", "k", &stateKey, "false"},
    };
    for (const Case &c : cases) {
        // The starting value equals none of the selections in the table, so each result comes from
        // the change and not from construction.
        State keys(QStringLiteral("initial"));
        MenuItem item({.key = c.key, .selectedKeys = &keys});
        keys.setValue(c.selection);
        EXPECT_EQ(selectedOf(item), QLatin1String(c.expected)) << c.name;
    }
}

TEST(MenuItem, ItemsSharingOneStateFollowEachChange)
{
    // Declared before the items, the State is destroyed after them.
    State keys(List{"b"});
    MenuItem a({.key = "a", .selectedKeys = &keys});
    MenuItem b({.key = "b", .selectedKeys = &keys});
    MenuItem c({.key = "c", .selectedKeys = &keys});
    // Shown at once from the State's value.
    EXPECT_EQ(QStringList({selectedOf(a), selectedOf(b), selectedOf(c)}), QStringList({"false", "true", "false"}));

    keys.setValue(List{"a", "b"});
    EXPECT_EQ(QStringList({selectedOf(a), selectedOf(b), selectedOf(c)}), QStringList({"true", "true", "false"}));
    // A key alone works like a list of one, and the same State may switch between the two forms.
    keys.setValue("b");
    EXPECT_EQ(QStringList({selectedOf(a), selectedOf(b), selectedOf(c)}), QStringList({"false", "true", "false"}));
}

TEST(MenuItem, SetSelectedKeysRefusesAnythingButAStateAndKeepsEarlierConnections)
{
    State first(List{});
    MenuItem item({.key = "a", .selectedKeys = &first});

    // A plain list cannot report changes, so it is refused even though its content would be
    // usable.
    EXPECT_THROW(item._set_selected_keys(List{"a"}), TypeError);
    EXPECT_THROW(item._set_selected_keys(Value()), TypeError);
    EXPECT_EQ(item._get_selectedKey(), Value(List{})); // nothing stored

    State second(List{"a"});
    item._set_selected_keys(&second);
    EXPECT_EQ(selectedOf(item), QStringLiteral("true")); // applied at once
    EXPECT_EQ(item._get_selectedKey(), Value(List{"a"}));

    // This State already held an empty list, so setting an equal value still notifies the item.
    // The item judges by the State that changed: the second one still holds "a", yet the item is
    // no longer selected.
    first.setValue(List{}); // the first State is still followed
    EXPECT_EQ(selectedOf(item), QStringLiteral("false"));
    second.setValue("a");
    EXPECT_EQ(selectedOf(item), QStringLiteral("true"));
}

TEST(MenuItem, SelectionQuery)
{
    // The States come before the table because its options hold pointers to them.
    State holdsList(List{"x", "y"});
    State holdsKeyAlone(QStringLiteral("a"));
    State selectedTrue(true);
    struct Case
    {
        const char *name;
        MenuItem::Options options;
        // With both a key and selectedKeys the keys decide, even against selected = true. If
        // either is missing, the selected prop answers, either directly or through its State.
        Value expected;
    } cases[] = {
        {"selected, no keys", {.selected = true}, true},
        {"selected as a State", {.selected = &selectedTrue}, true},
        {"key missing from the keys", {.key = "a", .selected = true, .selectedKeys = &holdsList}, false},
        {"key in the keys", {.key = "x", .selectedKeys = &holdsList}, true},
        {"key alone, not in a list", {.key = "a", .selectedKeys = &holdsKeyAlone}, true},
        {"no key: the selected prop", {.selected = true, .selectedKeys = &holdsList}, true},
        {"no key, not selected", {.selectedKeys = &holdsKeyAlone}, false},
    };
    for (const Case &c : cases) {
        MenuItem item(c.options);
        EXPECT_EQ(item._get_selected(), c.expected) << c.name;
    }
}

class MenuItemClick : public ::testing::Test
{
protected:
    QStringList log;
    // Takes the error reports for the length of each test, so a test can demand that there were
    // none or look at the one it caused.
    testkit::ReportCapture capture;

    // Logs the base's release (its `released` signal) and every selectedChange.
    void watch(MenuItem &item)
    {
        // QAbstractButton emits released from its own release handling, so this entry marks the
        // moment the base class ran.
        QObject::connect(&item, &QAbstractButton::released, &item, [this] { log << QStringLiteral("base"); });
        // The item is the context object, so the connection ends with it.
        QObject::connect(&item, &MenuItem::selectedChange, &item,
                         [this](const Value &key) { log << QStringLiteral("selectedChange(%1)").arg(key.repr()); });
    }
};

TEST_F(MenuItemClick, CallsOnClickThenEmitsSelectedChangeThenRunsTheBase)
{
    MenuItem keyed({.key = "k1", .onClick = Recorder{&log, "onClick"}.callable()});
    watch(keyed);
    QTest::mouseClick(&keyed, Qt::LeftButton);
    const QString key = Value("k1").repr();
    // The order is fixed: the callback first, then the signal, then the base.
    EXPECT_EQ(log, QStringList({"onClick(" + key + ")", "selectedChange(" + key + ")", "base"}));

    log.clear();
    MenuItem keyless({.onClick = Recorder{&log, "onClick"}.callable()});
    watch(keyless);
    QTest::mouseClick(&keyless, Qt::LeftButton);
    // A keyless item calls onClick with no argument, while selectedChange has a fixed signature
    // and carries none.
    EXPECT_EQ(log, QStringList({"onClick()", "selectedChange(" + Value().repr() + ")", "base"}));
    EXPECT_TRUE(capture.reports().isEmpty());
}

TEST_F(MenuItemClick, SelectedChangeCarriesTheKeyAsOnClickLeftIt)
{
    // Filled in after construction, since the callback has to reach the item it is being handed
    // to. It is captured by reference and read at the click.
    MenuItem *self = nullptr;
    MenuItem item({.key = "old", .onClick = [&self](const Value &) -> Value {
                       self->_set_key("new");
                       return {};
                   }});
    self = &item;
    QSignalSpy changes(&item, &MenuItem::selectedChange);
    QTest::mouseClick(&item, Qt::LeftButton);
    ASSERT_EQ(changes.count(), 1);
    // The key is read after onClick has returned. Reading it beforehand would send "old" here.
    EXPECT_EQ(changes.at(0).at(0).value<Value>(), Value("new"));
}

TEST_F(MenuItemClick, AnyReleaseCounts)
{
    MenuItem item({.key = 7, .onClick = Recorder{&log, "onClick"}.callable()});
    item.resize(100, 30);
    QSignalSpy changes(&item, &MenuItem::selectedChange);
    // A QAbstractButton ignores the right button, but for the item this release counts.
    QTest::mouseClick(&item, Qt::RightButton);
    QTest::mousePress(&item, Qt::LeftButton, {}, QPoint(5, 5));
    // The point lies outside the 100 by 30 item, where an ordinary Qt button would not click.
    QTest::mouseRelease(&item, Qt::LeftButton, {}, QPoint(-40, -40)); // released outside
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1).at(0).value<Value>(), Value(7));
    EXPECT_EQ(log, QStringList({"onClick(7)", "onClick(7)"}));
    // The base still handled the release, so the item does not stay pressed.
    EXPECT_FALSE(item.isDown());
}

TEST_F(MenuItemClick, WithoutOnClickStillEmits)
{
    MenuItem item({.key = "k"});
    watch(item);
    QTest::mouseClick(&item, Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"selectedChange(" + Value("k").repr() + ")", "base"}));
}

TEST_F(MenuItemClick, AnOnClickErrorSkipsSelectedChangeAndIsReportedButTheBaseStillReleases)
{
    MenuItem item({.key = "k", .onClick = [](const Value &) -> Value { throw ValueError("click failed"); }});
    watch(item);
    QTest::mousePress(&item, Qt::LeftButton);
    // Confirms that the press took effect; otherwise isDown being false at the end would prove
    // nothing.
    ASSERT_TRUE(item.isDown());
    QTest::mouseRelease(&item, Qt::LeftButton);
    // The error ends the item's own part before the signal, but it must not keep the base from its
    // release, or the item would stay down.
    EXPECT_EQ(log, QStringList({"base"}));
    EXPECT_FALSE(item.isDown());
    ASSERT_EQ(capture.reports().size(), 1);
    // The report names the callback and carries the error's own text.
    EXPECT_TRUE(capture.reports().first().contains("MenuItem.onClick"));
    EXPECT_TRUE(capture.reports().first().contains("click failed"));
}

TEST_F(MenuItemClick, OnChangeReceivesTheKeyAndSetOnChangedAddsCallbacks)
{
    MenuItem item({.key = "k", .onChange = Recorder{&log, "first"}.callable()});
    QTest::mouseClick(&item, Qt::LeftButton);
    const QString key = Value("k").repr();
    EXPECT_EQ(log, QStringList({"first(" + key + ")"}));

    log.clear();
    // Adds to the callback given as an option and does not replace it. Both then run, in the order
    // they were added.
    item._set_on_changed(Recorder{&log, "second"}.callable());
    QTest::mouseClick(&item, Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"first(" + key + ")", "second(" + key + ")"}));

    EXPECT_THROW(item._set_on_changed("not callable"), TypeError);
    // None is refused as well, so this call cannot be used to clear the callbacks.
    EXPECT_THROW(item._set_on_changed(Value()), TypeError);
}

TEST_F(MenuItemClick, TheOtherSignalsAreNeverEmitted)
{
    MenuItem item({.key = "k"});
    QSignalSpy clicked(&item, &MenuItem::clicked);
    QSignalSpy focus(&item, &MenuItem::focusReceived);
    QSignalSpy keys(&item, &MenuItem::keyPressed);
    QTest::mouseClick(&item, Qt::LeftButton);
    // Space is the key a QAbstractButton answers with a click, so this covers `clicked` as well as
    // `keyPressed`.
    QTest::keyClick(&item, Qt::Key_Space);
    EXPECT_EQ(clicked.count() + focus.count() + keys.count(), 0);
}

// Each row gives the property's name, its setter and getter, the values it must accept and the
// values it must refuse.
TEST(MenuItemProps, ValidationTable)
{
    State keys(List{"a"});
    // A widget instance is refused as a component, whereas the class's meta-object is accepted.
    QFrame frame;
    const Callable callback = Callable::from([] {});
    // clang-format off
    expectValidation<MenuItem>(QStringLiteral("corvane.material.menuitem"), {
        {"alignItems", &MenuItem::_set_alignItems, &MenuItem::_get_alignItems, MenuItem::VALID_ALIGN_ITEMS,
         {"stretch", 1}},
        {"size", &MenuItem::_set_size, &MenuItem::_get_size, MenuItem::VALID_SIZES, {"huge"}},
        {"textAlign", &MenuItem::_set_textAlign, &MenuItem::_get_textAlign, MenuItem::VALID_TEXT_ALIGNS,
         {"justify"}},
        // A boolean is refused where an integer is declared.
        {"minHeight", &MenuItem::_set_minHeight, &MenuItem::_get_minHeight, {40, Value()}, {0, -3, true, 40.0}},
        {"key", &MenuItem::_set_key, &MenuItem::_get_key, {"a", 3}, {1.5, false}},
        {"focusVisibleClassName", &MenuItem::_set_focusVisibleClassName, &MenuItem::_get_focusVisibleClassName,
         {"", Value(), " focus "}, {" \t "}},
        {"selectedKey", &MenuItem::_set_selectedKey, &MenuItem::_get_selectedKey, {&keys, Value()}, {List{"a"}}},
        {"autoFocus", &MenuItem::_set_autoFocus, &MenuItem::_get_autoFocus, {}, {1}},
        {"divider", &MenuItem::_set_divider, &MenuItem::_get_divider, {true}, {"yes"}},
        {"classes", &MenuItem::_set_classes, &MenuItem::_get_classes, {Mapping{{"root", "x"}}}, {"root"}},
        {"component", &MenuItem::_set_component, &MenuItem::_get_component, {&QFrame::staticMetaObject, "li"},
         {&frame}},
        {"sx", &MenuItem::_set_sx, &MenuItem::_get_sx, {List{}, callback}, {3}},
        {"onClick", &MenuItem::_set_onClick, &MenuItem::_get_onClick, {callback}, {"handler"}},
        {"text", &MenuItem::_set_text, &MenuItem::_get_text, {"Open"}, {5}},
        {"selected", &MenuItem::_set_selected_prop, &MenuItem::_get_selected, {true}, {"yes"}},
    });
    // clang-format on
}

TEST(MenuItemProps, ARefusedOptionEndsConstruction)
{
    EXPECT_THROW(MenuItem({.minHeight = 0}), ValidationError);
    // As an option, a plain list fails the property check with a ValidationError; the same list
    // given to _set_selected_keys is a TypeError.
    EXPECT_THROW(MenuItem({.selectedKeys = List{"a"}}), ValidationError);
    EXPECT_THROW(MenuItem({.size = "tiny"}), ValidationError);
}

TEST(MenuItemProps, Predicates)
{
    struct Case
    {
        // The focus class passes when it is empty in the wide sense (none, "", false, 0, an empty
        // list) or text that is more than blanks. The height fails for an integer below 1, and
        // false counts as 0. Since true counts as 1, it passes here and is turned away by the
        // property's declared type, as the validation table shows.
        Value value;
        bool focusClass;
        bool minHeight;
    } cases[] = {
        {Value(), true, true},    {"", true, true},    {false, true, false}, {0, true, false},  {List{}, true, true},
        {"x", true, true},        {"  ", false, true}, {true, false, true},  {40, false, true}, {-1, false, false},
        {List{"a"}, false, true}, {2.5, false, true}, // a real is no integer: it passes
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MenuItem::focusClassPredicate(c.value), c.focusClass) << c.value.repr().toStdString();
        EXPECT_EQ(MenuItem::minHeightPredicate(c.value), c.minHeight) << c.value.repr().toStdString();
    }
}

TEST(MenuItemProps, Children)
{
    QLabel label;
    State holdsWidget(&label);
    const List mixed{"a", &label, 3};

    MenuItem withText({.children = "Inbox"});
    // Text is turned into a Typography at the time of the call, so the two results are separate
    // widgets.
    const List first = withText._get_children();
    const List second = withText._get_children();
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    // The new widgets have no parent, so the test has to own them.
    std::unique_ptr<QWidget> a(first.first().widget()), b(second.first().widget());
    auto *typography = qobject_cast<Typography *>(a.get());
    ASSERT_NE(typography, nullptr);
    EXPECT_EQ(typography->text(), QStringLiteral("Inbox"));
    EXPECT_EQ(typography->variant(), QStringLiteral("body1"));
    EXPECT_NE(a.get(), b.get()); // a new one at every call

    struct Case
    {
        const char *name;
        Value children;
        // A list comes back unchanged, with its text and number still in it, and a State gives its
        // widget. A lone number yields nothing.
        List expected;
    } cases[] = {
        {"none", Value(), List{}},
        {"a State holding a widget", &holdsWidget, List{&label}},
        {"a list is itself", mixed, mixed},
        {"a number", 3, List{}},
    };
    MenuItem item;
    for (const Case &c : cases) {
        item._set_children(c.children); // stored only: the row is built once, at construction
        EXPECT_EQ(item._get_children(), c.expected) << c.name;
    }
}

TEST(MenuItemProps, Component)
{
    // The fallback to QFrame applies to the stored value: plain none and "" fall back, but a State
    // that holds none is passed on as none.
    State holdsNone;
    struct Case
    {
        Value stored;
        Value expected;
    } cases[] = {
        {Value(), &QFrame::staticMetaObject},
        {"", &QFrame::staticMetaObject},
        {&holdsNone, Value()},
        {"li", "li"},
        {&QLabel::staticMetaObject, &QLabel::staticMetaObject},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenuItem({.component = c.stored})._get_component(), c.expected) << c.stored.repr().toStdString();
}

TEST(MenuItemProps, DenseAsksAParentThatOffersIt)
{
    DenseList denseParent(true);
    DenseList looseParent(false);
    BoolDenseList boolParent;
    QWidget plainParent;
    struct Case
    {
        const char *name;
        Value stored;
        QWidget *parent;
        Value expected;
        // An item that is dense itself answers at once; the parent is asked only when the item's
        // own value is false.
        int asked;
    } cases[] = {
        {"false inside a dense list", false, &denseParent, true, 1},
        {"true: the parent is not asked", true, &looseParent, true, 0},
        {"false inside a loose list", false, &looseParent, false, 1},
        {"a parent returning bool", false, &boolParent, true, 0},
        {"a parent without _get_dense", false, &plainParent, false, 0},
        {"no parent", false, nullptr, false, 0},
    };
    for (const Case &c : cases) {
        // Cleared before the item is built, so a count of 1 covers construction and the query
        // together: one question in all.
        denseParent.asked = looseParent.asked = 0;
        // The item ends with each round, before its parent, and takes itself off the parent's list
        // of children.
        MenuItem item({.dense = c.stored}, c.parent);
        EXPECT_EQ(item._get_dense(), c.expected) << c.name;
        EXPECT_EQ(denseParent.asked + looseParent.asked, c.asked) << c.name;
    }
}

TEST(MenuItemProps, AutoFocusAndDisabledActThroughTheirValueAtTheCall)
{
    QWidget window;
    State focus(true);
    auto *plain = new MenuItem({.autoFocus = true}, &window);
    // The window is not shown. focusWidget still tells which child last asked for the focus.
    EXPECT_EQ(window.focusWidget(), plain);
    auto *followed = new MenuItem({.autoFocus = &focus}, &window);
    // The later item takes the focus from the earlier one, so with several autoFocus items the
    // last one built has it.
    EXPECT_EQ(window.focusWidget(), followed);
    auto *unfocused = new MenuItem({.autoFocus = false}, &window);
    EXPECT_NE(window.focusWidget(), unfocused);

    State disabled(true);
    MenuItem item({.disabled = &disabled});
    EXPECT_FALSE(item.isEnabled());
    disabled.setValue(false); // not followed
    EXPECT_FALSE(item.isEnabled());
    item._set_disabled(&disabled); // read again at the call
    EXPECT_TRUE(item.isEnabled());
}

TEST(MenuItemLayout, ChildrenRow)
{
    // Made without a parent, because the row of `mixed` takes the widget over and it is then
    // deleted with that item.
    QLabel *label = new QLabel(QStringLiteral("icon"));
    State holdsList(List{"later"});

    MenuItem single({.children = "Inbox", .text = "Mail"});
    auto *row = qobject_cast<QHBoxLayout *>(single.layout());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->contentsMargins(), QMargins(6, 6, 6, 6));
    // Stops the test before itemAt(0) would give null.
    ASSERT_EQ(row->count(), 1);
    EXPECT_EQ(qobject_cast<Typography *>(row->itemAt(0)->widget())->text(), QStringLiteral("Inbox"));
    EXPECT_EQ(single.text(), QStringLiteral("Mail")); // the base's own text stays
    EXPECT_EQ(single.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    // Expanding lets the item fill the menu's width; Maximum keeps a layout from making it taller
    // than its size hint.
    EXPECT_EQ(single.sizePolicy().verticalPolicy(), QSizePolicy::Maximum);

    MenuItem mixed({.children = List{"first", label, 42, "last"}});
    // Of the four entries, 42 is neither text nor a widget and is left out without an error; the
    // others keep their order.
    ASSERT_EQ(mixed.layout()->count(), 3);
    EXPECT_EQ(qobject_cast<Typography *>(mixed.layout()->itemAt(0)->widget())->text(), QStringLiteral("first"));
    EXPECT_EQ(mixed.layout()->itemAt(1)->widget(), label);
    EXPECT_EQ(qobject_cast<Typography *>(mixed.layout()->itemAt(2)->widget())->text(), QStringLiteral("last"));

    MenuItem followed({.children = &holdsList});
    holdsList.setValue(List{"a", "b"});
    EXPECT_EQ(followed.layout()->count(), 1); // laid out once

    // Nothing to show means no layout at all, not an empty one with margins.
    for (const Value &empty : {Value(List{}), Value(""), Value()})
        EXPECT_EQ(MenuItem({.children = empty}).layout(), nullptr) << empty.repr().toStdString();
}

TEST(MenuItemLayout, MinHeightAndText)
{
    EXPECT_EQ(MenuItem({.minHeight = 40}).minimumHeight(), 40);
    EXPECT_EQ(MenuItem().minimumHeight(), 0);

    State text(QStringLiteral("Draft"));
    MenuItem item({.text = &text});
    EXPECT_EQ(item.text(), QStringLiteral("Draft"));
    text.setValue(QStringLiteral("Sent")); // the base follows a State text
    EXPECT_EQ(item.text(), QStringLiteral("Sent"));
}

TEST(MenuItemLayout, ExtraOptionsGoToTheBase)
{
    MenuItem item({.extra = Mapping{{"toolTip", "Opens the file"}, {"flat", true}}});
    EXPECT_EQ(item.toolTip(), QStringLiteral("Opens the file"));
    EXPECT_TRUE(item.isFlat());
    // An unknown name is an error and does not become a dynamic property.
    EXPECT_THROW(MenuItem({.extra = Mapping{{"noSuchOption", 1}}}), TypeError);
}

namespace {

// The sheet as the rule table gives it: per rule a selector line, a declaration line and a
// closing line, after an empty first line; the text ends with a line of 12 blanks.
struct Rule
{
    // What follows "#" and the object name in the selector. The leading blank in the last three
    // makes them match descendants of the item.
    QString ending;
    // Picks the rule's declarations out of the component's "styles" mapping.
    std::function<Value(const Value &styles)> part;
};

// The order is part of the expected text. It also matters to Qt, since of two equally specific
// rules that match, the later one wins.
const QList<Rule> &ruleTable()
{
    static const QList<Rule> rules{
        {"", [](const Value &s) { return s["root"]; }},
        {"::hover", [](const Value &s) { return s["root"]["slots"]["hover"]; }},
        {"[selected=true]", [](const Value &s) { return s["root"]["slots"]["selected"]; }},
        {"[selected=true]::hover", [](const Value &s) { return s["root"]["slots"]["selected"]["hover"]; }},
        {"[notLastOfType=true]::hover", [](const Value &s) { return s["root"]["props"]["notLastOfType"]; }},
        {" #ZelCheckbox", [](const Value &s) { return s["checkbox"]; }},
        {" #ZelAutocomplete", [](const Value &s) { return s["autocomplete"]; }},
        {" #PyDivider", [](const Value &s) { return s["divider"]; }},
    };
    return rules;
}

QString expectedSheet(const QString &objectName, const Value &styles)
{
    // The empty first line makes the text begin with a line break, as join puts breaks only
    // between lines.
    QStringList lines{QString()};
    for (const Rule &r : ruleTable()) {
        lines << QString(16, ' ') + "#" + objectName + r.ending + " {";
        // A rule without declarations keeps its line of 20 blanks, so each rule takes three lines
        // whatever the theme holds.
        lines << QString(20, ' ') + get_qss_style(r.part(styles));
        lines << QString(16, ' ') + "}";
    }
    lines << QString(12, ' ');
    return lines.join('\n');
}

// Reads the theme set at the time of the call, so it has to be called after a theme change to give
// the new values.
Value menuItemStyles()
{
    return useTheme()->components.at("PyMenuItem").get("styles");
}

} // namespace

TEST(MenuItemStyle, SheetTextFollowsTheRuleTable)
{
    MenuItem item;
    const Value styles = menuItemStyles();
    EXPECT_EQ(item.styleSheet(), expectedSheet(item.objectName(), styles));

    // The name appears once in each of the eight rules.
    qsizetype variable = 8 * item.objectName().size();
    for (const Rule &r : ruleTable())
        variable += get_qss_style(r.part(styles)).size();
    // Each rule has 56 fixed characters, 448 for eight, and the endings add 112. With 25 line
    // breaks and the 12 closing blanks that makes 597.
    EXPECT_EQ(item.styleSheet().size() - variable, 597);

    // The theme's entry has every state a Material menu shows.
    for (const Rule &r : ruleTable().first(5))
        EXPECT_FALSE(get_qss_style(r.part(styles)).isEmpty()) << r.ending.toStdString();
    EXPECT_TRUE(item.styleSheet().contains("#" + item.objectName() + "[selected=true] {"));
}

TEST(MenuItemStyle, ThemeSwitchRebuildsAndDestroyedItemsAreLeftAlone)
{
    testkit::ThemeGuard guard;
    testkit::ReportCapture capture;
    MenuItem item;
    const QString light = item.styleSheet();
    delete new MenuItem; // its effect must not run after it is gone

    setThemeMode("dark");
    EXPECT_NE(item.styleSheet(), light);
    EXPECT_EQ(item.styleSheet(), expectedSheet(item.objectName(), menuItemStyles()));
    setThemeMode("light");
    // The name has not changed, so the same theme gives the same text again, character for
    // character.
    EXPECT_EQ(item.styleSheet(), light);
    EXPECT_TRUE(capture.reports().isEmpty());
}

TEST(MenuItemStyle, AStyleErrorAtAThemeChangeKeepsThePreviousSheet)
{
    testkit::ThemeGuard guard;
    testkit::ReportCapture capture;
    MenuItem item;
    const QString before = item.styleSheet();

    Mapping broken = menuItemStyles().mapping();
    broken.remove("divider");
    // Only the last rule's entry is missing, yet no part of the new sheet may show: the text has
    // to be complete before it is set.
    setTheme(themeWith("PyMenuItem", broken));
    EXPECT_EQ(item.styleSheet(), before);
    ASSERT_EQ(capture.reports().size(), 1);
    EXPECT_TRUE(capture.reports().first().contains("MenuItem"));

    // Built under that theme, the item is not created.
    EXPECT_THROW(MenuItem(), KeyError);

    setTheme(themeWithout("PyMenuItem"));
    EXPECT_EQ(item.styleSheet(), before);
    // One report for each failed theme change. The construction between them threw its error to
    // the caller and added none.
    EXPECT_EQ(capture.reports().size(), 2);
}

// A theme the item cannot style with: the error names the item's routine and the reason.
TEST(MenuItemStyle, AStyleErrorNamesTheRoutineAndTheReason)
{
    testkit::ThemeGuard guard;
    Mapping noDivider = menuItemStyles().mapping();
    noDivider.remove("divider");
    Mapping listColour = menuItemStyles().mapping();
    Mapping root = listColour.at("root").mapping();
    // A list cannot be written as a colour, so the entry is present but unusable.
    root.set("color", List{"red"});
    listColour.set("root", root);
    // clang-format off
    const std::vector<std::pair<ThemePtr, QString>> cases{
        {themeWithout("PyMenuItem"), "MenuItem._set_stylesheet: the theme has no 'PyMenuItem' entry"},
        {themeWith("PyMenuItem", noDivider), "MenuItem._set_stylesheet: missing key 'divider'"},
        {themeWith("PyMenuItem", listColour), "MenuItem._set_stylesheet: style value of 'color' is of kind list"},
    };
    // clang-format on
    for (const auto &[theme, message] : cases) {
        // No item exists at this point, so the theme change itself raises no report; the error
        // comes from the construction below.
        setTheme(theme);
        try {
            MenuItem item;
            ADD_FAILURE() << "built under a theme it cannot style with: " << message.toStdString();
        } catch (const Error &e) {
            // Compared from the start only, so the message may go on after the reason.
            EXPECT_TRUE(e.message().startsWith(message)) << e.message().toStdString();
        }
    }
}

TEST(MenuItemStyle, SelectedAndHoverRulesApply)
{
    testkit::ThemeGuard guard;
    // The opaque colours make the pixel tell which rule applied.
    setTheme(themeWith("PyMenuItem", solidMenuItemStyles()));

    QWidget window;
    window.resize(200, 120);
    State keys(List{});
    auto *item = new MenuItem({.key = "a", .selectedKeys = &keys}, &window);
    auto *other = new MenuItem({.key = "b", .selectedKeys = &keys}, &window);
    item->setGeometry(0, 0, 200, 40);
    other->setGeometry(0, 60, 200, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A pointer resting on an item would turn its red into yellow.
    QTest::mouseMove(&window, QPoint(100, 110)); // over neither item

    EXPECT_EQ(pixelOf(*item), qRgb(255, 0, 0));
    const QString sheet = item->styleSheet();
    // Counts from here on, so the changes made by construction and showing are left out.
    StyleChanges changes(item);
    keys.setValue(List{"a"});
    // The same text is not set again (Qt would re-parse it and send a style change); the rules
    // are matched anew against the new "selected" value.
    EXPECT_EQ(item->styleSheet(), sheet);
    EXPECT_EQ(changes.count, 0);
    // Blue with an unchanged sheet shows that the rules were matched again without a new text.
    EXPECT_EQ(pixelOf(*item), qRgb(0, 0, 255));
    EXPECT_EQ(pixelOf(*other), qRgb(255, 0, 0));

    QTest::mouseMove(item, QPoint(100, 20));
    EXPECT_EQ(pixelOf(*item), qRgb(0, 255, 0)); // selected and hovered
    keys.setValue(List{"b"});
    // The pointer has not moved, so dropping the selection leaves the hover rule alone in force.
    EXPECT_EQ(pixelOf(*item), qRgb(255, 255, 0)); // hovered only
    EXPECT_EQ(pixelOf(*other), qRgb(0, 0, 255));

    // A property the sheet selects on, set by the application, applies at the next restyle
    // even when the item's selection stays the same.
    item->setProperty("notLastOfType", "true");
    // The same list again: the State still notifies, and the item is restyled although its
    // selection does not change.
    keys.setValue(List{"b"});
    // The item is hovered and not selected. The rule with both the property and the hover state is
    // more specific than plain hover, so magenta beats yellow.
    EXPECT_EQ(pixelOf(*item), qRgb(255, 0, 255));
}

TEST(MenuItemStyle, TheBuiltInThemesShowTheSelection)
{
    testkit::ThemeGuard guard;
    for (const char *mode : {"light", "dark"}) {
        setThemeMode(mode);
        State keys(List{});
        MenuItem item({.key = "a", .selectedKeys = &keys});
        item.resize(120, 36);
        const QImage plain = testkit::render(&item);
        keys.setValue("a");
        const QImage selected = testkit::render(&item);
        // The item has no text, and this point near the corner shows its background. Only a
        // difference is asked for, since the colours belong to the theme.
        EXPECT_NE(plain.pixel(2, 2), selected.pixel(2, 2)) << mode;
    }
}

TEST(MenuItemStyle, TheBuiltInThemesShowADisabledItemGreyed)
{
    // The sheet has no rule for a disabled item: the text colour comes from the palette, whose
    // disabled group greys it.
    testkit::ThemeGuard guard;
    for (const char *mode : {"light", "dark"}) {
        setThemeMode(mode);
        MenuItem enabled({.text = "Open"});
        MenuItem disabled({.disabled = true, .text = "Open"});
        for (MenuItem *item : {&enabled, &disabled})
            item->resize(120, 36);
        // Text and size are equal, so a difference can only come from the disabled state.
        EXPECT_NE(testkit::render(&enabled), testkit::render(&disabled)) << mode;
    }
}

TEST(MenuItem, RetranslateUiShowsTheTextInTheNewLanguage)
{
    corvane::State holdsTranslatable(corvane::tr("Menu", "Save"));
    MenuItem plain({.text = "Open"});
    MenuItem inState({.text = &holdsTranslatable});
    // The text prop takes text or a State: a translatable text comes in a State.
    testkit::TableTranslator german({{"Open", QStringLiteral("Öffnen")}, {"Save", QStringLiteral("Sichern")}});
    i18n()->setLanguage(QStringLiteral("de"), &german);
    // The table does have an entry for "Open", so this shows that plain text is not looked up.
    EXPECT_EQ(plain.text(), QStringLiteral("Open"));
    EXPECT_EQ(inState.text(), QStringLiteral("Sichern"));
    // Sets the language back for later tests while `german` still exists.
    i18n()->setLanguage(QStringLiteral("en"), nullptr);
    EXPECT_EQ(inState.text(), QStringLiteral("Save"));
    // The State is still followed, once.
    holdsTranslatable.setValue("Later");
    EXPECT_EQ(inState.text(), QStringLiteral("Later"));
}

TEST(MenuItem, AnOnClickThatDeletesTheItemEndsTheRelease)
{
    testkit::ReportCapture capture;
    QPointer<MenuItem> item;
    int changes = 0;
    // `item` is captured by reference and read at the release, when it points to the finished
    // object.
    item = new MenuItem({.key = "close", .onClick = [&] { delete item.data(); }});
    // Connected without a context object. It would count a signal sent after onClick, had the
    // release gone on.
    QObject::connect(item, &MenuItem::selectedChange, [&] { ++changes; });
    item->resize(80, 24);
    // The release is sent without a press before it, since the item acts on any release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(item, &release);
    EXPECT_TRUE(item.isNull());
    // After the callback returns, the item is gone: no signal may follow, and neither may the
    // base's own handling.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(capture.reports().isEmpty());
}

// ---- what a hostile application does ----

TEST(MenuItem, ALanguageWhoseTextFailsKeepsTheTextAndRunsTheOtherHandlers)
{
    testkit::ReportCapture capture;
    // The State holds a callable, so its text is worked out when asked for. It fails in one
    // language only, which lets the construction succeed.
    State text(Callable(
        [](const List &) -> Value {
            if (i18n()->language() == QLatin1String("xx"))
                throw ValueError(QStringLiteral("no text in xx"));
            return QStringLiteral("Save");
        },
        0));
    MenuItem item({.text = &text});
    int later = 0;
    // As the context object it ends the connection with the test; I18n lives on.
    QObject guard;
    // Connected after the item, so it runs after the item's handler. It is reached only if the
    // error there does not escape.
    QObject::connect(i18n(), &I18n::langChanged, &guard, [&later] { ++later; });
    testkit::TableTranslator none({});
    EXPECT_NO_THROW(i18n()->setLanguage(QStringLiteral("xx"), &none));
    // The last good text stays; the failure does not empty the item.
    EXPECT_EQ(item.text(), QStringLiteral("Save"));
    EXPECT_EQ(later, 1);
    ASSERT_EQ(capture.reports().size(), 1);
    EXPECT_TRUE(capture.reports().first().startsWith(QStringLiteral("MenuItem.retranslateUi: no text in xx")));
    i18n()->setLanguage(QStringLiteral("en"), nullptr);
    text.setValue(QStringLiteral("Later")); // still followed
    EXPECT_EQ(item.text(), QStringLiteral("Later"));
}

TEST(MenuItem, ARefusedConstructionLeavesTheApplicationsWidgetsWhereTheyWere)
{
    testkit::ThemeGuard guard;
    // Supplies a window, a widget `inside` it and a label, and can verify that they are still
    // where they were.
    testkit::ApplicationWidgets app;
    // A theme without the item's entry, and the item's own ancestors as children.
    setTheme(themeWithout(QStringLiteral("PyMenuItem")));
    // The label is a usable child. The construction fails because of the theme, and the label must
    // not be left in a half-built item.
    EXPECT_THROW(MenuItem({.children = List{"text", app.label.data()}}), KeyError);
    app.expectKept("a theme without the item's entry");
    // With a complete theme again, the next errors can only come from the children.
    setThemeMode(QStringLiteral("light"));
    // The usable label comes first and the ancestor second, so the refusal must also undo or
    // precede any move of the label. A widget cannot become a child of its own descendant.
    EXPECT_THROW(MenuItem({.children = List{app.label.data(), &app.window}}, app.inside), ValueError);
    app.expectKept("an ancestor after it");
    // The item's own parent is the nearest case of an ancestor.
    EXPECT_THROW(MenuItem({.children = app.inside}, app.inside), ValueError);
    app.expectKept("the parent");
}

TEST(MenuItem, KeepsTheNameTheApplicationGivesAndItsFaceUnderAnyName)
{
    testkit::ThemeGuard guard;
    setTheme(themeWith("PyMenuItem", solidMenuItemStyles()));
    QWidget menu;
    // The name given in `extra` takes the place of the random one, so the application can find the
    // item by it.
    auto *inbox = new MenuItem({.extra = Mapping{{"objectName", "inbox"}}}, &menu);
    EXPECT_EQ(menu.findChild<MenuItem *>(QStringLiteral("inbox")), inbox);
    inbox->resize(80, 24);
    EXPECT_EQ(pixelOf(*inbox), qRgb(255, 0, 0));

    // In a selector an unescaped blank would separate two parts, and the item would lose its red.
    MenuItem named({.extra = Mapping{{"objectName", "my inbox"}}});
    named.resize(80, 24);
    EXPECT_EQ(pixelOf(named), qRgb(255, 0, 0));
    // Renamed by the application: restyled at once, and at the next theme change.
    for (const char *name : {"avatar.small", "\u00e9t\u00e9"}) {
        // An unescaped dot would start a class selector, and the second name has letters outside
        // ASCII, hence fromUtf8.
        inbox->setObjectName(QString::fromUtf8(name));
        EXPECT_EQ(pixelOf(*inbox), qRgb(255, 0, 0)) << name;
        // A fresh theme forces the sheet to be built again, this time under the new name.
        setTheme(themeWith("PyMenuItem", solidMenuItemStyles()));
        EXPECT_EQ(pixelOf(*inbox), qRgb(255, 0, 0)) << name;
    }
}

TEST(MenuItem, AMinimumHeightBeyondQtsWidgetMaximumIsRefused)
{
    // Kept in a State to show that the limit applies to the value inside it as well.
    State huge(Value(qint64(1) << 40));
    // Cut to 32 bits, the first value would become 100 and pass as an ordinary height, so the
    // check has to come before any narrowing. The second is the smallest value above Qt's limit.
    for (const Value &minHeight : {Value((qint64(1) << 32) + 100), Value(qint64(QWIDGETSIZE_MAX) + 1), Value(&huge)})
        EXPECT_THROW(MenuItem({.minHeight = minHeight}), ValueError) << minHeight.repr().toStdString();
    // A large height below the limit is still taken as it is.
    EXPECT_EQ(MenuItem({.minHeight = 5000}).minimumHeight(), 5000);
}

#include "menuitem_test.moc"
