/*
 * Holds PyToolButton to the theme in effect: the expected sheet is rebuilt here from the theme's
 * own component values and compared as whole text, and icon colours are read from a pixel of the
 * rendered button. Theme and language are shared by the process, so a test that changes them holds
 * a ThemeGuard or sets the earlier value back itself. Errors take two paths: a constructor or a
 * direct call throws, while a failure during a theme change goes to the reporter, where a
 * ReportCapture must take it. Which option types are accepted is settled at compile time by the
 * static assertions.
 */
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/gorlin.h"
#include "corvane/material/nostiv/nostiv.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QStyle>
#include <QToolTip>
#include <QUuid>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Indents of the sheet's layout: selectors and closing braces stand at 16 blanks, declarations at
// 20, and the last line is 12 blanks with nothing after them. The comparisons are literal, so one
// blank more or less fails each test that compares a whole sheet.
const QString lead12(12, ' ');
const QString lead16(16, ' ');
const QString lead20(20, ' ');

// Looked up anew at each call, so the result belongs to the theme set at that moment. Call it
// after setThemeMode, not before.
Value toolButtonStyles()
{
    return useTheme()->components.at("PyToolButton").get("styles");
}

// Sizes have a theme entry apart from the colours, so a theme can hold one and lack the other; the
// test of missing theme parts relies on that.
Value sizeStyles()
{
    return useTheme()->components.at("PyToolButtonSize").get("styles");
}

// The sheet as it reads line by line, from its inserted pieces.
QString sheet(const QString &name, const QString &root, const QString &size, const QString &hover, const QString &sx)
{
    // The empty first piece makes the sheet start with a line break, and the last piece ends it
    // without one: 12 pieces give 11 breaks. An empty root, size, hover or sx still leaves its
    // line with the indent, so the number of lines does not change.
    return QStringList{QString(),      lead16 + "#" + name + " {",
                       lead20 + root,  lead20 + size,
                       lead16 + "}",   lead16 + "#" + name + ":hover {",
                       lead20 + hover, lead16 + "}",
                       QString(),      lead16 + sx,
                       QString(),      lead12}
        .join('\n');
}

// The sheet a button of `color` and `size` part shows in the theme in effect.
QString themedSheet(const PyToolButton &button, const QString &color, const QString &size, const QString &sx = {})
{
    // A colour's mapping holds its own declarations and, under "slots", those for hovering.
    const Value root = toolButtonStyles()["root"][color];
    // The mapping goes in whole, "slots" included; nested mappings add no text to the root line,
    // as the literal sheet in ComponentsGivenOrTheThemes shows.
    return sheet(button.objectName(), get_qss_style(root),
                 size.isEmpty() ? QString() : get_qss_style(sizeStyles()[size]), get_qss_style(root["slots"]["hover"]),
                 sx);
}

// The icon has no parent, so the first button it is given to takes it over and deletes it. Callers
// must not delete it.
Iconify *squareIcon()
{
    return new Iconify({.key = "corvane:square"});
}

// The colour of the icon's middle, drawn over a magenta background.
QColor iconColour(PyToolButton &button)
{
    // The middle is taken from the image's own size, so it stays the middle if the image has more
    // pixels than the widget has units. Both the square and the circle cover that point.
    button.resize(40, 40);
    const QImage image = testkit::render(&button);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Takes the Qt messages that hold `text` while it lives (the ones a test expects), handing every
// other message on.
class ExpectedQtMessage
{
public:
    // A Qt message handler is a plain function without an object, so the text and the earlier
    // handler are kept in static members. That allows one instance at a time: a second would store
    // take as its own predecessor. The text is kept as a pointer and must outlive the instance.
    explicit ExpectedQtMessage(const char *text)
    {
        // Set before the handler is installed, because take reads it from the first message on.
        expected = text;
        previous = qInstallMessageHandler(&take);
    }
    // With the earlier handler back, the same message in a later test counts as unexpected again.
    ~ExpectedQtMessage() { qInstallMessageHandler(previous); }

private:
    // Passing the rest on keeps the test binary's own handler at work, so an unrelated warning
    // still fails the test while this one is in place.
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (!message.contains(QLatin1String(expected)))
            previous(type, context, message);
    }
    static inline const char *expected = nullptr;
    static inline QtMessageHandler previous = nullptr;
};

} // namespace

// Refused at compile time: a colour that is no text, an icon key or text that is neither
// text nor none, a width that is no integer, an icon that is no Iconify.
template <class A>
concept TakesColor = requires(A a) { PyToolButton::Options{.color = a}; };
// The requires-expression sits in a template so that an initialiser that does not compile makes
// the concept false instead of stopping the build. That is what lets the assertions below state
// refusals.
template <class A>
concept TakesIconKey = requires(A a) { PyToolButton::Options{.iconKey = a}; };
template <class A>
concept TakesText = requires(A a) { PyToolButton::Options{.text = a}; };
template <class A>
concept TakesWidth = requires(A a) { PyToolButton::Options{.width = a}; };
template <class A>
concept TakesIcon = requires(A a) { PyToolButton::Options{.icon = a}; };
template <class A>
concept TakesSize = requires(A a) { PyToolButton::Options{.size = a}; };
static_assert(TakesColor<QString> && TakesColor<const char *>);
// A colour has no "none", unlike the icon key and the text below, and a Value is refused too
// although the theme's own data consists of them.
static_assert(!TakesColor<int> && !TakesColor<Value> && !TakesColor<std::nullopt_t>);
static_assert(TakesIconKey<QString> && TakesIconKey<std::nullopt_t> && !TakesIconKey<int> && !TakesIconKey<bool>);
static_assert(TakesText<QString> && TakesText<std::nullopt_t> && !TakesText<int> && !TakesText<Value>);
// Both bool and double convert to int, and a plain std::optional<int> would take them, so the next
// line guards a restriction that the option type has to make itself.
static_assert(TakesWidth<int> && TakesWidth<std::nullopt_t>);
static_assert(!TakesWidth<bool> && !TakesWidth<double> && !TakesWidth<QString>);
// A QObject pointer does not convert down to an Iconify, so a general object pointer has to be
// cast by the caller.
static_assert(TakesIcon<Iconify *> && TakesIcon<PyIconify *> && !TakesIcon<State *> && !TakesIcon<QObject *>);
// std::monostate stands for no size at all; a bare integer is not read as a square.
static_assert(TakesSize<QSize> && TakesSize<QString> && TakesSize<const char *> && TakesSize<std::monostate>
              && !TakesSize<int>);

TEST(PyToolButton, LoadsByModuleName)
{
    const host::ModuleDescriptor &module = host::importModule(QStringLiteral("corvane.material.nostiv.nostiv"));
    EXPECT_EQ(module.name, "corvane.material.nostiv.nostiv");
    // Compared by address: the module must list this very class, not one of the same name.
    EXPECT_EQ(module.findClass("PyToolButton"), &PyToolButton::staticMetaObject);
}

TEST(PyToolButton, DefaultsShowTheDefaultColourAtMediumSize)
{
    QWidget window;
    auto *button = new PyToolButton(&window);
    EXPECT_EQ(button->parentWidget(), &window);
    EXPECT_EQ(button->text(), "");
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_EQ(button->iconSize(), QSize(16, 16));
    // Zero and QWIDGETSIZE_MAX are Qt's values for limits nobody set. The default medium size
    // works through the sheet and fixes nothing.
    EXPECT_EQ(button->minimumSize(), QSize(0, 0));
    EXPECT_EQ(button->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(button->toolTip().isEmpty());
    // The random name is what the sheet selects on, so the rules of one button do not match
    // another.
    EXPECT_EQ(QUuid(button->objectName()).version(), QUuid::Random);
    EXPECT_EQ(button->styleSheet(), themedSheet(*button, "default", "medium"));
    EXPECT_EQ(button->_stylesheet, button->styleSheet());
    EXPECT_EQ(button->theme, useTheme());
}

TEST(PyToolButton, SheetTextHoldsItsFixedPieces)
{
    // With every inserted piece empty, 177 characters remain; a text-colour rule adds 96.
    const Value empty =
        Mapping{{"PyToolButton",
                 Mapping{{"styles",
                          Mapping{{"root", Mapping{{"default", Mapping{{"slots", Mapping{{"hover", Mapping{}}}}}}}}}}}},
                {"PyToolButtonSize", Mapping{{"styles", Mapping{{"medium", Mapping{}}}}}}};
    PyToolButton button;
    // Components passed here replace the theme's. The mapping still spells out the colour and size
    // keys, because an absent colour is an error, not an empty piece.
    button._set_stylesheet(empty);
    const QString name = button.objectName();
    // The 177 are 152 blanks of indent, 11 line breaks and 14 characters of selectors and braces.
    // The name is added twice, for the plain and the hover rule.
    EXPECT_EQ(button.styleSheet().size(), 177 + 2 * name.size());
    EXPECT_EQ(button.styleSheet(), sheet(name, "", "", "", ""));
    button._set_text_color(Value("red"));
    // The rule's 96 fixed characters are 81 blanks and line breaks counted with its braces, "#"
    // and "color: ;"; the name appears a third time, and the final 3 is the length of "red".
    EXPECT_EQ(button.styleSheet().size(), 177 + 96 + 3 * name.size() + 3);
}

TEST(PyToolButton, SizeGivesThePartOrAFixedSize)
{
    // Size takes one of two routes: a known name inserts a part into the sheet, while a QSize sets
    // the widget's limits and leaves the part empty. Other text and a zero QSize do neither.
    struct Case
    {
        const char *what;
        PyToolButton::Size size;
        QString part; // the size part's name, empty for none
        // A default QSize is (-1, -1) and invalid, but QSize(0, 0) is valid to Qt. That is why the
        // null QSize row expects {} here and not its own value.
        QSize fixed;  // invalid for none
    } cases[] = {
        {"small", QString("small"), "small", {}},   {"medium", QString("medium"), "medium", {}},
        {"another text", QString("large"), "", {}}, {"a QSize", QSize(32, 32), "", QSize(32, 32)},
        {"a null QSize", QSize(0, 0), "", {}},      {"none", std::monostate{}, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PyToolButton button({.size = c.size});
        EXPECT_EQ(button.styleSheet(), themedSheet(button, "default", c.part));
        if (!c.fixed.isValid()) {
            EXPECT_EQ(button.minimumSize(), QSize(0, 0));
        } else {
            EXPECT_EQ(button.minimumSize(), c.fixed);
            EXPECT_EQ(button.maximumSize(), c.fixed);
        }
    }
}

TEST(PyToolButton, EveryThemeToneHasAColourStyle)
{
    for (const char *mode : {"light", "dark"}) {
        testkit::ThemeGuard guard;
        setThemeMode(mode);
        for (const char *color : {"default", "primary", "error"}) {
            SCOPED_TRACE(std::string(mode) + " " + color);
            // A colour absent from one of the modes would end this construction with a KeyError,
            // so the loop also proves that the entries exist.
            PyToolButton button({.color = color});
            EXPECT_EQ(button.styleSheet(), themedSheet(button, color, "medium"));
        }
    }
}

TEST(PyToolButton, IconSizeAppliedAtConstructionAndAtEveryStyleChange)
{
    // A zero size counts as not given, and the style's own icon size stays.
    PyToolButton unset({.iconSize = QSize(0, 0)});
    EXPECT_NE(unset.iconSize(), QSize(0, 0));

    PyToolButton button({.icon = squareIcon(), .iconSize = QSize(24, 24)});
    EXPECT_EQ(button.iconSize(), QSize(24, 24));
    button.ensurePolished(); // Qt restyles a widget at a new sheet once it is polished
    // Plants another size, so that the 24 found after the theme change can only come from the
    // option being applied again.
    button.setIconSize(QSize(8, 8));
    setThemeMode("dark");
    EXPECT_EQ(button.iconSize(), QSize(24, 24));
    // No guard is held here, so the mode is set back by hand for the tests that follow.
    setThemeMode("light");
}

TEST(PyToolButton, IconDrawnInTheTextColourInBothThemes)
{
    for (const char *mode : {"light", "dark"}) {
        testkit::ThemeGuard guard;
        setThemeMode(mode);
        for (const char *color : {"default", "primary"}) {
            SCOPED_TRACE(std::string(mode) + " " + color);
            PyToolButton button({.color = color, .icon = squareIcon()});
            const QColor text = toolButtonStyles()["root"][color]["color"].colour();
            const QColor drawn = iconColour(button); // rendering polishes the button first
            EXPECT_TRUE(testkit::near(drawn, text, 2))
                << drawn.name().toStdString() << " " << text.name().toStdString();
            // The icon keeps its colour as text in the form QColor::name gives, such as #rrggbb.
            EXPECT_EQ(button._icon->color(), text.name());
        }
    }
}

TEST(PyToolButton, IconFollowsThemeChangesAndTheTextColourRule)
{
    testkit::ThemeGuard guard;
    PyToolButton button({.icon = squareIcon()});
    const QColor light = iconColour(button);

    setThemeMode("dark");
    const QColor dark = iconColour(button);
    // The two modes must differ clearly, or the comparisons that follow would hold even if the
    // icon kept its old colour.
    EXPECT_FALSE(testkit::near(light, dark, 10));
    EXPECT_TRUE(testkit::near(dark, button.palette().color(QPalette::ButtonText), 2));

    button._set_text_color(Value("#ff0000"));
    button._set_text_color(Value("#00ff00")); // replaces the first rule
    EXPECT_TRUE(testkit::near(iconColour(button), QColor("#00ff00"), 2));
    EXPECT_FALSE(button.styleSheet().contains("#ff0000"));
    // _stylesheet stays the theme's sheet while the shown sheet is that text plus one rule.
    // Building from _stylesheet each time is why a second colour replaces the first instead of
    // piling up.
    EXPECT_EQ(button._stylesheet + "\n" + lead20 + "#" + button.objectName() + " {\n" + QString(24, ' ')
                  + "color: #00ff00;\n" + lead20 + "}\n" + lead16,
              button.styleSheet());

    setThemeMode("light"); // the theme's sheet drops the rule
    EXPECT_FALSE(button.styleSheet().contains("#00ff00"));
    EXPECT_TRUE(testkit::near(iconColour(button), light, 2));
}

TEST(PyToolButton, WithoutAnIconNoneIsSetAndSetIconRefuses)
{
    PyToolButton button;
    EXPECT_TRUE(button.icon().isNull());
    // _set_icon gives a new key to the Iconify the button already holds; with none there is
    // nothing to change, and it throws.
    EXPECT_THROW(button._set_icon("corvane:check"), TypeError);
}

TEST(PyToolButton, SetIconShowsTheNewIconAtOnce)
{
    const auto drawn = [](PyToolButton &button) {
        button.resize(40, 40);
        return testkit::render(&button);
    };
    PyToolButton circle({.icon = new Iconify({.key = "corvane:circle"})});
    PyToolButton button({.icon = squareIcon()});
    const QImage square = drawn(button);
    // If the two icons looked alike, the equality after the change would prove nothing, so the
    // test stops here.
    ASSERT_NE(square, drawn(circle));

    button._set_icon("corvane:circle");
    EXPECT_EQ(button._icon->key(), "corvane:circle");
    EXPECT_EQ(drawn(button), drawn(circle)); // no style or palette change in between

    // Written as try and catch, not EXPECT_THROW, so that the message can be read as well.
    try {
        button._set_icon("no-such:icon");
        ADD_FAILURE() << "an unknown key was taken";
    } catch (const KeyError &e) {
        EXPECT_TRUE(e.message().startsWith("PyToolButton._set_icon: ")) << e.message().toStdString();
    }
    // The refused key left the earlier one in place.
    EXPECT_EQ(button._icon->key(), "corvane:circle");
}

TEST(PyToolButton, IconSharedByTwoButtonsKeepsEachOnesColour)
{
    // grey is built first and adopts the icon; blue finds it already owned. Locals end in reverse
    // order, so blue goes first and the icon lives as long as either button uses it.
    auto *shared = squareIcon();
    PyToolButton grey({.icon = shared, .iconSize = QSize(16, 16)});
    PyToolButton blue({.color = "primary", .icon = shared});
    blue.resize(40, 40);
    grey.resize(40, 40);
    testkit::render(&grey);
    testkit::render(&blue);
    // The key belongs to the shared icon, so one call changes both buttons; the colour must still
    // come from each button.
    grey._set_icon("corvane:circle"); // both show the new key, each in its own colour
    EXPECT_TRUE(
        testkit::pixelIs(testkit::render(&grey), 20, 20, toolButtonStyles()["root"]["default"]["color"].colour(), 2));
    EXPECT_TRUE(
        testkit::pixelIs(testkit::render(&blue), 20, 20, toolButtonStyles()["root"]["primary"]["color"].colour(), 2));
}

TEST(PyToolButton, IconKeyIsKeptAndShowsNothing)
{
    PyToolButton button({.iconKey = QString("corvane:check"), .width = 100});
    // The key is stored and can be read back, but only an Iconify given as the icon is drawn.
    EXPECT_EQ(button._iconKey, QString("corvane:check"));
    EXPECT_TRUE(button.icon().isNull());
}

TEST(PyToolButton, ParentlessIconBelongsToTheButton)
{
    // A QPointer turns null when its object is deleted, which makes the ownership visible after
    // the buttons are gone.
    QPointer<Iconify> loose = squareIcon();
    QObject owner;
    QPointer<Iconify> owned = new Iconify({.key = "corvane:circle"}, &owner);
    {
        PyToolButton a({.icon = loose});
        PyToolButton b({.icon = owned});
        EXPECT_EQ(loose->parent(), &a);
        EXPECT_EQ(owned->parent(), &owner);
    }
    EXPECT_TRUE(loose.isNull());
    EXPECT_FALSE(owned.isNull());

    // Also when the construction fails.
    QPointer<Iconify> refused = squareIcon();
    // The button answers for a parentless icon even when its construction ends in an error: the
    // caller has no button left to delete it through.
    EXPECT_THROW(PyToolButton({.icon = refused, .extra = {{"noSuchProperty", 1}}}), TypeError);
    EXPECT_THROW(PyToolButton({.color = "no-such-colour", .icon = squareIcon()}), KeyError);
    EXPECT_TRUE(refused.isNull());
}

TEST(PyToolButton, SxOverrideForms)
{
    struct Case
    {
        const char *what;
        Value sx;
        // A mapping is wrapped in the button's own selector, while text goes in as it stands and
        // brings its own selectors. A callable is run and its result treated the same way; a
        // number yields nothing.
        QString text; // with "#name" for the button's selector
    } cases[] = {
        {"a mapping", Mapping{{"color", "red"}}, "#name { color: red; }"},
        {"a callable giving a mapping", Callable::from([]() -> Value {
             return Mapping{{"color", "blue"}};
         }),
         "#name { color: blue; }"},
        {"a callable giving text", Callable::from([]() -> Value { return "QToolButton { margin: 1px; }"; }),
         "QToolButton { margin: 1px; }"},
        {"a callable giving empty text", Callable::from([]() -> Value { return ""; }), ""},
        {"a callable giving a number", Callable::from([]() -> Value { return 5; }), ""},
        {"text", "QToolButton { padding: 2px; }", "QToolButton { padding: 2px; }"},
        {"empty text", "", ""},
        {"none", Value(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PyToolButton button({.sx = c.sx});
        QString sx = c.text;
        // Each button has a new random name, so the placeholder can be filled in only once the
        // button exists.
        sx.replace("#name", "#" + button.objectName());
        EXPECT_EQ(button.styleSheet(), themedSheet(button, "default", "medium", sx));
    }
    State state(Mapping{{"color", "red"}});
    PyToolButton button({.sx = &state}); // a State is not unwrapped
    EXPECT_EQ(button.styleSheet(), themedSheet(button, "default", "medium"));
}

TEST(PyToolButton, TooltipOnlyForNonEmptyTextAndShownByTheFilter)
{
    PyToolButton none({.tooltip = ""});
    EXPECT_TRUE(none.toolTip().isEmpty());
    // A tooltip that is not text is ignored, not refused.
    PyToolButton number({.tooltip = 5});
    EXPECT_TRUE(number.toolTip().isEmpty());

    PyToolButton button({.tooltip = "Delete"});
    EXPECT_EQ(button.toolTip(), "Delete");
    button.resize(30, 30);
    button.show();
    // The offscreen platform cannot raise the tip's window, and says so.
    const ExpectedQtMessage cannotRaise("does not support raise()");
    // Sending the help event directly avoids waiting for a hovering pointer, and the tip can be
    // read as soon as sendEvent returns.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&button, &help);
    EXPECT_EQ(QToolTip::text(), "Delete");
    // The tip is shared by the application and would otherwise still be up in the next test.
    QToolTip::hideText();
}

TEST(PyToolButton, TextShownAgainAtEveryLanguageChange)
{
    testkit::TableTranslator german({{"Save", "Sichern"}});
    PyToolButton button({.text = QString("Save")});
    EXPECT_EQ(button.text(), "Save");

    button.reTranslation(tr("Toolbar", "Save"));
    EXPECT_EQ(button.text(), "Save");
    i18n()->setLanguage("de", &german);
    EXPECT_EQ(button.text(), "Save"); // the stored text, shown as it stands
    // The translation is looked up again at this call: the table turns "Save" into "Sichern".
    button.reTranslation(tr("Toolbar", "Save"));
    EXPECT_EQ(button.text(), "Sichern");
    button.reTranslation(Value("Other"));
    EXPECT_EQ(button.text(), "Other");
    // Empty text falls back to the text option given at construction, here "Save".
    button.reTranslation(Value(""));
    EXPECT_EQ(button.text(), "Save");
    // Back to English without a translator while `german` still exists.
    i18n()->setLanguage("en", nullptr);
    EXPECT_THROW(button.reTranslation(Value(5)), TypeError);

    PyToolButton empty;
    empty.setText("typed");
    empty.reTranslation();
    EXPECT_EQ(empty.text(), ""); // none clears the text
}

TEST(PyToolButton, ComponentsGivenOrTheThemes)
{
    PyToolButton button;
    const QString themed = button.styleSheet();
    button._set_stylesheet(Mapping{});
    EXPECT_EQ(button.styleSheet(), themed);

    // clang-format off
    const Value own = Mapping{
        {"PyToolButton", Mapping{{"styles", Mapping{{"root", Mapping{{"default", Mapping{{"color", "#123456"}, {"slots", Mapping{{"hover", Mapping{{"color", "#654321"}}}}}}}}}}}}},
        {"PyToolButtonSize", Mapping{{"styles", Mapping{{"medium", Mapping{{"padding", 1}}}}}}}};
    // clang-format on
    button._set_stylesheet(own);
    // "slots" leaves no trace in the first line, and the bare number 1 comes out as "1px".
    EXPECT_EQ(button.styleSheet(),
              sheet(button.objectName(), "color: #123456;", "padding: 1px;", "color: #654321;", ""));
}

TEST(PyToolButton, MissingThemePartsRaiseAtConstructionAndKeepTheSheetAtAChange)
{
    testkit::ThemeGuard guard;
    EXPECT_THROW(PyToolButton({.color = "no-such-colour"}), KeyError);
    PyToolButton plain({.size = QString("large")}); // no size part read: no error

    PyToolButton button;
    const QString before = button.styleSheet();
    testkit::ReportCapture capture;
    const ThemePtr broken = testkit::themeWithout("PyToolButtonSize", darkPalette());
    setTheme(broken);
    // The dark palette has other colours, so an unchanged text shows that no partly built sheet
    // was set. The next line shows that the button's theme does move on.
    EXPECT_EQ(button.styleSheet(), before);
    EXPECT_EQ(button.theme, broken);
    ASSERT_EQ(capture.reports().size(), 1);
    EXPECT_TRUE(capture.reports()[0].contains("PyToolButtonSize"));
}

TEST(PyToolButton, ExtraOptionsReachTheButtonsProperties)
{
    // Each entry sets the Qt property of that name. An unknown name is an error here, whereas
    // QObject::setProperty would quietly create a dynamic property.
    PyToolButton button({.extra = {{"checkable", true}, {"autoRaise", true}}});
    EXPECT_TRUE(button.isCheckable());
    EXPECT_TRUE(button.autoRaise());
    EXPECT_THROW(PyToolButton({.extra = {{"noSuchProperty", 1}}}), TypeError);
}

TEST(PyToolButton, KeepsItsLookUnderANameGivenOrChanged)
{
    const QColor themed = toolButtonStyles()["root"]["default"]["color"].colour();
    // The icon's middle is drawn in the text colour the sheet gives; the application palette's
    // button text differs from it, so a sheet that selects another name shows.
    ASSERT_FALSE(testkit::near(themed, QApplication::palette().color(QPalette::ButtonText), 10));

    PyToolButton named({.icon = squareIcon(), .extra = {{"objectName", "save button"}}});
    EXPECT_EQ(named.objectName(), "save button");
    // In a selector a bare space would mean a descendant, so the button writes the space with a
    // backslash before it; themedSheet inserts the raw name, hence the replacement.
    EXPECT_EQ(named.styleSheet(), themedSheet(named, "default", "medium").replace("#save button", "#save\\ button"));
    EXPECT_TRUE(testkit::near(iconColour(named), themed, 2));

    PyToolButton renamed({.icon = squareIcon()});
    testkit::render(&renamed);
    renamed.setObjectName("renamed");
    EXPECT_EQ(renamed.styleSheet(), themedSheet(renamed, "default", "medium"));
    renamed.style()->unpolish(&renamed); // what an application sheet or a new parent brings about
    renamed.style()->polish(&renamed);
    EXPECT_TRUE(testkit::near(iconColour(renamed), themed, 2));
}

TEST(PyToolButton, CallablesThatDeleteTheButtonEndItsRoutine)
{
    testkit::ThemeGuard guard;
    QPointer<PyToolButton> button;
    // The callable already runs during construction, when `button` is still null. Arming it
    // afterwards places the deletion inside the restyle.
    bool armed = false;
    const Value sx = Callable::from([&]() -> Value {
        if (armed)
            delete button.data();
        return Mapping{{"margin", 1}};
    });
    button = new PyToolButton({.sx = sx});
    armed = true;
    setThemeMode("dark"); // the restyle runs the sx and stops there
    EXPECT_TRUE(button.isNull());

    button = new PyToolButton({.text = QString("Save")});
    // The callable deletes the button and still returns a text, so the routine has to notice the
    // deletion before it uses the result.
    button->reTranslation(Callable::from([&]() -> Value {
        delete button.data();
        return "gone";
    }));
    EXPECT_TRUE(button.isNull());
}

TEST(PyToolButton, ThemeErrorsNameTheRoutine)
{
    try {
        PyToolButton button({.color = "btn_icon"});
        ADD_FAILURE() << "an unknown colour was taken";
    } catch (const KeyError &e) {
        EXPECT_EQ(e.message(), "PyToolButton._set_stylesheet: missing key 'btn_icon'");
    }
    testkit::ThemeGuard guard;
    PyToolButton button;
    testkit::ReportCapture capture;
    // The same routine name heads the message whether the error is thrown at construction or
    // reported at a theme change.
    setTheme(testkit::themeWithout("PyToolButton", darkPalette()));
    ASSERT_EQ(capture.reports().size(), 1);
    EXPECT_TRUE(capture.reports()[0].startsWith("PyToolButton._set_stylesheet: "))
        << capture.reports()[0].toStdString();
    EXPECT_TRUE(capture.reports()[0].contains("'PyToolButton'"));
}

TEST(PyToolButton, ThemeChangeAfterDestructionCallsNothing)
{
    testkit::ThemeGuard guard;
    {
        PyToolButton button({.icon = squareIcon()});
    }
    // The button is gone by now. No capture is held, so a report from a leftover connection would
    // fail the test.
    setThemeMode("dark");
}
