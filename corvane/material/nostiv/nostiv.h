#pragma once

#include "corvane/export.h"
#include "corvane/material/falder.h"
#include "corvane/material/gorlin.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/strict.h"
#include "corvane/value.h"

#include <QPointer>
#include <QSize>
#include <QToolButton>

#include <optional>
#include <variant>

// The themed tool button: an Iconify icon drawn in the button's own text colour, a text, an
// optional tooltip, and a sheet built from the theme's "PyToolButton" style of its `color`
// and "PyToolButtonSize" part of its `size`, followed by the `sx` override. It rebuilds the
// sheet at every theme change and every change of its object name (the sheet selects it),
// shows its text again at every language change and recolours its icon whenever its style or
// palette changes, so that the icon follows the text colour the sheets give it. Clicks reach
// the application through QToolButton's signals.
class CORVANE_EXPORT PyToolButton
    : public QToolButton
    , public corvane::PyWidgetBase
{
    Q_OBJECT
public:
    // "small" or "medium" (a part of the theme's "PyToolButtonSize"), a fixed size, or none.
    using Size = std::variant<std::monostate, QString, QSize>;

    static const QSize defaultIconSize; // 16 x 16

    struct Options
    {
        QString color = QStringLiteral("default");
        // Shown in the button's text colour. A parentless icon becomes the button's child.
        Iconify *icon = nullptr;
        std::optional<QString> iconKey = std::nullopt; // kept, never read
        Size size = QStringLiteral("medium");
        QSize iconSize = defaultIconSize;
        corvane::Value tooltip = {}; // the tooltip when it is non-empty text
        std::optional<QString> text = std::nullopt;
        std::optional<corvane::Int> width = std::nullopt; // accepted and dropped
        corvane::Value sx = {};                           // mapping, callable or text
        // Further options, each written to the button's Qt property of that name. An
        // "objectName" among them is kept instead of a UUID.
        corvane::Mapping extra = {};
    };

    explicit PyToolButton(QWidget *parent = nullptr);
    // Raises KeyError "PyToolButton._set_stylesheet: ..." when the theme lacks a part the sheet
    // reads.
    explicit PyToolButton(Options options, QWidget *parent = nullptr);

    QWidget *pyWidget() override { return this; }

    // Builds the whole sheet and applies it. `component_styled`, when not empty, is a mapping
    // of component keys to entries (each a mapping holding "styles") used instead of the
    // theme's components. A missing part raises KeyError before anything is applied. An `sx`
    // callable that deletes the button ends the routine there.
    void _set_stylesheet(const corvane::Value &component_styled = {});
    // Shows `value` (text as it stands, a callable translated) when it is not empty, otherwise
    // the stored text; the language change calls it without a value.
    void reTranslation(const corvane::Value &value = {});
    // Applies the stored sheet followed by a rule setting the text colour; a second call
    // replaces the first one's rule and the next theme change drops it. Nothing before the
    // first sheet.
    void _set_text_color(const corvane::Value &color);
    // Switches the icon object to another icon key, shown at once. Raises TypeError when the
    // button has no icon, KeyError "PyToolButton._set_icon: ..." for an unknown key.
    void _set_icon(const QString &key);
    // Recolours the icon from the palette's button text and applies it, then the icon size.
    void _setup_icon();
    // The button connects no routine of this name to the theme state (its restyle follows the
    // widget's life cycle), so there is nothing to disconnect: a no-op.
    void _tolvek_destroy();

    // The options as given.
    QString _color;
    QPointer<Iconify> _icon;
    std::optional<QString> _iconKey;
    QSize _iconSize;
    Size _size;
    corvane::Value _tooltip;
    std::optional<QString> _text;
    corvane::Value _sx;
    corvane::ThemePtr theme;
    QString _stylesheet; // the last sheet _set_stylesheet built, without a text-colour rule

protected:
    void changeEvent(QEvent *event) override;

private:
    void _init_ui();

    corvane::OwnStyleSheet m_sheet;
    QString m_shownKey; // the key and colour of the icon set last
    QString m_shownColour;
};
