#include "corvane/application.h"

#include <QPointer>
#include <QVariant>

namespace corvane {

namespace {

// GUI thread only, like every widget it points at.
QPointer<QWidget> &mainWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}

// Kept on the window itself, so that any top-level widget can serve as main window.
constexpr char dragPosProperty[] = "dragPos";

} // namespace

void setMainWindow(QWidget *window)
{
    mainWindowSlot() = window;
}

QWidget *mainWindow()
{
    return mainWindowSlot().data();
}

std::optional<QPoint> dragPos(const QWidget *window)
{
    const QVariant v = window ? window->property(dragPosProperty) : QVariant();
    if (v.metaType().id() != QMetaType::QPoint)
        return std::nullopt;
    return v.toPoint();
}

void setDragPos(QWidget *window, const QPoint &globalPos)
{
    window->setProperty(dragPosProperty, globalPos);
}

} // namespace corvane
