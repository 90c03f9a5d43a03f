// The frame wrapper driven only through its interfaces, as a host would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/primitives/Frame2D.h"
#include "geometry2d/primitives/Frame2dOI.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/Lineal2dOI.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/ObjectZqOI.h"
#include "siblings/wqcore32/RefObj.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::Query;
using comtest::RefCount;

// The caller owns the reference taken by the query. A failed query is reported but does not stop
// the test, and the result is then null.
IFrame2d_ZQ* NewFrame()
{
    IFrame2d_ZQ* p = nullptr;
    EXPECT_EQ(Query(new Frame2dOI, IID_IFrame2d_ZQ, &p), S_OK);
    return p;
}

::testing::AssertionResult Is(const ZQ2D& v, double x, double y)
{
    // Both comparisons must hold, so a NaN coordinate counts as a mismatch.
    if (std::fabs(v.x[0] - x) < 1e-12 && std::fabs(v.x[1] - y) < 1e-12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << v.x[0] << ", " << v.x[1] << ") is not (" << x << ", " << y << ")";
}

TEST(Frame2dOI, AxesAndTheirRefusals)
{
    Held<IFrame2d_ZQ> frame(NewFrame());
    // The y direction is given with length 2 and comes back as (0, 1). The x axis is that
    // direction turned back by a quarter, (1, 0).
    ZQ2D v{0.0, 2.0};
    EXPECT_EQ(frame->SetYDirection(&v), S_OK);
    EXPECT_EQ(frame->GetXDirection(&v), S_OK);
    EXPECT_TRUE(Is(v, 1.0, 0.0));
    EXPECT_EQ(frame->GetYDirection(&v), S_OK);
    EXPECT_TRUE(Is(v, 0.0, 1.0));

    v = {0.0, 3.0};
    EXPECT_EQ(frame->SetXDirection(&v), S_OK);
    // A vector of length 1e-9 is too short to give a direction. It is refused with the same code
    // as a null pointer.
    ZQ2D tiny{1e-9, 0.0};
    EXPECT_EQ(frame->SetXDirection(&tiny), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(frame->SetYDirection(&tiny), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(frame->GetXDirection(&v), S_OK);
    EXPECT_TRUE(Is(v, 0.0, 1.0)) << "a refused direction leaves the frame";
    EXPECT_EQ(frame->GetYDirection(&v), S_OK);
    EXPECT_TRUE(Is(v, -1.0, 0.0));

    ZQ2D origin{1.0, 2.0};
    ZQ2D zero{0.0, 0.0};
    // The origin is valid here and the direction is not, so the refusal must come before the
    // origin is stored.
    EXPECT_EQ(frame->Init(&origin, &zero), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(frame->GetOrigin(&v), S_OK);
    EXPECT_TRUE(Is(v, 0.0, 0.0)) << "nothing of a refused Init is kept";
    ZQ2D dirX{2.0, 0.0};
    EXPECT_EQ(frame->Init(&origin, &dirX), S_OK);
    EXPECT_EQ(frame->GetOrigin(&v), S_OK);
    EXPECT_TRUE(Is(v, 1.0, 2.0));

    // The calls run while the list is built, before the first check. The last one pairs a null
    // origin with a valid direction, so one missing argument is enough for a refusal.
    for (HRESULT hr : {frame->GetOrigin(nullptr), frame->SetOrigin(nullptr), frame->GetXDirection(nullptr),
                       frame->SetXDirection(nullptr), frame->GetYDirection(nullptr), frame->SetYDirection(nullptr),
                       frame->Translate(nullptr), frame->ToLocal(nullptr), frame->ToGlobal(nullptr),
                       frame->ToLocalVector(nullptr), frame->ToGlobalVector(nullptr), frame->Copy(nullptr),
                       frame->ToLocalFrame(nullptr), frame->ToGlobalLine(nullptr), frame->Init(nullptr, &dirX)})
        EXPECT_EQ(hr, DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(frame->Invert(), E_NOTIMPL);
}

TEST(Frame2dOI, TransformsOfPointsAndVectors)
{
    Held<IFrame2d_ZQ> frame(NewFrame());
    // The turn is about the frame's own origin, which stays at (1, 1). Local (1, 0) then lies one
    // step along (0, 1), at (1, 2).
    EXPECT_EQ(frame->Translate1(1.0, 1.0), S_OK);
    EXPECT_EQ(frame->Rotate(M_PI / 2.0), S_OK);
    ZQ2D p{1.0, 0.0};
    EXPECT_EQ(frame->ToGlobal(&p), S_OK);
    EXPECT_TRUE(Is(p, 1.0, 2.0));
    EXPECT_EQ(frame->ToLocal(&p), S_OK);
    EXPECT_TRUE(Is(p, 1.0, 0.0));
    ZQ2D v{1.0, 0.0};
    EXPECT_EQ(frame->ToGlobalVector(&v), S_OK);
    EXPECT_TRUE(Is(v, 0.0, 1.0));
    EXPECT_EQ(frame->ToLocalVector(&v), S_OK);
    EXPECT_TRUE(Is(v, 1.0, 0.0));
    // The x axis points along (0, 1), so the origin goes from (1, 1) to (1, 2); a step in global
    // coordinates would have ended at (2, 1).
    ZQ2D step{1.0, 0.0};
    EXPECT_EQ(frame->Translate(&step), S_OK) << "a step in local coordinates";
    EXPECT_EQ(frame->GetOrigin(&p), S_OK);
    EXPECT_TRUE(Is(p, 1.0, 2.0));

    // Starting from 7, which is neither boolean value, shows that the call writes its answer.
    VARIANT_BOOL bIdentity = 7;
    EXPECT_EQ(frame->IsIdentity(1e-9, &bIdentity), S_OK);
    EXPECT_EQ(bIdentity, VARIANT_FALSE);
    EXPECT_EQ(frame->ResetOrientation(), S_OK);
    EXPECT_EQ(frame->GetXDirection(&v), S_OK);
    EXPECT_TRUE(Is(v, 1.0, 0.0));
    EXPECT_EQ(frame->Reset(), S_OK);
    EXPECT_EQ(frame->IsIdentity(1e-9, &bIdentity), S_OK);
    EXPECT_EQ(bIdentity, VARIANT_TRUE) << "a boolean answer, not 1";
    // A null result pointer is accepted here, unlike the null arguments of the getters and
    // setters.
    EXPECT_EQ(frame->IsIdentity(1e-9, nullptr), S_OK);
}

TEST(Frame2dOI, FramesCopyClonesAndTransformEachOther)
{
    Held<IFrame2d_ZQ> frame(NewFrame());
    Held<IFrame2d_ZQ> other(NewFrame());
    EXPECT_EQ(other->Translate1(3.0, 0.0), S_OK);
    EXPECT_EQ(frame->Translate1(1.0, 0.0), S_OK);
    // The argument is rewritten in place: an origin at x = 3 seen from a frame at x = 1 is at x =
    // 2. ToGlobalFrame then undoes this.
    EXPECT_EQ(frame->ToLocalFrame(other.get()), S_OK);
    ZQ2D v{};
    EXPECT_EQ(other->GetOrigin(&v), S_OK);
    EXPECT_TRUE(Is(v, 2.0, 0.0));
    EXPECT_EQ(frame->ToGlobalFrame(other.get()), S_OK);
    EXPECT_EQ(other->GetOrigin(&v), S_OK);
    EXPECT_TRUE(Is(v, 3.0, 0.0));

    Held<IFrame2d_ZQ> clone;
    ASSERT_EQ(frame->Clone(clone.out()), S_OK);
    // The clone comes with a single reference, which belongs to the caller.
    EXPECT_EQ(RefCount(clone.get()), 1u);
    EXPECT_EQ(clone->GetOrigin(&v), S_OK);
    EXPECT_TRUE(Is(v, 1.0, 0.0));
    // Copy takes over the values of the other frame, x = 3, while the clone made earlier must stay
    // at x = 1.
    EXPECT_EQ(frame->Copy(other.get()), S_OK);
    EXPECT_EQ(frame->GetOrigin(&v), S_OK);
    EXPECT_TRUE(Is(v, 3.0, 0.0));
    EXPECT_EQ(clone->GetOrigin(&v), S_OK);
    EXPECT_TRUE(Is(v, 1.0, 0.0)) << "the clone owns its own frame";
    // Asking for a clone without a place to put it is not an error.
    EXPECT_EQ(frame->Clone(nullptr), S_OK);

    // A line is no frame.
    auto* pLine = new Lineal2dOI(true);
    Held<ILine2d_ZQ> line;
    ASSERT_EQ(Query(pLine, IID_ILine2d_ZQ, line.out()), S_OK);
    // The cast gives the line a frame's static type, so the refusal can come only from asking the
    // object what it is.
    EXPECT_EQ(frame->Copy(reinterpret_cast<IFrame2d_ZQ*>(line.get())), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(frame->ToLocalFrame(reinterpret_cast<IFrame2d_ZQ*>(line.get())), DISP_E_PARAMNOTOPTIONAL);
}

TEST(Frame2dOI, ToGlobalLineTransformsALineWrapperInPlace)
{
    Held<IFrame2d_ZQ> frame(NewFrame());
    EXPECT_EQ(frame->Translate1(0.0, 2.0), S_OK);
    auto* pLineWrapper = new Lineal2dOI(true);
    Held<ILine2d_ZQ> line;
    ASSERT_EQ(Query(pLineWrapper, IID_ILine2d_ZQ, line.out()), S_OK);
    // The line starts at (1, 0), and the frame's shift by (0, 2) takes its origin to (1, 2). The
    // same wrapper is changed and then changed back.
    ZQ2D origin{1.0, 0.0}, dir{1.0, 0.0};
    ASSERT_EQ(line->Init(&origin, &dir), S_OK);
    EXPECT_EQ(frame->ToGlobalLine(line.get()), S_OK);
    ZQ2D v{};
    EXPECT_EQ(line->GetOrigin(&v), S_OK);
    EXPECT_TRUE(Is(v, 1.0, 2.0));
    EXPECT_EQ(frame->ToLocalLine(line.get()), S_OK);
    EXPECT_EQ(line->GetOrigin(&v), S_OK);
    EXPECT_TRUE(Is(v, 1.0, 0.0));

    // An object that answers neither IObject_ZQ nor the internal identifier.
    auto* pStranger = new Frame2dOI;
    Held<IFrame2d_ZQ> stranger;
    ASSERT_EQ(Query(pStranger, IID_IFrame2d_ZQ, stranger.out()), S_OK);
    // It lives on the stack, so the reference calls return a fixed 1 and free nothing. The cast
    // below works because a COM interface begins with the three IUnknown methods, and the refused
    // query must keep the callee from going further.
    struct Opaque : IUnknown {
        HRESULT QueryInterface(REFIID, void** ppv) override
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
    } opaque;
    EXPECT_EQ(frame->ToGlobalLine(reinterpret_cast<ILine2d_ZQ*>(&opaque)), DISP_E_PARAMNOTOPTIONAL);
}

// A 2D line of another library: it names its kind and transforms itself with the frame it is given.
class ForeignLine : public ObjectZQ {
public:
    // IUnknown and IObject_ZQ share one answer; other identifiers go to the base class.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (riid == IID_IObject_ZQ || riid == IID_IUnknown)
            return QueryObjectZq(ppvObject);
        return ObjectZQ::QueryInterface(riid, ppvObject);
    }
    // Operations arrive by name and exchange their data through the dictionary. The type question
    // writes an answer into it, while a transformation reads the frame from it and returns false
    // if there is none.
    bool Execute(char* pszOperation, Dictionary* pContext) override
    {
        if (std::strcmp(pszOperation, Frame2dOI::kOpGetOiType) == 0) {
            pContext->SetString(Frame2dOI::kOiTypeEntry, m_pszType);
            return true;
        }
        // The dictionary hands out an untyped pointer, so the entry must have been stored as a
        // Frame2D for this cast to hold.
        auto* pFrame = static_cast<Frame2D*>(pContext->GetPointer(Frame2dOI::kFrameEntry));
        if (!pFrame)
            return false;
        // An operation other than kOpToGlobal is taken as the conversion to local coordinates.
        if (std::strcmp(pszOperation, Frame2dOI::kOpToGlobal) == 0)
            pFrame->ToGlobal(m_line);
        else
            pFrame->ToLocal(m_line);
        return true;
    }

    Lineal2D m_line{Point2D(0.0, 0.0), Point2D(1.0, 0.0)};
    // Replaceable, so that a test can let the same object claim another kind.
    const char* m_pszType = Frame2dOI::kOiTypeLine;
};

TEST(Frame2dOI, ALineOfAnotherLibraryTransformsItself)
{
    Held<IFrame2d_ZQ> frame(NewFrame());
    EXPECT_EQ(frame->Translate1(5.0, 0.0), S_OK);
    // The raw pointer gives access to the line and the count; it stays valid as long as the held
    // interface keeps its reference.
    auto* pForeign = new ForeignLine;
    Held<IObject_ZQ> foreign;
    ASSERT_EQ(pForeign->QueryObjectZq(foreign.outv()), S_OK);
    EXPECT_EQ(frame->ToGlobalLine(reinterpret_cast<ILine2d_ZQ*>(foreign.get())), S_OK);
    // The origin moved from 0 to 5, so the frame reached the line through Execute.
    EXPECT_EQ(pForeign->m_line.m_origin.m_x, 5.0);
    EXPECT_EQ(pForeign->GetRefCount(), 1u) << "the frame gives back what it asked for";

    // Not a line: it is not transformed, and without the internal identifier it is refused.
    pForeign->m_pszType = "Geom2d_CircleOI";
    EXPECT_EQ(frame->ToLocalLine(reinterpret_cast<ILine2d_ZQ*>(foreign.get())), DISP_E_PARAMNOTOPTIONAL);
    // A conversion to local coordinates would have brought the origin back to 0.
    EXPECT_EQ(pForeign->m_line.m_origin.m_x, 5.0);
    EXPECT_EQ(pForeign->GetRefCount(), 1u);
}

TEST(Frame2dOI, ObjectInterfaceComparesWithATolerance)
{
    Held<IFrame2d_ZQ> frame(NewFrame());
    Held<IFrame2d_ZQ> other(NewFrame());
    // The offset of 1e-9 lies between the two outcomes tested below: a difference without a
    // filter, and equal under a tolerance of 1e-6.
    EXPECT_EQ(other->Translate1(1e-9, 0.0), S_OK);
    Held<IObject_ZQ> object;
    ASSERT_EQ(Query(frame.get(), IID_IObject_ZQ, object.out()), S_OK);
    Held<IObject_ZQ> again;
    ASSERT_EQ(Query(frame.get(), IID_IObject_ZQ, again.out()), S_OK);
    EXPECT_EQ(object.get(), again.get()) << "one object interface, not a new object per query";
    EXPECT_EQ(Identity(object.get()), Identity(frame.get()));
    Held<IObject_ZQ> otherObject;
    ASSERT_EQ(Query(other.get(), IID_IObject_ZQ, otherObject.out()), S_OK);

    // The start value is neither of the first two expected answers, so both must have been
    // written.
    ThreeState_ZQ same = unknownZQ;
    EXPECT_EQ(object->IsSame(otherObject.get(), nullptr, &same), S_OK);
    EXPECT_EQ(same, falseZQ);
    auto* pFilter = new Dictionary;
    Held<IDictionary_ZQ> filter;
    ASSERT_EQ(Query(pFilter, IID_IDictionary_ZQ, filter.out()), S_OK);
    // The cast is needed because the interface takes a non-const string for the entry name.
    ASSERT_EQ(filter->SetDouble(const_cast<LPSTR>(Frame2dOI::kToleranceEntry), 1e-6), S_OK);
    EXPECT_EQ(object->IsSame(otherObject.get(), filter.get(), &same), S_OK);
    EXPECT_EQ(same, trueZQ);
    // Comparing with nothing succeeds as a call but leaves the question open: the answer goes from
    // true back to unknown.
    EXPECT_EQ(object->IsSame(nullptr, filter.get(), &same), S_OK);
    EXPECT_EQ(same, unknownZQ);

    // The copy goes in through the object interface and is read through the frame interface, so
    // both must work on the same frame. The offset is copied exactly, hence the comparison without
    // a tolerance.
    EXPECT_EQ(object->Copy(otherObject.get(), nullptr), S_OK);
    ZQ2D v{};
    EXPECT_EQ(frame->GetOrigin(&v), S_OK);
    EXPECT_EQ(v.x[0], 1e-9);
    Held<IObject_ZQ> clone;
    ASSERT_EQ(object->Clone(clone.out()), S_OK);
    Held<IFrame2d_ZQ> cloneFrame;
    ASSERT_EQ(Query(clone.get(), IID_IFrame2d_ZQ, cloneFrame.out()), S_OK);
    EXPECT_EQ(cloneFrame->GetOrigin(&v), S_OK);
    EXPECT_EQ(v.x[0], 1e-9);
    // The three are frame, object and again, counted together on one object. The clone and the
    // other frame have their own counts.
    EXPECT_EQ(RefCount(frame.get()), 3u);
}

TEST(Frame2dOI, AWrapperOnAFrameLeavesItBehind)
{
    Frame2D frame;
    auto* pWrapper = new Frame2dOI(&frame);
    // A plain pointer, not a Held, so that the result of the last Release can be checked.
    IFrame2d_ZQ* pFrame = nullptr;
    ASSERT_EQ(Query(pWrapper, IID_IFrame2d_ZQ, &pFrame), S_OK);
    EXPECT_EQ(pFrame->Translate1(2.0, 3.0), S_OK);
    void* pIntern = nullptr;
    // The internal identifier yields the wrapper object itself and adds no reference: the single
    // Release below already brings the count to 0.
    ASSERT_EQ(pFrame->QueryInterface(IID_ObjectIntern, &pIntern), S_OK);
    EXPECT_EQ(pIntern, pWrapper);
    EXPECT_EQ(pFrame->Release(), 0u);
    EXPECT_EQ(frame.GetOrigin().m_x, 2.0) << "changes reach the frame, which outlives its wrapper";

    // A wrapper with no frame behind it can still be queried, but its frame methods answer
    // E_UNEXPECTED.
    auto* pEmpty = new Frame2dOI(nullptr);
    Held<IFrame2d_ZQ> empty;
    ASSERT_EQ(Query(pEmpty, IID_IFrame2d_ZQ, empty.out()), S_OK);
    ZQ2D v{};
    EXPECT_EQ(empty->GetOrigin(&v), E_UNEXPECTED);
    EXPECT_EQ(empty->Rotate(1.0), E_UNEXPECTED);
    // With a frame the same null result pointer gives S_OK, so the missing frame takes precedence.
    EXPECT_EQ(empty->IsIdentity(1e-9, nullptr), E_UNEXPECTED);
}

}  // namespace
