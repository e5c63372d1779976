// The helpers every widget shares: names, the sx rule, extra options, its own sheet, imports.
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "tests/support.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace corvane;

namespace {

// Keeps what a property write receives, before Qt converts it.
class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant any READ any WRITE setAny)
    Q_PROPERTY(int count READ count WRITE setCount)
    Q_PROPERTY(QString fixed READ fixed)

public:
    // A QVariant property takes a write of any type as it comes, so the type that was passed stays
    // visible; count below forces a conversion to int, which can fail.
    QVariant any() const { return m_any; }
    void setAny(const QVariant &v) { m_any = v; }
    int count() const { return m_count; }
    void setCount(int c) { m_count = c; }
    // Declared without WRITE, so Qt refuses to set it.
    QString fixed() const { return QStringLiteral("fixed"); }

private:
    QVariant m_any;
    int m_count = 0;
};

} // namespace

TEST(ObjectNames, TheFormsInUse)
{
    // The pattern demands the version digit 4 and a variant digit of 8, 9, a or b, that is a
    // random UUID in lower case without braces.
    static const QRegularExpression uuid(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_TRUE(uuid.match(uuidName()).hasMatch()) << uuidName().toStdString();
    const QString group = uuidName(u"GroupBox-");
    EXPECT_TRUE(group.startsWith(QStringLiteral("GroupBox-")));
    // "GroupBox-" has nine characters, so mid(9) is the bare UUID.
    EXPECT_TRUE(uuid.match(group.mid(9)).hasMatch());
    EXPECT_NE(uuidName(), uuidName());

    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString name = identityName();
        bool decimal = false;
        // Only the flag matters, the number is dropped: the name must be decimal digits that fit
        // 64 bits.
        name.toULongLong(&decimal);
        EXPECT_TRUE(decimal) << name.toStdString();
        seen.insert(name);
    }
    // A duplicate would be merged by the set and leave fewer than 100 entries.
    EXPECT_EQ(seen.size(), 100);
    EXPECT_EQ(idSelector(QStringLiteral("abc")), QStringLiteral("#abc"));
}

TEST(ObjectNames, EveryNameIsSelectedByItsSelector)
{
    // A space would end the id and start a descendant selector, so it is escaped with a backslash.
    EXPECT_EQ(idSelector(QStringLiteral("my avatar")), QStringLiteral("#my\\ avatar"));
    EXPECT_EQ(idSelector(QStringLiteral("a-b_1")), QStringLiteral("#a-b_1"));
    // Letters outside ASCII are escaped too, while the plain t between them stays as it is.
    EXPECT_EQ(idSelector(QStringLiteral("été")), QStringLiteral("#\\ét\\é"));
    // Most of these hold a character with a meaning of its own in a selector, such as the dot of a
    // class or the colon of a state; others start with a digit or a hyphen. The rendering below
    // shows whether Qt's parser really matches the escaped form, which comparing strings could
    // not.
    const QString names[] = {QStringLiteral("plain"),      QStringLiteral("my avatar"), QStringLiteral("avatar.small"),
                             QStringLiteral("a:b"),        QStringLiteral("été"),       QStringLiteral("1abc"),
                             QStringLiteral("a#b"),        QStringLiteral("a>b"),       QStringLiteral("a[b]"),
                             QStringLiteral("a{b}"),       QStringLiteral("a,b"),       QStringLiteral("a\tb"),
                             QStringLiteral("\"quoted\""), QStringLiteral("a*b"),       QStringLiteral("-dash"),
                             QStringLiteral("日本")};
    // (A name holding a backslash or a line break is selected by no selector Qt parses.)
    for (const QString &name : names) {
        QWidget widget;
        widget.setObjectName(name);
        // Makes the widget draw the background its style sheet gives.
        widget.setAttribute(Qt::WA_StyledBackground);
        widget.resize(8, 8);
        widget.setStyleSheet(idSelector(name) + QStringLiteral(" { background-color: #00ff00; }"));
        QImage image(widget.size(), QImage::Format_ARGB32);
        // A colour other than the expected green, so a widget that paints nothing cannot pass.
        image.fill(Qt::magenta);
        widget.render(&image);
        // Qt::green is #00ff00, the colour of the sheet, and (4, 4) lies in the middle of the 8 by
        // 8 widget.
        EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::green)) << name.toStdString();
    }
}

TEST(Sizes, OnlyFiniteSizesWithinQtsWidgetMaximum)
{
    EXPECT_EQ(widgetPixels(120.4, u"W.f", QStringLiteral("width")), 120);
    // The limit itself is still accepted; one pixel more is the first refused value below.
    EXPECT_EQ(widgetPixels(QWIDGETSIZE_MAX, u"W.f", QStringLiteral("width")), QWIDGETSIZE_MAX);
    // The large values catch a conversion done before the range check: 4294967396 is 2^32 + 100,
    // which cut to 32 bits would pass as a width of 100, and 2^40 would become 0. NaN compares
    // false with every bound, so a plain "greater than the maximum" test would let it through.
    for (const double bad : {double(QWIDGETSIZE_MAX) + 1, 4294967396.0, std::ldexp(1.0, 40), -std::ldexp(1.0, 40),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        try {
            widgetPixels(bad, u"W.f", QStringLiteral("width"));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ValueError &e) {
            // The text begins with the place and the name of the size as passed in, so the caller
            // can find the faulty argument.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("W.f: width "))) << e.what();
        }
    }
}

TEST(Children, NeitherTheOwnerNorAnAncestorCanBeAChild)
{
    QWidget window;
    auto *dialog = new QWidget(&window, Qt::Dialog); // another window: an ancestor all the same
    auto *owner = new QWidget(dialog);
    QWidget stranger;
    // A parentless widget that is not above the owner is acceptable.
    EXPECT_NO_THROW(checkAdoptable(owner, &stranger, u"W"));
    // The owner, its parent and its grandparent. Adopting one of them would make a cycle in the
    // parent chain.
    for (const QWidget *bad : {static_cast<const QWidget *>(owner), static_cast<const QWidget *>(dialog),
                               static_cast<const QWidget *>(&window)})
        EXPECT_THROW(checkAdoptable(owner, bad, u"W"), ValueError);
}

TEST(Children, EveryItemIsCheckedBeforeAnyIsAdopted)
{
    QWidget window;
    auto *dialog = new QWidget(&window, Qt::Dialog);
    auto *owner = new QWidget(dialog);
    QWidget first, second;
    QPointer<QWidget> destroyed = new QWidget;
    // Taken while the widget is alive, so the Value starts as a widget and turns to none through
    // the deletion on the next line.
    const Value gone = destroyed.data();
    delete destroyed;

    // The result keeps the order of the list, and an empty list gives an empty result, not an
    // error.
    EXPECT_EQ(adoptableWidgets(owner, List{&first, &second}, u"W"), (QList<QWidget *>{&first, &second}));
    EXPECT_EQ(adoptableWidgets(owner, List{}, u"W"), QList<QWidget *>());
    EXPECT_EQ(adoptableWidgets(owner, QList<QWidget *>{&second, &first}, u"W"), (QList<QWidget *>{&second, &first}));

    // Each list starts with the acceptable widget first. A loop that adopted while it checked
    // would already have moved it when it reached the bad second item.
    struct Case
    {
        const char *what;
        List children;
        const char *raised;
    } cases[] = {
        {"text", List{&first, "text"}, "TypeError W: a child must be a widget, got text"},
        {"a number", List{&first, 3}, "TypeError W: a child must be a widget, got integer"},
        {"none", List{&first, Value()}, "TypeError W: a child must be a widget, got none"},
        {"a list of widgets", List{&first, List{&second}}, "TypeError W: a child must be a widget, got list"},
        {"a destroyed widget (none)", List{&first, gone}, "TypeError W: a child must be a widget, got none"},
        {"the owner", List{&first, owner}, "ValueError W: a widget cannot be its own child"},
        {"its parent", List{&first, dialog}, "ValueError W: a widget's ancestor cannot be its child"},
        {"its window", List{&first, &window}, "ValueError W: a widget's ancestor cannot be its child"},
    };
    for (const Case &c : cases) {
        // Stays empty if nothing is thrown, which matches none of the expected texts.
        QString raised;
        try {
            adoptableWidgets(owner, c.children, u"W");
        } catch (const TypeError &e) {
            // The prefix records which handler ran, so one string comparison covers both the type
            // of the error and its message. A wrong kind is a TypeError, a widget in the wrong
            // place a ValueError.
            raised = "TypeError " + e.message();
        } catch (const ValueError &e) {
            raised = "ValueError " + e.message();
        }
        EXPECT_EQ(raised, QLatin1String(c.raised)) << c.what;
        EXPECT_EQ(first.parent(), nullptr) << c.what << ": the item before the refused one stays where it was";
    }

    // Widgets given as pointers: a null one or an ancestor is refused, the items before stay.
    for (QWidget *bad : {static_cast<QWidget *>(nullptr), owner, dialog, static_cast<QWidget *>(&window)}) {
        // In a typed list a null pointer is a wrong value and gives ValueError, whereas none in a
        // List gives TypeError, as the table above shows.
        EXPECT_THROW(adoptableWidgets(owner, QList<QWidget *>{&first, bad}, u"W"), ValueError);
        EXPECT_EQ(first.parent(), nullptr);
    }
    try {
        adoptableWidgets(owner, QList<QWidget *>{&first, nullptr}, u"Box");
        ADD_FAILURE() << "a null widget accepted";
    } catch (const ValueError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Box: children holds a null widget"));
    }
}

TEST(SxRule, EachFormOfTheOverride)
{
    // Holds the same mapping that gives a rule when passed directly, so the empty result expected
    // for it shows that the State is not looked into.
    State holdsMapping(Mapping{{"color", "red"}});
    const Mapping style{{"color", "red"}};
    // The selector decides the form for a mapping: with "#w" the declarations are wrapped in a
    // rule, with an empty one they stay bare. Text passes through untouched and ignores the
    // selector.
    struct Case
    {
        const char *what;
        Value sx;
        QString selector;
        QString expected;
    } cases[] = {
        {"none", Value(), "#w", ""},
        {"an empty mapping", Mapping{}, "#w", ""},
        {"empty text", "", "#w", ""},
        {"a mapping: a rule for the selector", style, "#w", "#w { color: red; }"},
        {"a mapping without selector: bare declarations", style, "", "color: red;"},
        {"a callable giving a mapping", Callable::from([style] { return Value(style); }), "#w", "#w { color: red; }"},
        {"a callable giving text: unchanged", Callable::from([] { return Value("b: 1;"); }), "#w", "b: 1;"},
        {"a callable giving a number: nothing", Callable::from([] { return Value(5); }), "#w", ""},
        {"text: unchanged", "a: 1;", "#w", "a: 1;"},
        {"a State is not unwrapped", &holdsMapping, "#w", ""},
        {"a list", List{style}, "#w", ""},
    };
    // simplified() folds line breaks and runs of spaces, so the table does not depend on how the
    // text is laid out.
    for (const Case &c : cases)
        EXPECT_EQ(sxQss(c.sx, c.selector).simplified(), c.expected) << c.what;
}

TEST(ApplicationCallables, TheWidgetMayDieAndTheCallableLivesWhileItRuns)
{
    // The callable replaces the widget's only copy of itself, then deletes the widget, and
    // still reads what it captured.
    struct Holder : QWidget
    {
        // Holds the only lasting reference to the callable, so clearing it would destroy the
        // closure unless the caller keeps its own.
        Value prop;
    };
    const auto selfDeleting = [](Holder *holder, const QString &result) {
        auto captured = std::make_shared<QString>(result);
        return Value([holder, captured]() -> Value {
            // From here on the closure lives only through a copy kept by whoever is calling it.
            // Without that copy the next two lines would read holder and captured from freed
            // memory.
            holder->prop = Value();
            delete holder;
            return Value(*captured);
        });
    };
    const auto survivor = [](const QString &result) { return Value([result]() -> Value { return result; }); };

    auto *holder = new Holder;
    holder->prop = selfDeleting(holder, QStringLiteral("gone"));
    // The callable did return a value, but the widget is gone, so the result is empty and the
    // caller knows not to touch the widget.
    EXPECT_FALSE(callFor(holder, holder->prop));
    holder = new Holder;
    holder->prop = selfDeleting(holder, QStringLiteral("color: red;"));
    // holder dangles after each of these calls, which is why a new one is made for every helper.
    EXPECT_FALSE(sxFor(holder, holder->prop, QStringLiteral("#x")));
    holder = new Holder;
    holder->prop = selfDeleting(holder, QStringLiteral("Title"));
    EXPECT_FALSE(textFor(holder, holder->prop));

    Holder alive;
    // With the widget still alive the result is filled and holds what the callable returned.
    EXPECT_EQ(callFor(&alive, survivor(QStringLiteral("made")))->text(), QStringLiteral("made"));
    EXPECT_EQ(*sxFor(&alive, survivor(QStringLiteral("color: red;")), QStringLiteral("#x")),
              QStringLiteral("color: red;"));
    EXPECT_EQ(*textFor(&alive, survivor(QStringLiteral("Title"))), QStringLiteral("Title"));
    // A value that is no callable is taken as the text itself.
    EXPECT_EQ(*textFor(&alive, Value(QStringLiteral("plain"))), QStringLiteral("plain"));
    // Answers true because the widget still exists once the function has run.
    EXPECT_TRUE(whileAlive(&alive, [] {}));
}

TEST(Lifecycle, RestyledAtThemeChangesAndRenamesRetranslatedAtLanguageChanges)
{
    testkit::ThemeGuard guard;
    QWidget widget;
    int restyles = 0;
    int translations = 0;
    // The two callbacks are counted apart, so the expectations below can tell which event triggers
    // which. Each one comes with the routine name its errors are reported under.
    followLifecycle(&widget,
                    {.restyle = [&] { ++restyles; },
                     .restyleWhere = QStringLiteral("W._set_stylesheet"),
                     .retranslate = [&] { ++translations; },
                     .retranslateWhere = QStringLiteral("W.retranslate")});
    setThemeMode(QStringLiteral("dark"));
    EXPECT_EQ(restyles, 1);
    // A sheet that selects the widget by its object name stops matching after a rename, so a
    // rename needs a restyle as a theme change does.
    widget.setObjectName(QStringLiteral("renamed"));
    EXPECT_EQ(restyles, 2);
    testkit::TableTranslator translator({});
    i18n()->setLanguage(QStringLiteral("de"), &translator);
    EXPECT_EQ(translations, 1);
    // Still 2: a language change retranslates and does not restyle.
    EXPECT_EQ(restyles, 2);
    // The translator is a local of this test, so the language is set back before it goes out of
    // scope.
    i18n()->setLanguage(QStringLiteral("en"), nullptr);

    // A failing restyle is reported under its routine, and the widget keeps following.
    {
        QWidget failing;
        followLifecycle(&failing,
                        {.restyle = [] { throw ValueError(QStringLiteral("broken")); },
                         .restyleWhere = QStringLiteral("W._set_stylesheet")});
        testkit::ReportCapture capture;
        failing.setObjectName(QStringLiteral("a"));
        failing.setObjectName(QStringLiteral("b"));
        // Two renames, two reports: the first error did not end the following. ASSERT is needed
        // because front() on an empty list is undefined.
        ASSERT_EQ(capture.reports().size(), 2);
        EXPECT_TRUE(capture.reports().front().startsWith(QStringLiteral("W._set_stylesheet")))
            << capture.reports().front().toStdString();
    }

    // A widget that its own restyle deletes ends the following without a touch after.
    auto *doomed = new QWidget;
    followLifecycle(doomed, {.restyle = [doomed] { delete doomed; }});
    // This change runs the restyle that frees doomed, so the test has no delete of its own.
    setThemeMode(QStringLiteral("light"));
}

TEST(ExtraOptions, WrittenToQtPropertiesAsDecided)
{
    QPushButton widget;
    State later(QStringLiteral("first"));
    // An integer is written as int where it fits and as qint64 beyond that: 7 stays an int,
    // 2147483648 does not fit and goes out as 64 bits.
    struct Case
    {
        const char *what;
        Value value;
        QMetaType written;
        QVariant expected;
    } cases[] = {
        {"text", "t", QMetaType::fromType<QString>(), QStringLiteral("t")},
        {"an integer that fits int", 7, QMetaType::fromType<int>(), 7},
        {"an integer beyond int", qint64(std::numeric_limits<int>::max()) + 1, QMetaType::fromType<qint64>(),
         qint64(std::numeric_limits<int>::max()) + 1},
        {"a boolean", true, QMetaType::fromType<bool>(), true},
        {"a real", 1.5, QMetaType::fromType<double>(), 1.5},
        {"a colour", QColor(Qt::red), QMetaType::fromType<QColor>(), QColor(Qt::red)},
        {"a widget", &widget, QMetaType::fromType<QObject *>(), QVariant::fromValue<QObject *>(&widget)},
        {"a State: its value now", &later, QMetaType::fromType<QString>(), QStringLiteral("first")},
        {"none: an empty QVariant", Value(), QMetaType(), QVariant()},
    };
    for (const Case &c : cases) {
        Target target;
        applyExtra(&target, Mapping{{"any", c.value}});
        // The type is compared on its own because QVariant equality converts between numbers: an
        // int 7 equals a 64-bit 7, and the value check alone would miss the difference.
        EXPECT_EQ(target.any().metaType(), c.written) << c.what;
        EXPECT_EQ(target.any(), c.expected) << c.what;
    }

    Target followed;
    applyExtra(&followed, Mapping{{"any", &later}, {"count", 4}});
    // Changed after the write: a State given as an extra option is read once and not bound.
    later.setValue(QStringLiteral("second"));
    EXPECT_EQ(followed.any(), QVariant(QStringLiteral("first"))) << "the property does not follow the State";
    EXPECT_EQ(followed.count(), 4);
}

TEST(ExtraOptions, RefusedOptionsNameTheClassAndTheOption)
{
    // The first two messages are alike on purpose of the table: a property that cannot be written
    // counts as unknown. Lists and mappings are refused by kind even though the property could
    // hold any QVariant.
    struct Case
    {
        const char *what;
        Mapping extra;
        const char *message;
    } cases[] = {
        {"no such property", Mapping{{"noSuchOption", 1}}, "Target: unexpected keyword option 'noSuchOption'"},
        {"a read-only property", Mapping{{"fixed", "x"}}, "Target: unexpected keyword option 'fixed'"},
        {"a list", Mapping{{"any", List{}}}, "Target: option 'any' cannot take a list"},
        {"a mapping", Mapping{{"any", Mapping{}}}, "Target: option 'any' cannot take a mapping"},
        {"a value the property refuses", Mapping{{"count", QColor(Qt::red)}}, "Target: option 'count' refuses"},
    };
    for (const Case &c : cases) {
        Target target;
        try {
            applyExtra(&target, c.extra);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const TypeError &e) {
            // Only the beginning is compared, since the message for a refused value goes on after
            // "refuses".
            EXPECT_TRUE(e.message().startsWith(QLatin1String(c.message))) << c.what << ": " << e.what();
        }
    }
    Target target;
    // The inner handler checks the message and throws again, so the macro around it can still
    // check the type. The third argument of applyExtra replaces the class name at the front of the
    // message.
    EXPECT_THROW(
        try {
            applyExtra(&target, Mapping{{"nothing", 1}}, u"Target._setUpUi");
        } catch (const TypeError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Target._setUpUi: unexpected keyword option 'nothing'"));
            throw;
        },
        TypeError);
}

TEST(OwnStyleSheet, AnUnchangedTextIsNotSetAgainButRematchedWhenASelectedPropertyMoved)
{
    QWidget widget;
    widget.setObjectName(QStringLiteral("w"));
    widget.setAttribute(Qt::WA_StyledBackground);
    widget.resize(20, 20);
    // Blue by default and red while the property "on" is "true", so one pixel tells which rule is
    // in force.
    const QString sheet = QStringLiteral("#w { background: blue; } #w[on=\"true\"] { background: red; }");
    // Names the properties the sheet selects on, so that a change of one can be noticed although
    // the text is the same.
    OwnStyleSheet own{"on"};
    const auto centre = [&widget] {
        QImage image(widget.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        widget.render(&image);
        return QColor(image.pixel(10, 10));
    };

    EXPECT_TRUE(own.apply(&widget, sheet));
    EXPECT_EQ(centre(), QColor(Qt::blue));
    EXPECT_FALSE(own.apply(&widget, sheet)) << "the same text is not parsed again";

    // Qt does not match a sheet's property selectors again when a dynamic property changes, so
    // without help the widget would stay blue.
    widget.setProperty("on", QStringLiteral("true"));
    // The answer tells whether the text was set, not whether the look changed: false here, yet the
    // widget turns red.
    EXPECT_FALSE(own.apply(&widget, sheet));
    EXPECT_EQ(centre(), QColor(Qt::red)) << "a selected property that moved is matched anew";

    // A different text is set again, whatever the state of the property.
    EXPECT_TRUE(own.apply(&widget, QStringLiteral("#w { background: green; }")));
    EXPECT_EQ(centre(), QColor(QStringLiteral("green")));
}

TEST(RequireAll, TheFirstMissingModuleOrNameFailsTheLoad)
{
    // A requirement without names asks for the module alone.
    EXPECT_NO_THROW(host::requireAll({{"corvane.hooks", {"State", "useEffect"}}, {"corvane.material.styles"}}));
    // Gives the error's message, or an empty string if the load succeeds, which equals neither
    // expected text.
    const auto message = [](std::initializer_list<host::Requirement> r) {
        try {
            host::requireAll(r);
        } catch (const ImportError &e) {
            return e.message();
        }
        return QString();
    };
    // The first entry passes and the second stops the check, so the missing name in the third is
    // not what gets reported.
    EXPECT_EQ(message({{"corvane.hooks", {"State"}}, {"corvane.nowhere", {"x"}}, {"corvane.hooks", {"nothing"}}}),
              QStringLiteral("No module named 'corvane.nowhere'"));
    EXPECT_EQ(message({{"corvane.hooks", {"State", "nothing"}}}),
              QStringLiteral("cannot import name 'nothing' from 'corvane.hooks'"));
}

#include "widgetkit_test.moc"
