#pragma once

#include "corvane/export.h"
#include "corvane/material/widgetkit.h"
#include "corvane/strict.h"

#include <QColor>
#include <QFrame>
#include <QVariant>

#include <concepts>

class QGraphicsDropShadowEffect;

// An elevated surface: a frame with a background colour, a corner radius and a drop shadow
// that grows with its elevation. It stands on Qt and the shared widget helpers alone.
class CORVANE_EXPORT Paper : public QFrame
{
    Q_OBJECT
    // Written through the property system (setProperty, an application's sheet with
    // "qproperty-elevation: 5"), the elevation is an integer or a whole real (a sheet's numbers
    // are reals) and is limited as setElevation limits it; the colour must be valid. A write
    // never throws (it runs inside Qt's polish, say): a refused value is reported and the
    // previous one kept. The property is QVariant-typed to see the value before Qt converts it.
    Q_PROPERTY(QVariant elevation READ elevationProperty WRITE setElevationProperty)
    Q_PROPERTY(QColor color READ getColor WRITE setColorProperty)

public:
    struct Options
    {
        corvane::Int elevation = 1;
        QColor color = QColor(QStringLiteral("#FFFFFF"));
        corvane::Int radius = 8;
    };

    explicit Paper(QWidget *parent = nullptr);
    explicit Paper(Options options, QWidget *parent = nullptr);

    int _blur_for_elevation(int elevation) const;
    template <class T>
        requires(!std::same_as<T, int>)
    int _blur_for_elevation(T) const = delete;

    int getElevation() const { return _elevation; }
    void setElevation(int value);
    template <class T>
        requires(!std::same_as<T, int>)
    void setElevation(T) = delete;

    QColor getColor() const { return _color; }
    // Raises ValueError for an invalid colour (it would paint black), and changes nothing.
    void setColor(const QColor &color);

    int radius() const { return _radius; }
    QGraphicsDropShadowEffect *shadowEffect() const { return _shadow_effect; }

private:
    QVariant elevationProperty() const { return _elevation; }
    void setElevationProperty(const QVariant &value);
    void setColorProperty(const QColor &color);
    void applyShadow();
    void applyStyleSheet();

    int _elevation;
    QColor _color;
    int _radius;
    QGraphicsDropShadowEffect *_shadow_effect;
    corvane::OwnStyleSheet m_sheet; // setColor with the same colour parses nothing
};

// The demo program: a window with two papers, elevation 1 and 12.
CORVANE_EXPORT int paperDemoMain(int argc, char **argv);
