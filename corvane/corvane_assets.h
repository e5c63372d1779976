#pragma once

// The framework's asset table: icon keys of the shared icon registry
// (corvane/material/icons.h), usable wherever a key is asked for.
//
//   new PyIconify({.key = corvane::CORVANE_ASSETS.ICONS.TRASH});

#include <QString>

namespace corvane {

struct CorvaneAssets
{
    struct Icons
    {
        QLatin1StringView TRASH{"corvane:trash"};
    } ICONS;
};

inline constexpr CorvaneAssets CORVANE_ASSETS{};

} // namespace corvane
