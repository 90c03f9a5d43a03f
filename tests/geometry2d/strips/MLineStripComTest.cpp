// The polyline's COM face driven as a host drives it: through its interfaces only, counting references.
#include "generation/Generation.h"

#include <utility>

#include <gtest/gtest.h>

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/RangeMulti.h"

namespace ZQ::test {
namespace {

template <class I, class T>
I* Query(T* pObject, REFIID iid)
{
    void* p = nullptr;
    return SUCCEEDED(pObject->QueryInterface(iid, &p)) ? static_cast<I*>(p) : nullptr;
}

// A strip on the heap as a host receives it: the test holds its first reference and gives it back at the end,
// which frees the strip with its points and elements.
class MLineStripCom : public ::testing::Test {
protected:
    MLineStripCom()
    {
        // The points are (0, 0), (1, 1), (2, 4) and (3, 9): four joints and three segments, all
        // straight.
        for (double x : {0.0, 1.0, 2.0, 3.0})
            pStrip->AddPoint(x, x * x, MLine::eTypeLine, false);
        // The reference from the query is given back at once, so pUnknown is borrowed and is good
        // for as long as pStrip is held.
        pUnknown = Query<IUnknown>(pStrip, IID_IUnknown);
        pUnknown->Release();  // the test's reference is the strip's first
    }
    ~MLineStripCom() override
    {
        // Null when a test has already given up the strip's first reference itself; a second
        // release would be one too many.
        if (pStrip)
            pStrip->Release();
    }

    LONG Count() const { return pStrip->GetRefCount(); }

    MLineStrip* pStrip = new MLineStrip;
    IUnknown* pUnknown = nullptr;
};

TEST_F(MLineStripCom, ANewStripCountsFromOneAndGoesWithItsLastRelease)
{
    auto* pEmpty = new MLineStrip;
    EXPECT_EQ(pEmpty->AddRef(), 2u);
    EXPECT_EQ(pEmpty->Release(), 1u);
    EXPECT_EQ(pEmpty->Release(), 0u);  // deleted: the sanitizer sees no leak and no later use

    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(pStrip->AddRef(), 2u);
    EXPECT_EQ(pStrip->Release(), 1u);
}

TEST_F(MLineStripCom, EveryInterfaceLeadsToOneIdentityAndOneWrapper)
{
    // Starts as a non-null junk value, so that the check below proves the failed query cleared it.
    void* pNull = reinterpret_cast<void*>(1);
    EXPECT_EQ(pStrip->QueryInterface(IID_IStrip, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(pStrip->QueryInterface(IID_ILine2D, &pNull), E_NOINTERFACE);
    EXPECT_EQ(pNull, nullptr);

    IStrip* pFirst = Query<IStrip>(pUnknown, IID_IStrip);
    IStrip* pSecond = Query<IStrip>(pUnknown, IID_IStrip);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst, pSecond) << "one wrapper per strip";
    EXPECT_EQ(Count(), 2) << "the wrapper holds one reference on the strip, whatever it hands out";

    // Each listed interface is asked for every other and for itself, 7 x 7 = 49 pairs. Each answer
    // is compared with the one the strip's own IUnknown gives, which is what COM's identity rules
    // demand of a host-visible object.
    const IID iids[] = {IID_IUnknown, IID_IStripIntern, IID_IMetrics, IID_IStrip, IID_IStripTopol,
                           IID_IStripArcLine_WQ, IID_IElement};
    for (const IID& from : iids) {
        IUnknown* pFrom = Query<IUnknown>(pUnknown, from);
        ASSERT_NE(pFrom, nullptr);
        IUnknown* pIdentity = Query<IUnknown>(pFrom, IID_IUnknown);
        EXPECT_EQ(pIdentity, pUnknown) << "IUnknown is the strip's from every interface";
        for (const IID& to : iids) {
            IUnknown* pTo = Query<IUnknown>(pFrom, to);
            IUnknown* pDirect = Query<IUnknown>(pUnknown, to);
            EXPECT_NE(pTo, nullptr);
            EXPECT_EQ(pTo, pDirect) << "the same pointer whichever interface asks";
            pTo->Release();
            pDirect->Release();
        }
        pIdentity->Release();
        pFrom->Release();
    }
    // pFirst still holds the wrapper after this release, so the wrapper has to be there; the
    // release of pFirst then takes it down, and its reference on the strip goes with it.
    pSecond->Release();
    EXPECT_NE(pStrip->GetWrapper(), nullptr);
    pFirst->Release();
    EXPECT_EQ(pStrip->GetWrapper(), nullptr) << "the wrapper went with its last reference";
    EXPECT_EQ(Count(), 1);
}

TEST_F(MLineStripCom, JointsAndSegmentsThroughIStrip)
{
    IStrip* pIStrip = Query<IStrip>(pUnknown, IID_IStrip);
    ASSERT_NE(pIStrip, nullptr);
    int nJoints = 0;
    EXPECT_EQ(pIStrip->GetJointCount(&nJoints), S_OK);
    EXPECT_EQ(nJoints, 4);
    VARIANT_BOOL bClosed = VARIANT_TRUE;
    EXPECT_EQ(pIStrip->IsClosed(&bClosed), S_OK);
    EXPECT_EQ(bClosed, VARIANT_FALSE);

    struct Case {
        int nIndex;
        VARIANT_BOOL bSegment;
        HRESULT hr;
    };
    // Four joints allow the indices 0 to 3, three segments 0 to 2. Index 3 is therefore a good
    // joint but a bad segment, while 4 and -1 are refused.
    const Case cases[] = {
        {3, VARIANT_TRUE, DISP_E_BADINDEX}, {3, VARIANT_FALSE, S_OK},  {4, VARIANT_FALSE, DISP_E_BADINDEX},
        {-1, VARIANT_TRUE, DISP_E_BADINDEX}, {-1, VARIANT_FALSE, DISP_E_BADINDEX}, {2, VARIANT_TRUE, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nIndex << (c.bSegment ? " segment" : " joint"));
        // Junk again: a refused index must set the result to null, not leave it as it was.
        IElement* pElement = reinterpret_cast<IElement*>(1);
        EXPECT_EQ(pIStrip->GetElement(c.nIndex, c.bSegment, &pElement), c.hr);
        if (FAILED(c.hr)) {
            EXPECT_EQ(pElement, nullptr);
            continue;
        }
        ASSERT_NE(pElement, nullptr);
        // Three references: the test's own, the one of the strip's wrapper and the one of the
        // element's wrapper. Releasing the element brings the count back to 2.
        EXPECT_EQ(Count(), 3) << "the element's wrapper holds the strip";
        // Index 3 is the one joint the table expects to succeed, so the coordinates are those of
        // the last point, (3, 9). Parameter 0 is x and parameter 1 is y.
        if (!c.bSegment) {
            double x = 0.0;
            double y = 0.0;
            EXPECT_EQ(pElement->GetParam(0, &x), S_OK);
            EXPECT_EQ(pElement->GetParam(1, &y), S_OK);
            EXPECT_EQ(x, 3.0);
            EXPECT_EQ(y, 9.0);
        }
        pElement->Release();
        EXPECT_EQ(Count(), 2);
    }
    EXPECT_EQ(pIStrip->GetJointCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(pIStrip->IsClosed(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(pIStrip->GetElement(0, VARIANT_FALSE, nullptr), DISP_E_PARAMNOTOPTIONAL);

    // Closing adds a segment from the last point back to the first and no fifth joint, so joint 4
    // stays out of range.
    pStrip->CloseLoop(false);
    EXPECT_EQ(pIStrip->IsClosed(&bClosed), S_OK);
    EXPECT_EQ(bClosed, VARIANT_TRUE);
    IElement* pElement = nullptr;
    EXPECT_EQ(pIStrip->GetElement(4, VARIANT_FALSE, &pElement), DISP_E_BADINDEX) << "a loop repeats no joint";
    pIStrip->Release();
    EXPECT_EQ(Count(), 1);
}

// A point handed out keeps its strip alive: the host may let go of the strip first.
TEST_F(MLineStripCom, APointWrapperOutlivesTheHostsReferenceAndChangesGoThroughTheStrip)
{
    IStrip* pIStrip = Query<IStrip>(pUnknown, IID_IStrip);
    IElement* pPoint = nullptr;
    ASSERT_EQ(pIStrip->GetElement(1, VARIANT_FALSE, &pPoint), S_OK);
    pIStrip->Release();
    // Taking the pointer out of the fixture keeps its destructor from releasing the strip a second
    // time. From here pHeld owns nothing: it may be used while pPoint lives, since the point's
    // wrapper has the one reference left.
    MLineStrip* pHeld = std::exchange(pStrip, nullptr);
    EXPECT_EQ(pHeld->Release(), 1u);
    EXPECT_EQ(pPoint->SetParam(1, 5.0), S_OK);
    EXPECT_EQ(pHeld->GetConnector(1)->m_y, 5.0);
    // Element 0 ends in the very point object that was moved, so it sees the new y without being
    // told.
    EXPECT_EQ(pHeld->GetElement(0)->GetQ()->m_y, 5.0);
    pPoint->Release();  // the strip goes now
}

TEST_F(MLineStripCom, AWrapperOfAStripDeletedAgainstItsCountsAnswersUnexpected)
{
    auto* pOther = new MLineStrip;
    pOther->AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    IStrip* pIStrip = nullptr;
    ASSERT_EQ(pOther->QueryInterface(IID_IStrip, reinterpret_cast<void**>(&pIStrip)), S_OK);
    pOther->ClearAll();
    // The strip goes although the wrapper still counts a reference on it. The wrapper outlives it,
    // has to answer with an error instead of reaching into the strip, and is still released by its
    // holder.
    delete pOther;
    int nJoints = 0;
    EXPECT_EQ(pIStrip->GetJointCount(&nJoints), E_UNEXPECTED);
    pIStrip->Release();
}

TEST_F(MLineStripCom, TheMetricQueriesAreNotServed)
{
    IMetrics* pMetrics = Query<IMetrics>(pUnknown, IID_IMetrics);
    ASSERT_NE(pMetrics, nullptr);
    // Every output starts at 7, a value no query is expected to write, so the checks after the
    // calls can tell that an unimplemented query leaves its outputs alone.
    QVPoint lo = {{7, 7, 7}};
    QVPoint hi = lo;
    double d = 7.0;
    int nLocation = 7;
    VARIANT_BOOL bCloser = 7;
    EXPECT_EQ(pMetrics->dist(pMetrics, nullptr, nullptr, &d), E_NOTIMPL);
    EXPECT_EQ(pMetrics->GetDimensions(&lo, &hi), E_NOTIMPL);
    EXPECT_EQ(pMetrics->GetPointLocation(&lo, &nLocation), E_NOTIMPL);
    EXPECT_EQ(pMetrics->IsCloserThan(pMetrics, 1.0, nullptr, &bCloser), E_NOTIMPL);
    EXPECT_TRUE(FAILED(kHrNotImplemented));
    EXPECT_EQ(d, 7.0);
    EXPECT_EQ(lo.x[0], 7.0);
    EXPECT_EQ(nLocation, 7);
    EXPECT_EQ(bCloser, 7);
    pMetrics->Release();
    EXPECT_EQ(Count(), 1);
}

TEST_F(MLineStripCom, TheInternalInterfaceAnswersForTheStrip)
{
    IStripIntern* pIntern = Query<IStripIntern>(pUnknown, IID_IStripIntern);
    ASSERT_NE(pIntern, nullptr);
    Point2D* pFirst = pStrip->GetConnector(0);
    // An inner point of the open strip, at (1, 1). It serves as the counterpart to the first point
    // in the end test and is the one moved to (1, 2) below.
    Point2D* pSecond = pStrip->GetConnector(1);
    MLine* pLine = pStrip->GetElement(1);
    EXPECT_EQ(pIntern->LocateElement(pLine), pStrip->Find(pLine));
    EXPECT_EQ(pIntern->LocateConnector(pSecond), pStrip->GetConnectors().FindIndex(1));
    // Belongs to no strip, so looking it up must give null and not some nearby connector: the
    // search goes by object.
    Point2D stranger;
    EXPECT_EQ(pIntern->LocateConnector(&stranger), nullptr);
    EXPECT_TRUE(pIntern->IsEnd(pFirst));
    EXPECT_FALSE(pIntern->IsEnd(pSecond));
    EXPECT_FALSE(pIntern->IsEnd(nullptr));
    EXPECT_TRUE(pIntern->IsValid());
    EXPECT_TRUE(pIntern->Init(pSecond));
    EXPECT_FALSE(pIntern->Init(nullptr));
    EXPECT_TRUE(pIntern->CanModify(pSecond));
    RangeMulti range;
    pIntern->GetConnectorRange(nullptr, range);  // nothing for no point
    EXPECT_EQ(pIntern->ModifyConnector(pSecond, Point2D(1.0, 2.0)), eModsChanged);
    EXPECT_EQ(pSecond->m_y, 2.0);
    EXPECT_EQ(pSecond->GetStackCount(), 1) << "the move saves the point first";
    pIntern->Release();
    EXPECT_EQ(Count(), 1);
}

}  // namespace
}  // namespace ZQ::test
