#pragma once

#include "corvane/export.h"
#include "corvane/material/pilvar/velmor.h"
#include "corvane/material/styles.h"
#include "corvane/value.h"

#include <QLineEdit>
#include <QList>

#include <optional>

// The single-line input of the text field. Its placeholder comes from `label` (text, a
// translatable callable, a corvane::State or none) through getTranslatedText: it is cleared while
// the field has focus, comes back when the focus leaves an empty field, and is set afresh at a
// language change and, for a State label, at each change of the label's value, focused or not.
// `children` are laid out in a row at the field's end, inside its frame; the room they take
// (kept as they resize, show or hide) is the field's right text margin, so that its text stays
// clear of them, and the room before them is the field's, for clicks as for text. Every text
// change, typed or set by the program, is reported to `onChange`. `sx`, `variant`, `size` and
// `asynRenderQss` are kept for the text field around the input; the line edit builds no sheet
// and does not follow the theme. A label callable that deletes the field ends the routine that
// ran it.
class CORVANE_EXPORT TFLineEdit
    : public QLineEdit
    , public corvane::TFInputBase
{
    Q_OBJECT
public:
    struct Options
    {
        corvane::Value label = {};
        corvane::Value onChange = {}; // a callable taking the new text, or none
        std::optional<QList<QWidget *>> children = std::nullopt;
        corvane::Value sx = {};
        QString variant = QStringLiteral("outlined");
        QString size = QStringLiteral("medium");
        corvane::Value asynRenderQss = false;
        // Further options, handed to the mix-in's _setUpUi: each is written to the line edit's
        // Qt property of that name ("text", "maxLength", "readOnly", ...).
        corvane::Mapping extra = {};
    };

    explicit TFLineEdit(QWidget *parent = nullptr);
    // Raises TypeError for a truthy onChange that is not callable and for an extra option the
    // line edit has no property for, ValueError for a null child or one that is the line edit
    // itself or one of its ancestors. Nothing of the application's is placed when construction
    // fails.
    explicit TFLineEdit(Options options, QWidget *parent = nullptr);

    QWidget *inputWidget() override { return this; }

    // Sets the placeholder to the label's display text; the slot of the language change and of a
    // State label's change (what those signals carry is not passed on).
    void _set_placer_holder_text();

    // The options as given (a State label stays the State).
    std::optional<QList<QWidget *>> _children;
    corvane::Value _label;
    corvane::Value _onChange;
    corvane::Value _sx;
    QString _variant;
    QString _size;
    corvane::Value _asynRenderQss;
    corvane::ThemePtr theme; // the theme while the line edit was built

Q_SIGNALS:
    // For the text field around the input; the line edit itself never emits it.
    void updateStyleSheet(const corvane::Value &value);

protected:
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void _init_ui();
};
