#include "corvane/material/pilvar/velmor.h"

#include "corvane/errors.h"
#include "corvane/host.h"

#include <QMetaProperty>
#include <QWidget>

namespace corvane {

namespace {

QVariant propertyValue(const QString &name, const Value &value)
{
    switch (value.kind()) {
    case Kind::Text: return value.text();
    case Kind::Integer: return value.integer();
    case Kind::Boolean: return value.boolean();
    case Kind::Real: return value.real();
    case Kind::Colour: return value.colour();
    default:
        throw TypeError(QStringLiteral("TFInputBase._setUpUi: option '%1' cannot take %2").arg(name, kindName(value.kind())));
    }
}

} // namespace

void TFInputBase::_setUpUi(const Mapping &kwargs)
{
    QWidget *input = inputWidget();
    const QMetaObject *meta = input->metaObject();
    for (const auto &[name, value] : kwargs) {
        const QByteArray utf8 = name.toUtf8();
        const int index = meta->indexOfProperty(utf8.constData());
        if (index < 0 || !meta->property(index).isWritable())
            throw TypeError(QStringLiteral("TFInputBase._setUpUi: unexpected keyword option '%1'").arg(name));
        if (!meta->property(index).write(input, propertyValue(name, value)))
            throw TypeError(QStringLiteral("TFInputBase._setUpUi: option '%1' refuses %2").arg(name, value.repr()));
    }
}

void TFInputBase::enterEvent(QEnterEvent *)
{
    m_hovered = true;
}

void TFInputBase::leaveEvent(QEvent *)
{
    m_hovered = false;
}

void TFInputBase::mousePressEvent(QMouseEvent *)
{
    m_pressed = true;
}

void TFInputBase::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
}

void TFInputBase::focusInEvent(QFocusEvent *)
{
    m_focused = true;
}

void TFInputBase::focusOutEvent(QFocusEvent *)
{
    m_focused = false;
}

namespace {
const bool registered = host::registerNames(QStringLiteral("corvane.material.pilvar.velmor"),
                                            {QStringLiteral("TFInputBase")});
} // namespace

} // namespace corvane
