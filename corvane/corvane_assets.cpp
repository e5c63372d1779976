/*
 * Registers the asset table's name with the host at library load.
 */
#include "corvane/corvane_assets.h"

#include "corvane/host.h"

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.corvane_assets"), {QStringLiteral("CORVANE_ASSETS")});
} // namespace
