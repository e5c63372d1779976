/*
 * Holds the application's current language and turns translatable texts into display text. tr()
 * packs a context and a source text into a callable, translate() runs it, and setLanguage() swaps
 * the installed translator before it announces the change.
 */
#include "corvane/i18n/hovrin.h"

#include "corvane/errors.h"
#include "corvane/host.h"

#include <QCoreApplication>

namespace corvane {

I18n *I18n::instance()
{
    // Lives for the process: widgets connect to it and may outlive any owner we could pick.
    static I18n *object = new I18n;
    return object;
}

void I18n::setLanguage(const QString &language, QTranslator *translator)
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
    m_translator = translator;
    if (translator)
        QCoreApplication::installTranslator(translator);
    m_language = language;
    Q_EMIT langChanged();
}

Callable tr(const char *context, const char *sourceText)
{
    // The bytes are copied into the callable, which may run long after the caller's pointers are
    // gone. The lookup happens at each call, so one callable follows every language change.
    const QByteArray c(context);
    const QByteArray s(sourceText);
    return Callable::from([c, s]() -> Value { return QCoreApplication::translate(c.constData(), s.constData()); });
}

QString translate(const Value &text)
{
    const Value result = text.callable().call();
    return result.is(Kind::Text) ? result.text() : result.isNone() ? QString() : result.repr();
}

namespace {
const bool registered =
    host::registerNames(QStringLiteral("corvane.i18n.hovrin"), {QStringLiteral("i18n"), QStringLiteral("translate")});
} // namespace

} // namespace corvane
