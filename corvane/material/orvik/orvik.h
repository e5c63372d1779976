#pragma once

#include "corvane/export.h"
#include "corvane/material/orvik/orvik_base.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/value.h"

// The props, in constructor order (the form of a row: corvane/props.h).
#define CORVANE_MENUITEM_PROPS(X)                                                                                      \
    X(plain, alignItems, "center", VALID_ALIGN_ITEMS, State, Text)                                                     \
    X(set, autoFocus, false, none, State, Boolean)                                                                     \
    X(get, children, {}, unchecked)                                                                                    \
    X(plain, classes, {}, none, State, Mapping, None)                                                                  \
    X(get, component, {}, none, State, Class, Text, None)                                                              \
    X(get, dense, false, none, State, Boolean)                                                                         \
    X(set, disabled, false, none, State, Boolean)                                                                      \
    X(plain, disableGutters, false, none, State, Boolean)                                                              \
    X(plain, divider, false, none, State, Boolean)                                                                     \
    X(plain, focusVisibleClassName, {}, focusClassPredicate, State, Text, None)                                        \
    X(plain, key, {}, none, State, Text, Integer, None)                                                                \
    X(plain, minHeight, {}, minHeightPredicate, State, Integer, None)                                                  \
    X(plain, onChange, {}, none, State, Callable, None) /* stores only; see _set_on_changed */                         \
    X(plain, onClick, {}, none, State, Callable, None)                                                                 \
    X(plain, onFocus, {}, none, State, Callable, None)                                                                 \
    X(plain, onKeyDown, {}, none, State, Callable, None)                                                               \
    X(as, selected, selected_prop, "selected", false, none, State, Boolean)                                            \
    X(plain, sx, {}, none, State, List, Mapping, Callable, Text, None)                                                 \
    X(plain, size, "medium", VALID_SIZES, State, Text)                                                                 \
    X(as, selectedKeys, selectedKey, "selectedKey", {}, none, State, None)                                             \
    X(plain, text, "", none, State, Text)                                                                              \
    X(plain, textAlign, "left", VALID_TEXT_ALIGNS, State, Text)

// A selectable menu entry. Every prop takes a plain value or a corvane::State; the item shows
// itself selected (dynamic property "selected" = "true") while its key is among the keys held
// by its selectedKeys State, restyles from the theme's "PyMenuItem" entry, and reports a mouse
// release through onClick and selectedChange.
class CORVANE_EXPORT MenuItem : public MenuItemBase
{
    Q_OBJECT
public:
    using Value = corvane::Value;

    struct Options
    {
        CORVANE_PROP_OPTIONS(CORVANE_MENUITEM_PROPS)
        // Any further keyword option, handed to MenuItemBase unchanged.
        corvane::Mapping extra = {};
    };

    static const corvane::List VALID_ALIGN_ITEMS;
    static const corvane::List VALID_SIZES;
    static const corvane::List VALID_TEXT_ALIGNS;

    // The validators of focusVisibleClassName and minHeight.
    static bool focusClassPredicate(const Value &value);
    static bool minHeightPredicate(const Value &value);

    explicit MenuItem(QWidget *parent = nullptr);
    // Raises the validation's error for a refused prop, and a lookup error for a theme entry
    // that lacks a part of the style sheet.
    explicit MenuItem(Options options, QWidget *parent = nullptr);

    // The props the table writes; the rest, which do more, follow.
    CORVANE_PROP_ACCESSORS(CORVANE_MENUITEM_PROPS)
    void _set_autoFocus(const Value &value); // focuses the item when the current value is true
    void _set_disabled(const Value &value);  // applies setDisabled with the current value
    // Text: a list of one new, parentless Typography (the caller owns it); a list: itself;
    // a widget: a list of it; anything else: an empty list.
    corvane::List _get_children() const;
    Value _get_component() const; // QFrame for a stored plain value that is empty
    // True when true; otherwise a parent's Q_INVOKABLE _get_dense() (returning Value or bool).
    Q_INVOKABLE corvane::Value _get_dense() const;
    Value _get_selectedKey() const;

    // Rebuilds the whole sheet from the theme in effect and applies it. Raises (and applies
    // nothing) when the theme entry lacks a part.
    void _set_stylesheet();
    // Follows `selectedKeys` (raises TypeError unless it is a State): connects its changes to
    // _set_selected and applies its current value. Earlier connections stay.
    void _set_selected_keys(const Value &selectedKeys);
    // Stores onChange and connects selectedChange to it; earlier connections stay. Raises
    // TypeError unless it is a callable or a State holding one.
    void _set_on_changed(const Value &onChange);
    // The selection query: whether the key is among the selected keys, or the `selected` prop.
    Value _get_selected() const;

    // Members set by the constructor.
    corvane::ThemePtr theme;
    corvane::WidgetReferences _widget_references;
    bool _keyboard_focus = false;

public Q_SLOTS:
    // The selection routine: `keys` is a list of keys or one key.
    void _set_selected(const corvane::Value &keys);
    // The re-translation hook, run once at build and after every language change.
    void retranslateUi();

Q_SIGNALS:
    void selectedChange(const corvane::Value &key);
    // Never emitted by the item; it hides QAbstractButton::clicked(bool).
    void clicked();
    void focusReceived();
    void keyPressed();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // `__init_ui`, renamed: C++ reserves names with a double underscore.
    void _init_ui();
    void connectOnChange(const Value &callback);

    CORVANE_PROP_STORAGE(CORVANE_MENUITEM_PROPS)

    // The item's own sheet; its rules select on these two dynamic properties.
    corvane::OwnStyleSheet m_sheet{"selected", "notLastOfType"};
};
