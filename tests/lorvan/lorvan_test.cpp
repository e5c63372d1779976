/*
 * Drives DialogBase through its whole life: building, styling, covering a window, fading in and
 * out, and being deleted at awkward moments. Sheets are compared as exact text built by the two
 * mask helpers, while the look is checked by rendering the dialog over grey and reading a pixel
 * near its corner. The fades are real animations, so the tests wait on signals or conditions, and
 * flush deferred deletions before they count what is left. The fixture holds a theme guard and
 * clears the main window after each test, so neither leaks into the next dialog.
 */
#include "corvane/application.h"
#include "corvane/host.h"
#include "corvane/material/dialog/lorvan.h"
#include "corvane/material/styles.h"
#include "support.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using corvane::Mapping;
using corvane::Value;

namespace {

// The sheet a dialog has from its construction, before any restyle. The blank first line and the
// eight trailing spaces belong to it, because the comparison is character by character. `level` is
// used for red, green and blue alike: 255 for a light theme, 0 for a dark one, so 0 gives
// "background:rgba(0, 0, 0, 0.6);".
QString constructionMask(int level)
{
    const QString c = QString::number(level);
    return QStringList{QString(), QString(12, ' ') + "#windowMask{",
                       QString(16, ' ') + "background:rgba(" + c + ", " + c + ", " + c + ", 0.6);",
                       QString(12, ' ') + "}", QString(8, ' ')}
        .join('\n');
}

// The sheet after _set_stylesheet: the same rule followed by the sx text between blank lines. An
// empty `sx` still leaves its line of twelve spaces, so this never equals constructionMask.
QString restyledMask(int level, const QString &sx)
{
    const QString c = QString::number(level);
    return QStringList{QString(),
                       QString(12, ' ') + "#windowMask{",
                       QString(16, ' ') + "background:rgba(" + c + ", " + c + ", " + c + ", 0.6);",
                       QString(12, ' ') + "}",
                       QString(),
                       QString(12, ' ') + sx,
                       QString(),
                       QString(8, ' ')}
        .join('\n');
}

// A snapshot of the effect's values, so that a whole shadow can be compared at once through the
// defaulted operator.
struct Shadow
{
    qreal blur, x, y;
    QColor colour;
    bool operator==(const Shadow &) const = default;
};

// Gives nothing when the centre frame has no effect or one of another kind, so a comparison with
// an expected shadow fails cleanly instead of reading through a null pointer. Each call also
// checks that the effect belongs to the frame.
std::optional<Shadow> shadowOf(const DialogBase &dialog)
{
    auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(dialog.widget->graphicsEffect());
    if (!effect)
        return std::nullopt;
    EXPECT_EQ(effect->parent(), dialog.widget);
    return Shadow{effect->blurRadius(), effect->xOffset(), effect->yOffset(), effect->color()};
}

const Shadow defaultShadow{60, 0, 10, QColor(0, 0, 0, 100)};

// Finds the animations as descendants of the dialog. One that has stopped but still waits for its
// deferred deletion is found too, so call deleteDeferred() first when only live ones should count.
QList<QPropertyAnimation *> fades(const DialogBase &dialog)
{
    return dialog.findChildren<QPropertyAnimation *>();
}

// Objects released with deleteLater() stay until their event is handled. Sending those events
// directly, for all receivers, removes them now without running timers or animations.
void deleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The shown dialog over mid grey, once it has faded in.
QImage maskShot(DialogBase &dialog)
{
    // During a fade the opacity effect would thin the mask and change the pixel, so the shot waits
    // until the dialog has dropped that effect.
    EXPECT_TRUE(corvane::testkit::waitUntil([&] { return dialog.graphicsEffect() == nullptr; }));
    return corvane::testkit::render(&dialog, QColor(128, 128, 128));
}

using corvane::testkit::pixelIs;

class DialogBaseTest : public ::testing::Test
{
protected:
    // Runs even when an ASSERT has left the test early, so a later dialog without a parent does
    // not cover this test's window.
    void TearDown() override { corvane::setMainWindow(nullptr); }
    corvane::testkit::ThemeGuard theme;
};

} // namespace

TEST_F(DialogBaseTest, BuildsAFramelessMaskedTopLevelDialog)
{
    DialogBase dialog;
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(dialog.isVisible());

    EXPECT_EQ(dialog.windowMask->objectName(), "windowMask");
    EXPECT_EQ(dialog.widget->objectName(), "centerWidget");
    EXPECT_EQ(dialog.windowMask->parent(), &dialog);
    EXPECT_EQ(dialog.widget->parent(), &dialog);
    // The mask is made first, so the centre frame lies above it; only the frame is laid out.
    const QObjectList kids = dialog.children();
    EXPECT_LT(kids.indexOf(dialog.windowMask), kids.indexOf(dialog.widget));
    ASSERT_EQ(dialog._hBoxLayout->count(), 1);
    EXPECT_EQ(dialog._hBoxLayout->itemAt(0)->widget(), dialog.widget);
    // The mask is not in the layout, so the dialog itself must keep it at full size, even before
    // it is first shown.
    EXPECT_EQ(dialog.windowMask->size(), dialog.size());

    EXPECT_EQ(dialog.windowMask->styleSheet(), constructionMask(255));
    EXPECT_EQ(shadowOf(dialog), defaultShadow);
    // `theme` stays null until the first _set_stylesheet; building the dialog does not fill it.
    EXPECT_EQ(dialog.theme, nullptr);
}

TEST_F(DialogBaseTest, TheMaskFollowsTheTheme)
{
    corvane::setThemeMode("dark");
    DialogBase dialog;
    dialog.resize(200, 120);
    dialog.show();
    EXPECT_EQ(dialog.windowMask->styleSheet(), constructionMask(0));
    // Black at 0.6 over grey, then white once the theme turns light while it is open.
    EXPECT_TRUE(pixelIs(maskShot(dialog), 3, 3, QColor(51, 51, 51)));
    corvane::setThemeMode("light");
    EXPECT_EQ(dialog.windowMask->styleSheet(), constructionMask(255));
    EXPECT_TRUE(pixelIs(maskShot(dialog), 3, 3, QColor(204, 204, 204)));

    // Restyled, it keeps its sx through later switches.
    dialog._sx = "#x { color: blue; }";
    // Writing `_sx` alone changes nothing on screen. This call applies it, and from here on a
    // theme change rebuilds the sheet in its restyled form, sx included.
    dialog._set_stylesheet();
    corvane::setThemeMode("dark");
    EXPECT_EQ(dialog.windowMask->styleSheet(), restyledMask(0, "#x { color: blue; }"));
    EXPECT_EQ(dialog.theme, corvane::useTheme());

    // A colour of the application's own stays.
    dialog.setMaskColor(QColor(10, 20, 30, 128));
    // setMaskColor takes the mask out of the theme's hands: the switch to light below must leave
    // this text untouched.
    const QString own = dialog.windowMask->styleSheet();
    corvane::setThemeMode("light");
    EXPECT_EQ(dialog.windowMask->styleSheet(), own);
    dialog.hide();
}

TEST_F(DialogBaseTest, CoversItsWindowWhereverItIs)
{
    // clang-format off
    struct Case { const char *name; bool inner; bool asParent; } cases[] = {
        {"a parent window",              false, true},
        {"a parent inside a window",     true,  true},
        {"the main window, no parent",   false, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // On the heap, so that the window can be destroyed in the middle of a case while the
        // dialog is still there to look at.
        auto window = std::make_unique<QWidget>();
        window->setGeometry(300, 200, 640, 360);
        QWidget *covered = window.get();
        if (c.inner) {
            covered = new QWidget(window.get());
            covered->setGeometry(20, 30, 400, 250);
        }
        window->show();
        corvane::setMainWindow(c.asParent ? nullptr : window.get());
        // A QPointer, because in two of the cases the parent deletes the dialog.
        QPointer<DialogBase> dialog = new DialogBase(c.asParent ? covered : nullptr);
        EXPECT_TRUE(dialog->isWindow());
        // Worked out afresh at each call, since the window moves and resizes between the checks.
        const auto coveredRect = [&] { return QRect(covered->mapToGlobal(QPoint(0, 0)), covered->size()); };

        dialog->show();
        EXPECT_EQ(dialog->geometry(), coveredRect());
        // For the parent inside a window, the window at (300, 200) and the offset (20, 30) put the
        // dialog at (320, 230).
        EXPECT_EQ(dialog->geometry().topLeft(), window->geometry().topLeft() + (c.inner ? QPoint(20, 30) : QPoint()));
        EXPECT_EQ(dialog->windowMask->geometry(), dialog->rect());

        // It follows the window while open.
        window->move(350, 260);
        // In the inner case the covered widget gets no move event of its own, as its position in
        // the window is unchanged. The dialog must therefore notice the move of the window around
        // it.
        EXPECT_EQ(dialog->geometry(), coveredRect());
        covered->resize(500, 280);
        EXPECT_EQ(dialog->geometry(), coveredRect());
        EXPECT_EQ(dialog->windowMask->size(), QSize(500, 280));

        // Closed, it stays put; shown again, it is over the window where that is now.
        dialog->hide();
        window->move(90, 40);
        EXPECT_NE(dialog->geometry(), coveredRect());
        dialog->show();
        EXPECT_EQ(dialog->geometry(), coveredRect());

        // A parent takes it along when it goes.
        window.reset();
        // As a parent, the window owns the dialog and deletes it. As the main window it is only
        // covered, so the dialog outlives it and is deleted here; for the other cases that delete
        // gets null and does nothing.
        EXPECT_EQ(dialog.isNull(), c.asParent);
        delete dialog.data();
    }

    // Neither a parent nor a main window: Qt's default size, which the mask follows.
    DialogBase alone;
    // The last case left its main window set and then destroyed it. A destroyed main window must
    // count as none, or this dialog would not get the default size.
    EXPECT_EQ(alone.size(), QDialog().size());
    alone.show();
    alone.resize(321, 123);
    EXPECT_EQ(alone.windowMask->size(), QSize(321, 123));
}

TEST_F(DialogBaseTest, MaskColourAndShadowCanBeSet)
{
    DialogBase dialog;
    // The alpha of a colour given by the application is written as an integer out of 255, unlike
    // the 0.6 of the themed mask.
    dialog.setMaskColor(QColor(10, 20, 30, 128));
    EXPECT_EQ(
        dialog.windowMask->styleSheet(),
        QStringList({QString(), QString(12, ' ') + "#windowMask{",
                     QString(16, ' ') + "background: rgba(10, 20, 30, 128);", QString(12, ' ') + "}", QString(8, ' ')})
            .join('\n'));

    dialog.setShadowEffect(12, {3, 4}, QColor(1, 2, 3, 4));
    EXPECT_EQ(shadowOf(dialog), (Shadow{12, 3, 4, QColor(1, 2, 3, 4)}));
    // A restyle puts the default shadow back.
    dialog._set_stylesheet();
    EXPECT_EQ(shadowOf(dialog), defaultShadow);
    EXPECT_NE(dialog.theme, nullptr);
}

TEST_F(DialogBaseTest, AMaskColourKeepsItsAlphaAndAnInvalidOneIsRefused)
{
    DialogBase dialog;
    dialog.resize(200, 120);
    dialog.show();
    // The ends of the range and their neighbours. A sheet also takes fractions such as 0.6, so an
    // alpha of 1 must come out as 1 of 255 and not as fully opaque.
    for (int alpha : {0, 1, 2, 128, 254, 255}) {
        const QColor colour(10, 200, 30, alpha);
        dialog.setMaskColor(colour);
        // The expected blend of one channel over the grey. For green 200 at alpha 128: (200 * 128
        // + 128 * 127) / 255 = 164.1, so 164.
        const auto over = [&](int c, int g) { return qRound((c * alpha + g * (255 - alpha)) / 255.0); };
        EXPECT_TRUE(pixelIs(maskShot(dialog), 3, 3,
                            QColor(over(colour.red(), 128), over(colour.green(), 128), over(colour.blue(), 128))))
            << "alpha " << alpha;
    }
    const QString kept = dialog.windowMask->styleSheet();
    try {
        dialog.setMaskColor(QColor());
        ADD_FAILURE() << "an invalid colour was taken";
    } catch (const corvane::ValueError &e) {
        EXPECT_EQ(e.message(), "DialogBase.setMaskColor: the mask colour is not valid");
    }
    EXPECT_EQ(dialog.windowMask->styleSheet(), kept);
    // The last colour of the loop had alpha 255, so it shows unmixed. The refused colour changed
    // neither the sheet nor the pixel.
    EXPECT_TRUE(pixelIs(maskShot(dialog), 3, 3, QColor(10, 200, 30)));
    dialog.hide();
}

TEST_F(DialogBaseTest, AnSxCallableMayDeleteTheDialog)
{
    // clang-format off
    struct Case { const char *name; std::function<void(DialogBase *)> restyle; } cases[] = {
        {"its own restyle", [](DialogBase *d) { d->_set_stylesheet(); }},
        {"a theme switch",  [](DialogBase *) { corvane::setThemeMode("dark"); }},
        {"a rename",        [](DialogBase *d) { d->setObjectName("renamed"); }},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to light for each case, so that the switch to dark is a real change.
        corvane::setThemeMode("light");
        QPointer<DialogBase> dialog = new DialogBase;
        bool armed = false;
        int calls = 0;
        // Captures the test's locals by reference, so the flag set later is seen on the next run.
        // After the delete it only builds its result and reads nothing of the dialog.
        dialog->_sx = corvane::Callable::from([&]() -> Value {
            ++calls;
            if (armed)
                delete dialog.data();
            return Mapping{{"color", "red"}};
        });
        // A theme switch or a rename runs sx only after a first restyle, which is done here while
        // the callable is still harmless. The first case skips this, so that its very first run is
        // the deleting one.
        if (std::string(c.name) != "its own restyle")
            dialog->_set_stylesheet(); // sx applies from then on
        armed = true;
        c.restyle(dialog.data());
        // Getting this far also means that the routine which ran the callable came back after its
        // dialog had gone.
        EXPECT_TRUE(dialog.isNull());
        EXPECT_GE(calls, 1);
    }
}

TEST_F(DialogBaseTest, ErrorsOfTheFrameworkNameTheRoutine)
{
    // A list is no usable value for a colour. Construction does not apply sx, so the dialog is
    // built without complaint and the error comes from the restyle.
    DialogBase dialog({.sx = Mapping{{"color", corvane::List{1}}}});
    try {
        dialog._set_stylesheet();
        ADD_FAILURE() << "a style value of the wrong kind was taken";
    } catch (const corvane::Error &e) {
        EXPECT_TRUE(e.message().startsWith("DialogBase._set_stylesheet: ")) << e.message().toStdString();
    }
}

TEST_F(DialogBaseTest, RestyleAppliesEachFormOfSx)
{
    // These dialogs have no object name, so the selector passed to get_qss_style for the expected
    // text is a bare "#".
    const Mapping style{{"color", "red"}};
    struct Case
    {
        const char *name;
        Value sx;
        QString expected;
    } cases[] = {
        {"none", Value(), QString()},
        {"empty text", "", QString()},
        {"text", "#x { color: blue; }", "#x { color: blue; }"},
        {"mapping", style, corvane::get_qss_style(style, "#")},
        {"callable giving a mapping", corvane::Callable::from([style] { return Value(style); }),
         corvane::get_qss_style(style, "#")},
        {"callable giving text", corvane::Callable::from([] { return Value("a: b;"); }), "a: b;"},
        {"callable giving a number", corvane::Callable::from([] { return Value(3); }), QString()},
        {"empty mapping", Mapping{}, QString()},
        {"a number", 7, QString()},
    };
    for (const Case &c : cases) {
        // Forms that give no style, such as a number or an empty mapping, must leave the same
        // empty sx line as no sx at all, without an error.
        DialogBase dialog({.sx = c.sx});
        dialog._set_stylesheet();
        EXPECT_EQ(dialog.windowMask->styleSheet(), restyledMask(255, c.expected)) << c.name;
        // `component_styled` changes nothing.
        dialog._set_stylesheet(Mapping{{"PyX", 1}});
        EXPECT_EQ(dialog.windowMask->styleSheet(), restyledMask(255, c.expected)) << c.name;
    }

    // The selector is the dialog's own name when other code gives it one.
    DialogBase named({.sx = style});
    named.setObjectName("ask");
    named._set_stylesheet();
    EXPECT_EQ(named.windowMask->styleSheet(), restyledMask(255, corvane::get_qss_style(style, "#ask")));
}

TEST_F(DialogBaseTest, FadesInWhenShown)
{
    DialogBase dialog;
    dialog.show();
    // The fade uses an opacity effect on the dialog itself. A widget holds one effect at a time,
    // and the shadow sits on the centre frame, so the two can exist together.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(dialog.graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), &dialog);
    const QList<QPropertyAnimation *> running = fades(dialog);
    ASSERT_EQ(running.size(), 1);
    QPropertyAnimation *in = running[0];
    EXPECT_EQ(in->targetObject(), effect);
    EXPECT_EQ(in->propertyName(), "opacity");
    EXPECT_EQ(in->startValue(), QVariant(0.0));
    EXPECT_EQ(in->endValue(), QVariant(1.0));
    EXPECT_EQ(in->duration(), 200);
    EXPECT_EQ(in->easingCurve().type(), QEasingCurve::InSine);
    EXPECT_EQ(in->state(), QAbstractAnimation::Running);

    QSignalSpy finished(in, &QAbstractAnimation::finished);
    // The limit is well above the 200 ms of the fade, so a slow machine does not fail the test.
    ASSERT_TRUE(finished.wait(1000));
    EXPECT_EQ(dialog.graphicsEffect(), nullptr);
    EXPECT_EQ(shadowOf(dialog), defaultShadow);
    // The animation is released by a deferred deletion, so it could still be found just after
    // `finished` without this flush.
    deleteDeferred();
    EXPECT_TRUE(fades(dialog).isEmpty()); // a finished fade is deleted
}

TEST_F(DialogBaseTest, DoneFadesOutThenCloses)
{
    DialogBase dialog;
    dialog.show();
    QSignalSpy closed(&dialog, &QDialog::finished);
    // Comes right after show(), while the fade-in is still running, so done() has to replace one
    // animation with another.
    dialog.done(3);
    // Returns at once: still shown, the shadow gone, fading out.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(dialog.widget->graphicsEffect(), nullptr);
    ASSERT_NE(qobject_cast<QGraphicsOpacityEffect *>(dialog.graphicsEffect()), nullptr);
    deleteDeferred();
    const QList<QPropertyAnimation *> running = fades(dialog);
    ASSERT_EQ(running.size(), 1); // the fade-in was stopped, not left to run beside it
    QPropertyAnimation *out = running[0];
    // The fade-out starts from full opacity, even though the fade-in had barely begun.
    EXPECT_EQ(out->startValue(), QVariant(1.0));
    EXPECT_EQ(out->endValue(), QVariant(0.0));
    EXPECT_EQ(out->duration(), 100);
    EXPECT_EQ(out->easingCurve().type(), QEasingCurve::Linear);

    ASSERT_TRUE(closed.wait(1000));
    EXPECT_EQ(closed.count(), 1);
    // The code given to done() is kept through the fade and arrives with the signal, not at the
    // call.
    EXPECT_EQ(closed[0][0].toInt(), 3);
    EXPECT_EQ(dialog.result(), 3);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.graphicsEffect(), nullptr);

    // Shown again: it fades in, but the centre frame has lost its shadow.
    dialog.show();
    EXPECT_EQ(dialog.widget->graphicsEffect(), nullptr);
    dialog.hide();
}

TEST_F(DialogBaseTest, AcceptAndRejectFadeOutTooAndTheLastCodeWins)
{
    DialogBase dialog;
    dialog.show();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy closed(&dialog, &QDialog::finished);
    // The fade-out begun by reject() is still running when accept() comes. The second call takes
    // its place, so the dialog closes once, as accepted, and the rejected code is never delivered.
    dialog.reject();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_TRUE(closed.wait(1000));
    QTest::qWait(150); // long enough for a second fade-out, were one still running
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DialogBaseTest, FadesDoNotPileUp)
{
    DialogBase dialog;
    for (int i = 0; i < 3; ++i) {
        // A new spy for each round, so that a `finished` from the round before cannot satisfy the
        // wait.
        QSignalSpy closed(&dialog, &QDialog::finished);
        dialog.show();
        dialog.done(i);
        ASSERT_TRUE(closed.wait(1000));
        deleteDeferred();
        EXPECT_TRUE(fades(dialog).isEmpty()) << "cycle " << i;
    }
}

TEST_F(DialogBaseTest, DeletedWhileFadingCallsNothing)
{
    // Covers a deletion during the fade-in and one after done() has started the fade-out.
    for (bool closing : {false, true}) {
        auto *dialog = new DialogBase;
        QSignalSpy destroyed(dialog, &QObject::destroyed);
        dialog->show();
        if (closing)
            dialog->done(1);
        // value(0) gives a null pointer when there is no animation, so the ASSERT below reports
        // it; indexing an empty list would not be valid.
        QPointer<QPropertyAnimation> fade = fades(*dialog).value(0);
        ASSERT_FALSE(fade.isNull());
        delete dialog;
        // The animation is a child of the dialog and goes with it, so no later tick can reach the
        // dialog.
        EXPECT_TRUE(fade.isNull());
        QTest::qWait(250); // past both fade durations: nothing fires into the deleted dialog
        EXPECT_EQ(destroyed.count(), 1);
    }
}

TEST_F(DialogBaseTest, TheEventFilterOnlyResizesForItsOwnWindow)
{
    DialogBase dialog;
    QWidget other;
    QResizeEvent toOther(QSize(50, 60), QSize());
    EXPECT_FALSE(dialog.eventFilter(&other, &toOther));
    const QSize before = dialog.size();
    EXPECT_EQ(dialog.size(), before);

    // Handed straight to the filter: no real resize takes place, so the new size can only come
    // from the event. Without a parent or main window, the dialog acts on events of itself.
    QResizeEvent own(QSize(222, 111), before);
    // The filter returns false even when it acts, so the event still goes on to its receiver.
    EXPECT_FALSE(dialog.eventFilter(&dialog, &own));
    EXPECT_EQ(dialog.size(), QSize(222, 111));
    QEvent other_type(QEvent::Move);
    EXPECT_FALSE(dialog.eventFilter(&dialog, &other_type));
}

TEST(DialogBaseModule, LoadsByName)
{
    // Looks the class up by text alone. Comparing addresses shows that the registry hands out the
    // class's own meta-object and not merely one with the same name.
    const corvane::host::ModuleDescriptor &module = corvane::host::importModule("corvane.material.dialog.lorvan");
    EXPECT_EQ(module.findClass("DialogBase"), &DialogBase::staticMetaObject);
}
