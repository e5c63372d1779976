#include "corvane/material/icons.h"

#include "corvane/errors.h"

#include <QCache>
#include <QHash>
#include <QIconEngine>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

namespace {

#define CORVANE_SVG_OPEN R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"

// Drawn for this library on a 24 x 24 grid; "currentColor" is the icon's colour.
const char *const builtinIcons[][2] = {
    {"corvane:circle", CORVANE_SVG_OPEN R"(<circle cx="12" cy="12" r="8" fill="currentColor"/></svg>)"},
    {"corvane:square",
     CORVANE_SVG_OPEN R"(<rect x="5" y="5" width="14" height="14" rx="2" fill="currentColor"/></svg>)"},
    {"corvane:check",
     CORVANE_SVG_OPEN
     R"(<path d="M5 12.5 L10 17.5 L19 7" fill="none" stroke="currentColor" stroke-width="2.5"/></svg>)"},
    {"corvane:close",
     CORVANE_SVG_OPEN
     R"(<path d="M6 6 L18 18 M18 6 L6 18" fill="none" stroke="currentColor" stroke-width="2.5"/></svg>)"},
    {"corvane:chevron-right",
     CORVANE_SVG_OPEN R"(<path d="M9 5 L16 12 L9 19" fill="none" stroke="currentColor" stroke-width="2.5"/></svg>)"},
    // A lidded can with two slots cut out of its body.
    {"corvane:trash",
     CORVANE_SVG_OPEN R"(<path d="M9 2.5h6v2h-6z" fill="currentColor"/>)"
                      R"(<rect x="4" y="4.5" width="16" height="2.5" rx="1" fill="currentColor"/>)"
                      R"(<path fill-rule="evenodd" fill="currentColor" d="M5.5 8h13l-1.1 12.6A1.6 1.6 0 0 1 15.8 22)"
                      R"(h-7.6a1.6 1.6 0 0 1-1.6-1.4z M9.2 10.5v8.5h1.6v-8.5z M13.2 10.5v8.5h1.6v-8.5z"/></svg>)"},
    // A faint ring with a quarter arc on it: turned, it reads as a spinner.
    {"eos-icons:loading",
     CORVANE_SVG_OPEN
     R"(<circle cx="12" cy="12" r="9" fill="none" stroke="currentColor" stroke-opacity="0.25" stroke-width="3"/>)"
     R"(<path d="M12 3 A9 9 0 0 1 21 12" fill="none" stroke="currentColor" stroke-width="3" stroke-linecap="round"/>)"
     R"(</svg>)"},
};

#undef CORVANE_SVG_OPEN

struct Registry
{
    QMutex mutex;
    QHash<QString, QByteArray> icons;
    // Icons drawn lately, by key and colour: widgets that recolour at every restyle ask for the
    // same few again and again, and each new one parses its document.
    QCache<QString, QIcon> drawn{256};
    quint64 generation = 0; // counts the documents registered
};

QString drawnKey(const QString &key, const QColor &color)
{
    return key + QLatin1Char('\x1f') + QString::number(color.rgba(), 16);
}

Registry &registry()
{
    // Never destroyed: icons may be looked up until the application's last widget goes.
    static Registry *r = [] {
        auto *reg = new Registry;
        for (const auto &[key, svg] : builtinIcons)
            reg->icons.insert(QString::fromLatin1(key), QByteArray(svg));
        return reg;
    }();
    return *r;
}

// Draws one coloured picture at whatever size the icon is asked for.
class PictureEngine : public QIconEngine
{
public:
    explicit PictureEngine(std::shared_ptr<const corvane::SvgPicture> picture)
        : m_picture(std::move(picture))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal opacity = painter->opacity();
        if (mode == QIcon::Disabled)
            painter->setOpacity(opacity * 0.38);
        m_picture->render(painter, QRectF(rect));
        painter->setOpacity(opacity);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine *clone() const override { return new PictureEngine(m_picture); }
    QString key() const override { return QStringLiteral("corvane-svg"); }

private:
    std::shared_ptr<const corvane::SvgPicture> m_picture;
};

} // namespace

namespace corvane::icons {

void registerSvg(const QString &key, const QByteArray &svg)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon <= 0 || colon == key.size() - 1)
        throw ValueError(QStringLiteral("icon key '%1' is not of the form set:name").arg(key));
    if (!QSvgRenderer(svg).isValid())
        throw ValueError(QStringLiteral("the document for icon '%1' is no valid SVG").arg(key));
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.icons.insert(key, svg);
    r.drawn.clear(); // none drawn from the document replaced may be served again
    ++r.generation;
}

bool hasSvg(const QString &key)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.icons.contains(key);
}

QByteArray svg(const QString &key)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.icons.constFind(key);
    if (it == r.icons.constEnd())
        throw KeyError(QStringLiteral("no icon for key '%1'").arg(key));
    return *it;
}

QIcon icon(const QString &key, const QColor &color)
{
    Registry &r = registry();
    const QString cacheKey = drawnKey(key, color);
    quint64 generation;
    {
        QMutexLocker lock(&r.mutex);
        if (const QIcon *hit = r.drawn.object(cacheKey))
            return *hit;
        generation = r.generation;
    }
    // Drawn without the lock: the picture looks its document up in the registry. Kept only if
    // no document was registered meanwhile.
    const QIcon drawn(new PictureEngine(std::make_shared<const SvgPicture>(key, color)));
    QMutexLocker lock(&r.mutex);
    if (r.generation == generation)
        r.drawn.insert(cacheKey, new QIcon(drawn));
    return drawn;
}

} // namespace corvane::icons

namespace corvane {

// One parsed document, drawn by every picture of that document and colour. A renderer keeps
// state while it draws: one draw at a time.
class ParsedSvg
{
public:
    explicit ParsedSvg(const QByteArray &document)
        : m_renderer(document)
    {
    }

    void render(QPainter *painter, const QRectF &bounds)
    {
        QMutexLocker lock(&m_mutex);
        m_renderer.render(painter, bounds);
    }

private:
    QMutex m_mutex;
    QSvgRenderer m_renderer;
};

namespace {

// The documents parsed lately, by their coloured text. An entry dropped from the cache lives on
// in the pictures that still draw it.
struct ParsedCache
{
    QMutex mutex;
    QCache<QByteArray, std::shared_ptr<ParsedSvg>> parsed{256};
};

std::shared_ptr<ParsedSvg> parsedSvg(const QByteArray &document)
{
    static ParsedCache *cache = new ParsedCache; // never destroyed, as the registry
    {
        QMutexLocker lock(&cache->mutex);
        if (const auto *hit = cache->parsed.object(document))
            return *hit;
    }
    // Parsed without the lock; should another thread parse the same meanwhile, either serves.
    auto made = std::make_shared<ParsedSvg>(document);
    QMutexLocker lock(&cache->mutex);
    cache->parsed.insert(document, new std::shared_ptr<ParsedSvg>(made));
    return made;
}

} // namespace

SvgPicture::SvgPicture(const QString &key, const QColor &color)
    : m_key(key)
    , m_color(color)
    , m_source(icons::svg(key))
{
    rebuild();
}

SvgPicture::~SvgPicture() = default;

void SvgPicture::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    rebuild();
}

void SvgPicture::setKey(const QString &key)
{
    m_source = icons::svg(key);
    m_key = key;
    rebuild();
}

void SvgPicture::rebuild()
{
    // SVG takes no alpha in a colour: the alpha is the painter's opacity at render time.
    m_coloured = m_source;
    m_coloured.replace("currentColor", m_color.name(QColor::HexRgb).toLatin1());
    m_parsed = parsedSvg(m_coloured);
}

void SvgPicture::render(QPainter *painter, const QRectF &bounds) const
{
    const qreal opacity = painter->opacity();
    painter->setOpacity(opacity * m_color.alphaF());
    m_parsed->render(painter, bounds);
    painter->setOpacity(opacity);
}

} // namespace corvane
