/*
 * Checks the conversion of GUIDs between text and value, at run time through the COM calls and at
 * compile time through MakeGUID. One table of texts is fed to both parsers, which must agree on
 * what they accept and differ only in the code they refuse with. kSample ties the tests together:
 * it is the value the parsed text must equal, the input for formatting and the measure for the
 * constants.
 */
#include <gtest/gtest.h>

#include "platform/com/Guid.h"

namespace {

// The value of the first three texts below. The first three fields are numbers, while the last
// eight bytes follow the order of the text: 8591 becomes 0x85, 0x91.
constexpr GUID kSample = {0x2D2C0BC3, 0x28FE, 0x4886, {0x85, 0x91, 0x14, 0x26, 0xC3, 0xCA, 0x20, 0x98}};

struct GuidTextCase {
    const char16_t* text;
    bool valid;
};

// Every text but the first four is malformed in exactly one way.
const GuidTextCase kGuidTexts[] = {
    {u"{2D2C0BC3-28FE-4886-8591-1426C3CA2098}", true},
    {u"{2d2c0bc3-28fe-4886-8591-1426c3ca2098}", true},
    {u"{2d2C0Bc3-28fE-4886-8591-1426c3CA2098}", true},
    {u"{00000000-0000-0000-0000-000000000000}", true},
    {u"2D2C0BC3-28FE-4886-8591-1426C3CA2098", false},     // no braces
    {u"{2D2C0BC3-28FE-4886-8591-1426C3CA2098", false},    // no closing brace
    {u"2D2C0BC3-28FE-4886-8591-1426C3CA2098}", false},    // no opening brace
    {u"(2D2C0BC3-28FE-4886-8591-1426C3CA2098)", false},   // wrong brackets
    {u"{2D2C0BC3-28FE-4886-8591-1426C3CA209}", false},    // a digit short
    {u"{2D2C0BC3-28FE-4886-8591-1426C3CA20988}", false},  // a digit too many
    {u"{2D2C0BC3-28FE-4886-8591-1426C3CA209G}", false},   // not a hex digit
    {u"{2D2C0BC3028FE-4886-8591-1426C3CA2098}", false},   // a dash replaced
    {u"{2D2C0BC-328FE-4886-8591-1426C3CA2098}", false},   // a dash moved
    {u"{2D2C0BC3-28FE-4886-85911-426C3CA2098}", false},   // the last dash moved
    {u"{ 2D2C0BC3-28FE-4886-8591-1426C3CA2098}", false},  // blank inside
    {u"{2D2C0BC3-28FE-4886-8591-1426C3CA2098} ", false},  // trailing blank
    {u"{+D2C0BC3-28FE-4886-8591-1426C3CA2098}", false},   // sign
    {u"", false},
    {u"{}", false},
};

TEST(Guid, ParsesRegistryFormInAnyCaseAndRefusesEverythingElse)
{
    for (const GuidTextCase& c : kGuidTexts) {
        // The texts have no names, so a failure is reported by its position in the table, counted
        // from 0.
        SCOPED_TRACE(testing::Message() << "case " << (&c - kGuidTexts));
        // A value that none of the texts spells, with no byte left at zero by accident, so that
        // even a partly written output would show.
        const GUID before = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
        CLSID clsid = before;
        IID iid = before;
        const HRESULT hrClsid = CLSIDFromString(c.text, &clsid);
        const HRESULT hrIid = IIDFromString(c.text, &iid);
        if (c.valid) {
            EXPECT_EQ(hrClsid, S_OK);
            EXPECT_EQ(hrIid, S_OK);
            EXPECT_EQ(clsid, iid);
        } else {
            EXPECT_EQ(hrClsid, CO_E_CLASSSTRING);
            EXPECT_EQ(hrIid, E_INVALIDARG);
            EXPECT_EQ(clsid, before) << "a refused text must leave the output alone";
            EXPECT_EQ(iid, before);
        }
    }
    CLSID clsid{};
    // The loop only shows that the two parsers agree with each other; this compares a mixed-case
    // text with the known value.
    ASSERT_EQ(CLSIDFromString(kGuidTexts[2].text, &clsid), S_OK);
    EXPECT_EQ(clsid, kSample);
    EXPECT_EQ(CLSIDFromString(nullptr, &clsid), E_INVALIDARG);
    EXPECT_EQ(IIDFromString(kGuidTexts[0].text, nullptr), E_INVALIDARG);
}

TEST(Guid, FormatsUpperCaseWithBracesAndRoundTrips)
{
    // 32 digits, 4 dashes and 2 braces make 38 characters, and the terminator makes 39. The
    // returned count includes the terminator.
    OLECHAR text[39];
    EXPECT_EQ(StringFromGUID2(kSample, text, 39), 39);
    EXPECT_EQ(std::u16string_view(text), u"{2D2C0BC3-28FE-4886-8591-1426C3CA2098}");
    GUID back{};
    ASSERT_EQ(IIDFromString(text, &back), S_OK);
    EXPECT_EQ(back, kSample);
    EXPECT_EQ(platform::GUIDToString(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");

    // One unit short: the text would fit but its terminator would not, so the answer is 0 and the
    // marker stays.
    OLECHAR small[38] = {u'x'};
    EXPECT_EQ(StringFromGUID2(kSample, small, 38), 0);
    EXPECT_EQ(small[0], u'x') << "a buffer too small receives nothing";
}

TEST(Guid, ConstantsFromTextEqualAggregatesAndCompareByValue)
{
    // MakeGUID takes the digits with or without braces, unlike the parsers above, which refuse
    // bare digits. Being constexpr, a wrong result here stops the build instead of failing the
    // test.
    constexpr GUID fromDigits = platform::MakeGUID("2D2C0BC3-28FE-4886-8591-1426C3CA2098");
    constexpr GUID fromBraced = platform::MakeGUID("{2d2c0bc3-28fe-4886-8591-1426c3ca2098}");
    static_assert(fromDigits == kSample && fromBraced == kSample);
    static_assert(IsEqualGUID(GUID_NULL, GUID{}));

    GUID other = kSample;
    EXPECT_TRUE(IsEqualIID(other, kSample));
    other.Data4[7] ^= 1;  // the last byte alone tells them apart
    EXPECT_FALSE(IsEqualCLSID(other, kSample));
    EXPECT_NE(other, kSample);
}

}  // namespace
