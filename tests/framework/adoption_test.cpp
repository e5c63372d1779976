// Every widget that places the application's widgets refuses itself or one of its ancestors
// among them (Qt's reparenting would loop for ever), and a construction that fails leaves the
// application's widgets where they were.
#include "corvane/errors.h"
#include "corvane/material/box.h"
#include "corvane/material/fenwor/fenwor.h"
#include "corvane/material/hollet/hollet.h"
#include "corvane/material/kesmar/kesmar.h"
#include "corvane/material/pardel/pardel.h"
#include "corvane/material/pilvar/rostel.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

using namespace corvane;

namespace {

// Ends the program with a failure when the test outlives `limit`: an ancestor adopted would
// hang inside Qt, and the test should say so at once rather than wait for ctest's timeout.
class Watchdog
{
public:
    explicit Watchdog(const char *what, std::chrono::seconds limit = std::chrono::seconds(30))
        : m_thread([this, what, limit] {
            std::unique_lock lock(m_mutex);
            if (!m_finished.wait_for(lock, limit, [this] { return m_done; })) {
                std::fprintf(stderr, "%s: still running after %lld s, hung\n", what,
                             static_cast<long long>(limit.count()));
                std::_Exit(EXIT_FAILURE);
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_thread;
};

// Builds a widget under `parent` (which owns it) that is to place `first` and then `second`.
using Make = std::function<QWidget *(QWidget *parent, QWidget *first, QWidget *second)>;

struct WidgetCase
{
    const char *what;
    Make make;
};

const WidgetCase widgetCases[] = {
    {"CardContent",
     [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
         return new CardContent({.children = List{a, b}}, p);
     }},
    {"GroupBox",
     [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
         return new GroupBox({.children = List{a, b}}, p);
     }},
    {"CardHeader children",
     [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
         return new CardHeader({.children = List{a, b}}, p);
     }},
    {"CardHeader avatar",
     [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
         return new CardHeader({.avatar = b, .children = List{a}}, p);
     }},
    {"CardHeader action",
     [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * { return new CardHeader({.action = b, .avatar = a}, p); }},
    {"CardHeader title",
     [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * { return new CardHeader({.avatar = a, .title = b}, p); }},
    {"CardHeader subheader",
     [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
         return new CardHeader({.avatar = a, .subheader = b, .title = "T"}, p);
     }},
    {"Box",
     [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
         return new Box({.children = {a, b}}, p);
     }},
    {"TFLineEdit",
     [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
         return new TFLineEdit({.children = QList<QWidget *>{a, b}}, p);
     }},
    {"TitleBar", [](QWidget *p, QWidget *, QWidget *b) -> QWidget * { return new TitleBar({.children = b}, p); }},
};

} // namespace

TEST(Adoption, EachWidgetPlacesTheApplicationsWidgets)
{
    // The cases' widgets do place what they are given (so the refusals below are theirs).
    for (const WidgetCase &c : widgetCases) {
        QWidget window;
        QPointer<QWidget> second = new QPushButton;
        QPushButton first;
        c.make(&window, &first, second);
        EXPECT_TRUE(window.isAncestorOf(second)) << c.what;
        delete second; // before the window, when it was not placed
    }
}

TEST(Adoption, AnAncestorAsAChildIsRefusedBeforeAnythingIsPlaced)
{
    const Watchdog watchdog("Adoption.AnAncestorAsAChildIsRefusedBeforeAnythingIsPlaced");
    for (const WidgetCase &c : widgetCases) {
        for (const bool top : {false, true}) {
            QWidget window;
            auto *inside = new QWidget(&window);
            QPushButton kept;
            QWidget *ancestor = top ? &window : inside;
            EXPECT_THROW(c.make(inside, &kept, ancestor), ValueError)
                << c.what << (top ? ": the window" : ": the parent");
            EXPECT_EQ(kept.parent(), nullptr) << c.what;
            EXPECT_EQ(inside->parent(), &window) << c.what;
        }
    }
}

TEST(Adoption, AConstructionFailingLateLeavesTheApplicationsWidgetsWhereTheyWere)
{
    const testkit::ThemeGuard theme;
    struct Case
    {
        const char *what;
        QString missingComponent; // the theme in effect lacks it, so the sheet cannot be built
        Make make;
    } cases[] = {
        {"CardContent", "PyCardContent",
         [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
             return new CardContent({.children = List{a, b}}, p);
         }},
        {"GroupBox", "PyGroupBox",
         [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
             return new GroupBox({.children = List{a, b}}, p);
         }},
        {"CardHeader", "PyCardHeader",
         [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
             return new CardHeader({.action = b, .avatar = a, .title = "T"}, p);
         }},
        {"TFLineEdit: onChange no callable", QString(),
         [](QWidget *p, QWidget *a, QWidget *b) -> QWidget * {
             return new TFLineEdit({.onChange = 5, .children = QList<QWidget *>{a, b}}, p);
         }},
    };
    for (const Case &c : cases) {
        if (!c.missingComponent.isEmpty())
            setTheme(testkit::themeWithout(c.missingComponent));
        QWidget window;
        QPointer<QWidget> first = new QPushButton;
        QPointer<QWidget> second = new QPushButton;
        EXPECT_ANY_THROW(c.make(&window, first, second)) << c.what;
        for (const QPointer<QWidget> &w : {first, second}) {
            if (w.isNull())
                ADD_FAILURE() << c.what << ": destroyed with the refused widget";
            else
                EXPECT_EQ(w->parent(), nullptr) << c.what;
        }
        delete first;
        delete second;
        setThemeMode(QStringLiteral("light"));
    }
}
