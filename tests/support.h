#pragma once

// Helpers shared by the tests.

#include "corvane/report.h"

#include <QColor>
#include <QImage>
#include <QHash>
#include <QStringList>
#include <QTranslator>

class QWidget;

namespace corvane::testkit {

// Captures everything reported through the framework's reporter while it lives.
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

// Restores the built-in light theme when it goes out of scope.
class ThemeGuard
{
public:
    ThemeGuard() = default;
    ~ThemeGuard();
    ThemeGuard(const ThemeGuard &) = delete;
    ThemeGuard &operator=(const ThemeGuard &) = delete;
};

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

// Renders a widget (polished first) into an image pre-filled with `background`.
QImage render(QWidget *widget, QColor background = Qt::magenta);

} // namespace corvane::testkit
