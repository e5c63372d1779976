#include "corvane/material/styles.h"

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/report.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace corvane {

Palette lightPalette()
{
    Palette p;
    p.mode = QStringLiteral("light");
    p.primary = {QStringLiteral("#1976d2"), QStringLiteral("#42a5f5"), QStringLiteral("#e3f2fd"),
                 QStringLiteral("#1565c0"), QStringLiteral("#ffffff")};
    p.error = {QStringLiteral("#d32f2f"), QStringLiteral("#ef5350"), QStringLiteral("#ffebee"),
               QStringLiteral("#c62828"), QStringLiteral("#ffffff")};
    p.background = {QStringLiteral("#ffffff"), QStringLiteral("#ffffff")};
    p.text = {QStringLiteral("rgba(0, 0, 0, 0.87)"), QStringLiteral("rgba(0, 0, 0, 0.6)"),
              QStringLiteral("rgba(0, 0, 0, 0.38)")};
    p.action = {QStringLiteral("rgba(0, 0, 0, 0.04)"), QStringLiteral("rgba(25, 118, 210, 0.08)")};
    p.divider = QStringLiteral("rgba(0, 0, 0, 0.12)");
    return p;
}

Palette darkPalette()
{
    Palette p;
    p.mode = QStringLiteral("dark");
    p.primary = {QStringLiteral("#90caf9"), QStringLiteral("#e3f2fd"), QStringLiteral("#1e3a5f"),
                 QStringLiteral("#42a5f5"), QStringLiteral("rgba(0, 0, 0, 0.87)")};
    p.error = {QStringLiteral("#f44336"), QStringLiteral("#e57373"), QStringLiteral("#3b1614"),
               QStringLiteral("#d32f2f"), QStringLiteral("#ffffff")};
    p.background = {QStringLiteral("#121212"), QStringLiteral("#1e1e1e")};
    p.text = {QStringLiteral("#ffffff"), QStringLiteral("rgba(255, 255, 255, 0.7)"),
              QStringLiteral("rgba(255, 255, 255, 0.5)")};
    p.action = {QStringLiteral("rgba(255, 255, 255, 0.08)"), QStringLiteral("rgba(144, 202, 249, 0.16)")};
    p.divider = QStringLiteral("rgba(255, 255, 255, 0.12)");
    return p;
}

QColor toColor(const QString &text)
{
    const QString t = text.trimmed();
    const bool rgba = t.startsWith(QLatin1String("rgba("));
    if (!rgba && !t.startsWith(QLatin1String("rgb(")))
        return QColor::fromString(t);
    if (!t.endsWith(QLatin1Char(')')))
        return {};
    const qsizetype open = t.indexOf(QLatin1Char('('));
    const QStringList parts = t.mid(open + 1, t.size() - open - 2).split(QLatin1Char(','));
    if (parts.size() != (rgba ? 4 : 3))
        return {};
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        channels[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || channels[i] < 0 || channels[i] > 255)
            return {};
    }
    double alpha = 1.0;
    if (rgba) {
        bool ok = false;
        alpha = parts[3].trimmed().toDouble(&ok);
        if (!ok || alpha < 0.0 || alpha > 1.0)
            return {};
    }
    QColor c(channels[0], channels[1], channels[2]);
    c.setAlphaF(float(alpha));
    return c;
}

namespace {

QColor paletteColor(const QString &text, const char *member)
{
    const QColor c = toColor(text);
    if (!c.isValid())
        throw ValueError(QStringLiteral("the palette's %1 '%2' is no colour").arg(QLatin1String(member), text));
    return c;
}

// `over` drawn with `top` on it: the opaque colour a translucent text shows as, rounded to the
// 8-bit channels a drawn pixel has (so that a pixel drawn in it compares equal to it).
QColor composed(const QColor &top, const QColor &over)
{
    const float a = top.alphaF();
    const auto channel = [a](float t, float o) { return qRound((t * a + o * (1 - a)) * 255); };
    return QColor(channel(top.redF(), over.redF()), channel(top.greenF(), over.greenF()),
                  channel(top.blueF(), over.blueF()));
}

QColor mixed(const QColor &base, const QColor &tint, float amount)
{
    QColor t = tint;
    t.setAlphaF(amount);
    return composed(t, base);
}

std::atomic<bool> paletteFollowsTheme{true};

// qtPalette; its errors name no routine, for qtPalette and setTheme to name theirs.
QPalette paletteOf(const Palette &p)
{
    const QColor window = composed(paletteColor(p.background.defaultColor, "background.default"), Qt::white);
    const QColor paper = composed(paletteColor(p.background.paper, "background.paper"), window);
    const QColor text = paletteColor(p.text.primary, "text.primary");
    const QColor secondary = paletteColor(p.text.secondary, "text.secondary");
    const QColor disabled = paletteColor(p.text.disabled, "text.disabled");
    const QColor primary = paletteColor(p.primary.main, "primary.main");
    const QColor button = mixed(paper, composed(text, paper), 0.08f);

    QPalette q(button, window); // derives the bevel shades (light, mid, dark, shadow)
    q.setColor(QPalette::WindowText, composed(text, window));
    q.setColor(QPalette::Base, paper);
    q.setColor(QPalette::AlternateBase, mixed(paper, composed(text, paper), 0.04f));
    q.setColor(QPalette::Text, composed(text, paper));
    q.setColor(QPalette::ButtonText, composed(text, button));
    q.setColor(QPalette::BrightText, composed(paletteColor(p.error.main, "error.main"), window));
    q.setColor(QPalette::Highlight, primary);
    q.setColor(QPalette::HighlightedText,
               composed(paletteColor(p.primary.contrastText, "primary.contrastText"), primary));
    q.setColor(QPalette::PlaceholderText, composed(secondary, paper));
    q.setColor(QPalette::Link, primary);
    q.setColor(QPalette::LinkVisited, composed(paletteColor(p.primary.dark, "primary.dark"), window));
    // Material's tooltip: a grey 700 plate with white text, in both modes.
    q.setColor(QPalette::ToolTipBase, QColor(0x61, 0x61, 0x61));
    q.setColor(QPalette::ToolTipText, Qt::white);
    const std::pair<QPalette::ColorRole, QColor> disabledOn[] = {{QPalette::WindowText, window},
                                                                 {QPalette::Text, paper},
                                                                 {QPalette::ButtonText, button},
                                                                 {QPalette::PlaceholderText, paper}};
    for (const auto &[role, surface] : disabledOn)
        q.setColor(QPalette::Disabled, role, composed(disabled, surface));
    return q;
}

} // namespace

QPalette qtPalette(const Palette &p)
{
    return within(u"qtPalette", [&] { return paletteOf(p); });
}

void setApplicationPaletteFollowsTheme(bool follows)
{
    paletteFollowsTheme = follows;
}

bool applicationPaletteFollowsTheme()
{
    return paletteFollowsTheme;
}

namespace {

// Fusion draws the outlines of check boxes, radio buttons and line-edit frames in the window
// colour made darker, which vanishes on a dark window (1.1:1 on the dark theme's). On a dark
// window this style has Fusion draw them in a colour 40 % of the way from the window colour to
// the window text colour (3.9:1 on the dark theme's); on a light window it changes nothing, nor
// while the application palette does not follow the theme.
class OutlineStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const bool outlined =
            element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton || element == PE_FrameLineEdit;
        if (!outlined || !option || !paletteFollowsTheme || option->palette.color(QPalette::Window).lightness() >= 128)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Fusion reads the options of these elements as these types.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            return drawOutlined(element, *button, painter, widget);
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option))
            return drawOutlined(element, *frame, painter, widget);
        drawOutlined(element, *option, painter, widget);
    }

private:
    template <class Option>
    void drawOutlined(PrimitiveElement element, const Option &given, QPainter *painter, const QWidget *widget) const
    {
        Option option(given);
        const QColor window = option.palette.color(QPalette::Window);
        const QColor outline = mixed(window, option.palette.color(QPalette::WindowText), 0.4f);
        // Fusion's outline is the window colour darker by 140 %: hand it the colour that gives ours.
        const int value = qMin(255, (outline.value() * 140 + 99) / 100);
        option.palette.setColor(QPalette::Window, QColor::fromHsv(outline.hsvHue(), outline.hsvSaturation(), value));
        QProxyStyle::drawPrimitive(element, &option, painter, widget);
    }
};

// Wraps the application style in an OutlineStyle, once: the first time a dark palette is
// applied, since on a light one it would change nothing. An application that sets a style of its
// own later gets it wrapped at the next dark switch; one with an application-wide style sheet
// keeps its style as it stands (Qt wraps that style in a sheet style of its own).
void outlineTheApplicationStyle()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !qApp->styleSheet().isEmpty())
        return;
    QStyle *current = QApplication::style();
    if (dynamic_cast<OutlineStyle *>(current))
        return;
    QApplication::setStyle(new OutlineStyle(current)); // takes `current` as its base and owns it
}

// The theme in effect when the application starts drives its palette too, as every theme
// published later does: the light theme looks the same before and after a round trip to dark.
// Runs as the application object is made (at once when the framework is loaded later); the
// style is wrapped once the application object is complete.
void startWithThemePalette()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!paletteFollowsTheme || !qobject_cast<QGuiApplication *>(app))
        return;
    const ThemePtr theme = useTheme();
    QGuiApplication::setPalette(qtPalette(theme->palette));
    if (theme->palette.isDark())
        QMetaObject::invokeMethod(app, &outlineTheApplicationStyle, Qt::QueuedConnection);
}
Q_COREAPP_STARTUP_FUNCTION(startWithThemePalette)

} // namespace

const ComponentEntry &Components::at(const QString &key) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd())
        throw KeyError(QStringLiteral("the theme has no '%1' entry").arg(key));
    return *it;
}

namespace {

struct ThemeStore
{
    std::mutex mutex;
    QList<std::pair<QString, ComponentStyles>> components;
    ThemePtr current;

    // With the mutex held.
    void publish(ThemePtr theme);
};

// Moves (under the store's mutex) whenever the theme in effect is replaced; read without it
// by useTheme(). On a cache line of its own, so that writes near it never disturb the readers.
struct alignas(64) Generation
{
    std::atomic<quint64> value{1}; // 1 while no theme was published yet
};
constinit Generation themeGeneration;

void ThemeStore::publish(ThemePtr theme)
{
    current = std::move(theme);
    themeGeneration.value.fetch_add(1, std::memory_order_release);
}

ThemeStore &store()
{
    // Never destroyed: worker threads read the theme, also while the process ends.
    static ThemeStore *s = new ThemeStore;
    return *s;
}

// Each thread's reference to the theme in effect, taken again only when the generation
// moved. It hands out copies that count on a block of this thread's own: copies of one
// shared pointer from several threads would contend for its one reference count. (A thread
// keeps the theme it saw last alive until its next call or its end.)
struct ThreadTheme
{
    // The block whose count this thread's copies share, on a cache line of its own.
    struct alignas(64) Pin
    {
        ThemePtr theme;
    };

    quint64 generation = 0; // 0: nothing taken yet (the store's count starts at 1)
    ThemePtr theme;

    void take(ThemePtr current, quint64 at)
    {
        auto pin = std::make_shared<Pin>(Pin{std::move(current)});
        const Theme *t = pin->theme.get();
        theme = ThemePtr(std::move(pin), t);
        generation = at;
    }
};

} // namespace

State *themeState()
{
    // Created once for the process, on the application's thread, and never deleted: widgets
    // of any lifetime connect to it.
    static State *state = [] {
        auto *s = new State(QStringLiteral("light"));
        if (QCoreApplication *app = QCoreApplication::instance(); app && s->thread() != app->thread())
            s->moveToThread(app->thread());
        return s;
    }();
    return state;
}

bool registerThemeComponent(const QString &key, ComponentStyles styles)
{
    ThemeStore &s = store();
    ThemePtr current;
    {
        std::lock_guard lock(s.mutex);
        s.components.append({key, styles});
        current = s.current;
    }
    // A late registration joins the theme in effect, without a theme change. The style function
    // runs without the lock (it may call useTheme()); if another theme was published meanwhile,
    // that one is extended instead, unless it was made with the component already.
    while (current && !current->components.contains(key)) {
        auto theme = std::make_shared<Theme>(*current);
        theme->components.insert(key, ComponentEntry(Mapping{{QStringLiteral("styles"), styles(theme->palette)}}));
        std::lock_guard lock(s.mutex);
        if (s.current == current) {
            s.publish(std::move(theme));
            break;
        }
        current = s.current;
    }
    return true;
}

ThemePtr makeTheme(const Palette &palette)
{
    QList<std::pair<QString, ComponentStyles>> components;
    {
        ThemeStore &s = store();
        std::lock_guard lock(s.mutex);
        components = s.components;
    }
    auto theme = std::make_shared<Theme>();
    theme->palette = palette;
    theme->state = themeState();
    for (const auto &[key, styles] : components)
        theme->components.insert(key, ComponentEntry(Mapping{{QStringLiteral("styles"), styles(palette)}}));
    return theme;
}

ThemePtr useTheme()
{
    thread_local ThreadTheme local;
    if (local.generation == themeGeneration.value.load(std::memory_order_acquire))
        return local.theme;
    ThemeStore &s = store();
    ThemePtr current;
    quint64 at = 0;
    const auto read = [&] {
        current = s.current;
        at = themeGeneration.value.load(std::memory_order_relaxed);
    };
    {
        std::lock_guard lock(s.mutex);
        read();
    }
    if (!current) {
        ThemePtr made = makeTheme(lightPalette());
        std::lock_guard lock(s.mutex);
        if (!s.current)
            s.publish(std::move(made));
        read();
    }
    local.take(std::move(current), at);
    return local.theme;
}

namespace {

// Qt's style-sheet style hands every widget under a sheet a copy of the application palette as
// it polishes it, and a palette change does not reach that copy. Widgets whose sheet changed at
// the switch were polished again already; those under a sheet that stayed (a Box's sx, the
// title bar's background) would keep the old theme's colours: polish them again. Widgets with a
// sheet or a palette of their own are left alone.
void repolishStalePalettes(const QPalette &palette)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *w : widgets) {
        if (!w->styleSheet().isEmpty() || w->testAttribute(Qt::WA_SetPalette))
            continue;
        const QPalette &own = w->palette();
        if (own.color(QPalette::Active, QPalette::Window) == window
            && own.color(QPalette::Active, QPalette::WindowText) == text)
            continue;
        QStyle *style = w->style();
        if (!style->inherits("QStyleSheetStyle"))
            continue;
        style->unpolish(w);
        style->polish(w);
        w->update();
    }
}

// A palette change marks a window dirty before its children (the window's PaletteChange comes
// first). Qt's repaint manager then draws the window, an opaque widget that no dirty area
// overlaps yet, on its own with all its children, and draws every child marked after it once more.
// Marking the windows' children first puts their areas ahead of the window, so that the window
// and everything in it are drawn once, together.
void markChildrenBeforeWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible() || !window->updatesEnabled())
            continue;
        for (QObject *child : window->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && !w->isWindow() && w->isVisible())
                w->update();
        }
    }
}

// The switch itself, on the GUI thread (or, before there is an application, the only one).
void applyTheme(ThemePtr theme, const QPalette &palette)
{
    const QString mode = theme->palette.mode;
    const bool dark = theme->palette.isDark();
    {
        ThemeStore &s = store();
        std::lock_guard lock(s.mutex);
        s.publish(std::move(theme));
    }
    // Before the State signals: widgets that restyle then already see the new palette.
    if (paletteFollowsTheme && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (dark)
            outlineTheApplicationStyle(); // before the palette: a new style may set a palette of its own
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) && QGuiApplication::palette() != palette)
            markChildrenBeforeWindows();
        QGuiApplication::setPalette(palette);
        // Qt hands the palette to the widgets through posted events: deliver them now, so
        // that every widget has it when the State signals.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
    }
    themeState()->setValue(mode);
    if (paletteFollowsTheme)
        repolishStalePalettes(palette);
}

// The switches made on other threads, waiting for the GUI thread in the order they were made.
// They travel through this queue, under a lock of its own, and not inside the posted call:
// whatever the posted call carried would reach the GUI thread through Qt's event queue alone.
class HandOver : public QObject
{
    Q_OBJECT
public:
    void push(ThemePtr theme, const QPalette &palette)
    {
        {
            std::lock_guard lock(m_mutex);
            m_pending.emplace_back(std::move(theme), palette);
        }
        QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
    }

    Q_INVOKABLE void drain()
    {
        for (;;) {
            std::pair<ThemePtr, QPalette> next;
            {
                std::lock_guard lock(m_mutex);
                if (m_pending.empty())
                    return;
                next = std::move(m_pending.front());
                m_pending.pop_front();
            }
            guarded(QStringLiteral("setTheme"), [&] { applyTheme(std::move(next.first), next.second); });
        }
    }

private:
    std::mutex m_mutex;
    std::deque<std::pair<ThemePtr, QPalette>> m_pending;
};

HandOver &handOver(QCoreApplication *app)
{
    // Never deleted, as the theme's State: a worker may hand over a switch while the process ends.
    static HandOver *h = [app] {
        auto *made = new HandOver;
        made->moveToThread(app->thread());
        return made;
    }();
    return *h;
}

} // namespace

void setTheme(ThemePtr theme)
{
    if (!theme)
        throw ValueError(QStringLiteral("setTheme: no theme"));
    // Refused before anything changes.
    const QPalette palette = within(u"setTheme", [&] { return paletteOf(theme->palette); });
    // Widgets and the application palette belong to the GUI thread: a switch from any other
    // is handed to it.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        handOver(app).push(std::move(theme), palette);
        return;
    }
    applyTheme(std::move(theme), palette);
}

void setThemeMode(const QString &mode)
{
    setTheme(makeTheme(mode == QLatin1String("dark") ? darkPalette() : lightPalette()));
}

namespace {

void appendPropertyName(QString &out, const QString &key)
{
    for (const QChar c : key) {
        if (c.isUpper()) {
            out += QLatin1Char('-');
            out += c.toLower();
        } else {
            out += c;
        }
    }
}

// Style keys whose integers carry no unit.
bool unitless(const QString &key)
{
    static constexpr QLatin1StringView names[] = {QLatin1StringView("opacity"),  QLatin1StringView("fontWeight"),
                                                  QLatin1StringView("zIndex"),   QLatin1StringView("flex"),
                                                  QLatin1StringView("flexGrow"), QLatin1StringView("flexShrink"),
                                                  QLatin1StringView("order"),    QLatin1StringView("lineHeight")};
    for (QLatin1StringView n : names) {
        if (key == n)
            return true;
    }
    return false;
}

void appendValue(QString &out, const QString &key, const Value &v)
{
    switch (v.kind()) {
    case Kind::Text: out += v.text(); return;
    case Kind::Integer:
        out += QString::number(v.integer());
        if (!unitless(key))
            out += QLatin1String("px");
        return;
    case Kind::Boolean: out += v.boolean() ? QLatin1String("true") : QLatin1String("false"); return;
    case Kind::Real: out += QString::number(v.real(), 'g', 10); return;
    case Kind::Colour: out += qssColor(v.colour()); return;
    default:
        throw TypeError(QStringLiteral("style value of '%1' is of kind %2, not text, a number, a boolean or a colour")
                            .arg(key, kindName(v.kind())));
    }
}

// Appends "name: value;" for each plain entry, separated by blanks; nested parts are left
// to their callers.
void appendDeclarations(QString &out, const Mapping &style)
{
    const qsizetype start = out.size();
    for (const auto &[key, v] : style) {
        if (v.is(Kind::Mapping) || v.isNone() || key == QLatin1String("slots") || key == QLatin1String("props"))
            continue;
        if (out.size() > start)
            out += QLatin1Char(' ');
        appendPropertyName(out, key);
        out += QLatin1String(": ");
        appendValue(out, key, v);
        out += QLatin1Char(';');
    }
}

void appendRules(QString &out, const Mapping &style, const QString &selector)
{
    QString decls;
    appendDeclarations(decls, style);
    if (!decls.isEmpty()) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += selector + QLatin1String(" { ") + decls + QLatin1String(" }");
    }
    const Value slotParts = style.value(QStringLiteral("slots"));
    if (slotParts.is(Kind::Mapping)) {
        for (const auto &[state, sub] : slotParts.mapping()) {
            if (sub.is(Kind::Mapping))
                appendRules(out, sub.mapping(), selector + QLatin1Char(':') + state);
        }
    }
}

} // namespace

QString qssColor(const QColor &colour)
{
    if (colour.alpha() == 255)
        return colour.name();
    // The sheet parser reads an alpha of 1 or less as a fraction of opaque: an alpha of 1
    // is written as a fraction, every other one as the integer it is.
    const QString alpha = colour.alpha() == 1 ? QStringLiteral("0.004") : QString::number(colour.alpha());
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

QString qssPropertyName(const QString &key)
{
    QString out;
    out.reserve(key.size() + 4);
    appendPropertyName(out, key);
    return out;
}

QString get_qss_style(const Value &style, const QString &class_name)
{
    Value v = style.current();
    if (v.is(Kind::Callable)) // a style given as a function: its result is converted
        v = v.callable().call().current();
    if (v.isNone())
        return QString();
    if (v.is(Kind::Text))
        return class_name.isEmpty() ? v.text() : class_name + QStringLiteral(" { ") + v.text() + QStringLiteral(" }");
    if (!v.is(Kind::Mapping))
        throw TypeError(
            QStringLiteral("a style must be a mapping, text, a callable or none, got %1").arg(kindName(v.kind())));
    QString out;
    out.reserve(32 * v.mapping().size());
    if (class_name.isEmpty())
        appendDeclarations(out, v.mapping());
    else
        appendRules(out, v.mapping(), class_name);
    return out;
}

namespace {
const bool registered = host::registerNames(QStringLiteral("corvane.material.styles"),
                                            {QStringLiteral("useTheme"), QStringLiteral("get_qss_style")});
} // namespace

} // namespace corvane

#include "styles.moc"
