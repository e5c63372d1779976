#pragma once

#include "corvane/export.h"
#include "corvane/material/textprop.h"
#include "corvane/value.h"

#include <QLabel>
#include <QStringList>

// A text label in one style of the Material type scale ("h1" to "h6", "subtitle1",
// "subtitle2", "body1", "body2", "button", "caption", "overline").
class CORVANE_EXPORT Typography : public QLabel
{
    Q_OBJECT
public:
    struct Options
    {
        corvane::Value text = ""; // text, a translatable callable, a State (followed) or none
        QString variant = QStringLiteral("body1");
    };

    static const QStringList VALID_VARIANTS;

    explicit Typography(QWidget *parent = nullptr);
    // Raises ValueError for a variant outside VALID_VARIANTS.
    explicit Typography(Options options, QWidget *parent = nullptr);

    void setText(const corvane::Value &text);
    corvane::Value textValue() const { return m_text.value(); }
    QString variant() const { return m_variant; }

private:
    void retranslate();

    corvane::TextProp m_text;
    QString m_variant;
};
