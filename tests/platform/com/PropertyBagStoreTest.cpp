/*
 * Checks a property bag in its three uses: as text, as a store read and written through VARIANTs,
 * and as a file. The text form is the common measure: kBagText is parsed, examined value by value
 * and written out again, and the file test saves and loads that same bag. Parsing is all or
 * nothing, so a single bad line leaves no bag at all.
 */
#include <gtest/gtest.h>

#include "platform/com/PropertyBagStore.h"
#include "platform/com/SafeArray.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {

using platform::PropertyBagStore;

// A hand-written bag of every kind the text form keeps.
const std::string kBagText =
    "; zq property bag 1\n"
    "\"ModelPath\"=bstr:\"C:\\\\m\\\\a \\\"b\\\".mzq\\n\"\n"
    "\"Flag\"=bool:-1\n"
    "\"Small\"=i2:-7\n"
    "\"Color\"=i4:16775622\n"
    "\"Version\"=ui4:393217\n"
    "\"Scale\"=r8:0.25\n"
    "\"Blob\"=bytes:0200000041ff\n"
    "\"Nothing\"=empty:\n";

TEST(PropertyBagStore_Text, ReadsEveryKindAndWritesTheSameBytesBack)
{
    const std::optional<PropertyBagStore> bag = PropertyBagStore::FromText(kBagText);
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->Names(), (std::vector<std::string>{"ModelPath", "Flag", "Small", "Color", "Version", "Scale",
                                                      "Blob", "Nothing"}));
    // The text is escaped twice, once for C++ and once for the bag: four backslashes in the source
    // are two in the bag and one in the value.
    EXPECT_EQ(platform::Utf8FromBSTR(bag->Find("ModelPath")->bstrVal), "C:\\m\\a \"b\".mzq\n");
    EXPECT_EQ(bag->Find("Flag")->boolVal, VARIANT_TRUE);
    EXPECT_EQ(bag->Find("Small")->iVal, -7);
    EXPECT_EQ(bag->Find("Color")->lVal, 16775622);
    EXPECT_EQ(bag->Find("Version")->ulVal, 393217u);
    EXPECT_EQ(bag->Find("Scale")->dblVal, 0.25);
    // Twelve hex digits give six bytes, 02 00 00 00 41 ff, so the byte at index 5 is 0xFF.
    const SAFEARRAY* psa = bag->Find("Blob")->parray;
    ASSERT_EQ(psa->rgsabound[0].cElements, 6u);
    EXPECT_EQ(static_cast<const unsigned char*>(psa->pvData)[5], 0xFF);
    // Holds only if the bag keeps the order of its entries and the kind of each value, not just
    // what the value converts to.
    EXPECT_EQ(bag->ToText(), kBagText);
}

TEST(PropertyBagStore_Text, RefusesWhatIsNotAWholeBag)
{
    // Apart from the first two, the cases have a good header and fail in an entry. The bad kind
    // after a text entry shows that a value already read does not save the bag.
    const char* const cases[] = {
        "",                                                // no header
        "; zq property bag 2\n",                           // another form
        "; zq property bag 1\nName=i4:1\n",                // unquoted name
        "; zq property bag 1\n\"A\"=i4:1\n\"A\"=i4:2\n",   // a name twice
        "; zq property bag 1\n\"A\"=i9:1\n",               // unknown kind
        "; zq property bag 1\n\"A\"=bstr:\"x\"\n\"B\"=i9:1\n",  // unknown kind after a text
        "; zq property bag 1\n\"A\"=i4:1x\n",              // trailing garbage
        "; zq property bag 1\n\"A\"=i2:40000\n",           // out of range
        "; zq property bag 1\n\"A\"=bool:1\n",             // booleans are 0 or -1
        "; zq property bag 1\n\"A\"=bytes:abc\n",          // odd hex
        "; zq property bag 1\n\"A\"=bytes:zz\n",           // not hex
        "; zq property bag 1\n\"A\"=bstr:\"open\n",        // unterminated text
        "; zq property bag 1\n\"A\"=bstr:\"\\q\"\n",       // unknown escape
        "; zq property bag 1\n\"A\\x00\"=i4:1\n",          // NUL in a name
        "; zq property bag 1\n\"A\"=empty:x\n",            // empty with a value
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(PropertyBagStore::FromText(text));
    }
}

TEST(PropertyBagStore_Bag, ReadConvertsToTheWantedKindAndWriteKeepsFirstPlace)
{
    PropertyBagStore bag;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = 5;
    ASSERT_EQ(bag.Write(u"A", &v), S_OK);
    v.lVal = 6;
    ASSERT_EQ(bag.Write(u"B", &v), S_OK);
    v.lVal = 7;
    // Writing A again replaces its value but not its place, so the names stay A, B, and A reads
    // back as 7 below.
    ASSERT_EQ(bag.Write(u"A", &v), S_OK);
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"A", "B"}));

    VARIANT out;
    VariantInit(&out);
    // The type set on entry tells Read which kind is wanted, so it must be set before each call;
    // here the stored integer 7 comes back as the text "7".
    out.vt = VT_BSTR;
    ASSERT_EQ(bag.Read(u"A", &out, nullptr), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(out.bstrVal), "7");
    // Frees the string Read handed out; setting another type first would lose track of it.
    VariantClear(&out);
    out.vt = VT_ARRAY | VT_UI1;
    EXPECT_EQ(bag.Read(u"A", &out, nullptr), DISP_E_TYPEMISMATCH);
    // Only resets the type. The array type was set by hand with no array behind it, so there is
    // nothing to free.
    VariantInit(&out);
    EXPECT_EQ(bag.Read(u"Missing", &out, nullptr), E_INVALIDARG);
    // An interface pointer is refused by its kind, even when it is null.
    v.vt = VT_UNKNOWN;
    v.punkVal = nullptr;
    EXPECT_EQ(bag.Write(u"C", &v), DISP_E_BADVARTYPE);
}

TEST(PropertyBagStore_File, SavesAndLoadsThroughTheSystemPath)
{
    wintest::TempFolder folder;
    const std::optional<PropertyBagStore> bag = PropertyBagStore::FromText(kBagText);
    // The folder is addressed in two ways: System gives the path for the bag's own file calls,
    // while Read takes the bare name and fetches the content to compare.
    ASSERT_TRUE(bag->SaveFile(folder.System("bag.txt")));
    EXPECT_EQ(folder.Read("bag.txt"), kBagText);
    const std::optional<PropertyBagStore> loaded = PropertyBagStore::LoadFile(folder.System("bag.txt"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ToText(), kBagText);
    EXPECT_FALSE(PropertyBagStore::LoadFile(folder.System("missing.txt")));
}

}  // namespace
