#pragma once

// A container that lays out its children in a row or a column.
//
//   auto *toolbar = new Box({.children = {checkbox, new HSpacer, button},
//                            .direction = "row",
//                            .sx = corvane::Mapping{{"background-color", "#e3f2fd"}}},
//                           parent);
//
//   Options, in this order:
//     children   the widgets to lay out, in list order; the box becomes their Qt parent.
//                A null entry, the box itself or one of its ancestors raises ValueError.
//     direction  "row" lays them out side by side (a QHBoxLayout); anything else, a column
//                (a QVBoxLayout).
//     sx         a style applied to the box once, when it is built: a style mapping (keys in
//                style-sheet or camel case) becomes a rule for the box's own name; a callable
//                is called and its mapping converted so, its text used; finished style-sheet
//                text is used as it stands; none gives nothing. Other kinds (a State among them: the
//                box would not follow it) raise TypeError.
//   QBoxLayout *boxLayout() const;   the layout (no margins; the style's spacing)
//   QString direction() const;       "row" or "column"
//
// The box names itself with a new UUID and selects that name in its sheet; the sheet does
// not follow theme changes.

#include "corvane/export.h"
#include "corvane/value.h"

#include <QFrame>
#include <QList>

class QBoxLayout;

class CORVANE_EXPORT Box : public QFrame
{
    Q_OBJECT
public:
    struct Options
    {
        QList<QWidget *> children = {};
        QString direction = QStringLiteral("column");
        corvane::Value sx = {};
    };

    explicit Box(QWidget *parent = nullptr);
    explicit Box(Options options, QWidget *parent = nullptr);

    QBoxLayout *boxLayout() const { return m_layout; }
    QString direction() const { return m_row ? QStringLiteral("row") : QStringLiteral("column"); }

private:
    QBoxLayout *m_layout;
    bool m_row;
};
