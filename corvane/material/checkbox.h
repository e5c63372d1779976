#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

#include <QCheckBox>
#include <QStringList>

// A small Material check box, painted by us. `checked` is a boolean or a corvane::State of a
// boolean, which the box then follows for its whole life. `onChange` is called with the new
// checked state (a boolean) when the user toggles the box, and never when its State changes.
class CORVANE_EXPORT Checkbox : public QCheckBox
{
    Q_OBJECT
public:
    struct Options
    {
        corvane::Value checked = false; // a boolean or a State
        QString size = QStringLiteral("medium");
        QString color = QStringLiteral("primary");
        corvane::Value onChange = {}; // a callable of the new state, or none
    };

    static const QStringList VALID_SIZES;  // "small" (16 px box), "medium" (20 px box)
    static const QStringList VALID_COLORS; // the theme tone a checked box is filled with

    explicit Checkbox(QWidget *parent = nullptr);
    // Raises TypeError for a `checked` that is neither a boolean nor a State, or an
    // `onChange` that is not callable; ValueError for an unknown size or colour.
    explicit Checkbox(Options options, QWidget *parent = nullptr);

    QString size() const { return m_size; }
    QString color() const { return m_color; }
    int boxSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    void showValue(const corvane::Value &value);

    QString m_size;
    QString m_color;
    corvane::Value m_onChange;
};
