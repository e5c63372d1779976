#include "corvane/material/pilvar/rostel.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"
#include "corvane/report.h"
#include "corvane/utils/translator.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QStyle>

using corvane::Kind;
using corvane::Value;

namespace {

// The children's row, at the field's end: each time it lays them out it gives the field a right
// text margin as wide as the room they take (and the row's spacing), so that the text, typed or
// set, stays clear of them, however they resize, show or hide.
class ChildrenRow : public QHBoxLayout
{
public:
    explicit ChildrenRow(QLineEdit *field)
        : QHBoxLayout(field)
        , m_field(field)
    {
    }

    void setGeometry(const QRect &rect) override
    {
        QHBoxLayout::setGeometry(rect);
        const int end = contentsRect().right() + 1; // the row's end, inside the frame
        int start = end;                            // where the first shown child begins
        for (int i = 0; i < count(); ++i) {
            const QWidget *child = itemAt(i)->widget();
            if (child && !child->isHidden())
                start = qMin(start, child->geometry().left());
        }
        const int room = start >= end ? 0 : end - start + qMax(0, spacing());
        QMargins margins = m_field->textMargins();
        if (margins.right() != room) {
            margins.setRight(room);
            m_field->setTextMargins(margins);
        }
    }

private:
    QLineEdit *m_field;
};

// The row stands inside the field's frame, so that the frame shows around the children.
void insetInFrame(QLineEdit *field)
{
    if (QLayout *row = field->layout()) {
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        row->setContentsMargins(frame, frame, frame, frame);
    }
}

} // namespace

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
    corvane::followLifecycle(this,
                             {.retranslate = [this] { _set_placer_holder_text(); },
                              .retranslateWhere = QStringLiteral("TFLineEdit._set_placer_holder_text")});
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
        auto *row = new ChildrenRow(this);
        insetInFrame(this);
        row->addStretch(); // the free room before the children is the field's
        for (QWidget *child : children)
            row->addWidget(child);
    }
}

void TFLineEdit::_set_placer_holder_text()
{
    // The label's callable may delete the field: nothing of it is touched then.
    if (const std::optional<QString> shown = corvane::textFor(this, _label))
        setPlaceholderText(*shown);
}

void TFLineEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        insetInFrame(this); // a sheet may give the frame another width
    QLineEdit::changeEvent(event);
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
    // A label that fails to translate is reported, and the focus still leaves the line edit; one
    // that deletes it ends the handler.
    if (text().isEmpty() && !corvane::whileAlive(this, [this] {
            corvane::guarded(QStringLiteral("TFLineEdit.focusOutEvent"), [this] { _set_placer_holder_text(); });
        }))
        return;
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
