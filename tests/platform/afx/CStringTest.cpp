/*
 * Checks the string class by its visible text, mostly through a table in which each entry runs one
 * operation and names the expected result. Separate tests cover what a text comparison can't show:
 * search results, replacement counts, the tokenizer's position, ordering, independence of copies,
 * refused indexes and direct buffer access. Arguments fall into two groups that the tests keep
 * apart: extraction and editing clamp counts and positions, while character access refuses a bad
 * index with an exception.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/afx/CException.h"
#include "platform/afx/CString.h"

namespace {
// One table entry. The operation is stored as a function, so it runs inside its test and not while
// the table is being built.
struct TextCase {
    const char* name;
    std::function<CString()> op;
    const char* expected;
};

// Lets methods that change a string in place fit the table: it applies the edit to a fresh string
// and returns the string, dropping the method's own return value.
CString Edited(const char* start, const std::function<void(CString&)>& edit)
{
    CString s(start);
    edit(s);
    return s;
}

// Clamping works on the range, not just on the index: Mid(-2, 3) starts at 0 and still takes three
// characters. Replacement goes left to right and does not look again at what it inserted, so
// "aaaa" with "aa" to "a" gives "aa" and not "a".
const std::vector<TextCase> kTextCases = {
    {"MidFrom", [] { return CString("Hello World").Mid(6); }, "World"},
    {"MidCount", [] { return CString("Hello World").Mid(6, 3); }, "Wor"},
    {"MidNegativeFirstClamps", [] { return CString("Hello").Mid(-2, 3); }, "Hel"},
    {"MidPastEndIsEmpty", [] { return CString("Hello").Mid(20, 2); }, ""},
    {"MidCountClamps", [] { return CString("Hello").Mid(3, 100); }, "lo"},
    {"LeftNegativeIsEmpty", [] { return CString("Hello").Left(-1); }, ""},
    {"LeftLongIsWhole", [] { return CString("Hello").Left(50); }, "Hello"},
    {"Right", [] { return CString("C:\\dir\\file.txt").Right(3); }, "txt"},
    {"RightLongIsWhole", [] { return CString("ab").Right(9); }, "ab"},
    {"ReplaceChar", [] { return Edited("C:/a/b", [](CString& s) { s.Replace('/', '\\'); }); }, "C:\\a\\b"},
    {"ReplaceStringGrows", [] { return Edited("a.b.c", [](CString& s) { s.Replace(".", "::"); }); }, "a::b::c"},
    {"ReplaceNonOverlapping", [] { return Edited("aaaa", [](CString& s) { s.Replace("aa", "a"); }); }, "aa"},
    {"ReplaceWithNothing", [] { return Edited("x--y--", [](CString& s) { s.Replace("--", nullptr); }); }, "xy"},
    {"TrimWhitespace", [] { return Edited(" \t x y \r\n", [](CString& s) { s.Trim(); }); }, "x y"},
    {"TrimLeftChar", [] { return Edited("xxhixx", [](CString& s) { s.TrimLeft('x'); }); }, "hixx"},
    {"TrimRightSet", [] { return Edited("C:\\a\\/\\", [](CString& s) { s.TrimRight("\\/"); }); }, "C:\\a"},
    {"TrimAllAway", [] { return Edited("   ", [](CString& s) { s.Trim(); }); }, ""},
    {"InsertClampsIndex", [] { return Edited("ac", [](CString& s) { s.Insert(1, 'b'); s.Insert(99, "d"); }); }, "abcd"},
    {"DeleteClampsCount", [] { return Edited("abcdef", [](CString& s) { s.Delete(4, 10); s.Delete(0); }); }, "bcd"},
    {"Remove", [] { return Edited("a b c ", [](CString& s) { s.Remove(' '); }); }, "abc"},
    {"MakeUpperAsciiOnly", [] { return CString("abc\xc3\xa9xyz").MakeUpper(); }, "ABC\xc3\xa9XYZ"},
    {"MakeLower", [] { return CString("MiXeD 1").MakeLower(); }, "mixed 1"},
    {"MakeReverse", [] { return CString("abc").MakeReverse(); }, "cba"},
    {"SpanIncluding", [] { return CString("123abc").SpanIncluding("0123456789"); }, "123"},
    {"SpanExcluding", [] { return CString("key=value").SpanExcluding("=;"); }, "key"},
    {"FormatMixesStringsAndNumbers",
     [] {
         // The CString goes to %s without a cast or GetString, and must print as its text.
         CString s;
         s.Format("%s-%d-%.2f-%c", CString("abc"), 42, 3.14159, 'z');
         return s;
     },
     "abc-42-3.14-z"},
    {"AppendFormat",
     [] {
         CString s("n=");
         s.AppendFormat("%03d", 7);
         return s;
     },
     "n=007"},
    {"FormatLongResult",
     [] {
         // The result has 5001 characters, so formatting has to size its buffer to the output.
         // Comparing the last three shows that the end was not cut off.
         CString s;
         s.Format("%s|", std::string(5000, 'q').c_str());
         return s.Right(3);
     },
     "qq|"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it, failures would show the entry as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class CString_Text : public testing::TestWithParam<TextCase> {};
}  // namespace

TEST_P(CString_Text, OperationGivesItsText) { EXPECT_STREQ(GetParam().op(), GetParam().expected); }

// The entry names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, CString_Text, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(CString_Search, FindsCharactersAndSubstrings)
{
    const CString s("abcabc");
    // The text has six characters. A start index of 6 or 7 is accepted and finds nothing, while an
    // empty search string is found at the start index itself. An empty set in FindOneOf matches
    // nothing.
    struct {
        int got;
        int expected;
    } cases[] = {
        {s.Find('c'), 2},        {s.Find('c', 3), 5},  {s.Find('z'), -1},        {s.Find("bc", 2), 4},
        {s.Find("", 3), 3},      {s.Find("c", 7), -1}, {s.Find('a', 6), -1},     {s.ReverseFind('a'), 3},
        {s.ReverseFind('q'), -1}, {s.FindOneOf("xyc"), 2}, {s.FindOneOf(""), -1}, {s.Find("abcabcx"), -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(CString_Search, ReplaceAndRemoveCount)
{
    CString s("abcabab");
    EXPECT_EQ(s.Replace("ab", "x"), 3);
    EXPECT_STREQ(s, "xcxx");
    // An empty search string must count as no match; treating it as found everywhere would never
    // advance.
    EXPECT_EQ(s.Replace("", "y"), 0);
    EXPECT_EQ(s.Replace('x', 'y'), 3);
    EXPECT_EQ(s.Remove('y'), 3);
    EXPECT_STREQ(s, "c");
}

TEST(CString_Search, TokenizeSkipsEmptyTokensAndEnds)
{
    const CString s(", a,,b ,c");
    std::vector<std::string> tokens;
    int pos = 0;
    // The end is signalled by the position becoming -1, so the loop tests that and not the token.
    for (CString t = s.Tokenize(", ", pos); pos != -1; t = s.Tokenize(", ", pos))
        tokens.emplace_back(t.GetString());
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));

    pos = 0;
    const CString trailing("x;;");
    EXPECT_STREQ(trailing.Tokenize(";", pos), "x");
    // Taking "x" also consumes the separator at index 1. The next call skips the one at index 2,
    // reaches the end and sets -1.
    EXPECT_EQ(pos, 2);
    EXPECT_STREQ(trailing.Tokenize(";", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CString_Compare, OrdersByBytesAndIgnoresCaseWhenAsked)
{
    EXPECT_EQ(CString("HeLLo").CompareNoCase("hello"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
    // Only the sign is promised: the C library answers the difference of the first unequal bytes or just 1.
    EXPECT_GT(CString("a").Compare("B"), 0);  // bytes: 'a' follows 'B'
    EXPECT_GT(CString("x").Compare(nullptr), 0);
    EXPECT_EQ(CString().Compare(nullptr), 0);  // null compares as the empty string

    const CString a("apple"), b("banana");
    EXPECT_TRUE(a < b && b > a && a <= "apple" && "apple" >= a && a != b && a == "apple" && "banana" == b);
    EXPECT_TRUE("apple" < b && !(b < "apple") && a != "Apple");
}

TEST(CString_Value, CopiesAreIndependentAndConcatenationMixes)
{
    // Writing to the copy must not show through in the source.
    CString a("one");
    CString b = a;
    b += '!';
    EXPECT_STREQ(a, "one");
    EXPECT_STREQ(b, "one!");

    // Since "x" + a already yields a CString, each later + has one on its left; two bare literals
    // side by side would not compile.
    const CString c = "x" + a + 'y' + CString("z") + "w";
    EXPECT_STREQ(c, "xoneyzw");
    EXPECT_STREQ('<' + a, "<one");
    EXPECT_EQ(CString('-', 3), "---");

    CString n(nullptr);
    EXPECT_TRUE(n.IsEmpty());
    n = "abc";
    n.Empty();
    EXPECT_EQ(n.GetLength(), 0);
    EXPECT_EQ(CString("abcdef", 3), "abc");
}

TEST(CString_Value, OutOfRangeIndexThrowsInvalidArgument)
{
    CString s("abc");
    EXPECT_EQ(s[2], 'c');
    s.SetAt(0, 'X');
    EXPECT_EQ(s.GetAt(0), 'X');
    // These exceptions are thrown as pointers, so the handler must call Delete, and only after
    // reading the class. No exception, or a CException of another class, gives false.
    auto throwsInvalidArg = [](const std::function<void()>& f) {
        try {
            f();
        } catch (CException* e) {
            const bool ok = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
            e->Delete();
            return ok;
        }
        return false;
    };
    // Index 3 equals the length: the terminator can't be read as a character.
    EXPECT_TRUE(throwsInvalidArg([&] { (void)s.GetAt(3); }));
    EXPECT_TRUE(throwsInvalidArg([&] { (void)s[-1]; }));
    EXPECT_TRUE(throwsInvalidArg([&] { s.SetAt(5, 'x'); }));
    EXPECT_TRUE(throwsInvalidArg([&] { (void)s.Find('a', -1); }));
    EXPECT_TRUE(throwsInvalidArg([&] {
        int pos = -2;
        (void)s.Tokenize(",", pos);
    }));
    EXPECT_TRUE(throwsInvalidArg([&] { s.ReleaseBuffer(10); }));
    // None of the refused calls may have changed the text left by SetAt.
    EXPECT_STREQ(s, "Xbc");
}

TEST(CString_Buffer, WritesThroughBufferAndReleases)
{
    CString s("old");
    char* p = s.GetBuffer(16);
    std::strcpy(p, "new text");
    // Without an argument the new length is taken from the terminator that strcpy wrote.
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "new text");
    EXPECT_EQ(s.GetLength(), 8);

    // Here memcpy writes no terminator, so the length is passed on release; 2 drops the final 'z'.
    p = s.GetBufferSetLength(3);
    std::memcpy(p, "xyz", 3);
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, "xy");
}
