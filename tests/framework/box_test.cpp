#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/box.h"
#include "corvane/material/spacer.h"
#include "support.h"

#include <QBoxLayout>
#include <QPointer>
#include <QUuid>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A fixed-size child, so that positions in the laid-out box are predictable.
QWidget *block(int w = 20, int h = 10)
{
    auto *widget = new QWidget;
    widget->setFixedSize(w, h);
    return widget;
}

void layOut(QWidget *widget, QSize size)
{
    widget->resize(size);
    widget->layout()->activate();
}

} // namespace

TEST(Box, LaysOutItsChildrenInListOrderByDirection)
{
    struct Case
    {
        QString direction;
        bool row;
    } cases[] = {{"row", true}, {"column", false}, {"Row", false}, {"", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.direction.toStdString());
        QWidget *a = block(), *b = block(), *d = block();
        Box box({.children = {a, b, d}, .direction = c.direction});
        layOut(&box, {200, 200});
        EXPECT_EQ(box.direction(), c.row ? "row" : "column");
        EXPECT_EQ(bool(qobject_cast<QHBoxLayout *>(box.boxLayout())), c.row);
        EXPECT_EQ(box.boxLayout()->indexOf(a), 0);
        EXPECT_EQ(box.boxLayout()->indexOf(d), 2);
        if (c.row) {
            EXPECT_LT(a->x(), b->x());
            EXPECT_LT(b->x(), d->x());
            EXPECT_EQ(a->y(), d->y());
        } else {
            EXPECT_LT(a->y(), b->y());
            EXPECT_LT(b->y(), d->y());
        }
        EXPECT_EQ(a->parentWidget(), &box);
    }
}

TEST(Box, ChildrenGoWithTheBox)
{
    QPointer<QWidget> child = block();
    {
        Box box({.children = {child}});
        EXPECT_EQ(box.boxLayout()->contentsMargins(), QMargins());
    }
    EXPECT_TRUE(child.isNull());
}

TEST(Box, AppliesItsSxToItselfOnly)
{
    const Value forms[] = {
        Mapping{{"background-color", "#00ff00"}},
        Mapping{{"backgroundColor", "#00ff00"}},
        "Box { background-color: #00ff00; }", // finished sheet text, used as it stands
        Callable::from([] {
            return Value(Mapping{{"background-color", "#00ff00"}});
        }),
    };
    for (const Value &sx : forms) {
        SCOPED_TRACE(sx.repr().toStdString());
        QWidget *child = block(10, 10);
        child->setAutoFillBackground(true);
        QPalette red = child->palette();
        red.setColor(QPalette::Window, Qt::red);
        child->setPalette(red);
        Box box({.children = {child}, .direction = "row", .sx = sx});
        layOut(&box, {40, 20});
        EXPECT_FALSE(QUuid::fromString(box.objectName()).isNull());
        if (sx.is(Kind::Mapping)) {
            EXPECT_TRUE(box.styleSheet().startsWith("#" + box.objectName()));
        }
        const QImage image = testkit::render(&box);
        EXPECT_EQ(image.pixelColor(35, 15), QColor("#00ff00"));
        // The rule selects the box by its name: the child keeps no background of its own.
        EXPECT_EQ(image.pixelColor(child->x() + 5, child->y() + 5), QColor(Qt::red));
    }
    Box plain;
    EXPECT_TRUE(plain.styleSheet().isEmpty());
}

// The sx callable closes the window the box is built in: the box goes with it, and nothing of
// it is touched afterwards; the child it was given stays the caller's.
TEST(Box, AnSxThatDestroysTheBoxLeavesItAlone)
{
    QPointer<QWidget> window = new QWidget;
    QPointer<QWidget> child = block();
    int calls = 0;
    const Value sx = Callable::from([&] {
        ++calls;
        delete window.data();
        return Value(Mapping{{"background-color", "#00ff00"}});
    });
    new Box({.children = {child.data()}, .sx = sx}, window);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(window.isNull());
    ASSERT_FALSE(child.isNull());
    EXPECT_EQ(child->parentWidget(), nullptr);
    delete child.data();
}

TEST(Box, RefusesBadOptions)
{
    EXPECT_THROW(Box({.sx = 3}), TypeError);
    EXPECT_THROW(Box({.sx = List{"a"}}), TypeError);
    State style(Mapping{{"background-color", "#00ff00"}});
    EXPECT_THROW(Box({.sx = &style}), TypeError);
    QWidget child;
    EXPECT_THROW(Box({.children = {&child, nullptr}}), ValueError);
    EXPECT_EQ(child.parentWidget(), nullptr); // refused before anything was taken
}

TEST(Spacers, TakeTheFreeRoomOfTheirRowOrColumn)
{
    QWidget *left = block(), *right = block();
    Box row({.children = {left, new HSpacer, right}, .direction = "row"});
    layOut(&row, {300, 10});
    EXPECT_EQ(left->x(), 0);
    EXPECT_EQ(right->geometry().right(), 299);

    QWidget *top = block(), *bottom = block();
    Box column({.children = {top, new VSpacer, bottom}});
    layOut(&column, {20, 300});
    EXPECT_EQ(top->y(), 0);
    EXPECT_EQ(bottom->geometry().bottom(), 299);

    // Each fills one direction only.
    HSpacer h;
    VSpacer v;
    EXPECT_EQ(h.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(h.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(v.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(v.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(h.focusPolicy(), Qt::NoFocus);
}

TEST(StandIns, LoadByName)
{
    const std::pair<const char *, QStringList> names[] = {
        {"corvane.material.box", {"Box"}},
        {"corvane.material.spacer", {"HSpacer", "VSpacer"}},
        {"corvane.material.button", {"Button"}},
        {"corvane.material.button.button", {"Button"}},
        {"corvane.material.button.tavrin", {"LoadingIcon"}},
        {"corvane.material.gorlin", {"PyIconify", "Iconify"}},
        {"corvane.material.tolvek", {"PySvgWidget"}},
        {"corvane.corvane_assets", {"CORVANE_ASSETS"}},
    };
    for (const auto &[module, list] : names)
        EXPECT_NO_THROW(host::require(QString::fromLatin1(module), list)) << module;
    EXPECT_THROW(host::require("corvane.material.box", {"HSpacer"}), ImportError);
}
