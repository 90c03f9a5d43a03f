// The generic parameter holder, through its IWQContext alone.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <string>

#include "control/core/params/WQContext.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/control/core/params/ParamTestSupport.h"

namespace ZQ {
namespace {

using namespace paramtest;

// The holder as the control's context makes it for its variant parameter: four booleans, all true.
struct Holder {
    // Member order matters: members are destroyed in reverse, so sp gives back its reference while
    // the context, and the owner that counts it, still exist.
    Owner owner;
    WQContext context{&owner};
    CComPtr<IWQContext> sp;
    Holder()
    {
        context.SetParamCount(eWQTypeBool, WQContext::kBoolCapacity);
        for (int i = 0; i < WQContext::kBoolCapacity; ++i)
            context.SetBool(i, true);
        // The reference handed out here belongs to sp, so a count read from the owner after
        // construction already includes it.
        EXPECT_EQ(S_OK, context.QueryInterface(IID_IWQContext, reinterpret_cast<void**>(sp.Receive())));
    }
};

// Type eWQTypeNULL asks for the total over the kinds: 3 doubles + 4 booleans + 2 colours = 9. A
// kind whose count was never set, such as strings, answers 0.
TEST(WQContext, CountsPerTypeAndTotal)
{
    Holder h;
    h.context.SetParamCount(eWQTypeDouble, 3);
    h.context.SetParamCount(eWQTypeColor, 2);
    const struct {
        int type;
        HRESULT hr;
        int count;
    } cases[] = {
        {eWQTypeNULL, S_OK, 9}, {eWQTypeDouble, S_OK, 3}, {eWQTypeBool, S_OK, 4}, {eWQTypeColor, S_OK, 2},
        {eWQTypeString, S_OK, 0}, {9, DISP_E_PARAMNOTOPTIONAL, -7}, {-1, DISP_E_PARAMNOTOPTIONAL, -7},
    };
    for (const auto& c : cases) {
        // The value -7 can't be a real count. Set anew for each row, it shows that an unknown type
        // (9 or -1) fails without writing the output.
        int count = -7;
        EXPECT_EQ(c.hr, h.sp->GetParamCount(static_cast<EWQType>(c.type), &count)) << c.type;
        EXPECT_EQ(c.count, count) << c.type;
    }
    EXPECT_EQ(DISP_E_PARAMNOTOPTIONAL, h.sp->GetParamCount(eWQTypeBool, nullptr));
}

// Asking for 200 booleans leaves the count at kBoolCapacity, so that position is the first one
// past the end. Reading it still returns S_OK; the failure shows only in the unchanged output and
// in the message.
TEST(WQContext, BoolCountAboveStorageIsCapped)
{
    Holder h;
    h.context.SetParamCount(eWQTypeBool, 200);
    int count = 0;
    h.sp->GetParamCount(eWQTypeBool, &count);
    EXPECT_EQ(WQContext::kBoolCapacity, count);
    VARIANT_BOOL b = 5;
    theState.ClearMessages();
    EXPECT_EQ(S_OK, h.sp->GetBoolParam(WQContext::kBoolCapacity, &b));
    EXPECT_EQ(5, b);
    EXPECT_EQ("Unknown Boolean parameter", LastError());
}

TEST(WQContext, BooleansGetSetAndUnknownPositions)
{
    Holder h;
    for (int i = 0; i < WQContext::kBoolCapacity; ++i) {
        VARIANT_BOOL b = 0;
        EXPECT_EQ(S_OK, h.sp->GetBoolParam(i, &b));
        EXPECT_EQ(VARIANT_TRUE, b) << i;
    }
    // Any non-zero low word sets true; a high word alone is false.
    const struct {
        // Whatever is stored reads back as exactly VARIANT_TRUE or VARIANT_FALSE, so 1 comes back
        // as -1. The value 0x0100 has an empty low byte and must still count as true, which a test
        // of one byte would miss.
        VARIANT_BOOL set;
        VARIANT_BOOL read;
    } sets[] = {{0, VARIANT_FALSE}, {1, VARIANT_TRUE}, {VARIANT_TRUE, VARIANT_TRUE}, {0x0100, VARIANT_TRUE}};
    for (const auto& s : sets) {
        EXPECT_EQ(S_OK, h.sp->SetBoolParam(2, s.set));
        // 7 is neither of the two boolean values, so a match proves that the getter wrote b.
        VARIANT_BOOL b = 7;
        h.sp->GetBoolParam(2, &b);
        EXPECT_EQ(s.read, b) << s.set;
    }
    // One position below the range, the first one past the four booleans, and one far outside.
    for (int bad : {-1, 4, 1000}) {
        theState.ClearMessages();
        VARIANT_BOOL b = 7;
        EXPECT_EQ(S_OK, h.sp->GetBoolParam(bad, &b));
        EXPECT_EQ(7, b);
        EXPECT_EQ("Unknown Boolean parameter", LastError());
        // Cleared again between the two calls, so the setter must report its own message and can't
        // pass on the getter's.
        theState.ClearMessages();
        EXPECT_EQ(S_OK, h.sp->SetBoolParam(bad, VARIANT_FALSE));
        EXPECT_EQ("Unknown Boolean parameter", LastError());
    }
    // A null output asks for nothing, and leaves no stale message behind.
    theState.PushError("stale");
    EXPECT_EQ(S_OK, h.sp->GetBoolParam(0, nullptr));
    EXPECT_TRUE(theState.GetErrors().empty());
}

// Integers differ from the other kinds: their calls return S_OK and report an unknown parameter,
// while doubles, strings and the generic pair return kNotImplemented. In both cases the caller's
// output keeps its value.
TEST(WQContext, OtherKindsAreUnknownOrNotImplemented)
{
    Holder h;
    int n = 3;
    theState.ClearMessages();
    EXPECT_EQ(S_OK, h.sp->GetIntParam(0, &n));
    EXPECT_EQ(3, n);
    EXPECT_EQ("Unknown integer parameter", LastError());
    EXPECT_EQ(S_OK, h.sp->SetIntParam(0, 1));
    double d = 2.5;
    EXPECT_EQ(kNotImplemented, h.sp->GetDoubleParam(0, &d));
    EXPECT_EQ(2.5, d);
    EXPECT_EQ(kNotImplemented, h.sp->SetDoubleParam(0, 1.0));
    BSTR s = nullptr;
    EXPECT_EQ(kNotImplemented, h.sp->GetStringParam(0, &s));
    EXPECT_EQ(nullptr, s);
    char text[] = "abc";
    EXPECT_EQ(kNotImplemented, h.sp->SetStringParam(0, text));
    EXPECT_EQ(kNotImplemented, h.sp->GetParam(0, nullptr));
    EXPECT_EQ(kNotImplemented, h.sp->SetParam(0, nullptr));
}

// COM identity requires the same IUnknown pointer from each query on one object. The references
// are counted on the owner, so one more interface pointer raises the owner's count by exactly one.
TEST(WQContext, OneIdentityAndCountsOnTheOwner)
{
    Holder h;
    const ULONG nBase = h.owner.GetRefCount();
    CComPtr<IUnknown> spUnk;
    EXPECT_EQ(S_OK, h.sp->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(spUnk.Receive())));
    EXPECT_EQ(static_cast<IUnknown*>(h.sp.p), spUnk.p);
    EXPECT_EQ(nBase + 1, h.owner.GetRefCount());
    // Starts non-null to show that a refused query sets the output to null, as COM demands.
    void* pv = &h;
    EXPECT_EQ(E_NOINTERFACE, spUnk->QueryInterface(IID_IWQContext2, &pv));
    EXPECT_EQ(nullptr, pv);
    EXPECT_EQ(DISP_E_PARAMNOTOPTIONAL, spUnk->QueryInterface(IID_IWQContext, nullptr));
    spUnk.Release();
    EXPECT_EQ(nBase, h.owner.GetRefCount());
}

// With no owner to count on, AddRef and Release both return 0 and nothing is destroyed. The
// context can therefore live on the stack: the query and the AddRef are matched by two releases,
// and the object still ends with its scope.
TEST(WQContext, WithoutOwnerCountsAreInert)
{
    WQContext context(nullptr);
    IWQContext* p = nullptr;
    EXPECT_EQ(S_OK, context.QueryInterface(IID_IWQContext, reinterpret_cast<void**>(&p)));
    EXPECT_EQ(0u, p->AddRef());
    EXPECT_EQ(0u, p->Release());
    EXPECT_EQ(0u, p->Release());
}

}  // namespace
}  // namespace ZQ
