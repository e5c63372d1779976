// What the table's options show: its sx in every form, rounded corners with and without the
// border, the header's children inside those corners, the selection toolbar's box.
#include "corvane/hooks.h"
#include "corvane/material/checkbox.h"
#include "corvane/material/styles.h"
#include "support.h"
#include "table_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineF>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using corvane::Mapping;
using corvane::TableRow;
using corvane::Value;
using namespace corvane::testkit;

namespace {

struct Probe : TableWidget
{
    using TableBase::_selectAllCheckBox;
    using TableBase::_table_toolbar;
    using TableWidget::TableWidget;
};

const QColor green(0, 255, 0);
const QColor holderColour(0, 0, 160);

// A table of one row of one column inside a window of a colour of its own, the table's
// viewport showing its background below the row.
struct Framed
{
    explicit Framed(TableWidget::Options options, int columns = 1)
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, holderColour);
        window.setPalette(palette);
        window.resize(340, 240);
        corvane::List head;
        for (int c = 0; c < columns; ++c)
            head << Mapping{{"label", QStringLiteral("C%1").arg(c)}, {"width", 100}};
        options.tableHead = head;
        options.children = QList<TableRow>{{corvane::List(columns, QStringLiteral("x"))}};
        table = new Probe(std::move(options), &window);
        table->setGeometry(20, 20, columns * 100 + 2, 160);
        window.show();
        QApplication::processEvents();
    }
    // The table as painted inside its window (table coordinates).
    QImage shot() { return render(&window).copy(table->geometry()); }
    // A pixel of the viewport's background, below the row.
    QColor background() { return shot().pixelColor(table->width() / 2, table->height() - 12); }

    QWidget window;
    Probe *table;
};

} // namespace

// The sx reaches the screen in every form, a State through its value at each restyle, and
// stays across theme switches.
TEST(TableLook, SxShowsInEveryForm)
{
    ThemeGuard guard;
    const Mapping background{{"background-color", green.name()}};
    corvane::State mappingState{Value(background)};
    corvane::State textState{Value("background-color: #00ff00;")};
    corvane::State callableState{Value([background] { return Value(background); })};
    struct Case
    {
        const char *name;
        Value sx;
    };
    const Case cases[] = {
        {"a mapping", background},
        {"a callable giving a mapping", [background] { return Value(background); }},
        {"declarations", "background-color: #00ff00;"},
        {"a callable giving declarations", [] { return Value("background-color: #00ff00;"); }},
        {"a whole rule", "QTableView { background-color: #00ff00; }"},
        {"a State of a mapping", &mappingState},
        {"a State of declarations", &textState},
        {"a State of a callable", &callableState},
    };
    for (const Case &c : cases) {
        corvane::setThemeMode(QStringLiteral("light"));
        Framed framed({.sx = c.sx});
        EXPECT_TRUE(near(framed.background(), green)) << c.name << ": " << framed.background().name().toStdString();
        corvane::setThemeMode(QStringLiteral("dark"));
        EXPECT_TRUE(near(framed.background(), green)) << c.name << " after a theme switch";
    }

    // A State's new value shows at the next restyle.
    corvane::State state{Value(background)};
    Framed framed({.sx = &state});
    state.setValue(Value("background-color: #0000ff;"));
    corvane::setThemeMode(QStringLiteral("light"));
    EXPECT_TRUE(near(framed.background(), QColor(0, 0, 255)));
}

// A renamed table keeps its look: its own rules select its new name.
TEST(TableLook, ARenamedTableKeepsItsSx)
{
    ThemeGuard guard;
    Framed framed({.sx = Mapping{{"background-color", green.name()}}});
    framed.table->setObjectName(QStringLiteral("orders table"));
    framed.table->style()->unpolish(framed.table);
    framed.table->style()->polish(framed.table);
    EXPECT_TRUE(near(framed.background(), green)) << framed.background().name().toStdString();
}

namespace {

// Whether every pixel of the table's image outside its rounded outline (by more than a pixel
// of antialiasing) shows the window behind; checked in the two top corners and the bottom left.
::testing::AssertionResult cornersShowTheWindow(const QImage &image, int radius)
{
    const int w = image.width(), h = image.height();
    const QPointF centres[] = {
        {double(radius), double(radius)}, {double(w - radius), double(radius)}, {double(radius), double(h - radius)}};
    for (const QPointF &centre : centres)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QPointF p(x + 0.5, y + 0.5);
                const bool inCorner = (p.x() < radius || p.x() > w - radius) && (p.y() < radius || p.y() > h - radius);
                if (!inCorner || QLineF(centre, p).length() <= radius + 1 || qAbs(p.x() - centre.x()) > radius
                    || qAbs(p.y() - centre.y()) > radius)
                    continue;
                if (!near(image.pixelColor(x, y), holderColour, 2))
                    return ::testing::AssertionFailure()
                        << "(" << x << ", " << y << ") is " << image.pixelColor(x, y).name().toStdString();
            }
    return ::testing::AssertionSuccess();
}

} // namespace

// setBorderRadius rounds the corners with the border shown or not, whatever the sx, in both
// themes; nothing of the header (the select-all box, the selection toolbar) pokes out.
TEST(TableLook, BorderRadiusRoundsTheCorners)
{
    ThemeGuard guard;
    const Mapping background{{"background-color", green.name()}};
    corvane::State state{Value("color: red;")};
    struct Case
    {
        const char *name;
        Value sx;
    };
    const Case sxCases[] = {
        {"no sx", Value()},
        {"a mapping", background},
        {"declarations", "background-color: #00ff00;"},
        {"a whole rule", "QTableView { background-color: #00ff00; }"},
        {"a State", &state},
    };
    for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        corvane::setThemeMode(mode);
        for (const bool border : {false, true})
            for (const Case &c : sxCases)
                for (const int radius : {16, 30, 38}) {
                    SCOPED_TRACE(mode.toStdString() + (border ? ", border" : ", no border") + ", " + c.name
                                 + ", radius " + std::to_string(radius));
                    Framed framed({.isBorderVisible = border, .sx = c.sx}, 3);
                    framed.table->setBorderRadius(radius);
                    QApplication::processEvents();
                    const QImage image = framed.shot();
                    EXPECT_TRUE(near(image.pixelColor(3, 3), holderColour, 2)) << "a square corner";
                    EXPECT_TRUE(cornersShowTheWindow(image, radius));
                    // The box still shows whole, inside the header.
                    const QRect box = framed.table->_selectAllCheckBox->geometry();
                    EXPECT_TRUE(framed.table->horizontalHeader()->viewport()->rect().contains(box));
                    framed.table->_on_select_all(true);
                    QApplication::processEvents();
                    EXPECT_TRUE(cornersShowTheWindow(framed.shot(), radius)) << "the toolbar shown";
                }
    }
}

// The selection toolbar shows its box checked every time it shows.
TEST(TableLook, TheToolbarsBoxShowsCheckedEveryTime)
{
    ThemeGuard guard;
    Framed framed({});
    Probe *table = framed.table;
    auto *back = table->_table_toolbar->findChild<Checkbox *>();
    ASSERT_NE(back, nullptr);
    QImage first;
    for (int time = 1; time <= 3; ++time) {
        QTest::mouseClick(table->_selectAllCheckBox, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(table->_table_toolbar->isVisible());
        const QImage shown = render(back);
        if (time == 1)
            first = shown;
        EXPECT_EQ(shown, first) << "shown the " << time << ". time";
        QTest::mouseClick(back, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(table->_table_toolbar->isHidden());
        EXPECT_NE(render(back), first) << "unchecked by the click";
    }
}
