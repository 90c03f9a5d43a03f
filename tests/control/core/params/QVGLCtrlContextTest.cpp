// The 3D control's parameter context, through IWQContext and IWQContext2 alone; the settings outside the
// context are a recording host.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "control/core/params/QVGLCtrlContext.h"
#include "geometry2d/module/PleximState.h"
#include "platform/com/BSTR.h"
#include "platform/com/CComPtr.h"
#include "platform/com/Variant.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/control/core/params/ParamTestSupport.h"

namespace ZQ {
namespace {

using namespace paramtest;

// Stores what it is given; a setting is "there" once set (or when bPresent).
struct Host : ParamHost3D {
    std::map<int, int> ints;
    std::map<int, double> doubles;
    std::map<int, bool> bools;
    std::map<int, CString> strings;
    // A std::array can be copied and assigned as a whole, which lets colours go through the same
    // Find and Put as the simple types; a plain float[4] could not.
    std::map<int, std::array<float, 4>> colors;
    // Only Put raises this count. A test that expects 0 therefore proves that no set arrived, and
    // says nothing about gets.
    int nCalls = 0;

    bool GetIntSetting(int id, int& n) override { return Find(ints, id, n); }
    bool SetIntSetting(int id, int n) override { return Put(ints, id, n); }
    bool GetDoubleSetting(int id, double& d) override { return Find(doubles, id, d); }
    bool SetDoubleSetting(int id, double d) override { return Put(doubles, id, d); }
    bool GetBoolSetting(int id, bool& b) override { return Find(bools, id, b); }
    bool SetBoolSetting(int id, bool b) override { return Put(bools, id, b); }
    bool GetStringSetting(int id, CString& s) override { return Find(strings, id, s); }
    bool SetStringSetting(int id, const CString& s) override { return Put(strings, id, s); }
    bool GetColorSetting(int id, float rgba[4]) override
    {
        // The lookup goes into a local first, so the caller's four floats stay untouched when the
        // id has no colour.
        std::array<float, 4> c{};
        if (!Find(colors, id, c))
            return false;
        std::copy(c.begin(), c.end(), rgba);
        return true;
    }
    bool SetColorSetting(int id, const float rgba[4]) override
    {
        // The parameter is really a pointer, so its four floats are packed into an array that the
        // map can own.
        return Put(colors, id, std::array<float, 4>{rgba[0], rgba[1], rgba[2], rgba[3]});
    }

private:
    // An id that was never stored returns false and leaves v as it was; this is how the host says
    // that a setting is not there.
    template <class M, class V>
    bool Find(const M& m, int id, V& v)
    {
        auto it = m.find(id);
        if (it == m.end())
            return false;
        v = it->second;
        return true;
    }
    // This host accepts every value, so a refusal seen in a test comes from the context itself.
    template <class M, class V>
    bool Put(M& m, int id, const V& v)
    {
        // Each call counts, even one that stores the value already there.
        ++nCalls;
        m[id] = v;
        return true;
    }
};

// The order of the members matters. They are destroyed from the last to the first, so the two
// interface pointers release while the context exists, and the context goes before the owner and
// host it was given.
struct Fixture {
    Owner owner;
    Host host;
    QVGLCtrlContext context;
    CComPtr<IWQContext> sp;
    CComPtr<IWQContext2> sp2;
    explicit Fixture(bool bAttached = true)
    {
        // The owner has to be set before the queries. References are forwarded to it, and if it
        // came later, the releases at the end would reach an owner that never saw the matching
        // AddRef. With bAttached false the context has neither owner nor host.
        if (bAttached)
            context.SetOwner(&owner, &host);
        context.QueryInterface(IID_IWQContext, reinterpret_cast<void**>(sp.Receive()));
        context.QueryInterface(IID_IWQContext2, reinterpret_cast<void**>(sp2.Receive()));
        // These values and the error list are global and not part of the context, so they are
        // reset here; otherwise a test would start with what the one before it left.
        theStatePlexim.m_nDigits = PleximState::kDefaultDigits;
        theStatePlexim.m_nSnapDist[0] = PleximState::kDefaultSnapToPointDist;
        theStatePlexim.m_nSnapDist[1] = PleximState::kDefaultSnapToLineDist;
        theState.ClearMessages();
    }
};

TEST(QVGLCtrlContext, CountsPerType)
{
    Fixture f;
    // The string count is the three string parameters that exist; the total follows it.
    const int cases[][2] = {{0, 43}, {1, 2}, {2, 0}, {3, 8}, {4, 0}, {5, 3}, {6, 24}, {7, 1}, {8, 5}, {9, 0}, {-1, 0}};
    // Type 0 is the total and must equal the sum of the others: 2 + 8 + 3 + 24 + 1 + 5 = 43. Types
    // 9 and -1 do not exist and count 0 without an error.
    for (const auto& c : cases) {
        // Several rows expect 0, so the start value is one that no row expects and a count left
        // unwritten is noticed.
        int count = -7;
        EXPECT_EQ(S_OK, f.sp->GetParamCount(static_cast<EWQType>(c[0]), &count)) << c[0];
        EXPECT_EQ(c[1], count) << c[0];
    }
    EXPECT_EQ(DISP_E_PARAMNOTOPTIONAL, f.sp->GetParamCount(eWQTypeNULL, nullptr));
}

TEST(QVGLCtrlContext, IntegersCheckedStoredAndReported)
{
    Fixture f;
    const struct {
        int id, value;
        HRESULT hr;
        const char* message;  // empty: none
        bool hostCalled;
        int readBack;  // -99: not read back
    } cases[] = {
        {0, 1, S_OK, "", true, 1},
        {0, 2, DISP_E_PARAMNOTOPTIONAL, "Valid values for background type are: 0 - Flat, 1 - Gradient", false, 1},
        {0, -1, DISP_E_PARAMNOTOPTIONAL, "Valid values for background type are: 0 - Flat, 1 - Gradient", false, 1},
        {1, 260, S_OK, "", false, 4},
        {1, 2, S_OK, "", false, 2},
        {2, 11, S_OK, "", false, 11},
        {3, 9, S_OK, "", false, 9},
        {4, 1, S_OK, "", true, 1},
        {5, 500, S_OK, "", true, 500},
        {6, 250, S_OK, "", true, 250},
        {7, 3, S_OK, "", true, -99},
        {8, 1, S_OK, "Unknown integer parameter", false, -99},
        {-1, 1, S_OK, "Unknown integer parameter", false, -99},
    };
    // The rows share one fixture and depend on their order: the two refused background types read
    // back the 1 stored by the first row. Id 1 keeps only the low byte, so 260 reads back as 260 -
    // 256 = 4.
    for (const auto& c : cases) {
        theState.ClearMessages();
        // The host's count is compared before and after the set, since it adds up over all the
        // rows.
        const int nCalls = f.host.nCalls;
        EXPECT_EQ(c.hr, f.sp->SetIntParam(c.id, c.value)) << c.id << " " << c.value;
        EXPECT_EQ(c.message, LastError()) << c.id << " " << c.value;
        EXPECT_EQ(c.hostCalled, f.host.nCalls > nCalls) << c.id << " " << c.value;
        if (c.readBack != -99) {
            int n = -5;
            EXPECT_EQ(S_OK, f.sp->GetIntParam(c.id, &n));
            EXPECT_EQ(c.readBack, n) << c.id;
        }
    }
    // Id 7 only acts: a get does not know it.
    int n = -5;
    EXPECT_EQ(S_OK, f.sp->GetIntParam(7, &n));
    // The get answers S_OK for the unknown id but writes nothing, so the start value survives.
    EXPECT_EQ(-5, n);
    EXPECT_EQ("Unknown integer parameter", LastError());
}

TEST(QVGLCtrlContext, DoublesRangeChecked)
{
    Fixture f;
    const char* kDev = "Values for DeviationFactor must be in range [0.001, 1000.0]";
    const char* kTol = "Values for PointLocationTolerance must be in range [0.0, 100.0]";
    const struct {
        int id;
        double value;
        HRESULT hr;
        const char* message;
    } cases[] = {
        {0, 0.0005, DISP_E_PARAMNOTOPTIONAL, kDev}, {0, 1000.0, S_OK, ""},  {0, 0.001 - 1e-11, S_OK, ""},
        {0, 1000.1, DISP_E_PARAMNOTOPTIONAL, kDev},  {0, NAN, DISP_E_PARAMNOTOPTIONAL, kDev},
        {1, 100.0, S_OK, ""},                        {1, -0.5, DISP_E_PARAMNOTOPTIONAL, kTol},
        {1, 0.0, S_OK, ""},                          {2, 1.0, S_OK, "Unknown Double parameter"},
    };
    // The value 0.001 - 1e-11 is taken, so the lower bound allows a tiny shortfall. NAN must be
    // refused too, although every ordered comparison with it is false and a test for "below or
    // above" would let it pass.
    for (const auto& c : cases) {
        // Without this, the 1000.0 stored by the second row would still be there when the refused
        // 1000.1 is expected to have left nothing.
        f.host.doubles.erase(c.id);
        EXPECT_EQ(c.hr, f.sp->SetDoubleParam(c.id, c.value)) << c.id << " " << c.value;
        // The messages are not cleared between rows. A good value right after a refused one
        // expects an empty text, so the set itself must not leave the earlier message as the last
        // one.
        EXPECT_EQ(c.message, LastError()) << c.id << " " << c.value;
        if (c.hr == S_OK && !*c.message) {
            double d = -5;
            EXPECT_EQ(S_OK, f.sp->GetDoubleParam(c.id, &d));
            // The comparison is exact: a value just under the bound is stored as given and not
            // moved up to 0.001.
            EXPECT_EQ(c.value, d);
        } else {
            // This branch also covers the unknown id 2, which answers S_OK and must still not
            // reach the host.
            EXPECT_EQ(0u, f.host.doubles.count(c.id)) << c.id << " " << c.value;
        }
    }
    EXPECT_EQ(S_OK, f.sp->GetDoubleParam(0, nullptr));
}

TEST(QVGLCtrlContext, DeviationFactorWithoutSceneIsMinusOne)
{
    Fixture f(false);
    double d = 0;
    EXPECT_EQ(S_OK, f.sp->GetDoubleParam(0, &d));
    // With no host to ask, the get succeeds and answers the constant instead of leaving d at 0.
    EXPECT_EQ(QVGLCtrlContext::kNoDeviationFactor, d);
}

TEST(QVGLCtrlContext, Booleans)
{
    Fixture f;
    // The context's own flags start off and keep what is set; any non-zero low word is true.
    for (int id : {2, 7, 8, 10}) {
        // 5 is neither of the two VARIANT_BOOL values, so the comparison fails if the get leaves b
        // alone.
        VARIANT_BOOL b = 5;
        EXPECT_EQ(S_OK, f.sp->GetBoolParam(id, &b));
        EXPECT_EQ(VARIANT_FALSE, b) << id;
        // 0x0100 has a zero low byte, so code that narrowed the value to a byte would take it for
        // false. The get then answers the regular VARIANT_TRUE, not the number passed in.
        EXPECT_EQ(S_OK, f.sp->SetBoolParam(id, 0x0100));
        f.sp->GetBoolParam(id, &b);
        EXPECT_EQ(VARIANT_TRUE, b) << id;
    }
    EXPECT_TRUE(f.context.GetClosedSurfaceHint());
    // These four flags are kept in the context, so none of the sets may have arrived at the host.
    EXPECT_EQ(0, f.host.nCalls);
    // Ids whose get or set is not known: message, success, nothing changed.
    const struct {
        int id;
        bool bGet;
    } unknown[] = {{9, true}, {9, false}, {11, true}, {12, false}, {24, true}, {-1, false}};
    // Knowing an id can differ between get and set: 9 is unknown to both, while the get of 11 is
    // unknown although its set is passed on further down. 24 and -1 lie just outside the valid
    // ids.
    for (const auto& u : unknown) {
        theState.ClearMessages();
        VARIANT_BOOL b = 5;
        EXPECT_EQ(S_OK, u.bGet ? f.sp->GetBoolParam(u.id, &b) : f.sp->SetBoolParam(u.id, VARIANT_TRUE));
        EXPECT_EQ("Unknown Boolean parameter", LastError()) << u.id;
        EXPECT_EQ(5, b);
    }
    EXPECT_EQ(0, f.host.nCalls);
    // Settings elsewhere go to the host; one not there reads false.
    f.host.bools[21] = true;
    VARIANT_BOOL b = 0;
    EXPECT_EQ(S_OK, f.sp->GetBoolParam(21, &b));
    EXPECT_EQ(VARIANT_TRUE, b);
    // b still holds VARIANT_TRUE from the get before, so the false that follows must have been
    // written by this call.
    EXPECT_EQ(S_OK, f.sp->GetBoolParam(1, &b));
    EXPECT_EQ(VARIANT_FALSE, b);
    EXPECT_EQ(S_OK, f.sp->SetBoolParam(11, VARIANT_TRUE));
    EXPECT_TRUE(f.host.bools[11]);
    EXPECT_EQ(S_OK, f.sp->GetBoolParam(3, nullptr));
}

TEST(QVGLCtrlContext, Strings)
{
    Fixture f;
    // The units text is global and the fixture does not reset it, so the test saves it here and
    // restores it at the end.
    const CString sUnitsBefore = theStatePlexim.m_sUnits;
    char units[] = "mm";
    EXPECT_EQ(S_OK, f.sp->SetStringParam(0, units));
    BSTR s = nullptr;
    EXPECT_EQ(S_OK, f.sp->GetStringParam(0, &s));
    EXPECT_EQ("mm", platform::Utf8FromBSTR(s));
    SysFreeString(s);
    const struct {
        int id;
        const char* text;
        HRESULT hr;
    } cases[] = {{1, "abcd", DISP_E_PARAMNOTOPTIONAL}, {1, nullptr, DISP_E_PARAMNOTOPTIONAL}, {1, "abcde", S_OK},
                 {2, "", DISP_E_PARAMNOTOPTIONAL},     {2, nullptr, DISP_E_PARAMNOTOPTIONAL}, {2, "qv", S_OK}};
    // The shortest text taken for id 1 has five characters: "abcd" is refused and "abcde" stored.
    // Id 2 refuses only an empty or null text.
    for (const auto& c : cases) {
        f.host.strings.erase(c.id);
        // The interface takes a non-const LPSTR, hence the cast; the rows point at string
        // literals, which must not be written through it.
        EXPECT_EQ(c.hr, f.sp->SetStringParam(c.id, const_cast<LPSTR>(c.text))) << c.id;
        EXPECT_EQ(c.hr == S_OK, f.host.strings.count(c.id) == 1) << c.id;
    }
    char x[] = "x";
    EXPECT_EQ(S_OK, f.sp->SetStringParam(3, x));
    EXPECT_EQ("Unknown string parameter", LastError());
    EXPECT_EQ(DISP_E_PARAMNOTOPTIONAL, f.sp->GetStringParam(0, nullptr));
    theStatePlexim.m_sUnits = sUnitsBefore;
}

TEST(QVGLCtrlContext, SubContextIsMadeOnceWithFourTrueBooleans)
{
    Fixture f;
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(S_OK, f.sp->GetParam(0, &v));
    ASSERT_EQ(VT_UNKNOWN, v.vt);
    // spSub is declared after the fixture, so it is released while the context that made the
    // object still exists.
    CComPtr<IWQContext> spSub;
    ASSERT_EQ(S_OK, v.punkVal->QueryInterface(IID_IWQContext, reinterpret_cast<void**>(spSub.Receive())));
    int count = 0;
    spSub->GetParamCount(eWQTypeBool, &count);
    EXPECT_EQ(4, count);
    for (int i = 0; i < 4; ++i) {
        // Starting from false shows that the true was written by the get.
        VARIANT_BOOL b = 0;
        spSub->GetBoolParam(i, &b);
        EXPECT_EQ(VARIANT_TRUE, b) << i;
    }
    VARIANT_BOOL b = 0;
    spSub->GetBoolParam(4, &b);
    EXPECT_EQ("Unknown Boolean parameter", LastError());
    VARIANT v2;
    VariantInit(&v2);
    f.sp->GetParam(0, &v2);
    // A second get must hand out the object made by the first one, not another.
    EXPECT_EQ(v.punkVal, v2.punkVal);
    // Each GetParam gave its variant a reference of its own, so the one object is released twice;
    // spSub still holds a third.
    v.punkVal->Release();
    v2.punkVal->Release();
    EXPECT_EQ(S_OK, f.sp->GetParam(1, &v2));
    EXPECT_EQ("Unknown parameter id", LastError());
    EXPECT_EQ(kNotImplemented, f.sp->SetParam(0, &v));
}

TEST(QVGLCtrlContext, ColoursClampAndIndex)
{
    Fixture f(false);
    float r = -1, g = -1, b = -1, a = -7;
    EXPECT_EQ(S_OK, f.sp2->GetColorParam(0, &r, &g, &b, &a));
    EXPECT_FLOAT_EQ(1.0f, r);
    EXPECT_FLOAT_EQ(125.0f / 255.0f, g);
    EXPECT_FLOAT_EQ(0.0f, b);
    // The display colour has no alpha, so the get succeeds and leaves the caller's value as it
    // was.
    EXPECT_EQ(-7, a);
    // Out-of-range components are clamped, not wrapped (1.5 × 255 would wrap to 127 in a byte).
    EXPECT_EQ(S_OK, f.sp2->SetColorParam(0, 1.5f, -0.2f, 0.5f, 1.0f));
    f.sp2->GetColorParam(0, &r, &g, &b, nullptr);
    EXPECT_FLOAT_EQ(1.0f, r);
    EXPECT_FLOAT_EQ(0.0f, g);
    // 0.5 × 255 is 127.5 and is stored as the byte 127, so the fraction is cut off and the get
    // answers slightly less than was set.
    EXPECT_FLOAT_EQ(127.0f / 255.0f, b);
    for (int id : {5, -1}) {
        EXPECT_EQ(DISP_E_BADINDEX, f.sp2->GetColorParam(id, &r, &g, &b, &a));
        EXPECT_EQ(DISP_E_BADINDEX, f.sp2->SetColorParam(id, 0, 0, 0, 0));
    }
    // Id 1 is a valid index whose colour is kept outside the context. Without a host the answer is
    // E_UNEXPECTED, distinct from the bad index above.
    EXPECT_EQ(E_UNEXPECTED, f.sp2->GetColorParam(1, &r, &g, &b, &a));
    EXPECT_EQ(E_UNEXPECTED, f.sp2->SetColorParam(1, 0, 0, 0, 0));
}

TEST(QVGLCtrlContext, ColoursElsewhereGoToTheHost)
{
    Fixture f;
    EXPECT_EQ(S_OK, f.sp2->SetColorParam(1, 0.1f, 0.2f, 0.3f, 0.4f));
    float r = 0, g = 0, b = 0, a = 0;
    EXPECT_EQ(S_OK, f.sp2->GetColorParam(1, &r, &g, &b, &a));
    // Unlike colour 0, this colour carries its alpha all the way to the host and back.
    EXPECT_FLOAT_EQ(0.4f, a);
    // With a 2D view context (the host answers colour 0), its colour is reported.
    f.host.colors[0] = {0.25f, 0.5f, 0.75f, 1.0f};
    // Null components are skipped, and the others are still filled.
    f.sp2->GetColorParam(0, &r, nullptr, &b, nullptr);
    EXPECT_FLOAT_EQ(0.25f, r);
    EXPECT_FLOAT_EQ(0.75f, b);
}

TEST(QVGLCtrlContext, IdentityAndCounts)
{
    Fixture f;
    // The fixture's two pointers are already counted in this base, so only the references taken
    // below change the number.
    const ULONG nBase = f.owner.GetRefCount();
    // The pointer starts out non-null to show that a refused query sets it to null.
    void* pv = &f;
    EXPECT_EQ(E_NOINTERFACE, f.sp->QueryInterface(IID_IWQContext2, &pv));
    EXPECT_EQ(nullptr, pv);
    CComPtr<IWQContext> spFrom2;
    EXPECT_EQ(S_OK, f.sp2->QueryInterface(IID_IWQContext, reinterpret_cast<void**>(spFrom2.Receive())));
    EXPECT_EQ(f.sp.p, spFrom2.p);
    CComPtr<IUnknown> spUnk1, spUnk2;
    f.sp->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(spUnk1.Receive()));
    f.sp2->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(spUnk2.Receive()));
    // COM requires one identity per object: asking either interface for IUnknown must give the
    // same pointer.
    EXPECT_EQ(spUnk1.p, spUnk2.p);
    CComPtr<IWQContext2> sp2Again;
    EXPECT_EQ(S_OK, f.sp2->QueryInterface(IID_IWQContext2, reinterpret_cast<void**>(sp2Again.Receive())));
    EXPECT_EQ(f.sp2.p, sp2Again.p);
    // The four are spFrom2, spUnk1, spUnk2 and sp2Again. The refused query at the top must not
    // have added a reference.
    EXPECT_EQ(nBase + 4, f.owner.GetRefCount());
    spFrom2.Release();
    spUnk1.Release();
    spUnk2.Release();
    sp2Again.Release();
    EXPECT_EQ(nBase, f.owner.GetRefCount());
    EXPECT_EQ(DISP_E_PARAMNOTOPTIONAL, f.sp->QueryInterface(IID_IUnknown, nullptr));
    EXPECT_EQ(DISP_E_PARAMNOTOPTIONAL, f.sp2->QueryInterface(IID_IUnknown, nullptr));
}

TEST(QVGLCtrlContext, WithoutOwnerCountsAreInert)
{
    Fixture f(false);
    // Without an owner there is nothing to count on, so both calls answer 0. The Release must not
    // destroy the context either, because it is a plain member of the fixture.
    EXPECT_EQ(0u, f.sp->AddRef());
    EXPECT_EQ(0u, f.sp2->Release());
}

// Every method with nulls, bad ids and an odd variant: the error answer and no change.
TEST(QVGLCtrlContext, HostileHost)
{
    Fixture f;
    // Null is not treated alike by all getters: this integer and the strings refuse it, while the
    // other calls below answer S_OK and write nothing.
    EXPECT_EQ(DISP_E_PARAMNOTOPTIONAL, f.sp->GetIntParam(1, nullptr));
    EXPECT_EQ(S_OK, f.sp->GetIntParam(0, nullptr));
    EXPECT_EQ(S_OK, f.sp->GetDoubleParam(1, nullptr));
    EXPECT_EQ(S_OK, f.sp->GetBoolParam(2, nullptr));
    EXPECT_EQ(DISP_E_PARAMNOTOPTIONAL, f.sp->GetStringParam(1, nullptr));
    EXPECT_EQ(S_OK, f.sp->GetParam(0, nullptr));
    EXPECT_EQ(S_OK, f.sp->SetStringParam(0, nullptr));
    EXPECT_EQ(S_OK, f.sp2->GetColorParam(0, nullptr, nullptr, nullptr, nullptr));
    VARIANT wrong;
    VariantInit(&wrong);
    wrong.vt = VT_BSTR;
    EXPECT_EQ(kNotImplemented, f.sp->SetParam(0, &wrong));
    EXPECT_EQ(kNotImplemented, f.sp->SetParam(0, nullptr));
    // Ids this far out would leave any table if used as an index. The setters answer S_OK for
    // them, and only the colour reports a bad index.
    for (int id : {-100000, 1 << 30}) {
        EXPECT_EQ(S_OK, f.sp->SetIntParam(id, 1));
        EXPECT_EQ(S_OK, f.sp->SetDoubleParam(id, 1));
        EXPECT_EQ(S_OK, f.sp->SetBoolParam(id, 1));
        EXPECT_EQ(S_OK, f.sp->SetStringParam(id, nullptr));
        EXPECT_EQ(DISP_E_BADINDEX, f.sp2->SetColorParam(id, 1, 1, 1, 1));
    }
    EXPECT_EQ(0, f.host.nCalls);
    int n = 0;
    f.sp->GetIntParam(1, &n);
    // The digits are still the default, so none of the calls above changed them by accident.
    EXPECT_EQ(PleximState::kDefaultDigits, n);
}

}  // namespace
}  // namespace ZQ
