#pragma once

// The test kit: helpers every test may use. tests/main.cpp fails the running test on an error
// report that no ReportCapture takes and on a Qt warning that no WarningCapture takes; capture
// where a test expects one.

#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/material/styles.h"
#include "corvane/report.h"
#include "corvane/value.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTranslator>
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

class QAbstractAnimation;
class QWidget;

// Readable failures.
void PrintTo(const QString &s, std::ostream *os);
namespace corvane {
void PrintTo(const Value &v, std::ostream *os);
} // namespace corvane

namespace corvane::testkit {

// ---- error reports ----

// Captures everything reported through the framework's reporter while it lives; reports are
// kept as "where: what".
class ReportCapture
{
public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture &) = delete;
    ReportCapture &operator=(const ReportCapture &) = delete;

    QStringList reports() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    Reporter m_previous;
};

// The reporter tests/main.cpp installs: a report reaching it fails the running test (from any
// thread), or, outside every test, the whole run.
void failOnReport(const QString &where, const QString &what);
// Whether a report arrived while no test was running.
bool reportedOutsideTests();

// ---- Qt warnings ----

// Takes the Qt warnings (qWarning, qCritical: a painter without a device, a sheet Qt cannot
// parse...) whose message `pattern` matches (a regular expression, searched anywhere in the
// message; empty: every one) while it lives, from any thread; any other warning still fails the
// running test. Nested captures: the innermost that matches takes it.
class WarningCapture
{
public:
    explicit WarningCapture(const QString &pattern = QString());
    ~WarningCapture();
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    QStringList warnings() const;

    struct Shared; // the kit's own: what the message handler sees of a live capture

private:
    std::shared_ptr<Shared> m_shared;
};

// Installs the message handler tests/main.cpp uses: a Qt warning no WarningCapture takes fails
// the running test (from any thread) or, outside every test, the whole run; it is printed as
// well. Debug and info messages, and the platform's notices of what it does not provide (the
// offscreen platform's "This plugin does not support raise()", a missing XDG_RUNTIME_DIR), are
// only printed.
void failOnWarnings();
// Whether a Qt warning arrived while no test was running.
bool warnedOutsideTests();

// ---- programs ----

// The path of corvane-run, built beside the test programs.
QString runPath();

// ---- themes ----

// Restores the built-in light theme when it goes out of scope.
class ThemeGuard
{
public:
    ThemeGuard() = default;
    ~ThemeGuard();
    ThemeGuard(const ThemeGuard &) = delete;
    ThemeGuard &operator=(const ThemeGuard &) = delete;
};

// The built-in theme of `palette` with component `key`'s styles replaced by `styles`.
ThemePtr themeWith(const QString &key, const Value &styles, const Palette &palette = lightPalette());
// The built-in theme of `palette` without component `key`.
ThemePtr themeWithout(const QString &key, const Palette &palette = lightPalette());

// ---- translation ----

// A translator from a table of source text -> translation, standing in for a compiled .qm file.
class TableTranslator : public QTranslator
{
public:
    explicit TableTranslator(QHash<QString, QString> table)
        : m_table(std::move(table))
    {
    }
    bool isEmpty() const override { return m_table.isEmpty(); }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return m_table.value(QString::fromUtf8(sourceText));
    }

private:
    QHash<QString, QString> m_table;
};

// ---- pixels ----

// Renders a widget (polished first) into an image pre-filled with `background`.
QImage render(QWidget *widget, QColor background = Qt::magenta);
// The pixel at the centre of the widget's grab.
QRgb pixelOf(QWidget &widget);
// Each channel within `tolerance`, alpha equal.
bool near(const QColor &a, const QColor &b, int tolerance = 1);
::testing::AssertionResult pixelIs(const QImage &image, int x, int y, const QColor &expected, int tolerance = 1);

// ---- the event loop, animations and threads ----

// Processes events until `done` holds or `timeoutMs` have passed.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000);
// Runs the turns of the event loop that a deferred restyle takes (timer, then task).
void settle();
// Holds a running animation at `ms`: a stopped animation ignores setCurrentTime.
void holdAt(QAbstractAnimation *animation, int ms);

// Counts the style-change events that setStyleSheet sends to a widget.
class StyleChanges : public QObject
{
public:
    explicit StyleChanges(QWidget *widget);
    bool eventFilter(QObject *watched, QEvent *event) override;
    int count = 0;
};

// A gate a worker waits at until the test opens it.
class Gate
{
public:
    void wait();
    void open();
    bool someoneWaiting(int timeoutMs = 5000);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
};

// ---- prop validation tables ----

// One prop of a validation table: each accepted value is taken (the getter then gives it back,
// a State's current value for a State); each refused value raises a ValidationError naming the
// prop and leaves the getter's value as it was.
template <class W>
struct PropCase
{
    const char *prop;
    std::function<void(W &, const Value &)> set;
    std::function<Value(const W &)> get;
    List accepted;
    List refused;
};

// Runs each case on a widget of its own, made with W's default options; every refusal must name
// `filePath`. Last, a State holding a value no case accepts must pass: a State is never validated.
template <class W>
void expectValidation(const QString &filePath, const std::vector<PropCase<W>> &cases)
{
    State state(QStringLiteral("a State is not checked"));
    for (const PropCase<W> &c : cases) {
        SCOPED_TRACE(c.prop);
        W widget;
        for (const Value &v : c.accepted) {
            EXPECT_NO_THROW(c.set(widget, v)) << v.repr().toStdString();
            EXPECT_EQ(c.get(widget), v.current()) << v.repr().toStdString();
        }
        const Value kept = c.get(widget);
        for (const Value &v : c.refused) {
            try {
                c.set(widget, v);
                ADD_FAILURE() << "accepted " << v.repr().toStdString();
            } catch (const ValidationError &e) {
                EXPECT_EQ(e.filePath(), filePath);
                EXPECT_EQ(e.paramName(), QString::fromLatin1(c.prop));
            }
            EXPECT_EQ(c.get(widget), kept) << "a refused " << v.repr().toStdString() << " changes nothing";
        }
        EXPECT_NO_THROW(c.set(widget, &state));
        EXPECT_EQ(c.get(widget), state.value());
    }
}

} // namespace corvane::testkit
