/*
 * Stands between a widget and the values an application gives it: it turns them into selectors,
 * style-sheet text, shown text, Qt properties and child widgets. Application callables that might
 * delete the widget are run through whileAlive, and an empty result tells the caller to stop.
 * Input that cannot be used raises an error carrying the caller's `where`. The state kept between
 * calls is the counter behind identityName and what each OwnStyleSheet remembers of its widget.
 */
#include "corvane/material/widgetkit.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/styles.h"
#include "corvane/props.h"
#include "corvane/utils/translator.h"

#include <QMetaProperty>
#include <QStyle>
#include <QUuid>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <limits>

namespace corvane {

QString uuidName(QStringView prefix)
{
    return prefix.toString() + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString identityName()
{
    // The increment is atomic and its own result is used, so two threads never get the same
    // number; the first name is "1".
    static std::atomic<quint64> counter{0};
    return QString::number(++counter);
}

QString idSelector(const QString &objectName)
{
    QString selector;
    selector.reserve(objectName.size() + 1);
    selector += QLatin1Char('#');
    for (const QChar c : objectName) {
        const char16_t u = c.unicode();
        const bool plain =
            (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
        // The name "a.b-c" becomes #a\.b-c: the dot is escaped, the hyphen is not.
        if (!plain)
            selector += QLatin1Char('\\');
        selector += c;
    }
    return selector;
}

QString sxQss(const Value &sx, const QString &selector)
{
    if (!sx.truthy())
        return QString();
    if (sx.is(Kind::Mapping))
        return get_qss_style(sx, selector);
    if (sx.is(Kind::Callable)) {
        // One level only: a callable that returns another callable gives nothing.
        const Value result = sx();
        if (result.is(Kind::Mapping))
            return get_qss_style(result, selector);
        if (result.is(Kind::Text))
            return result.text();
        return QString();
    }
    if (sx.is(Kind::Text))
        return sx.text();
    return QString();
}

std::optional<Value> callFor(const QObject *widget, Value callable, const List &args)
{
    return whileAlive(widget, [&] { return callable.callable().call(args); });
}

std::optional<QString> sxFor(const QObject *widget, Value sx, const QString &selector)
{
    return whileAlive(widget, [&] { return sxQss(sx, selector); });
}

std::optional<QString> textFor(const QObject *widget, Value text)
{
    return whileAlive(widget, [&] { return getTranslatedText(text); });
}

void followLifecycle(QWidget *widget, Lifecycle lifecycle)
{
    if (lifecycle.restyle) {
        // Copied, since two connections use it; retranslate has only one and is moved.
        const auto restyle = lifecycle.restyle;
        connectGuarded(themeState(), &State::valueChanged, widget, lifecycle.restyleWhere,
                       [restyle](const Value &) { restyle(); });
        connectGuarded(widget, &QObject::objectNameChanged, widget, lifecycle.restyleWhere,
                       [restyle](auto &&...) { restyle(); });
    }
    if (lifecycle.retranslate)
        connectGuarded(i18n(), &I18n::langChanged, widget, lifecycle.retranslateWhere,
                       std::move(lifecycle.retranslate));
}

namespace {

QVariant extraVariant(const Value &given, QStringView where, const QString &option)
{
    const Value v = given.current();
    switch (v.kind()) {
    case Kind::None: return QVariant();
    case Kind::Text: return v.text();
    case Kind::Integer:
        // 42 goes out as an int, 3000000000 as a 64-bit integer; a plain cast would turn the
        // latter into a negative number.
        if (v.integer() >= std::numeric_limits<int>::min() && v.integer() <= std::numeric_limits<int>::max())
            return int(v.integer());
        return v.integer();
    case Kind::Boolean: return v.boolean();
    case Kind::Real: return v.real();
    case Kind::Colour: return v.colour();
    case Kind::Widget: return QVariant::fromValue<QObject *>(v.widget());
    default:
        throw TypeError(
            errorText(where, QStringLiteral("option '%1' cannot take a %2").arg(option, kindName(v.kind()))));
    }
}

} // namespace

void applyExtra(QObject *target, const Mapping &extra, QStringView given)
{
    const QMetaObject *meta = target->metaObject();
    const QString where = given.isEmpty() ? QString::fromLatin1(meta->className()) : given.toString();
    // Options are written one by one: when the third fails, the first two stay written.
    for (const auto &[name, value] : extra) {
        const QByteArray utf8 = name.toUtf8();
        // Looked up in the meta-object because QObject::setProperty would take an unknown name and
        // make a dynamic property of it, hiding a misspelt option.
        const int index = meta->indexOfProperty(utf8.constData());
        if (index < 0 || !meta->property(index).isWritable())
            throw TypeError(errorText(where, QStringLiteral("unexpected keyword option '%1'").arg(name)));
        if (!meta->property(index).write(target, extraVariant(value, where, name)))
            throw TypeError(errorText(where, QStringLiteral("option '%1' refuses %2").arg(name, value.repr())));
    }
}

// The remembered values start out invalid, so a property already set at the first apply counts as
// changed.
OwnStyleSheet::OwnStyleSheet(std::initializer_list<const char *> selectedOn)
    : m_selectedOn(selectedOn.begin(), selectedOn.end())
    , m_matched(m_selectedOn.size())
{
}

bool OwnStyleSheet::apply(QWidget *widget, const QString &sheet)
{
    bool moved = false;
    // Goes through all of them without stopping at the first change, and before the sheets are
    // compared: setting a new sheet matches the rules too, so the remembered values must be
    // current on both paths.
    for (qsizetype i = 0; i < m_selectedOn.size(); ++i) {
        QVariant now = widget->property(m_selectedOn[i]);
        if (now != m_matched[i]) {
            m_matched[i] = std::move(now);
            moved = true;
        }
    }
    if (sheet != widget->styleSheet()) {
        widget->setStyleSheet(sheet);
        return true;
    }
    // Polishing a widget that has its own sheet drops its matched rules and matches them anew,
    // as setStyleSheet does, without the style-change round through its children; an unpolish
    // first would also reset its palette and font and costs about twice as much. Before its
    // first polish there is nothing to match again.
    if (moved && widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->polish(widget);
        widget->update();
    }
    // Also the answer after a re-polish, since the result tells only of the text.
    return false;
}

int widgetPixels(double pixels, QStringView where, const QString &what)
{
    // isfinite is needed beside the bound, since a comparison with NaN is false. Negative sizes
    // within the bound pass.
    if (!std::isfinite(pixels) || std::abs(pixels) > QWIDGETSIZE_MAX)
        throw ValueError(errorText(where,
                                   QStringLiteral("%1 %2 is not a size in pixels up to %3")
                                       .arg(what, QString::number(pixels, 'g', 12))
                                       .arg(QWIDGETSIZE_MAX)));
    // Halves round away from zero: 12.5 gives 13 and -12.5 gives -13.
    return int(std::lround(pixels));
}

void checkAdoptable(const QWidget *owner, const QWidget *child, QStringView where)
{
    // The walk begins at the owner itself, which is what the first message is for, and climbs
    // until there is no parent.
    for (const QWidget *w = owner; w; w = w->parentWidget()) {
        if (w == child)
            throw ValueError(errorText(where,
                                       w == owner ? QStringLiteral("a widget cannot be its own child")
                                                  : QStringLiteral("a widget's ancestor cannot be its child")));
    }
}

QList<QWidget *> adoptableWidgets(const QWidget *owner, const List &children, QStringView where)
{
    // Filled as the checks pass and returned only if all of them do. A widget listed twice appears
    // twice.
    QList<QWidget *> widgets;
    widgets.reserve(children.size());
    for (const Value &child : children) {
        if (!child.is(Kind::Widget))
            throw kindError(where, QStringLiteral("a child"), QStringLiteral("a widget"), child);
        checkAdoptable(owner, child.widget(), where);
        widgets << child.widget();
    }
    return widgets;
}

QList<QWidget *> adoptableWidgets(const QWidget *owner, const QList<QWidget *> &children, QStringView where)
{
    // Null is refused here because checkAdoptable would let it pass: its walk ends before it
    // compares anything with null.
    for (const QWidget *child : children) {
        if (!child)
            throw ValueError(errorText(where, QStringLiteral("children holds a null widget")));
        checkAdoptable(owner, child, where);
    }
    return children;
}

namespace host {

void requireAll(std::initializer_list<Requirement> requirements)
{
    // The first requirement that raises ends the loop, so later modules are not asked for.
    for (const Requirement &r : requirements)
        require(r.module, r.names);
}

} // namespace host
} // namespace corvane
