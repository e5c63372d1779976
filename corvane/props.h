#pragma once

// The props of a widget, declared once each in a table.
//
// A widget lists its props in one X-macro, in constructor order, next to its class:
//
//   #define CORVANE_SKELETON_PROPS(X)                            (a backslash ends each line)
//       X(set, animation, "pulse", unchecked)
//       X(plain, height, {}, none, State, Integer, Text, None)
//       X(plain, duration, 1500, none, State, Integer)
//
// A row is `X(form, name, default, check, kinds...)`:
// - `name`: the option, the stored member `_name`, the setter `_set_name`, the getter `_get_name`
//   and the validated parameter "name";
// - `default`: the option's default (parenthesise one that holds a top-level comma);
// - `check`: `none`, a `VALID_` list of the class, a predicate of the class (`bool(const Value &)`),
//   or `unchecked` for a prop that stores anything (then no kinds follow);
// - `kinds`: the accepted kinds, `State` first (corvane::Kind's enumerators).
// `form` says which accessors the table writes:
// - `plain`: both; the setter validates, then stores the value as given (a State always passes),
//   the getter returns its current value (a State's value at the moment of reading);
// - `set`: the getter only; the class writes the setter, which validates first with
//   `propChecks().name(value)` and then does more than store;
// - `get`: the setter only; the class writes the getter;
// - `as`, with the columns `(name, stem, param, default, check, kinds...)`: a prop whose setter
//   is spelt differently from its option: the table writes the setter `_set_stem`, validated as
//   `param` (text); a getter, if the prop has one, is written by the class.
//
// The class then expands the table four times:
//
//   struct Options { CORVANE_PROP_OPTIONS(CORVANE_SKELETON_PROPS) corvane::Mapping extra = {}; };
//   CORVANE_PROP_ACCESSORS(CORVANE_SKELETON_PROPS)   // public
//   CORVANE_PROP_STORAGE(CORVANE_SKELETON_PROPS)     // private: members, checks, setProps
//
// and its source file once, which makes the checks (once, at first use) with the widget's
// dotted name for the validation's errors:
//
//   CORVANE_PROP_CHECKS(Skeleton, "corvane.material.skeleton", CORVANE_SKELETON_PROPS)
//
// The constructor calls `setProps(options)`: every setter, in table order.

#include "corvane/errors.h"
#include "corvane/export.h"
#include "corvane/material/utils/brisel.h"
#include "corvane/value.h"

#include <optional>

namespace corvane {

namespace prop {

// The check column's two words.
struct NoCheck
{};
struct Unchecked
{};
inline constexpr NoCheck none{};
inline constexpr Unchecked unchecked{};

using Predicate = bool (*)(const Value &);

// One prop's validation, made once per class through the framework's _validate_param; a prop
// declared `unchecked` takes anything.
class CORVANE_EXPORT Check
{
public:
    // Where a prop is: its class, the widget's dotted name, its setter's stem and its parameter.
    struct Site
    {
        const char *className;
        const char *filePath;
        const char *stem;
        const char *param;
    };

    Check(Site site, QList<Kind> kinds, NoCheck);
    Check(Site site, QList<Kind> kinds, const List &valid);
    Check(Site site, QList<Kind> kinds, Predicate predicate);
    Check(Site site, QList<Kind> kinds, Unchecked);

    // Raises ValidationError ("<Class>._set_<stem>: ...") for a refused value.
    void operator()(const Value &value) const
    {
        if (m_validator)
            m_validator->check(value);
    }

private:
    Check(Site site, QList<Kind> kinds, std::optional<List> valid, Predicate predicate);
    std::optional<ParamValidator> m_validator;
};

} // namespace prop
} // namespace corvane

// ---- the table's expansions ----
// Each row is normalised to (accessors, option, stem, param, default, check, kinds...) first.

#define CORVANE_PROP_ROW_plain(name, def, check, ...) (both, name, name, #name, def, check, __VA_ARGS__)
#define CORVANE_PROP_ROW_set(name, def, check, ...) (getter, name, name, #name, def, check, __VA_ARGS__)
#define CORVANE_PROP_ROW_get(name, def, check, ...) (setter, name, name, #name, def, check, __VA_ARGS__)
#define CORVANE_PROP_ROW_as(name, stem, param, def, check, ...) (setter, name, stem, param, def, check, __VA_ARGS__)
#define CORVANE_PROP_APPLY(macro, row) macro row

#define CORVANE_PROP_OPTION(form, ...) CORVANE_PROP_APPLY(CORVANE_PROP_OPTION_ROW, CORVANE_PROP_ROW_##form(__VA_ARGS__))
#define CORVANE_PROP_OPTION_ROW(acc, name, stem, param, def, ...) corvane::Value name = def;

#define CORVANE_PROP_MEMBER(form, ...) CORVANE_PROP_APPLY(CORVANE_PROP_MEMBER_ROW, CORVANE_PROP_ROW_##form(__VA_ARGS__))
#define CORVANE_PROP_MEMBER_ROW(acc, name, ...) corvane::Value _##name;

#define CORVANE_PROP_CHECK_MEMBER(form, ...)                                                                           \
    CORVANE_PROP_APPLY(CORVANE_PROP_CHECK_MEMBER_ROW, CORVANE_PROP_ROW_##form(__VA_ARGS__))
#define CORVANE_PROP_CHECK_MEMBER_ROW(acc, name, ...) corvane::prop::Check name;

#define CORVANE_PROP_MAKE_CHECK(form, ...)                                                                             \
    CORVANE_PROP_APPLY(CORVANE_PROP_MAKE_CHECK_ROW, CORVANE_PROP_ROW_##form(__VA_ARGS__))
#define CORVANE_PROP_MAKE_CHECK_ROW(acc, name, stem, param, def, check, ...)                                           \
    corvane::prop::Check({className, filePath, #stem, param}, {__VA_ARGS__}, check),

#define CORVANE_PROP_INIT(form, ...) CORVANE_PROP_APPLY(CORVANE_PROP_INIT_ROW, CORVANE_PROP_ROW_##form(__VA_ARGS__))
#define CORVANE_PROP_INIT_ROW(acc, name, stem, ...) _set_##stem(options.name);

#define CORVANE_PROP_ACCESSOR(form, ...)                                                                               \
    CORVANE_PROP_APPLY(CORVANE_PROP_ACCESSOR_ROW, CORVANE_PROP_ROW_##form(__VA_ARGS__))
#define CORVANE_PROP_ACCESSOR_ROW(acc, name, stem, ...) CORVANE_PROP_ACCESSOR_##acc(name, stem)
#define CORVANE_PROP_ACCESSOR_both(name, stem)                                                                         \
    CORVANE_PROP_ACCESSOR_setter(name, stem) CORVANE_PROP_ACCESSOR_getter(name, stem)
#define CORVANE_PROP_ACCESSOR_setter(name, stem)                                                                       \
    void _set_##stem(const corvane::Value &value)                                                                      \
    {                                                                                                                  \
        propChecks().name(value);                                                                                      \
        _##name = value;                                                                                               \
    }
#define CORVANE_PROP_ACCESSOR_getter(name, stem)                                                                       \
    corvane::Value _get_##stem() const                                                                                 \
    {                                                                                                                  \
        return _##name.current();                                                                                      \
    }

// The Options fields, each with its default.
#define CORVANE_PROP_OPTIONS(TABLE) TABLE(CORVANE_PROP_OPTION)
// The setters and getters the table writes (public).
#define CORVANE_PROP_ACCESSORS(TABLE) TABLE(CORVANE_PROP_ACCESSOR)
// The stored members, the checks and setProps (private).
#define CORVANE_PROP_STORAGE(TABLE)                                                                                    \
    TABLE(CORVANE_PROP_MEMBER)                                                                                         \
    struct PropChecks                                                                                                  \
    {                                                                                                                  \
        TABLE(CORVANE_PROP_CHECK_MEMBER)                                                                               \
    };                                                                                                                 \
    static const PropChecks &propChecks();                                                                             \
    void setProps(const Options &options)                                                                              \
    {                                                                                                                  \
        TABLE(CORVANE_PROP_INIT)                                                                                       \
    }

// In the widget's source file: makes the checks once, at their first use.
#define CORVANE_PROP_CHECKS(Class, dottedName, TABLE)                                                                  \
    const Class::PropChecks &Class::propChecks()                                                                       \
    {                                                                                                                  \
        using enum corvane::Kind;                                                                                      \
        using corvane::prop::none;                                                                                     \
        using corvane::prop::unchecked;                                                                                \
        [[maybe_unused]] static constexpr const char *className = #Class;                                              \
        [[maybe_unused]] static constexpr const char *filePath = dottedName;                                           \
        (void)none; /* a table may use neither word */                                                                 \
        (void)unchecked;                                                                                               \
        static const PropChecks checks{TABLE(CORVANE_PROP_MAKE_CHECK)};                                                \
        return checks;                                                                                                 \
    }
