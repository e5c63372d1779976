#pragma once

#include "corvane/export.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace corvane {

class State;
class Value;
class Mapping;
using List = QList<Value>;

// The kinds a prop value can have.
enum class Kind {
    None,
    State,
    Text,
    Integer,
    Boolean,
    Real,
    Mapping,
    List,
    Callable,
    Widget,
    Class,
    Colour,
};

CORVANE_EXPORT QString kindName(Kind kind);

namespace detail {

// The most values a callable prop is called with.
inline constexpr int maxArity = 3;

template <class F, std::size_t N>
constexpr bool invocableWith()
{
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F &, decltype((void)I, std::declval<const Value &>())...>;
    }(std::make_index_sequence<N>{});
}

// The number of values a callable prop takes: the most it accepts, up to maxArity, or -1 when it
// cannot be called with up to maxArity values.
template <class F, int N = maxArity>
constexpr int arityOf()
{
    if constexpr (N < 0) {
        return -1;
    } else if constexpr (invocableWith<F, std::size_t(N)>()) {
        return N;
    } else {
        return arityOf<F, N - 1>();
    }
}

// What a prop can call: it takes up to maxArity values.
template <class F>
concept PropCallable = arityOf<std::decay_t<F>>() >= 0;

} // namespace detail

// A callable prop: called with the arguments the caller names, or fewer when the
// callable itself takes fewer (a handler of no arguments connected where a key is passed).
class CORVANE_EXPORT Callable
{
public:
    static constexpr int MaxArity = detail::maxArity;
    using Function = std::function<Value(const List &args)>;

    Callable() = default;
    Callable(Function f, int arity);

    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Callable>)
    static Callable from(F &&f);

    int arity() const { return m_arity; }
    // Calls with the first arity() of `args`; missing arguments are none.
    Value call(const List &args = {}) const;
    template <class... A>
    Value operator()(A &&...args) const;
    bool sameAs(const Callable &other) const { return m_f == other.m_f; }
    // Numbers callables in the order they are made, never reused in the process: the same for
    // every copy of one callable, unlike an address that a later one may take.
    quint64 serial() const { return m_serial; }

private:
    std::shared_ptr<const Function> m_f;
    int m_arity = 0;
    quint64 m_serial = 0;
};

// A prop value: none, a State, text, integer, boolean, real, mapping, list, callable,
// widget, class or colour. Copies are cheap: lists
// and mappings are shared and immutable.
class CORVANE_EXPORT Value
{
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(State *state);
    Value(const QString &text);
    Value(const char *text);
    Value(QLatin1StringView text);
    template <class T>
        requires std::same_as<T, bool>
    Value(T b)
        : m_v(b)
    {
    }
    template <class T>
        requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
    Value(T i)
        : m_v(static_cast<qint64>(i))
    {
    }
    template <class T>
        requires std::floating_point<T>
    Value(T d)
        : m_v(static_cast<double>(d))
    {
    }
    Value(const Mapping &mapping);
    Value(const List &list);
    Value(const Callable &callable);
    // Any other class that can be called with up to three values becomes a callable; a class
    // that cannot (a QSize, say) has no constructor here.
    template <class F>
        requires(std::is_class_v<std::remove_cvref_t<F>> && !std::same_as<std::remove_cvref_t<F>, Value>
                 && !std::is_convertible_v<F, QString> && !std::is_convertible_v<F, QColor>
                 && !std::is_convertible_v<F, const Mapping &> && !std::is_convertible_v<F, const List &>
                 && !std::is_convertible_v<F, const Callable &> && detail::PropCallable<F>)
    Value(F &&f)
        : Value(Callable::from(std::forward<F>(f)))
    {
    }
    template <class W>
        requires std::derived_from<W, QWidget>
    Value(W *widget)
        : Value(static_cast<QWidget *>(widget), WidgetTag{})
    {
    }
    Value(const QMetaObject *cls);
    Value(const QColor &colour);

    Kind kind() const;
    bool is(Kind k) const { return kind() == k; }
    bool isNone() const { return kind() == Kind::None; }
    bool isState() const { return kind() == Kind::State; }
    // Integer, boolean or real: the kinds that compare as numbers.
    bool isNumber() const;

    // The props' truth value: none, false, zero and empty text, list or mapping are false.
    // A State is true as an object; its value is not looked at.
    bool truthy() const;
    explicit operator bool() const = delete; // use truthy(): the meaning is not C++'s

    // The current value: a State's value at this moment, anything else itself.
    Value current() const;

    State *state() const;
    QString text() const;   // requires Text
    qint64 integer() const; // Integer or Boolean
    bool boolean() const;   // Boolean
    double real() const;    // Real, Integer or Boolean
    const Mapping &mapping() const;
    const List &list() const;
    const Callable &callable() const;
    QWidget *widget() const;
    const QMetaObject *cls() const;
    QColor colour() const;

    // Item access on a mapping; raises KeyError for a missing key, TypeError on a non-mapping.
    Value operator[](const QString &key) const;
    Value operator[](const char *key) const { return (*this)[QString::fromUtf8(key)]; }

    // Calls a callable value (see Callable::call).
    template <class... A>
    Value operator()(A &&...args) const;

    // Equality of prop values: 1 == 1.0 == true, "1" != 1; a State, a widget
    // and a callable equal only themselves.
    friend CORVANE_EXPORT bool operator==(const Value &a, const Value &b);

    // A stable text rendering (mappings in order), for display and for cache keys.
    QString repr() const;

private:
    struct WidgetTag
    {};
    Value(QWidget *widget, WidgetTag);

    using StateRef = QPointer<State>;
    using MappingRef = std::shared_ptr<const Mapping>;
    using ListRef = std::shared_ptr<const List>;
    using WidgetRef = QPointer<QWidget>;
    // Read by type (kind() names the kind of each), never by position.
    using Variant = std::variant<std::monostate, StateRef, QString, qint64, bool, double, MappingRef, ListRef, Callable,
                                 WidgetRef, const QMetaObject *, QColor>;
    Variant m_v; // a destroyed State or widget reads as none
};

// An ordered mapping of text keys to values; insertion order is kept (style declaration
// order matters), and setting an existing key keeps its place.
class CORVANE_EXPORT Mapping
{
public:
    using Entry = std::pair<QString, Value>;

    Mapping() = default;
    Mapping(std::initializer_list<Entry> entries);

    bool contains(const QString &key) const;
    // Raises KeyError when the key is missing.
    Value at(const QString &key) const;
    Value value(const QString &key, const Value &fallback = {}) const;
    void set(const QString &key, const Value &value);
    void remove(const QString &key);
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    QStringList keys() const;
    const QList<Entry> &entries() const { return m_entries; }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    QList<Entry> m_entries;
};

// ---- templates ----

namespace detail {

template <class F, std::size_t... I>
Value invokeWith(F &f, const List &args, std::index_sequence<I...>)
{
    using R = std::invoke_result_t<F &, decltype((void)I, std::declval<const Value &>())...>;
    auto arg = [&args](std::size_t i) -> Value { return i < std::size_t(args.size()) ? args[qsizetype(i)] : Value(); };
    if constexpr (std::is_void_v<R>) {
        std::invoke(f, arg(I)...);
        return Value();
    } else {
        return Value(std::invoke(f, arg(I)...));
    }
}

} // namespace detail

template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Callable>)
Callable Callable::from(F &&f)
{
    using D = std::decay_t<F>;
    constexpr int n = detail::arityOf<D>();
    static_assert(n >= 0, "a callable prop takes up to three Value arguments");
    return Callable(
        [fn = D(std::forward<F>(f))](const List &args) mutable -> Value {
            return detail::invokeWith(fn, args, std::make_index_sequence<std::size_t(n)>{});
        },
        n);
}

template <class... A>
Value Callable::operator()(A &&...args) const
{
    return call(List{Value(std::forward<A>(args))...});
}

template <class... A>
Value Value::operator()(A &&...args) const
{
    return callable()(std::forward<A>(args)...);
}

} // namespace corvane

Q_DECLARE_METATYPE(corvane::Value)
