#include "corvane/material/orvik/orvik.h"

#include <QPointer>

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/typography.h"
#include "corvane/material/utils/brisel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMetaMethod>
#include <QStyle>
#include <QUuid>

#include <algorithm>
#include <array>

using corvane::Kind;
using corvane::List;
using corvane::ParamValidator;
using corvane::Value;

const List MenuItem::VALID_ALIGN_ITEMS{"flex-start", "center", "flex-end"};
const List MenuItem::VALID_SIZES{"small", "medium", "large"};
const List MenuItem::VALID_TEXT_ALIGNS{"left", "center", "right"};

bool MenuItem::focusClassPredicate(const Value &value)
{
    if (!value.truthy())
        return true;
    return value.is(Kind::Text) && !value.text().trimmed().isEmpty();
}

bool MenuItem::minHeightPredicate(const Value &value)
{
    // A boolean counts as an integer (true passes, false fails); every other kind passes.
    if (!value.is(Kind::Integer) && !value.is(Kind::Boolean))
        return true;
    return value.integer() > 0;
}

namespace {

// The setters' validation, made once with the class.
ParamValidator param(const char *name, QList<Kind> kinds, std::optional<List> valid = std::nullopt,
                     std::function<bool(const Value &)> predicate = nullptr)
{
    return corvane::_validate_param({.file_path = QStringLiteral("corvane.material.menuitem"),
                                     .param_name = QString::fromLatin1(name),
                                     .supported_signatures = std::move(kinds),
                                     .valid_values = std::move(valid),
                                     .validator = std::move(predicate)});
}

const QList<Kind> stateOrBoolean{Kind::State, Kind::Boolean};
const QList<Kind> stateCallableOrNone{Kind::State, Kind::Callable, Kind::None};

const ParamValidator alignItemsParam = param("alignItems", {Kind::State, Kind::Text}, MenuItem::VALID_ALIGN_ITEMS);
const ParamValidator autoFocusParam = param("autoFocus", stateOrBoolean);
const ParamValidator classesParam = param("classes", {Kind::State, Kind::Mapping, Kind::None});
const ParamValidator componentParam = param("component", {Kind::State, Kind::Class, Kind::Text, Kind::None});
const ParamValidator denseParam = param("dense", stateOrBoolean);
const ParamValidator disabledParam = param("disabled", stateOrBoolean);
const ParamValidator disableGuttersParam = param("disableGutters", stateOrBoolean);
const ParamValidator dividerParam = param("divider", stateOrBoolean);
const ParamValidator focusVisibleClassNameParam = param("focusVisibleClassName", {Kind::State, Kind::Text, Kind::None},
                                                        std::nullopt, &MenuItem::focusClassPredicate);
const ParamValidator keyParam = param("key", {Kind::State, Kind::Text, Kind::Integer, Kind::None});
const ParamValidator minHeightParam = param("minHeight", {Kind::State, Kind::Integer, Kind::None}, std::nullopt,
                                            &MenuItem::minHeightPredicate);
const ParamValidator onChangeParam = param("onChange", stateCallableOrNone);
const ParamValidator onClickParam = param("onClick", stateCallableOrNone);
const ParamValidator onFocusParam = param("onFocus", stateCallableOrNone);
const ParamValidator onKeyDownParam = param("onKeyDown", stateCallableOrNone);
const ParamValidator selectedParam = param("selected", stateOrBoolean);
const ParamValidator sxParam =
    param("sx", {Kind::State, Kind::List, Kind::Mapping, Kind::Callable, Kind::Text, Kind::None});
const ParamValidator sizeParam = param("size", {Kind::State, Kind::Text}, MenuItem::VALID_SIZES);
const ParamValidator selectedKeyParam = param("selectedKey", {Kind::State, Kind::None});
const ParamValidator textParam = param("text", {Kind::State, Kind::Text});
const ParamValidator textAlignParam = param("textAlign", {Kind::State, Kind::Text}, MenuItem::VALID_TEXT_ALIGNS);

bool matches(const Value &keys, const Value &key)
{
    if (keys.is(Kind::List)) {
        const List &list = keys.list();
        return std::any_of(list.begin(), list.end(), [&](const Value &k) { return k == key; });
    }
    return keys == key;
}

// A callback prop is a callable or a State holding one (called through its current value);
// none, also as a State's value, calls nothing.
void invoke(const Value &callback, const List &args)
{
    const Value f = callback.current();
    if (!f.isNone())
        f.callable().call(args);
}

// Re-matches the rules of an unchanged sheet against the widget's properties. Polishing a
// widget that has its own sheet drops its matched rules and matches them anew, as
// setStyleSheet does, without the style-change round through its children; an unpolish first
// would also reset its palette and font and costs about twice as much.
void rematch(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return; // its first polish matches them
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

MenuItem::MenuItem(QWidget *parent)
    : MenuItem(Options{}, parent)
{
}

MenuItem::MenuItem(Options o, QWidget *parent)
    : MenuItemBase(o.extra, parent)
    , theme(corvane::useTheme())
{
    _set_alignItems(o.alignItems);
    _set_autoFocus(o.autoFocus);
    _set_children(o.children);
    _set_classes(o.classes);
    _set_component(o.component);
    _set_dense(o.dense);
    _set_disabled(o.disabled);
    _set_disableGutters(o.disableGutters);
    _set_divider(o.divider);
    _set_focusVisibleClassName(o.focusVisibleClassName);
    _set_key(o.key);
    _set_minHeight(o.minHeight);
    _set_onChange(o.onChange);
    _set_onClick(o.onClick);
    _set_onFocus(o.onFocus);
    _set_onKeyDown(o.onKeyDown);
    _set_selected_prop(o.selected);
    _set_sx(o.sx);
    _set_size(o.size);
    _set_selectedKey(o.selectedKeys);
    _set_text(o.text);
    _set_textAlign(o.textAlign);
    _init_ui();
}

void MenuItem::_init_ui()
{
    setObjectName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    setDisabled(_get_disabled().truthy());
    setCursor(Qt::PointingHandCursor);
    setText(_text);
    // The alignment is kept as a declaration; the item applies nothing of it.
    if (_textAlign.is(Kind::Text) && VALID_TEXT_ALIGNS.contains(_textAlign))
        _textAlign = QStringLiteral("text-align: %1;").arg(_textAlign.text());

    if (const Value minHeight = _get_minHeight(); minHeight.truthy())
        setMinimumHeight(int(minHeight.integer()));

    if (_selectedKeys.isState())
        _set_selected_keys(_selectedKeys);

    if (const Value children = _children.current(); children.truthy()) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(6, 6, 6, 6);
        setLayout(row);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        const auto add = [row](const Value &child) {
            if (child.is(Kind::Text))
                row->addWidget(new Typography({.text = child.text()}));
            else if (child.is(Kind::Widget))
                row->addWidget(child.widget());
        };
        if (children.is(Kind::List)) {
            for (const Value &child : children.list())
                add(child);
        } else {
            add(children);
        }
    }

    if (_onChange.truthy())
        connectOnChange(_onChange);

    corvane::useEffect(this, [this] { _set_stylesheet(); }, {corvane::useTheme()->state});
    _set_stylesheet();

    connect(corvane::i18n(), &corvane::I18n::langChanged, this, &MenuItem::retranslateUi);
    retranslateUi();
}

namespace {

using Texts = std::array<QString, 8>;

// The eight converted parts of a theme's "PyMenuItem" entry, in rule order. Every part is
// converted before anything is applied, so a missing one leaves each sheet as it was.
Texts convertParts(const corvane::Theme &theme)
{
    const corvane::Components &component_styles = theme.components;
    const corvane::ComponentEntry &entry = component_styles.at(QStringLiteral("PyMenuItem"));
    const Value PyMenuItem_root = entry.get(QStringLiteral("styles"))["root"];
    return {
        corvane::get_qss_style(PyMenuItem_root),
        corvane::get_qss_style(PyMenuItem_root["slots"]["hover"]),
        corvane::get_qss_style(PyMenuItem_root["slots"]["selected"]),
        corvane::get_qss_style(PyMenuItem_root["slots"]["selected"]["hover"]),
        corvane::get_qss_style(PyMenuItem_root["props"]["notLastOfType"]),
        corvane::get_qss_style(entry.get(QStringLiteral("styles"))["checkbox"]),
        corvane::get_qss_style(entry.get(QStringLiteral("styles"))["autocomplete"]),
        corvane::get_qss_style(entry.get(QStringLiteral("styles"))["divider"]),
    };
}

// A theme snapshot never changes, so its parts are converted once and shared by every item
// until another snapshot is in effect (GUI thread only, as all item code).
const Texts &partsOf(const corvane::ThemePtr &theme)
{
    static corvane::ThemePtr converted;
    static Texts texts;
    if (theme != converted) {
        texts = convertParts(*theme);
        converted = theme;
    }
    return texts;
}

} // namespace

void MenuItem::_set_stylesheet()
{
    const Texts &texts = partsOf(corvane::useTheme());
    static const QLatin1StringView endings[] = {
        QLatin1StringView(""),
        QLatin1StringView("::hover"),
        QLatin1StringView("[selected=true]"),
        QLatin1StringView("[selected=true]::hover"),
        QLatin1StringView("[notLastOfType=true]::hover"),
        QLatin1StringView(" #ZelCheckbox"),
        QLatin1StringView(" #ZelAutocomplete"),
        QLatin1StringView(" #PyDivider"),
    };
    static const QString ruleIndent(16, QLatin1Char(' '));
    static const QString declIndent(20, QLatin1Char(' '));
    static const QString lastLine(12, QLatin1Char(' '));

    const QString name = objectName();
    QString sheet;
    sheet.reserve(2048);
    for (int i = 0; i < 8; ++i) {
        sheet.append(QLatin1Char('\n')).append(ruleIndent).append(QLatin1Char('#')).append(name).append(endings[i]);
        sheet.append(QLatin1String(" {\n")).append(declIndent).append(texts[i]);
        sheet.append(QLatin1Char('\n')).append(ruleIndent).append(QLatin1Char('}'));
    }
    sheet.append(QLatin1Char('\n')).append(lastLine);

    // Qt parses a sheet anew at every setStyleSheet, even an identical one. With the text
    // unchanged, what the rules read of the item itself is its two dynamic properties: the rules
    // are matched anew when one of them changed since the last match, and left alone otherwise.
    const QVariant selected = property("selected");
    const QVariant notLastOfType = property("notLastOfType");
    if (sheet != styleSheet())
        setStyleSheet(sheet);
    else if (selected != m_matchedSelected || notLastOfType != m_matchedNotLastOfType)
        rematch(this);
    m_matchedSelected = selected;
    m_matchedNotLastOfType = notLastOfType;
}

void MenuItem::_set_selected(const Value &keys)
{
    setProperty("selected", matches(keys, _key) ? QStringLiteral("true") : QStringLiteral("false"));
    _set_stylesheet();
}

void MenuItem::_set_selected_keys(const Value &selectedKeys)
{
    corvane::State *state = selectedKeys.state();
    if (!state)
        throw corvane::TypeError(QStringLiteral("MenuItem._set_selected_keys: selectedKeys must be a State, got %1")
                                     .arg(corvane::kindName(selectedKeys.kind())));
    _selectedKeys = selectedKeys;
    corvane::connectGuarded(state, &corvane::State::valueChanged, this, QStringLiteral("MenuItem._set_selected"),
                            [this](const Value &keys) { _set_selected(keys); });
    _set_selected(state->value());
}

void MenuItem::_set_on_changed(const Value &onChange)
{
    if (!onChange.is(Kind::Callable) && !onChange.isState())
        throw corvane::TypeError(QStringLiteral("MenuItem._set_on_changed: onChange must be callable, got %1")
                                     .arg(corvane::kindName(onChange.kind())));
    _onChange = onChange;
    connectOnChange(onChange);
}

void MenuItem::connectOnChange(const Value &callback)
{
    corvane::connectGuarded(this, &MenuItem::selectedChange, this, QStringLiteral("MenuItem.onChange"),
                            [callback](const Value &key) { invoke(callback, {key}); });
}

Value MenuItem::_get_selected() const
{
    const Value s = _selected.current();
    const Value keys = _get_selectedKey();
    if (keys.isNone())
        return s;
    const Value key = _get_key();
    if (key.isNone())
        return s;
    return matches(keys, key);
}

void MenuItem::mouseReleaseEvent(QMouseEvent *event)
{
    // An onClick error cannot leave a Qt event handler: it is reported, selectedChange is
    // skipped, and the base still releases the button.
    // A callback may delete the item (closing its menu): nothing of it is touched afterwards.
    const QPointer<MenuItem> self(this);
    const Value key = _key;
    const bool clickDone = corvane::guarded(QStringLiteral("MenuItem.onClick"), [this, &key] {
        if (_onClick.truthy())
            invoke(_onClick, key.isNone() ? List{} : List{key});
    });
    if (clickDone && self)
        Q_EMIT selectedChange(key);
    if (self)
        MenuItemBase::mouseReleaseEvent(event);
}

void MenuItem::retranslateUi()
{
    // The one text the item shows is its base's: shown again, a translatable text (or a State
    // holding one) takes the new language.
    setText(textValue());
}

// ---- props ----

void MenuItem::_set_alignItems(const Value &value)
{
    alignItemsParam.check(value);
    _alignItems = value;
}
Value MenuItem::_get_alignItems() const { return _alignItems.current(); }

void MenuItem::_set_autoFocus(const Value &value)
{
    autoFocusParam.check(value);
    _autoFocus = value;
    if (_get_autoFocus().truthy())
        setFocus();
}
Value MenuItem::_get_autoFocus() const { return _autoFocus.current(); }

void MenuItem::_set_children(const Value &value) { _children = value; }

List MenuItem::_get_children() const
{
    const Value children = _children.current();
    if (children.is(Kind::Text))
        return {Value(new Typography({.text = children.text(), .variant = QStringLiteral("body1")}))};
    if (children.is(Kind::List))
        return children.list();
    if (children.is(Kind::Widget))
        return {children};
    return {};
}

void MenuItem::_set_classes(const Value &value)
{
    classesParam.check(value);
    _classes = value;
}
Value MenuItem::_get_classes() const { return _classes.current(); }

void MenuItem::_set_component(const Value &value)
{
    componentParam.check(value);
    _component = value;
}
Value MenuItem::_get_component() const
{
    if (_component.isState())
        return _component.current();
    return _component.truthy() ? _component : Value(&QFrame::staticMetaObject);
}

void MenuItem::_set_dense(const Value &value)
{
    denseParam.check(value);
    _dense = value;
}
Value MenuItem::_get_dense() const
{
    const Value dense = _dense.current();
    QObject *container = parent();
    if (!container)
        return dense;
    const QMetaObject *meta = container->metaObject();
    const int index = meta->indexOfMethod("_get_dense()");
    if (index < 0 || dense.truthy())
        return dense;
    const QMetaMethod method = meta->method(index);
    if (method.returnMetaType() == QMetaType::fromType<bool>()) {
        bool lent = false;
        method.invoke(container, Qt::DirectConnection, Q_RETURN_ARG(bool, lent));
        return lent;
    }
    if (method.returnMetaType() != QMetaType::fromType<Value>())
        throw corvane::TypeError(
            QStringLiteral("MenuItem._get_dense: %1._get_dense() returns neither a Value nor a bool")
                .arg(QLatin1String(meta->className())));
    Value lent;
    method.invoke(container, Qt::DirectConnection, Q_RETURN_ARG(corvane::Value, lent));
    return lent;
}

void MenuItem::_set_disabled(const Value &value)
{
    disabledParam.check(value);
    _disabled = value;
    setDisabled(_get_disabled().truthy());
}
Value MenuItem::_get_disabled() const { return _disabled.current(); }

void MenuItem::_set_disableGutters(const Value &value)
{
    disableGuttersParam.check(value);
    _disableGutters = value;
}
Value MenuItem::_get_disableGutters() const { return _disableGutters.current(); }

void MenuItem::_set_divider(const Value &value)
{
    dividerParam.check(value);
    _divider = value;
}
Value MenuItem::_get_divider() const { return _divider.current(); }

void MenuItem::_set_focusVisibleClassName(const Value &value)
{
    focusVisibleClassNameParam.check(value);
    _focusVisibleClassName = value;
}
Value MenuItem::_get_focusVisibleClassName() const { return _focusVisibleClassName.current(); }

void MenuItem::_set_key(const Value &value)
{
    keyParam.check(value);
    _key = value;
}
Value MenuItem::_get_key() const { return _key.current(); }

void MenuItem::_set_minHeight(const Value &value)
{
    minHeightParam.check(value);
    _minHeight = value;
}
Value MenuItem::_get_minHeight() const { return _minHeight.current(); }

void MenuItem::_set_onChange(const Value &value)
{
    onChangeParam.check(value);
    _onChange = value;
}
Value MenuItem::_get_onChange() const { return _onChange.current(); }

void MenuItem::_set_onClick(const Value &value)
{
    onClickParam.check(value);
    _onClick = value;
}
Value MenuItem::_get_onClick() const { return _onClick.current(); }

void MenuItem::_set_onFocus(const Value &value)
{
    onFocusParam.check(value);
    _onFocus = value;
}
Value MenuItem::_get_onFocus() const { return _onFocus.current(); }

void MenuItem::_set_onKeyDown(const Value &value)
{
    onKeyDownParam.check(value);
    _onKeyDown = value;
}
Value MenuItem::_get_onKeyDown() const { return _onKeyDown.current(); }

void MenuItem::_set_selected_prop(const Value &value)
{
    selectedParam.check(value);
    _selected = value;
}

void MenuItem::_set_sx(const Value &value)
{
    sxParam.check(value);
    _sx = value;
}
Value MenuItem::_get_sx() const { return _sx.current(); }

void MenuItem::_set_size(const Value &value)
{
    sizeParam.check(value);
    _size = value;
}
Value MenuItem::_get_size() const { return _size.current(); }

void MenuItem::_set_selectedKey(const Value &value)
{
    selectedKeyParam.check(value);
    _selectedKeys = value;
}
Value MenuItem::_get_selectedKey() const { return _selectedKeys.current(); }

void MenuItem::_set_text(const Value &value)
{
    textParam.check(value);
    _text = value;
}
Value MenuItem::_get_text() const { return _text.current(); }

void MenuItem::_set_textAlign(const Value &value)
{
    textAlignParam.check(value);
    _textAlign = value;
}
Value MenuItem::_get_textAlign() const { return _textAlign.current(); }

CORVANE_MODULE(orvik, "corvane.material.orvik.orvik")
{
    using corvane::host::require;
    // The modules this one imports, then the names it binds, so that a missing one fails the load.
    for (const char *imported : {"corvane.hooks", "corvane.material.styles", "corvane.material.typography",
                                 "corvane.material.utils.brisel", "corvane.i18n.hovrin",
                                 "corvane.material.orvik.orvik_base"})
        require(QLatin1String(imported));
    require(QStringLiteral("corvane.hooks"), {QStringLiteral("State"), QStringLiteral("useEffect")});
    require(QStringLiteral("corvane.material.styles"), {QStringLiteral("useTheme")});
    require(QStringLiteral("corvane.material.utils.brisel"), {QStringLiteral("_validate_param")});
    require(QStringLiteral("corvane.material.styles"), {QStringLiteral("get_qss_style")});
    require(QStringLiteral("corvane.material.typography"), {QStringLiteral("Typography")});
    require(QStringLiteral("corvane.material.orvik.orvik_base"), {QStringLiteral("MenuItemBase")});
    require(QStringLiteral("corvane.i18n.hovrin"), {QStringLiteral("translate"), QStringLiteral("i18n")});
    module.addClass<MenuItem>();
}
