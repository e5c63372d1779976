/*
 * Checks a window title bar through what it does to a real widget: style sheets, icons, layout
 * order, window geometry and emitted signals. The fixture builds a frameless window and registers
 * it as the main window, makeBar puts a bar into its layout and shows it, and helpers send made-up
 * mouse events whose effects are read back from the window. The bar's static members _is_maximized
 * and _old_size outlive a single test, so SetUp resets them, and TearDown unregisters the window.
 * A drag needs both a registered main window and a recorded drag position, so the drag tests call
 * setDragPos before they move.
 */
#include "corvane/application.h"
#include "corvane/common/functions.h"
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/fenwor/fenwor.h"
#include "corvane/material/fenwor/ramsek.h"
#include "corvane/material/fenwor/yelvin.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using corvane::List;
using corvane::Mapping;
using corvane::Value;

namespace {

// An icon that fails to load renders to a null image, and two null images compare equal;
// TheFourCaptionIconsAreDistinctResources rules that out for these paths.
const QString minimizeIcon = ":/fenwor/resource_corvane/fenwor/icon_minimize.svg";
const QString maximizeIcon = ":/fenwor/resource_corvane/fenwor/icon_maximize.svg";
const QString restoreIcon = ":/fenwor/resource_corvane/fenwor/icon_restore.svg";
const QString closeIcon = ":/fenwor/resource_corvane/fenwor/icon_close.svg";

// Renders at 12x12, the icon size of the caption buttons, and in one fixed format, because QImage
// equality fails for images of different formats even when they look alike.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(12, 12)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// QIcon offers no comparison by content, so both icons are drawn and their pixels compared.
bool showsIcon(const QPushButton *button, const QString &resource)
{
    return iconImage(button->icon()) == iconImage(QIcon(resource));
}

// The application's widget: records which mouse events reach its own handlers.
class Probe : public QLabel
{
public:
    Probe()
        : QLabel("app")
    {
    }
    // Both counters stay at 0 while the bar takes the events for itself, and rise in the plain
    // form, where nothing is routed.
    int moves = 0;
    int doubleClicks = 0;

protected:
    void mouseMoveEvent(QMouseEvent *e) override
    {
        ++moves;
        QLabel::mouseMoveEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        ++doubleClicks;
        QLabel::mouseDoubleClickEvent(e);
    }
};

// A shown frameless main window holding the bar, registered as the application's main window.
class TitleBarTest : public ::testing::Test
{
protected:
    // Runs before each test of the fixture. The bar itself is left to makeBar, since the tests
    // differ in the options they pass.
    void SetUp() override
    {
        // Static state from an earlier test, say one that ended maximised, would otherwise make
        // the first toggle here go the wrong way.
        TitleBar::_is_maximized = false;
        TitleBar::_old_size = QSize();
        window = std::make_unique<QWidget>();
        // Without a frame, pos() and geometry().topLeft() are the same point; the drag tests use
        // both.
        window->setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
        // The 600x300 size is the normal size that the maximise tests expect to come back to.
        window->setGeometry(100, 100, 600, 300);
        // A layout built with a widget as its parent installs itself there, which is how makeBar
        // finds it through window->layout().
        new QVBoxLayout(window.get());
        corvane::setMainWindow(window.get());
    }
    // Runs before the fixture's members are destroyed, so the application is not left holding a
    // pointer to a deleted window.
    void TearDown() override { corvane::setMainWindow(nullptr); }

    // Supplies a new Probe when the options name no child and remembers it in `probe`; a caller
    // that passes its own child leaves `probe` as it was. Several calls in one test stack several
    // bars in the same window.
    TitleBar *makeBar(TitleBar::Options options = {})
    {
        if (!options.children)
            options.children = probe = new Probe;
        auto *bar = new TitleBar(std::move(options));
        // Adding the bar to the layout hands it to the window, which deletes it at the end of the
        // test unless the test does so first.
        window->layout()->addWidget(bar);
        // A child reports isVisible() only while its window is shown, so the visibility checks
        // depend on this call.
        window->show();
        return bar;
    }

    // A mouse move at a global position with the buttons held, sent through the bar's routing.
    // (Qt drops a move with no button held unless the widget tracks the mouse.)
    static void moveOver(QWidget *target, QPoint global, Qt::MouseButtons held)
    {
        // The global point is turned into the target's own coordinates, so both positions in the
        // event describe the same place. A move carries NoButton as its cause; the buttons held go
        // in the next argument.
        QMouseEvent move(QEvent::MouseMove, QPointF(target->mapFromGlobal(global)), QPointF(global), Qt::NoButton, held,
                         Qt::NoModifier);
        // sendEvent delivers before it returns, so the caller can check the result at once and the
        // event may live on the stack.
        QApplication::sendEvent(target, &move);
    }
    // The drag step itself, on an event that starts ignored: tells whether it accepted the move.
    static bool dragStepAccepts(TitleBar *bar, QPoint global, Qt::MouseButtons held)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(global), Qt::NoButton, held, Qt::NoModifier);
        // A QMouseEvent is constructed accepted. Without this the helper would return true even
        // when moveWindow did nothing.
        move.ignore();
        bar->moveWindow(&move);
        return move.isAccepted();
    }

    // Sends the double-click event alone, without the presses and releases that surround a real
    // one, so no other mouse handling takes part in the result.
    static void doubleClick(QWidget *target)
    {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(target->mapToGlobal(QPoint(5, 5))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }

    // Owns, through Qt's parent links, the layout and the bars put into it.
    std::unique_ptr<QWidget> window;
    // The Probe made by the latest makeBar call that had to supply one; null before that, and not
    // owned here.
    Probe *probe = nullptr;
};

// A complete description as add_menus takes it. The id also shapes the tooltip: "first" gives "tip
// first". Tests of bad input start from this and remove or replace one key.
const Mapping menuDescription(const char *id)
{
    return Mapping{
        {"btn_icon", "icon_settings.svg"}, {"btn_id", id}, {"btn_tooltip", QString("tip ") + id}, {"is_active", false}};
}

// Lists what a layout holds, in order, with nested layouts next to widgets, so that one comparison
// covers both content and order. A spacer would show up as a null entry.
QList<QObject *> layoutItems(QBoxLayout *layout)
{
    QList<QObject *> items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // Both branches are cast because the conditional operator needs one common type for
        // QWidget* and QLayout*.
        items << (item->widget() ? static_cast<QObject *>(item->widget()) : static_cast<QObject *>(item->layout()));
    }
    return items;
}

// The exact sheet text, indentation and line breaks included, since the tests compare whole
// strings. The name goes in as given, so a caller must pass it already escaped for a selector.
QString bgSheet(const QString &name, const QString &colour, int radius)
{
    return "\n" + QString(16, ' ') + "#" + name + " {\n" + QString(20, ' ') + "background-color: " + colour + ";\n"
        + QString(20, ' ') + "border-radius: " + QString::number(radius) + "px;\n" + QString(16, ' ') + "}\n"
        + QString(12, ' ');
}

// The background frame over magenta, drawn as in its window: by its sheet alone (a rendered
// widget's own window fill would draw a translucent colour twice).
QImage backgroundShot(TitleBar *bar)
{
    QImage image(bar->bg->size(), QImage::Format_ARGB32);
    // Magenta shows through wherever the sheet paints nothing or paints translucently, so an
    // unpainted frame cannot pass for a black one.
    image.fill(QColor(255, 0, 255));
    // The sheet takes effect when the widget is polished, which may not have happened yet if it
    // was never painted.
    bar->bg->ensurePolished();
    bar->bg->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The expected caption button sheet, in which only the hover colour varies. The empty first entry
// yields the leading newline, and the last entry leaves eight spaces with no newline after them.
QString captionSheet(const QString &hover)
{
    return QStringList{QString(),
                       QString(12, ' ') + "QPushButton  {",
                       QString(16, ' ') + "background: transparent;",
                       QString(16, ' ') + "border: none;",
                       QString(12, ' ') + "}",
                       QString(12, ' ') + "QPushButton:hover  {",
                       QString(16, ' ') + "background: " + hover + ";",
                       QString(12, ' ') + "}",
                       QString(8, ' ')}
        .join('\n');
}

} // namespace

// maximumHeight is exactly an integer: a boolean or a real does not compile.
template <class A>
concept TakesMaximumHeight = requires(A a) { TitleBar::Options{.maximumHeight = a}; };
// Checked while compiling: int has to be accepted, while bool and double have to make the
// initialiser ill-formed. Loosening the field's type breaks the build instead of failing a test.
static_assert(TakesMaximumHeight<int> && !TakesMaximumHeight<bool> && !TakesMaximumHeight<double>);

// Pins the look and structure of a bar built with no options besides its child, so a changed
// default shows up here.
TEST_F(TitleBarTest, DefaultsBuildTheFrame)
{
    TitleBar *bar = makeBar();
    EXPECT_EQ(bar->maximumHeight(), 40);
    // fromString gives a null UUID for text it cannot parse, so the two checks that follow prove
    // that the object name is a randomly generated UUID.
    const QUuid name = QUuid::fromString(bar->bg->objectName());
    EXPECT_FALSE(name.isNull());
    EXPECT_EQ(name.version(), QUuid::Random);
    EXPECT_EQ(bar->bg->styleSheet(), bgSheet(bar->bg->objectName(), "rgb(249, 249, 249)", 8));
    EXPECT_EQ(bar->title_label->styleSheet(), "font: 10pt \"Segoe UI\"");
    // An exact match: vertical centring alone, with no horizontal flag set.
    EXPECT_EQ(bar->title_label->alignment(), Qt::AlignVCenter);
    EXPECT_EQ(bar->top_logo->minimumWidth(), 100);
    EXPECT_EQ(bar->top_logo->maximumWidth(), 100);
    EXPECT_EQ(bar->custom_buttons_layout->spacing(), 3);
    EXPECT_EQ(bar->bg_layout->spacing(), 0);
    EXPECT_TRUE(bar->settings.contains("app_name"));

    for (QPushButton *b : {bar->minimize_button, bar->maximize_restore_button, bar->close_button}) {
        EXPECT_EQ(b->size(), QSize(44, 44));
        EXPECT_EQ(b->iconSize(), QSize(12, 12));
        EXPECT_TRUE(b->isVisible());
    }
    EXPECT_TRUE(showsIcon(bar->minimize_button, minimizeIcon));
    EXPECT_TRUE(showsIcon(bar->maximize_restore_button, restoreIcon));
    EXPECT_TRUE(showsIcon(bar->close_button, closeIcon));
    EXPECT_EQ(bar->minimize_button->styleSheet(), captionSheet("rgb(237, 237, 237)"));
    EXPECT_EQ(bar->maximize_restore_button->styleSheet(), captionSheet("rgb(237, 237, 237)"));
    EXPECT_EQ(bar->close_button->styleSheet(), captionSheet("rgb(250, 192, 192)"));

    // Order matters here: the child comes first, then the stretch of div_2, then the nested layout
    // for menu buttons, and the caption buttons last.
    EXPECT_EQ(layoutItems(bar->bg_layout),
              (QList<QObject *>{probe, bar->div_2, bar->custom_buttons_layout, bar->minimize_button,
                                bar->maximize_restore_button, bar->close_button}));
    EXPECT_EQ(bar->custom_buttons_layout->count(), 0);
    EXPECT_EQ(bar->menu, nullptr);
    // Made and configured, but never placed: owned by the bar and not shown.
    for (QWidget *w : {static_cast<QWidget *>(bar->top_logo), static_cast<QWidget *>(bar->div_1),
                       static_cast<QWidget *>(bar->title_label), static_cast<QWidget *>(bar->div_3)}) {
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(bar->isAncestorOf(w));
    }

    // The child is passed explicitly so that `probe` keeps pointing at the first bar's widget.
    TitleBar *second = makeBar({.children = new QLabel("b")});
    // The name is the selector in each bar's sheet, so two bars must not share one.
    EXPECT_NE(second->bg->objectName(), bar->bg->objectName());
}

// showsIcon can tell the icons apart only if they render differently; the other tests' icon checks
// rest on this one.
TEST_F(TitleBarTest, TheFourCaptionIconsAreDistinctResources)
{
    const QStringList icons{minimizeIcon, maximizeIcon, restoreIcon, closeIcon};
    for (int i = 0; i < icons.size(); ++i) {
        const QImage a = iconImage(QIcon(icons[i]));
        EXPECT_FALSE(a.isNull()) << icons[i].toStdString();
        // Starting at i + 1 compares each pair once, six comparisons for the four icons, and never
        // an icon with itself.
        for (int j = i + 1; j < icons.size(); ++j)
            EXPECT_NE(a, iconImage(QIcon(icons[j]))) << icons[i].toStdString() << " vs " << icons[j].toStdString();
    }
}

TEST_F(TitleBarTest, OptionsReachTheSheets)
{
    // Designated initialisers must follow the order in which Options declares its fields, so
    // reordering those fields breaks calls like this one.
    TitleBar *bar = makeBar(
        {.bgColor = "#123456", .radius = 3, .font_family = "DejaVu Sans", .title_size = 12, .maximumHeight = 50});
    EXPECT_EQ(bar->maximumHeight(), 50);
    EXPECT_EQ(bar->bg->styleSheet(), bgSheet(bar->bg->objectName(), "#123456", 3));
    EXPECT_EQ(bar->title_label->styleSheet(), "font: 12pt \"DejaVu Sans\"");
    // The argument plays no part: the colour comes from bgColor.
    bar->_set_stylesheet(Value("red"));
    EXPECT_EQ(bar->bg->styleSheet(), bgSheet(bar->bg->objectName(), "#123456", 3));

    TitleBar *none = makeBar({.bgColor = Value(), .children = new QLabel("n")});
    // A null colour means no sheet at all, not the default colour.
    EXPECT_TRUE(none->bg->styleSheet().isEmpty());
    // `buttons` is accepted and ignored.
    TitleBar *withButtons = makeBar({.buttons = List{1, 2}, .children = new QLabel("w")});
    EXPECT_EQ(withButtons->custom_buttons_layout->count(), 0);
}

TEST_F(TitleBarTest, FollowsABackgroundState)
{
    // Parented to the window, so it is freed with the fixture.
    auto *colour = new corvane::State("#101010", window.get());
    TitleBar *bar = makeBar({.bgColor = colour});
    EXPECT_EQ(bar->bg->styleSheet(), bgSheet(bar->bg->objectName(), "#101010", 8));
    // The sheet is checked straight after with no event processing between, so the bar must
    // restyle before setValue returns.
    colour->setValue("#202020");
    EXPECT_EQ(bar->bg->styleSheet(), bgSheet(bar->bg->objectName(), "#202020", 8));

    // A value that is no colour is reported, never thrown into the signal; the sheet stays.
    corvane::testkit::ReportCapture reports;
    colour->setValue(List{1});
    EXPECT_EQ(bar->bg->styleSheet(), bgSheet(bar->bg->objectName(), "#202020", 8));
    // Asserted, not merely expected, because the next line reads element 0.
    ASSERT_EQ(reports.reports().size(), 1);
    EXPECT_TRUE(reports.reports()[0].contains("bgColor")) << reports.reports()[0].toStdString();
}

// Each accepted form is checked twice, as sheet text and as a painted pixel, because Qt can take a
// sheet's text and still paint something else.
TEST_F(TitleBarTest, TheBackgroundIsAColourOrRefused)
{
    // clang-format off
    struct Case { const char *name; Value colour; QString sheetColour; QColor painted; } taken[] = {
        {"hex",                 "#123456",               "#123456",               QColor(0x12, 0x34, 0x56)},
        {"a name",              "teal",                  "teal",                  QColor(0, 128, 128)},
        {"rgb()",               "rgb(1, 2, 3)",          "rgb(1, 2, 3)",          QColor(1, 2, 3)},
        {"a QColor",            QColor(9, 8, 7),         "#090807",               QColor(9, 8, 7)},
        {"a translucent QColor", QColor(0, 0, 255, 128), "rgba(0, 0, 255, 128)",   QColor(127, 0, 255)},
        {"a gradient",          "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #000000, stop:1 #000000)",
                                "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #000000, stop:1 #000000)",
                                QColor(0, 0, 0)},
    };
    // clang-format on
    for (const Case &c : taken) {
        SCOPED_TRACE(c.name);
        TitleBar *bar = makeBar({.bgColor = c.colour, .radius = 0, .children = new QLabel});
        // A QColor is written out as text: an opaque (9, 8, 7) becomes #090807, while one with
        // alpha 128 becomes the rgba() form.
        EXPECT_EQ(bar->bg->styleSheet(), bgSheet(bar->bg->objectName(), c.sheetColour, 0));
        const QImage shot = backgroundShot(bar);
        // For the translucent blue, red is what remains of the magenta beneath: 255 * (255 - 128)
        // / 255 = 127, while blue is 255 in both layers. The gradient has the same colour at both
        // stops, so the column sampled makes no difference.
        EXPECT_TRUE(corvane::testkit::pixelIs(shot, shot.width() / 2, 2, c.painted, 2));
    }

    // What Qt would paint black is refused, naming the routine; the application's widget stays its own.
    for (const Value &bad : {Value("notacolour"), Value("#12345"), Value("rgb(1, 2)"), Value(QColor())}) {
        // Lives on the stack, so a bar that kept it as a child while its constructor failed would
        // delete an object it must not.
        QLabel label("mine");
        try {
            TitleBar({.bgColor = bad, .children = &label});
            ADD_FAILURE() << "took " << bad.repr().toStdString();
        } catch (const corvane::ValueError &e) {
            EXPECT_TRUE(e.message().startsWith("TitleBar._set_stylesheet: bgColor")) << e.message().toStdString();
        }
        // No parent means the failed constructor left the label with its caller.
        EXPECT_EQ(label.parent(), nullptr);
    }

    // A State turning to a bad colour is reported and the sheet kept.
    auto *colour = new corvane::State("#101010", window.get());
    TitleBar *bar = makeBar({.bgColor = colour, .children = new QLabel});
    corvane::testkit::ReportCapture reports;
    colour->setValue("nope");
    // The radius is 8 here because this bar, unlike those in the table, keeps the default.
    EXPECT_EQ(bar->bg->styleSheet(), bgSheet(bar->bg->objectName(), "#101010", 8));
    ASSERT_EQ(reports.reports().size(), 1);
    EXPECT_TRUE(reports.reports()[0].contains("bgColor 'nope' is not a colour")) << reports.reports()[0].toStdString();
}

// The sheet selects the frame by object name, so a rename has to rewrite the selector or the frame
// would lose its background.
TEST_F(TitleBarTest, ARenamedBackgroundKeepsItsLook)
{
    TitleBar *bar = makeBar({.bgColor = "#123456", .radius = 0});
    bar->bg->setObjectName("title background");
    // The space is escaped; unescaped, the selector would name a descendant element and no longer
    // match the frame.
    EXPECT_EQ(bar->bg->styleSheet(), bgSheet("title\\ background", "#123456", 0));
    // Polished anew, as Qt does when the style changes.
    bar->bg->style()->unpolish(bar->bg);
    bar->bg->style()->polish(bar->bg);
    const QImage shot = backgroundShot(bar);
    // Comparing text alone would not show that the escaped selector matches; the painted pixel
    // does.
    EXPECT_TRUE(corvane::testkit::pixelIs(shot, shot.width() / 2, 2, QColor(0x12, 0x34, 0x56)));
}

TEST_F(TitleBarTest, ConstructionErrorsLeaveTheApplicationsWidgetAlone)
{
    // The default form requires a child widget and refuses to be built without one.
    EXPECT_THROW(TitleBar({}), corvane::ValueError);
    // A background that is no colour fails the first restyle; the widget is still the caller's.
    QLabel label("mine");
    // A value of the wrong type gives TypeError, whereas text that names no colour gives
    // ValueError, as TheBackgroundIsAColourOrRefused checks.
    EXPECT_THROW(TitleBar({.bgColor = List{1}, .children = &label}), corvane::TypeError);
    EXPECT_EQ(label.parent(), nullptr);
    // The plain form needs none.
    TitleBar plain({.is_custom_fenwor = false});
    EXPECT_EQ(layoutItems(plain.bg_layout), (QList<QObject *>{plain.div_2, plain.custom_buttons_layout}));
}

TEST_F(TitleBarTest, DragMovesTheWindowWithOnlyTheLeftButton)
{
    TitleBar *bar = makeBar();
    const QPoint start = window->pos();
    // Drags are measured from this point: a move to (160, 130) shifts the window by (10, 20).
    corvane::setDragPos(window.get(), QPoint(150, 110));

    probe->setMouseTracking(true); // so that moves without a button reach the routing too
    moveOver(probe, QPoint(160, 130), Qt::LeftButton);
    EXPECT_EQ(window->pos(), start + QPoint(10, 20));
    // Each accepted move records its own position, so the next shift counts from there: (170, 140)
    // - (160, 130) adds (10, 10), which makes (20, 30) in all.
    EXPECT_EQ(corvane::dragPos(window.get()), QPoint(160, 130));
    EXPECT_EQ(probe->moves, 0); // routed: the widget's own handler is not reached
    EXPECT_TRUE(dragStepAccepts(bar, QPoint(170, 140), Qt::LeftButton));
    EXPECT_EQ(window->pos(), start + QPoint(20, 30));

    struct Case
    {
        const char *name;
        Qt::MouseButtons held;
    } refused[] = {
        {"right", Qt::RightButton}, {"left and right", Qt::LeftButton | Qt::RightButton}, {"none", Qt::NoButton}};
    for (const Case &c : refused) {
        // Each case is tried by both ways in, first as an event sent to the child and then by
        // calling the step directly. Neither may move the window or the recorded position, or the
        // next valid drag would jump.
        moveOver(probe, QPoint(400, 400), c.held);
        EXPECT_FALSE(dragStepAccepts(bar, QPoint(400, 400), c.held)) << c.name;
        EXPECT_EQ(window->pos(), start + QPoint(20, 30)) << c.name;
        EXPECT_EQ(corvane::dragPos(window.get()), QPoint(170, 140)) << c.name;
    }
    EXPECT_EQ(probe->moves, 0);

    // Every routed part drags, the last divider included.
    for (QWidget *part :
         {static_cast<QWidget *>(bar->div_2), static_cast<QWidget *>(bar->div_3), static_cast<QWidget *>(bar->top_logo),
          static_cast<QWidget *>(bar->div_1), static_cast<QWidget *>(bar->title_label)}) {
        // Read afresh for each part, since the part before it has already moved both the window
        // and the drag position.
        const QPoint before = window->pos();
        const QPoint from = *corvane::dragPos(window.get());
        moveOver(part, from + QPoint(1, 2), Qt::LeftButton);
        EXPECT_EQ(window->pos(), before + QPoint(1, 2));
    }
}

TEST_F(TitleBarTest, DragWithoutMainWindowOrDragPosDoesNothing)
{
    TitleBar *bar = makeBar();
    const QPoint start = window->pos();
    // No dragPos yet: nothing to move from.
    EXPECT_FALSE(dragStepAccepts(bar, QPoint(300, 300), Qt::LeftButton));
    EXPECT_EQ(window->pos(), start);

    corvane::setDragPos(window.get(), QPoint(150, 110));
    // The drag position is still set, so from here on only the lack of a main window can stop the
    // move.
    corvane::setMainWindow(nullptr);
    EXPECT_FALSE(dragStepAccepts(bar, QPoint(300, 300), Qt::LeftButton));
    moveOver(probe, QPoint(300, 300), Qt::LeftButton);
    doubleClick(probe);
    EXPECT_EQ(window->pos(), start);
    EXPECT_FALSE(window->isMaximized());
    // A double click that finds no window must leave the flag alone too, or the next toggle would
    // go the wrong way.
    EXPECT_FALSE(TitleBar::_is_maximized);
}

TEST_F(TitleBarTest, DraggingAMaximisedWindowRestoresItUnderThePointer)
{
    TitleBar *bar = makeBar();
    // Read before maximising, while the window still has the size and place it should return to.
    const QRect normal = window->geometry();
    // The platform applies the maximised and the normal geometry a turn of the event loop later.
    const QRect maximised = window->screen()->availableGeometry();
    const auto maximise = [&] {
        bar->maximize_restore();
        // A failed ASSERT leaves only this lambda, not the test; the test is marked as failed but
        // carries on.
        ASSERT_TRUE(window->isMaximized());
        // isMaximized() is already true while the geometry may still be the old one. Dragging
        // before it arrives would measure the pointer against the wrong width.
        ASSERT_TRUE(corvane::testkit::waitUntil([&] { return window->geometry() == maximised; }));
    };
    maximise();
    corvane::setDragPos(window.get(), QPoint(50, 5));

    // Back at its normal size, the pointer at the same fraction of its width and depth into the
    // bar; the move that restored it drags it no further.
    const QPoint global = maximised.topLeft() + QPoint(maximised.width() / 4, 15);
    moveOver(bar->div_2, global, Qt::LeftButton);
    // Lets the delayed geometry change arrive before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_FALSE(TitleBar::_is_maximized);
    EXPECT_TRUE(showsIcon(bar->maximize_restore_button, maximizeIcon));
    EXPECT_EQ(window->size(), normal.size());
    // A quarter of the way across the maximised window must be a quarter across the restored one:
    // with a width of 600, the left edge lies 150 to the left of the pointer and the top edge 15
    // above it.
    EXPECT_EQ(window->geometry().topLeft(), global - QPoint(normal.width() / 4, 15));
    // The restoring move replaces the old drag position. Had (50, 5) stayed, the next move would
    // throw the window across the screen.
    EXPECT_EQ(corvane::dragPos(window.get()), global);
    // The drag goes on from there.
    moveOver(bar->div_2, global + QPoint(7, 9), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->geometry().topLeft(), global - QPoint(normal.width() / 4, 15) + QPoint(7, 9));

    // With no button held it is restored and placed, but not dragged.
    maximise();
    probe->setMouseTracking(true);
    const QPoint over = maximised.topLeft() + QPoint(maximised.width() / 2, 25);
    moveOver(probe, over, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->geometry(), QRect(over - QPoint(normal.width() / 2, 25), normal.size()));
    // Still the position left by the earlier drag, because a move with no button held records
    // nothing.
    EXPECT_EQ(corvane::dragPos(window.get()), global + QPoint(7, 9));

    // Maximised by other means than the bar, it still comes back at its normal size.
    TitleBar::_old_size = QSize();
    // Goes round maximize_restore, so the bar has had no chance to note the normal size in
    // _old_size.
    window->showMaximized();
    ASSERT_TRUE(corvane::testkit::waitUntil([&] { return window->geometry() == maximised; }));
    moveOver(probe, over, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), normal.size());
}

TEST_F(TitleBarTest, DoubleClickTogglesMaximisedOnEveryPartButTheLastDivider)
{
    TitleBar *bar = makeBar();
    for (QWidget *part :
         {static_cast<QWidget *>(probe), static_cast<QWidget *>(bar->top_logo), static_cast<QWidget *>(bar->div_1),
          static_cast<QWidget *>(bar->title_label), static_cast<QWidget *>(bar->div_2)}) {
        // Read on each round, before the click that maximises, to compare with what the bar stores
        // in _old_size.
        const QSize normal = window->size();
        doubleClick(part);
        EXPECT_TRUE(window->isMaximized());
        EXPECT_TRUE(TitleBar::_is_maximized);
        EXPECT_EQ(TitleBar::_old_size, normal);
        // The icon shows what the next click will do: restore while maximised, maximise after a
        // restore.
        EXPECT_TRUE(showsIcon(bar->maximize_restore_button, restoreIcon));
        doubleClick(part);
        EXPECT_FALSE(window->isMaximized());
        EXPECT_FALSE(TitleBar::_is_maximized);
        EXPECT_EQ(TitleBar::_old_size, normal); // kept across the restore
        EXPECT_TRUE(showsIcon(bar->maximize_restore_button, maximizeIcon));
    }
    EXPECT_EQ(probe->doubleClicks, 0);
    // The last divider takes drags, as DragMovesTheWindowWithOnlyTheLeftButton checks, but not
    // double clicks.
    doubleClick(bar->div_3);
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(TitleBarTest, CaptionButtonsActOnACompletedClick)
{
    TitleBar *bar = makeBar();
    QTest::mouseClick(bar->maximize_restore_button, Qt::LeftButton);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(showsIcon(bar->maximize_restore_button, restoreIcon));
    QTest::mouseClick(bar->maximize_restore_button, Qt::LeftButton);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_TRUE(showsIcon(bar->maximize_restore_button, maximizeIcon));

    // A press dragged off the button and released elsewhere does nothing.
    for (QPushButton *button : {bar->minimize_button, bar->maximize_restore_button, bar->close_button}) {
        QTest::mousePress(button, Qt::LeftButton);
        // The point (-20, 60) lies outside the 44x44 button. The move with the button held lets it
        // notice that the pointer has left.
        moveOver(button, button->mapToGlobal(QPoint(-20, 60)), Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, 60));
        // The three checks cover the actions of all three buttons, so a wrongly fired close,
        // minimise or maximise is caught whichever button is being tried.
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isMinimized());
        EXPECT_FALSE(window->isMaximized());
    }

    // The keyboard activates them too.
    bar->maximize_restore_button->setFocus();
    // A focused push button treats the space bar as a click.
    QTest::keyClick(bar->maximize_restore_button, Qt::Key_Space);
    EXPECT_TRUE(window->isMaximized());
    QTest::mouseClick(bar->minimize_button, Qt::LeftButton);
    EXPECT_TRUE(window->isMinimized());

    // The window is both minimised and maximised by now; it has to be visible again, or the check
    // after the close would pass without the button doing anything.
    window->showNormal();
    QTest::mouseClick(bar->close_button, Qt::LeftButton);
    // Closing only hides the window, since it is not set to delete itself on close, so the fixture
    // can still destroy it.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TitleBarTest, ThePlainFormRoutesNothingAndHidesTheCaptionButtons)
{
    TitleBar *bar = makeBar({.is_custom_fenwor = false});
    EXPECT_EQ(layoutItems(bar->bg_layout), (QList<QObject *>{probe, bar->div_2, bar->custom_buttons_layout}));
    for (QPushButton *b : {bar->minimize_button, bar->maximize_restore_button, bar->close_button})
        EXPECT_FALSE(b->isVisible());

    // With a drag position and a main window both present, the missing routing is the one thing
    // that can keep the window still.
    corvane::setDragPos(window.get(), QPoint(150, 110));
    const QPoint start = window->pos();
    moveOver(probe, QPoint(300, 300), Qt::LeftButton);
    doubleClick(probe);
    EXPECT_EQ(window->pos(), start);
    EXPECT_FALSE(window->isMaximized());
    // One move and one double click were sent, and each reached the widget's own handler once.
    EXPECT_EQ(probe->moves, 1);
    EXPECT_EQ(probe->doubleClicks, 1);

    // The hidden buttons keep their actions.
    bar->maximize_restore_button->click();
    // click() works on a hidden button as long as it is enabled.
    EXPECT_TRUE(window->isMaximized());
    bar->close_button->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TitleBarTest, UnplacedWidgetsGoWithTheBar)
{
    // The two forms place different widgets: in the plain form the caption buttons are in no
    // layout either, so they depend on the bar being their parent.
    for (bool custom : {true, false}) {
        TitleBar *bar = makeBar({.is_custom_fenwor = custom});
        // A QPointer turns null when its object is destroyed, so the widgets can be checked after
        // the bar has gone.
        QList<QPointer<QWidget>> made{bar->top_logo,    bar->div_1,           bar->div_3,
                                      bar->title_label, bar->minimize_button, bar->maximize_restore_button,
                                      bar->close_button};
        delete bar;
        for (const QPointer<QWidget> &w : made)
            EXPECT_TRUE(w.isNull()) << "custom " << custom;
    }
}

TEST_F(TitleBarTest, MenuButtonsReportTheButtonThatFired)
{
    TitleBar *bar = makeBar({.icon_color_hover = "#010101", .icon_color_active = "#020202"});
    QList<PyTitleButton *> clicked, released;
    // The signals carry the button itself, so the lists show both which button fired and in what
    // order.
    QObject::connect(bar, &TitleBar::clicked, [&](PyTitleButton *b) { clicked << b; });
    QObject::connect(bar, &TitleBar::released, [&](PyTitleButton *b) { released << b; });

    bar->add_menus(List{menuDescription("first"), menuDescription("second")});
    // Two buttons and the divider. Asserted because itemAt() returns null past the end and the
    // lines below dereference it.
    ASSERT_EQ(bar->custom_buttons_layout->count(), 3);
    auto *first = qobject_cast<PyTitleButton *>(bar->custom_buttons_layout->itemAt(0)->widget());
    auto *second = qobject_cast<PyTitleButton *>(bar->custom_buttons_layout->itemAt(1)->widget());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(bar->custom_buttons_layout->itemAt(2)->widget(), bar->div_3);
    EXPECT_TRUE(bar->div_3->isVisible());
    // `menu` holds the button made last, not the first.
    EXPECT_EQ(bar->menu, second);

    EXPECT_EQ(first->options().btn_id, Value("first"));
    EXPECT_EQ(first->toolTip(), "tip first");
    EXPECT_EQ(first->options().icon_path, corvane::Functions::set_svg_icon("icon_settings.svg"));
    EXPECT_EQ(first->options().icon_color_hover, "#010101");
    EXPECT_EQ(first->options().icon_color_active, "#020202");
    EXPECT_EQ(first->app_parent(), window.get());

    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(clicked, (QList<PyTitleButton *>{first, second}));
    EXPECT_EQ(released, (QList<PyTitleButton *>{first, second}));

    // A later call appends, and the divider moves behind the new buttons.
    bar->add_menus(List{menuDescription("third")});
    // Three buttons and one divider: the divider is moved, not added a second time.
    ASSERT_EQ(bar->custom_buttons_layout->count(), 4);
    EXPECT_EQ(bar->custom_buttons_layout->itemAt(3)->widget(), bar->div_3);
    EXPECT_EQ(bar->menu, bar->custom_buttons_layout->itemAt(2)->widget());
}

TEST_F(TitleBarTest, MenusInThePlainFormHaveNoDivider)
{
    TitleBar *bar = makeBar({.is_custom_fenwor = false});
    bar->add_menus(List{menuDescription("a"), menuDescription("b")});
    // Only the two buttons; the divider goes in only with the custom form.
    ASSERT_EQ(bar->custom_buttons_layout->count(), 2);
    EXPECT_FALSE(bar->div_3->isVisible());

    // Nothing to add: no button and no divider.
    TitleBar *custom = makeBar({.children = new QLabel("c")});
    // A null value and an empty list are both accepted quietly, while other types that are not
    // lists throw, as ABadMenuDescriptionStopsAtThatElement shows.
    custom->add_menus(Value());
    custom->add_menus(List{});
    EXPECT_EQ(custom->custom_buttons_layout->count(), 0);
    EXPECT_EQ(custom->menu, nullptr);
}

TEST_F(TitleBarTest, ABadMenuDescriptionStopsAtThatElement)
{
    TitleBar *bar = makeBar();
    Mapping lacking = menuDescription("late");
    // Leaves a description that is valid but for one missing key.
    lacking.remove("is_active");
    try {
        bar->add_menus(List{menuDescription("ok"), lacking});
        ADD_FAILURE() << "a description without is_active was taken";
    } catch (const corvane::KeyError &e) {
        EXPECT_TRUE(e.message().startsWith("TitleBar.add_menus: ")) << e.message().toStdString();
    }
    // The buttons made before the bad element stay; the call does not undo them.
    ASSERT_EQ(bar->custom_buttons_layout->count(), 1);
    EXPECT_NE(bar->menu, nullptr);
    EXPECT_FALSE(bar->div_3->isVisible()); // not placed by the failed call

    // Three kinds of wrong type: an element that is no mapping, an argument that is no list, and
    // an icon that is not text.
    EXPECT_THROW(bar->add_menus(List{"not a mapping"}), corvane::TypeError);
    EXPECT_THROW(bar->add_menus(Value("text")), corvane::TypeError);
    Mapping badIcon = menuDescription("icon");
    badIcon.set("btn_icon", 3);
    EXPECT_THROW(bar->add_menus(List{badIcon}), corvane::TypeError);
    // Still the one button from the first call, so none of the three failures left a half-made one
    // behind.
    EXPECT_EQ(bar->custom_buttons_layout->count(), 1);
}

TEST_F(TitleBarTest, SetTitleWritesTheLabel)
{
    TitleBar *bar = makeBar();
    bar->set_title("Inbox");
    EXPECT_EQ(bar->title_label->text(), "Inbox");
}

namespace {

// Counts its restyles; throws from them while `fail` is set.
class CountingBar : public TitleBar
{
public:
    // Virtual calls made while the base is being built go to TitleBar's own version, so neither
    // the count nor the failure switch can act before construction ends.
    CountingBar(Options options, std::shared_ptr<int> count)
        : TitleBar(std::move(options))
        , count(std::move(count))
    {
    }
    void _set_stylesheet(const Value &background = {}) override
    {
        // Counted before the throw, so a failing restyle counts as well. The counter may be null
        // when a test does not need it.
        if (count)
            ++*count;
        if (fail)
            throw corvane::ValueError("no sheet today");
        TitleBar::_set_stylesheet(background);
    }
    // Shared with the test, which reads it after the bar has been deleted.
    std::shared_ptr<int> count;
    bool fail = false;
};

} // namespace

TEST_F(TitleBarTest, TheStoreRestylesTheBarWhileItLives)
{
    corvane::testkit::ThemeGuard theme;
    auto count = std::make_shared<int>(0);
    // Not placed in the window, so the test owns the bar and decides when it dies.
    auto *bar = new CountingBar({.children = new QLabel("s")}, count);
    bar->_autorun_set_theme();
    // Subscribing does not restyle by itself; only a later change of theme does.
    EXPECT_EQ(*count, 0);
    corvane::setThemeMode("dark");
    EXPECT_EQ(*count, 1);
    corvane::setThemeMode("dark"); // the same theme: no change selected
    EXPECT_EQ(*count, 1);

    // Destroyed before the store fires: never called again.
    delete bar;
    // A different theme, so a subscription that outlived the bar would fire here, on a deleted
    // object.
    corvane::setThemeMode("light");
    EXPECT_EQ(*count, 1);
}

TEST_F(TitleBarTest, AFailingStoreRestylePrintsTheTaggedLineAndKeepsTheSheet)
{
    corvane::testkit::ThemeGuard theme;
    CountingBar bar({.bgColor = "#abcdef", .children = new QLabel("f")}, nullptr);
    const QString before = bar.bg->styleSheet();
    bar._autorun_set_theme();
    // Set only after subscribing, so the failure can come from the theme change alone.
    bar.fail = true;
    corvane::testkit::ReportCapture reports;
    // Started just before the change, so that the exact comparison sees nothing printed earlier.
    testing::internal::CaptureStdout();
    corvane::setThemeMode("dark");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "_autorun_set_theme_tooltip_____ no sheet today\n");
    EXPECT_EQ(bar.bg->styleSheet(), before);
    EXPECT_TRUE(reports.reports().isEmpty()); // caught by the bar, nothing reached the store

    // The bar's own failure: a background State that no longer holds a colour.
    bar.fail = false;
    auto *colour = new corvane::State("#abcdef", window.get());
    TitleBar plain({.bgColor = colour, .children = new QLabel("p")});
    plain._autorun_set_theme();
    // This one bad value shows up in two places: at once as a report from the State, and later as
    // a printed line when the theme change restyles the bar.
    colour->setValue(3); // reported by the State connection
    testing::internal::CaptureStdout();
    corvane::setThemeMode("light");
    // The first bar is still subscribed, but with `fail` off it restyles without output, so the
    // one line expected comes from `plain`.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "_autorun_set_theme_tooltip_____ TitleBar._set_stylesheet: bgColor must be a colour text, got integer\n");
}

TEST(TitleBarModule, LoadsByName)
{
    const corvane::host::ModuleDescriptor &module = corvane::host::importModule("corvane.material.fenwor.fenwor");
    // Compares addresses: the module must hand out the class's own meta-object, not merely one
    // with the same name.
    EXPECT_EQ(module.findClass("TitleBar"), &TitleBar::staticMetaObject);
}
