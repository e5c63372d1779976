#include "corvane/material/pardel/pardel.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"

#include <QStyleOptionGroupBox>
#include <QVBoxLayout>

using corvane::Kind;
using corvane::Value;

GroupBox::GroupBox(QWidget *parent)
    : GroupBox(Options{}, parent)
{
}

GroupBox::GroupBox(Options options, QWidget *parent)
    : QGroupBox(parent)
{
    corvane::applyExtra(this, options.extra);
    // A name the application gave in `extra` is kept: its own sheets may select it.
    if (objectName().isEmpty())
        setObjectName(corvane::uuidName(u"GroupBox-"));
    theme = corvane::useTheme();
    setProps(options);
    _init_ui();
}

CORVANE_PROP_CHECKS(GroupBox, "corvane.material.groupbox", CORVANE_GROUPBOX_PROPS)

void GroupBox::_init_ui()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 27, 9, 9); // the top leaves room for the title
    layout->setAlignment(Qt::AlignTop);

    // The children are checked first and adopted once nothing can fail any more: a refused
    // construction leaves the application's widgets where they were.
    QList<QWidget *> children;
    if (_children.is(Kind::List))
        children = corvane::adoptableWidgets(this, _children.list(), u"GroupBox");

    corvane::followLifecycle(this,
                             {.restyle = [this] { _set_stylesheet(); },
                              .restyleWhere = QStringLiteral("GroupBox._set_stylesheet"),
                              .retranslate = [this] { reTranslation(); },
                              .retranslateWhere = QStringLiteral("GroupBox.reTranslation")});
    if (!corvane::whileAlive(this, [this] { reTranslation(); }))
        return; // the title destroyed the box

    // Built first, set last, once the children are in place (each resolves its style once).
    const QString sheet = styleSheetText();
    for (QWidget *child : std::as_const(children))
        layout->addWidget(child);
    m_sheet.apply(this, sheet);
}

void GroupBox::reTranslation()
{
    if (!_title.truthy())
        return;
    // A callable title may delete the box: then nothing of it is touched.
    if (const std::optional<QString> title = corvane::textFor(this, _title))
        setTitle(*title);
}

QString GroupBox::styleSheetText()
{
    return corvane::within(u"GroupBox._set_stylesheet", [this] {
        theme = corvane::useTheme();
        const Value styles = theme->components.at(QStringLiteral("PyGroupBox")).get(QStringLiteral("styles"));
        const QString root_qss = corvane::get_qss_style(styles[QStringLiteral("root")]);
        const QString title_qss = corvane::get_qss_style(styles[QStringLiteral("title")]);
        const QString selector = corvane::idSelector(objectName());
        return QLatin1String("\n            ") + selector + QLatin1String("  {\n                ") + root_qss
            + QLatin1String("\n            }\n\n            ") + selector
            + QLatin1String(":hover  {\n                border: 1px solid black;\n            }\n\n            ")
            + selector + QLatin1String("::title  {\n                ") + title_qss
            + QLatin1String("\n            }\n        ");
    });
}

void GroupBox::_set_stylesheet()
{
    m_sheet.apply(this, styleSheetText());
}

void GroupBox::initStyleOption(QStyleOptionGroupBox *option) const
{
    QGroupBox::initStyleOption(option);
    if (underMouse())
        option->state |= QStyle::State_MouseOver;
}

void GroupBox::enterEvent(QEnterEvent *event)
{
    QGroupBox::enterEvent(event);
    update();
}

void GroupBox::leaveEvent(QEvent *event)
{
    QGroupBox::leaveEvent(event);
    update();
}

CORVANE_MODULE(pardel, "corvane.material.pardel.pardel")
{
    corvane::host::requireAll({
        {"corvane.hooks", {"State", "useEffect"}},
        {"corvane.material.styles", {"get_qss_style", "useTheme"}},
        {"corvane.i18n.hovrin", {"i18n"}},
        {"corvane.utils.translator", {"getTranslatedText"}},
        {"corvane.material.typography", {"Typography"}},
        {"corvane.material.utils.brisel", {"_validate_param"}},
    });
    module.addClass<GroupBox>();
}
