#pragma once

#include "corvane/export.h"
#include "corvane/material/styles.h"
#include "corvane/value.h"

namespace corvane {

// Recursive merge of mappings: a key of `overrides` whose value is a mapping on both sides is
// merged into the base's mapping; any other value of `overrides` replaces the base's. The
// inputs are left as they are, so concurrent callers need no lock.
CORVANE_EXPORT Mapping deep_merge(const Mapping &base, const Mapping &overrides);
// Two mappings merged as above; otherwise `overrides` wins.
CORVANE_EXPORT Value deep_merge(const Value &base, const Value &overrides);
// A theme's components with an override mapping keyed like them: each override entry (a
// mapping such as {"styles": {...}}) is merged into that component's entry, or becomes a new
// one. Raises TypeError for an override entry that is not a mapping.
CORVANE_EXPORT Components deep_merge(const Components &components, const Mapping &overrides);

} // namespace corvane
