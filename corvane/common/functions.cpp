/*
 * Holds a key-value state that announces its changes, and one process-wide instance whose theme
 * entry follows the published theme. A set writes the entry and emits stateChanged; each
 * registration then runs its selector again and calls back only if the result differs from the one
 * it kept.
 */
#include "corvane/common/functions.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/styles.h"
#include "corvane/props.h"
#include "corvane/report.h"

#include <QCoreApplication>

#include <memory>

namespace corvane {

QString Functions::set_svg_icon(const QString &icon_name)
{
    return QStringLiteral(":/corvane/common/svg_icons/") + icon_name;
}

Store::Store(Mapping initial, QObject *parent)
    : QObject(parent)
    , m_state(std::move(initial))
{
}

void Store::set(const QString &key, const Value &value)
{
    m_state.set(key, value);
    Q_EMIT stateChanged();
}

void Store::autorun(Selector selector, const QObject *owner, Callback callback)
{
    if (!owner)
        throw ValueError(errorText(u"Store.autorun", QStringLiteral("a registration needs an owner")));
    const QString where = QStringLiteral("store autorun of %1").arg(QLatin1String(owner->metaObject()->className()));
    auto last = std::make_shared<Value>();
    // This first selection is only the baseline for later comparisons. If the selector throws
    // here, the baseline stays a default Value.
    guarded(where, [&] { *last = selector(m_state); });
    // With `owner` as context Qt drops the connection when the owner goes.
    connect(this, &Store::stateChanged, owner,
            [this, where, last, selector = std::move(selector), callback = std::move(callback)] {
                guarded(where, [&] {
                    Value selected = selector(m_state);
                    if (selected == *last)
                        return;
                    *last = selected;
                    // The new value is stored before this call, so a callback that sets the store
                    // again is compared with it, and one that throws is not called again for the
                    // same value.
                    callback(selected);
                });
            });
}

Store *store()
{
    // Never deleted: widgets of any lifetime register with it.
    static Store *s = [] {
        auto *made = new Store(Mapping{{QStringLiteral("theme"), useTheme()->palette.mode}});
        // After a first call from another thread, the store must still belong to the application's
        // thread. Moving it works because it has no parent.
        if (QCoreApplication *app = QCoreApplication::instance(); app && made->thread() != app->thread())
            made->moveToThread(app->thread());
        QObject::connect(themeState(), &State::valueChanged, made,
                         [made] { made->set(QStringLiteral("theme"), useTheme()->palette.mode); });
        return made;
    }();
    return s;
}

namespace {
const bool registered = host::registerNames(QStringLiteral("corvane.common.functions"),
                                            {QStringLiteral("Functions"), QStringLiteral("store")});
} // namespace

} // namespace corvane
