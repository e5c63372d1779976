/*
 * Gives each new Settings object its own set of default entries.
 */
#include "corvane/common/oltrum.h"

#include "corvane/host.h"

namespace corvane {

// Readers must spell the keys exactly as here; the values differ in kind: text, boolean and list.
Settings::Settings()
    : items{{QStringLiteral("app_name"), QStringLiteral("corvane")},
            {QStringLiteral("custom_title_bar"), true},
            {QStringLiteral("startup_size"), List{1200, 720}},
            {QStringLiteral("minimum_size"), List{960, 540}}}
{
}

namespace {
const bool registered = host::registerNames(QStringLiteral("corvane.common.oltrum"), {QStringLiteral("Settings")});
} // namespace

} // namespace corvane
