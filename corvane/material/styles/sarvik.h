#pragma once

#include "corvane/export.h"

#include <QtCore/qobjectdefs.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "corvane/material/styles/sarvik_keys.inc"

namespace corvane {

// The table of style-prop keys and the style-sheet property names they stand for:
// QssValidKeys::borderRadius is "border-radius", QssValidKeys::bgcolor "background-color".
// The constants are compile-time; `entries` keeps the declaration order.
class CORVANE_EXPORT QssValidKeys
{
    Q_GADGET
public:
    QssValidKeys() = delete;

#define CORVANE_QSS_CONSTANT(key, value) static constexpr std::string_view key = value;
    CORVANE_QSS_VALID_KEYS(CORVANE_QSS_CONSTANT)
#undef CORVANE_QSS_CONSTANT

    struct Entry
    {
        std::string_view key;
        std::string_view value;
    };

#define CORVANE_QSS_ENTRY(key, value) Entry{#key, value},
    static constexpr std::array entries{CORVANE_QSS_VALID_KEYS(CORVANE_QSS_ENTRY)};
#undef CORVANE_QSS_ENTRY

    static constexpr std::size_t size() { return entries.size(); }

    // The property name of a key; none for a key the table does not have.
    static constexpr std::optional<std::string_view> find(std::string_view key)
    {
        for (const Entry &e : entries) {
            if (e.key == key)
                return e.value;
        }
        return std::nullopt;
    }
};

} // namespace corvane
