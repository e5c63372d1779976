/*
 * Runs a push button whose text, icon and style sheet each follow their own source of change. The
 * constructor checks the options, shows the text and icon, builds the sheet, and last registers
 * the routines that rebuild the sheet and show the text again. Icon changes and palette changes
 * both end in showIcon(), while text goes through one TextProp, whichever kind of value it holds.
 * The sheet selects the button by object name, so a name must be set before the sheet is built.
 */
#include "corvane/material/button/button.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/report.h"

#include <QEvent>

const QStringList Button::VALID_SIZES{QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")};
const QStringList Button::VALID_COLORS{QStringLiteral("primary"), QStringLiteral("error")};

namespace {

void checkChoice(const char *option, const QString &value, const QStringList &valid)
{
    if (!valid.contains(value))
        throw corvane::ValueError(
            corvane::errorText(u"Button",
                               QStringLiteral("%1 '%2' is not one of %3")
                                   .arg(QLatin1String(option), value, valid.join(QStringLiteral(", ")))));
}

// Icon side in pixels: 18 for small, 22 for large and 20 for the remaining size, medium.
int iconSide(const QString &size)
{
    return size == QLatin1String("small") ? 18 : size == QLatin1String("large") ? 22 : 20;
}

} // namespace

Button::Button(QWidget *parent)
    : Button(Options{}, parent)
{
}

Button::Button(Options options, QWidget *parent)
    : QPushButton(parent)
    , _startIcon(options.startIcon)
    , _size(options.size)
    , _color(options.color)
    , _disabled(options.disabled)
{
    // Taken first, so that a refused option frees a parentless icon with the button.
    if (_startIcon && !_startIcon->parent())
        _startIcon->setParent(this);
    checkChoice("size", _size, VALID_SIZES);
    checkChoice("color", _color, VALID_COLORS);
    // The sheet's rules are tied to this name, which keeps them from reaching other buttons or
    // child widgets.
    setObjectName(corvane::uuidName());
    QFont f = font();
    f.setCapitalization(QFont::AllUppercase);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setDisabled(_disabled);
    setText(options.text);
    if (_startIcon) {
        connect(_startIcon, &Iconify::changed, this, &Button::showIcon);
        const int side = iconSide(_size);
        setIconSize({side, side});
        // The signal reports later changes, so the icon's present state has to be drawn once by
        // hand.
        showIcon();
    }
    _set_stylesheet();
    corvane::followLifecycle(this,
                             {.restyle = [this] { _set_stylesheet(); },
                              .restyleWhere = QStringLiteral("Button._set_stylesheet"),
                              .retranslate = [this] { retranslate(); },
                              .retranslateWhere = QStringLiteral("Button.retranslate")});
}

void Button::setText(const corvane::Value &text)
{
    using corvane::Kind;
    if (!text.isNone() && !text.is(Kind::Text) && !text.is(Kind::Callable) && !text.isState())
        throw corvane::kindError(u"Button.setText", QStringLiteral("text"),
                                 QStringLiteral("text, a translatable callable, a State or none"), text);
    // The lambda names the base class's setText because an unqualified call would find this method
    // again and recurse.
    _text.show(this, text, [this](const QString &shown) { QPushButton::setText(shown); });
}

void Button::_set_stylesheet()
{
    corvane::within(u"Button._set_stylesheet", [this] {
        // The rules of one tone and size, cut where the button's selector goes.
        static corvane::ThemeMemo<QStringList> sheets;
        const corvane::ThemePtr theme = corvane::useTheme();
        // The key joins tone and size, for example "primary/small", so each pair has its own entry
        // for a theme. The object name must stay out of the cached text, since buttons share it.
        const QStringList &pieces = sheets.get(theme, _color + QLatin1Char('/') + _size, [&] {
            const QString mark(QChar(0x1));
            const corvane::Value styles =
                theme->components.at(QStringLiteral("PyButton")).get(QStringLiteral("styles"));
            // The mark stands wherever the selector belongs. If the tone's style is "A", mark, "B"
            // and the size's style is "S", the split gives "A", "B " and " { S }", and joining
            // them with "#id" gives "A#idB #id { S }".
            return (corvane::get_qss_style(styles[QStringLiteral("root")][_color], mark) + QLatin1Char(' ') + mark
                    + QStringLiteral(" { ") + corvane::get_qss_style(styles[_size]) + QStringLiteral(" }"))
                .split(mark);
        });
        m_sheet.apply(this, pieces.join(corvane::idSelector(objectName())));
    });
}

void Button::changeEvent(QEvent *event)
{
    // The icon was drawn with the old palette's colours and does not recolour itself, so it is
    // drawn again.
    if (event->type() == QEvent::PaletteChange)
        showIcon();
    QPushButton::changeEvent(event);
}

void Button::showIcon()
{
    // The pointer becomes null when the icon object is deleted elsewhere; the button then keeps
    // the picture it last drew.
    if (_startIcon)
        setIcon(_startIcon->qIcon(palette()));
}

void Button::retranslate()
{
    // Only a translatable text changes with the language; showing it again re-reads it.
    if (_text.value().current().is(corvane::Kind::Callable))
        setText(_text.value());
}

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.material.button"), {QStringLiteral("Button")})
    && corvane::host::registerNames(QStringLiteral("corvane.material.button.button"), {QStringLiteral("Button")});
} // namespace
