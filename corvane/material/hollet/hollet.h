#pragma once

#include "corvane/export.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/value.h"

#include <QFrame>

#include <memory>
#include <optional>

class Typography;

// `slots` is one of the header's props; where Qt's keywords are on, Qt defines it as a macro,
// so the header keeps it undefined while it declares the props. An application that spells
// the option `.slots` builds with QT_NO_KEYWORDS (or calls _set_slots).
#pragma push_macro("slots")
#undef slots

// The props, in constructor order (the form of a row: corvane/props.h).
#define CORVANE_CARDHEADER_PROPS(X)                                                                                    \
    X(plain, action, {}, unchecked)                                                                                    \
    X(plain, avatar, {}, unchecked)                                                                                    \
    X(plain, children, {}, unchecked)                                                                                  \
    X(plain, classes, {}, none, State, Mapping, None)                                                                  \
    X(plain, component, {}, unchecked)                                                                                 \
    X(plain, disableTypography, false, none, State, Boolean)                                                           \
    X(set, slotProps, {}, none, State, Mapping, None)                                                                  \
    X(set, slots, {}, none, State, Mapping, None)                                                                      \
    X(set, subheader, {}, unchecked)                                                                                   \
    X(plain, subheaderTypographyProps, {}, none, State, Mapping, None)                                                 \
    X(plain, sx, {}, none, State, Mapping, Callable, Text, None)                                                       \
    X(set, title, {}, unchecked)                                                                                       \
    X(plain, titleTypographyProps, {}, none, State, Mapping, None)

// The header row of a card: an avatar, then a title (with a subheader line under it) or,
// without a title, the application's `children`, and an `action` widget at the right end.
// Titles and subheaders are text, translatable callables, States or widgets; both are shown
// again at every language change. Its sheet is the theme's "PyCardHeader" root plus its `sx`,
// rebuilt at every theme change. The row is built once: later setters store only (a new `sx`
// shows at the next theme change, a new title or subheader at the next language change).
// `classes`, `component`, `disableTypography`, `slotProps`, `slots` and the two
// typography-props options are stored and readable only.
class CORVANE_EXPORT CardHeader : public QFrame
{
    Q_OBJECT
public:
    using Value = corvane::Value;

    struct Options
    {
        CORVANE_PROP_OPTIONS(CORVANE_CARDHEADER_PROPS)
        // Further options: accepted and ignored.
        corvane::Mapping extra = {};
    };

    explicit CardHeader(QWidget *parent = nullptr);
    // Raises the validation's error for a refused prop, TypeError for an avatar or child that
    // is no widget (or children that are no list), ValueError for a widget given (avatar,
    // child, action, title or subheader) that is the header itself or one of its ancestors, and
    // a lookup error for a theme without the entry. Nothing of the application's is placed when
    // construction fails.
    explicit CardHeader(Options options, QWidget *parent = nullptr);
    ~CardHeader() override;

    CORVANE_PROP_ACCESSORS(CORVANE_CARDHEADER_PROPS)
    // Each stores a new empty mapping for a value that is not given.
    void _set_slotProps(const Value &value);
    void _set_slots(const Value &value);
    // Each raises ValueError for a widget that is the header itself or one of its ancestors
    // (placed in its label at the next language change, it would loop for ever).
    void _set_subheader(const Value &value);
    void _set_title(const Value &value);

    // Re-applies the title and subheader from the stored props. Run at build and at every
    // language change.
    void retranslateUi();
    // Rebuilds the whole sheet from the theme in effect and applies it; raises (and keeps the
    // previous sheet) when the theme lacks the entry.
    void _set_stylesheet();

    // The labels: the title's only when a title was given at build, the subheader's when a
    // subheader was (without a title it is built but never placed).
    Typography *_lbl_title = nullptr;
    Typography *_lbl_subheader = nullptr;

private:
    void _init_ui();
    // The sheet for the theme in effect and the stored sx; nothing when the sx destroyed the
    // header.
    std::optional<QString> styleSheetText();

    CORVANE_PROP_STORAGE(CORVANE_CARDHEADER_PROPS)
    corvane::OwnStyleSheet m_sheet;
    std::unique_ptr<Typography> m_unplacedSubheader; // the subheader label when nothing placed it
};

#pragma pop_macro("slots")
