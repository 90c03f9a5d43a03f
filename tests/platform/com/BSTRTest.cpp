#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/com/BSTR.h"
#include "platform/win/Utf16.h"

namespace {

struct BSTRFree {
    void operator()(BSTR bstr) const { SysFreeString(bstr); }
};
using BSTRHolder = std::unique_ptr<OLECHAR, BSTRFree>;

TEST(BSTR, NonAsciiTextRoundTripsWithLengthsInUnitsAndBytes)
{
    // "Größe 30°" has two characters beyond ASCII, the emoji one beyond the 16-bit plane (a surrogate pair).
    const std::string text = "Gr\xC3\xB6\xC3\x9F" "e 30\xC2\xB0 \xF0\x9F\x98\x80";
    BSTRHolder bstr(platform::SysAllocStringUtf8(text));
    ASSERT_NE(bstr, nullptr);
    EXPECT_EQ(SysStringLen(bstr.get()), 12u);
    EXPECT_EQ(SysStringByteLen(bstr.get()), 24u);
    EXPECT_EQ(std::u16string_view(bstr.get()), u"Größe 30° \U0001F600");
    EXPECT_EQ(platform::Utf8FromBSTR(bstr.get()), text);

    DWORD prefix = 0;
    std::memcpy(&prefix, reinterpret_cast<const char*>(bstr.get()) - sizeof prefix, sizeof prefix);
    EXPECT_EQ(prefix, 24u) << "the byte length sits just before the characters";
    EXPECT_EQ(bstr.get()[12], 0) << "and a zero character after them";
}

TEST(BSTR, NullIsTheEmptyString)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    EXPECT_EQ(platform::Utf8FromBSTR(nullptr), "");
    SysFreeString(nullptr);

    BSTRHolder empty(SysAllocString(u""));
    ASSERT_NE(empty, nullptr) << "an empty string is a real string";
    EXPECT_EQ(SysStringLen(empty.get()), 0u);
}

TEST(BSTR, LengthComesFromThePrefixNotTheFirstZero)
{
    const OLECHAR withZero[] = {u'a', 0, u'b'};
    BSTRHolder bstr(SysAllocStringLen(withZero, 3));
    EXPECT_EQ(SysStringLen(bstr.get()), 3u);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr.get()), std::string("a\0b", 3));

    BSTRHolder blank(SysAllocStringLen(nullptr, 4));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(SysStringLen(blank.get()), 4u);
    EXPECT_EQ(std::u16string_view(blank.get(), 5), std::u16string(5, 0)) << "without a source the characters are zero";

    BSTRHolder odd(SysAllocStringByteLen("abc", 3));
    EXPECT_EQ(SysStringByteLen(odd.get()), 3u);
    EXPECT_EQ(SysStringLen(odd.get()), 1u);
    EXPECT_EQ(std::memcmp(odd.get(), "abc\0\0", 5), 0);

    EXPECT_EQ(SysAllocStringLen(u"x", 0x80000000u), nullptr) << "a length beyond the 32-bit prefix is refused";
}

TEST(BSTR, ReallocationMayCopyFromTheOldString)
{
    BSTR bstr = SysAllocString(u"Hello world");
    ASSERT_TRUE(SysReAllocStringLen(&bstr, bstr + 6, 5));
    EXPECT_EQ(std::u16string_view(bstr), u"world");
    ASSERT_TRUE(SysReAllocString(&bstr, bstr + 1));
    EXPECT_EQ(std::u16string_view(bstr), u"orld");
    EXPECT_EQ(SysStringLen(bstr), 4u);
    EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
    EXPECT_FALSE(SysReAllocStringLen(&bstr, u"x", 0x80000000u));
    EXPECT_EQ(std::u16string_view(bstr), u"orld") << "a failed reallocation keeps the old string";
    SysFreeString(bstr);
}

struct Utf8Case {
    const char* utf8;
    std::u16string_view utf16;
};

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters)
{
    const Utf8Case cases[] = {
        {"a\x80" "b", u"a\uFFFDb"},            // stray continuation byte
        {"a\xC3", u"a\uFFFD"},                 // sequence cut at the end
        {"\xC3(", u"\uFFFD("},                 // continuation missing
        {"\xC0\xAF", u"\uFFFD"},               // overlong form of '/'
        {"\xED\xA0\x80", u"\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},       // beyond U+10FFFF
        {"\xFF", u"\uFFFD"},                   // never a lead byte
        {"\xF0\x9F\x98\x80", u"\U0001F600"},   // well formed, four bytes
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(platform::Utf16FromUtf8(c.utf8), c.utf16);
    }
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(platform::Utf8FromUtf16(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(platform::Utf8FromUtf16(std::u16string_view(u"\xDC00\xD83D", 2)), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
