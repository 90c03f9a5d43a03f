/*
 * Checks how VARIANT values are copied, cleared and converted, mainly who owns a string or an
 * interface reference afterwards and what is left in the destination when a call fails. Small
 * builders make a tagged value and fill in its payload, the tests pass it to VariantCopy,
 * VariantClear or VariantChangeType, and then look at the tag, the payload or a reference count.
 * Conversions between numbers, booleans and text run from tables. Strings made by the builders
 * belong to the test, which has to clear them or convert them in place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/com/Variant.h"

namespace {

// An interface whose references the test counts; it is never freed by Release.
class Counted : public IUnknown {
public:
    // Clears the out pointer before refusing, as COM requires, so a caller never sees a stale
    // pointer.
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    // Starts at 1 for the test's own reference, so balanced calls bring it back to 1, not 0.
    ULONG m_nRefs = 1;
};

// Sets only the tag after VariantInit. For kinds that hold a pointer, the caller must fill in the
// payload before copying or converting the value.
VARIANT Make(VARTYPE vt)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    return v;
}

// The returned variant owns the allocated string, so whoever receives it must clear it.
VARIANT MakeBSTR(const OLECHAR* text)
{
    VARIANT v = Make(VT_BSTR);
    v.bstrVal = SysAllocString(text);
    return v;
}

TEST(Variant, CopyDuplicatesAStringAndClearFreesIt)
{
    VARIANT src = MakeBSTR(u"Größe");
    VARIANT dst = MakeBSTR(u"old");  // overwritten: its string must be freed, the sanitizer checks
    ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
    EXPECT_EQ(dst.vt, VT_BSTR);
    // Equal text behind different pointers is what shows a deep copy. With a shared pointer,
    // clearing src below would leave dst pointing at freed memory.
    EXPECT_NE(dst.bstrVal, src.bstrVal);
    EXPECT_EQ(std::u16string_view(dst.bstrVal), u"Größe");
    EXPECT_EQ(VariantClear(&src), S_OK);
    EXPECT_EQ(src.vt, VT_EMPTY);
    EXPECT_EQ(std::u16string_view(dst.bstrVal), u"Größe") << "the copy owns its own string";
    EXPECT_EQ(VariantCopy(&dst, &dst), S_OK) << "copying onto itself must not free the string first";
    EXPECT_EQ(std::u16string_view(dst.bstrVal), u"Größe");
    VariantClear(&dst);
}

TEST(Variant, CopyAddsAReferenceAndClearGivesItBack)
{
    Counted object;
    VARIANT src = Make(VT_UNKNOWN);
    src.punkVal = &object;
    object.AddRef();  // the reference src owns
    VARIANT dst = Make(VT_EMPTY);
    ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
    // One reference for the test, one for src and one added by the copy make 3; the two clears
    // below bring it back to 1.
    EXPECT_EQ(object.m_nRefs, 3u);
    VariantClear(&dst);
    VariantClear(&src);
    EXPECT_EQ(object.m_nRefs, 1u);

    // With VT_BYREF the variant holds the address of pUnk, not the object, so copying duplicates
    // that address and the count stays at 1.
    VARIANT byRef = Make(VT_BYREF | VT_UNKNOWN);
    IUnknown* pUnk = &object;
    byRef.ppunkVal = &pUnk;
    ASSERT_EQ(VariantCopy(&dst, &byRef), S_OK);
    EXPECT_EQ(dst.ppunkVal, &pUnk);
    VariantClear(&dst);
    EXPECT_EQ(object.m_nRefs, 1u) << "a by-reference value is never owned";

    // A null interface pointer is a legal VT_UNKNOWN value, so copy and clear must both skip the
    // reference call.
    VARIANT nullUnknown = Make(VT_UNKNOWN);
    nullUnknown.punkVal = nullptr;
    EXPECT_EQ(VariantCopy(&dst, &nullUnknown), S_OK);
    EXPECT_EQ(VariantClear(&dst), S_OK);
}

TEST(Variant, UnknownKindsAreRefusedWithoutHarm)
{
    VARIANT bad = Make(VT_VARIANT);  // only valid with VT_BYREF
    // The destination holds a string so that the test can tell whether the source's kind is
    // checked before the old value is freed.
    VARIANT dst = MakeBSTR(u"kept");
    EXPECT_EQ(VariantCopy(&dst, &bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(std::u16string_view(dst.bstrVal), u"kept");
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
    VariantClear(&dst);
}

// One row of the conversion table. When hr is a failure, expected is not looked at.
struct ChangeCase {
    VARIANT src;
    VARTYPE vt;
    HRESULT hr;
    double expected;  // the numeric value of the result (booleans as 0 / -1)
};

// Reads the member that matches the tag, widened to double, which holds every 32-bit integer
// exactly. Other kinds give NAN, which equals nothing, itself included, so an unexpected tag fails
// the comparison.
double NumberOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return v.lVal;
    case VT_UI4: return v.ulVal;
    case VT_INT: return v.intVal;
    case VT_UINT: return v.uintVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal;
    default: return NAN;
    }
}

VARIANT I4(LONG n)
{
    VARIANT v = Make(VT_I4);
    v.lVal = n;
    return v;
}

VARIANT R8(double d)
{
    VARIANT v = Make(VT_R8);
    v.dblVal = d;
    return v;
}

VARIANT Bool(bool b)
{
    VARIANT v = Make(VT_BOOL);
    // VARIANT_TRUE is -1, not 1, which is why true converts to -1 as VT_I2 and overflows as
    // VT_UI1.
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

TEST(Variant, ChangeTypeBetweenNumbersBooleansAndText)
{
    // Ties go to the even neighbour for text too: "4.5" gives 4. Values out of range are refused
    // rather than wrapped, so 256 does not become 0 as VT_UI1, while -128 just fits VT_I1. Text
    // must be a number as a whole apart from surrounding blanks: " 42 " passes, "12abc" and the
    // empty string do not, yet VT_EMPTY counts as 0.
    ChangeCase cases[] = {
        {I4(7), VT_R8, S_OK, 7},
        {R8(2.5), VT_I4, S_OK, 2},     // half to even
        {R8(3.5), VT_I4, S_OK, 4},
        {R8(-2.5), VT_I2, S_OK, -2},
        {R8(1e10), VT_I4, DISP_E_OVERFLOW, 0},
        {R8(NAN), VT_I4, DISP_E_OVERFLOW, 0},
        {I4(256), VT_UI1, DISP_E_OVERFLOW, 0},
        {I4(-1), VT_UI4, DISP_E_OVERFLOW, 0},
        {I4(-128), VT_I1, S_OK, -128},
        {R8(1e300), VT_R4, DISP_E_OVERFLOW, 0},
        {Bool(true), VT_I2, S_OK, -1},
        {Bool(true), VT_UI1, DISP_E_OVERFLOW, 0},
        {I4(0), VT_BOOL, S_OK, VARIANT_FALSE},
        {R8(0.1), VT_BOOL, S_OK, VARIANT_TRUE},
        {MakeBSTR(u" 42 "), VT_I4, S_OK, 42},
        {MakeBSTR(u"+2.5e1"), VT_R8, S_OK, 25},
        {MakeBSTR(u"4.5"), VT_INT, S_OK, 4},
        {MakeBSTR(u"true"), VT_BOOL, S_OK, VARIANT_TRUE},
        {MakeBSTR(u"0"), VT_BOOL, S_OK, VARIANT_FALSE},
        {MakeBSTR(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {MakeBSTR(u""), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {Make(VT_EMPTY), VT_R8, S_OK, 0},
        {Make(VT_NULL), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {I4(1), VT_UNKNOWN, DISP_E_TYPEMISMATCH, 0},
        {I4(1), 0x7F, DISP_E_BADVARTYPE, 0},
    };
    for (ChangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // A recognisable value that shows whether a failed call touched the destination. No
        // successful row yields a string or an interface, so dst needs no clearing.
        VARIANT dst = I4(-99);
        EXPECT_EQ(VariantChangeType(&dst, &c.src, 0, c.vt), c.hr);
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(dst.vt, c.vt);
            EXPECT_EQ(NumberOf(dst), c.expected);
        } else {
            EXPECT_EQ(dst.vt, VT_I4) << "a failed change leaves the destination alone";
            EXPECT_EQ(dst.lVal, -99);
        }
        VariantClear(&c.src);
    }
}

TEST(Variant, ChangeTypeToText)
{
    const std::pair<VARIANT, std::u16string_view> cases[] = {
        {I4(-7), u"-7"}, {R8(2.5), u"2.5"}, {R8(0.1), u"0.1"}, {R8(1e20), u"1E+20"},
        {Bool(true), u"-1"}, {Make(VT_EMPTY), u""},
    };
    for (const auto& [src, text] : cases) {
        VARIANT dst = Make(VT_EMPTY);
        ASSERT_EQ(VariantChangeType(&dst, &src, 0, VT_BSTR), S_OK);
        // Taking the length from SysStringLen checks the stored length as well as the characters,
        // also for the empty result.
        EXPECT_EQ(std::u16string_view(dst.bstrVal, SysStringLen(dst.bstrVal)), text);
        VariantClear(&dst);
    }
    // The same value gave "-1" in the table above; only the VARIANT_ALPHABOOL flag turns it into a
    // word.
    VARIANT truth = Bool(true);
    VARIANT dst = Make(VT_EMPTY);
    ASSERT_EQ(VariantChangeType(&dst, &truth, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(std::u16string_view(dst.bstrVal), u"True");
    VariantClear(&dst);
}

TEST(Variant, ChangeTypeInPlaceAndThroughAReference)
{
    VARIANT v = MakeBSTR(u"17");
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I2), S_OK);  // the string is read before it is freed
    EXPECT_EQ(v.vt, VT_I2);
    EXPECT_EQ(v.iVal, 17);

    double value = 3.75;
    VARIANT byRef = Make(VT_BYREF | VT_R8);
    byRef.pdblVal = &value;
    VARIANT dst = Make(VT_EMPTY);
    ASSERT_EQ(VariantChangeType(&dst, &byRef, 0, VT_I4), S_OK);
    EXPECT_EQ(dst.lVal, 4);

    // Two steps are needed here: pvarVal leads to inner, whose own tag then says how to read the
    // 9.
    VARIANT inner = I4(9);
    VARIANT byVariant = Make(VT_BYREF | VT_VARIANT);
    byVariant.pvarVal = &inner;
    ASSERT_EQ(VariantChangeType(&dst, &byVariant, 0, VT_R8), S_OK);
    EXPECT_EQ(dst.dblVal, 9);
}

// A host may hand any by-reference kind with a null pointer: nothing is read through it.
TEST(Variant, ChangeTypeRefusesEveryReferenceThatPointsNowhere)
{
    const VARTYPE bases[] = {VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_INT, VT_UINT, VT_R4,
                             VT_R8, VT_BOOL, VT_BSTR, VT_UNKNOWN, VT_DISPATCH, VT_VARIANT};
    for (const VARTYPE base : bases) {
        VARIANT byRef = Make(static_cast<VARTYPE>(VT_BYREF | base));
        // The typed pointers share storage with byref in the union, so this one assignment nulls
        // whichever of them the tag selects.
        byRef.byref = nullptr;
        for (const VARTYPE vt : {VT_I4, VT_BOOL, VT_R8, VT_BSTR}) {
            SCOPED_TRACE(testing::Message() << "base " << base << " to " << vt);
            // Made afresh for each target. As VT_I4 is also one of the targets, the tag alone
            // would not show an untouched destination; the 5 does.
            VARIANT dst = I4(5);
            EXPECT_EQ(VariantChangeType(&dst, &byRef, 0, vt), DISP_E_TYPEMISMATCH);
            EXPECT_EQ(dst.vt, VT_I4);
            EXPECT_EQ(dst.lVal, 5);
        }
    }
}

}  // namespace
