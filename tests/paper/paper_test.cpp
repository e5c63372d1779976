#include "corvane/errors.h"
#include "corvane/material/paper/test.h"
#include "support.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Shadow
{
    int y, blur, alpha;
    bool operator==(const Shadow &) const = default;
};

Shadow shadowOf(const Paper &paper)
{
    const QGraphicsDropShadowEffect *e = paper.shadowEffect();
    EXPECT_EQ(e->offset().x(), 0);
    return {int(e->offset().y()), int(e->blurRadius()), e->color().alpha()};
}

QString sheetFor(const QString &colour, int radius)
{
    // Six lines: an empty first line, the rule at 12 blanks, declarations at 16, the
    // closing brace at 12 and a last line of 8 blanks.
    const QStringList lines{QString(),
                            QString(12, ' ') + "QFrame {",
                            QString(16, ' ') + "background-color: " + colour + ";",
                            QString(16, ' ') + "border-radius: " + QString::number(radius) + "px;",
                            QString(12, ' ') + "}",
                            QString(8, ' ')};
    return lines.join('\n');
}

} // namespace

// Refused at compile time: a boolean or a real where an integer is declared.
template <class A>
concept SetsElevation = requires(Paper &p, A a) { p.setElevation(a); };
template <class A>
concept BlursFor = requires(const Paper &p, A a) { p._blur_for_elevation(a); };
template <class A>
concept OptionsTakeElevation = requires(A a) { Paper::Options{.elevation = a}; };
static_assert(SetsElevation<int> && !SetsElevation<bool> && !SetsElevation<double>);
static_assert(BlursFor<int> && !BlursFor<bool>);
static_assert(OptionsTakeElevation<int> && !OptionsTakeElevation<bool> && !OptionsTakeElevation<double>);

TEST(Paper, ConstructorShadowFollowsTheElevationUnlimited)
{
    struct Case
    {
        int elevation;
        Shadow shadow;
        // clang-format off
    } cases[] = {
        {0, {0, 4, 30}},    {1, {1, 4, 35}},     {2, {2, 6, 40}},     {12, {12, 36, 90}},
        {21, {21, 63, 135}}, {22, {22, 64, 140}}, {24, {24, 64, 150}}, {30, {30, 64, 180}},
        // Beyond what a colour channel holds: the elevation is kept, only the alpha is clamped.
        {60, {60, 64, 255}}, {-10, {-10, 4, 0}},
        // Where 32-bit arithmetic on the elevation would overflow.
        {500'000'000, {500'000'000, 64, 255}}, {INT_MAX, {INT_MAX, 64, 255}}, {INT_MIN, {INT_MIN, 4, 0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        Paper paper({.elevation = c.elevation});
        EXPECT_EQ(paper.getElevation(), c.elevation);
        EXPECT_EQ(shadowOf(paper), c.shadow) << "elevation " << c.elevation;
    }
}

TEST(Paper, DefaultsAndTheDemosSecondPaper)
{
    Paper plain;
    EXPECT_EQ(shadowOf(plain), (Shadow{1, 4, 35}));
    EXPECT_EQ(plain.styleSheet(), sheetFor("#ffffff", 8));
    EXPECT_EQ(plain.radius(), 8);
    EXPECT_EQ(plain.graphicsEffect(), plain.shadowEffect());
    EXPECT_EQ(plain.shadowEffect()->parent(), &plain);

    Paper second({.elevation = 12, .color = QColor("#FAFAFA")});
    EXPECT_EQ(shadowOf(second), (Shadow{12, 36, 90}));
    EXPECT_EQ(second.styleSheet(), sheetFor("#fafafa", 8));

    Paper rounded({.radius = 2});
    EXPECT_EQ(rounded.styleSheet(), sheetFor("#ffffff", 2));
}

TEST(Paper, SetElevationLimitsAndLeavesTheSheet)
{
    struct Case
    {
        int value, stored;
        Shadow shadow;
    } cases[] = {{30, 24, {24, 64, 150}}, {-5, 0, {0, 4, 30}}, {7, 7, {7, 21, 65}}};
    for (const Case &c : cases) {
        Paper paper({.color = QColor("#123456")});
        const QString sheet = paper.styleSheet();
        paper.setElevation(c.value);
        EXPECT_EQ(paper.getElevation(), c.stored);
        EXPECT_EQ(shadowOf(paper), c.shadow);
        EXPECT_EQ(paper.styleSheet(), sheet);
    }
}

TEST(Paper, BlurForElevation)
{
    Paper paper;
    const std::pair<int, int> cases[] = {
        {1, 4}, {2, 6}, {21, 63}, {22, 64}, {-3, 4}, {0, 4}, {800'000'000, 64}, {INT_MAX, 64}, {INT_MIN, 4}};
    for (auto [elevation, blur] : cases)
        EXPECT_EQ(paper._blur_for_elevation(elevation), blur) << elevation;
}

TEST(Paper, SetColorRebuildsTheSheetAndKeepsTheShadow)
{
    Paper paper({.elevation = 5, .radius = 3});
    const Shadow before = shadowOf(paper);
    paper.setColor(QColor("#ABCDEF"));
    EXPECT_EQ(paper.styleSheet(), sheetFor("#abcdef", 3));
    EXPECT_EQ(paper.getColor(), QColor("#abcdef"));
    EXPECT_EQ(shadowOf(paper), before);
}

TEST(Paper, RefusesAnInvalidColourAndKeepsTheAlpha)
{
    EXPECT_THROW(Paper({.color = QColor()}), corvane::ValueError);

    Paper paper({.color = QColor("#102030")});
    const QString sheet = paper.styleSheet();
    EXPECT_THROW(paper.setColor(QColor()), corvane::ValueError);
    {
        // Through the property system it is reported instead.
        corvane::testkit::ReportCapture capture;
        paper.setProperty("color", QVariant());
        EXPECT_EQ(capture.reports().size(), 1);
    }
    EXPECT_EQ(paper.getColor(), QColor("#102030"));
    EXPECT_EQ(paper.styleSheet(), sheet);

    // A translucent colour stays translucent; the parser takes an alpha of 1 for a fraction.
    for (const auto &[alpha, text] : {std::pair{128, "rgba(255, 0, 0, 128)"}, std::pair{1, "rgba(255, 0, 0, 0.004)"},
                                      std::pair{0, "rgba(255, 0, 0, 0)"}}) {
        paper.setColor(QColor(255, 0, 0, alpha));
        EXPECT_EQ(paper.styleSheet(), sheetFor(text, 8));
        EXPECT_EQ(paper.getColor().alpha(), alpha);
        paper.ensurePolished();
        EXPECT_EQ(paper.palette().color(QPalette::Window), QColor(255, 0, 0, alpha)) << alpha;
    }
}

TEST(Paper, TheSameColourParsesNoSheet)
{
    Paper paper({.color = QColor("#123456")});
    paper.ensurePolished(); // Qt sends a style change to a polished widget only
    corvane::testkit::StyleChanges changes(&paper);
    paper.setColor(QColor("#123456"));
    EXPECT_EQ(changes.count, 0);
    paper.setColor(QColor("#654321"));
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(paper.styleSheet(), sheetFor("#654321", 8));
}

TEST(Paper, QtPropertiesBehaveAsTheSetters)
{
    Paper paper;
    EXPECT_TRUE(paper.setProperty("elevation", 30));
    EXPECT_EQ(paper.getElevation(), 24);
    EXPECT_EQ(paper.property("elevation").toInt(), 24);
    EXPECT_EQ(shadowOf(paper), (Shadow{24, 64, 150}));
    // A whole real is an elevation too (a sheet's numbers are reals), limited the same way.
    for (const auto &[given, stored] : {std::pair{QVariant(7.0), 7}, std::pair{QVariant(-3.0), 0},
                                        std::pair{QVariant(1e300), 24}, std::pair{QVariant(2.0f), 2}}) {
        paper.setProperty("elevation", given);
        EXPECT_EQ(paper.getElevation(), stored) << given.toDouble();
    }

    // Anything else is reported, never thrown into Qt, and the elevation stays.
    paper.setProperty("elevation", 5);
    // clang-format off
    const QVariant refused[] = {QVariant(true), QVariant(2.5), QVariant(std::nan("")), QVariant(QStringLiteral("3")), QVariant()};
    // clang-format on
    for (const QVariant &bad : refused) {
        corvane::testkit::ReportCapture capture;
        EXPECT_NO_THROW(paper.setProperty("elevation", bad)) << bad.typeName();
        ASSERT_EQ(capture.reports().size(), 1) << bad.typeName();
        EXPECT_TRUE(capture.reports().first().contains("Paper.setElevation: value must be"))
            << capture.reports().first().toStdString();
        EXPECT_EQ(paper.getElevation(), 5);
        EXPECT_EQ(shadowOf(paper), (Shadow{5, 15, 55}));
    }

    paper.setProperty("color", QColor("#102030"));
    EXPECT_EQ(paper.property("color").value<QColor>(), QColor("#102030"));
    EXPECT_EQ(paper.styleSheet(), sheetFor("#102030", 8));
}

// An application's sheet writes the properties as Qt polishes the paper: a number sets the
// elevation; a value the paper refuses is reported (it would end the program if it were thrown
// through Qt's polish) and the previous value stays.
TEST(Paper, AnApplicationSheetSetsItsPropertiesAndABadValueIsReported)
{
    struct Case
    {
        const char *rule;
        int elevation;
        QColor color;
        int reports;
    } cases[] = {
        {"Paper { qproperty-elevation: 5; }", 5, QColor("#ffffff"), 0},
        {"Paper { qproperty-elevation: 40; qproperty-color: #336699; }", 24, QColor("#336699"), 0},
        {"Paper { qproperty-elevation: 2.5; }", 1, QColor("#ffffff"), 1},
        {"Paper { qproperty-color: notacolour; }", 1, QColor("#ffffff"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        corvane::testkit::ReportCapture capture;
        QWidget window;
        window.setStyleSheet(QString::fromLatin1(c.rule));
        auto *paper = new Paper(&window);
        window.ensurePolished();
        EXPECT_EQ(paper->getElevation(), c.elevation);
        EXPECT_EQ(paper->getColor(), c.color);
        EXPECT_EQ(capture.reports().size(), c.reports) << capture.reports().join("; ").toStdString();
    }
}

TEST(Paper, PaintsItsColourAndStylesFramesInside)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *paper = new Paper({.elevation = 0, .color = QColor("#3366cc"), .radius = 0});
    auto *label = new QLabel(QStringLiteral("inside"), paper);
    paper->setFixedSize(60, 40);
    layout->addWidget(paper);
    window.resize(100, 80);
    // Laid out before it is shown: the offscreen platform warns when a shown window's layout
    // sets its minimum size.
    layout->activate();
    window.show();
    // Rendered through its parent: a widget rendered on its own leaves out its graphics effect,
    // and with it the widget itself.
    const QImage image = corvane::testkit::render(&window, Qt::magenta);
    EXPECT_EQ(image.pixelColor(paper->geometry().center()), QColor("#3366cc"));
    // The type selector reaches frames inside the paper: a label is a QFrame.
    label->resize(20, 10);
    EXPECT_EQ(corvane::testkit::render(label, Qt::magenta).pixelColor(10, 5), QColor("#3366cc"));
}
