#pragma once

// What every widget deliverable shares: its object name and selector, the sx rule, the extra
// options, its own style sheet, the widgets it keeps alive and its module body's imports.
// Each rule lives here once; a widget calls it rather than writing its own.

#include "corvane/export.h"
#include "corvane/material/styles.h"
#include "corvane/value.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QObject;
class QWidget;

namespace corvane {

// ---- object names and selectors ----

// The canonical 36-character text of a new random version-4 UUID, after `prefix`
// ("GroupBox-" gives "GroupBox-1b4e28ba-2fa1-4d3b-a3f5-ef19a1b2c3d4").
CORVANE_EXPORT QString uuidName(QStringView prefix = {});
// A decimal number unique in the process: never the name of an earlier object, so that a
// cache keyed by a dead widget's name never serves a new one. Safe from any thread.
CORVANE_EXPORT QString identityName();
// The selector of one widget by its object name, "#name"; every sheet selects through it.
// Every character of the name outside [A-Za-z0-9_-] (a blank, a dot, a colon, any non-ASCII
// letter) is escaped with a backslash, so that "my avatar" gives "#my\\ avatar", which Qt
// matches; unescaped, such a name selects nothing. (Qt selects a name holding a backslash or
// a line break in no form at all.)
CORVANE_EXPORT QString idSelector(const QString &objectName);

// ---- the sx rule ----

// A widget's `sx` override as style-sheet text, `sx` taken as stored (a State is not
// unwrapped and gives nothing): nothing when it tests false; a mapping is get_qss_style with
// `selector` as the class name (a complete rule; bare declarations for an empty selector);
// a callable is called with no arguments, a mapping result converted the same way, a text
// result used unchanged and any other result giving nothing; text is used unchanged; any
// other kind gives nothing. Errors of get_qss_style or of the callable are raised.
CORVANE_EXPORT QString sxQss(const Value &sx, const QString &selector);

// ---- the application's callables ----

// Application code (an `sx` callable, a title, a cell, a handler) may delete the widget that
// runs it, or replace the prop that holds it. These run it for `widget` on a copy of the value
// (which keeps the callable alive while it runs) and give the result only while the widget still
// lives; after an empty result the caller touches nothing of the widget. Errors the code raises
// are raised.

// `run()`'s result, or nothing when `widget` was destroyed meanwhile (a void `run` gives whether
// the widget lives).
template <class F>
auto whileAlive(const QObject *widget, F &&run)
{
    const QPointer<const QObject> self(widget);
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        std::forward<F>(run)();
        return !self.isNull();
    } else {
        auto result = std::forward<F>(run)();
        return self ? std::optional<decltype(result)>(std::move(result)) : std::nullopt;
    }
}
// A callable value called with `args` (up to its arity).
CORVANE_EXPORT std::optional<Value> callFor(const QObject *widget, Value callable, const List &args = {});
// sxQss(sx, selector).
CORVANE_EXPORT std::optional<QString> sxFor(const QObject *widget, Value sx, const QString &selector);
// getTranslatedText(text): text, a translatable callable, a State through its current value.
CORVANE_EXPORT std::optional<QString> textFor(const QObject *widget, Value text);

// ---- the widget's life cycle ----

// What a widget does as the application around it changes. `restyle` runs at every theme change
// and at every change of the widget's object name (its sheet selects that name); `retranslate`
// at every language change. Either may be empty. Each runs on the widget's (GUI) thread, for as
// long as the widget lives; an error it raises is reported under its `where` (the routine,
// "GroupBox._set_stylesheet"), never thrown into Qt. The widget runs the first of each itself,
// where its construction has reached them.
struct Lifecycle
{
    std::function<void()> restyle = {};
    QString restyleWhere = {};
    std::function<void()> retranslate = {};
    QString retranslateWhere = {};
};
CORVANE_EXPORT void followLifecycle(QWidget *widget, Lifecycle lifecycle);

// ---- what a kind of widget makes of the theme ----

// What a kind of widget makes of the theme in effect, by key (a tone and size, say), made once
// and shared by every widget of that kind until another theme is published: a published theme
// never changes. One per kind of widget, as a static; GUI thread only.
template <class T>
class ThemeMemo
{
public:
    // The value for `key` under `theme`, made by `make()` the first time; an error `make` raises
    // is raised and nothing is kept.
    template <class Make>
    const T &get(const ThemePtr &theme, const QString &key, Make &&make)
    {
        if (m_theme.lock() != theme) {
            m_values.clear();
            m_theme = theme;
        }
        auto it = m_values.constFind(key);
        if (it == m_values.constEnd())
            it = m_values.insert(key, std::forward<Make>(make)());
        return *it;
    }

private:
    std::weak_ptr<const Theme> m_theme;
    QHash<QString, T> m_values;
};

// ---- the extra options ----

// Writes each extra option to the Qt property of that name (UTF-8) on `target`, in order.
// The value written: a State's current value at this moment (the property does not follow
// it later); text, a boolean, a real or a colour as such; an integer as `int` when it fits,
// otherwise as a 64-bit integer; a widget as a QObject pointer; none as an empty QVariant
// (Qt resets a resettable property and writes a default value otherwise).
// Raises TypeError "<where>: ..." (`where` defaults to the target's class name) for a name that
// is no writable property, a mapping, list, callable or class value, and a value the property
// refuses.
CORVANE_EXPORT void applyExtra(QObject *target, const Mapping &extra, QStringView where = {});

// ---- a widget's own style sheet ----

// Applies a widget's own style sheet, sparing Qt's parse when the text is unchanged (Qt
// parses a sheet anew at every setStyleSheet, even an identical one). With the text unchanged,
// what the rules read of the widget itself are the dynamic properties they select on: those
// named at construction; the rules are matched anew when one of them changed since the last
// match, and left alone otherwise. One per widget, as a member.
class CORVANE_EXPORT OwnStyleSheet
{
public:
    // `selectedOn`: the dynamic properties the sheet's selectors read (string literals).
    explicit OwnStyleSheet(std::initializer_list<const char *> selectedOn = {});

    // Returns whether the text was set (it differed).
    bool apply(QWidget *widget, const QString &sheet);

private:
    // Held in place up to two (no allocation per widget for the common cases).
    QVarLengthArray<const char *, 2> m_selectedOn;
    QVarLengthArray<QVariant, 2> m_matched; // their values at the last match
};

// ---- sizes and children ----

// A size in pixels as Qt's widget sizes take it. Raises ValueError "<where>: ..." naming
// `what` for a value that is not finite or lies beyond Qt's widget maximum (16,777,215),
// where a conversion to int would silently give another size.
CORVANE_EXPORT int widgetPixels(double pixels, QStringView where, const QString &what);

// Raises ValueError "<where>: ..." unless `owner` may take `child` into its layout: the owner
// itself or one of its ancestors (in which Qt's reparenting would loop for ever) is refused.
// A widget checks every child this way, and whatever else can fail, before it adopts any, so
// that a refused construction leaves the application's widgets where they were.
CORVANE_EXPORT void checkAdoptable(const QWidget *owner, const QWidget *child, QStringView where);

// The widgets of a `children` list for `owner` to adopt, in order, every item checked before
// the caller adopts any: an item that is not a widget raises TypeError "<where>: a child must be
// a widget, got <kind>" (a destroyed widget reads as none), and the owner or one of its
// ancestors raises ValueError as in checkAdoptable. The caller adopts them once nothing else
// can fail, so that a refused construction leaves them where they were.
CORVANE_EXPORT QList<QWidget *> adoptableWidgets(const QWidget *owner, const List &children, QStringView where);
// The same for children given as widgets: a null one raises ValueError "<where>: children holds
// a null widget".
CORVANE_EXPORT QList<QWidget *> adoptableWidgets(const QWidget *owner, const QList<QWidget *> &children,
                                                 QStringView where);

// ---- widgets kept alive ----

// The widgets a widget holds on to (children it was given, made by its getters); an entry
// reads as null once its widget is destroyed.
using WidgetReferences = QList<QPointer<QWidget>>;

namespace host {

// One import of a module body: the module, then the names it needs of it.
struct Requirement
{
    QString module;
    QStringList names = {};
};

// The imports of a module body, in order: raises ImportError for the first missing module or
// name, so that the load fails before anything of the module is made.
CORVANE_EXPORT void requireAll(std::initializer_list<Requirement> requirements);

} // namespace host
} // namespace corvane
