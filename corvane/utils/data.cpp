/*
 * Merges nested mappings by mutual recursion: the Mapping overload hands each override to the
 * Value overload, which calls back when both sides are mappings.
 */
#include "corvane/utils/data.h"

#include "corvane/errors.h"
#include "corvane/host.h"

namespace corvane {

Mapping deep_merge(const Mapping &base, const Mapping &overrides)
{
    Mapping merged = base;
    // Base {a: {x: 1}, b: 2} with overrides {a: {y: 3}} gives {a: {x: 1, y: 3}, b: 2}.
    for (const auto &[key, value] : overrides)
        merged.set(key, deep_merge(merged.value(key), value));
    return merged;
}

Value deep_merge(const Value &base, const Value &overrides)
{
    if (base.is(Kind::Mapping) && overrides.is(Kind::Mapping))
        return deep_merge(base.mapping(), overrides.mapping());
    // Lists are replaced whole, not joined, and an override of none replaces the base's value too.
    return overrides;
}

Components deep_merge(const Components &components, const Mapping &overrides)
{
    Components merged = components;
    for (const auto &[key, entry] : overrides) {
        if (!entry.is(Kind::Mapping))
            throw TypeError(QStringLiteral("deep_merge: override of component '%1' must be a mapping, got %2")
                                .arg(key, kindName(entry.kind())));
        const Mapping base = components.contains(key) ? components.at(key).data() : Mapping();
        merged.insert(key, ComponentEntry(deep_merge(base, entry.mapping())));
    }
    return merged;
}

namespace {
const bool registered = host::registerNames(QStringLiteral("corvane.utils.data"), {QStringLiteral("deep_merge")});
} // namespace

} // namespace corvane
