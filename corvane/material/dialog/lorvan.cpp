/*
 * Lays a frameless dialog over another window, with a sheet-styled mask beneath a centre frame,
 * and puts off closing until a fade has run. cover() works out the geometry and which widgets to
 * watch; showEvent() calls it at every show, and eventFilter() when a watched widget moves or
 * resizes. m_mask records what the mask's sheet is built from: the theme, the theme with sx, or
 * the colour given to setMaskColor(). showEvent() and done() share fade(), so a new fade cancels
 * the one before it, and the dialog really closes in _onDone().
 */
#include "corvane/material/dialog/lorvan.h"

#include "corvane/application.h"
#include "corvane/errors.h"
#include "corvane/host.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QResizeEvent>

#include <algorithm>

using corvane::Value;

namespace {

// 0 (black) over a dark theme, 255 (white) over any other.
int maskLevel(const corvane::ThemePtr &theme)
{
    return theme->palette.mode == QLatin1String("dark") ? 0 : 255;
}

QString maskRule(int level)
{
    // The one arg() fills all three %1 places: level 0 gives rgba(0, 0, 0, 0.6).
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
    : QDialog(parent)
    , _parent(parent)
    , _sx(std::move(options.sx))
{
    _init_ui();
}

void DialogBase::_init_ui()
{
    _hBoxLayout = new QHBoxLayout(this);
    // Made before the centre frame, so that the frame is stacked above it.
    windowMask = new QWidget(this);
    windowMask->setObjectName(QStringLiteral("windowMask"));
    widget = new QFrame(this);
    widget->setObjectName(QStringLiteral("centerWidget"));

    // A window of its own also when a parent owns it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    cover();

    corvane::within(u"DialogBase._init_ui", [&] { applyThemeMask(corvane::useTheme()); });
    // Qt holds back the resize event of a hidden widget until it is shown, so the mask takes the
    // size set by cover() here.
    windowMask->resize(size());
    _hBoxLayout->addWidget(widget);
    setShadowEffect();
    window()->installEventFilter(this);

    // The mask follows the theme (and, once sx applies, the name sx selects), unless the
    // application gave it a colour of its own.
    corvane::followLifecycle(this,
                             {.restyle =
                                  [this] {
                                      if (m_mask == Mask::Colour)
                                          return;
                                      corvane::ThemePtr current = corvane::useTheme();
                                      // Before _set_stylesheet the member stays null, although the
                                      // mask already follows the theme.
                                      if (m_mask == Mask::ThemeAndSx)
                                          theme = current;
                                      applyThemeMask(current);
                                  },
                              .restyleWhere = QStringLiteral("DialogBase._set_stylesheet")});
}

bool DialogBase::applyThemeMask(const corvane::ThemePtr &from)
{
    const int level = maskLevel(from);
    if (m_mask != Mask::ThemeAndSx) {
        m_maskSheet.apply(windowMask, maskRule(level) + QStringLiteral("\n        "));
        return true;
    }
    // The dialog names itself nothing: unless other code does, the selector is "#" alone.
    const std::optional<QString> sx = corvane::sxFor(this, _sx, corvane::idSelector(objectName()));
    // The dialog may be gone by now: no member may be touched after this, here or in the caller.
    if (!sx)
        return false;
    m_maskSheet.apply(windowMask,
                      maskRule(level) + QStringLiteral("\n\n            ") + *sx + QStringLiteral("\n\n        "));
    return true;
}

void DialogBase::_set_stylesheet(const Value &)
{
    corvane::within(u"DialogBase._set_stylesheet", [&] {
        theme = corvane::useTheme();
        // Set before applyThemeMask(), which reads it to decide whether sx is added to the sheet.
        m_mask = Mask::ThemeAndSx;
        if (applyThemeMask(theme))
            setShadowEffect();
    });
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
    // Checked before anything changes, so a refused colour leaves both the mode and the sheet as
    // they were.
    if (!color.isValid())
        throw corvane::ValueError(corvane::errorText(u"DialogBase.setMaskColor", "the mask colour is not valid"));
    // Qt reads an alpha of 1 or less as a fraction of 255: 1 of 255 is written as such.
    const QString alpha = color.alpha() == 1 ? QStringLiteral("0.004") : QString::number(color.alpha());
    m_mask = Mask::Colour;
    m_maskSheet.apply(windowMask,
                      QStringLiteral("\n"
                                     "            #windowMask{\n"
                                     "                background: rgba(%1, %2, %3, %4);\n"
                                     "            }\n"
                                     "        ")
                          .arg(color.red())
                          .arg(color.green())
                          .arg(color.blue())
                          .arg(alpha));
}

QWidget *DialogBase::covered() const
{
    return _parent ? _parent.data() : corvane::mainWindow();
}

void DialogBase::cover()
{
    QWidget *target = covered();
    QList<QPointer<QWidget>> watched;
    if (target) {
        watched << target;
        // When the top-level window moves, a child inside it gets no move event of its own, so
        // both are watched.
        if (target->window() != target)
            watched << target->window();
    }
    // Only the differences are applied, as cover() also runs from within eventFilter(), while a
    // watched widget's event is being delivered.
    for (const QPointer<QWidget> &w : std::as_const(m_watched))
        if (w && !watched.contains(w))
            w->removeEventFilter(this);
    for (const QPointer<QWidget> &w : std::as_const(watched))
        if (!m_watched.contains(w))
            w->installEventFilter(this);
    m_watched = watched;
    if (target)
        setGeometry(QRect(target->mapToGlobal(QPoint(0, 0)), target->size()));
}

QPropertyAnimation *DialogBase::fade(qreal from, qreal to, int duration)
{
    if (m_fade) {
        // Drops the old finished handler: after done(1) and then done(0) within 100 ms, only
        // _onDone(0) runs.
        m_fade->disconnect(this);
        m_fade->stop(); // stopped before its end: no finished, and deleted (DeleteWhenStopped)
    }
    auto *effect = new QGraphicsOpacityEffect(this);
    // Qt deletes the effect installed before, which is why the animation driving it is stopped
    // first.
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
    // Moves made while the dialog was hidden were ignored by eventFilter(), so the place is worked
    // out afresh.
    cover();
    QPropertyAnimation *animation = fade(0, 1, 200);
    animation->setEasingCurve(QEasingCurve::InSine);
    connect(animation, &QAbstractAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    QDialog::showEvent(e);
}

// Returns before the dialog has closed: the result code is set and QDialog's finished signal sent
// only after the 100 ms fade, from _onDone(). A call during the fade in starts from full opacity,
// whatever had been reached.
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

// The mask is in no layout and has to be sized by hand; the centre frame is placed by _hBoxLayout.
void DialogBase::resizeEvent(QResizeEvent *)
{
    windowMask->resize(size());
}

bool DialogBase::eventFilter(QObject *obj, QEvent *e)
{
    const QEvent::Type type = e->type();
    if (obj == window() && type == QEvent::Resize)
        resize(static_cast<QResizeEvent *>(e)->size());
    else if ((type == QEvent::Move || type == QEvent::Resize) && isVisible()
             && std::any_of(m_watched.cbegin(), m_watched.cend(),
                            [obj](const QPointer<QWidget> &w) { return w == obj; }))
        cover();
    return QDialog::eventFilter(obj, e);
}

CORVANE_MODULE(lorvan, "corvane.material.dialog.lorvan")
{
    corvane::host::requireAll({{"corvane.material.styles", {"useTheme", "get_qss_style"}}});
    module.addClass<DialogBase>();
}
