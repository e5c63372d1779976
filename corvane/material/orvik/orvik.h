#pragma once

#include "corvane/export.h"
#include "corvane/material/orvik/orvik_base.h"
#include "corvane/material/styles.h"
#include "corvane/value.h"

#include <QVariant>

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
        Value alignItems = "center";
        Value autoFocus = false;
        Value children = {};
        Value classes = {};
        Value component = {};
        Value dense = false;
        Value disabled = false;
        Value disableGutters = false;
        Value divider = false;
        Value focusVisibleClassName = {};
        Value key = {};
        Value minHeight = {};
        Value onChange = {};
        Value onClick = {};
        Value onFocus = {};
        Value onKeyDown = {};
        Value selected = false;
        Value sx = {};
        Value size = "medium";
        Value selectedKeys = {};
        Value text = "";
        Value textAlign = "left";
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

    // Props: each setter validates, then stores the value as given (plain or State); each
    // getter returns the current value (a stored State's value at the moment of reading).
    void _set_alignItems(const Value &value);
    Value _get_alignItems() const;
    void _set_autoFocus(const Value &value); // focuses the item when the current value is true
    Value _get_autoFocus() const;
    void _set_children(const Value &value); // not validated
    // Text: a list of one new, parentless Typography (the caller owns it); a list: itself;
    // a widget: a list of it; anything else: an empty list.
    corvane::List _get_children() const;
    void _set_classes(const Value &value);
    Value _get_classes() const;
    void _set_component(const Value &value);
    Value _get_component() const; // QFrame for a stored plain value that is empty
    void _set_dense(const Value &value);
    // True when true; otherwise a parent's Q_INVOKABLE _get_dense() (returning Value or bool).
    Q_INVOKABLE corvane::Value _get_dense() const;
    void _set_disabled(const Value &value); // applies setDisabled with the current value
    Value _get_disabled() const;
    void _set_disableGutters(const Value &value);
    Value _get_disableGutters() const;
    void _set_divider(const Value &value);
    Value _get_divider() const;
    void _set_focusVisibleClassName(const Value &value);
    Value _get_focusVisibleClassName() const;
    void _set_key(const Value &value);
    Value _get_key() const;
    void _set_minHeight(const Value &value);
    Value _get_minHeight() const;
    void _set_onChange(const Value &value); // stores only; see _set_on_changed
    Value _get_onChange() const;
    void _set_onClick(const Value &value);
    Value _get_onClick() const;
    void _set_onFocus(const Value &value);
    Value _get_onFocus() const;
    void _set_onKeyDown(const Value &value);
    Value _get_onKeyDown() const;
    void _set_selected_prop(const Value &value); // the `selected` prop
    void _set_sx(const Value &value);
    Value _get_sx() const;
    void _set_size(const Value &value);
    Value _get_size() const;
    void _set_selectedKey(const Value &value); // the `selectedKeys` prop: a State or none
    Value _get_selectedKey() const;
    void _set_text(const Value &value);
    Value _get_text() const;
    void _set_textAlign(const Value &value);
    Value _get_textAlign() const;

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
    corvane::List _widget_references;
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

    Value _alignItems;
    Value _autoFocus;
    Value _children;
    Value _classes;
    Value _component;
    Value _dense;
    Value _disabled;
    Value _disableGutters;
    Value _divider;
    Value _focusVisibleClassName;
    Value _key;
    Value _minHeight;
    Value _onChange;
    Value _onClick;
    Value _onFocus;
    Value _onKeyDown;
    Value _selected;
    Value _sx;
    Value _size;
    Value _selectedKeys;
    Value _text;
    Value _textAlign;

    // The dynamic properties the sheet selects on, as they were when its rules were last matched.
    QVariant m_matchedSelected;
    QVariant m_matchedNotLastOfType;
};
