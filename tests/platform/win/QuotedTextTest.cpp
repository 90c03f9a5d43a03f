// Any bytes as one readable line: every byte string comes back whole, and the quoted form holds no line end or
// other control character, so that a file of such lines holds one name a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/win/QuotedText.h"

namespace {

TEST(QuotedText, EveryByteStringComesBackWholeFromOneLine)
{
    EXPECT_EQ(platform::QuoteText("o\nq/view.png"), "\"o\\x0aq/view.png\"");
    EXPECT_EQ(platform::QuoteText("a \"b\" \\c lat\xe9"), "\"a \\\"b\\\" \\\\c lat\xe9\"");
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const char bytes[] = {static_cast<char>(first), static_cast<char>(second), '\\', '"'};
            const std::string text(bytes, sizeof bytes);
            const std::string line = platform::QuoteText(text) + " rest";
            ASSERT_TRUE(std::none_of(line.begin(), line.end(),
                                     [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
                << first << " " << second;
            std::size_t pos = 0;
            ASSERT_EQ(platform::UnquoteText(line, pos), text) << first << " " << second;
            ASSERT_EQ(line.substr(pos), " rest");
        }
    }
}

TEST(QuotedText, AMalformedOrUnclosedTextIsNone)
{
    for (const char* line : {"", "x", "\"open", "\"a\\", "\"a\\q\"", "\"a\\x4\"", "\"a\\xg0\""}) {
        SCOPED_TRACE(line);
        std::size_t pos = 0;
        EXPECT_EQ(platform::UnquoteText(line, pos), std::nullopt);
    }
}

}  // namespace
