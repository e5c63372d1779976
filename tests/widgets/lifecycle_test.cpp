// Every styled widget follows the application: after a theme switch it looks as one built in
// that theme, and renamed (its sheet selects its own name) it keeps its look through a polish.
#include "corvane/material/button/button.h"
#include "corvane/material/button/quenra.h"
#include "corvane/material/fenwor/fenwor.h"
#include "corvane/material/hollet/hollet.h"
#include "corvane/material/kesmar/kesmar.h"
#include "corvane/material/list/juvet.h"
#include "corvane/material/nostiv/nostiv.h"
#include "corvane/material/orvik/orvik.h"
#include "corvane/material/paper/test.h"
#include "corvane/material/pardel/pardel.h"
#include "corvane/material/pilvar/rostel.h"
#include "corvane/material/skeleton/skeleton.h"
#include "corvane/material/styles.h"
#include "corvane/material/table/wendril/mabrek.h"
#include "corvane/material/typography.h"
#include "tests/support.h"

#include <QLayout>
#include <QPointer>
#include <QStyle>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace corvane;

namespace {

struct Styled
{
    const char *what;
    std::function<QWidget *()> make;
};

// The widget as it shows, at a fixed size, once its deferred work ran, its style sheets matched
// anew and its layout's constraints settled first.
QImage look(QWidget *widget)
{
    testkit::settle();
    // A polish may replace some of the widget's parts: each is polished while it lives.
    QList<QPointer<QWidget>> parts{widget};
    for (QWidget *part : widget->findChildren<QWidget *>())
        parts << part;
    for (const QPointer<QWidget> &part : parts) {
        if (!part)
            continue;
        part->style()->unpolish(part);
        part->style()->polish(part);
    }
    if (QLayout *layout = widget->layout())
        layout->activate();
    widget->resize(180, 64);
    widget->show(); // a hidden widget may put off its restyle until it shows
    testkit::settle();
    return testkit::render(widget);
}

} // namespace

TEST(Lifecycle, EveryStyledWidgetFollowsThemeSwitchesAndRenames)
{
    // clang-format off
    const Styled widgets[] = {
        {"MenuItem", [] { return new MenuItem({.text = "Item"}); }},
        {"ListItemIcon", [] { return new ListItemIcon; }},
        {"Skeleton", [] { return new Skeleton({.animation = false}); }},
        {"TFLineEdit", [] { return new TFLineEdit({.label = "Name"}); }},
        {"PyToolButton", [] { return new PyToolButton; }},
        {"Button", [] { return new Button({.text = "Save"}); }},
        {"LoadingButton", [] { return new LoadingButton({.button = {.text = "Save"}}); }},
        {"CardHeader", [] { return new CardHeader({.subheader = "Sub", .title = "Title"}); }},
        {"CardContent", [] { return new CardContent({.text = "Text"}); }},
        {"GroupBox", [] { return new GroupBox({.title = "Group"}); }},
        {"TableWidget", [] { return new TableWidget({.tableHead = List{Mapping{{"label", "A"}}}}); }},
        {"Paper", [] { return new Paper; }},
        {"Typography", [] { return new Typography({.text = "Text"}); }},
        {"TitleBar", [] { return new TitleBar({.children = new QWidget}); }},
    };
    // clang-format on
    for (const Styled &styled : widgets) {
        SCOPED_TRACE(styled.what);
        testkit::ThemeGuard guard;
        std::unique_ptr<QWidget> widget(styled.make());
        const QImage light = look(widget.get());

        widget->setObjectName(QStringLiteral("renamed-in-light"));
        EXPECT_EQ(look(widget.get()), light) << "renamed, it lost its look";

        setThemeMode(QStringLiteral("dark"));
        std::unique_ptr<QWidget> fresh(styled.make());
        const QImage dark = look(fresh.get());
        EXPECT_EQ(look(widget.get()), dark) << "after the switch it does not look as one built in dark";

        widget->setObjectName(QStringLiteral("renamed-in-dark"));
        EXPECT_EQ(look(widget.get()), dark) << "renamed in dark, it lost its look";
    }
}
