#pragma once

// The application's widgets that a refused construction must leave where they were: a label
// in a window's layout, and an empty widget inside the window to build in.

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace corvane::testkit {

struct ApplicationWidgets
{
    QWidget window;
    QHBoxLayout *layout = new QHBoxLayout(&window);
    QPointer<QLabel> label = new QLabel(QStringLiteral("kept"));
    QWidget *inside = new QWidget(&window);

    ApplicationWidgets() { layout->addWidget(label); }

    // The label is still in its place, nothing was left inside.
    void expectKept(const char *after) const
    {
        ASSERT_FALSE(label.isNull()) << after;
        EXPECT_EQ(label->parentWidget(), &window) << after;
        EXPECT_EQ(layout->indexOf(label), 0) << after;
        EXPECT_TRUE(inside->children().isEmpty()) << after;
    }
};

} // namespace corvane::testkit
