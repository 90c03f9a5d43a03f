/*
 * Checks a dictionary that stores values of several types under names, in the order they were
 * first set. A read succeeds only for the stored type, and setting a name again replaces its
 * value. The last test follows reference counts through storing, replacing and destroying, to show
 * what the dictionary owns.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "siblings/wqcore32/Dictionary.h"

namespace ZQ {
namespace {

// Counts without deleting and starts at 0, so the number is exactly what the dictionary holds.
class CountedUnknown : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    ULONG m_nRefs = 0;
};

TEST(Dictionary, TypedValuesReadBackOnlyAsTheirType)
{
    Dictionary d;
    int nGeometry = 0;
    d.SetString("What", "Mesh");
    d.SetPointer("Geometry", &nGeometry);
    d.SetInt("CallId", 17050518);
    d.SetDouble("Tolerance", 1e-6);
    d.SetBool("Closed", true);
    ASSERT_EQ(d.GetCount(), 5);
    EXPECT_EQ(d.GetNameAt(0), "What");
    EXPECT_EQ(d.GetNameAt(4), "Closed");
    // An index past the end answers an empty name.
    EXPECT_EQ(d.GetNameAt(5), "");

    CString str;
    EXPECT_TRUE(d.GetString("What", str));
    EXPECT_EQ(str, "Mesh");
    EXPECT_EQ(d.GetPointer("Geometry"), &nGeometry);
    int n = 0;
    EXPECT_TRUE(d.GetInt("CallId", n));
    EXPECT_EQ(n, 17050518);
    double dTol = 0;
    EXPECT_TRUE(d.GetDouble("Tolerance", dTol));
    EXPECT_EQ(dTol, 1e-6);

    // Another type, another case or a missing name: nothing, the out value untouched.
    n = 42;
    // A stored double is not converted to an int.
    EXPECT_FALSE(d.GetInt("Tolerance", n));
    EXPECT_FALSE(d.GetInt("callid", n));
    EXPECT_EQ(n, 42);
    EXPECT_EQ(d.GetPointer("What"), nullptr);
    EXPECT_EQ(d.GetType("Missing"), Dictionary::eTypeUnknown);
    EXPECT_EQ(d.GetType("Closed"), Dictionary::eTypeBool);

    // Setting a name again replaces value and type, in place.
    d.SetDouble("What", 2.5);
    EXPECT_FALSE(d.GetString("What", str));
    // Still at index 0: a replaced entry does not move to the end.
    EXPECT_EQ(d.GetNameAt(0), "What");
    EXPECT_TRUE(d.Remove("What"));
    EXPECT_FALSE(d.Remove("What"));
    EXPECT_EQ(d.GetCount(), 4);

    // A null name is ignored and adds no entry.
    d.SetInt(nullptr, 1);
    EXPECT_EQ(d.GetCount(), 4);
}

TEST(Dictionary, ThreeStateBooleans)
{
    Dictionary d;
    EXPECT_EQ(d.GetBool2("NoCaching"), Dictionary::e3StateUnset);
    d.SetBool("NoCaching", true);
    EXPECT_EQ(d.GetBool2("NoCaching"), Dictionary::e3StateTrue);
    d.Set3State("NoCaching", Dictionary::e3StateFalse);
    EXPECT_EQ(d.GetBool2("NoCaching"), Dictionary::e3StateFalse);
    // A number that is none of the three states counts as unset, and does not leave the earlier
    // false standing.
    d.Set3State("NoCaching", 7);
    EXPECT_EQ(d.GetBool2("NoCaching"), Dictionary::e3StateUnset);
    d.SetInt("NoCaching", 1);  // an int is no boolean
    EXPECT_EQ(d.GetBool2("NoCaching"), Dictionary::e3StateUnset);
}

TEST(Dictionary, InterfacesAndVariantsAreHeldByTheDictionary)
{
    CountedUnknown unk;
    {
        // The inner scope destroys the dictionary while unk is still there to be read.
        Dictionary d;
        d.SetInterface("Sink", &unk);
        EXPECT_EQ(unk.m_nRefs, 1u);
        d.SetInterface("Sink", &unk);  // the same one again: still one reference
        EXPECT_EQ(unk.m_nRefs, 1u);
        EXPECT_EQ(d.GetInterface("Sink"), &unk);
        EXPECT_EQ(unk.m_nRefs, 1u);  // read back borrowed

        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(u"text");
        EXPECT_TRUE(d.SetVariant("Value", v));
        // Cleared before the value is read back, so the text can only come from a copy of the
        // dictionary's own.
        VariantClear(&v);
        VARIANT out;
        VariantInit(&out);
        ASSERT_TRUE(d.GetVariant("Value", out));
        EXPECT_EQ(out.vt, VT_BSTR);
        EXPECT_EQ(std::u16string(out.bstrVal), u"text");
        // The variant read out belongs to the caller, who clears it.
        VariantClear(&out);

        d.SetInterface("Other", &unk);
        EXPECT_EQ(unk.m_nRefs, 2u);
        d.SetInt("Other", 0);  // replaced: its reference given up
        EXPECT_EQ(unk.m_nRefs, 1u);
    }
    // The reference under "Sink" was the last one and goes with the dictionary.
    EXPECT_EQ(unk.m_nRefs, 0u);
}

}  // namespace
}  // namespace ZQ
