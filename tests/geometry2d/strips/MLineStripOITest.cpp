// The strip wrapper as a host drives it: a wrapper with a strip of its own (as the object generator makes it)
// built, edited and measured through IStripArcLine_WQ and IStripTopol, and a scene line answering for its strip.
#include "generation/Generation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/MLineStripOI.h"
#include "siblings/wqcore32/StateBaseLib.h"
#include "tests/support/ComChecks.h"

namespace ZQ::test {
namespace {

template <class I, class T>
I* Query(T* pObject, REFIID iid)
{
    void* p = nullptr;
    return pObject && SUCCEEDED(pObject->QueryInterface(iid, &p)) ? static_cast<I*>(p) : nullptr;
}

// What the object generator hands out: a new wrapper owning a new strip, asked for IStripArcLine_WQ. Releasing
// every interface frees wrapper, strip, points and elements (the sanitizer watches).
class MLineStripOIHost : public ::testing::Test {
protected:
    MLineStripOIHost()
    {
        auto* pWrapper = new MLineStripOI(true, true);
        // This pointer is borrowed: it adds no reference and is valid only while one of the
        // interfaces below keeps the wrapper alive.
        pStrip = pWrapper->GetStrip();
        pArcLine = Query<IStripArcLine_WQ>(pWrapper, IID_IStripArcLine_WQ);
        pTopol = Query<IStripTopol>(pArcLine, IID_IStripTopol);
        pIStrip = Query<IStrip>(pArcLine, IID_IStrip);
    }
    ~MLineStripOIHost() override
    {
        pIStrip->Release();
        pTopol->Release();
        pArcLine->Release();
    }
    // Adds points at the tail without keeping their wrappers.
    void Add(std::initializer_list<std::pair<double, double>> points, VARIANT_BOOL bArc = VARIANT_FALSE)
    {
        // ASSERT_EQ leaves only this function, which must return void for it; the calling test
        // goes on after a failure here.
        for (const auto& [x, y] : points)
            ASSERT_EQ(pArcLine->AddPoint(x, y, bArc, VARIANT_FALSE, nullptr), S_OK);
    }
    int Joints() const
    {
        // Stays -1 if the call writes nothing, so a failed query does not look like a strip
        // without joints.
        int n = -1;
        pIStrip->GetJointCount(&n);
        return n;
    }

    MLineStrip* pStrip = nullptr;
    IStripArcLine_WQ* pArcLine = nullptr;
    IStripTopol* pTopol = nullptr;
    IStrip* pIStrip = nullptr;
};

TEST_F(MLineStripOIHost, BuildingPointByPointAndClosing)
{
    IElement* pPoint = nullptr;
    ASSERT_EQ(pArcLine->AddPoint(0.0, 0.0, VARIANT_FALSE, VARIANT_FALSE, &pPoint), S_OK);
    ASSERT_NE(pPoint, nullptr);
    // Starts with a value other than the expected 0, so the comparison below shows that the call
    // wrote to it.
    double x = 1.0;
    EXPECT_EQ(pPoint->GetParam(0, &x), S_OK);
    EXPECT_EQ(x, 0.0);
    pPoint->Release();

    // An arc flag other than VARIANT_TRUE adds a straight segment.
    EXPECT_EQ(pArcLine->AddPoint(2.0, 0.0, 1, VARIANT_FALSE, nullptr), S_OK);
    EXPECT_EQ(pArcLine->AddPoint(2.0, 2.0, VARIANT_TRUE, VARIANT_FALSE, nullptr), S_OK);
    EXPECT_EQ(pArcLine->AddPoint(0.0, 2.0, VARIANT_FALSE, VARIANT_TRUE, nullptr), S_OK) << "at the head";
    // Adding at the head moves everything else up by one: the straight segment from (0, 0) to (2,
    // 0) is now element 1, the arc is element 2, and joint 0 is the new point (0, 2).
    ASSERT_EQ(pStrip->GetElementCount(), 3);
    EXPECT_FALSE(dynamic_cast<MArc*>(pStrip->GetElement(1)));
    EXPECT_TRUE(dynamic_cast<MArc*>(pStrip->GetElement(2)));
    EXPECT_EQ(pStrip->GetConnector(0)->m_y, 2.0);

    ILine2D* pLink = nullptr;
    EXPECT_EQ(pArcLine->CloseStrip(VARIANT_FALSE, &pLink), S_OK);
    ASSERT_NE(pLink, nullptr);
    double ex = 0.0;
    double ey = 0.0;
    // The closing segment runs from the tail to the head, so its end 0 is the last point added at
    // the tail, (2, 2).
    EXPECT_EQ(pLink->GetEnd(0, &ex, &ey), S_OK);
    EXPECT_EQ(ex, 2.0);
    EXPECT_EQ(ey, 2.0);
    pLink->Release();
    // Closing twice is no error. pLink still holds the released pointer before this call, so the
    // null below must have been written by it.
    EXPECT_EQ(pArcLine->CloseStrip(VARIANT_FALSE, &pLink), S_OK);
    EXPECT_EQ(pLink, nullptr) << "already closed";
    EXPECT_EQ(pArcLine->AddPoint(5.0, 5.0, VARIANT_FALSE, VARIANT_FALSE, nullptr), E_UNEXPECTED);
    // The two interfaces refuse the same edit with different codes, E_UNEXPECTED above and
    // kHrChangeRefused here.
    EXPECT_EQ(pTopol->Add(5.0, 5.0, VARIANT_TRUE), kHrChangeRefused) << "a closed strip takes no point";
}

TEST_F(MLineStripOIHost, TopologyEditsAndTheirRefusals)
{
    Add({{0, 0}, {2, 0}});
    // Breaks the segment from (0, 0) to (2, 0) in its middle, which gives a new joint at (1, 0).
    EXPECT_EQ(pTopol->Break(0), S_OK);
    EXPECT_EQ(pStrip->GetElementCount(), 2);
    EXPECT_EQ(Joints(), 3);
    EXPECT_EQ(pStrip->GetConnector(1)->m_x, 1.0);

    struct Case {
        const char* name;
        HRESULT (*call)(IStripTopol*);
        HRESULT hr;
    };
    // The strip has segments 0 and 1 and joints 0 to 2 at this point, so index 2 is the first
    // invalid one for a break. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    const Case cases[] = {
        {"break -1", [](IStripTopol* p) { return p->Break(-1); }, DISP_E_BADINDEX},
        {"break past the end", [](IStripTopol* p) { return p->Break(2); }, DISP_E_BADINDEX},
        {"delete segment 5", [](IStripTopol* p) { return p->Delete(5, VARIANT_TRUE); }, DISP_E_BADINDEX},
        {"delete joint -1", [](IStripTopol* p) { return p->Delete(-1, VARIANT_FALSE); }, DISP_E_BADINDEX},
        {"type of segment 9", [](IStripTopol* p) { return p->SetType(9, eSegmTypeArc); }, DISP_E_BADINDEX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(pTopol), c.hr) << c.name;
    // A refused edit must leave the strip as it was.
    EXPECT_EQ(pStrip->GetElementCount(), 2);

    MLine* pOld = pStrip->GetElement(0);
    // Read before the type changes, because SetType puts a new object in place of the segment and
    // pOld must not be used afterwards. The joints are kept, so the neighbour still shares its
    // point with the new arc.
    const Point2D* pP = pOld->GetP();
    EXPECT_EQ(pTopol->SetType(0, eSegmTypeArc), S_OK);
    const MLine* pNew = pStrip->GetElement(0);
    EXPECT_TRUE(dynamic_cast<const MArc*>(pNew));
    EXPECT_EQ(pNew->GetP(), pP) << "the same ends";
    EXPECT_EQ(pNew->GetQ(), pStrip->GetElement(1)->GetP());

    EXPECT_EQ(pTopol->Delete(1, VARIANT_FALSE), S_OK) << "the middle joint";
    EXPECT_EQ(Joints(), 2);
    EXPECT_EQ(pTopol->DeleteAll(), S_OK);
    EXPECT_EQ(pStrip->GetElementCount(), 0);
    EXPECT_EQ(Joints(), 2) << "the joints stay";
    EXPECT_EQ(pTopol->CloseLoop(), S_OK);
}

TEST_F(MLineStripOIHost, MeasuresLocationAndReversal)
{
    Add({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    // Closing adds the fourth side, from (0, 3) back to (0, 0). The length is then 4 + 3 + 4 + 3 =
    // 14.
    EXPECT_EQ(pTopol->CloseLoop(), S_OK);
    double d = 0.0;
    EXPECT_EQ(pArcLine->GetLength(&d), S_OK);
    EXPECT_DOUBLE_EQ(d, 14.0);
    WQ2D nearest = {};
    EXPECT_EQ(pArcLine->GetDistPoint(2.0, -1.0, &nearest, &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 1.0);
    EXPECT_DOUBLE_EQ(nearest.x[0], 2.0);
    EXPECT_DOUBLE_EQ(nearest.x[1], 0.0);
    WQ3State eCcw = unknownWQ;
    EXPECT_EQ(pArcLine->GetOrientation(&eCcw), S_OK);
    EXPECT_EQ(eCcw, trueWQ);
    // Reversing turns the orientation around but not the inside: the point (1, 1) must still be
    // reported as inside the clockwise loop.
    EXPECT_EQ(pArcLine->Reverse(), S_OK);
    EXPECT_EQ(pArcLine->GetOrientation(&eCcw), S_OK);
    EXPECT_EQ(eCcw, falseWQ);
    EPointLocation2D eLocn = ePointLocation2DUnknown;
    EXPECT_EQ(pArcLine->GetPointLocation(1.0, 1.0, &eLocn), S_OK);
    EXPECT_EQ(eLocn, ePointLocation2DInside);
    EXPECT_EQ(pArcLine->GetPointLocation(1.0, 1.0, nullptr), S_OK);
}

TEST_F(MLineStripOIHost, SampleHandsOutANumberArrayOfTheStripsPoints)
{
    // A null result pointer is accepted, here even while the strip is still empty.
    EXPECT_EQ(pArcLine->Sample(0.1, nullptr), S_OK);
    Add({{0, 0}, {2, 0}, {2, 2}});
    IArrayNum* pSamples = nullptr;
    ASSERT_EQ(pArcLine->Sample(0.1, &pSamples), S_OK);
    ASSERT_NE(pSamples, nullptr);
    EXPECT_EQ(comtest::RefCount(pSamples), 1u) << "the caller's reference only";
    int n = 0;
    ASSERT_EQ(pSamples->GetCount(&n), S_OK);
    const double expected[] = {0, 0, 2, 0, 2, 2};
    // Straight segments need no points between their ends, so three joints give three pairs.
    ASSERT_EQ(n, 6) << "x and y of each point, the shared one once";
    for (int i = 0; i < n; ++i) {
        double d = -1.0;
        EXPECT_EQ(pSamples->GetAt(i, &d), S_OK);
        EXPECT_EQ(d, expected[i]) << i;
    }
    // The samples belong to the host: changing them leaves the strip alone.
    EXPECT_EQ(pSamples->SetAt(0, 9.0), S_OK);
    EXPECT_EQ(pStrip->GetConnector(0)->m_x, 0.0);
    pSamples->Release();

    // An arc is sampled within the deviation: more points than its ends, all on the circle through them.
    pArcLine->Clear();
    Add({{0, 0}}, VARIANT_TRUE);
    // The first point alone makes no segment; the arc comes into being with this one and runs from
    // (0, 0) to (2, 0).
    Add({{2, 0}}, VARIANT_TRUE);
    IElement* pSegment = nullptr;
    ASSERT_EQ(pIStrip->GetElement(0, VARIANT_TRUE, &pSegment), S_OK);
    EXPECT_EQ(pSegment->SetParam(0, 1.0), S_OK) << "a half circle of radius 1";
    pSegment->Release();
    ASSERT_EQ(pArcLine->Sample(0.01, &pSamples), S_OK);
    ASSERT_EQ(pSamples->GetCount(&n), S_OK);
    EXPECT_GT(n, 4);
    EXPECT_EQ(n % 2, 0);
    // The values come in pairs, so the loop goes by two. The centre is (1, 0), the middle between
    // the ends, and each sample must be 1 away from it, whichever way the arc bulges.
    for (int i = 0; i + 1 < n; i += 2) {
        double x = 0.0;
        double y = 0.0;
        pSamples->GetAt(i, &x);
        pSamples->GetAt(i + 1, &y);
        EXPECT_NEAR(std::hypot(x - 1.0, y), 1.0, 1e-9) << i / 2;
    }
    pSamples->Release();
}

// A loop that crosses itself has no orientation: the exception stays inside.
TEST_F(MLineStripOIHost, OrientationOfACrossingLoopFailsWithoutThrowing)
{
    // The first segment runs from (0, 0) to (2, 2) and the third from (2, 0) to (0, 2), so they
    // cross at (1, 1).
    Add({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    pTopol->CloseLoop();
    WQ3State eCcw = trueWQ;
    EXPECT_TRUE(FAILED(pArcLine->GetOrientation(&eCcw)));
}

TEST_F(MLineStripOIHost, DeletingThroughTheWrappersOfPointsAndLines)
{
    Add({{0, 0}, {1, 0}, {2, 0}});
    IElement* pPoint = nullptr;
    ASSERT_EQ(pIStrip->GetElement(1, VARIANT_FALSE, &pPoint), S_OK);
    EXPECT_EQ(pArcLine->DeletePoint(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(pArcLine->DeletePoint(pPoint), S_OK);
    pPoint->Release();
    EXPECT_EQ(Joints(), 2);

    ILine2D* pLine = nullptr;
    IElement* pSegment = nullptr;
    ASSERT_EQ(pIStrip->GetElement(0, VARIANT_TRUE, &pSegment), S_OK);
    // The query adds a reference of its own, so pLine and pSegment each need a release. Both are
    // released after the segment has left the strip, which the wrapper must survive.
    pLine = Query<ILine2D>(pSegment, IID_ILine2D);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pArcLine->DeleteLine(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(pArcLine->DeleteLine(pLine), S_OK);
    EXPECT_EQ(pStrip->GetElementCount(), 0);
    pLine->Release();
    pSegment->Release();
    // Deleting the last segment left its joints behind; Clear removes those too.
    EXPECT_EQ(pArcLine->Clear(), S_OK);
    EXPECT_EQ(Joints(), 0);
}

TEST_F(MLineStripOIHost, TheElementInterfaceIsNotServedInEitherForm)
{
    // No call may write to it: the 7 is checked again at the end.
    int n = 7;
    IElement* pElement = Query<IElement>(pArcLine, IID_IElement);
    ASSERT_NE(pElement, nullptr);
    EXPECT_EQ(pElement->GetParamCount(&n), E_NOTIMPL);
    EXPECT_EQ(pElement->SetParam(0, 1.0), E_NOTIMPL);
    pElement->Release();
    // The .NET client gets its own form under the same identifier.
    StateBaseLib::SetNet(true);
    auto* pNet = Query<IElementNet>(pArcLine, IID_IElement);
    // The switch is static and outlives this test, so it is set back right after the one query
    // that needs it.
    StateBaseLib::SetNet(false);
    ASSERT_NE(pNet, nullptr);
    BSTR name = nullptr;
    EXPECT_EQ(pNet->GetElemClassName(&name), E_NOTIMPL);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(n, 7);
    pNet->Release();
}

// A host that asks twice for a joint or segment gets the same object, whichever way it asks.
TEST_F(MLineStripOIHost, AJointOrSegmentAskedForTwiceIsOneObject)
{
    // Later counts are compared with this one, so the test does not depend on how many references
    // the strip starts with.
    const LONG nStart = pStrip->GetRefCount();
    IElement* pAdded = nullptr;
    ASSERT_EQ(pArcLine->AddPoint(0.0, 0.0, VARIANT_FALSE, VARIANT_FALSE, &pAdded), S_OK);
    Add({{1, 0}, {1, 1}});

    IElement* pJoint = nullptr;
    ASSERT_EQ(pIStrip->GetElement(0, VARIANT_FALSE, &pJoint), S_OK);
    EXPECT_EQ(pJoint, pAdded) << "the point AddPoint handed out";
    IElement* pSegment = nullptr;
    IElement* pAgain = nullptr;
    ASSERT_EQ(pIStrip->GetElement(1, VARIANT_TRUE, &pSegment), S_OK);
    ASSERT_EQ(pIStrip->GetElement(1, VARIANT_TRUE, &pAgain), S_OK);
    EXPECT_EQ(pSegment, pAgain);
    EXPECT_EQ(comtest::Identity(pSegment), comtest::Identity(pAgain));
    // Two requests gave one wrapper with two references, one for each pointer handed out.
    EXPECT_EQ(comtest::RefCount(pSegment), 2u);
    EXPECT_NE(comtest::Identity(pSegment), comtest::Identity(pJoint));
    // Four pointers are held by now, but they belong to just two wrappers, the joint's and the
    // segment's.
    EXPECT_EQ(pStrip->GetRefCount(), nStart + 2) << "one reference on the strip per live wrapper: two";

    // The closing segment comes as ILine2D, from the same object that IStrip hands out as IElement.
    pAgain->Release();
    pSegment->Release();
    ILine2D* pLink = nullptr;
    // Three points have segments 0 and 1, so the closing one is number 2. It arrives through
    // another interface, and only the identities, not the pointers, can be compared.
    ASSERT_EQ(pArcLine->CloseStrip(VARIANT_FALSE, &pLink), S_OK);
    ASSERT_EQ(pIStrip->GetElement(2, VARIANT_TRUE, &pSegment), S_OK);
    EXPECT_EQ(comtest::Identity(pLink), comtest::Identity(pSegment));
    pSegment->Release();
    pLink->Release();
    pJoint->Release();
    pAdded->Release();
    EXPECT_EQ(pStrip->GetRefCount(), nStart) << "counts back where they started";
}

// Edits that take a joint or segment out of the strip leave its wrapper without an element: it answers
// kHrNoElement or E_UNEXPECTED and never reaches the freed item (the sanitizer watches), and the strip hands out
// a new wrapper for what now stands at that index.
TEST_F(MLineStripOIHost, AWrapperWhoseItemLeftTheStripAnswersWithoutIt)
{
    // nIndex and bSegment have to name an item that edit takes out of the strip, since the test
    // fetches the wrapper first and then expects it to be empty. Each edit gets every object and
    // uses the ones it needs.
    struct Case {
        const char* name;
        int nIndex;
        bool bSegment;
        HRESULT (*edit)(IStripArcLine_WQ* pArcLine, IStripTopol* pTopol, MLineStrip* pStrip, IElement* pItem);
    };
    using A = IStripArcLine_WQ*;
    using T = IStripTopol*;
    using S = MLineStrip*;
    using E = IElement*;
    const Case cases[] = {
        {"DeletePoint", 1, false, [](A a, T, S, E p) { return a->DeletePoint(p); }},
        {"Delete joint", 1, false, [](A, T t, S, E) { return t->Delete(1, VARIANT_FALSE); }},
        {"Delete segment", 0, true, [](A, T t, S, E) { return t->Delete(0, VARIANT_TRUE); }},
        {"DeleteAll", 1, true, [](A, T t, S, E) { return t->DeleteAll(); }},
        {"SetType", 0, true, [](A, T t, S, E) { return t->SetType(0, eSegmTypeArc); }},
        {"Clear", 2, false, [](A a, T, S, E) { return a->Clear(); }},
        {"the strip's own ClearAll", 0, false, [](A, T, S s, E) { return s->ClearAll(), S_OK; }},
        {"DeleteLine", 2, true,
         [](A a, T, S, E p) {
             ILine2D* pLine = Query<ILine2D>(p, IID_ILine2D);
             // The result is kept so that the extra reference from the query can be released
             // before returning.
             const HRESULT hr = a->DeleteLine(pLine);
             pLine->Release();
             return hr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case the same four joints and three segments, whatever the previous edit left
        // behind.
        pArcLine->Clear();
        Add({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
        // Taken before the wrapper exists, so the check at the end shows that the wrapper's
        // reference on the strip is gone.
        const LONG nStart = pStrip->GetRefCount();
        IElement* pItem = nullptr;
        ASSERT_EQ(pIStrip->GetElement(c.nIndex, c.bSegment, &pItem), S_OK);
        ASSERT_EQ(c.edit(pArcLine, pTopol, pStrip, pItem), S_OK);

        double d = 0.0;
        int n = 0;
        EXPECT_EQ(pItem->GetParam(0, &d), kHrNoElement);
        if (c.bSegment) {
            EXPECT_EQ(pItem->GetParamCount(&n), kHrNoElement);
            ILine2D* pLine = Query<ILine2D>(pItem, IID_ILine2D);
            ASSERT_NE(pLine, nullptr);
            EXPECT_EQ(pLine->GetEnd(0, &d, &d), E_UNEXPECTED);
            EXPECT_EQ(pLine->SetEnd(1, 5.0, 5.0), E_UNEXPECTED);
            pLine->Release();
        } else {
            // Reading and writing fail differently for a joint: GetParam reports that there is no
            // element, SetParam that the change is refused.
            EXPECT_EQ(pItem->SetParam(0, 5.0), kHrChangeRefused);
        }
        IElement* pNow = nullptr;
        // After some edits, such as Clear, nothing stands at this index and the call may fail.
        // Where it succeeds, the pointers can be compared, because pItem is still held and its
        // address cannot have been reused.
        if (SUCCEEDED(pIStrip->GetElement(c.nIndex, c.bSegment, &pNow))) {
            EXPECT_NE(pNow, pItem) << "what stands there now has a wrapper of its own";
            pNow->Release();
        }
        // A wrapper without its item is treated like a missing argument, the same answer as for
        // null.
        EXPECT_EQ(pArcLine->DeletePoint(pItem), DISP_E_PARAMNOTOPTIONAL);
        pItem->Release();
        EXPECT_EQ(pStrip->GetRefCount(), nStart);
    }
}

// Items handed out by a strip that its owner then deletes against the counts: cut loose, never dangling.
TEST(MLineStripOI, ItemWrappersOfAStripDeletedAgainstItsCountsAreCutLoose)
{
    auto* pStrip = new MLineStrip;
    pStrip->AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    pStrip->AddPoint(1.0, 0.0, MLine::eTypeLine, false);
    IStrip* pIStrip = Query<IStrip>(pStrip, IID_IStrip);
    ASSERT_NE(pIStrip, nullptr);
    IElement* pJoint = nullptr;
    IElement* pSegment = nullptr;
    ASSERT_EQ(pIStrip->GetElement(1, VARIANT_FALSE, &pJoint), S_OK);
    ASSERT_EQ(pIStrip->GetElement(0, VARIANT_TRUE, &pSegment), S_OK);
    // From here on only the two item wrappers are held. They do not keep the strip alive, since it
    // is deleted directly, and must answer without it.
    pIStrip->Release();
    pStrip->ClearAll();
    delete pStrip;

    double d = 0.0;
    EXPECT_EQ(pJoint->GetParam(0, &d), kHrNoElement);
    EXPECT_EQ(pJoint->SetParam(0, 1.0), kHrChangeRefused);
    EXPECT_EQ(pSegment->GetParam(0, &d), kHrNoElement);
    pJoint->Release();
    pSegment->Release();
}

TEST(MLineStripOI, AWrapperWithoutAStripAnswersUnexpected)
{
    // Built without arguments, the wrapper has no strip. It still serves its interfaces; only the
    // calls that need a strip fail.
    auto* pWrapper = new MLineStripOI;
    IStrip* pIStrip = Query<IStrip>(pWrapper, IID_IStrip);
    ASSERT_NE(pIStrip, nullptr);
    int n = 0;
    EXPECT_EQ(pIStrip->GetJointCount(&n), E_UNEXPECTED);
    IUnknown* pUnknown = Query<IUnknown>(pIStrip, IID_IUnknown);
    EXPECT_EQ(pUnknown, static_cast<IUnknown*>(pIStrip));
    pUnknown->Release();
    pIStrip->Release();
}

TEST(MLineStripOI, ASceneLineAnswersForItsStrip)
{
    auto* pItem = new SceneItem2DLine;
    // This is the test's own reference on the item; its release further down lets the item go.
    pItem->AddRef();
    pItem->GetStrip()->AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    IStrip* pFirst = Query<IStrip>(pItem, IID_IStrip);
    IStrip* pSecond = Query<IStrip>(pItem, IID_IStrip);
    IStripTopol* pTopol = Query<IStripTopol>(pItem, IID_IStripTopol);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst, pSecond);
    ASSERT_NE(pTopol, nullptr);
    // Three interfaces are held here, yet the strip counts only 2, so it does not count each
    // interface separately.
    EXPECT_EQ(pItem->GetStrip()->GetRefCount(), 2);
    int n = 0;
    EXPECT_EQ(pFirst->GetJointCount(&n), S_OK);
    EXPECT_EQ(n, 1);
    void* pNone = nullptr;
    EXPECT_EQ(pItem->QueryInterface(IID_IStripArcLine_WQ, &pNone), E_NOINTERFACE);
    EXPECT_EQ(pItem->QueryInterface(IID_IStrip, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Only pFirst is kept, to be used again after the item is gone.
    pTopol->Release();
    pSecond->Release();
    // The item goes while the host still holds the strip's interface: the interface is cut loose, not left
    // pointing at freed memory.
    pItem->Release();
    EXPECT_EQ(pFirst->GetJointCount(&n), E_UNEXPECTED);
    pFirst->Release();
}

}  // namespace
}  // namespace ZQ::test
