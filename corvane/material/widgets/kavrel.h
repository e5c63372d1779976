#pragma once

#include "corvane/export.h"

#include <QObject>

class QAbstractScrollArea;

namespace corvane {

// A helper object that a scroll area can own, for the framework's scrolling behaviour. The
// table view's modules bind the name; nothing in the library attaches one yet.
class CORVANE_EXPORT SmoothScrollDelegate : public QObject
{
    Q_OBJECT
public:
    // The delegate is a child of `area`, which owns it.
    explicit SmoothScrollDelegate(QAbstractScrollArea *area);

    QAbstractScrollArea *area() const;
};

} // namespace corvane
