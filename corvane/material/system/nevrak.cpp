/*
 * Parses colour texts with QColor, changes opacity or channels, and writes both results through
 * rgbaText.
 */
#include "corvane/material/system/nevrak.h"

#include "corvane/host.h"

#include <QColor>

#include <algorithm>

namespace corvane {

namespace {

QString rgbaText(const QColor &c, double opacity)
{
    // Four significant digits at most: an alpha byte of 128 (0.50196) becomes 0.502.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(opacity, 'g', 4));
}

} // namespace

QString alpha(const QString &colour, double opacity)
{
    return rgbaText(QColor(colour), std::clamp(opacity, 0.0, 1.0));
}

QString lighten_hex(const QString &colour, double amount)
{
    const QColor c(colour);
    const double t = std::clamp(amount, 0.0, 1.0);
    // Adding 0.5 makes the truncating cast round: channel 100 at t 0.25 gives 138.75, so 139.
    const auto towardsWhite = [t](int channel) { return int(channel + (255 - channel) * t + 0.5); };
    // The mixed QColor is opaque, so the source's alpha is passed separately.
    return rgbaText(QColor(towardsWhite(c.red()), towardsWhite(c.green()), towardsWhite(c.blue())), c.alphaF());
}

namespace {
const bool registered = host::registerNames(QStringLiteral("corvane.material.system.nevrak"),
                                            {QStringLiteral("alpha"), QStringLiteral("lighten_hex")});
} // namespace

} // namespace corvane
