#include "support.h"

#include "corvane/material/styles.h"

#include <QMutex>
#include <QPainter>
#include <QWidget>

namespace corvane::testkit {

struct ReportCapture::Shared
{
    QMutex mutex;
    QStringList reports;
};

ReportCapture::ReportCapture()
    : m_shared(std::make_shared<Shared>())
{
    m_previous = setReporter([shared = m_shared](const QString &where, const QString &what) {
        QMutexLocker lock(&shared->mutex);
        shared->reports << where + QStringLiteral(": ") + what;
    });
}

ReportCapture::~ReportCapture()
{
    setReporter(m_previous);
}

QStringList ReportCapture::reports() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->reports;
}

ThemeGuard::~ThemeGuard()
{
    setThemeMode(QStringLiteral("light"));
}

QImage render(QWidget *widget, QColor background)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(background);
    widget->render(&image);
    return image;
}

} // namespace corvane::testkit
