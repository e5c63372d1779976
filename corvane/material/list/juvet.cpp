#include "corvane/material/list/juvet.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/tolvek.h"
#include "corvane/material/widgetkit.h"
#include "corvane/report.h"
#include "corvane/utils/data.h"

#include <QCache>
#include <QChildEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using corvane::Kind;
using corvane::Mapping;
using corvane::Value;

namespace {

constexpr QPalette::ColorGroup iconGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Measured once, not at every restyle.
constexpr QStringView setStyleSheetRoutine(u"ListItemIcon._setStyleSheet");

// ---- class-wide values and the two rule caches, shared by the GUI thread and the workers ----

// None where the class has stored nothing (a stored sx is truthy, the others are mappings).
struct ClassValues
{
    Value sxDict;
    Value ownerState;
    Value styledDict;
};

// A rule as get_qss_style makes it, cut where its selector stands: the rule of a selector is
// the pieces joined by it. One cached rule so serves every icon, whatever its name, each
// putting its own selector in at the join.
struct Rule
{
    QStringList pieces;

    // Hands `put` the rule's text for `selector`, part by part.
    template <class Put>
    void write(Put &&put, QStringView selector) const
    {
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                put(selector);
            put(QStringView(pieces[i]));
        }
    }
    qsizetype size(qsizetype selectorSize) const
    {
        qsizetype n = pieces.isEmpty() ? 0 : (pieces.size() - 1) * selectorSize;
        for (const QString &piece : pieces)
            n += piece.size();
        return n;
    }
    QString text(const QString &selector) const
    {
        QString out;
        out.reserve(size(selector.size()));
        write([&out](QStringView part) { out += part; }, selector);
        return out;
    }
};

// Bumped at every change of a class's styledDict, of whatever class.
std::atomic<quint64> styledDictChanges{0};

// `style` as get_qss_style reads it: a State's value, a callable's result (called once).
Value plainStyle(const Value &style)
{
    Value v = style.current();
    if (v.is(Kind::Callable))
        v = v.callable().call().current();
    return v;
}

// The rule of `style` for any selector, with whether it serves any (`shared`). Made for two
// placeholder selectors and cut at the first: where the cuts agree, every placeholder stood
// for the selector. A text that holds one itself (no sound sheet does) gives `selector`'s
// rule alone.
Rule ruleOf(const Value &style, const QString &selector, bool *shared)
{
    static const QString first = QStringLiteral("\x1f"
                                                "0\x1f");
    static const QString second = QStringLiteral("\x1f"
                                                 "1\x1f");
    const Value v = plainStyle(style);
    Rule rule{corvane::get_qss_style(v, first).split(first)};
    *shared = rule.pieces.join(second) == corvane::get_qss_style(v, second);
    if (!*shared)
        rule.pieces = QStringList{corvane::get_qss_style(v, selector)};
    return rule;
}

struct ThemeRule
{
    // The theme the rule was built from, held so that no later theme takes its address (a
    // part of the key) while the rule is cached.
    corvane::ThemePtr theme;
    Rule rule;
};

// A rule's key: the text of what the rule is built from, and its hash, computed once (an
// icon keeps the keys it restyles with).
struct RuleKey
{
    QString inputs;
    size_t hash = 0;

    RuleKey() = default;
    explicit RuleKey(QString text)
        : inputs(std::move(text))
        , hash(qHash(inputs))
    {
    }
};

// A rule cache shared by every icon and thread, least recently used out first: at most 128
// rules and about 4 MiB of text, since a rule costs one share per 32 KiB of its text and of
// what it was built from. Keyed by a hash of what it was built from (given as one text), which
// the entry keeps once to tell a hit from a collision.
template <class Entry>
class RuleCache
{
public:
    // The rule, if cached.
    std::optional<Rule> find(const RuleKey &key)
    {
        QMutexLocker lock(&m_mutex);
        const Item *item = m_items.object(key.hash);
        if (!item || item->inputs != key.inputs)
            return std::nullopt;
        return ruleOf(item->entry);
    }

    // Rises at every insertion (which may drop an entry): a rule found before is still cached
    // while it stands.
    quint64 insertions() const { return m_insertions.load(std::memory_order_acquire); }

    void insert(const RuleKey &key, Entry entry)
    {
        constexpr qsizetype share = 32 * 1024;
        const qsizetype bytes = (key.inputs.size() + ruleOf(entry).size(0)) * qsizetype(sizeof(QChar));
        QMutexLocker lock(&m_mutex);
        // A rule larger than the whole cache is not kept.
        m_items.insert(key.hash, new Item{key.inputs, std::move(entry)},
                       std::max<qsizetype>(1, (bytes + share - 1) / share));
        m_insertions.fetch_add(1, std::memory_order_release);
    }

private:
    struct Item
    {
        QString inputs;
        Entry entry;
    };
    static const Rule &ruleOf(const Rule &rule) { return rule; }
    static const Rule &ruleOf(const ThemeRule &entry) { return entry.rule; }

    QMutex m_mutex;
    QCache<size_t, Item> m_items{128};
    std::atomic<quint64> m_insertions{0};
};

struct Shared
{
    QMutex valuesMutex;
    QHash<const QMetaObject *, ClassValues> values;
    RuleCache<ThemeRule> themeRules;
    RuleCache<Rule> sxRules;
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

constexpr QChar keySeparator(0x1f);

QString cacheKey(std::initializer_list<QString> parts)
{
    QString key;
    for (const QString &p : parts) {
        key += p;
        key += keySeparator;
    }
    return key;
}

QString classKey(const QMetaObject *cls)
{
    return QString::number(quintptr(cls), 16);
}

// The part of a theme-rule key that stays for an icon: its class and its owner state. The
// name is no part of it: the rule takes the selector at the join.
QString themeKeyFront(const QMetaObject *cls, const QString &ownerStateText)
{
    return cacheKey({classKey(cls), ownerStateText});
}

// The whole key: the front, the styledDict's config (if one is used) and the theme, so that a
// theme change never serves a rule of the previous theme.
RuleKey themeKey(const QString &front, const std::optional<QString> &styledConfig, const corvane::Theme *theme)
{
    const QString themeText = QString::number(quintptr(theme), 16);
    QString key;
    key.reserve(front.size() + (styledConfig ? styledConfig->size() : 0) + themeText.size() + 3);
    key += front;
    if (styledConfig) {
        key += QLatin1Char('+');
        key += *styledConfig;
    } else {
        key += QLatin1Char('-');
    }
    key += keySeparator;
    key += themeText;
    key += keySeparator;
    return RuleKey(std::move(key));
}

// The theme rule of an icon: the theme's (or the class's merged) "PyListItemIcon" root, called
// with the owner state; `key` is themeKey's for that theme. `selector` is used only where the
// rule cannot serve every selector.
Rule themeRule(const RuleKey &key, const corvane::ThemePtr &theme, const QMetaObject *cls, const Mapping &ownerState,
               const QString &selector)
{
    Shared &s = shared();
    if (std::optional<Rule> hit = s.themeRules.find(key))
        return *std::move(hit);
    // Built without the lock: the theme's root is outside code and may take its time.
    const std::optional<Mapping> styled = classMapping(cls, &ClassValues::styledDict);
    const corvane::Components components = styled ? corvane::deep_merge(theme->components, *styled) : theme->components;
    const Value root =
        components.at(QStringLiteral("PyListItemIcon")).get(QStringLiteral("styles"))[QStringLiteral("root")];
    bool reusable = false;
    Rule rule = ruleOf(root(ownerState), selector, &reusable);
    if (reusable)
        s.themeRules.insert(key, ThemeRule{theme, rule});
    return rule;
}

// The part of an icon's sx-rule key that stays: its class and the text form of its sx as
// given. The selector is no part of it: the GUI thread's and the workers' rules are one.
QString sxKeyFront(const QMetaObject *cls, const QString &sxText)
{
    return cacheKey({classKey(cls), QStringLiteral("icon")}) + sxText;
}

// The whole key: the front and, for a State or callable sx, the text form of its value now.
RuleKey sxKey(const QString &front, const QString &valueText = QString())
{
    QString key;
    key.reserve(front.size() + valueText.size() + 2);
    key += front;
    if (!valueText.isNull()) {
        key += QLatin1Char('=');
        key += valueText;
    }
    key += keySeparator;
    return RuleKey(std::move(key));
}

// The sx rule built from `sx`; `key` tells what it is built from. `selector` as in themeRule.
Rule sxRule(const RuleKey &key, const Value &sx, const QString &selector)
{
    Shared &s = shared();
    if (std::optional<Rule> hit = s.sxRules.find(key))
        return *std::move(hit);
    bool reusable = false;
    Rule rule = ruleOf(sx, selector, &reusable);
    if (reusable)
        s.sxRules.insert(key, rule);
    return rule;
}

// Whether an sx is keyed by its value at each restyle as well as by its text form.
bool keyedByValue(const Value &sx)
{
    return sx.isState() || sx.is(Kind::Callable);
}

// What an sx gives at this moment, as a plain value: a State's value, down to the innermost of
// States held in States, and a callable's result the same way, the callable run for `icon`
// (nothing when it destroyed the icon). Taken on the GUI thread, so that a worker reads no
// State, and keying a rule by it, so that no rule of an earlier value is served.
std::optional<Value> sxValueNow(const QObject *icon, const Value &sx)
{
    Value v = sx;
    for (int depth = 0; v.isState() || v.is(Kind::Callable); ++depth) {
        if (depth == 64)
            throw corvane::ValueError(
                corvane::errorText(u"ListItemIcon", QStringLiteral("sx nests States or callables too deep")));
        if (v.isState()) {
            v = v.current();
        } else if (std::optional<Value> result = corvane::callFor(icon, v)) {
            v = *std::move(result);
        } else {
            return std::nullopt;
        }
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

// The theme part of an icon's sheet. With a styledDict whose "PyListItemIcon" root gives a
// truthy config for the owner state, the rule for that config; with one that gives a falsy
// config, no rule (the theme is not consulted); otherwise the theme's own rule. `makeKey`
// gives the key for a config (nullopt: the theme's own root) under `theme`; `callRoot` calls the
// styledDict's root, the application's code, and gives nothing when that destroyed the icon.
template <class MakeKey, class CallRoot>
std::optional<Rule> themePartOf(const QMetaObject *cls, const Mapping &ownerState, const corvane::ThemePtr &theme,
                                const QString &selector, MakeKey makeKey, CallRoot callRoot)
{
    const std::optional<Mapping> styled = classMapping(cls, &ClassValues::styledDict);
    // A styledDict without a root of its own leaves the theme's in place.
    const Value root = styled ? styledRoot(*styled) : Value();
    if (root.isNone())
        return themeRule(makeKey(std::nullopt), theme, cls, ownerState, selector);
    const std::optional<Value> config = callRoot(root, ownerState);
    if (!config)
        return std::nullopt;
    if (!config->truthy())
        return Rule{};
    return themeRule(makeKey(config->repr()), theme, cls, ownerState, selector);
}

// An icon's sheet from its two rules and their selectors, written into one allocation.
QString joinSheet(const Rule &themePart, const QString &themeSelector, const Rule &sxPart, const QString &sxSelector)
{
    static constexpr QStringView lineStart(u"\n            ");
    static constexpr QStringView end(u"\n        ");
    QString sheet(2 * lineStart.size() + themePart.size(themeSelector.size()) + sxPart.size(sxSelector.size())
                      + end.size(),
                  Qt::Uninitialized);
    QChar *out = sheet.data();
    const auto put = [&out](QStringView part) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    };
    put(lineStart);
    themePart.write(put, themeSelector);
    put(lineStart);
    sxPart.write(put, sxSelector);
    put(end);
    return sheet;
}

// ---- worker threads ----

// The workers that build sheets off the GUI thread. Every job starts at once, beside those that
// run: on a worker that waits for one, or else on a new one (starting a thread costs far more
// than building a sheet). A worker left without a job for a while ends. Built on the standard
// library's threads and locks, which ThreadSanitizer sees (it cannot see the locks inside Qt).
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
        reapEnded();
        m_jobs.push_back(std::move(job));
        // The jobs queued beyond the workers waiting for one get a worker of their own.
        if (m_jobs.size() > m_waiting) {
            auto ended = std::make_shared<std::atomic<bool>>(false);
            m_threads.push_back({std::thread([this, ended] { work(*ended); }), ended});
        } else {
            m_wake.notify_one();
        }
    }

    // Runs every job queued, then ends every worker.
    void joinAll()
    {
        std::vector<Worker> threads;
        {
            std::lock_guard lock(m_mutex);
            m_joining = true;
            threads.swap(m_threads);
        }
        m_wake.notify_all();
        for (Worker &w : threads)
            w.thread.join();
        std::lock_guard lock(m_mutex);
        m_joining = false;
    }

private:
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    void work(std::atomic<bool> &ended)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_jobs.empty()) {
                std::function<void()> job = std::move(m_jobs.front());
                m_jobs.pop_front();
                lock.unlock();
                job();
                job = nullptr; // what it holds goes before the lock is taken again
                lock.lock();
                continue;
            }
            if (m_joining)
                break;
            ++m_waiting;
            const bool woken = m_wake.wait_for(lock, idleEnd, [this] { return !m_jobs.empty() || m_joining; });
            --m_waiting;
            if (!woken)
                break; // idle for long enough
        }
        ended.store(true, std::memory_order_release);
    }

    // Joins the workers that ended on their own (under the lock).
    void reapEnded()
    {
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (it->ended->load(std::memory_order_acquire)) {
                it->thread.join();
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
    }

    static constexpr std::chrono::seconds idleEnd{30};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_waiting = 0; // workers waiting for a job
    bool m_joining = false;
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
    Value sx;            // a State's or callable's value at the time of the snapshot, fully unwrapped
    QString sxKeyFront;  // the front of the sx rule's key
    QString sxValueText; // for a State or callable sx, the text form of that value; else null
    Mapping kwargs;
    QString themeKeyFront;

    // The sx rule, selecting `selector`.
    QString sxRule(const QString &selector) const
    {
        return ::sxRule(sxKey(sxKeyFront, sxValueText), sx, selector).text(selector);
    }
};

// The keys a synchronous icon restyles with, made at its first restyle and again after a
// rename: its selector, the sx key (for an sx keyed by its text form alone) and the last
// theme's whole key.
struct ListItemIcon::RestyleKeys
{
    QString name; // the object name they were made for
    QString selector;
    const corvane::Theme *theme = nullptr; // the theme `themeKey` is for
    RuleKey themeKey;
    RuleKey sxKey;

    // The sheet last built, while nothing it was built from moved: the theme, the styledDicts
    // and the cached rules (none inserted, so none dropped). Kept only for an icon whose sheet
    // runs no application code (no State or callable sx, no styledDict root).
    struct Built
    {
        corvane::ThemePtr theme;
        quint64 styledDictChanges;
        quint64 themeInsertions;
        quint64 sxInsertions;
        QString sheet;

        bool standsFor(const corvane::ThemePtr &now, quint64 styled, quint64 themeRules, quint64 sxRules) const
        {
            return theme == now && styledDictChanges == styled && themeInsertions == themeRules
                && sxInsertions == sxRules;
        }
    };
    std::optional<Built> built;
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
    m_followedName = objectName();
    _sx = options.sx;
    if (_sx.truthy())
        _setSx(m_class, _sx);
    _kwargs = options.extra;
    _setKwargs(m_class, options.extra);
    _setUpUi();
    kwargs = std::move(options.extra);
    _children = std::move(options.children);
    _asynRenderQss = std::move(options.asynRenderQss);
    m_sxKeyFront = sxKeyFront(m_class, _sx.repr());
    m_themeKeyFront = themeKeyFront(m_class, Value(_kwargs).repr());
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
        m_defaultIcon = new PySvgWidget(kwargs, this);
        m_defaultIcon->installEventFilter(this);
        _layout->addWidget(m_defaultIcon);
    }

    // A theme change restyles from a task; a new name, which the sheet selects, at once.
    corvane::followLifecycle(
        this, {.restyle = [this] { followRestyle(); }, .restyleWhere = QStringLiteral("ListItemIcon._setStyleSheet")});
    if (_asynRenderQss.truthy()) {
        connect(this, &ListItemIcon::updateStyleSheet, this, &ListItemIcon::_updateStylesheet);
        // The sx is checked here as in synchronous mode (and its rule cached for the workers):
        // a worker could only report it, at every show.
        const bool alive = corvane::within(u"ListItemIcon._init_ui", [&] {
            const std::optional<Snapshot> icon = snapshot();
            if (icon && icon->hasSx)
                icon->sxRule(workerSxSelector(icon->objectName));
            return icon.has_value();
        });
        if (!alive)
            return;
    } else {
        _setStyleSheet();
    }

    for (QWidget *child : std::as_const(children))
        _layout->addWidget(child);
}

// The life cycle's restyle: a rename is followed at once (the keys hold the name), anything
// else is a theme change.
void ListItemIcon::followRestyle()
{
    const QString name = objectName();
    if (name == m_followedName) {
        _onThemeChanged();
        return;
    }
    m_followedName = name;
    m_keys.reset();
    if (!_asynRenderQss.truthy())
        _setStyleSheet();
    else if (isVisible())
        startWorker();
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
    styledDictChanges.fetch_add(1, std::memory_order_release);
}

namespace {

QString classThemeRule(const QMetaObject *cls, const QString &objectName, const std::optional<QString> &styledConfig)
{
    return corvane::within(u"ListItemIcon._getStyleSheet", [&] {
        const Mapping owner = ListItemIcon::ownerState(cls).value_or(Mapping());
        const corvane::ThemePtr theme = corvane::useTheme();
        const QString selector = corvane::idSelector(objectName);
        return themeRule(themeKey(themeKeyFront(cls, Value(owner).repr()), styledConfig, theme.get()), theme, cls,
                         owner, selector)
            .text(selector);
    });
}

} // namespace

QString ListItemIcon::_getStyleSheet(const QMetaObject *cls, const QString &objectName)
{
    return classThemeRule(cls, objectName, std::nullopt);
}

QString ListItemIcon::_getStyleSheet(const QMetaObject *cls, const QString &objectName, const QString &styledConfig)
{
    return classThemeRule(cls, objectName, styledConfig);
}

QString ListItemIcon::_getSxQss(const QMetaObject *cls, const QString &sxStr, const QString &className)
{
    return corvane::within(u"ListItemIcon._getSxQss", [&] {
        const Value sx = sxDict(cls);
        const QString front = cacheKey({classKey(cls), QStringLiteral("class"), sxStr}) + sx.repr();
        return sxRule(sxKey(front), sx, className).text(className);
    });
}

std::optional<ListItemIcon::Snapshot> ListItemIcon::snapshot() const
{
    // Texts are copied deep: a worker must share no reference count with Qt's own storage
    // (the object name's), which it frees where ThreadSanitizer cannot see it.
    const QString name = objectName();
    // A State or callable sx is keyed by its value at this moment too: a rule built from an
    // earlier value is not this one's.
    const std::optional<Value> sx = sxValueNow(this, _sx);
    if (!sx)
        return std::nullopt;
    return Snapshot{m_class,      QString(name.constData(), name.size()),     _sx.truthy(), *sx,
                    m_sxKeyFront, keyedByValue(_sx) ? sx->repr() : QString(), _kwargs,      m_themeKeyFront};
}

// The sheet of one icon, from its own options and sx (never another icon's); the sx rule
// selects `sxSelector`. Runs on workers: it reads only the snapshot and the shared, locked
// caches and class-wide values.
QString ListItemIcon::_renderStylesheet(const Snapshot &icon, const QString &sxSelector)
{
    const corvane::ThemePtr theme = corvane::useTheme();
    const QString selector = corvane::idSelector(icon.objectName);
    const std::optional<Rule> themePart = themePartOf(
        icon.cls, icon.kwargs, theme, selector,
        [&](const std::optional<QString> &config) { return themeKey(icon.themeKeyFront, config, theme.get()); },
        [](const Value &root, const Mapping &owner) { return std::optional<Value>(root(owner)); });
    const Rule sxPart = icon.hasSx ? ::sxRule(sxKey(icon.sxKeyFront, icon.sxValueText), icon.sx, sxSelector) : Rule{};
    return joinSheet(*themePart, selector, sxPart, sxSelector);
}

// The GUI thread's twin of _renderStylesheet, from the same rules, with the keys this icon
// keeps: the text is the same. Nothing when the application's code it runs (a callable sx,
// the styledDict's root) destroyed the icon.
std::optional<QString> ListItemIcon::buildSheet() const
{
    if (!m_keys) {
        const QString name = objectName();
        auto keys = std::make_unique<RestyleKeys>();
        keys->name = name;
        keys->selector = corvane::idSelector(name);
        keys->sxKey = sxKey(m_sxKeyFront);
        m_keys = std::move(keys);
    }
    RestyleKeys &keys = *m_keys;
    const corvane::ThemePtr theme = corvane::useTheme();
    Shared &caches = shared();
    const quint64 styled = styledDictChanges.load(std::memory_order_acquire);
    const quint64 themeInsertions = caches.themeRules.insertions();
    const quint64 sxInsertions = caches.sxRules.insertions();
    if (keys.built && keys.built->standsFor(theme, styled, themeInsertions, sxInsertions))
        return keys.built->sheet;
    const std::optional<Rule> themePart = themePartOf(
        m_class, _kwargs, theme, keys.selector,
        [&](const std::optional<QString> &config) {
            if (config)
                return themeKey(m_themeKeyFront, config, theme.get());
            if (keys.theme != theme.get()) {
                keys.themeKey = themeKey(m_themeKeyFront, std::nullopt, theme.get());
                keys.theme = theme.get();
            }
            return keys.themeKey;
        },
        [this](const Value &root, const Mapping &owner) { return corvane::callFor(this, root, corvane::List{owner}); });
    if (!themePart)
        return std::nullopt;
    Rule sxPart;
    if (_sx.truthy()) {
        if (keyedByValue(_sx)) {
            const std::optional<Value> sx = sxValueNow(this, _sx);
            if (!sx)
                return std::nullopt;
            sxPart = sxRule(sxKey(m_sxKeyFront, sx->repr()), *sx, keys.selector);
        } else {
            sxPart = sxRule(keys.sxKey, _sx, keys.selector);
        }
    }
    QString sheet = joinSheet(*themePart, keys.selector, sxPart, keys.selector);
    if (!keyedByValue(_sx) && !classMapping(m_class, &ClassValues::styledDict))
        keys.built = RestyleKeys::Built{theme, styled, themeInsertions, sxInsertions, sheet};
    else
        keys.built.reset();
    return sheet;
}

QString ListItemIcon::renderedStyleSheet() const
{
    return corvane::within(setStyleSheetRoutine, [&] { return buildSheet().value_or(QString()); });
}

void ListItemIcon::_setStyleSheet()
{
    corvane::within(setStyleSheetRoutine, [&] {
        const std::optional<QString> sheet = buildSheet();
        if (!sheet)
            return;                   // destroyed by the application's code
        m_appliedTicket = ++m_ticket; // a worker's sheet started before this one is stale
        applySheet(*sheet);
    });
}

void ListItemIcon::_updateStylesheet(const QString &stylesheet)
{
    applySheet(stylesheet);
}

// An unchanged sheet leaves the palettes as they are. A new one on a polished frame settles its
// colours when setStyleSheet returns; an unpolished frame takes them at its polish.
void ListItemIcon::applySheet(const QString &sheet)
{
    m_applyingSheet = true;
    const bool changed = m_sheet.apply(this, sheet);
    m_applyingSheet = false;
    if (changed && m_defaultIcon && testAttribute(Qt::WA_WState_Polished))
        colourDefaultIcon();
}

void ListItemIcon::_onThemeChanged()
{
    if (!isVisible()) {
        m_restyleAtShow = true;
        return;
    }
    // Drawn once, in its new sheet: the window's repaint for the new palette may come before the
    // task, and would draw the icon in its old colour first.
    ++m_restylesToCome;
    holdUpdates();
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
    m_restylesToCome = std::max(0, m_restylesToCome - 1);
    // Whatever the restyle ends in (a theme without the entry, an sx that destroys the icon).
    const auto release = qScopeGuard([self = QPointer<ListItemIcon>(this)] {
        if (self)
            self->releaseUpdates();
    });
    _setStyleSheet();
}

void ListItemIcon::holdUpdates()
{
    if (!m_updatesHeld && updatesEnabled()) {
        setUpdatesEnabled(false);
        m_updatesHeld = true;
    }
}

void ListItemIcon::releaseUpdates()
{
    if (m_restylesToCome == 0 && std::exchange(m_updatesHeld, false))
        setUpdatesEnabled(true); // repaints the icon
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

// A sheet's colour sets this frame's palette only: Qt passes none of it to the children, and a
// child's re-polish puts back the palette it had before. So the default icon, drawn in its
// palette's window text, is handed the frame's colours, and kept in them (eventFilter), each
// time they settle: after a restyle of a polished frame, at the icon's first polish and at a
// palette change of the frame's own, but not the passing ones of a restyle in progress or of
// a theme change whose restyle is still to come. A new colour costs the icon a new picture.
void ListItemIcon::colourDefaultIcon()
{
    const QPalette &own = palette();
    for (int i = 0; i < 3; ++i)
        m_iconColours[i] = own.color(iconGroups[i], QPalette::WindowText);
    m_iconColoured = true;
    keepIconColours();
}

bool ListItemIcon::iconHasItsColours() const
{
    const QPalette &icon = m_defaultIcon->palette();
    for (int i = 0; i < 3; ++i) {
        if (icon.color(iconGroups[i], QPalette::WindowText) != m_iconColours[i])
            return false;
    }
    return true;
}

void ListItemIcon::keepIconColours()
{
    if (!m_defaultIcon || !m_iconColoured || iconHasItsColours())
        return;
    QPalette p = m_defaultIcon->palette();
    for (int i = 0; i < 3; ++i)
        p.setColor(iconGroups[i], QPalette::WindowText, m_iconColours[i]);
    m_defaultIcon->setPalette(p);
}

bool ListItemIcon::eventFilter(QObject *watched, QEvent *event)
{
    // A palette that lost the icon's colours (a re-polish put an earlier one back) is mended
    // at once, and its change kept from the icon, which would draw itself anew twice.
    if (watched == m_defaultIcon && event->type() == QEvent::PaletteChange && m_iconColoured && !m_keepingColours
        && !iconHasItsColours()) {
        m_keepingColours = true;
        keepIconColours();
        m_keepingColours = false;
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void ListItemIcon::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && m_defaultIcon && !m_applyingSheet && !restyleToCome())
        colourDefaultIcon();
    QFrame::changeEvent(event);
}

void ListItemIcon::childEvent(QChildEvent *event)
{
    if (event->type() == QEvent::ChildPolished && m_defaultIcon && event->child() == m_defaultIcon)
        colourDefaultIcon();
    QFrame::childEvent(event);
}

bool ListItemIcon::restyleToCome() const
{
    return m_restyleAtShow || m_restylesToCome > 0;
}

void ListItemIcon::startWorker()
{
    const std::optional<Snapshot> icon = snapshot();
    if (!icon)
        return; // destroyed by its callable sx
    // The worker gets copies only and never touches the widget; the GUI thread hands its sheet
    // on if the icon still lives and nothing newer was applied meanwhile.
    Deliveries &deliveries = Deliveries::instance();
    Workers::instance().start([icon = *icon, ticket = ++m_ticket, alive = m_alive, &deliveries]() mutable {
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
