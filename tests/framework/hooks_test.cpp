#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/i18n/hovrin.h"
#include "corvane/material/styles.h"
#include "corvane/utils/translator.h"
#include "support.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QWidget>
#include <gtest/gtest.h>

using namespace corvane;

TEST(State, EverySetEmitsTheNewValueEvenWhenEqual)
{
    State state(1);
    QSignalSpy spy(&state, &State::valueChanged);
    state.setValue(1);
    state.setValue("x");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).value<Value>(), Value("x"));
    EXPECT_EQ(state.value(), Value("x"));
}

TEST(UseState, ReturnsAStateOwnedByTheOwnerAndItsSetter)
{
    auto *owner = new QObject;
    auto [state, setState] = useState(false, owner);
    EXPECT_EQ(state->parent(), owner);
    QSignalSpy spy(state, &State::valueChanged);
    setState(true);
    EXPECT_EQ(state->value(), Value(true));
    EXPECT_EQ(spy.count(), 1);
    delete owner;
    setState(false); // the State is gone: nothing happens
}

TEST(UseEffect, RunsOncePerChangeAndNeverAfterItsOwnerIsDestroyed)
{
    State dep;
    int calls = 0;
    auto *owner = new QObject;
    useEffect(owner, [&] { ++calls; }, {&dep});
    EXPECT_EQ(calls, 0); // registration does not run the callback
    dep.setValue(1);
    dep.setValue(2);
    EXPECT_EQ(calls, 2);
    delete owner;
    dep.setValue(3);
    EXPECT_EQ(calls, 2);
}

TEST(UseEffect, AnErrorIsReportedAndLaterChangesStillRun)
{
    testkit::ReportCapture capture;
    State dep;
    QObject owner;
    int calls = 0;
    useEffect(&owner,
              [&] {
                  ++calls;
                  throw KeyError(QStringLiteral("no such part"));
              },
              {&dep});
    dep.setValue(1);
    dep.setValue(2);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(capture.reports().size(), 2);
    EXPECT_TRUE(capture.reports().at(0).contains(QStringLiteral("no such part")));
}

TEST(UseEffect, ThemeChangeCallsOncePerChange)
{
    testkit::ThemeGuard guard;
    QObject owner;
    int calls = 0;
    useEffect(&owner, [&] { ++calls; }, {useTheme()->state});
    setThemeMode(QStringLiteral("dark"));
    setThemeMode(QStringLiteral("light"));
    EXPECT_EQ(calls, 2);
}

TEST(I18n, LanguageChangeSignalsOnceWithTheNewTextsInEffect)
{
    testkit::TableTranslator german({{QStringLiteral("Open"), QStringLiteral("Öffnen")}});
    const Value open = tr("Menu", "Open");
    QStringList seen;
    QObject receiver;
    QObject::connect(i18n(), &I18n::langChanged, &receiver, [&] { seen << translate(open); });

    i18n()->setLanguage(QStringLiteral("de"), &german);
    EXPECT_EQ(seen, QStringList{QStringLiteral("Öffnen")});
    i18n()->setLanguage(QStringLiteral("en"), nullptr);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Öffnen"), QStringLiteral("Open")}));
    EXPECT_EQ(i18n()->language(), QStringLiteral("en"));
}

TEST(I18n, GetTranslatedTextTakesEveryFormOfATextProp)
{
    State state(QStringLiteral("from state"));
    State holdsCallable(tr("Menu", "Save"));
    struct Case
    {
        Value prop;
        QString text;
    } cases[] = {
        {"plain", QStringLiteral("plain")},
        {tr("Menu", "Close"), QStringLiteral("Close")},
        {&state, QStringLiteral("from state")},
        {&holdsCallable, QStringLiteral("Save")},
        {Value(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(getTranslatedText(c.prop), c.text) << c.prop.repr().toStdString();
}
