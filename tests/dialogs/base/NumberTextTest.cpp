// Numbers as the widgets write and read them: fixed decimals sized by the result whatever the value and the
// precision, and the parse rules with their failures.
#include "generation/Generation.h"

#include "dialogs/base/NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace ZQ {
namespace {

struct FormatCase {
    double dValue;
    int nPrecision;
    const char* pszExpected;
};

TEST(NumberText_Format, FixedDecimalsWithThePrecisionKeptInRange)
{
    const FormatCase cases[] = {
        {2.5, 4, "2.5000"},  {-0.00004, 4, "-0.0000"}, {1.0 / 3.0, 0, "0"}, {1.0 / 3.0, -3, "0"},
        {0.125, 99, "0.125000000000000"},  // more decimals than a double carries: 15
    };
    for (const FormatCase& c : cases)
        EXPECT_STREQ(FormatFixed(c.dValue, c.nPrecision).GetString(), c.pszExpected) << c.dValue << " " << c.nPrecision;
}

TEST(NumberText_Format, TheLargestValuesAreWrittenWhole)
{
    // The double nearest 1e307 has 307 digits before the point: far more than a 32-character buffer holds.
    const std::string text = FormatFixed(-1e307, 15).GetString();
    EXPECT_EQ(text.size(), 1 + 307 + 1 + 15u);
    EXPECT_EQ(text.substr(0, 3), "-99");
}

struct ParseCase {
    const char* pszText;
    bool bEdit;        // the edits' answer
    bool bExchange;    // the data exchange's answer
    double dValue;     // what both go on with
};

TEST(NumberText_Parse, EditAndExchangeRules)
{
    const ParseCase cases[] = {
        {" \t12.5 \t", true, true, 12.5},
        {"12abc", false, false, 12.0},
        {"", false, true, 0.0},
        {"   ", false, true, 0.0},
        {"abc", false, false, 0.0},
        {"-0", true, true, 0.0},
        {".5", true, true, 0.5},
        {"1e3", true, true, 1000.0},
        {"1e400", false, false, 0.0},  // beyond a double
        {"nan", false, false, 0.0},
        {"-inf", false, false, 0.0},
    };
    for (const ParseCase& c : cases) {
        double dEdit = -1.0;
        double dExchange = -1.0;
        EXPECT_EQ(ParseReal(c.pszText, dEdit), c.bEdit) << '"' << c.pszText << '"';
        EXPECT_EQ(ParseRealOrEmpty(c.pszText, dExchange), c.bExchange) << '"' << c.pszText << '"';
        EXPECT_EQ(dEdit, c.dValue) << '"' << c.pszText << '"';
        EXPECT_EQ(dExchange, c.dValue) << '"' << c.pszText << '"';
    }
}

}  // namespace
}  // namespace ZQ
