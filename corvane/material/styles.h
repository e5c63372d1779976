#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

#include <QColor>
#include <QHash>
#include <QPalette>
#include <QString>

#include <functional>
#include <memory>

namespace corvane {

class State;

// Material-style palette of one theme. Colours are texts that both QColor and a style
// sheet accept.
struct Palette
{
    QString mode; // "dark" means dark, anything else light
    struct Tone
    {
        QString main;
        QString light;
        QString lighter;
        QString dark;
        QString contrastText;
    };
    Tone primary;
    Tone error;
    struct
    {
        QString defaultColor; // "default" in the palette's own terms
        QString paper;
    } background;
    struct
    {
        QString primary;
        QString secondary;
        QString disabled;
    } text;
    struct
    {
        QString hover;
        QString selected;
    } action;
    QString divider;

    bool isDark() const { return mode == QLatin1String("dark"); }
};

CORVANE_EXPORT Palette lightPalette();
CORVANE_EXPORT Palette darkPalette();

// A palette colour text as a QColor: "#rgb", "#rrggbb", "#aarrggbb", an SVG colour name,
// "rgb(r, g, b)" or "rgba(r, g, b, a)" with a in 0..1. An invalid QColor for anything else.
CORVANE_EXPORT QColor toColor(const QString &text);

// One component's entry of a theme: get("styles") gives its style tree.
class CORVANE_EXPORT ComponentEntry
{
public:
    ComponentEntry() = default;
    explicit ComponentEntry(Mapping data)
        : m_data(std::move(data))
    {
    }
    // Raises KeyError for a missing key.
    Value get(const QString &key) const { return m_data.at(key); }
    const Mapping &data() const { return m_data; }

private:
    Mapping m_data;
};

class CORVANE_EXPORT Components
{
public:
    void insert(const QString &key, ComponentEntry entry) { m_entries.insert(key, std::move(entry)); }
    bool contains(const QString &key) const { return m_entries.contains(key); }
    // Raises KeyError for a missing component.
    const ComponentEntry &at(const QString &key) const;
    const ComponentEntry &operator[](const QString &key) const { return at(key); }
    void remove(const QString &key) { m_entries.remove(key); }

private:
    QHash<QString, ComponentEntry> m_entries;
};

// An immutable snapshot of the theme in effect. Safe to read from any thread.
struct CORVANE_EXPORT Theme
{
    Palette palette;
    Components components;
    // Signals once at every theme change, when useTheme() already returns the new theme.
    State *state = nullptr;
};
using ThemePtr = std::shared_ptr<const Theme>;

// The styles tree of a component, made from a palette (a style mapping with its "root" etc.).
using ComponentStyles = std::function<Value(const Palette &palette)>;

// Adds a component's entry to every theme made from now on (the framework's own components
// register while the framework library loads).
CORVANE_EXPORT bool registerThemeComponent(const QString &key, ComponentStyles styles);

// A theme made from a palette and every registered component.
CORVANE_EXPORT ThemePtr makeTheme(const Palette &palette);

// The theme in effect, without building anything: cheap, from any thread.
CORVANE_EXPORT ThemePtr useTheme();

// Publishes a new theme: sets the application palette from the theme's palette (see
// qtPalette; unless the application opted out), then signals theme.state with its mode, then
// polishes again the widgets under a style sheet that still show the old palette.
// A published theme must not change afterwards: widgets may keep what they derived from it.
// Raises ValueError, and publishes nothing, for a palette colour that is no colour.
// Widgets and the application palette belong to the GUI thread (the application object's),
// so the switch runs there. Called on the GUI thread (or before there is an application), it
// is done when the call returns. Called on any other thread, it is checked there (a refused
// theme raises at once) and then handed to the GUI thread, which applies it at its next turn
// of the event loop, after the switches handed over before it: the call returns before it
// applies, and until then useTheme(), on every thread, still gives the theme in effect.
CORVANE_EXPORT void setTheme(ThemePtr theme);
// Switches to the built-in light or dark theme ("dark" or anything else for light), as setTheme
// does, from any thread.
CORVANE_EXPORT void setThemeMode(const QString &mode);

// The Qt palette of a theme's palette, so that windows, plain Qt widgets and everything
// without a sheet of its own follow the theme: window, window text, base, alternate base,
// text, button, button text, highlight, highlighted text, placeholder text, tool tips, links
// and the bevel shades derived from the button colour; in the disabled group the texts take
// `text.disabled`. A translucent text colour is composed over the surface it is drawn on.
// Raises ValueError for a colour that is no colour.
CORVANE_EXPORT QPalette qtPalette(const Palette &palette);

// Whether publishing a theme sets the application palette (QGuiApplication::setPalette); on
// by default. The theme in effect when the application object is made sets it too. An application that keeps a palette
// of its own turns it off before it sets that palette: the themes then change the framework's widgets only (their
// sheets), and the application palette stays as the application set it.
// With the palette, the first dark theme wraps the application style (unless the application
// has an application-wide style sheet) in a proxy that draws the outlines of check boxes, radio
// buttons and line-edit frames, which Fusion derives from the window colour, at 3:1 or more
// against a dark window; on a light window, and while the palette does not follow the theme, it
// draws them as the style it wraps does.
CORVANE_EXPORT void setApplicationPaletteFollowsTheme(bool follows);
CORVANE_EXPORT bool applicationPaletteFollowsTheme();

// The theme's State, the same object in every snapshot.
CORVANE_EXPORT State *themeState();

// Style mapping to style-sheet text. Without class_name: the declarations only
// ("name: value;" separated by blanks), nested "slots" and "props" left out. With
// class_name: complete rules for that selector, each slot mapping as a pseudo-state rule.
// Text is taken as finished declarations; a callable is called with no arguments and its
// result converted; none gives empty text.
CORVANE_EXPORT QString get_qss_style(const Value &style, const QString &class_name = QString());

// A colour as style-sheet text: "#rrggbb" when opaque, else "rgba(r, g, b, alpha)", so that
// the sheet keeps the alpha.
CORVANE_EXPORT QString qssColor(const QColor &colour);

// The style-sheet property name of a style key: each capital becomes a hyphen and the
// lower-case letter ("borderRadius" gives "border-radius").
CORVANE_EXPORT QString qssPropertyName(const QString &key);

} // namespace corvane
