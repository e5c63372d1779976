#include "corvane/material/nostiv/nostiv.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/report.h"

#include <QEvent>
#include <QPalette>

using corvane::Kind;
using corvane::Value;

const QSize PyToolButton::defaultIconSize(16, 16);

namespace {

const QString PyToolButtonKey = QStringLiteral("PyToolButton");
const QString PyToolButtonSizeKey = QStringLiteral("PyToolButtonSize");

// The style tree of a component: from `component_styled` when it is not empty, otherwise
// from the theme.
Value componentStyles(const corvane::Theme &theme, const Value &component_styled, const QString &key)
{
    if (component_styled.truthy())
        return component_styled[key][QStringLiteral("styles")];
    return theme.components.at(key).get(QStringLiteral("styles"));
}

// The declarations a button of one colour and size shows.
struct Declarations
{
    QString root;
    QString hover;
    QString size;
};

Declarations declarationsOf(const corvane::Theme &theme, const Value &component_styled, const QString &color,
                            const QString *sizePart)
{
    const Value PyToolButton_root =
        componentStyles(theme, component_styled, PyToolButtonKey)[QStringLiteral("root")][color];
    Declarations d{corvane::get_qss_style(PyToolButton_root),
                   corvane::get_qss_style(PyToolButton_root[QStringLiteral("slots")][QStringLiteral("hover")]),
                   QString()};
    if (sizePart)
        d.size = corvane::get_qss_style(componentStyles(theme, component_styled, PyToolButtonSizeKey)[*sizePart]);
    return d;
}

// The declarations of the theme in effect, shared by every button of the same colour and size.
Declarations themeDeclarations(const corvane::ThemePtr &theme, const QString &color, const QString *sizePart)
{
    static corvane::ThemeMemo<Declarations> declarations;
    return declarations.get(theme, sizePart ? color + QLatin1Char('\x1f') + *sizePart : color,
                            [&] { return declarationsOf(*theme, Value(), color, sizePart); });
}

} // namespace

PyToolButton::PyToolButton(QWidget *parent)
    : PyToolButton(Options{}, parent)
{
}

PyToolButton::PyToolButton(Options options, QWidget *parent)
    : QToolButton(parent)
{
    // A parentless icon is taken first, so that an error further on frees it with the button.
    if (options.icon && !options.icon->parent())
        options.icon->setParent(this);
    corvane::applyExtra(this, options.extra);
    _color = options.color;
    _icon = options.icon;
    _iconKey = options.iconKey;
    _iconSize = options.iconSize;
    _size = options.size;
    _tooltip = options.tooltip;
    _text = options.text;
    _sx = options.sx;
    _init_ui();
}

void PyToolButton::_init_ui()
{
    // A name the application gave among the extra options is kept: its own sheets may select it.
    if (objectName().isEmpty())
        setObjectName(corvane::uuidName());
    if (const QSize *fixed = std::get_if<QSize>(&_size); fixed && !fixed->isNull())
        setFixedSize(*fixed);
    _installTooltipFilter(this);
    if (_tooltip.is(Kind::Text) && !_tooltip.text().isEmpty())
        setToolTip(_tooltip.text());
    corvane::followLifecycle(this,
                             {.restyle = [this] { _set_stylesheet(); },
                              .restyleWhere = QStringLiteral("PyToolButton._set_stylesheet"),
                              .retranslate = [this] { reTranslation(); },
                              .retranslateWhere = QStringLiteral("PyToolButton.reTranslation")});
    reTranslation();
    theme = corvane::useTheme();
    _set_stylesheet();
    _setup_icon();
    // Another key given to the icon object shows at once; its colour is the button's to write.
    if (_icon)
        corvane::connectGuarded(_icon.data(), &Iconify::changed, this, QStringLiteral("PyToolButton._setup_icon"),
                                [this] {
                                    if (_icon->key() != m_shownKey)
                                        _setup_icon();
                                });
}

void PyToolButton::_tolvek_destroy()
{
}

void PyToolButton::_setup_icon()
{
    corvane::within(u"PyToolButton._setup_icon", [this] {
        if (_icon) {
            const QString colour = palette().color(QPalette::ButtonText).name();
            _icon->setColor(colour);
            // Setting an icon relays the button out: only when it would draw differently.
            if (colour != m_shownColour || _icon->key() != m_shownKey || icon().isNull()) {
                setIcon(_icon->qIcon());
                m_shownColour = colour;
                m_shownKey = _icon->key();
            }
        }
        if (!_iconSize.isNull())
            setIconSize(_iconSize);
    });
}

void PyToolButton::_set_stylesheet(const Value &component_styled)
{
    corvane::within(u"PyToolButton._set_stylesheet", [&] {
        theme = corvane::useTheme();
        // The size part: "small" or "medium"; any other size (another text, a QSize) has none.
        const QString *sizePart = std::get_if<QString>(&_size);
        if (sizePart && *sizePart != QLatin1String("small") && *sizePart != QLatin1String("medium"))
            sizePart = nullptr;
        const Declarations d = component_styled.truthy() ? declarationsOf(*theme, component_styled, _color, sizePart)
                                                         : themeDeclarations(theme, _color, sizePart);
        const QString selector = corvane::idSelector(objectName());
        // An sx callable may delete the button: nothing of it is touched then.
        const std::optional<QString> sx_qss = corvane::sxFor(this, _sx, selector);
        if (!sx_qss)
            return;

        const QString lead16(16, QLatin1Char(' '));
        const QString lead20(20, QLatin1Char(' '));
        _stylesheet = QLatin1Char('\n') + lead16 + selector + QStringLiteral(" {\n") + lead20 + d.root
            + QLatin1Char('\n') + lead20 + d.size + QLatin1Char('\n') + lead16 + QStringLiteral("}\n") + lead16
            + selector + QStringLiteral(":hover {\n") + lead20 + d.hover + QLatin1Char('\n') + lead16
            + QStringLiteral("}\n\n") + lead16 + *sx_qss + QStringLiteral("\n\n") + QString(12, QLatin1Char(' '));
        m_sheet.apply(this, _stylesheet);
    });
}

void PyToolButton::reTranslation(const Value &value)
{
    if (!value.truthy()) {
        setText(_text.value_or(QString()));
        return;
    }
    switch (value.kind()) {
    case Kind::Callable:
        // The application's callable may delete the button: nothing of it is touched then.
        if (const std::optional<QString> shown = corvane::textFor(this, value))
            setText(*shown);
        return;
    case Kind::Text: setText(value.text()); return;
    default:
        throw corvane::kindError(u"PyToolButton.reTranslation", QStringLiteral("value"),
                                 QStringLiteral("text or a callable"), value);
    }
}

void PyToolButton::changeEvent(QEvent *event)
{
    // The icon follows the text colour: a new sheet (a style change) or a new palette (the
    // sheet's colour reaches the palette when the button is polished) recolours it.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        corvane::guarded(QStringLiteral("PyToolButton._setup_icon"), [this] { _setup_icon(); });
    QToolButton::changeEvent(event);
}

void PyToolButton::_set_text_color(const Value &color)
{
    if (_stylesheet.isEmpty())
        return;
    const QString text = color.is(Kind::Text) ? color.text()
        : color.is(Kind::Colour)              ? color.colour().name()
                                              : color.repr();
    m_sheet.apply(this,
                  _stylesheet + QLatin1Char('\n') + QString(20, QLatin1Char(' ')) + corvane::idSelector(objectName())
                      + QStringLiteral(" {\n") + QString(24, QLatin1Char(' ')) + QStringLiteral("color: ") + text
                      + QStringLiteral(";\n") + QString(20, QLatin1Char(' ')) + QStringLiteral("}\n")
                      + QString(16, QLatin1Char(' ')));
}

void PyToolButton::_set_icon(const QString &key)
{
    if (!_icon)
        throw corvane::TypeError(
            corvane::errorText(u"PyToolButton._set_icon", QStringLiteral("the button has no icon")));
    // The icon object signals the change, and the button shows the new icon at once.
    corvane::within(u"PyToolButton._set_icon", [&] { _icon->changeSvg(key); });
}

CORVANE_MODULE(nostiv, "corvane.material.nostiv.nostiv")
{
    corvane::host::requireAll({
        {QStringLiteral("corvane.hooks"), {QStringLiteral("State"), QStringLiteral("useEffect")}},
        {QStringLiteral("corvane.material.styles"), {QStringLiteral("useTheme"), QStringLiteral("get_qss_style")}},
        {QStringLiteral("corvane.i18n.hovrin"), {QStringLiteral("i18n"), QStringLiteral("translate")}},
        {QStringLiteral("corvane.material.gorlin"), {QStringLiteral("PyIconify"), QStringLiteral("Iconify")}},
        {QStringLiteral("corvane.material.falder"), {QStringLiteral("PyWidgetBase")}},
    });
    module.addClass<PyToolButton>();
}
