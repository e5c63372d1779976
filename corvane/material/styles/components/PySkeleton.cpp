// The theme's entry for Skeleton: the face under the pulse and the wave. A flat face
// without border; the animations paint over it.
#include "corvane/material/styles.h"

namespace corvane {
namespace {

Value skeletonStyles(const Palette &palette)
{
    const QString face = palette.isDark() ? QStringLiteral("rgba(255, 255, 255, 0.13)") : QStringLiteral("#ededed");
    return Mapping{
        {QStringLiteral("root"),
         Mapping{{QStringLiteral("backgroundColor"), face}, {QStringLiteral("border"), QStringLiteral("none")}}}};
}

const bool registered = registerThemeComponent(QStringLiteral("PySkeleton"), &skeletonStyles);

} // namespace
} // namespace corvane
