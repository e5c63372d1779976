// Every prop that runs an application's callable, run by a callable that deletes its widget:
// the widget goes, the callable's captures stay readable while it runs, nothing of the widget is
// touched after (the AddressSanitizer pass flags a touch), and the application goes on.
#include "corvane/hooks.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/button/button.h"
#include "corvane/material/button/quenra.h"
#include "corvane/material/dialog/lorvan.h"
#include "corvane/material/hollet/hollet.h"
#include "corvane/material/kesmar/kesmar.h"
#include "corvane/material/list/juvet.h"
#include "corvane/material/nostiv/nostiv.h"
#include "corvane/material/pardel/pardel.h"
#include "corvane/material/pilvar/rostel.h"
#include "corvane/material/skeleton/skeleton.h"
#include "corvane/material/styles.h"
#include "corvane/material/table/wendril/mabrek.h"
#include "tests/support.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace corvane;

namespace {

// A callable that gives `result` and, once armed, deletes the widget it was made for. The
// result lives in the capture, so a callable destroyed while it runs shows as a read after free.
struct Doom
{
    QPointer<QWidget> target;
    bool armed = false;
    Value result;
};

Value doomingCallable(const std::shared_ptr<Doom> &doom)
{
    return Value([doom]() -> Value {
        const Value result = doom->result;
        if (doom->armed && doom->target) {
            doom->armed = false;
            delete doom->target.data();
        }
        return result;
    });
}

void switchLanguage()
{
    static testkit::TableTranslator translator({});
    i18n()->setLanguage(QStringLiteral("de"), &translator);
    i18n()->setLanguage(QStringLiteral("en"), nullptr);
}

// A switch there and back, and the restyles a widget defers to the event loop.
void switchTheme()
{
    setThemeMode(QStringLiteral("dark"));
    setThemeMode(QStringLiteral("light"));
    testkit::settle();
}

void focusLeaves(QWidget *widget)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &out);
}

struct Route
{
    const char *what;
    Value result;                           // what the callable gives
    std::function<QWidget *(Value)> make;   // the widget, the callable in its prop
    std::function<void(QWidget *)> trigger; // what makes the widget run it again
};

} // namespace

TEST(SelfDeletingCallables, TheWidgetGoesAndNothingOfItIsTouchedAfter)
{
    testkit::ThemeGuard guard;
    const Value sx = Mapping{{"color", "#123456"}};
    const Value text = QStringLiteral("Title");
    const auto onLanguage = [](QWidget *) { switchLanguage(); };
    const auto onTheme = [](QWidget *) { switchTheme(); };
    // clang-format off
    const Route routes[] = {
        {"TableWidget header label", text,
         [](Value c) { return new TableWidget({.tableHead = List{Mapping{{"label", c}}}}); }, onLanguage},
        {"TableWidget sx", sx, [](Value c) { return new TableWidget({.sx = c}); }, onTheme},
        {"CardHeader title", text, [](Value c) { return new CardHeader({.title = c}); }, onLanguage},
        {"CardHeader subheader", text, [](Value c) { return new CardHeader({.subheader = c}); }, onLanguage},
        {"CardHeader sx", sx, [](Value c) { return new CardHeader({.sx = c}); }, onTheme},
        {"CardContent text", text, [](Value c) { return new CardContent({.text = c}); }, onLanguage},
        {"CardContent sx", sx, [](Value c) { return new CardContent({.sx = c}); }, onTheme},
        {"GroupBox title", text, [](Value c) { return new GroupBox({.title = c}); }, onLanguage},
        {"PyToolButton sx", sx, [](Value c) { return new PyToolButton({.sx = c}); }, onTheme},
        {"Button text", text, [](Value c) { return new Button({.text = c}); }, onLanguage},
        {"LoadingButton indicator", text,
         [](Value c) { return new LoadingButton({.loading = true, .loadingIndicator = c}); }, onLanguage},
        {"TFLineEdit label", text, [](Value c) { return new TFLineEdit({.label = c}); }, onLanguage},
        {"TFLineEdit label, focus leaving", text, [](Value c) { return new TFLineEdit({.label = c}); }, focusLeaves},
        {"DialogBase sx", sx, [](Value c) { return new DialogBase({.sx = c}); },
         [](QWidget *w) { static_cast<DialogBase *>(w)->_set_stylesheet(Value()); }},
        {"ListItemIcon sx", sx, [](Value c) { return new ListItemIcon({.sx = c}); },
         [](QWidget *w) { w->show(); switchTheme(); }}, // a hidden icon restyles when shown
        {"Skeleton sx", sx, [](Value c) { return new Skeleton({.sx = c}); }, onTheme},
    };
    // clang-format on
    for (const Route &route : routes) {
        SCOPED_TRACE(route.what);
        auto doom = std::make_shared<Doom>();
        doom->result = route.result;
        QWidget *widget = route.make(doomingCallable(doom));
        doom->target = widget;
        doom->armed = true;
        route.trigger(widget);
        EXPECT_TRUE(doom->target.isNull()) << "the callable did not run again";
        delete doom->target.data();
    }
}

TEST(SelfDeletingCallables, AButtonTextStateChangedToSuchACallable)
{
    State text(Value(QStringLiteral("Save")));
    auto doom = std::make_shared<Doom>();
    doom->result = QStringLiteral("Saved");
    doom->target = new Button({.text = &text});
    doom->armed = true;
    text.setValue(doomingCallable(doom));
    EXPECT_TRUE(doom->target.isNull());
    delete doom->target.data();
}
