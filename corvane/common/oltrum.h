#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

namespace corvane {

// The application's settings, held in memory: each object starts from the framework's
// defaults and reads no files. `items` maps a setting's name to its value.
class CORVANE_EXPORT Settings
{
public:
    Settings();

    Mapping items;
};

} // namespace corvane
