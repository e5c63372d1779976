#include "corvane/material/orvik/orvik_base.h"

#include "corvane/errors.h"
#include "corvane/host.h"

#include <QMetaProperty>

namespace {

QVariant toVariant(const QString &option, const corvane::Value &given)
{
    using corvane::Kind;
    const corvane::Value v = given.current();
    switch (v.kind()) {
    case Kind::Text: return v.text();
    case Kind::Integer: return v.integer();
    case Kind::Boolean: return v.boolean();
    case Kind::Real: return v.real();
    case Kind::Colour: return v.colour();
    case Kind::Widget: return QVariant::fromValue<QObject *>(v.widget());
    default:
        throw corvane::TypeError(QStringLiteral("MenuItemBase: option '%1' cannot take %2")
                                     .arg(option, corvane::kindName(v.kind())));
    }
}

} // namespace

MenuItemBase::MenuItemBase(const corvane::Mapping &options, QWidget *parent)
    : QPushButton(parent)
{
    for (const auto &[name, value] : options) {
        const int index = metaObject()->indexOfProperty(name.toUtf8().constData());
        if (index < 0 || !metaObject()->property(index).isWritable())
            throw corvane::TypeError(QStringLiteral("MenuItemBase: unexpected keyword option '%1'").arg(name));
        if (!metaObject()->property(index).write(this, toVariant(name, value)))
            throw corvane::TypeError(QStringLiteral("MenuItemBase: option '%1' refuses %2").arg(name, value.repr()));
    }
}

void MenuItemBase::setText(const corvane::Value &text)
{
    m_text.show(this, text, [this](const QString &shown) { QPushButton::setText(shown); });
}

void MenuItemBase::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
}

namespace {
const bool registered = corvane::host::registerNames(QStringLiteral("corvane.material.orvik.orvik_base"),
                                                     {QStringLiteral("MenuItemBase")});
} // namespace
