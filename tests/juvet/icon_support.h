#pragma once

// Helpers for the list item icon tests: themes with a root of the test's own and the sheet
// layout.

#include "corvane/material/list/juvet.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <functional>

namespace juvettest {

using namespace corvane;
using namespace corvane::testkit;

// The light theme with its "PyListItemIcon" root replaced.
inline ThemePtr themeWithRoot(std::function<Value(const Value &)> root, const Palette &palette = lightPalette())
{
    return themeWith(QStringLiteral("PyListItemIcon"), Mapping{{"root", Callable::from(std::move(root))}}, palette);
}

// An icon's sheet: the theme rule and the sx rule on lines of their own.
inline QString sheet(const QString &themeRule, const QString &sxRule = QString())
{
    return "\n" + QString(12, ' ') + themeRule + "\n" + QString(12, ' ') + sxRule + "\n" + QString(8, ' ');
}

// The built-in theme's rule for an icon without a colour option.
inline QString defaultRule(const QString &selector, const Palette &palette = lightPalette())
{
    return selector + " { min-width: 36px; color: " + palette.text.secondary + "; background-color: transparent; }";
}

} // namespace juvettest
