#pragma once

#include "corvane/asyncio.h"
#include "corvane/export.h"
#include "corvane/material/falder/falder.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/value.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class QHBoxLayout;

// The icon slot at the start of a list item: a mouse-transparent row holding the given
// children or, by default, one PySvgWidget made from the extra options.
//
// Its sheet joins the theme's "PyListItemIcon" rule for "#<objectName>" and the sx rule; both
// come from class-wide caches of up to 128 entries and about 4 MiB each (least recently used
// out first) shared by every icon and every thread. A rule is cached by what it is built from
// (the class, the owner state or sx, the theme), not by the name: one rule serves every icon
// of the same options, which puts its own selector in. A State or callable sx counts with its
// value at each restyle; a callable sx that destroys the icon ends the restyle there. A theme
// change restyles a visible icon from a task on the loop for asynchronous tasks, its updates
// held until then (it is drawn once, in its new sheet); an icon hidden at the change is restyled at its next show; a new object name restyles at once.
// With asynRenderQss the sheet is built on a worker thread at every show and handed back
// through updateStyleSheet (its sx rule selects "ListItemIcon#<objectName>"); the newest
// sheet wins and nothing reaches a destroyed icon.
class CORVANE_EXPORT ListItemIcon
    : public QFrame
    , public corvane::PyWidgetBase
{
    Q_OBJECT
public:
    struct Options
    {
        corvane::Value children = {};         // none or a list of widgets
        corvane::Value sx = {};               // mapping, callable, text or State
        corvane::Value asynRenderQss = false; // tested for truth, a State is not unwrapped
        corvane::Mapping extra = {};          // the extra options, named options of the default icon
    };

    explicit ListItemIcon(QWidget *parent = nullptr);
    explicit ListItemIcon(Options options, QWidget *parent = nullptr);
    ~ListItemIcon() override;

    QWidget *pyWidget() override { return this; }

    // Class-wide values, per concrete class (its QMetaObject); a derived class sees its base
    // class's value until it stores its own.
    static void _setSx(const QMetaObject *cls, const corvane::Value &sx);
    static void _setKwargs(const QMetaObject *cls, const corvane::Mapping &kwargs = {});
    static corvane::Value sxDict(const QMetaObject *cls); // none before any is stored
    static std::optional<corvane::Mapping> ownerState(const QMetaObject *cls);
    // An override of the theme's components, keyed like them, for a class and its subclasses.
    static std::optional<corvane::Mapping> styledDict(const QMetaObject *cls);
    static void setStyledDict(const QMetaObject *cls, std::optional<corvane::Mapping> styledDict);

    // The cached rule builders, built from the class-wide values on a miss.
    static QString _getStyleSheet(const QMetaObject *cls, const QString &objectName);
    static QString _getStyleSheet(const QMetaObject *cls, const QString &objectName, const QString &styledConfig);
    static QString _getSxQss(const QMetaObject *cls, const QString &sxStr = QString(),
                             const QString &className = QStringLiteral("PyWidgetBase"));

    void _setStyleSheet();
    // The sheet _setStyleSheet applies now (its rules served from the caches while they
    // last), built without applying it.
    QString renderedStyleSheet() const;
    void _updateStylesheet(const QString &stylesheet);
    void _onThemeChanged();
    void _scheduleSetStyleSheet();
    void _lazy_setStyleSheet();
    void _onDestroy();

    // The options as given; not changed after construction (a worker's snapshot relies on it).
    corvane::Value _sx;
    corvane::Mapping _kwargs; // the extra options, the owner state of this icon's theme rule
    corvane::Mapping kwargs;  // the extra options the default icon is made from
    corvane::Value _children;
    corvane::Value _asynRenderQss;
    QHBoxLayout *_layout = nullptr;
    corvane::ThemePtr theme;
    corvane::asyncio::TaskPtr _setupStyleSheet; // the restyle task started last

Q_SIGNALS:
    void updateStyleSheet(const QString &stylesheet);

protected:
    // For derived classes: `concreteClass` is the derived class's staticMetaObject, so that the
    // class-wide values stored while the base is built are the derived class's own (during
    // the base constructor metaObject() still answers ListItemIcon).
    ListItemIcon(const QMetaObject *concreteClass, Options options, QWidget *parent = nullptr);

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Snapshot;
    std::optional<Snapshot> snapshot() const; // nothing when a callable sx destroyed the icon
    struct RestyleKeys;
    mutable std::unique_ptr<RestyleKeys> m_keys; // made by buildSheet
    std::optional<QString> buildSheet() const;
    static QString _renderStylesheet(const Snapshot &icon, const QString &sxSelector);
    void _init_ui();
    void followRestyle();
    void startWorker();
    void applySheet(const QString &sheet);
    void colourDefaultIcon();
    bool iconHasItsColours() const;
    void keepIconColours();
    bool restyleToCome() const;
    void deliver(quint64 ticket, const QString &stylesheet);
    void holdUpdates();
    void releaseUpdates(); // once no theme restyle is to come

    const QMetaObject *m_class;
    // The fronts of the rule keys, from the text forms of _sx and _kwargs: the options do not
    // change after construction.
    QString m_sxKeyFront;
    QString m_themeKeyFront;
    QString m_followedName; // the object name the life cycle saw last
    // Shared with workers in flight; holds the icon until its destructor clears it. The workers
    // only carry it back to the GUI thread, which alone reads it.
    struct Alive
    {
        ListItemIcon *icon;
    };
    std::shared_ptr<Alive> m_alive;
    QList<corvane::asyncio::TaskPtr> m_tasks; // every restyle task not yet run
    quint64 m_ticket = 0;                     // numbers each sheet build, in start order
    quint64 m_appliedTicket = 0;              // the build whose sheet is applied
    bool m_restyleAtShow = false;             // a theme change came while hidden
    int m_restylesToCome = 0;                 // theme changes whose restyle task has not run
    bool m_updatesHeld = false;               // updates off until those restyles have run
    corvane::OwnStyleSheet m_sheet;           // an unchanged sheet is not parsed again
    QPointer<QWidget> m_defaultIcon;          // the icon made from the extra options, while it lives
    std::array<QColor, 3> m_iconColours;      // its window text: active, inactive, disabled
    bool m_iconColoured = false;              // m_iconColours are the frame's, once settled
    bool m_keepingColours = false;
    bool m_applyingSheet = false;
};
