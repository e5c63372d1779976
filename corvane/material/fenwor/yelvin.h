#pragma once

#include "corvane/export.h"

#include <QString>
#include <QWidget>

class QFrame;

// A vertical divider for a title bar: a line one pixel wide in `color`, centred in a strip
// 20 pixels wide, 5 pixels short of the top and bottom. Mouse events over the line reach the
// divider itself.
class CORVANE_EXPORT PyDiv : public QWidget
{
    Q_OBJECT
public:
    explicit PyDiv(const QString &color, QWidget *parent = nullptr);

    QString color() const { return m_color; }
    QFrame *frame_line = nullptr;

private:
    QString m_color;
};
