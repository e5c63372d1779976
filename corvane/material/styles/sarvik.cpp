/*
 * Checks the key table's size at compile time and registers its class with the module.
 */
#include "corvane/material/styles/sarvik.h"

#include "corvane/host.h"

static_assert(corvane::QssValidKeys::size() == 115);

CORVANE_MODULE(sarvik, "corvane.material.styles.sarvik")
{
    module.addClass(QStringLiteral("QssValidKeys"), &corvane::QssValidKeys::staticMetaObject);
}
