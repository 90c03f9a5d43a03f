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

// A host's name need not be UTF-8: each byte that begins no UTF-8 character is carried by a surrogate of its own
// and comes back as itself, so that a name handed to a component comes back whole.
TEST(Utf16, BytesThatAreNotUtf8AreCarriedWhole)
{
    const Utf8Case cases[] = {
        {"a\x80" "b", u"a\xDC80" "b"},                 // stray continuation byte
        {"a\xC3", u"a\xDCC3"},                         // sequence cut at the end
        {"\xC3(", u"\xDCC3("},                         // continuation missing
        {"\xC0\xAF", u"\xDCC0\xDCAF"},                 // overlong form of '/'
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},       // an encoded surrogate
        {"\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},       // an encoded carrying surrogate
        {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},  // beyond U+10FFFF
        {"lat\xE9.mzq", u"lat\xDCE9.mzq"},              // Latin-1
        {"\xFF", u"\xDCFF"},                           // never a lead byte
        {"\xF0\x9F\x98\x80", u"\U0001F600"},          // well formed, four bytes
        {"\xF0\x9F\x98\x80\x9B", u"\U0001F600\xDC9B"},  // a stray byte after a pair of surrogates
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(platform::Utf16FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(platform::Utf8FromUtf16(c.utf16), c.utf8);
    }
    EXPECT_TRUE(platform::IsWellFormedUtf8("\xF0\x9F\x98\x80 Gr\xC3\xB6\xC3\x9F" "e"));
    for (const char* text : {"a\x80" "b", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "lat\xE9.mzq", "\xFF"})
        EXPECT_FALSE(platform::IsWellFormedUtf8(text)) << text;
    // Every byte, and every pair of bytes, through a BSTR and back.
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const char bytes[] = {static_cast<char>(first), static_cast<char>(second), 'x'};
            const std::string_view text(bytes, sizeof bytes);
            BSTR bstr = platform::SysAllocStringUtf8(text);
            ASSERT_EQ(platform::Utf8FromBSTR(bstr), text) << first << " " << second;
            SysFreeString(bstr);
        }
    }
}

TEST(Utf16, LoneSurrogatesThatCarryNoByteBecomeReplacementCharacters)
{
    EXPECT_EQ(platform::Utf8FromUtf16(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(platform::Utf8FromUtf16(std::u16string_view(u"\xDC00\xD83D", 2)), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(platform::Utf8FromUtf16(u"\xDC7F\xDD00"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
