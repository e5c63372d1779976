/*
 * Implements a dynamically typed value held in one variant, and the insertion-ordered mapping that
 * nests such values. kind() is the hub: truthiness, equality, repr and the typed accessors other
 * than state() decide by it before they read the variant. A null State or widget reference counts
 * as none. Those accessors throw TypeError on a wrong kind, while state() gives null. Numbers
 * widen in one direction, from boolean to integer to real.
 */
#include "corvane/value.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"

#include <QMetaObject>
#include <atomic>
#include <cmath>

namespace corvane {

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::None: return QStringLiteral("none");
    case Kind::State: return QStringLiteral("State");
    case Kind::Text: return QStringLiteral("text");
    case Kind::Integer: return QStringLiteral("integer");
    case Kind::Boolean: return QStringLiteral("boolean");
    case Kind::Real: return QStringLiteral("real");
    case Kind::Mapping: return QStringLiteral("mapping");
    case Kind::List: return QStringLiteral("list");
    case Kind::Callable: return QStringLiteral("callable");
    case Kind::Widget: return QStringLiteral("widget");
    case Kind::Class: return QStringLiteral("class");
    case Kind::Colour: return QStringLiteral("colour");
    }
    // Reached just for a number outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when a kind is added.
    return QStringLiteral("?");
}

namespace {
// Serials start at 1, and the atomic increment keeps them distinct when callables are built on
// several threads.
std::atomic<quint64> callableSerials{0};
} // namespace

// Each construction here takes a new serial, so wrapping the same function twice gives two
// different serials.
Callable::Callable(Function f, int arity)
    : m_f(std::make_shared<const Function>(std::move(f)))
    , m_arity(arity)
    , m_serial(++callableSerials)
{
}

Value Callable::call(const List &args) const
{
    if (!m_f)
        throw TypeError(QStringLiteral("an empty callable was called"));
    // Surplus arguments are dropped: with arity 1, a call with three passes on the first. Too few
    // are not padded, so the function must cope with a shorter list.
    return (*m_f)(args.size() > m_arity ? args.first(m_arity) : args);
}

Value::Value(State *state)
{
    // A null pointer stores no reference, so callers can pass one without a test of their own.
    if (state)
        m_v = StateRef(state);
}

Value::Value(const QString &text)
    : m_v(text)
{
}

Value::Value(const char *text)
    : m_v(QString::fromUtf8(text))
{
}

Value::Value(QLatin1StringView text)
    : m_v(QString(text))
{
}

// The mapping is copied into a shared immutable object: copies of this Value share it, and later
// changes to the argument do not reach it.
Value::Value(const Mapping &mapping)
    : m_v(std::make_shared<const Mapping>(mapping))
{
}

Value::Value(const List &list)
    : m_v(std::make_shared<const List>(list))
{
}

Value::Value(const Callable &callable)
    : m_v(callable)
{
}

Value::Value(QWidget *widget, WidgetTag)
{
    if (widget)
        m_v = WidgetRef(widget);
}

Value::Value(const QMetaObject *cls)
{
    if (cls)
        m_v = cls;
}

Value::Value(const QColor &colour)
    : m_v(colour)
{
}

Kind Value::kind() const
{
    // State and widget references are tested at every call, so a null one reads as none. A new
    // variant alternative without a branch here stops the build; the assertion depends on T so
    // that it fires just for an unmatched type.
    return std::visit(
        [](const auto &v) -> Kind {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return Kind::None;
            else if constexpr (std::is_same_v<T, StateRef>)
                return v ? Kind::State : Kind::None;
            else if constexpr (std::is_same_v<T, QString>)
                return Kind::Text;
            else if constexpr (std::is_same_v<T, qint64>)
                return Kind::Integer;
            else if constexpr (std::is_same_v<T, bool>)
                return Kind::Boolean;
            else if constexpr (std::is_same_v<T, double>)
                return Kind::Real;
            else if constexpr (std::is_same_v<T, MappingRef>)
                return Kind::Mapping;
            else if constexpr (std::is_same_v<T, ListRef>)
                return Kind::List;
            else if constexpr (std::is_same_v<T, Callable>)
                return Kind::Callable;
            else if constexpr (std::is_same_v<T, WidgetRef>)
                return v ? Kind::Widget : Kind::None;
            else if constexpr (std::is_same_v<T, const QMetaObject *>)
                return Kind::Class;
            else if constexpr (std::is_same_v<T, QColor>)
                return Kind::Colour;
            else
                static_assert(sizeof(T) == 0, "every alternative of Value has a kind");
        },
        m_v);
}

// Booleans count as numbers, which lets operator== compare true with 1.
bool Value::isNumber() const
{
    const Kind k = kind();
    return k == Kind::Integer || k == Kind::Boolean || k == Kind::Real;
}

bool Value::truthy() const
{
    switch (kind()) {
    case Kind::None: return false;
    case Kind::Text: return !std::get<QString>(m_v).isEmpty();
    case Kind::Integer: return std::get<qint64>(m_v) != 0;
    case Kind::Boolean: return std::get<bool>(m_v);
    // NaN differs from 0.0, so it is truthy.
    case Kind::Real: return std::get<double>(m_v) != 0.0;
    case Kind::Mapping: return !std::get<MappingRef>(m_v)->isEmpty();
    case Kind::List: return !std::get<ListRef>(m_v)->isEmpty();
    default: return true; // a State, a callable, a widget, a class and a colour are objects
    }
}

Value Value::current() const
{
    // Resolves one level: what the State holds is returned as it comes, without another current().
    if (State *s = state())
        return s->value();
    return *this;
}

namespace {
[[noreturn]] void wrongKind(const char *wanted, const Value &v)
{
    throw TypeError(QStringLiteral("expected %1, got %2").arg(QLatin1String(wanted), kindName(v.kind())));
}
} // namespace

State *Value::state() const
{
    // get_if gives null for any other alternative, so this does not throw, and current() can use
    // it as its test for a State.
    const StateRef *state = std::get_if<StateRef>(&m_v);
    return state ? state->data() : nullptr;
}

QString Value::text() const
{
    if (kind() != Kind::Text)
        wrongKind("text", *this);
    return std::get<QString>(m_v);
}

qint64 Value::integer() const
{
    // A boolean reads as 1 or 0, but a real is refused rather than truncated.
    if (kind() == Kind::Boolean)
        return std::get<bool>(m_v) ? 1 : 0;
    if (kind() != Kind::Integer)
        wrongKind("integer", *this);
    return std::get<qint64>(m_v);
}

bool Value::boolean() const
{
    // Integer 1 is refused here; truthy() is the lenient test.
    if (kind() != Kind::Boolean)
        wrongKind("boolean", *this);
    return std::get<bool>(m_v);
}

double Value::real() const
{
    if (kind() == Kind::Real)
        return std::get<double>(m_v);
    // An integer beyond 2^53 in magnitude may be rounded by the conversion to double.
    if (kind() == Kind::Integer || kind() == Kind::Boolean)
        return double(integer());
    wrongKind("number", *this);
}

// The reference points into the shared mapping, so it is valid only while some Value still holds
// that mapping.
const Mapping &Value::mapping() const
{
    if (kind() != Kind::Mapping)
        wrongKind("mapping", *this);
    return *std::get<MappingRef>(m_v);
}

const List &Value::list() const
{
    if (kind() != Kind::List)
        wrongKind("list", *this);
    return *std::get<ListRef>(m_v);
}

const Callable &Value::callable() const
{
    if (kind() != Kind::Callable)
        wrongKind("callable", *this);
    return std::get<Callable>(m_v);
}

QWidget *Value::widget() const
{
    if (kind() != Kind::Widget)
        wrongKind("widget", *this);
    return std::get<WidgetRef>(m_v).data();
}

const QMetaObject *Value::cls() const
{
    if (kind() != Kind::Class)
        wrongKind("class", *this);
    return std::get<const QMetaObject *>(m_v);
}

QColor Value::colour() const
{
    if (kind() != Kind::Colour)
        wrongKind("colour", *this);
    return std::get<QColor>(m_v);
}

// Throws TypeError when this is not a mapping and KeyError when the key is missing.
Value Value::operator[](const QString &key) const
{
    return mapping().at(key);
}

bool operator==(const Value &a, const Value &b)
{
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    if (a.isNumber() && b.isNumber()) {
        // True equals 1, and 1 equals 1.0. Without a real the comparison stays in 64-bit integers,
        // because 2^53 and 2^53 + 1 would become the same double.
        if (ka != Kind::Real && kb != Kind::Real)
            return a.integer() == b.integer();
        return a.real() == b.real();
    }
    if (ka != kb)
        return false;
    switch (ka) {
    case Kind::None: return true;
    // States compare by identity, not by the values they hold.
    case Kind::State: return a.state() == b.state();
    case Kind::Text: return a.text() == b.text();
    case Kind::Mapping: {
        const Mapping &ma = a.mapping();
        const Mapping &mb = b.mapping();
        if (ma.size() != mb.size())
            return false;
        // Equal sizes and a one-way lookup suffice because set() keeps keys unique. Order does not
        // count: {a: 1, b: 2} equals {b: 2, a: 1}.
        for (const auto &[k, v] : ma) {
            if (!mb.contains(k) || !(mb.at(k) == v))
                return false;
        }
        return true;
    }
    case Kind::List: return a.list() == b.list();
    case Kind::Callable: return a.callable().sameAs(b.callable());
    case Kind::Widget: return a.widget() == b.widget();
    case Kind::Class: return a.cls() == b.cls();
    case Kind::Colour: return a.colour() == b.colour();
    default: return false;
    }
}

namespace {
QString quoted(const QString &s)
{
    QString out = s;
    // Backslashes must be doubled first; in the other order, those added to escape the quotes
    // would be doubled as well.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}
} // namespace

QString Value::repr() const
{
    switch (kind()) {
    case Kind::None: return QStringLiteral("None");
    case Kind::State: return QStringLiteral("<State #%1>").arg(state()->serial());
    case Kind::Text: return quoted(text());
    case Kind::Integer: return QString::number(integer());
    case Kind::Boolean: return boolean() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Real: {
        const double d = real();
        // Whole numbers below 1e16 keep one decimal, so real 3 prints as 3.0 and differs from
        // integer 3. The rest get 17 significant digits, enough to restore the double: 0.1 prints
        // as 0.10000000000000001.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e16)
            return QString::number(d, 'f', 1);
        return QString::number(d, 'g', 17);
    }
    case Kind::Mapping: {
        QStringList parts;
        for (const auto &[k, v] : mapping())
            parts << quoted(k) + QStringLiteral(": ") + v.repr();
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case Kind::List: {
        QStringList parts;
        for (const Value &v : list())
            parts << v.repr();
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Kind::Callable: return QStringLiteral("<callable #%1>").arg(callable().serial());
    case Kind::Widget:
        return QStringLiteral("<%1 0x%2>")
            .arg(QLatin1String(widget()->metaObject()->className()))
            .arg(quintptr(widget()), 0, 16);
    case Kind::Class: return QStringLiteral("<class '%1'>").arg(QLatin1String(cls()->className()));
    case Kind::Colour: return QStringLiteral("QColor('%1')").arg(colour().name(QColor::HexArgb));
    }
    return QString();
}

Mapping::Mapping(std::initializer_list<Entry> entries)
{
    // Going through set() resolves repeated keys: {a: 1, b: 2, a: 3} becomes {a: 3, b: 2}.
    for (const auto &[k, v] : entries)
        set(k, v);
}

bool Mapping::contains(const QString &key) const
{
    for (const auto &e : m_entries) {
        if (e.first == key)
            return true;
    }
    return false;
}

Value Mapping::at(const QString &key) const
{
    for (const auto &e : m_entries) {
        if (e.first == key)
            return e.second;
    }
    throw KeyError(QStringLiteral("missing key '%1'").arg(key));
}

// A key stored with none returns that none; the fallback is for an absent key.
Value Mapping::value(const QString &key, const Value &fallback) const
{
    for (const auto &e : m_entries) {
        if (e.first == key)
            return e.second;
    }
    return fallback;
}

void Mapping::set(const QString &key, const Value &value)
{
    // Overwriting in place keeps the key's position and holds it to one entry, which the lookups
    // and operator== rely on.
    for (auto &e : m_entries) {
        if (e.first == key) {
            e.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

void Mapping::remove(const QString &key)
{
    // An absent key is no error; the entries stay as they are.
    m_entries.removeIf([&](const Entry &e) { return e.first == key; });
}

QStringList Mapping::keys() const
{
    // Keys come out in the order of their first insertion.
    QStringList out;
    for (const auto &e : m_entries)
        out << e.first;
    return out;
}

} // namespace corvane
