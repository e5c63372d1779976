/*
 * Gives two empty widgets the size policies that absorb a layout's spare space, and registers
 * their names during static initialisation.
 */
#include "corvane/material/spacer.h"

#include "corvane/host.h"

HSpacer::HSpacer(QWidget *parent)
    : QWidget(parent)
{
    // Minimum takes the zero size hint as its floor, so the spacer never makes its row taller.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

VSpacer::VSpacer(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
}

namespace {
const bool registered = corvane::host::registerNames(QStringLiteral("corvane.material.spacer"),
                                                     {QStringLiteral("HSpacer"), QStringLiteral("VSpacer")});
} // namespace
