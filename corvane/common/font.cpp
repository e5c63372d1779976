/*
 * Makes text fonts from the application font and keeps them in one table, so a repeated request
 * costs a hash lookup.
 */
#include "corvane/common/font.h"

#include "corvane/host.h"

#include <QGuiApplication>
#include <QHash>

namespace corvane {

QFont getFont(int pixelSize, QFont::Weight weight)
{
    static QHash<quint64, QFont> cache;
    // Size takes the high 32 bits and weight the low 32, so no two pairs share a key.
    const quint64 key = (quint64(quint32(pixelSize)) << 32) | quint32(weight);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QFont font = QGuiApplication::font();
    // QFont takes only sizes above zero, so 0 and -3 both become 1.
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    font.setWeight(weight);
    return *cache.insert(key, font);
}

namespace {
const bool registered = host::registerNames(QStringLiteral("corvane.common.font"), {QStringLiteral("getFont")});
} // namespace

} // namespace corvane
