#include "corvane/material/paper/test.h"

#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/material/styles.h"
#include "corvane/report.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// An invalid colour would paint as black: refused before anything is stored.
const QColor &checkedColor(const QColor &color, QStringView where)
{
    if (!color.isValid())
        throw corvane::ValueError(corvane::errorText(where, QStringLiteral("color must be a valid colour")));
    return color;
}

// The elevation a property write gives: an integer, or a real with no fraction, limited to
// one step beyond setElevation's range (any value beyond gives the same).
int propertyElevation(const QVariant &value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt)
        return int(std::clamp<qint64>(value.toLongLong(), -1, 25));
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double real = value.toDouble();
        if (std::isfinite(real) && real == std::trunc(real))
            return int(std::clamp(real, -1.0, 25.0));
    }
    const QString given = type == QMetaType::Double || type == QMetaType::Float
        ? QString::number(value.toDouble())
        : QLatin1String(value.metaType().name() ? value.metaType().name() : "none");
    throw corvane::TypeError(corvane::errorText(
        u"Paper.setElevation", QStringLiteral("value must be an integer or a whole number, got %1").arg(given)));
}

} // namespace

Paper::Paper(QWidget *parent)
    : Paper(Options{}, parent)
{
}

Paper::Paper(Options options, QWidget *parent)
    : QFrame(parent)
    , _elevation(options.elevation)
    , _color(checkedColor(options.color, u"Paper"))
    , _radius(options.radius)
    , _shadow_effect(new QGraphicsDropShadowEffect(this))
{
    // The constructor keeps the elevation as given; only the shadow's alpha is kept in range.
    applyShadow();
    setGraphicsEffect(_shadow_effect);
    applyStyleSheet();
}

int Paper::_blur_for_elevation(int elevation) const
{
    // In 64 bits: any int elevation, however large, gives a blur in range.
    return int(std::clamp<qint64>(3 * qint64(elevation), 4, 64));
}

void Paper::setElevation(int value)
{
    _elevation = qBound(0, value, 24);
    applyShadow();
}

void Paper::setElevationProperty(const QVariant &value)
{
    corvane::guarded(QStringLiteral("Paper.elevation"), [&] { setElevation(propertyElevation(value)); });
}

void Paper::setColor(const QColor &color)
{
    _color = checkedColor(color, u"Paper.setColor");
    applyStyleSheet();
}

void Paper::setColorProperty(const QColor &color)
{
    corvane::guarded(QStringLiteral("Paper.color"), [&] { setColor(color); });
}

void Paper::applyShadow()
{
    _shadow_effect->setBlurRadius(_blur_for_elevation(_elevation));
    _shadow_effect->setOffset(0, _elevation);
    _shadow_effect->setColor(QColor(0, 0, 0, int(std::clamp<qint64>(30 + 5 * qint64(_elevation), 0, 255))));
}

void Paper::applyStyleSheet()
{
    m_sheet.apply(this,
                  QStringLiteral("\n"
                                 "            QFrame {\n"
                                 "                background-color: %1;\n"
                                 "                border-radius: %2px;\n"
                                 "            }\n"
                                 "        ")
                      .arg(corvane::qssColor(_color))
                      .arg(_radius));
}

int paperDemoMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);

    auto *first = new Paper({.elevation = 1});
    first->setFixedSize(200, 100);
    layout->addWidget(first);

    auto *second = new Paper({.elevation = 12, .color = QColor(QStringLiteral("#FAFAFA"))});
    second->setFixedSize(200, 100);
    layout->addWidget(second);

    window.show();
    return app.exec();
}

CORVANE_MODULE(test, "corvane.material.paper.test")
{
    module.addClass<Paper>();
    module.setMain(&paperDemoMain);
}

// The package entry: the same function under the name PyInit___init__ (a name C++ reserves,
// so it is given as the symbol's assembler name).
extern "C" CORVANE_EXPORT const corvane::host::ModuleDescriptor *
corvane_paper_package_entry() __asm__("PyInit___init__");
extern "C" const corvane::host::ModuleDescriptor *corvane_paper_package_entry()
{
    return PyInit_test();
}
