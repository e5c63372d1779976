#include "corvane/material/hollet/hollet.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/box.h"
#include "corvane/material/cardsheet.h"
#include "corvane/material/spacer.h"
#include "corvane/material/styles.h"
#include "corvane/material/typography.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using corvane::Kind;
using corvane::Value;

namespace {

// The text a label starts with: a widget title or subheader is placed in its label instead.
Value labelText(const Value &stored)
{
    return stored.is(Kind::Widget) ? Value() : stored;
}

// Places `widget` in the label's own layout, once; the label grows to hold it.
template <class Layout>
void placeInLabel(Typography *label, QWidget *widget, bool withMargins)
{
    QLayout *layout = label->layout();
    if (!layout) {
        layout = new Layout(label);
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        if (!withMargins)
            layout->setContentsMargins(0, 0, 0, 0);
    }
    if (layout->indexOf(widget) < 0)
        layout->addWidget(widget);
}

// Shows a text, a translatable callable or a State (shown through its value, and followed) in
// one of the header's labels, from a copy of the value: a callable that deletes the header (or
// replaces the prop) runs on to its end. False when the header is gone: touch nothing of it.
bool showIn(const QObject *header, Typography *label, const Value &text)
{
    if (text.isState())
        return corvane::whileAlive(header, [&] { label->setText(text); });
    const std::optional<QString> shown = corvane::textFor(header, text);
    if (shown)
        label->setText(*shown);
    return shown.has_value();
}

} // namespace

CardHeader::CardHeader(QWidget *parent)
    : CardHeader(Options{}, parent)
{
}

CardHeader::CardHeader(Options options, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(corvane::identityName());
    setProps(options);
    _init_ui();
}

CardHeader::~CardHeader() = default;

CORVANE_PROP_CHECKS(CardHeader, "corvane.material.hollet", CORVANE_CARDHEADER_PROPS)

void CardHeader::_set_slotProps(const Value &value)
{
    propChecks().slotProps(value);
    _slotProps = value.truthy() ? value : Value(corvane::Mapping{});
}

void CardHeader::_set_slots(const Value &value)
{
    propChecks().slots(value);
    _slots = value.truthy() ? value : Value(corvane::Mapping{});
}

void CardHeader::_set_subheader(const Value &value)
{
    propChecks().subheader(value);
    // Placed in its label at every language change: Qt's reparenting would loop for ever on
    // the header or one of its ancestors.
    if (value.is(Kind::Widget))
        corvane::checkAdoptable(this, value.widget(), u"CardHeader._set_subheader");
    _subheader = value;
}

void CardHeader::_set_title(const Value &value)
{
    propChecks().title(value);
    if (value.is(Kind::Widget))
        corvane::checkAdoptable(this, value.widget(), u"CardHeader._set_title");
    _title = value;
}

void CardHeader::_init_ui()
{
    _lbl_subheader = nullptr;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    // The application's widgets are checked first and placed once nothing can fail any more, so
    // that a refused construction leaves them all where they were. Each of them may be neither
    // the header nor one of its ancestors (the title's and subheader's setters see to theirs).
    if (_avatar.truthy() && !_avatar.is(Kind::Widget))
        throw corvane::kindError(u"CardHeader", QStringLiteral("avatar"), QStringLiteral("a widget"), _avatar);
    for (const Value &given : {_avatar, _action}) {
        if (given.is(Kind::Widget))
            corvane::checkAdoptable(this, given.widget(), u"CardHeader");
    }
    QList<QWidget *> placed;
    if (_avatar.truthy())
        placed << _avatar.widget();
    if (_title.truthy()) {
        // The header's from the start: freed with it if making the subheader's label fails.
        _lbl_title = new Typography({.text = labelText(_title), .variant = QStringLiteral("subtitle2")}, this);
    } else if (_children.truthy()) {
        const Value given = _children.current();
        if (!given.is(Kind::List))
            throw corvane::kindError(u"CardHeader", QStringLiteral("children"), QStringLiteral("a list of widgets"),
                                     given);
        placed << corvane::adoptableWidgets(this, given.list(), u"CardHeader");
    }
    if (_subheader.truthy()) {
        _lbl_subheader = new Typography({.text = labelText(_subheader), .variant = QStringLiteral("body2")});
        // The secondary text colour under the title, as Material's card header has it (the
        // palette's placeholder text is the theme's text.secondary).
        _lbl_subheader->setForegroundRole(QPalette::PlaceholderText);
    }
    // The header's own widgets belong to it from the start.
    if (_lbl_title) {
        if (_lbl_subheader)
            placed << new ::Box({.children = {_lbl_title, new VSpacer, _lbl_subheader}}, this);
        else
            placed << new ::Box({.children = {new VSpacer, _lbl_title, new VSpacer}}, this);
    } else {
        m_unplacedSubheader.reset(_lbl_subheader); // built and re-translated, never shown
    }
    if (_action.is(Kind::Widget))
        placed << new HSpacer(this) << _action.widget();

    // The sheet is built first (it reads the theme and runs the sx) and set last, on the whole
    // row: Qt then resolves each child's style once, where a child placed under a sheet
    // already set resolves it again.
    const std::optional<QString> sheet = styleSheetText();
    if (!sheet)
        return; // the sx destroyed the header
    corvane::followLifecycle(this,
                             {.restyle = [this] { _set_stylesheet(); },
                              .restyleWhere = QStringLiteral("CardHeader._set_stylesheet"),
                              .retranslate = [this] { retranslateUi(); },
                              .retranslateWhere = QStringLiteral("CardHeader.retranslateUi")});
    if (!corvane::whileAlive(this, [this] { retranslateUi(); }))
        return;
    for (QWidget *widget : std::as_const(placed))
        row->addWidget(widget);
    m_sheet.apply(this, *sheet);
}

void CardHeader::retranslateUi()
{
    // A widget title is placed once the subheader's translation has run: when that fails at
    // build, the widget is still the application's and does not go with the failed header.
    QWidget *titleWidget = nullptr;
    if (_lbl_title) {
        const Value title = _title;
        if (title.isState() || title.is(Kind::Callable) || title.is(Kind::Text)) {
            if (!showIn(this, _lbl_title, title))
                return;
        } else if (title.is(Kind::Widget)) {
            titleWidget = title.widget();
        }
    }
    if (_lbl_subheader) {
        const Value subheader = _subheader;
        if (subheader.isState() || subheader.is(Kind::Callable)) {
            if (!showIn(this, _lbl_subheader, subheader))
                return;
        } else if (subheader.is(Kind::Widget)) {
            placeInLabel<QHBoxLayout>(_lbl_subheader, subheader.widget(), false);
        } else {
            _lbl_subheader->setText(subheader);
        }
    }
    if (titleWidget)
        placeInLabel<QVBoxLayout>(_lbl_title, titleWidget, true);
}

std::optional<QString> CardHeader::styleSheetText()
{
    return corvane::cardSheet(this, QStringLiteral("PyCardHeader"), _sx, u"CardHeader._set_stylesheet");
}

void CardHeader::_set_stylesheet()
{
    if (const std::optional<QString> sheet = styleSheetText())
        m_sheet.apply(this, *sheet);
}

CORVANE_MODULE(hollet, "corvane.material.hollet.hollet")
{
    corvane::host::requireAll({
        {"corvane.hooks", {"State", "useEffect"}},
        {"corvane.material.typography", {"Typography"}},
        {"corvane.material.box", {"Box"}},
        {"corvane.material.spacer", {"HSpacer", "VSpacer"}},
        {"corvane.material.styles", {"useTheme", "get_qss_style"}},
        {"corvane.i18n.hovrin", {"translate", "i18n"}},
        {"corvane.material.utils.brisel", {"_validate_param"}},
    });
    module.addClass<CardHeader>();
}
