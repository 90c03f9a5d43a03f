#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "mesher/base/LnPointStrip.h"
#include "platform/afx/CException.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqmodel32/AxiRecord.h"

namespace ZQ {
namespace {

// A curve piece whose re-initialisation succeeds or fails as told, counting the attempts; its records are its
// own, so that it can be moved.
class TestLnPoint : public LnPoint {
public:
    TestLnPoint() { SetRecords(&m_x, &m_y); }
    bool Init() override
    {
        ++m_nInits;
        return m_bInitOK;
    }
    bool m_bInitOK = true;
    int m_nInits = 0;
    AxiRecord m_x, m_y;
};

// A strip of n test pieces over n + 1 connectors.
struct TestStrip {
    explicit TestStrip(int n)
    {
        strip.SetSize(n);
        for (int i = 0; i <= n; ++i)
            strip.SetConnector(i, new AxiPoint3D());
        for (int i = 0; i < n; ++i) {
            auto* e = new TestLnPoint();
            e->SetP(strip.GetConnector(i));
            e->SetQ(strip.GetConnector(i + 1));
            strip.SetAt(i, e);
        }
    }
    TestLnPoint* At(int i) { return static_cast<TestLnPoint*>(strip.GetElem(i)); }
    void ResetCounts()
    {
        for (int i = 0; i < strip.GetCount(); ++i)
            At(i)->m_nInits = 0;
    }
    LnPointStrip strip;
};

TEST(LnPointStrip_Create, ElementsRunBetweenConsecutiveConnectors)
{
    LnPointStrip strip;
    strip.Create(3);
    ASSERT_EQ(strip.GetCount(), 3);
    ASSERT_EQ(strip.GetConnectorCount(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip.GetElem(i)->GetP(), strip.GetConnector(i));
        EXPECT_EQ(strip.GetElem(i)->GetQ(), strip.GetConnector(i + 1));
    }
    EXPECT_TRUE(strip.IsLinked());
    EXPECT_EQ(strip.GetHeadPosnGeom(), 0);
    EXPECT_FALSE(strip.IsClosed());
    // The same count again keeps the elements: the mark stays, where a new element (perhaps at the old one's
    // address) would be smooth.
    strip.GetElem(0)->SetSmooth(false);
    strip.Create(3);
    EXPECT_FALSE(strip.GetElem(0)->IsSmooth());
    EXPECT_EQ(strip.GetConnector(-1), nullptr);
    EXPECT_EQ(strip.GetConnector(4), nullptr);
}

TEST(LnPointStrip_Navigate, EndsNeighboursAndCyclicSteps)
{
    LnPointStrip one;
    one.Create(1);
    EXPECT_EQ(one.GetPrevElem(0), nullptr);
    EXPECT_EQ(one.GetNextElem(0), nullptr);
    EXPECT_TRUE(one.IsLinked());
    EXPECT_EQ(one.GetHeadPosnGeom(), 0);

    LnPointStrip strip;
    strip.Create(4);
    int i = 3;
    EXPECT_EQ(strip.GetNextCyclic(i), strip.GetElem(3));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(strip.GetPrevCyclic(i), strip.GetElem(0));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(strip.IsEnd(strip.GetConnector(0)));
    EXPECT_TRUE(strip.IsEnd(strip.GetConnector(4)));
    for (int k = 1; k < 4; ++k)
        EXPECT_FALSE(strip.IsEnd(strip.GetConnector(k)));
    EXPECT_FALSE(strip.IsEnd(nullptr));

    LnPoint *prev = nullptr, *next = nullptr;
    EXPECT_EQ(strip.FindAdjoinedElements(strip.GetConnector(2), &prev, &next), 2);
    EXPECT_EQ(prev, strip.GetElem(1));
    EXPECT_EQ(next, strip.GetElem(2));
    EXPECT_EQ(strip.FindAdjoinedElements(strip.GetConnector(4), &prev, &next), 0);
    EXPECT_EQ(prev, nullptr);
    EXPECT_EQ(next, nullptr);
}

TEST(LnPointStrip_Edit, ReplacedElementKeepsItsConnectorsAndLinkage)
{
    LnPointStrip strip;
    strip.Create(3);
    auto* e = new LnPoint();
    AxiPoint3D* p = strip.GetConnector(1);
    EXPECT_TRUE(strip.ReplaceElement(strip.GetElem(1), e));
    EXPECT_EQ(strip.GetElem(1), e);
    EXPECT_EQ(e->GetP(), p);
    EXPECT_TRUE(strip.IsLinked());
    LnPoint stranger;
    auto* spare = new LnPoint();
    EXPECT_FALSE(strip.ReplaceElement(&stranger, spare));
    delete spare;
    // An open strip's chain starts at element 0; a broken junction unlinks it.
    AxiPoint3D loose;
    strip.GetElem(2)->SetP(&loose);
    EXPECT_EQ(strip.GetHeadPosnGeom(), 0);
    EXPECT_FALSE(strip.IsLinked());
    // Run round (the last element ends at the first one's start): the chain's head is where it is broken.
    AxiPoint3D* last = strip.GetElem(2)->GetQ();
    strip.GetElem(2)->SetQ(strip.GetConnector(0));
    EXPECT_EQ(strip.GetHeadPosnGeom(), 2);
    EXPECT_TRUE(strip.IsLinked());
    strip.GetElem(2)->SetP(strip.GetConnector(2));
    strip.GetElem(2)->SetQ(last);
}

// A connector moves with the two pieces meeting at it; a piece that cannot follow undoes the move.
TEST(LnPointStrip_ModifyConnector, NeighboursFollowOrTheMoveIsUndone)
{
    struct Case {
        const char* pszName;
        int nConnector;
        int nFailing;  // the piece whose re-initialisation fails, -1 none
        bool bResult;
        std::vector<int> inits;  // re-initialisations per piece
    };
    for (const Case& c : {Case{"Inner", 1, -1, true, {1, 1, 0}}, Case{"First", 0, -1, true, {1, 0, 0}},
                          Case{"Last", 3, -1, true, {0, 0, 0}}, Case{"InnerFails", 2, 1, false, {0, 2, 2}},
                          Case{"FirstFails", 0, 0, false, {2, 0, 0}}}) {
        SCOPED_TRACE(c.pszName);
        TestStrip t(3);
        if (c.nFailing >= 0)
            t.At(c.nFailing)->m_bInitOK = false;
        AxiPoint3D* conn = t.strip.GetConnector(c.nConnector);
        EXPECT_EQ(t.strip.ModifyConnector(conn, AxiPoint3D(0.5, -0.25)), c.bResult);
        EXPECT_EQ(conn->Get(0), c.bResult ? 0.5 : 0.0);
        EXPECT_EQ(conn->Get(1), c.bResult ? -0.25 : 0.0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.At(i)->m_nInits, c.inits[static_cast<size_t>(i)]) << "piece " << i;
        // The same value again is no change.
        t.ResetCounts();
        EXPECT_FALSE(t.strip.ModifyConnector(conn, AxiPoint3D(conn->Get(0), conn->Get(1))));
        EXPECT_EQ(t.At(0)->m_nInits + t.At(1)->m_nInits + t.At(2)->m_nInits, 0);
    }
}

// A moved piece's neighbours save their state and follow: dropped states on success, restored on failure;
// ModifyLine also makes them valid and keeps the piece's own move either way.
TEST(LnPointStrip_ModifyElement, NeighboursSaveFollowAndRestore)
{
    for (bool bFail : {false, true}) {
        SCOPED_TRACE(bFail ? "neighbour fails" : "neighbours follow");
        TestStrip t(3);
        t.At(2)->m_bInitOK = !bFail;
        const EModsResult expected = bFail ? eModsNotPossible : eModsChanged;
        EXPECT_EQ(t.strip.ModifyElement(t.At(1), AxiPoint3D(1, 2), AxiPoint3D(3, 4)), expected);
        EXPECT_EQ(t.At(1)->m_x.m_dEnd, 3.0);  // the piece keeps its move
        EXPECT_EQ(t.At(0)->m_nInits, 1);
        EXPECT_EQ(t.At(2)->m_nInits, 1);
        EXPECT_EQ(t.At(0)->GetStackCount(), 0);
        EXPECT_EQ(t.At(2)->GetStackCount(), 0);

        EXPECT_EQ(t.strip.ModifyLine(t.At(1), SMat(1, 1, 0)), expected);
        EXPECT_EQ(t.At(1)->m_y.m_dStart, 3.0);
        EXPECT_EQ(t.At(0)->GetStackCount(), 0);
        // Nothing to move: the piece's own answer, the neighbours untouched.
        t.ResetCounts();
        EXPECT_EQ(t.strip.ModifyLine(t.At(1), SMat(0, 0, 0)), eModsNone);
        const TestLnPoint& e = *t.At(1);
        EXPECT_EQ(t.strip.ModifyElement(t.At(1), AxiPoint3D(e.m_x.m_dStart, e.m_y.m_dStart),
                                        AxiPoint3D(e.m_x.m_dEnd, e.m_y.m_dEnd)),
                  eModsNone);
        EXPECT_EQ(t.At(0)->m_nInits + t.At(2)->m_nInits, 0);
    }
    TestStrip t(2);
    TestLnPoint stranger;
    EXPECT_THROW(
        {
            try {
                t.strip.ModifyLine(&stranger, SMat(1, 0, 0));
            } catch (CException* e) {
                e->Delete();
                throw std::runtime_error("invalid argument");
            }
        },
        std::runtime_error);
}

// A profile point's connector: moved, kept, refused, or moved back when a piece cannot follow.
TEST(LnPointStrip_ModifyPoint, OutcomesByWhatThePiecesAllow)
{
    struct Case {
        const char* pszName;
        Point2D target;
        int nFailing;
        EModsResult result;
        double dFinalX;
    };
    for (const Case& c : {Case{"Moves", Point2D(2, 0), -1, eModsChanged, 2.0},
                          Case{"StaysPut", Point2D(0, 0), -1, eModsNone, 0.0},
                          Case{"PieceFails", Point2D(2, 0), 0, eModsNotPossible, 0.0},
                          Case{"StaysPutPieceFails", Point2D(0, 0), 1, eModsNotPossible, 0.0}}) {
        SCOPED_TRACE(c.pszName);
        TestStrip t(2);
        if (c.nFailing >= 0)
            t.At(c.nFailing)->m_bInitOK = false;
        AxiPoint3D* conn = t.strip.GetConnector(1);
        conn->Push();  // an older saved state that a failed edit must not restore
        conn->Set(0, 0);
        EXPECT_EQ(t.strip.ModifyPoint(conn, c.target), c.result);
        EXPECT_EQ(conn->Get(0), c.dFinalX);
        EXPECT_EQ(conn->GetStackCount(), c.result == eModsChanged ? 2 : 1);
    }
}

// Undo by time walks the neighbourhood of the edit; without an edit since t nothing changes.
TEST(LnPointStrip_PopModified, UndoesTheConnectorAndThePiecesMeetingThere)
{
    TestStrip t(3);
    AxiPoint3D* conn = t.strip.GetConnector(1);
    const DWORD t0 = conn->GetTimeModified();
    ASSERT_TRUE(t.strip.ModifyConnector(conn, AxiPoint3D(1, 1)));
    ASSERT_EQ(t.strip.ModifyElement(t.At(0), AxiPoint3D(5, 5), AxiPoint3D(6, 6)), eModsChanged);
    t.ResetCounts();
    t.strip.PopModified(conn, t0);
    EXPECT_EQ(conn->Get(0), 0.0);
    EXPECT_EQ(t.At(0)->m_x.m_dStart, 0.0);
    EXPECT_EQ(t.At(0)->m_nInits, 1);
    EXPECT_EQ(t.At(1)->m_nInits, 1);
    EXPECT_EQ(t.At(2)->m_nInits, 0);

    ASSERT_EQ(t.strip.ModifyElement(t.At(2), AxiPoint3D(5, 5), AxiPoint3D(6, 6)), eModsChanged);
    const DWORD t1 = t.At(2)->GetTimeModified();
    t.strip.DiscardModified(t.At(2), t1);  // nothing since the last edit
    EXPECT_EQ(t.At(2)->GetStackCount(), 1);
    t.strip.DiscardModified(t.At(2), t0);
    EXPECT_EQ(t.At(2)->GetStackCount(), 0);
    EXPECT_EQ(t.At(2)->m_x.m_dStart, 5.0);
}

TEST(LnPointStrip_Ranges, ByConnectorAndIndex)
{
    TestStrip t(2);
    RangeMulti range;
    range.RemoveAll();
    t.strip.GetRange(1, range);
    EXPECT_EQ(range.GetCount(), 2);  // unlimited in both coordinates
    AxiPoint3D loose;
    range.RemoveAll();
    t.strip.GetConnectorRange(&loose, range);
    EXPECT_EQ(range.GetCount(), 2);
    for (int bad : {-1, 3}) {
        bool bThrown = false;
        try {
            t.strip.GetRange(bad, range);
        } catch (CException* e) {
            e->Delete();
            bThrown = true;
        }
        EXPECT_TRUE(bThrown) << bad;
    }
    StripPosn end;
    t.strip.GetEndPosn(end);
    EXPECT_EQ(end.m_nLine, 1);
    EXPECT_EQ(end.m_dRatio, 1.0);
    t.At(1)->m_x.m_dEnd = 4.0;
    AxiPoint3D at;
    t.strip.GetAtPosn(StripPosn(1, 0.25), at);
    EXPECT_EQ(at.Get(0), 1.0);
    EXPECT_TRUE(t.strip.Init(2));  // the last connector starts no piece
    t.At(0)->m_bInitOK = false;
    EXPECT_FALSE(t.strip.Init(1));
    EXPECT_EQ(t.At(1)->m_nInits, 1);  // both pieces are tried
}

}  // namespace
}  // namespace ZQ
