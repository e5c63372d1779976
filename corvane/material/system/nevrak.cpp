#include "corvane/material/system/nevrak.h"

#include "corvane/host.h"

#include <QColor>

#include <algorithm>

namespace corvane {

namespace {

QString rgbaText(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

} // namespace

QString alpha(const QString &colour, double opacity)
{
    QColor c(colour);
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return rgbaText(c);
}

QString lighten_hex(const QString &colour, double amount)
{
    const QColor c(colour);
    const double t = std::clamp(amount, 0.0, 1.0);
    const auto towardsWhite = [t](int channel) { return int(channel + (255 - channel) * t + 0.5); };
    QColor mixed(towardsWhite(c.red()), towardsWhite(c.green()), towardsWhite(c.blue()));
    mixed.setAlphaF(c.alphaF());
    return rgbaText(mixed);
}

namespace {
const bool registered = host::registerNames(QStringLiteral("corvane.material.system.nevrak"),
                                            {QStringLiteral("alpha"), QStringLiteral("lighten_hex")});
} // namespace

} // namespace corvane
