#include "corvane/material/orvik/orvik.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/typography.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMetaMethod>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using corvane::Kind;
using corvane::List;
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

} // namespace

MenuItem::MenuItem(QWidget *parent)
    : MenuItem(Options{}, parent)
{
}

MenuItem::MenuItem(Options o, QWidget *parent)
    : MenuItemBase(o.extra, parent)
    , theme(corvane::useTheme())
{
    setProps(o);
    _init_ui();
}

void MenuItem::_init_ui()
{
    // A name the application gave (in extra) is kept: it finds the item by it.
    if (objectName().isEmpty())
        setObjectName(corvane::uuidName());
    setDisabled(_get_disabled().truthy());
    setCursor(Qt::PointingHandCursor);
    setText(_text);
    // The alignment is kept as a declaration; the item applies nothing of it.
    if (_textAlign.is(Kind::Text) && VALID_TEXT_ALIGNS.contains(_textAlign))
        _textAlign = QStringLiteral("text-align: %1;").arg(_textAlign.text());

    if (const Value minHeight = _get_minHeight(); minHeight.truthy())
        setMinimumHeight(
            corvane::widgetPixels(double(minHeight.integer()), u"MenuItem._init_ui", QStringLiteral("minHeight")));

    if (_selectedKeys.isState())
        _set_selected_keys(_selectedKeys);

    // The children are checked and made first and adopted last, when nothing can fail any more:
    // a refused construction leaves the application's widgets where they were.
    std::vector<std::unique_ptr<QWidget>> made;
    QList<QWidget *> row;
    const Value children = _children.current();
    const auto take = [&](const Value &child) {
        if (child.is(Kind::Text)) {
            made.push_back(std::make_unique<Typography>(Typography::Options{.text = child.text()}));
            row << made.back().get();
        } else if (child.is(Kind::Widget)) {
            corvane::checkAdoptable(this, child.widget(), u"MenuItem._init_ui");
            row << child.widget();
        }
    };
    if (children.is(Kind::List)) {
        for (const Value &child : children.list())
            take(child);
    } else if (children.truthy()) {
        take(children);
    }

    if (_onChange.truthy())
        connectOnChange(_onChange);

    corvane::followLifecycle(this,
                             {.restyle = [this] { _set_stylesheet(); },
                              .restyleWhere = QStringLiteral("MenuItem._set_stylesheet"),
                              .retranslate = [this] { retranslateUi(); },
                              .retranslateWhere = QStringLiteral("MenuItem.retranslateUi")});
    _set_stylesheet();
    retranslateUi();

    if (children.truthy()) {
        auto *layout = new QHBoxLayout;
        layout->setContentsMargins(6, 6, 6, 6);
        setLayout(layout);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        for (QWidget *child : std::as_const(row))
            layout->addWidget(child);
        for (auto &widget : made)
            widget.release(); // the layout's parent owns it now
    }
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
    const Texts &texts =
        corvane::within(u"MenuItem._set_stylesheet", []() -> const Texts & { return partsOf(corvane::useTheme()); });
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

    const QString selector = corvane::idSelector(objectName());
    QString sheet;
    sheet.reserve(2048);
    for (int i = 0; i < 8; ++i) {
        sheet.append(QLatin1Char('\n')).append(ruleIndent).append(selector).append(endings[i]);
        sheet.append(QLatin1String(" {\n")).append(declIndent).append(texts[i]);
        sheet.append(QLatin1Char('\n')).append(ruleIndent).append(QLatin1Char('}'));
    }
    sheet.append(QLatin1Char('\n')).append(lastLine);

    m_sheet.apply(this, sheet);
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
        throw corvane::kindError(u"MenuItem._set_selected_keys", QStringLiteral("selectedKeys"),
                                 QStringLiteral("a State"), selectedKeys);
    _selectedKeys = selectedKeys;
    corvane::connectGuarded(state, &corvane::State::valueChanged, this, QStringLiteral("MenuItem._set_selected"),
                            [this](const Value &keys) { _set_selected(keys); });
    _set_selected(state->value());
}

void MenuItem::_set_on_changed(const Value &onChange)
{
    if (!onChange.is(Kind::Callable) && !onChange.isState())
        throw corvane::kindError(u"MenuItem._set_on_changed", QStringLiteral("onChange"), QStringLiteral("callable"),
                                 onChange);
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
    // selectedChange carries the key as it is after onClick, which may have given another.
    bool clickDone = false;
    const auto click = [&] {
        clickDone = corvane::guarded(QStringLiteral("MenuItem.onClick"), [this] {
            if (_onClick.truthy())
                invoke(_onClick, _key.isNone() ? List{} : List{_key});
        });
    };
    if (!corvane::whileAlive(this, click))
        return;
    if (clickDone && !corvane::whileAlive(this, [this] { Q_EMIT selectedChange(_key); }))
        return;
    MenuItemBase::mouseReleaseEvent(event);
}

void MenuItem::retranslateUi()
{
    // The one text the item shows is its base's: shown again, a translatable text (or a State
    // holding one) takes the new language. A text that fails keeps the one shown, and the
    // error goes to the reporter: the language handlers after this one still run.
    corvane::guarded(QStringLiteral("MenuItem.retranslateUi"), [this] { setText(textValue()); });
}

// ---- props ----

CORVANE_PROP_CHECKS(MenuItem, "corvane.material.menuitem", CORVANE_MENUITEM_PROPS)

void MenuItem::_set_autoFocus(const Value &value)
{
    propChecks().autoFocus(value);
    _autoFocus = value;
    if (_get_autoFocus().truthy())
        setFocus();
}

void MenuItem::_set_disabled(const Value &value)
{
    propChecks().disabled(value);
    _disabled = value;
    setDisabled(_get_disabled().truthy());
}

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

Value MenuItem::_get_component() const
{
    if (_component.isState())
        return _component.current();
    return _component.truthy() ? _component : Value(&QFrame::staticMetaObject);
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
        throw corvane::TypeError(corvane::errorText(u"MenuItem._get_dense",
                                                    QStringLiteral("%1._get_dense() returns neither a Value nor a bool")
                                                        .arg(QLatin1String(meta->className()))));
    Value lent;
    method.invoke(container, Qt::DirectConnection, Q_RETURN_ARG(corvane::Value, lent));
    return lent;
}

Value MenuItem::_get_selectedKey() const
{
    return _selectedKeys.current();
}

CORVANE_MODULE(orvik, "corvane.material.orvik.orvik")
{
    // The imports, in order, so that a missing one fails the load.
    corvane::host::requireAll({
        {"corvane.hooks", {"State", "useEffect"}},
        {"corvane.material.styles", {"useTheme"}},
        {"corvane.material.utils.brisel", {"_validate_param"}},
        {"corvane.material.styles", {"get_qss_style"}},
        {"corvane.material.typography", {"Typography"}},
        {"corvane.material.orvik.orvik_base", {"MenuItemBase"}},
        {"corvane.i18n.hovrin", {"translate", "i18n"}},
    });
    module.addClass<MenuItem>();
}
