#include "corvane/material/list/juvet.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/tolvek.h"
#include "corvane/material/widgetkit.h"
#include "corvane/report.h"
#include "corvane/utils/data.h"

#include <QCache>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using corvane::Kind;
using corvane::Mapping;
using corvane::Value;

namespace {

// ---- class-wide values and the two rule caches, shared by the GUI thread and the workers ----

// None where the class has stored nothing (a stored sx is truthy, the others are mappings).
struct ClassValues
{
    Value sxDict;
    Value ownerState;
    Value styledDict;
};

struct ThemeRule
{
    // The theme the rule was built from, held so that no later theme takes its address (a
    // part of the key) while the rule is cached.
    corvane::ThemePtr theme;
    QString text;
};

// A rule cache shared by every icon and thread, least recently used out first: at most 128
// rules and about 4 MiB of text, since a rule costs one share per 32 KiB of its text and of
// what it was built from. Keyed by a hash of what it was built from (given as one text), which
// the entry keeps once to tell a hit from a collision.
template <class Rule>
class RuleCache
{
public:
    std::optional<Rule> find(const QString &inputs)
    {
        QMutexLocker lock(&m_mutex);
        const Entry *entry = m_entries.object(qHash(inputs));
        if (!entry || entry->inputs != inputs)
            return std::nullopt;
        return entry->rule;
    }

    void insert(const QString &inputs, Rule rule, qsizetype ruleLength)
    {
        constexpr qsizetype share = 32 * 1024;
        const qsizetype bytes = (inputs.size() + ruleLength) * qsizetype(sizeof(QChar));
        QMutexLocker lock(&m_mutex);
        // A rule larger than the whole cache is not kept.
        m_entries.insert(qHash(inputs), new Entry{inputs, std::move(rule)}, std::max<qsizetype>(1, (bytes + share - 1) / share));
    }

private:
    struct Entry
    {
        QString inputs;
        Rule rule;
    };
    QMutex m_mutex;
    QCache<size_t, Entry> m_entries{128};
};

struct Shared
{
    QMutex valuesMutex;
    QHash<const QMetaObject *, ClassValues> values;
    RuleCache<ThemeRule> themeRules;
    RuleCache<QString> sxRules;
};

Shared &shared()
{
    // Never destroyed: a worker may still use it while the process ends.
    static Shared *s = new Shared;
    return *s;
}

// The value stored for `cls` or, failing that, for the nearest base class up to ListItemIcon.
Value classValue(const QMetaObject *cls, Value ClassValues::*member)
{
    Shared &s = shared();
    QMutexLocker lock(&s.valuesMutex);
    for (const QMetaObject *m = cls; m; m = m->superClass()) {
        const auto it = s.values.constFind(m);
        if (it != s.values.constEnd() && !((*it).*member).isNone())
            return (*it).*member;
        if (m == &ListItemIcon::staticMetaObject)
            break;
    }
    return Value();
}

std::optional<Mapping> classMapping(const QMetaObject *cls, Value ClassValues::*member)
{
    const Value v = classValue(cls, member);
    if (v.isNone())
        return std::nullopt;
    return v.mapping();
}

void setClassValue(const QMetaObject *cls, Value ClassValues::*member, Value value)
{
    Shared &s = shared();
    QMutexLocker lock(&s.valuesMutex);
    s.values[cls].*member = std::move(value);
}

QString cacheKey(std::initializer_list<QString> parts)
{
    QString key;
    for (const QString &p : parts) {
        key += p;
        key += QChar(0x1f);
    }
    return key;
}

QString classKey(const QMetaObject *cls)
{
    return QString::number(quintptr(cls), 16);
}

// The theme rule of an icon: the theme's (or the class's merged) "PyListItemIcon" root, called
// with the owner state, as a rule for "#objectName". Keyed by the theme too, so that a theme
// change never serves a rule of the previous theme.
QString themeRule(const QMetaObject *cls, const QString &objectName, const std::optional<QString> &styledConfig,
                  const Mapping &ownerState, const QString &ownerStateText)
{
    const corvane::ThemePtr theme = corvane::useTheme();
    const QString key = cacheKey({classKey(cls), objectName,
                                  styledConfig ? QLatin1Char('+') + *styledConfig : QStringLiteral("-"),
                                  ownerStateText, QString::number(quintptr(theme.get()), 16)});
    Shared &s = shared();
    if (const std::optional<ThemeRule> hit = s.themeRules.find(key))
        return hit->text;
    // Built without the lock: the theme's root is outside code and may take its time.
    const std::optional<Mapping> styled = classMapping(cls, &ClassValues::styledDict);
    const corvane::Components components = styled ? corvane::deep_merge(theme->components, *styled) : theme->components;
    const Value root = components.at(QStringLiteral("PyListItemIcon")).get(QStringLiteral("styles"))[QStringLiteral("root")];
    const QString text = corvane::get_qss_style(root(ownerState), corvane::idSelector(objectName));
    s.themeRules.insert(key, ThemeRule{theme, text}, text.size());
    return text;
}

// The sx rule for `className` built from `sx`, keyed by `sxText`, the text form of what the
// rule is built from.
QString sxRule(const QMetaObject *cls, const QString &className, const Value &sx, const QString &sxText)
{
    const QString key = cacheKey({classKey(cls), className, sxText});
    Shared &s = shared();
    if (const std::optional<QString> hit = s.sxRules.find(key))
        return *hit;
    const QString text = corvane::get_qss_style(sx, className);
    s.sxRules.insert(key, text, text.size());
    return text;
}

// What an sx gives at this moment, as a plain value: a State's value, down to the innermost of
// States held in States, and a callable's result the same way. Taken on the GUI thread, so
// that a worker reads no State, and keying a rule by it, so that no rule of an earlier value
// is served.
Value sxValueNow(const Value &sx)
{
    Value v = sx;
    for (int depth = 0; v.isState() || v.is(Kind::Callable); ++depth) {
        if (depth == 64)
            throw corvane::ValueError(corvane::errorText(u"ListItemIcon", QStringLiteral("sx nests States or callables too deep")));
        v = v.isState() ? v.current() : v.callable().call();
    }
    return v;
}

// The selector of a worker's sx rule: the type as well as the name, so that it wins over the
// theme rule for the name, as the synchronous sx rule does by coming later.
QString workerSxSelector(const QString &objectName)
{
    return QStringLiteral("ListItemIcon") + corvane::idSelector(objectName);
}

// The "PyListItemIcon" / "styles" / "root" of a styledDict, none where the path ends.
Value styledRoot(const Mapping &styledDict)
{
    Value node = styledDict;
    for (const char *part : {"PyListItemIcon", "styles", "root"}) {
        if (node.isNone())
            return node;
        if (!node.is(Kind::Mapping))
            throw corvane::TypeError(corvane::errorText(
                u"ListItemIcon._renderStylesheet",
                QStringLiteral("styledDict part before '%1' is not a mapping").arg(QLatin1String(part))));
        node = node.mapping().value(QLatin1String(part));
    }
    return node;
}

// ---- worker threads ----

// Every worker is joined before the application object and the process's statics go: at the
// application's end and, for an exit() without it, at exit.
class Workers
{
public:
    static Workers &instance()
    {
        static Workers *w = new Workers; // never destroyed
        return *w;
    }

    void start(std::function<void()> job)
    {
        std::lock_guard lock(m_mutex);
        if (!m_hookedAtExit) {
            m_hookedAtExit = true;
            std::atexit([] { instance().joinAll(); });
        }
        // Qt runs (and forgets) its post routines when an application object ends: hook each one.
        if (QCoreApplication *app = QCoreApplication::instance(); app && app != m_hookedApp) {
            m_hookedApp = app;
            qAddPostRoutine([] { instance().joinAll(); });
        }
        reapFinished();
        auto finished = std::make_shared<std::atomic<bool>>(false);
        m_threads.push_back({std::thread([job = std::move(job), finished] {
                                 job();
                                 finished->store(true, std::memory_order_release);
                             }),
                             finished});
    }

    void joinAll()
    {
        std::vector<Worker> threads;
        {
            std::lock_guard lock(m_mutex);
            threads.swap(m_threads);
        }
        for (Worker &w : threads)
            w.thread.join();
    }

private:
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void reapFinished()
    {
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (it->finished->load(std::memory_order_acquire)) {
                it->thread.join();
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_mutex;
    std::vector<Worker> m_threads;
    bool m_hookedAtExit = false;
    const QCoreApplication *m_hookedApp = nullptr;
};

// Hands the workers' sheets to the GUI thread. The hand-over goes through a queue of our own
// under a std::mutex, so that ThreadSanitizer sees it (it cannot see the locks inside Qt); the
// queued call, made by name, only wakes the GUI thread and carries nothing of ours. Never
// destroyed, so a worker can always post.
class Deliveries : public QObject
{
    Q_OBJECT
public:
    // GUI thread, before the first worker starts.
    static Deliveries &instance()
    {
        static Deliveries *d = [] {
            auto *relay = new Deliveries;
            relay->moveToThread(QCoreApplication::instance()->thread());
            return relay;
        }();
        return *d;
    }

    // Any thread.
    void post(std::function<void()> delivery)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(delivery));
        }
        // A wake-up per delivery: one that Qt drops (an application object ending with it
        // queued) leaves the queue to the next, never waiting for ever.
        QMetaObject::invokeMethod(this, "run", Qt::QueuedConnection);
    }

    Q_INVOKABLE void run()
    {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(m_mutex);
            batch.swap(m_queue);
        }
        for (const auto &delivery : batch)
            delivery();
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
};

} // namespace

// What a sheet build needs of an icon, taken on the GUI thread.
struct ListItemIcon::Snapshot
{
    const QMetaObject *cls;
    QString objectName;
    bool hasSx;
    Value sx; // a State's or callable's value at the time of the snapshot, fully unwrapped
    QString sxText;
    Mapping kwargs;
    QString kwargsText;
};

ListItemIcon::ListItemIcon(QWidget *parent)
    : ListItemIcon(Options{}, parent)
{
}

ListItemIcon::ListItemIcon(Options options, QWidget *parent)
    : ListItemIcon(&staticMetaObject, std::move(options), parent)
{
}

ListItemIcon::ListItemIcon(const QMetaObject *concreteClass, Options options, QWidget *parent)
    : QFrame(parent)
    , m_class(concreteClass)
    , m_alive(std::make_shared<Alive>(Alive{this}))
{
    // Never a dead icon's name, so never its cached rule.
    setObjectName(corvane::identityName());
    _sx = options.sx;
    if (_sx.truthy())
        _setSx(m_class, _sx);
    _kwargs = options.extra;
    _setKwargs(m_class, options.extra);
    _setUpUi();
    kwargs = std::move(options.extra);
    _children = std::move(options.children);
    _asynRenderQss = std::move(options.asynRenderQss);
    m_sxText = _sx.repr();
    m_kwargsText = Value(_kwargs).repr();
    _init_ui();
}

ListItemIcon::~ListItemIcon()
{
    // Here rather than from destroyed(): by then the members are gone.
    _onDestroy();
    m_alive->icon = nullptr; // a worker's sheet arriving later is dropped
}

void ListItemIcon::_init_ui()
{
    _layout = new QHBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    setLayout(_layout);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    theme = corvane::useTheme();

    // The children are checked first and adopted last, when nothing can fail any more: a
    // refused construction leaves the application's widgets where they were.
    QList<QWidget *> children;
    if (_children.truthy()) {
        if (!_children.is(Kind::List))
            throw corvane::TypeError(QStringLiteral("children must be type (list)"));
        children = corvane::adoptableWidgets(this, _children.list(), u"ListItemIcon._init_ui");
    } else {
        _layout->addWidget(new PySvgWidget(kwargs, this));
    }

    corvane::connectGuarded(theme->state, &corvane::State::valueChanged, this,
                            QStringLiteral("ListItemIcon._onThemeChanged"), [this](const Value &) { _onThemeChanged(); });
    if (_asynRenderQss.truthy()) {
        connect(this, &ListItemIcon::updateStyleSheet, this, &ListItemIcon::_updateStylesheet);
        // The sx is checked here as in synchronous mode (and its rule cached for the workers):
        // a worker could only report it, at every show.
        const Snapshot icon = snapshot();
        if (icon.hasSx)
            sxRule(icon.cls, workerSxSelector(icon.objectName), icon.sx, icon.sxText);
    } else {
        _setStyleSheet();
    }
    // A new name needs a sheet that selects it.
    corvane::connectGuarded(this, &QObject::objectNameChanged, this, QStringLiteral("ListItemIcon._setStyleSheet"),
                            [this](auto &&...) {
                                if (!_asynRenderQss.truthy())
                                    _setStyleSheet();
                                else if (isVisible())
                                    startWorker();
                            });

    for (QWidget *child : std::as_const(children))
        _layout->addWidget(child);
}

void ListItemIcon::_setSx(const QMetaObject *cls, const Value &sx)
{
    setClassValue(cls, &ClassValues::sxDict, sx);
}

void ListItemIcon::_setKwargs(const QMetaObject *cls, const Mapping &kwargs)
{
    setClassValue(cls, &ClassValues::ownerState, kwargs);
}

Value ListItemIcon::sxDict(const QMetaObject *cls)
{
    return classValue(cls, &ClassValues::sxDict);
}

std::optional<Mapping> ListItemIcon::ownerState(const QMetaObject *cls)
{
    return classMapping(cls, &ClassValues::ownerState);
}

std::optional<Mapping> ListItemIcon::styledDict(const QMetaObject *cls)
{
    return classMapping(cls, &ClassValues::styledDict);
}

void ListItemIcon::setStyledDict(const QMetaObject *cls, std::optional<Mapping> styledDict)
{
    setClassValue(cls, &ClassValues::styledDict, styledDict ? Value(*styledDict) : Value());
}

QString ListItemIcon::_getStyleSheet(const QMetaObject *cls, const QString &objectName)
{
    const Mapping owner = ownerState(cls).value_or(Mapping());
    return themeRule(cls, objectName, std::nullopt, owner, Value(owner).repr());
}

QString ListItemIcon::_getStyleSheet(const QMetaObject *cls, const QString &objectName, const QString &styledConfig)
{
    const Mapping owner = ownerState(cls).value_or(Mapping());
    return themeRule(cls, objectName, styledConfig, owner, Value(owner).repr());
}

QString ListItemIcon::_getSxQss(const QMetaObject *cls, const QString &sxStr, const QString &className)
{
    const Value sx = sxDict(cls);
    return sxRule(cls, className, sx, cacheKey({sxStr, sx.repr()}));
}

ListItemIcon::Snapshot ListItemIcon::snapshot() const
{
    // Texts are copied deep: a worker must share no reference count with Qt's own storage
    // (the object name's), which it frees where ThreadSanitizer cannot see it.
    const QString name = objectName();
    // A State or callable sx is keyed by its value at this moment too: a rule built from an
    // earlier value is not this one's.
    const Value sx = sxValueNow(_sx);
    const QString sxText = _sx.isState() || _sx.is(Kind::Callable) ? m_sxText + QLatin1Char('=') + sx.repr() : m_sxText;
    return {m_class, QString(name.constData(), name.size()), _sx.truthy(), sx, sxText, _kwargs, m_kwargsText};
}

// The sheet of one icon, from its own options and sx (never another icon's); the sx rule
// selects `sxSelector`. Runs on the GUI thread and on workers: it reads only the snapshot and
// the shared, locked caches and class-wide values.
QString ListItemIcon::_renderStylesheet(const Snapshot &icon, const QString &sxSelector)
{
    QString themePart;
    const std::optional<Mapping> styled = styledDict(icon.cls);
    // A styledDict without a root of its own leaves the theme's in place.
    const Value root = styled ? styledRoot(*styled) : Value();
    if (!root.isNone()) {
        const Value config = root(icon.kwargs);
        if (config.truthy())
            themePart = themeRule(icon.cls, icon.objectName, config.repr(), icon.kwargs, icon.kwargsText);
    } else {
        themePart = themeRule(icon.cls, icon.objectName, std::nullopt, icon.kwargs, icon.kwargsText);
    }
    QString sxPart;
    if (icon.hasSx)
        sxPart = sxRule(icon.cls, sxSelector, icon.sx, icon.sxText);
    const QString indent(12, QLatin1Char(' '));
    return QLatin1Char('\n') + indent + themePart + QLatin1Char('\n') + indent + sxPart + QLatin1Char('\n')
        + QString(8, QLatin1Char(' '));
}

void ListItemIcon::_setStyleSheet()
{
    const QString sheet = _renderStylesheet(snapshot(), corvane::idSelector(objectName()));
    m_appliedTicket = ++m_ticket; // a worker's sheet started before this one is stale
    m_sheet.apply(this, sheet);
}

void ListItemIcon::_updateStylesheet(const QString &stylesheet)
{
    m_sheet.apply(this, stylesheet);
}

void ListItemIcon::_onThemeChanged()
{
    if (!isVisible()) {
        m_restyleAtShow = true;
        return;
    }
    // The timer dies with the icon, so it never reaches a destroyed one.
    QTimer::singleShot(0, this, &ListItemIcon::_scheduleSetStyleSheet);
}

void ListItemIcon::_scheduleSetStyleSheet()
{
    m_tasks.removeIf([](const corvane::asyncio::TaskPtr &t) { return t->done(); });
    _setupStyleSheet = corvane::asyncio::create_task([self = QPointer<ListItemIcon>(this)] {
        if (self)
            self->_lazy_setStyleSheet();
    });
    m_tasks.append(_setupStyleSheet);
}

void ListItemIcon::_lazy_setStyleSheet()
{
    _setStyleSheet();
}

void ListItemIcon::_onDestroy()
{
    for (const corvane::asyncio::TaskPtr &task : std::as_const(m_tasks))
        task->cancel();
    m_tasks.clear();
}

void ListItemIcon::showEvent(QShowEvent *event)
{
    if (_asynRenderQss.truthy()) {
        m_restyleAtShow = false; // the worker builds from the current theme
        corvane::guarded(QStringLiteral("ListItemIcon.showEvent"), [this] { startWorker(); });
    } else if (std::exchange(m_restyleAtShow, false)) {
        corvane::guarded(QStringLiteral("ListItemIcon.showEvent"), [this] { _setStyleSheet(); });
    }
    QFrame::showEvent(event);
}

void ListItemIcon::startWorker()
{
    // The worker gets copies only and never touches the widget; the GUI thread hands its sheet
    // on if the icon still lives and nothing newer was applied meanwhile.
    Deliveries &deliveries = Deliveries::instance();
    Workers::instance().start([icon = snapshot(), ticket = ++m_ticket, alive = m_alive, &deliveries]() mutable {
        QString sheet;
        if (!corvane::guarded(QStringLiteral("ListItemIcon._renderStylesheet"),
                              [&] { sheet = _renderStylesheet(icon, workerSxSelector(icon.objectName)); }))
            return;
        deliveries.post([alive = std::move(alive), ticket, sheet = std::move(sheet)] {
            if (alive->icon)
                alive->icon->deliver(ticket, sheet);
        });
    });
}

void ListItemIcon::deliver(quint64 ticket, const QString &stylesheet)
{
    if (ticket <= m_appliedTicket)
        return;
    m_appliedTicket = ticket;
    Q_EMIT updateStyleSheet(stylesheet);
}

CORVANE_MODULE(juvet, "corvane.material.list.juvet")
{
    corvane::host::requireAll({
        {"corvane.material.styles", {"useTheme"}},
        {"corvane.utils.data", {"deep_merge"}},
        {"corvane.material.styles", {"get_qss_style"}},
        {"corvane.material.tolvek", {"PySvgWidget"}},
        {"corvane.material.falder.falder", {"PyWidgetBase"}},
        {"corvane.hooks", {"State"}},
    });
    module.addClass<ListItemIcon>();
}

#include "juvet.moc"
