// What the card header, card content and group box share, run over the three from one table:
// the look kept through a rename, callables that destroy their widget, names given in `extra`
// and the routine named in an error.
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/hollet/hollet.h"
#include "corvane/material/kesmar/kesmar.h"
#include "corvane/material/pardel/pardel.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <QPointer>
#include <QStyle>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace corvane;

namespace {

struct Surface
{
    const char *name;      // the class, as errors name it
    const char *component; // its theme entry
    std::function<QWidget *(QWidget *parent)> make;
};

const Surface surfaces[] = {
    {"CardHeader", "PyCardHeader", [](QWidget *p) { return new CardHeader({.title = "Title"}, p); }},
    {"CardContent", "PyCardContent", [](QWidget *p) { return new CardContent({.text = "Text"}, p); }},
    {"GroupBox", "PyGroupBox", [](QWidget *p) { return new GroupBox({.title = "Title"}, p); }},
};

// The theme with `component` on a green face, so that a surface showing its themed look is
// green at its centre.
ThemePtr greenTheme(const char *component)
{
    const Mapping root{{"backgroundColor", "#00ff00"}};
    return testkit::themeWith(component, Mapping{{"root", root}, {"title", Mapping{}}});
}

} // namespace

// A sheet selects the widget by its name: renamed, the widget restyles at once, and keeps its
// themed face through the next polish (with the old name in its sheet, it would lose it).
TEST(Surfaces, ARenamedSurfaceKeepsItsThemedLook)
{
    for (const Surface &s : surfaces) {
        SCOPED_TRACE(s.name);
        testkit::ThemeGuard guard;
        setTheme(greenTheme(s.component));
        QWidget window;
        QWidget *w = s.make(&window);
        w->setGeometry(0, 0, 120, 80);
        // Green, give or take what the style draws over the face.
        const auto green = [&] {
            const QColor face = testkit::render(w, Qt::magenta).pixelColor(60, 60);
            return testkit::near(face, QColor("#00ff00"), 4)
                ? ::testing::AssertionSuccess()
                : ::testing::AssertionFailure() << face.name().toStdString();
        };
        EXPECT_TRUE(green());

        w->setObjectName(QStringLiteral("renamed part"));
        EXPECT_TRUE(w->styleSheet().contains(QStringLiteral("#renamed\\ part"))) << w->styleSheet().toStdString();
        w->style()->unpolish(w);
        w->style()->polish(w);
        EXPECT_TRUE(green());
    }
}

// Application code run by a surface may delete it: a title or text at a language change, an sx
// at a theme change. The callable runs to its end (the surface's copy of it is not the only
// one), and the surface touches nothing of itself afterwards (ASan would flag it).
namespace {

// What a callable records, outside of its own closure: that closure is what a fault destroys.
struct Deleter
{
    static inline QPointer<QWidget> target;
    static inline std::weak_ptr<int> closure;
    static inline int calls = 0;
    static inline bool aliveAfterDelete = false;

    // A callable giving `result` that deletes the target (once armed) and then checks that it
    // still runs in a live closure.
    static Value make(Value result)
    {
        auto marker = std::make_shared<int>(0);
        closure = marker;
        return Value([marker, result]() -> Value {
            ++calls;
            if (target) {
                delete target.data();
                aliveAfterDelete = !closure.expired();
            }
            return result;
        });
    }
    static void reset()
    {
        target = nullptr;
        calls = 0;
        aliveAfterDelete = false;
    }
};

struct Route
{
    const char *what;
    std::function<QWidget *(const Value &callable)> make;
    std::function<void()> trigger;
    Value result; // what the callable gives
};

void changeLanguage()
{
    i18n()->setLanguage(QStringLiteral("de"), nullptr);
    i18n()->setLanguage(QStringLiteral("en"), nullptr);
}

void changeTheme()
{
    setThemeMode(QStringLiteral("dark"));
}

} // namespace

TEST(Surfaces, ACallableThatDeletesItsSurfaceRunsToItsEndAndNothingIsTouchedAfter)
{
    testkit::ThemeGuard guard;
    State stateTitle(QStringLiteral("placeholder"));
    // clang-format off
    const Route routes[] = {
        {"CardHeader title", [](const Value &c) { return new CardHeader({.subheader = "Sub", .title = c}); }, changeLanguage, "T"},
        {"CardHeader subheader", [](const Value &c) { return new CardHeader({.subheader = c, .title = "T"}); }, changeLanguage, "S"},
        {"CardHeader title State holding a callable", [&](const Value &c) { stateTitle.setValue(c); return new CardHeader({.subheader = "Sub", .title = &stateTitle}); }, changeLanguage, "T"},
        {"CardHeader sx", [](const Value &c) { return new CardHeader({.sx = c, .title = "T"}); }, changeTheme, "color: red;"},
        {"CardContent text", [](const Value &c) { return new CardContent({.text = c}); }, changeLanguage, "T"},
        {"CardContent sx", [](const Value &c) { return new CardContent({.sx = c, .text = "T"}); }, changeTheme, "color: red;"},
        {"GroupBox title", [](const Value &c) { return new GroupBox({.title = c}); }, changeLanguage, "T"},
    };
    // clang-format on
    for (const Route &r : routes) {
        SCOPED_TRACE(r.what);
        Deleter::reset();
        setThemeMode(QStringLiteral("light"));
        QWidget *w = r.make(Deleter::make(r.result));
        ASSERT_GT(Deleter::calls, 0) << "the callable is run at build";
        Deleter::target = w;
        r.trigger();
        EXPECT_TRUE(Deleter::target.isNull()) << "the callable deleted the surface";
        EXPECT_TRUE(Deleter::aliveAfterDelete) << "the callable was destroyed while it ran";
        delete Deleter::target.data();
    }
    stateTitle.setValue(QStringLiteral("placeholder"));
}

// An application that names a content or a group box in `extra` selects that name in its own
// sheets: it is kept, and the widget's sheet selects it too. Without one, each gets its own.
TEST(Surfaces, ANameGivenInExtraIsKept)
{
    struct Case
    {
        const char *what;
        std::function<QWidget *(const Mapping &extra)> make;
    } cases[] = {
        {"CardContent", [](const Mapping &e) { return new CardContent({.text = "T", .extra = e}); }},
        {"GroupBox", [](const Mapping &e) { return new GroupBox({.title = "T", .extra = e}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> named(c.make({{"objectName", "settings"}}));
        EXPECT_EQ(named->objectName(), "settings");
        EXPECT_TRUE(named->styleSheet().contains(QStringLiteral("#settings "))) << named->styleSheet().toStdString();
        std::unique_ptr<QWidget> first(c.make({})), second(c.make({}));
        EXPECT_FALSE(first->objectName().isEmpty());
        EXPECT_NE(first->objectName(), second->objectName());
    }
}

// A theme without a surface's entry, or an entry without its "root": the error names the
// surface's routine, at build (raised) and at a theme change (reported, the sheet kept).
TEST(Surfaces, AThemeErrorNamesTheSurfacesRoutine)
{
    for (const Surface &s : surfaces) {
        SCOPED_TRACE(s.name);
        testkit::ThemeGuard guard;
        const QString routine = QLatin1String(s.name) + QLatin1String("._set_stylesheet: ");
        const ThemePtr broken[] = {
            testkit::themeWithout(s.component),
            testkit::themeWith(s.component, Mapping{{"title", Mapping{}}}),
        };
        const QString reasons[] = {
            QStringLiteral("the theme has no '%1' entry").arg(QLatin1String(s.component)),
            QStringLiteral("'root'"),
        };
        for (int i = 0; i < 2; ++i) {
            setTheme(broken[i]);
            try {
                delete s.make(nullptr);
                ADD_FAILURE() << "built without its entry";
            } catch (const KeyError &e) {
                EXPECT_TRUE(e.message().startsWith(routine)) << e.what();
                EXPECT_TRUE(e.message().contains(reasons[i])) << e.what();
            }

            setThemeMode(QStringLiteral("light"));
            std::unique_ptr<QWidget> w(s.make(nullptr));
            const QString sheet = w->styleSheet();
            testkit::ReportCapture capture;
            setTheme(broken[i]);
            EXPECT_EQ(w->styleSheet(), sheet);
            ASSERT_EQ(capture.reports().size(), 1);
            const QString report = capture.reports().first();
            EXPECT_TRUE(report.contains(routine) && report.contains(reasons[i])) << report.toStdString();
        }
    }
}
