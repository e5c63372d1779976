/*
 * Exercises TFLineEdit through its constructor options and then through focus, language, State and
 * text changes, comparing mainly the placeholder, the children's layout and the calls of onChange.
 * Focus is imitated by sending the events directly, so the fields need not be shown; the one test
 * that clicks through a window shows it first. The label may be text, a callable or a State, and
 * the tests follow it through construction, focus changes and language changes, where the
 * placeholder is written. Some tests destroy the field or the State early to pin down what may
 * outlive what.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/pilvar/rostel.h"
#include "support.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QUuid>

#include <functional>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Hands the event to the field at once and without the window system, so it works on a widget that
// was never shown. QApplication's focus widget does not change; the field just sees the event.
void focusIn(TFLineEdit &edit)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &event);
}

void focusOut(TFLineEdit &edit)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &event);
}

// Switches to German for the test's lifetime.
class German
{
public:
    // Members are built before the constructor's body runs, so the translator is ready when its
    // address is passed.
    German() { i18n()->setLanguage(QStringLiteral("de"), &m_translator); }
    // The body runs before m_translator is destroyed, so the language changes while the translator
    // still exists. Leaving the scope is therefore a second language change, which a test below
    // uses to see the English text return.
    ~German() { i18n()->setLanguage(QStringLiteral("en"), nullptr); }

private:
    testkit::TableTranslator m_translator{
        {{QStringLiteral("Name"), QStringLiteral("Vorname")}, {QStringLiteral("City"), QStringLiteral("Stadt")}}};
};

} // namespace

// Refused at compile time: children that are not a list of widgets, a variant or size that is
// no text (none included).
template <class A>
concept TakesChildren = requires(A a) { TFLineEdit::Options{.children = a}; };
template <class A>
concept TakesVariant = requires(A a) { TFLineEdit::Options{.variant = a}; };
template <class A>
concept TakesSize = requires(A a) { TFLineEdit::Options{.size = a}; };
static_assert(TakesChildren<QList<QWidget *>> && TakesChildren<std::nullopt_t>);
static_assert(!TakesChildren<QWidget *> && !TakesChildren<QLabel *> && !TakesChildren<int>);
static_assert(TakesVariant<QString> && TakesVariant<const char *>);
// Even a Value is refused, so a variant cannot arrive wrapped; it has to be given as text.
static_assert(!TakesVariant<int> && !TakesVariant<bool> && !TakesVariant<Value>);
static_assert(TakesSize<QString> && !TakesSize<int> && !TakesSize<double>);

TEST(TFLineEdit, LoadsByModuleName)
{
    const host::ModuleDescriptor &module = host::importModule(QStringLiteral("corvane.material.pilvar.rostel"));
    EXPECT_EQ(module.name, "corvane.material.pilvar.rostel");
    EXPECT_EQ(module.findClass("TFLineEdit"), &TFLineEdit::staticMetaObject);
}

TEST(TFLineEdit, DefaultsKeepTheOptionsAndBuildNothing)
{
    QWidget window;
    auto *edit = new TFLineEdit(&window);
    EXPECT_EQ(edit->parentWidget(), &window);
    EXPECT_EQ(edit->layout(), nullptr);
    // No children given is kept apart from an empty list: here there is no layout, while an empty
    // list builds one, as a later test shows.
    EXPECT_FALSE(edit->_children.has_value());
    EXPECT_TRUE(edit->placeholderText().isEmpty());
    EXPECT_EQ(edit->_variant, "outlined");
    EXPECT_EQ(edit->_size, "medium");
    EXPECT_EQ(edit->_asynRenderQss, Value(false));
    EXPECT_TRUE(edit->_label.isNone());
    EXPECT_TRUE(edit->_sx.isNone());
    EXPECT_EQ(edit->theme, useTheme());
    EXPECT_TRUE(edit->styleSheet().isEmpty());
    const QUuid id(edit->objectName());
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(id.version(), QUuid::Random);
}

TEST(TFLineEdit, StoresUnenforcedOptionsOfAnyKind)
{
    State state(1);
    const Value sx = Mapping{{"color", "red"}};
    TFLineEdit edit({.label = &state, .sx = sx, .variant = "filled", .size = "small", .asynRenderQss = &state});
    EXPECT_EQ(edit._label.state(), &state);
    EXPECT_EQ(edit._sx, sx);
    EXPECT_EQ(edit._variant, "filled");
    EXPECT_EQ(edit._size, "small");
    EXPECT_EQ(edit._asynRenderQss.state(), &state);
}

TEST(TFLineEdit, ChildrenInARowAtTheFieldsEndInsideItsFrame)
{
    TFLineEdit empty({.children = QList<QWidget *>{}});
    ASSERT_NE(empty.layout(), nullptr);
    const int frame = empty.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &empty);
    EXPECT_EQ(empty.layout()->contentsMargins(), QMargins(frame, frame, frame, frame));
    ASSERT_EQ(empty.layout()->count(), 1);
    EXPECT_NE(empty.layout()->itemAt(0)->spacerItem(), nullptr); // the field's free room

    auto *first = new QLabel(QStringLiteral("@"));
    auto *second = new QLabel(QStringLiteral("x"));
    {
        // The labels pass to the field here and are freed with it at the end of this block, so
        // first and second must not be used after it.
        TFLineEdit edit({.children = QList<QWidget *>{first, second}});
        auto *row = qobject_cast<QHBoxLayout *>(edit.layout());
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->count(), 3);
        EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
        EXPECT_EQ(row->itemAt(1)->widget(), first);
        EXPECT_EQ(row->itemAt(2)->widget(), second);
        EXPECT_EQ(first->parentWidget(), &edit);

        edit.resize(200, 30);
        row->activate();
        // QRect::right() is x + width - 1, so with a frame of 2 the last child ends at 197.
        EXPECT_EQ(second->geometry().right(), 200 - frame - 1);
        EXPECT_LT(first->geometry().right(), second->x());
        // The text margin counts from inside the frame and covers the children and one spacing.
        // With a frame of 2, a first child at x 160 and a spacing of 6 it is 200 - 2 - 160 + 6 =
        // 44.
        EXPECT_EQ(edit.textMargins().right(), 200 - frame - first->x() + row->spacing());
    }
}

TEST(TFLineEdit, ChildrenLeaveTheTextAndTheClicksBesideThemToTheField)
{
    QWidget window;
    auto *go = new QPushButton(QStringLiteral("Go"));
    auto *edit = new TFLineEdit({.label = "Search", .children = QList<QWidget *>{go}}, &window);
    window.resize(260, 52);
    edit->setGeometry(10, 10, 240, 32);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicked = 0;
    QObject::connect(go, &QPushButton::clicked, [&] { ++clicked; });
    const auto clickAt = [&](QWidget *on, QPoint at) {
        // Goes in through the window, so Qt picks the widget under the point; an event sent to a
        // widget directly would not show whether the child covers the field.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, on->mapTo(&window, at));
    };
    // Where the text cursor stands after the last character, as drawn (a paint scrolls the text).
    const auto textEnd = [&] {
        edit->end(false);
        edit->grab();
        // The rectangle is in the field's coordinates, and so is the child's x(), which lets the
        // two be compared.
        return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().right();
    };
    const auto typedTextClearsTheChild = [&] { return textEnd() < go->x(); };

    // At the end, at its own width; a click beside it reaches the field, one on it the child.
    EXPECT_EQ(go->width(), go->sizeHint().width());
    clickAt(edit, QPoint(20, 16));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(clicked, 0);
    clickAt(go, go->rect().center());
    EXPECT_EQ(clicked, 1);

    // Typed text runs up to the child, never under it.
    edit->setFocus();
    QTest::keyClicks(edit, QString(60, QLatin1Char('w')));
    EXPECT_TRUE(typedTextClearsTheChild());

    // Also once the child grows; a hidden child gives its room back.
    go->setFixedWidth(120);
    // Changing the child's size posts a LayoutRequest; delivering just these events brings the
    // text margin up to date without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(go->geometry().right(), edit->width() - edit->layout()->contentsMargins().right() - 1);
    EXPECT_TRUE(typedTextClearsTheChild());
    go->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(edit->textMargins().right(), 0);
    // With the child hidden the text may run past 200 of the 240 pixels, into the room the 120
    // wide child had taken.
    EXPECT_GT(textEnd(), 200);
}

TEST(TFLineEdit, ChildrenGoWithTheLineEdit)
{
    QPointer<QLabel> child = new QLabel;
    {
        TFLineEdit edit({.children = QList<QWidget *>{child.data()}});
    }
    EXPECT_TRUE(child.isNull());
}

TEST(TFLineEdit, PlaceholderClearsWhileFocusedAndReturnsToAnEmptyField)
{
    TFLineEdit edit({.label = "Name"});
    EXPECT_EQ(edit.placeholderText(), "Name");

    focusIn(edit);
    EXPECT_EQ(edit.placeholderText(), "");
    focusOut(edit);
    EXPECT_EQ(edit.placeholderText(), "Name");

    // Text in the field: focus-in clears, focus-out leaves it cleared; emptied by the program,
    // the field shows no placeholder until the next focus-out.
    edit.setText(QStringLiteral("Ada"));
    focusIn(edit);
    EXPECT_EQ(edit.placeholderText(), "");
    focusOut(edit);
    EXPECT_EQ(edit.placeholderText(), "");
    edit.clear();
    EXPECT_EQ(edit.placeholderText(), "");
    focusIn(edit);
    focusOut(edit);
    EXPECT_EQ(edit.placeholderText(), "Name");
}

TEST(TFLineEdit, PlaceholderFollowsTheLanguageFocusedOrNot)
{
    TFLineEdit translated({.label = tr("Form", "Name")});
    TFLineEdit plain({.label = "City"});
    TFLineEdit focused({.label = tr("Form", "City")});
    focusIn(focused);
    ASSERT_EQ(focused.placeholderText(), "");
    {
        German german;
        EXPECT_EQ(translated.placeholderText(), "Vorname");
        EXPECT_EQ(plain.placeholderText(), "City"); // a plain text is shown as it stands
        // A language change writes the placeholder even into a field that focus-in has cleared.
        EXPECT_EQ(focused.placeholderText(), "Stadt");
        // The focus round trip must bring back the current translation, not the text from
        // construction.
        focusIn(translated);
        focusOut(translated);
        EXPECT_EQ(translated.placeholderText(), "Vorname");
    }
    EXPECT_EQ(translated.placeholderText(), "Name");
}

TEST(TFLineEdit, StateLabelIsFollowedAndPassedAsTheState)
{
    State label(QStringLiteral("Name"));
    TFLineEdit edit({.label = &label});
    EXPECT_EQ(edit.placeholderText(), "Name");

    focusIn(edit);
    label.setValue(QStringLiteral("Email"));
    EXPECT_EQ(edit.placeholderText(), "Email"); // although focused
    // The State's new value is itself a callable; it is called for the text, and again after the
    // language change.
    label.setValue(tr("Form", "City"));
    EXPECT_EQ(edit.placeholderText(), "City");
    {
        German german;
        EXPECT_EQ(edit.placeholderText(), "Stadt"); // the State's callable translated afresh
    }
    EXPECT_EQ(edit._label.state(), &label);
}

TEST(TFLineEdit, StateLabelOutlivingOrDyingBeforeTheLineEdit)
{
    auto *label = new State(QStringLiteral("Name"));
    {
        TFLineEdit edit({.label = label});
        delete label;
        focusIn(edit);
        focusOut(edit); // the label is gone: reads as none
        EXPECT_EQ(edit.placeholderText(), "");
    }
    State kept(QStringLiteral("Name"));
    {
        TFLineEdit edit({.label = &kept});
    }
    kept.setValue(QStringLiteral("Other")); // reaches no destroyed line edit
}

TEST(TFLineEdit, LabelCallableThatDeletesTheFieldEndsTheRoutine)
{
    QPointer<TFLineEdit> edit;
    bool armed = false;
    // Deletes the field from inside the field's own call and then still returns text. The caller
    // comes back to an object that no longer exists and has to notice that before touching a
    // member. While unarmed it just returns "Name", which lets construction pass.
    const Value label = Callable::from([&]() -> Value {
        if (armed)
            delete edit.data();
        return "Name";
    });
    State state(QStringLiteral("City"));
    struct Route
    {
        const char *what;
        Value label;
        std::function<void()> run; // arms the callable and brings the route about
    };
    // clang-format off
    const Route routes[] = {
        {"a language change", label, [&] { armed = true; German german; }},
        {"the focus leaving the empty field", label, [&] { focusIn(*edit); armed = true; focusOut(*edit); }},
        {"a State label changed to it", &state, [&] { armed = true; state.setValue(label); }},
    };
    // clang-format on
    for (const Route &route : routes) {
        SCOPED_TRACE(route.what);
        armed = false;
        edit = new TFLineEdit({.label = route.label});
        route.run();
        EXPECT_TRUE(edit.isNull());
        // Deletes null when the test holds; it frees the field if one survived, as EXPECT_TRUE
        // does not stop the loop.
        delete edit.data();
    }
}

TEST(TFLineEdit, OnChangeReportsEveryTextChangeAfterConstruction)
{
    QStringList seen;
    TFLineEdit edit({.onChange = [&seen](const Value &text) { seen << text.text(); }, .extra = {{"text", "start"}}});
    EXPECT_EQ(edit.text(), "start");
    EXPECT_TRUE(seen.isEmpty()); // building never calls it

    edit.setText(QStringLiteral("set"));
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    // Each entry is the whole text after the change, not the key typed: clear() gives "", and the
    // two keys give "a" and then "ab".
    EXPECT_EQ(seen, (QStringList{"set", "", "a", "ab"}));
}

TEST(TFLineEdit, TypingWithoutOnChangeCallsNothing)
{
    TFLineEdit edit;
    QTest::keyClicks(&edit, QStringLiteral("typed"));
    EXPECT_EQ(edit.text(), "typed");
    EXPECT_TRUE(edit._onChange.isNone());
}

TEST(TFLineEdit, ErrorsInsideQtAreReportedNotThrown)
{
    const Value failing = Callable::from([]() -> Value { throw ValueError(QStringLiteral("no text")); });
    // At construction the error leaves the constructor.
    EXPECT_THROW(TFLineEdit({.label = failing}), ValueError);

    testkit::ReportCapture capture;
    State label(QStringLiteral("Name"));
    TFLineEdit edit({.label = &label, .onChange = [](const Value &) { throw ValueError(QStringLiteral("refused")); }});
    edit.setText(QStringLiteral("x"));
    EXPECT_EQ(edit.text(), "x");
    label.setValue(failing);
    edit.clear();
    focusIn(edit);
    focusOut(edit); // the placeholder fails; the focus leaves all the same
    EXPECT_FALSE(edit.isFocused());
    const QStringList reports = capture.reports();
    // In order: setText calls onChange (refused), the State's change asks the label (no text),
    // clear calls onChange again (refused), and focus-out on the empty field asks the label again
    // (no text). Focus-in adds no report. The assertion stops the test on another count, since the
    // indexes below need four entries.
    ASSERT_EQ(reports.size(), 4);
    EXPECT_TRUE(reports[0].contains("refused"));
    EXPECT_TRUE(reports[1].contains("no text"));
    EXPECT_TRUE(reports[2].contains("refused"));
    EXPECT_TRUE(reports[3].contains("no text"));
}

TEST(TFLineEdit, RefusesWhatCannotBeWiredOrSet)
{
    State notCallable(1);
    // A State is let through by the compiler, but this one holds 1, so there is nothing to call.
    EXPECT_THROW(TFLineEdit({.onChange = &notCallable}), TypeError);
    EXPECT_THROW(TFLineEdit({.onChange = "text"}), TypeError);
    EXPECT_THROW(TFLineEdit({.extra = {{"noSuchProperty", 1}}}), TypeError);
    // maxLength exists, but a Mapping cannot be turned into its number; the line above fails on
    // the name instead.
    EXPECT_THROW(TFLineEdit({.extra = {{"maxLength", Mapping{}}}}), TypeError);
    // false counts as no handler rather than as a wrong kind.
    EXPECT_NO_THROW(TFLineEdit({.onChange = false, .extra = {{"maxLength", 4}, {"readOnly", true}}}));
}

TEST(TFLineEdit, ExtraOptionsReachTheLineEditsProperties)
{
    TFLineEdit edit({.extra = {{"maxLength", 4}, {"readOnly", true}, {"placeholderText", "overwritten"}}});
    EXPECT_EQ(edit.maxLength(), 4);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.placeholderText(), ""); // the label's text (none) replaces it
}

TEST(TFInputBase, HandlersKeepTheInteractionState)
{
    TFLineEdit edit;
    edit.resize(120, 30);
    EXPECT_FALSE(edit.isHovered() || edit.isPressed() || edit.isFocused());

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&edit, &enter);
    EXPECT_TRUE(edit.isHovered());
    QTest::mousePress(&edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(edit.isPressed());
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(edit.isPressed());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&edit, &leave);
    EXPECT_FALSE(edit.isHovered());

    focusIn(edit);
    EXPECT_TRUE(edit.isFocused());
    focusOut(edit);
    EXPECT_FALSE(edit.isFocused());
}
