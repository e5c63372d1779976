#pragma once

// What the card header, card content and group box tests share.

#include "corvane/material/styles.h"

#include <QColor>
#include <QImage>
#include <QLayout>
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdlib>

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

// The pixel of `area` farthest from `surface`: the core of the glyphs drawn there.
inline QColor inkOf(const QImage &image, const QRect &area, const QColor &surface)
{
    QColor farthest = surface;
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = std::abs(c.red() - surface.red()) + std::abs(c.green() - surface.green())
                + std::abs(c.blue() - surface.blue());
            if (d > best) {
                best = d;
                farthest = c;
            }
        }
    }
    return farthest;
}

// Shows a window whose layouts are already in place: laid out only once shown, they would set
// the shown window's minimum size, which the offscreen platform warns it cannot pass on.
inline void showLaidOut(QWidget *window)
{
    window->ensurePolished();
    // The innermost layouts first: each sizes the widgets the one around it holds.
    const QList<QLayout *> layouts = window->findChildren<QLayout *>();
    for (auto it = layouts.rbegin(); it != layouts.rend(); ++it)
        (*it)->activate();
    window->show();
}

// The height of what is drawn in `area`, from its first row holding a pixel other than
// `background` to its last (0 for nothing).
inline int inkHeight(const QImage &image, const QRect &area, const QColor &background)
{
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != background) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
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
