#include "corvane/material/pilvar/rostel.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/report.h"
#include "corvane/utils/translator.h"

#include <QFocusEvent>
#include <QHBoxLayout>

using corvane::Kind;
using corvane::Value;

TFLineEdit::TFLineEdit(QWidget *parent)
    : TFLineEdit(Options{}, parent)
{
}

TFLineEdit::TFLineEdit(Options options, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(corvane::uuidName());
    _setUpUi(options.extra);
    _children = std::move(options.children);
    _label = options.label;
    _onChange = options.onChange;
    _sx = options.sx;
    _variant = options.variant;
    _size = options.size;
    _asynRenderQss = options.asynRenderQss;
    _init_ui();
}

void TFLineEdit::_init_ui()
{
    theme = corvane::useTheme();
    // The children are checked first and adopted last, when nothing can fail any more: a
    // refused construction leaves the application's widgets where they were.
    const QList<QWidget *> children =
        _children ? corvane::adoptableWidgets(this, *_children, u"TFLineEdit") : QList<QWidget *>();
    corvane::connectGuarded(corvane::i18n(), &corvane::I18n::langChanged, this,
                            QStringLiteral("TFLineEdit._set_placer_holder_text"),
                            [this] { _set_placer_holder_text(); });
    if (_label.isState())
        corvane::connectGuarded(_label.state(), &corvane::State::valueChanged, this,
                                QStringLiteral("TFLineEdit._set_placer_holder_text"),
                                [this](const Value &) { _set_placer_holder_text(); });
    _set_placer_holder_text();
    if (_onChange.truthy()) {
        if (!_onChange.is(Kind::Callable))
            throw corvane::kindError(u"TFLineEdit", QStringLiteral("onChange"), QStringLiteral("callable"), _onChange);
        corvane::connectGuarded(this, &QLineEdit::textChanged, this, QStringLiteral("TFLineEdit.onChange"),
                                [onChange = _onChange.callable()](const QString &text) { onChange(text); });
    }
    if (_children) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget *child : children)
            row->addWidget(child);
    }
}

void TFLineEdit::_set_placer_holder_text()
{
    setPlaceholderText(corvane::getTranslatedText(_label));
}

// Each handler: its own step, then the mix-in's handler, then QLineEdit's. The mix-in's
// handlers only record the interaction state and raise nothing.

void TFLineEdit::enterEvent(QEnterEvent *event)
{
    TFInputBase::enterEvent(event);
    QLineEdit::enterEvent(event);
}

void TFLineEdit::leaveEvent(QEvent *event)
{
    TFInputBase::leaveEvent(event);
    QLineEdit::leaveEvent(event);
}

void TFLineEdit::mousePressEvent(QMouseEvent *event)
{
    TFInputBase::mousePressEvent(event);
    QLineEdit::mousePressEvent(event);
}

void TFLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    TFInputBase::mouseReleaseEvent(event);
    QLineEdit::mouseReleaseEvent(event);
}

void TFLineEdit::focusInEvent(QFocusEvent *event)
{
    setPlaceholderText(QString());
    TFInputBase::focusInEvent(event);
    QLineEdit::focusInEvent(event);
}

void TFLineEdit::focusOutEvent(QFocusEvent *event)
{
    // A label that fails to translate is reported; the focus still leaves the line edit.
    if (text().isEmpty())
        corvane::guarded(QStringLiteral("TFLineEdit.focusOutEvent"), [this] { _set_placer_holder_text(); });
    TFInputBase::focusOutEvent(event);
    QLineEdit::focusOutEvent(event);
}

CORVANE_MODULE(rostel, "corvane.material.pilvar.rostel")
{
    // Its imports, in order; the task loop too, which it does not use.
    corvane::host::requireAll({
        {QStringLiteral("corvane.material.styles"), {QStringLiteral("get_qss_style"), QStringLiteral("useTheme")}},
        {QStringLiteral("corvane.utils.translator"), {QStringLiteral("getTranslatedText")}},
        {QStringLiteral("corvane.material.pilvar.velmor"), {QStringLiteral("TFInputBase")}},
        {QStringLiteral("corvane.hooks"), {QStringLiteral("State")}},
        {QStringLiteral("corvane.i18n.hovrin"), {QStringLiteral("i18n")}},
        {QStringLiteral("corvane.asyncio"), {QStringLiteral("create_task")}},
    });
    module.addClass<TFLineEdit>();
}
