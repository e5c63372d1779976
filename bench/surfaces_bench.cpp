// CardHeader, CardContent and GroupBox against the plainest Qt code showing the same pixels:
// QFrame / QGroupBox with QLabels, box layouts and stretches, given the same sheets, fonts and
// texts. The plain side calls nothing of corvane while it is measured: the theme's sheets and
// palettes it uses are read once, before, as an application would have them written down.
#include "corvane/i18n/hovrin.h"
#include "corvane/material/hollet/hollet.h"
#include "corvane/material/kesmar/kesmar.h"
#include "corvane/material/pardel/pardel.h"
#include "corvane/material/styles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int count = 1000;
const char *const contentText = "This impressive paella is a perfect party dish.";

class Translator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QStringLiteral("de:") + QString::fromUtf8(source);
    }
};

// ---- what the plain side knows of a theme, read once ----

struct PlainTheme
{
    QPalette palette;
    QString headerRoot, contentRoot, groupRoot, groupTitle;
};

PlainTheme plainTheme(const corvane::Palette &p)
{
    const corvane::ThemePtr theme = corvane::makeTheme(p);
    const auto part = [&](const char *component, const char *name) {
        return corvane::get_qss_style(theme->components.at(component).get("styles")[name]);
    };
    return {corvane::qtPalette(p), part("PyCardHeader", "root"), part("PyCardContent", "root"),
            part("PyGroupBox", "root"), part("PyGroupBox", "title")};
}

const PlainTheme &plainTheme(bool dark)
{
    static const PlainTheme light = plainTheme(corvane::lightPalette());
    static const PlainTheme night = plainTheme(corvane::darkPalette());
    return dark ? night : light;
}

QString cardSheet(const QString &root, const QString &name)
{
    return "\n" + QString(16, ' ') + "#" + name + " {\n" + QString(20, ' ') + root + "\n" + QString(20, ' ') + "\n"
        + QString(16, ' ') + "}\n" + QString(12, ' ');
}

QString groupSheet(const PlainTheme &t, const QString &name)
{
    const QString b12(12, ' '), b16(16, ' ');
    return "\n" + b12 + "#" + name + "  {\n" + b16 + t.groupRoot + "\n" + b12 + "}\n\n" + b12 + "#" + name
        + ":hover  {\n" + b16 + "border: 1px solid black;\n" + b12 + "}\n\n" + b12 + "#" + name + "::title  {\n" + b16
        + t.groupTitle + "\n" + b12 + "}\n" + QString(8, ' ');
}

// The header's two lines in their type-scale fonts (subtitle2, body2).
QFont lineFont(QFont::Weight weight, qreal letterSpacing)
{
    QFont f = QApplication::font();
    f.setPixelSize(14);
    f.setWeight(weight);
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

// Each measured step runs through this, out of line, so that an instruction count can take it
// alone: valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measured*'.
template <class F>
[[gnu::noinline]] void measured(F &&step)
{
    step();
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
    return new CardContent({.text = contentText}, page);
}

QWidget *corvaneGroup(QWidget *page)
{
    return new GroupBox({.children = corvane::List{new QLabel("inside"), new QPushButton("ok")}, .title = "Group"},
                        page);
}

// ---- the plain side ----

struct PlainHeader
{
    QFrame *frame;
    QLabel *title;
    QLabel *subheader;
};

// Avatar, the title over the subheader, the action at the right end. The title block's gap
// holds the two spacings around CardHeader's filler between the lines.
PlainHeader plainHeader(QWidget *page, int i)
{
    static const QFont titleFont = lineFont(QFont::Medium, 0.1);
    static const QFont subheaderFont = lineFont(QFont::Normal, 0.15);
    auto *frame = new QFrame(page);
    frame->setObjectName(QString::number(i + 1));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("A"));
    auto *title = new QLabel(QCoreApplication::translate("bench", "Paella"));
    title->setFont(titleFont);
    auto *subheader = new QLabel(QCoreApplication::translate("bench", "September 14"));
    subheader->setFont(subheaderFont);
    subheader->setForegroundRole(QPalette::PlaceholderText);
    auto *block = new QVBoxLayout;
    block->addWidget(title);
    block->addSpacing(row->spacing());
    block->addStretch();
    block->addWidget(subheader);
    row->addLayout(block);
    row->addStretch();
    row->addWidget(new QPushButton("..."));
    frame->setStyleSheet(cardSheet(plainTheme(false).headerRoot, frame->objectName()));
    return {frame, title, subheader};
}

QFrame *plainContent(QWidget *page, int i)
{
    auto *frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("c%1").arg(i));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(contentText);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(label);
    column->addStretch();
    frame->setStyleSheet(cardSheet(plainTheme(false).contentRoot, frame->objectName()));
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
    box->setStyleSheet(groupSheet(plainTheme(false), box->objectName()));
    return box;
}

template <class Make>
void build(benchmark::State &state, Make make)
{
    plainTheme(false); // read before, not measured
    for (auto _ : state) {
        measured([&] {
            QWidget page;
            for (int i = 0; i < count; ++i)
                make(&page, i)->ensurePolished();
            // The posted layout requests, delivered as the event loop would: left pending, each
            // widget's destruction scans the whole queue for its own, a cost that grows with
            // the square of the count and tells nothing of the widgets.
            QCoreApplication::sendPostedEvents();
            benchmark::DoNotOptimize(&page);
        });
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

// A theme switch over 1,000 of one kind, back and forth: corvane restyles through its theme;
// the plain side sets the other theme's palette on the application and re-sets each widget's
// sheet with the other theme's declarations. Both deliver the events the switch posted.
template <class Make>
void switchCorvane(benchmark::State &state, Make make)
{
    QWidget page;
    for (int i = 0; i < count; ++i)
        make(&page)->ensurePolished();
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        measured([&] {
            corvane::setThemeMode(dark ? "dark" : "light");
            QCoreApplication::processEvents();
        });
    }
    corvane::setThemeMode("light");
}

template <class W, class Make, class Sheet>
void switchPlain(benchmark::State &state, Make make, Sheet sheet)
{
    plainTheme(true);
    QWidget page;
    std::vector<W *> widgets;
    for (int i = 0; i < count; ++i) {
        widgets.push_back(make(&page, i));
        widgets.back()->ensurePolished();
    }
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        measured([&] {
            const PlainTheme &t = plainTheme(dark);
            QApplication::setPalette(t.palette);
            for (W *w : widgets)
                w->setStyleSheet(sheet(t, w->objectName()));
            QCoreApplication::processEvents();
        });
    }
    QApplication::setPalette(plainTheme(false).palette);
}

void ThemeSwitchHeaders_corvane(benchmark::State &s)
{
    switchCorvane(s, corvaneHeader);
}
void ThemeSwitchHeaders_qt(benchmark::State &s)
{
    switchPlain<QFrame>(
        s, [](QWidget *p, int i) { return plainHeader(p, i).frame; },
        [](const PlainTheme &t, const QString &name) { return cardSheet(t.headerRoot, name); });
}
void ThemeSwitchContents_corvane(benchmark::State &s)
{
    switchCorvane(s, corvaneContent);
}
void ThemeSwitchContents_qt(benchmark::State &s)
{
    switchPlain<QFrame>(s, plainContent,
                        [](const PlainTheme &t, const QString &name) { return cardSheet(t.contentRoot, name); });
}
void ThemeSwitchGroupBoxes_corvane(benchmark::State &s)
{
    switchCorvane(s, corvaneGroup);
}
void ThemeSwitchGroupBoxes_qt(benchmark::State &s)
{
    switchPlain<QGroupBox>(s, plainGroup, groupSheet);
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
    plainTheme(false);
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
BENCHMARK(ThemeSwitchHeaders_corvane)->Name("ThemeSwitchHeaders/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitchHeaders_qt)->Name("ThemeSwitchHeaders/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitchContents_corvane)->Name("ThemeSwitchContents/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitchContents_qt)->Name("ThemeSwitchContents/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitchGroupBoxes_corvane)->Name("ThemeSwitchGroupBoxes/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(ThemeSwitchGroupBoxes_qt)->Name("ThemeSwitchGroupBoxes/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(LanguageChange_corvane)->Name("LanguageChange/corvane")->Unit(benchmark::kMillisecond);
BENCHMARK(LanguageChange_qt)->Name("LanguageChange/qt")->Unit(benchmark::kMillisecond);
