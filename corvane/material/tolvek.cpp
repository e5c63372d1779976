#include "corvane/material/tolvek.h"

#include "corvane/errors.h"
#include "corvane/host.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Drawn for this library on a 24 x 24 grid; "currentColor" is the icon's colour.
const char *const builtinIcons[][2] = {
    {"corvane:circle", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
                       R"(<circle cx="12" cy="12" r="8" fill="currentColor"/></svg>)"},
    {"corvane:square", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
                       R"(<rect x="5" y="5" width="14" height="14" rx="2" fill="currentColor"/></svg>)"},
    {"corvane:check", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
                      R"(<path d="M5 12.5 L10 17.5 L19 7" fill="none" stroke="currentColor" stroke-width="2.5"/></svg>)"},
    {"corvane:close", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
                      R"(<path d="M6 6 L18 18 M18 6 L6 18" fill="none" stroke="currentColor" stroke-width="2.5"/></svg>)"},
    {"corvane:chevron-right", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
                              R"(<path d="M9 5 L16 12 L9 19" fill="none" stroke="currentColor" stroke-width="2.5"/></svg>)"},
};

struct Registry
{
    QMutex mutex;
    QHash<QString, QByteArray> icons;
};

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

QByteArray lookup(const QString &key)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.icons.constFind(key);
    if (it == r.icons.constEnd())
        throw corvane::KeyError(QStringLiteral("PySvgWidget: no icon for key '%1'").arg(key));
    return *it;
}

[[noreturn]] void refuse(const QString &option, const QString &wanted, const corvane::Value &v)
{
    throw corvane::TypeError(QStringLiteral("PySvgWidget: option '%1' must be %2, got %3")
                                 .arg(option, wanted, corvane::kindName(v.kind())));
}

} // namespace

PySvgWidget::PySvgWidget(const corvane::Mapping &options, QWidget *parent)
    : QWidget(parent)
    , m_key(QStringLiteral("corvane:circle"))
    , m_color(palette().color(QPalette::WindowText))
{
    using corvane::Kind;
    for (const auto &[name, v] : options) {
        if (name == QLatin1String("key")) {
            if (!v.is(Kind::Text))
                refuse(name, QStringLiteral("text"), v);
            m_key = v.text();
        } else if (name == QLatin1String("size")) {
            if (!v.is(Kind::Integer))
                refuse(name, QStringLiteral("an integer"), v);
            if (v.integer() <= 0 || v.integer() > 1024)
                throw corvane::ValueError(QStringLiteral("PySvgWidget: size must be between 1 and 1024"));
            m_size = int(v.integer());
        } else if (name == QLatin1String("color")) {
            if (!v.is(Kind::Colour) && !v.is(Kind::Text))
                refuse(name, QStringLiteral("text or a colour"), v);
            const QColor c = v.is(Kind::Colour) ? v.colour() : QColor(v.text());
            if (!c.isValid())
                throw corvane::ValueError(QStringLiteral("PySvgWidget: '%1' is no colour").arg(v.repr()));
            m_color = c;
        } else {
            throw corvane::TypeError(QStringLiteral("PySvgWidget got an unexpected option '%1'").arg(name));
        }
    }
    m_svg = lookup(m_key);
    m_svg.replace("currentColor", m_color.name(QColor::HexRgb).toLatin1());
    m_renderer = new QSvgRenderer(m_svg, this);
    setFixedSize(m_size, m_size);
}

PySvgWidget::~PySvgWidget() = default;

void PySvgWidget::registerSvg(const QString &key, const QByteArray &svg)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon <= 0 || colon == key.size() - 1)
        throw corvane::ValueError(QStringLiteral("PySvgWidget: icon key '%1' is not of the form set:name").arg(key));
    if (!QSvgRenderer(svg).isValid())
        throw corvane::ValueError(QStringLiteral("PySvgWidget: the document for '%1' is no valid SVG").arg(key));
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.icons.insert(key, svg);
}

bool PySvgWidget::hasSvg(const QString &key)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.icons.contains(key);
}

void PySvgWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_renderer->render(&painter, QRectF(rect()));
}

namespace {
const bool registered = corvane::host::registerNames(QStringLiteral("corvane.material.tolvek"),
                                                     {QStringLiteral("PySvgWidget")});
} // namespace
