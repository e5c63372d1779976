/*
 * Pins down the key-to-value string table in QssValidKeys, from compile-time constants through to
 * lookup by module name. The static assertions stop the build on a mismatch, while the tests walk
 * the entries array for size, order, uniqueness and value spelling, then query find() with hits
 * and misses. The tests share no mutable state, so they can run in any order.
 */
#include "corvane/host.h"
#include "corvane/material/styles/sarvik.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using corvane::QssValidKeys;

// These also require the constants and find() to stay usable in constant expressions; making them
// runtime-only breaks the build.
static_assert(QssValidKeys::borderRadius == "border-radius");
static_assert(QssValidKeys::bgcolor == "background-color");
static_assert(QssValidKeys::find("paddingBlock") == std::nullopt);

TEST(QssValidKeys, HasAllEntriesInOrderWithUniqueKeys)
{
    // Fatal on purpose: the marks below index up to entry 114, which a shorter table would not
    // have.
    ASSERT_EQ(QssValidKeys::size(), 115u);
    QSet<QString> keys;
    for (const auto &e : QssValidKeys::entries)
        keys.insert(QString::fromUtf8(e.key.data(), qsizetype(e.key.size())));
    // The set collapses duplicates, so one repeated key would give 114 here even though the table
    // size still matched.
    EXPECT_EQ(keys.size(), 115);
    // Group boundaries: the first and last key of each group.
    // clang-format off
    const std::pair<int, std::string_view> marks[] = {
        {0, "border"},  {24, "borderTop"}, {25, "boxShadow"},  {41, "rowSpacing"},  {42, "gridColumn"},
        {50, "gridArea"}, {51, "bgcolor"},  {55, "color"},     {56, "bottom"},      {61, "zIndex"},
        {62, "height"}, {67, "width"},      {68, "boxSizing"}, {69, "m"},           {70, "margin"},
        {87, "padding"}, {88, "p"},         {104, "paddingBlockEnd"}, {105, "typography"},
        {112, "textAlign"}, {114, "subcontrolPosition"},
    };
    // clang-format on
    for (auto [index, key] : marks)
        EXPECT_EQ(QssValidKeys::entries[std::size_t(index)].key, key) << index;
}

TEST(QssValidKeys, ValuesFollowTheHyphenRuleExceptTheListedOnes)
{
    // clang-format off
    const std::map<std::string_view, std::string_view> exceptions{
        {"displayPrint", "display"},        {"columnSpacing", "column-gap"},
        {"rowSpacing", "row-gap"},          {"bgcolor", "background-color"},
        {"bgImage", "background-image"},    {"paddingBloc", "padding-block"},
        {"typography", "font-family, font-weight, font-size, line-height, letter-spacing, text-transform"},
    };
    // clang-format on
    for (const auto &e : QssValidKeys::entries) {
        const QString key = QString::fromUtf8(e.key.data(), qsizetype(e.key.size()));
        // Each uppercase letter becomes a hyphen plus its lowercase form, so "zIndex" gives
        // "z-index" and "order" stays unchanged.
        QString hyphenated;
        for (QChar c : key)
            hyphenated += c.isUpper() ? QStringLiteral("-") + c.toLower() : QString(c);
        // A listed exception wins over the rule: "rowSpacing" would hyphenate to "row-spacing",
        // but "row-gap" is expected.
        const auto it = exceptions.find(e.key);
        const QString expected =
            it != exceptions.end() ? QString::fromUtf8(it->second.data(), qsizetype(it->second.size())) : hyphenated;
        EXPECT_EQ(QString::fromUtf8(e.value.data(), qsizetype(e.value.size())), expected) << key.toStdString();
    }
}

TEST(QssValidKeys, LookupByKeyText)
{
    // clang-format off
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"mx", "mx"}, {"py", "py"}, {"m", "m"}, {"backgroundImage", "background-image"},
        {"display", "display"}, {"subcontrolOrigin", "subcontrol-origin"},
        {"zIndex", "z-index"}, {"order", "order"},
    };
    // clang-format on
    for (auto [key, value] : cases)
        EXPECT_EQ(QssValidKeys::find(key), value) << key;
    EXPECT_EQ(QssValidKeys::find("paddingBlock"), std::nullopt);
    // An empty key is an ordinary miss and yields nullopt, not an empty value.
    EXPECT_EQ(QssValidKeys::find(""), std::nullopt);
}

TEST(QssValidKeys, LoadsByModuleName)
{
    const auto &module = corvane::host::importModule(QStringLiteral("corvane.material.styles.sarvik"));
    // Compares addresses, so the module must expose this very meta-object, not an equivalent one.
    EXPECT_EQ(module.findClass(QStringLiteral("QssValidKeys")), &QssValidKeys::staticMetaObject);
    EXPECT_FALSE(bool(module.main));
}
