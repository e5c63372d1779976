#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

#include <QObject>
#include <QPointer>
#include <QTranslator>

namespace corvane {

// The application-wide translation object. Texts come from Qt's translators; a
// language change installs the new translator and then emits langChanged once, when
// translate() already gives the new texts.
class CORVANE_EXPORT I18n : public QObject
{
    Q_OBJECT
public:
    static I18n *instance();

    QString language() const { return m_language; }
    // Replaces the translator installed by the previous call (if any) with `translator`
    // (may be null: the source texts), which the application keeps alive.
    void setLanguage(const QString &language, QTranslator *translator);

Q_SIGNALS:
    void langChanged();

private:
    using QObject::QObject;
    QString m_language;
    QPointer<QTranslator> m_translator;
};

inline I18n *i18n()
{
    return I18n::instance();
}

// A translatable text: a callable that gives the text in the current language,
// looked up in `context` through the installed translators.
CORVANE_EXPORT Callable tr(const char *context, const char *sourceText);

// The display text of a callable text prop, in the current language.
CORVANE_EXPORT QString translate(const Value &text);

} // namespace corvane
