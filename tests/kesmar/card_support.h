#pragma once

// What the card header, card content and group box tests share.

#include "corvane/material/styles.h"

#include <QLayout>
#include <QList>
#include <QString>
#include <QWidget>

namespace cards {

// The card parts' sheet, built from its pieces: a line break, 16 blanks, "#", the name, " {",
// a line break, 20 blanks, the root declarations, a line break, 20 blanks, the override, a
// line break, 16 blanks, "}", a line break and 12 blanks.
inline QString cardSheet(const QString &name, const QString &root, const QString &sx)
{
    return "\n" + QString(16, ' ') + "#" + name + " {" + "\n" + QString(20, ' ') + root + "\n" + QString(20, ' ') + sx
        + "\n" + QString(16, ' ') + "}" + "\n" + QString(12, ' ');
}

// The "root" declarations of a component in the theme in effect.
inline QString rootQss(const QString &component)
{
    return corvane::get_qss_style(corvane::useTheme()->components.at(component).get("styles")["root"]);
}

// The widgets of a layout, in order (none for no layout).
inline QList<QWidget *> itemsOf(const QLayout *layout)
{
    QList<QWidget *> widgets;
    for (int i = 0; layout && i < layout->count(); ++i)
        widgets << layout->itemAt(i)->widget();
    return widgets;
}

} // namespace cards
