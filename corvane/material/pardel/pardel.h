#pragma once

#include "corvane/export.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/value.h"

#include <QGroupBox>

// The props, in constructor order (the form of a row: corvane/props.h).
#define CORVANE_GROUPBOX_PROPS(X)                                                                                      \
    X(plain, children, {}, none, State, Text, Widget, List, None)                                                      \
    X(plain, classes, {}, none, State, Mapping, None)                                                                  \
    X(plain, disabled, false, none, State, Boolean) /* stored only: nothing is disabled */                             \
    X(plain, title, "", none, State, Callable, Text)                                                                   \
    X(plain, sx, {}, none, State, List, Mapping, Callable, Text, None) /* stored only */

// A titled container: the widgets of a `children` list in a column packed at the top, under a
// title (plain, translatable or a State) shown again at every language change. Its frame and
// title come from the theme's "PyGroupBox" entry, rebuilt at every theme change; while the
// pointer is over the box its border is 1 px solid black. Later setters store only.
class CORVANE_EXPORT GroupBox : public QGroupBox
{
    Q_OBJECT
public:
    using Value = corvane::Value;

    struct Options
    {
        CORVANE_PROP_OPTIONS(CORVANE_GROUPBOX_PROPS)
        // Further options, written to the box's Qt properties of the same name (an objectName
        // given here is kept; without one the box is named "GroupBox-" and a UUID).
        corvane::Mapping extra = {};
    };

    explicit GroupBox(QWidget *parent = nullptr);
    // Raises the validation's error for a refused prop, TypeError for a child that is no
    // widget, ValueError for a child that is the box itself or one of its ancestors, and a
    // lookup error for a theme without the entry or its parts. Nothing of the application's is
    // placed when construction fails.
    explicit GroupBox(Options options, QWidget *parent = nullptr);

    CORVANE_PROP_ACCESSORS(CORVANE_GROUPBOX_PROPS)

    // Sets the title from the stored `title` when it is given; otherwise the title stays.
    void reTranslation();
    // Rebuilds the whole sheet from the theme in effect and applies it; raises (and keeps the
    // previous sheet) when the theme lacks the entry or its parts.
    void _set_stylesheet();

    // The theme read by the last restyle.
    corvane::ThemePtr theme;
    corvane::WidgetReferences _widget_references;

protected:
    // A plain group box reports the pointer over it only when it is checkable; the sheet's
    // :hover rule needs it always.
    void initStyleOption(QStyleOptionGroupBox *option) const override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void _init_ui();
    // The sheet for the theme in effect (read into `theme`).
    QString styleSheetText();

    CORVANE_PROP_STORAGE(CORVANE_GROUPBOX_PROPS)
    corvane::OwnStyleSheet m_sheet;
};
