// TitleBar against plain Qt showing the same pixels: a frame with the background sheet on a
// named inner frame, the application's label, a divider, the empty menu row and the three
// caption buttons with their icons and sheets, each made in its parent (the cheapest order for
// Qt). Each side is built and drawn once per iteration.
#include "corvane/material/fenwor/fenwor.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

const QSize barSize(720, 40);
const QString background = QStringLiteral("rgb(249, 249, 249)");
const QString dividerColour = QStringLiteral("#8a9099");

QImage drawn(QWidget &bar)
{
    bar.resize(barSize);
    QImage image(barSize, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

std::unique_ptr<QWidget> corvaneBar()
{
    return std::make_unique<TitleBar>(
        TitleBar::Options{.div_color = dividerColour, .children = new QLabel(QStringLiteral("app"))});
}

// ---- the plain side: Qt alone ----

QString captionSheet(const char *hover)
{
    return QStringLiteral("QPushButton { background: transparent; border: none; }"
                          " QPushButton:hover { background: %1; }")
        .arg(QLatin1String(hover));
}

QPushButton *captionButton(const char *icon, const QString &sheet, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(44, 44);
    button->setIcon(QIcon(QStringLiteral(":/fenwor/resource_corvane/fenwor/") + QLatin1String(icon)));
    button->setIconSize(QSize(12, 12));
    button->setStyleSheet(sheet);
    return button;
}

// A one-pixel line in a strip 20 pixels wide, 5 pixels short of the top and bottom.
QWidget *divider(const QString &colour, QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setFixedWidth(20);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 5, 0, 5);
    auto *line = new QFrame(strip);
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
    layout->addWidget(line, 0, Qt::AlignHCenter);
    return strip;
}

std::unique_ptr<QWidget> plainBar()
{
    auto bar = std::make_unique<QFrame>();
    bar->setMaximumHeight(40);
    auto *outer = new QVBoxLayout(bar.get());
    outer->setContentsMargins(0, 0, 0, 0);
    auto *bg = new QFrame(bar.get());
    bg->setObjectName(QUuid::createUuid().toString(QUuid::WithoutBraces));
    bg->setStyleSheet(
        QStringLiteral("#%1 { background-color: %2; border-radius: 8px; }").arg(bg->objectName(), background));
    auto *row = new QHBoxLayout(bg);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new QLabel(QStringLiteral("app"), bg));
    row->addWidget(divider(dividerColour, bg));
    auto *menus = new QHBoxLayout;
    menus->setContentsMargins(0, 0, 0, 0);
    menus->setSpacing(3);
    row->addLayout(menus);
    const QString grey = captionSheet("rgb(237, 237, 237)");
    row->addWidget(captionButton("icon_minimize.svg", grey, bg));
    row->addWidget(captionButton("icon_restore.svg", grey, bg));
    row->addWidget(captionButton("icon_close.svg", captionSheet("rgb(250, 192, 192)"), bg));
    outer->addWidget(bg);
    return bar;
}

// One iteration; kept out of line, so that an instruction count can be read per call.
[[gnu::noinline]] QImage buildAndDraw(const std::function<std::unique_ptr<QWidget>()> &make)
{
    std::unique_ptr<QWidget> bar = make();
    return drawn(*bar);
}

void build(benchmark::State &state, const std::function<std::unique_ptr<QWidget>()> &make)
{
    {
        std::unique_ptr<QWidget> ours = corvaneBar(), plain = plainBar();
        if (drawn(*ours) != drawn(*plain)) {
            state.SkipWithError("the two sides draw different pixels");
            return;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(buildAndDraw(make));
}

void TitleBarBuild_corvane(benchmark::State &state)
{
    build(state, corvaneBar);
}

void TitleBarBuild_qt(benchmark::State &state)
{
    build(state, plainBar);
}

} // namespace

BENCHMARK(TitleBarBuild_corvane)->Name("TitleBarBuild/corvane")->Unit(benchmark::kMicrosecond);
BENCHMARK(TitleBarBuild_qt)->Name("TitleBarBuild/qt")->Unit(benchmark::kMicrosecond);
