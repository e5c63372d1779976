#include "corvane/material/button/quenra.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/tolvek.h"
#include "corvane/material/widgetkit.h"
#include "corvane/report.h"

#include <QHBoxLayout>
#include <QPointer>

using corvane::Value;

namespace {

Button::Options baseOptions(const LoadingButton::Options &options)
{
    Button::Options base = options.button;
    if (options.loading.truthy())
        base.disabled = true;
    return base;
}

} // namespace

LoadingButton::LoadingButton(QWidget *parent)
    : LoadingButton(Options{}, parent)
{
}

LoadingButton::LoadingButton(Options options, QWidget *parent)
    : Button(baseOptions(options), parent)
    , _type(std::move(options.type))
    , _loading(options.loading)
    , _loadingPosition(options.loadingPosition)
    , _loadingIndicator(options.loadingIndicator)
{
    _init_ui();
}

LoadingButton::~LoadingButton()
{
    // Here rather than at `destroyed`, which comes when the members are gone.
    _onDestroy();
}

LoadingButton::UnplacedIcon::~UnplacedIcon()
{
    if (icon && !icon->parent())
        delete icon.data();
}

void LoadingButton::_init_ui()
{
    if (_loading.truthy()) {
        hbox = new QHBoxLayout(this);
        hbox->setContentsMargins(0, 0, 0, 0);
        hbox->setSpacing(5);
        if (!_loadingIndicator.isNone()) {
            setText(_loadingIndicator);
        } else {
            const bool placed = _loadingPosition == QLatin1String("start") || _loadingPosition == QLatin1String("end");
            // A placed icon is made inside the button, so that it starts in the colour it shows
            // (the button's disabled text) rather than being drawn anew once adopted.
            auto *icon = new PySvgWidget(corvane::Mapping{{QStringLiteral("key"), QStringLiteral("eos-icons:loading")}},
                                         placed ? this : nullptr);
            loadingSvgWidget = icon;
            if (_loadingPosition == QLatin1String("start")) {
                hbox->addWidget(icon, 0, Qt::AlignLeft);
                hbox->addStretch();
            } else if (_loadingPosition == QLatin1String("end")) {
                hbox->addStretch();
                hbox->addWidget(icon, 0, Qt::AlignRight);
            } else {
                m_unplacedIcon.icon = icon; // shown nowhere
            }
        }
    }
    theme = corvane::useTheme();
    corvane::followLifecycle(this,
                             {.restyle = [this] { _onThemeChanged(); },
                              .restyleWhere = QStringLiteral("LoadingButton._set_quenra_stylesheet")});
    _set_stylesheet();
}

void LoadingButton::_onThemeChanged()
{
    // The restyle applies nothing: what it does, refreshing `theme` and reading the theme's
    // entry, is done at once rather than through a timer and a task.
    if (isVisible())
        _set_quenra_stylesheet();
}

void LoadingButton::_scheduleSetStyleSheet()
{
    // The task keeps no pointer that could dangle: the button cancels its tasks when it goes.
    _setupStyleSheet = corvane::asyncio::create_task([this] { _lazy_set_stylesheet(); });
    m_tasks.removeIf([](const corvane::asyncio::TaskPtr &task) { return task->done(); });
    m_tasks.append(_setupStyleSheet);
}

void LoadingButton::_lazy_set_stylesheet()
{
    _set_quenra_stylesheet();
}

void LoadingButton::_set_quenra_stylesheet()
{
    corvane::within(u"LoadingButton._set_quenra_stylesheet", [this] {
        theme = corvane::useTheme();
        // What is read depends on the theme and the size alone: read once for every button of
        // a size (an entry that fails is read again by the next button, and fails again).
        static corvane::ThemeMemo<bool> read;
        read.get(theme, _size, [this] {
            const corvane::Mapping ownerState{{QStringLiteral("size"), _size}};
            const Value PyLoadingButton_root = theme->components.at(QStringLiteral("PyLoadingButton"))
                                                   .get(QStringLiteral("styles"))[QStringLiteral("root")](ownerState);
            const Value props = PyLoadingButton_root[QStringLiteral("props")];
            [[maybe_unused]] const Value PyLoadingButton_root_prop_softVariant_loadingIndicatorStart_left =
                props[QStringLiteral("softVariant")][QStringLiteral("loadingIndicatorStart")][QStringLiteral("left")];
            [[maybe_unused]] const Value PyLoadingButton_root_prop_softVariant_loadingIndicatorEnd_right =
                props[QStringLiteral("softVariant")][QStringLiteral("loadingIndicatorEnd")][QStringLiteral("right")];
            [[maybe_unused]] const Value PyLoadingButton_root_prop_smallSize_loadingIndicatorStart_left =
                props[QStringLiteral("smallSize")][QStringLiteral("loadingIndicatorStart")][QStringLiteral("left")];
            [[maybe_unused]] const Value PyLoadingButton_root_prop_smallSize_loadingIndicatorEnd_right =
                props[QStringLiteral("smallSize")][QStringLiteral("loadingIndicatorEnd")][QStringLiteral("right")];
            return true;
        });
        // Nothing is applied: the button keeps its base's look.
    });
}

void LoadingButton::_onDestroy()
{
    for (const corvane::asyncio::TaskPtr &task : std::as_const(m_tasks))
        task->cancel();
    m_tasks.clear();
}

CORVANE_MODULE(quenra, "corvane.material.button.quenra")
{
    corvane::host::requireAll({
        {QStringLiteral("corvane.asyncio"), {QStringLiteral("create_task")}},
        {QStringLiteral("corvane.hooks"), {QStringLiteral("State")}},
        {QStringLiteral("corvane.material.button.button"), {QStringLiteral("Button")}},
        {QStringLiteral("corvane.material.button.tavrin"), {QStringLiteral("LoadingIcon")}},
        {QStringLiteral("corvane.material.tolvek"), {QStringLiteral("PySvgWidget")}},
        {QStringLiteral("corvane.material.styles"), {QStringLiteral("get_qss_style"), QStringLiteral("useTheme")}},
        {QStringLiteral("corvane.i18n.hovrin"), {QStringLiteral("translate"), QStringLiteral("i18n")}},
    });
    module.addClass<LoadingButton>();
}
