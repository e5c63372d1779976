#pragma once

#include "corvane/export.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/value.h"

#include <QFrame>

#include <optional>

class QLabel;

// The props, in constructor order (the form of a row: corvane/props.h).
#define CORVANE_CARDCONTENT_PROPS(X)                                                                                   \
    X(plain, children, {}, unchecked)                                                                                  \
    X(plain, classes, {}, none, State, Mapping, None)                                                                  \
    X(plain, component, {}, unchecked)                                                                                 \
    X(plain, variant, "main", none, State, Text)                                                                       \
    X(plain, direction, "column", VALID_DIRECTIONS, State, Text)                                                       \
    X(plain, sx, {}, none, State, Mapping, Callable, Text, None)                                                       \
    X(set, height, {}, none, State, Integer, None) /* stored only: no size is set */                                   \
    X(plain, text, {}, none, State, Text, Callable, None)

// The body of a card: the widgets of a `children` list in a column ("column", packed at the
// top) or a row ("row", packed at the left), or else one label showing `text` (plain,
// translatable or a State's value), set again at every language change. Its sheet is the
// theme's "PyCardContent" root plus its `sx`, rebuilt at every theme change. The content is
// built once: later setters store only (a new `sx` shows at the next theme change, a new `text`
// at the next language change).
class CORVANE_EXPORT CardContent : public QFrame
{
    Q_OBJECT
public:
    using Value = corvane::Value;

    struct Options
    {
        CORVANE_PROP_OPTIONS(CORVANE_CARDCONTENT_PROPS)
        // Further options, written to the frame's Qt properties of the same name (an objectName
        // given here is kept; without one the frame names itself with a UUID).
        corvane::Mapping extra = {};
    };

    static const corvane::List VALID_DIRECTIONS; // "column", "row"

    explicit CardContent(QWidget *parent = nullptr);
    // Raises the validation's error for a refused prop, ValueError for a negative height and
    // for a child that is the content itself or one of its ancestors, TypeError for a child that
    // is no widget, and a lookup error for a theme without the entry. Nothing of the
    // application's is placed when construction fails.
    explicit CardContent(Options options, QWidget *parent = nullptr);

    CORVANE_PROP_ACCESSORS(CORVANE_CARDCONTENT_PROPS)
    // Raises ValueError "height must be non-negative" for an integer below 0.
    void _set_height(const Value &value);

    // Rebuilds the whole sheet from the theme in effect and applies it; raises (and keeps the
    // previous sheet) when the theme lacks the entry.
    void _set_stylesheet();

    // The text label: made only when there are no children and the text is given.
    QLabel *_lbl_text_content = nullptr;

    // Sets the label's text from the stored `text` (a State through its current value, a
    // callable translated); nothing without a label. Run at build and at every language change.
    void retranslateUi();

private:
    void _init_ui();
    // The sheet for the theme in effect and the stored sx; nothing when the sx destroyed the
    // content.
    std::optional<QString> styleSheetText();

    CORVANE_PROP_STORAGE(CORVANE_CARDCONTENT_PROPS)
    corvane::OwnStyleSheet m_sheet;
};
