// Names as the programs show them on a terminal: every control character, C0, DEL and C1, comes out as printable
// text that `cat -v` would show, whether a C1 control came as its UTF-8 character or as a byte of its own; every
// other byte (letters of any script, bytes that are not UTF-8 and no control) stays as it is.
#include <gtest/gtest.h>

#include <string>

#include "shared/ShownText.h"

namespace {

TEST(ShownText, ShowsEveryControlCharacterAsCatDoesAndKeepsTheRest)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"a\nb", "a^Jb"},
        {"x\x1B]0;owned\x07y", "x^[]0;owned^Gy"},
        {std::string("a\0b", 3), "a^@b"},
        {"a\x7F" "b", "a^?b"},
        {"raw\xC2\x9B" "31mred.mzq", "rawM-^[31mred.mzq"},
        {"raw\x9B" "31mred.mzq", "rawM-^[31mred.mzq"},
        {"a\xC2\x85" "b\x85" "c", "aM-^Eb" "M-^Ec"},
        {"\xC2\x80\xC2\x9F\x80\x9F", "M-^@M-^_M-^@M-^_"},
        // A lone byte after a character that ends in one of the same range.
        {"\xC3\x9B\x9B", "\xC3\x9BM-^["},
        // Bytes 0x80 to 0x9F inside UTF-8 characters, and bytes that are not UTF-8 but no control.
        {"\xC4\x9B\xE2\x80\x9C\xF0\x9F\x91\x8D\xF0\x9F\x87\xA9", "\xC4\x9B\xE2\x80\x9C\xF0\x9F\x91\x8D\xF0\x9F\x87\xA9"},
        {"lat\xE9.mzq \xFF \xC2\xA0", "lat\xE9.mzq \xFF \xC2\xA0"},
        // A cut sequence whose next byte is a C1 byte of its own.
        {"\xE2\x80\x85", "\xE2\x80\x85"},
        {"\xE2\x85", "\xE2M-^E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ZQ::ShownText(c.text), c.shown);
        EXPECT_EQ(ZQ::HoldsControlCharacter(c.text), c.shown != c.text);
    }
}

}  // namespace
