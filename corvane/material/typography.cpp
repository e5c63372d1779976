/*
 * Shows text in one of thirteen fixed font styles. The constructor looks the variant up in a
 * constant table and, when there is no such entry, raises before it touches the font or the text.
 * Text goes through TextProp, which hands each resolved string to QLabel, and a language change
 * shows a callable text once more.
 */
#include "corvane/material/typography.h"

#include "corvane/errors.h"
#include "corvane/host.h"
#include "corvane/material/widgetkit.h"

#include <algorithm>
#include <array>

namespace {

struct TypeStyle
{
    const char *variant;
    int pixelSize;
    QFont::Weight weight;
    qreal letterSpacing; // px
    bool uppercase;
};

// The Material type scale at a 16 px root size.
constexpr std::array<TypeStyle, 13> typeScale{{
    {"h1", 96, QFont::Light, -1.5, false},
    {"h2", 60, QFont::Light, -0.5, false},
    {"h3", 48, QFont::Normal, 0, false},
    {"h4", 34, QFont::Normal, 0.25, false},
    {"h5", 24, QFont::Normal, 0, false},
    {"h6", 20, QFont::Medium, 0.15, false},
    {"subtitle1", 16, QFont::Normal, 0.15, false},
    {"subtitle2", 14, QFont::Medium, 0.1, false},
    {"body1", 16, QFont::Normal, 0.15, false},
    {"body2", 14, QFont::Normal, 0.15, false},
    {"button", 14, QFont::Medium, 0.4, true},
    {"caption", 12, QFont::Normal, 0.4, false},
    {"overline", 12, QFont::Normal, 1.0, true},
}};

} // namespace

// Filled from the table, in its order, so that the names offered and the names found cannot
// differ. typeScale is constexpr and therefore ready before this initialiser runs.
const QStringList Typography::VALID_VARIANTS = [] {
    QStringList names;
    for (const TypeStyle &s : typeScale)
        names << QLatin1String(s.variant);
    return names;
}();

Typography::Typography(QWidget *parent)
    : Typography(Options{}, parent)
{
}

Typography::Typography(Options options, QWidget *parent)
    : QLabel(parent)
    , m_variant(options.variant)
{
    // The match is exact and case-sensitive: "overline" gives 12 px, normal weight, 1 px spacing
    // and capitals, while "Overline" is refused.
    const auto style = std::find_if(typeScale.begin(), typeScale.end(),
                                    [&](const TypeStyle &s) { return m_variant == QLatin1String(s.variant); });
    if (style == typeScale.end())
        throw corvane::ValueError(QStringLiteral("Typography: variant '%1' is not one of %2")
                                      .arg(m_variant, VALID_VARIANTS.join(QStringLiteral(", "))));
    // Starts from the label's present font, so the family is kept.
    QFont f = font();
    f.setPixelSize(style->pixelSize);
    f.setWeight(style->weight);
    f.setLetterSpacing(QFont::AbsoluteSpacing, style->letterSpacing);
    // Capitals are a matter of drawing only; text() keeps the letters as given.
    f.setCapitalization(style->uppercase ? QFont::AllUppercase : QFont::MixedCase);
    setFont(f);
    setText(options.text);
    corvane::followLifecycle(
        this, {.retranslate = [this] { retranslate(); }, .retranslateWhere = QStringLiteral("Typography.retranslate")});
}

void Typography::setText(const corvane::Value &text)
{
    // The QLabel qualifier is needed: a bare setText would find this class's own and start over.
    m_text.show(this, text, [this](const QString &shown) { QLabel::setText(shown); });
}

void Typography::retranslate()
{
    // Only a translatable text changes with the language; showing it again re-reads it.
    if (m_text.value().current().is(corvane::Kind::Callable))
        setText(m_text.value());
}

namespace {
const bool registered =
    corvane::host::registerNames(QStringLiteral("corvane.material.typography"), {QStringLiteral("Typography")});
} // namespace
