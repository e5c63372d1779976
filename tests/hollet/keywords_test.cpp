// An application that keeps Qt's keywords on (this file) still compiles CardHeader, whose
// `slots` prop it reaches through _set_slots; the keyword stays defined after the header.
#undef QT_NO_KEYWORDS
#include <QObject>

#include "corvane/material/hollet/hollet.h"

#include <gtest/gtest.h>

#ifndef slots
#error "Qt's keywords are on in this file"
#endif

TEST(CardHeaderKeywords, TheHeaderCompilesWhereQtKeywordsAreOn)
{
    CardHeader header;
    header._set_slots(corvane::Mapping{{"root", "x"}});
    EXPECT_EQ(header._get_slots(), corvane::Value(corvane::Mapping{{"root", "x"}}));
}
