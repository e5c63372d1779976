/*
 * Keeps an icon key and an optional colour, both checked before they are stored, and builds a
 * QIcon from them on request. The setters emit changed only when the stored text differs, which
 * tells whoever shows the icon to ask for it again.
 */
#include "corvane/material/gorlin.h"

#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/material/icons.h"
#include "corvane/material/styles.h"
#include "corvane/props.h"

#include <QGuiApplication>

namespace {

QColor checkedColor(const QString &color)
{
    const QColor c = corvane::toColor(color);
    if (!c.isValid())
        throw corvane::ValueError(corvane::errorText(u"Iconify", QStringLiteral("'%1' is no colour").arg(color)));
    return c;
}

} // namespace

Iconify::Iconify(Options options, QObject *parent)
    : QObject(parent)
{
    corvane::icons::svg(options.key); // raises the registry's KeyError for an unknown key
    if (!options.color.isEmpty())
        checkedColor(options.color);
    m_key = options.key;
    m_color = options.color;
}

void Iconify::setColor(const QString &color)
{
    if (!color.isEmpty())
        checkedColor(color);
    // Compared as text: going from "red" to "#ff0000" still emits changed, though the colour is
    // the same.
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT changed();
}

QIcon Iconify::qIcon() const
{
    return qIcon(QGuiApplication::palette());
}

QIcon Iconify::qIcon(const QPalette &palette) const
{
    // The palette is read at each call, so an icon without its own colour takes that of the
    // palette passed in.
    return corvane::icons::icon(m_key, m_color.isEmpty() ? palette.color(QPalette::ButtonText) : checkedColor(m_color));
}

void Iconify::changeSvg(const QString &key)
{
    corvane::icons::svg(key);
    if (key == m_key)
        return;
    m_key = key;
    Q_EMIT changed();
}

PyIconify::PyIconify(Options options, QObject *parent)
    : Iconify(std::move(options), parent)
{
}

namespace {
const bool registered = corvane::host::registerNames(QStringLiteral("corvane.material.gorlin"),
                                                     {QStringLiteral("PyIconify"), QStringLiteral("Iconify")});
} // namespace
