/*
 * Runs two parameter validators over a table of values and compares the verdict of accepts() with
 * the expected one, then reads the error that check() throws. One validator narrows text to a
 * fixed list and the other narrows integers with a predicate, so both ways of restricting a
 * supported kind are exercised. The table is symmetric in neither: a kind outside the supported
 * ones is refused before list or predicate matters.
 */
#include "corvane/hooks.h"
#include "corvane/material/utils/brisel.h"

#include <QFrame>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

ParamValidator alignItems()
{
    return _validate_param({.file_path = "corvane.material.menuitem",
                            .param_name = "alignItems",
                            .supported_signatures = {Kind::State, Kind::Text},
                            .valid_values = List{"flex-start", "center", "flex-end"}});
}

ParamValidator minHeight()
{
    // The predicate lets through whatever is no integer, because none is a supported kind here as
    // well: 40 passes, 0 and -3 fail, and none passes without its number being asked for.
    return _validate_param({.file_path = "corvane.material.menuitem",
                            .param_name = "minHeight",
                            .supported_signatures = {Kind::State, Kind::Integer, Kind::None},
                            .validator = [](const Value &v) { return !v.is(Kind::Integer) || v.integer() > 0; }});
}

} // namespace

TEST(ValidateParam, AcceptsAndRefusesByKindListAndPredicate)
{
    State holdsRefused(QStringLiteral("nowhere"));
    QFrame frame;
    struct Case
    {
        ParamValidator validator;
        Value value;
        bool accepted;
    } cases[] = {
        {alignItems(), "center", true},
        {alignItems(), "middle", false},
        {alignItems(), 1, false},
        {alignItems(), Value(), false},
        {alignItems(), &holdsRefused, true}, // a State always passes; its value is not tested
        {minHeight(), 40, true},
        {minHeight(), 0, false},
        {minHeight(), -3, false},
        {minHeight(), true, false}, // a boolean is no integer
        {minHeight(), 4.0, false},
        {minHeight(), Value(), true},
        {minHeight(), &frame, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.validator.accepts(c.value), c.accepted)
            << c.validator.spec().param_name.toStdString() << " " << c.value.repr().toStdString();
}

TEST(ValidateParam, ARefusalNamesWidgetAndProp)
{
    try {
        alignItems().check("stretch");
        // Reached when check() returns without throwing; without it the test would pass with no
        // expectation run.
        FAIL() << "no error";
    } catch (const ValidationError &e) {
        EXPECT_EQ(e.filePath(), QStringLiteral("corvane.material.menuitem"));
        EXPECT_EQ(e.paramName(), QStringLiteral("alignItems"));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("corvane.material.menuitem: ")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("'stretch'")));
    }
}
