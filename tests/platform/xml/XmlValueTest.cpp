/*
 * Pins how XML text maps to values: doubles are formatted and parsed back, while integers,
 * booleans and names are only checked from fixed strings. The parsers return an optional, so a
 * rejected text gives an empty result, distinct from a parsed 0 or false.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/xml/XmlValue.h"

using platform::XmlValue;

namespace {
struct DoubleCase {
    double dValue;
    // Serves both ways: the output expected for dValue and the input parsed back.
    const char* text;
};
}  // namespace

// The written form is part of every persisted file, so it is fixed here text by text; each text must also read
// back to the very same bits.
TEST(XmlValue, DoublesAreWrittenShortestAndReadBackExactly)
{
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {1e-10, "1e-10"},
        {1e307, "1e+307"},
        {1e306, "1e+306"},
        {-0.0, "-0"},
        {0.0, "0"},
        {5.0, "5"},
        {123456.0, "123456"},
        {1.0 / 3.0, "0.3333333333333333"},
        {3.14159265358979, "3.14159265358979"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {2.2250738585072009e-308, "2.225073858507201e-308"},  // largest denormal
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlValue::FormatDouble(c.dValue), c.text);
        const auto back = XmlValue::ParseDouble(c.text);
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << c.text;
        // Bits are compared because -0.0 == 0.0 holds, so a lost sign would otherwise pass.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(c.dValue)) << c.text;
    }
    // NaN equals nothing, itself included, so it stays out of the table.
    EXPECT_TRUE(std::isnan(*XmlValue::ParseDouble(XmlValue::FormatDouble(std::nan("")))));
}

TEST(XmlValue, ParsingAcceptsOnlyWholeValues)
{
    EXPECT_EQ(XmlValue::ParseInt("42"), 42);
    EXPECT_EQ(XmlValue::ParseInt(" \t-7\r\n"), -7);
    EXPECT_EQ(XmlValue::ParseInt("+3"), 3);
    EXPECT_EQ(XmlValue::ParseInt("-2147483648"), std::numeric_limits<int>::min());
    // 2147483648 is one past the largest int, though its negative is accepted above; one leading
    // plus is allowed, a second sign is not.
    for (const char* bad : {"", "  ", "12abc", "1 2", "0x10", "2147483648", "+-1", "++1", "1.5", "+"})
        EXPECT_FALSE(XmlValue::ParseInt(bad).has_value()) << '"' << bad << '"';

    EXPECT_EQ(XmlValue::ParseDouble(" 1.5e3 "), 1500.0);
    EXPECT_EQ(XmlValue::ParseDouble("+.5"), 0.5);
    // 1e400 exceeds the largest double, about 1.8e308, and is refused rather than turned into
    // infinity.
    for (const char* bad : {"", "abc", "1e400", "1.5x", "1,5", "0x1p3"})
        EXPECT_FALSE(XmlValue::ParseDouble(bad).has_value()) << '"' << bad << '"';

    EXPECT_EQ(XmlValue::ParseBool(" true "), true);
    EXPECT_EQ(XmlValue::ParseBool("1"), true);
    EXPECT_EQ(XmlValue::ParseBool("false"), false);
    EXPECT_EQ(XmlValue::ParseBool("0"), false);
    for (const char* bad : {"", "TRUE", "yes", "2"})
        EXPECT_FALSE(XmlValue::ParseBool(bad).has_value()) << '"' << bad << '"';
}

TEST(XmlValue, NamesFollowXmlRules)
{
    for (const char* good : {"P2D", "_x", "a-b.c", "ns:el", "\xC3\xA9t\xC3\xA9"})
        EXPECT_TRUE(XmlValue::IsName(good)) << good;
    // Digits, hyphens and dots may follow the first character, as in "a-b.c", but not start a
    // name.
    for (const char* bad : {"", "2D", "-a", "a b", "a<b", "a\"", "a/b", ".a"})
        EXPECT_FALSE(XmlValue::IsName(bad)) << bad;
}
