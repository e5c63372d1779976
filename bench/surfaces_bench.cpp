// CardHeader, CardContent and GroupBox against plain QFrame / QGroupBox doing the same visible
// work: the same sheets, the same children, the same texts.
#include "corvane/i18n/hovrin.h"
#include "corvane/material/box.h"
#include "corvane/material/hollet/hollet.h"
#include "corvane/material/kesmar/kesmar.h"
#include "corvane/material/pardel/pardel.h"
#include "corvane/material/spacer.h"
#include "corvane/material/styles.h"
#include "corvane/material/typography.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int count = 1000;

class Translator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QStringLiteral("de:") + QString::fromUtf8(source);
    }
};

// The sheets the widgets build, for the plain side.
QString cardSheet(const QString &component, const QString &name)
{
    const QString root = corvane::get_qss_style(corvane::useTheme()->components.at(component).get("styles")["root"]);
    return "\n" + QString(16, ' ') + "#" + name + " {\n" + QString(20, ' ') + root + "\n" + QString(20, ' ') + "\n"
        + QString(16, ' ') + "}\n" + QString(12, ' ');
}

QString groupSheet(const QString &name)
{
    const corvane::Value styles = corvane::useTheme()->components.at("PyGroupBox").get("styles");
    const QString b12(12, ' '), b16(16, ' ');
    return "\n" + b12 + "#" + name + "  {\n" + b16 + corvane::get_qss_style(styles["root"]) + "\n" + b12 + "}\n\n" + b12
        + "#" + name + ":hover  {\n" + b16 + "border: 1px solid black;\n" + b12 + "}\n\n" + b12 + "#" + name
        + "::title  {\n" + b16 + corvane::get_qss_style(styles["title"]) + "\n" + b12 + "}\n" + QString(8, ' ');
}

// ---- the corvane side ----

QWidget *corvaneHeader(QWidget *page)
{
    return new CardHeader({.action = new QPushButton("..."),
                           .avatar = new QLabel("A"),
                           .subheader = corvane::tr("bench", "September 14"),
                           .title = corvane::tr("bench", "Paella")},
                          page);
}

QWidget *corvaneContent(QWidget *page)
{
    return new CardContent({.text = "This impressive paella is a perfect party dish."}, page);
}

QWidget *corvaneGroup(QWidget *page)
{
    return new GroupBox({.children = corvane::List{new QLabel("inside"), new QPushButton("ok")}, .title = "Group"},
                        page);
}

// ---- the plain side: the same widgets, children and sheets ----

struct PlainHeader
{
    QFrame *frame;
    QLabel *title;
    QLabel *subheader;
};

PlainHeader plainHeader(QWidget *page, int i)
{
    auto *frame = new QFrame(page);
    frame->setObjectName(QString::number(i + 1));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    row->addWidget(new QLabel("A"));
    auto *title = new Typography({.text = QCoreApplication::translate("bench", "Paella"), .variant = "subtitle2"});
    auto *subheader =
        new Typography({.text = QCoreApplication::translate("bench", "September 14"), .variant = "body2"});
    row->addWidget(new Box({.children = {title, new VSpacer, subheader}}));
    row->addWidget(new HSpacer);
    row->addWidget(new QPushButton("..."));
    frame->setStyleSheet(cardSheet("PyCardHeader", frame->objectName()));
    return {frame, title, subheader};
}

QFrame *plainContent(QWidget *page, int i)
{
    auto *frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("c%1").arg(i));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(frame);
    column->setAlignment(Qt::AlignTop);
    column->addWidget(new QLabel("This impressive paella is a perfect party dish."));
    frame->setStyleSheet(cardSheet("PyCardContent", frame->objectName()));
    return frame;
}

QGroupBox *plainGroup(QWidget *page, int i)
{
    auto *box = new QGroupBox(page);
    box->setObjectName(QStringLiteral("GroupBox-%1").arg(i));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(9, 27, 9, 9);
    column->setAlignment(Qt::AlignTop);
    column->addWidget(new QLabel("inside"));
    column->addWidget(new QPushButton("ok"));
    box->setTitle("Group");
    box->setStyleSheet(groupSheet(box->objectName()));
    return box;
}

template <class Make>
void build(benchmark::State &state, Make make)
{
    for (auto _ : state) {
        QWidget page;
        for (int i = 0; i < count; ++i)
            make(&page, i)->ensurePolished();
        benchmark::DoNotOptimize(&page);
    }
}

// clang-format off
void BuildHeaders_corvane(benchmark::State &s) { build(s, [](QWidget *p, int) { return corvaneHeader(p); }); }
void BuildHeaders_qt(benchmark::State &s) { build(s, [](QWidget *p, int i) { return plainHeader(p, i).frame; }); }
void BuildContents_corvane(benchmark::State &s) { build(s, [](QWidget *p, int) { return corvaneContent(p); }); }
void BuildContents_qt(benchmark::State &s) { build(s, [](QWidget *p, int i) { return plainContent(p, i); }); }
void BuildGroupBoxes_corvane(benchmark::State &s) { build(s, [](QWidget *p, int) { return corvaneGroup(p); }); }
void BuildGroupBoxes_qt(benchmark::State &s) { build(s, [](QWidget *p, int i) { return plainGroup(p, i); }); }
// clang-format on

// A theme switch over 1,000 of each kind: corvane restyles through the theme; the plain side
// re-sets the sheet each widget would have in the other theme. Both deliver the posted events.
void ThemeSwitch_corvane(benchmark::State &state)
{
    QWidget page;
    for (int i = 0; i < count; ++i) {
        corvaneHeader(&page)->ensurePolished();
        corvaneContent(&page)->ensurePolished();
        corvaneGroup(&page)->ensurePolished();
    }
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        corvane::setThemeMode(dark ? "dark" : "light");
        QCoreApplication::processEvents();
    }
    corvane::setThemeMode("light");
}

void ThemeSwitch_qt(benchmark::State &state)
{
    QWidget page;
    std::vector<QFrame *> headers, contents;
    std::vector<QGroupBox *> groups;
    for (int i = 0; i < count; ++i) {
        headers.push_back(plainHeader(&page, i).frame);
        contents.push_back(plainContent(&page, i));
        groups.push_back(plainGroup(&page, i));
        headers.back()->ensurePolished();
        contents.back()->ensurePolished();
        groups.back()->ensurePolished();
    }
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        corvane::setThemeMode(dark ? "dark" : "light");
        for (QFrame *f : headers)
            f->setStyleSheet(cardSheet("PyCardHeader", f->objectName()));
        for (QFrame *f : contents)
            f->setStyleSheet(cardSheet("PyCardContent", f->objectName()));
        for (QGroupBox *g : groups)
            g->setStyleSheet(groupSheet(g->objectName()));
        QCoreApplication::processEvents();
    }
    corvane::setThemeMode("light");
}

// A language change over 1,000 headers: corvane re-translates through i18n; the plain side
// installs the same translator and re-sets both texts by hand. Each side then delivers the
// events the change posted, as the event loop would; left in the queue they pile up and every
// later post scans them.
void LanguageChange_corvane(benchmark::State &state)
{
    QWidget page;
    for (int i = 0; i < count; ++i)
        corvaneHeader(&page)->ensurePolished();
    Translator german;
    bool de = false;
    for (auto _ : state) {
        de = !de;
        corvane::i18n()->setLanguage(de ? "de" : "en", de ? &german : nullptr);
        QCoreApplication::processEvents(); // the posted layout and language events
    }
    corvane::i18n()->setLanguage("en", nullptr);
}

void LanguageChange_qt(benchmark::State &state)
{
    QWidget page;
    std::vector<PlainHeader> headers;
    for (int i = 0; i < count; ++i) {
        headers.push_back(plainHeader(&page, i));
        headers.back().frame->ensurePolished();
    }
    Translator german;
    bool de = false;
    for (auto _ : state) {
        de = !de;
        if (de)
            QCoreApplication::installTranslator(&german);
        else
            QCoreApplication::removeTranslator(&german);
        for (const PlainHeader &h : headers) {
            h.title->setText(QCoreApplication::translate("bench", "Paella"));
            h.subheader->setText(QCoreApplication::translate("bench", "September 14"));
        }
        QCoreApplication::processEvents(); // the posted layout and language events
    }
    QCoreApplication::removeTranslator(&german);
}

} // namespace

BENCHMARK(BuildHeaders_corvane)->Name("BuildHeaders/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildHeaders_qt)->Name("BuildHeaders/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildContents_corvane)->Name("BuildContents/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildContents_qt)->Name("BuildContents/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildGroupBoxes_corvane)->Name("BuildGroupBoxes/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildGroupBoxes_qt)->Name("BuildGroupBoxes/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitch_corvane)->Name("ThemeSwitch/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitch_qt)->Name("ThemeSwitch/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(LanguageChange_corvane)->Name("LanguageChange/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(LanguageChange_qt)->Name("LanguageChange/qt")->Unit(benchmark::kMillisecond);
