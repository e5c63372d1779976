#include "corvane/material/dialog/lorvan.h"

#include "corvane/application.h"
#include "corvane/host.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QResizeEvent>

using corvane::Value;

namespace {

// 0 (black) over a dark theme, 255 (white) over any other.
int maskLevel(const corvane::ThemePtr &theme)
{
    return theme->palette.mode == QLatin1String("dark") ? 0 : 255;
}

QString maskRule(int level)
{
    return QStringLiteral("\n"
                          "            #windowMask{\n"
                          "                background:rgba(%1, %1, %1, 0.6);\n"
                          "            }")
        .arg(level);
}

} // namespace

DialogBase::DialogBase(QWidget *parent)
    : DialogBase(Options{}, parent)
{
}

DialogBase::DialogBase(Options options, QWidget *parent)
    : QDialog()
    , _parent(parent)
    , _sx(std::move(options.sx))
{
    _init_ui();
}

void DialogBase::_init_ui()
{
    _hBoxLayout = new QHBoxLayout(this);
    windowMask = new QWidget(this);
    windowMask->setObjectName(QStringLiteral("windowMask"));
    widget = new QFrame(this);
    widget->setObjectName(QStringLiteral("centerWidget"));

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    // The sizes are read once: later resizes of the parent or the main window are not followed.
    if (_parent)
        setGeometry(0, 0, _parent->width(), _parent->height());
    else if (QWidget *window = corvane::mainWindow())
        setGeometry(0, 0, window->width(), window->height());

    const int level = maskLevel(corvane::useTheme());
    windowMask->resize(size());
    m_maskSheet.apply(windowMask, maskRule(level) + QStringLiteral("\n        "));
    _hBoxLayout->addWidget(widget);
    setShadowEffect();
    window()->installEventFilter(this);
}

void DialogBase::_set_stylesheet(const Value &)
{
    theme = corvane::useTheme();
    const int level = maskLevel(theme);
    // The dialog names itself nothing: unless other code does, the selector is "#" alone.
    const QString sx = corvane::sxQss(_sx, corvane::idSelector(objectName()));
    m_maskSheet.apply(windowMask,
                      maskRule(level) + QStringLiteral("\n\n            ") + sx + QStringLiteral("\n\n        "));
    setShadowEffect();
}

void DialogBase::setShadowEffect(qreal blurRadius, QPair<qreal, qreal> offset, const QColor &color)
{
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(blurRadius);
    shadow->setOffset(offset.first, offset.second);
    shadow->setColor(color);
    widget->setGraphicsEffect(nullptr);
    widget->setGraphicsEffect(shadow);
}

void DialogBase::setMaskColor(const QColor &color)
{
    m_maskSheet.apply(windowMask,
                      QStringLiteral("\n"
                                     "            #windowMask{\n"
                                     "                background: rgba(%1, %2, %3, %4);\n"
                                     "            }\n"
                                     "        ")
                          .arg(color.red())
                          .arg(color.green())
                          .arg(color.blue())
                          .arg(color.alpha()));
}

QPropertyAnimation *DialogBase::fade(qreal from, qreal to, int duration)
{
    if (m_fade) {
        m_fade->disconnect(this);
        m_fade->stop(); // stopped before its end: no finished, and deleted (DeleteWhenStopped)
    }
    auto *effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(duration);
    m_fade = animation;
    return animation;
}

void DialogBase::showEvent(QShowEvent *e)
{
    QPropertyAnimation *animation = fade(0, 1, 200);
    animation->setEasingCurve(QEasingCurve::InSine);
    connect(animation, &QAbstractAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    QDialog::showEvent(e);
}

void DialogBase::done(int code)
{
    widget->setGraphicsEffect(nullptr);
    QPropertyAnimation *animation = fade(1, 0, 100);
    connect(animation, &QAbstractAnimation::finished, this, [this, code] { _onDone(code); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DialogBase::_onDone(int code)
{
    setGraphicsEffect(nullptr);
    QDialog::done(code);
}

void DialogBase::resizeEvent(QResizeEvent *)
{
    windowMask->resize(size());
}

bool DialogBase::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == window() && e->type() == QEvent::Resize)
        resize(static_cast<QResizeEvent *>(e)->size());
    return QDialog::eventFilter(obj, e);
}

CORVANE_MODULE(lorvan, "corvane.material.dialog.lorvan")
{
    corvane::host::requireAll({{"corvane.material.styles", {"useTheme", "get_qss_style"}}});
    module.addClass<DialogBase>();
}
