#pragma once

#include "corvane/asyncio.h"
#include "corvane/export.h"
#include "corvane/material/button/button.h"
#include "corvane/material/styles.h"
#include "corvane/value.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class QHBoxLayout;
class PySvgWidget;

// A Button in a loading state, decided once at construction. Built with `loading` set, it is
// disabled and shows either `loadingIndicator` as its text or the "eos-icons:loading" icon at
// its start or end; built without, it is a plain Button. Its look is the base's: a theme
// change (or a new object name), while the button is visible, refreshes `theme` and reads the
// theme's "PyLoadingButton" entry for the button's size, at once, and applies nothing of it;
// an entry that lacks a part is reported as "LoadingButton._set_quenra_stylesheet: ...". The
// same routine runs as a task on the loop for asynchronous tasks when _scheduleSetStyleSheet()
// is called.
class CORVANE_EXPORT LoadingButton : public Button
{
    Q_OBJECT
public:
    struct Options
    {
        std::optional<QString> type = std::nullopt;        // kept, never read
        corvane::Value loading = false;                    // its truth value counts
        QString loadingPosition = QStringLiteral("start"); // "start" or "end"; any other keeps the icon unshown
        corvane::Value loadingIndicator = {};              // text, State or callable: shown instead of the icon
        std::optional<QString> color = std::nullopt;       // accepted and dropped
        // The base's options. While loading, the base is built disabled whatever they say.
        Button::Options button = {};
    };

    explicit LoadingButton(QWidget *parent = nullptr);
    explicit LoadingButton(Options options, QWidget *parent = nullptr);
    // Cancels a restyle that has not run.
    ~LoadingButton() override;

    // The slot of the theme state: runs the restyle while the button is visible.
    void _onThemeChanged();
    // Starts the restyle as a task, kept in _setupStyleSheet (and cancelled with the button).
    void _scheduleSetStyleSheet();
    // The task's routine.
    void _lazy_set_stylesheet();
    // The clean-up: cancels the restyle tasks that have not run.
    void _onDestroy();

    // The options as given.
    std::optional<QString> _type;
    corvane::Value _loading;
    QString _loadingPosition;
    corvane::Value _loadingIndicator;
    QHBoxLayout *hbox = nullptr;             // while loading
    PySvgWidget *loadingSvgWidget = nullptr; // while loading without an indicator
    corvane::ThemePtr theme;
    corvane::asyncio::TaskPtr _setupStyleSheet; // the restyle task started last; null before

private:
    void _init_ui();
    // Refreshes `theme` and reads the "PyLoadingButton" values for the button's size; applies
    // none of them. (The private restyle routine; C++ reserves names beginning with two
    // underscores.)
    void _set_quenra_stylesheet();

    // An icon placed in no layout, freed with the button (also when construction fails) while
    // it has no parent: once the application places it, its new parent owns it.
    struct UnplacedIcon
    {
        QPointer<PySvgWidget> icon;
        ~UnplacedIcon();
    };
    UnplacedIcon m_unplacedIcon;
    QList<corvane::asyncio::TaskPtr> m_tasks; // every restyle task not yet run
};
