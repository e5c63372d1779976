#include "corvane/material/kesmar/kesmar.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/cardsheet.h"
#include "corvane/material/styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using corvane::Kind;
using corvane::Value;

const corvane::List CardContent::VALID_DIRECTIONS{QStringLiteral("column"), QStringLiteral("row")};

CardContent::CardContent(QWidget *parent)
    : CardContent(Options{}, parent)
{
}

CardContent::CardContent(Options options, QWidget *parent)
    : QFrame(parent)
{
    corvane::applyExtra(this, options.extra);
    setProps(options);
    _init_ui();
}

CORVANE_PROP_CHECKS(CardContent, "corvane.material.kesmar", CORVANE_CARDCONTENT_PROPS)

void CardContent::_set_height(const Value &value)
{
    propChecks().height(value);
    if (value.is(Kind::Integer) && value.integer() < 0)
        throw corvane::ValueError(
            corvane::errorText(u"CardContent._set_height", QStringLiteral("height must be non-negative")));
    _height = value;
}

void CardContent::_init_ui()
{
    // A name the application gave in `extra` is kept: its own sheets may select it.
    if (objectName().isEmpty())
        setObjectName(corvane::uuidName());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // A State is compared as itself: only the text "column" stacks.
    QBoxLayout *layout = nullptr;
    if (_direction == Value("column")) {
        layout = new QVBoxLayout(this);
        layout->setAlignment(Qt::AlignTop);
    } else {
        layout = new QHBoxLayout(this);
        layout->setAlignment(Qt::AlignLeft);
    }
    // The theme's padding is the content's only margin, as it is the header's: the text lines
    // up with the header's title above it.
    layout->setContentsMargins(0, 0, 0, 0);

    // The children are checked first and adopted once nothing can fail any more: a refused
    // construction leaves the application's widgets where they were.
    QList<QWidget *> children;
    if (_children.truthy()) {
        if (_children.is(Kind::List))
            children = corvane::adoptableWidgets(this, _children.list(), u"CardContent");
    } else if (_text.truthy()) {
        _lbl_text_content = new QLabel;
        // Body text: it wraps at the card's width instead of being cut off at its edge.
        _lbl_text_content->setWordWrap(true);
        // The height its lines need at the card's width: an aligned layout gives a label no
        // more than its preferred height, which at a narrow width holds fewer lines than the
        // text has; expanding, it takes the frame's height, its text at the top.
        QSizePolicy policy = _lbl_text_content->sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Expanding);
        _lbl_text_content->setSizePolicy(policy);
        _lbl_text_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // In the secondary text colour of card bodies (the palette's placeholder text is the
        // theme's text.secondary): the frame's own sheet does not reach the label.
        _lbl_text_content->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(_lbl_text_content);
    }

    // Built first, set last, once the children are in place (each resolves its style once).
    const std::optional<QString> sheet = styleSheetText();
    if (!sheet)
        return; // the sx destroyed the content
    corvane::followLifecycle(this,
                             {.restyle = [this] { _set_stylesheet(); },
                              .restyleWhere = QStringLiteral("CardContent._set_stylesheet"),
                              .retranslate = [this] { retranslateUi(); },
                              .retranslateWhere = QStringLiteral("CardContent.retranslateUi")});
    if (!corvane::whileAlive(this, [this] { retranslateUi(); }))
        return;
    for (QWidget *child : std::as_const(children))
        layout->addWidget(child);
    m_sheet.apply(this, *sheet);
}

void CardContent::retranslateUi()
{
    if (!_lbl_text_content)
        return;
    // A callable text may delete the content: then nothing of it is touched.
    if (const std::optional<QString> text = corvane::textFor(this, _text))
        _lbl_text_content->setText(*text);
}

std::optional<QString> CardContent::styleSheetText()
{
    return corvane::cardSheet(this, QStringLiteral("PyCardContent"), _sx, u"CardContent._set_stylesheet");
}

void CardContent::_set_stylesheet()
{
    if (const std::optional<QString> sheet = styleSheetText())
        m_sheet.apply(this, *sheet);
}

CORVANE_MODULE(kesmar, "corvane.material.kesmar.kesmar")
{
    corvane::host::requireAll({
        {"corvane.hooks", {"State", "useEffect"}},
        {"corvane.material.styles", {"useTheme", "get_qss_style"}},
        {"corvane.i18n.hovrin", {"translate", "i18n"}},
        {"corvane.material.utils.brisel", {"_validate_param"}},
    });
    module.addClass<CardContent>();
}
