/*
 * Checks a strip of stacks and apexes that mirrors a profile of lines and points turned about an
 * axis: a line has its stack, a point its apex, and they refer to each other. The tests fill the
 * profile first, then call Init to build the mirror, then edit through the strip and ask IsValid
 * whether the two sides still agree. The slicing tests go on to UpdateSlices or UpdateTable, which
 * fill a table of sines and cosines, and the last test merges the strip into a mesh to see those
 * angles in its vertices.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "mesher/revolve/SORStrip.h"
#include "mesher/revolve/SORTriangulator.h"
#include "platform/afx/CException.h"
#include "siblings/wqmodel32/GeomGlobals.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqalgebra32/Mat.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "tests/mesher/revolve/SorProfiles.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

class SORStripTest : public ::testing::Test {
protected:
    // Slicing reads these globals and can overwrite the wire-frame segment, so the expected counts
    // hold only if a test starts from the defaults.
    void SetUp() override
    {
        dglMaxWireFrameSegm = kDefaultMaxWireFrameSegm;
        dglReallocationToler = kDefaultReallocationToler;
    }
    void TearDown() override { dglMaxWireFrameSegm = kDefaultMaxWireFrameSegm; }

    // A strip over the geometry's profile, created, for the geometry's triangulator.
    struct Fixture {
        // The order of the members matters: the triangulator takes the geometry's address, and the
        // strip takes both. The destructor body runs before any member is destroyed, so the strip
        // lets go of the profile while the geometry still exists.
        SORGeometry g;
        SORTriangulator t{&g};
        SORStrip strip{&t, g.GetMLineStrip()};
        Fixture() { t.SetByVal(); }
        ~Fixture() { strip.SetProfile(nullptr); }
    };
};

TEST_F(SORStripTest, SlicesFollowTheLargestRadiusAndTheWireFrameSegment)
{
    struct Case {
        double dRange;  // 0: full
        // Rows to compare: 39 slices have 40 bounding angles. On the full circle the last one
        // coincides with the first, so 39 rows suffice; the half turn needs its end angle as well.
        int nRows;
    };
    for (const Case c : {Case{0.0, 39}, Case{M_PI, 40}}) {
        Fixture f;
        test::SetProfile(f.g, {{1, 1}, {-1, 1}});
        // The range has to be set before UpdateSlices, which lays the table rows from its start.
        if (c.dRange > 0)
            f.g.SetRange(RangeS1(0.25, 0.25 + c.dRange));
        f.strip.Init(false);
        f.strip.SetMaxSimplexSize(2.0 / 15.0);
        f.strip.UpdateSlices(nullptr);
        // 2 pi / 0.5 = 12.57: 13 wires, 13 x ceil(30 / 13) = 39 slices.
        EXPECT_EQ(f.strip.GetWireCount(), 13);
        // The half turn expects the same 39 slices as the full circle, so only the step shrinks:
        // pi / 39 = 0.081 instead of 2 pi / 39 = 0.161.
        EXPECT_EQ(f.strip.GetSliceCount(), 39);
        Mat& table = f.strip.GetTable();
        // A lower bound, since the table may hold more rows than the slices use.
        ASSERT_GE(table.GetRows(), c.nRows);
        RangeS1 range;
        f.g.GetRange(range);
        const double a = range.GetA();
        const double step = (c.dRange > 0 ? c.dRange : 2.0 * M_PI) / 39;
        for (int row = 1; row <= c.nRows; ++row) {
            // Rows and columns count from 1: column 1 is the sine, column 2 the cosine, and row 1
            // lies at the start of the range.
            EXPECT_NEAR(table.Element(row, 1), std::sin(a + (row - 1) * step), 1e-12) << row;
            EXPECT_NEAR(table.Element(row, 2), std::cos(a + (row - 1) * step), 1e-12) << row;
        }
        EXPECT_EQ(f.strip.GetHead()->IsFullCircle(), c.dRange == 0.0);
        // The same radius and simplex size keep the table.
        const int nStamp = f.strip.GetTableStamp();
        // An unchanged stamp shows that the second call did not refill the table.
        f.strip.UpdateSlices(nullptr);
        EXPECT_EQ(f.strip.GetTableStamp(), nStamp);
    }
}

TEST_F(SORStripTest, LargeSimplexRaisesTheWireFrameSegment)
{
    Fixture f;
    test::SetProfile(f.g, {{1, 1}, {-1, 1}});
    f.strip.Init(false);
    f.strip.SetMaxSimplexSize(0.8);
    f.strip.UpdateSlices(nullptr);
    // UpdateSlices itself writes this global: a simplex size of 0.8 lifts it to 1.2, which is why
    // TearDown puts the default back.
    EXPECT_DOUBLE_EQ(dglMaxWireFrameSegm, 1.2);
    // ceil(2 pi / 1.2) = 6 wires, 30 slices.
    EXPECT_EQ(f.strip.GetWireCount(), 6);
    EXPECT_EQ(f.strip.GetSliceCount(), 30);
}

TEST_F(SORStripTest, ProfileOnTheAxisHasNoSlices)
{
    Fixture f;
    // Points are given as (position along the axis, radius). Both radii are 0 here, so there is no
    // circumference to divide and both counts come out 0.
    test::SetProfile(f.g, {{1, 0}, {-1, 0}});
    f.strip.Init(false);
    f.strip.UpdateSlices(nullptr);
    EXPECT_EQ(f.strip.GetSliceCount(), 0);
    EXPECT_EQ(f.strip.GetWireCount(), 0);
}

TEST_F(SORStripTest, StacksAndApexesMirrorTheProfile)
{
    struct Case {
        bool bClosed;
        // Both cases have three stacks. The open chain of four points has four apexes; the loop
        // has three, because its closing line reuses the first and last points.
        int nApexes;
    };
    for (const Case c : {Case{false, 4}, Case{true, 3}}) {
        Fixture f;
        test::SetProfile(f.g, {{2, 0.5}, {1, 1}, {0, 0.5}}, c.bClosed);
        if (!c.bClosed)
            f.g.GetMLineStrip()->AddPoint(-1, 0.5, MLine::eTypeLine, false);
        // Init comes after the extra point is added, so that the mirror covers the whole profile.
        f.strip.Init(false);
        SCOPED_TRACE(c.bClosed ? "closed" : "open");
        ASSERT_EQ(f.strip.GetCount(), 3);
        ASSERT_EQ(f.strip.GetConnectors().GetCount(), c.nApexes);
        EXPECT_TRUE(f.strip.IsLinked());
        EXPECT_TRUE(f.strip.IsValid());
        StackSOR* last = f.strip.GetTail();
        // In a loop the last stack ends on the very apex object the first one starts from, not on
        // an equal copy.
        EXPECT_EQ(last->GetQ() == f.strip.GetHead()->GetP(), c.bClosed);
        // Open ends are smooth, interior apexes (and every apex of a loop) singular.
        int i = 0;
        POSITION pos = f.strip.GetConnectors().GetHeadPosition();
        while (pos) {
            const CApex2D* a = f.strip.GetConnectors().GetNext(pos);
            const bool bEnd = !c.bClosed && (i == 0 || i == c.nApexes - 1);
            EXPECT_EQ(a->IsSingular(), !bEnd) << i;
            ++i;
        }
        // Each element and connector holds its stack and apex.
        POSITION pe = f.g.GetMLineStrip()->GetHeadPosition();
        // The links are followed from the profile's side here: from the element to its stack and
        // back, then from the element's start point to its apex and back.
        while (pe) {
            MLine* e = f.g.GetMLineStrip()->GetNext(pe);
            EXPECT_EQ(StackSOR::GetStack(e)->GetLine(), e);
            EXPECT_EQ(StackSOR::GetApex(e->GetP())->GetPoint(), e->GetP());
        }
    }
}

TEST_F(SORStripTest, IsValidFailsWhenALinkBreaks)
{
    Fixture f;
    test::SetProfile(f.g, {{2, 0.5}, {1, 1}, {0, 0.5}});
    f.strip.Init(false);
    ASSERT_TRUE(f.strip.IsValid());
    Point2D* p = f.g.GetMLineStrip()->GetConnector(1);
    // The point's data word holds its link. It is saved and restored so that the next failure can
    // come only from the element's link.
    const uintptr_t nData = p->GetData();
    // A non-null link is not enough: this one leads to a stack where the point's apex belongs, and
    // IsValid must notice.
    p->SetData(reinterpret_cast<uintptr_t>(f.strip.GetHead()));
    EXPECT_FALSE(f.strip.IsValid());
    p->SetData(nData);
    MLine* e = f.g.GetMLineStrip()->GetElement(0);
    e->SetData(0);
    EXPECT_FALSE(f.strip.IsValid());
    // The element's link is left cleared on purpose, as Update has to restore it from the strip.
    f.strip.Update();
    EXPECT_TRUE(f.strip.IsValid());
}

TEST_F(SORStripTest, ResetFreesTheApexes)
{
    // Run under the leak checker: the apexes leave the list and must not be lost.
    Fixture f;
    test::SetProfile(f.g, {{2, 0.5}, {1, 1}, {0, 0.5}});
    f.strip.Init(false);
    f.strip.Reset();
    EXPECT_TRUE(f.strip.IsEmpty());
    EXPECT_TRUE(f.strip.GetConnectors().IsEmpty());
    EXPECT_FALSE(f.strip.IsInitialized());
    // Reset leaves the profile alone, so a second Init builds the same three apexes from it.
    f.strip.Init(false);
    EXPECT_EQ(f.strip.GetConnectors().GetCount(), 3);
}

TEST_F(SORStripTest, ModifiedRangeStopsAfterTheFirstUnmodifiedElement)
{
    Fixture f;
    test::SetProfile(f.g, {{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}});
    MLineStrip& p = *f.g.GetMLineStrip();
    // The stamp is taken after the profile is built and before the two elements are touched, so
    // only elements 1 and 2 count as modified since then.
    const DWORD t = ModifiableMin::NewStamp();
    p.GetElement(1)->SetModifiedNow();
    p.GetElement(2)->SetModifiedNow();
    POSITION from = nullptr, to = nullptr;
    f.strip.FindModifiedRange(nullptr, from, to, t);
    EXPECT_EQ(from, p.FindIndex(1));
    // The range takes in element 3, the first unmodified one, and ends behind it. With four
    // elements, index 4 is already past the end.
    EXPECT_EQ(to, p.FindIndex(4));
    // From a start position the range reaches back over the modified elements before it.
    f.strip.FindModifiedRange(p.FindIndex(2), from, to, t);
    EXPECT_EQ(from, p.FindIndex(1));
    // Searching from element 1 passes the modified 1 and 2 and stops on 3.
    EXPECT_EQ(f.strip.GetFirstNonModified(p.FindIndex(1), true, t), p.FindIndex(3));
}

TEST_F(SORStripTest, SamplingSetsTheApexNormals)
{
    // A right-angled corner at (1, 1): the singular apex keeps the incoming and the outgoing normal.
    Fixture f;
    test::SetProfile(f.g, {{2, 1}, {1, 1}, {1, 0.5}});
    f.strip.Init(false);
    MoMC mc;
    // The step sets the sample counts checked below, which leave out the end points: the line of
    // length 1 splits into 4 pieces with 3 samples between them, the line of length 0.5 into 2
    // pieces with 1.
    mc.m_dStep = 0.25;
    f.strip.UpdateMetricAttrib(&mc);
    const CApex2D* corner = f.strip.GetHead()->GetQ();
    ASSERT_TRUE(corner->IsSingular());
    EXPECT_NEAR(corner->GetNormal(0)[1], 1.0, 1e-12);  // the line running -x faces +y
    EXPECT_NEAR(corner->GetNormal(1)[0], -1.0, 1e-12);  // the line running -y faces -x
    const CApex2D* first = f.strip.GetHead()->GetP();
    // An open end has one adjoining line and so is smooth, with a single normal to check.
    EXPECT_FALSE(first->IsSingular());
    EXPECT_NEAR(first->GetNormal(0)[1], 1.0, 1e-12);
    EXPECT_EQ(f.strip.GetHead()->GetSampleCount(), 3);
    EXPECT_EQ(f.strip.GetTail()->GetSampleCount(), 1);
}

TEST_F(SORStripTest, BreakKeepsTheLinks)
{
    Fixture f;
    test::SetProfile(f.g, {{2, 1}, {0, 1}});
    f.strip.Init(false);
    // The point lies on the line from 2 to 0, so the break gives 2 to 1.5 and 1.5 to 0, with one
    // new apex between them.
    Point2D at(1.5, 1);
    ASSERT_TRUE(f.strip.Break(f.g.GetMLineStrip()->GetElement(0), at));
    EXPECT_EQ(f.strip.GetCount(), 2);
    EXPECT_EQ(f.strip.GetConnectors().GetCount(), 3);
    EXPECT_TRUE(f.strip.IsValid());
    ASSERT_TRUE(f.strip.BreakSegm(1, 0.5));
    EXPECT_EQ(f.strip.GetCount(), 3);
    EXPECT_TRUE(f.strip.IsValid());
    // Only indices 0 to 2 exist by now, so 7 is refused.
    EXPECT_FALSE(f.strip.BreakSegm(7, 0.5));
}

TEST_F(SORStripTest, DeleteKeepsTheLinksAndRefusesNull)
{
    Fixture f;
    test::SetProfile(f.g, {{3, 1}, {2, 1}, {1, 1}, {0, 1}});
    f.strip.Init(false);
    // Delete is overloaded for lines and points, so a bare nullptr would be ambiguous without the
    // cast.
    EXPECT_FALSE(f.strip.Delete(static_cast<MLine*>(nullptr)));
    EXPECT_FALSE(f.strip.DeleteApex(nullptr));
    ASSERT_TRUE(f.strip.Delete(f.g.GetMLineStrip()->GetElement(2)));
    EXPECT_EQ(f.strip.GetCount(), 2);
    EXPECT_TRUE(f.strip.IsValid());
    ASSERT_TRUE(f.strip.DeleteStack(f.strip.GetHead()));
    EXPECT_EQ(f.strip.GetCount(), 1);
    EXPECT_TRUE(f.strip.IsValid());
}

TEST_F(SORStripTest, CloseLoopAddsTheClosingStackWithSingularApexes)
{
    Fixture f;
    test::SetProfile(f.g, {{2, 1}, {1, 2}, {0, 1}});
    f.strip.Init(false);
    ASSERT_TRUE(f.strip.CloseLoop(false));
    EXPECT_EQ(f.strip.GetCount(), 3);
    // The closing line runs from (0, 1) back to (2, 1) between existing points, so the stacks grow
    // from 2 to 3 while the apexes stay at 3. The two former ends now join lines on both sides and
    // turn singular.
    EXPECT_EQ(f.strip.GetConnectors().GetCount(), 3);
    EXPECT_TRUE(f.g.GetMLineStrip()->IsClosed());
    EXPECT_TRUE(f.strip.IsValid());
    EXPECT_TRUE(f.strip.GetTail()->GetP()->IsSingular());
    EXPECT_TRUE(f.strip.GetTail()->GetQ()->IsSingular());
    EXPECT_EQ(f.strip.GetTail()->GetQ(), f.strip.GetHead()->GetP());
    // A closed strip does not close again.
    EXPECT_FALSE(f.strip.CloseLoop(false));
    EXPECT_TRUE(f.strip.IsValid());
}

TEST_F(SORStripTest, ReplaceAndRefillKeepTheLinks)
{
    Fixture f;
    test::SetProfile(f.g, {{2, 1}, {1, 1}, {0, 1}});
    f.strip.Init(false);
    MLine* old = f.g.GetMLineStrip()->GetElement(1);
    // The new line takes over the old one's end points, so the neighbouring lines stay connected
    // to it.
    auto* replacement = new MLine(old->GetP(), old->GetQ());
    // Fetched before Replace, because the old element no longer exists afterwards. The stack
    // itself survives and only changes its line.
    StackSOR* s = StackSOR::GetStack(old);
    ASSERT_TRUE(f.strip.Replace(old, replacement));  // the profile deletes the old element
    EXPECT_EQ(s->GetLine(), replacement);
    EXPECT_EQ(StackSOR::GetStack(replacement), s);
    EXPECT_TRUE(f.strip.IsValid());
    // The profile refilled from the stacks' lines is the same chain, linked again.
    f.strip.UpdateMLineStrip();
    EXPECT_EQ(f.g.GetMLineStrip()->GetCount(), 2);
    EXPECT_TRUE(f.strip.IsValid());
}

TEST_F(SORStripTest, EdgeVertexTurnsTheProfileEnd)
{
    Fixture f;
    test::SetProfile(f.g, {{2, 1}, {0, 0.5}});
    f.strip.Init(false);
    // Four slices make each step a quarter turn, so slice 1 lies at the range start plus pi / 2.
    f.strip.UpdateTable(4);
    Vertex v;
    f.strip.GetEdgeVertex(0, 1, &v);  // P = (2, 1) a quarter turn on
    RangeS1 range;
    f.g.GetRange(range);
    const double a = range.GetA() + M_PI / 2;
    // The profile's axial coordinate becomes z, and its radius scales the cosine and sine into x
    // and y.
    EXPECT_LT(v.GetPoint().Dist(SMat(std::cos(a), std::sin(a), 2)), 1e-12);
    f.strip.GetEdgeVertex(1, 5, &v);  // Q = (0, 0.5); slice 5 wraps to slice 1
    EXPECT_LT(v.GetPoint().Dist(SMat(0.5 * std::cos(a), 0.5 * std::sin(a), 0)), 1e-12);
}

TEST_F(SORStripTest, DeletePointJoinsItsElementsAndKeepsTheLinks)
{
    Fixture f;
    test::SetProfile(f.g, {{3, 1}, {2, 1}, {1, 1}, {0, 1}});
    f.strip.Init(false);
    ASSERT_TRUE(f.strip.Delete(f.g.GetMLineStrip()->GetConnector(1)));
    EXPECT_EQ(f.g.GetMLineStrip()->GetCount(), 2);
    EXPECT_EQ(f.strip.GetCount(), 2);
    f.strip.Update();
    EXPECT_TRUE(f.strip.IsValid());
    ASSERT_TRUE(f.strip.DeleteApex(f.strip.GetHead()->GetQ()));
    EXPECT_EQ(f.strip.GetCount(), 1);
    f.strip.Update();
    EXPECT_TRUE(f.strip.IsValid());
}

TEST_F(SORStripTest, NextCyclicWrapsAndRefusesANullPosition)
{
    Fixture f;
    test::SetProfile(f.g, {{2, 1}, {1, 1}, {0, 1}});
    f.strip.Init(false);
    // The position is passed by reference: the call returns the stack at it and then advances it,
    // from the tail round to the head.
    POSITION pos = f.strip.GetTailPosition();
    EXPECT_EQ(f.strip.GetNextCyclic(pos), f.strip.GetTail());
    EXPECT_EQ(pos, f.strip.GetHeadPosition());
    POSITION none = nullptr;
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { f.strip.GetNextCyclic(none); }));
}

TEST_F(SORStripTest, CutSplitsProfileAndStacksKeepingBothLinked)
{
    struct Case {
        bool bClosed;
        int nResult;
        // A cut doubles the apex it is made at. Open: 3 stacks and 4 apexes become 1 with 2 and 2
        // with 3. Closed: 4 stacks stay together, but their 4 apexes become 5 because the loop now
        // has two ends.
        int nThisStacks, nThisApexes, nOtherStacks, nOtherApexes;
    };
    // Open: the part after the apex moves to the other strip, which starts on a copy of the point. Closed: the
    // loop opens at the apex and nothing moves.
    for (const Case c : {Case{false, 2, 1, 2, 2, 3}, Case{true, 1, 4, 5, 0, 0}}) {
        SCOPED_TRACE(c.bClosed ? "closed" : "open");
        Fixture f;
        test::SetProfile(f.g, {{3, 1}, {2, 1.5}, {1, 1}, {0, 1}}, c.bClosed);
        f.strip.Init(false);
        MLineStrip& profile = *f.g.GetMLineStrip();
        CApex2D* at = StackSOR::GetApex(profile.GetConnector(1));
        SORStrip other;
        ASSERT_EQ(f.strip.Cut(at, other), c.nResult);
        EXPECT_EQ(f.strip.GetCount(), c.nThisStacks);
        EXPECT_EQ(f.strip.GetConnectors().GetCount(), c.nThisApexes);
        EXPECT_EQ(other.GetCount(), c.nOtherStacks);
        EXPECT_EQ(other.GetConnectors().GetCount(), c.nOtherApexes);
        EXPECT_EQ(profile.GetCount(), c.nThisStacks);
        EXPECT_TRUE(f.strip.IsValid());
        EXPECT_TRUE(other.IsValid());
        if (!c.bClosed) {
            // The other strip's first apex stands on its own profile's first point, a copy of the cut one.
            Point2D* first = other.GetProfile()->GetConnectors().GetHead();
            EXPECT_NE(first, profile.GetConnector(1));
            EXPECT_EQ(StackSOR::GetApex(first), other.GetConnectors().GetHead());
            EXPECT_EQ(other.GetConnectors().GetHead()->GetPoint(), first);
            EXPECT_EQ(other.GetHead()->GetP(), other.GetConnectors().GetHead());
            // The cut was made at connector 1, the point (2, 1.5), so the copy carries its
            // position.
            EXPECT_DOUBLE_EQ(first->m_x, 2.0);
        }
    }
    // Nothing to cut at: 0, both unchanged.
    Fixture f;
    test::SetProfile(f.g, {{2, 1}, {0, 1}});
    f.strip.Init(false);
    SORStrip other;
    EXPECT_EQ(f.strip.Cut(nullptr, other), 0);
    EXPECT_EQ(f.strip.GetCount(), 1);
}

TEST_F(SORStripTest, AdaptiveModeTakesTheClientsAngles)
{
    Fixture f;
    test::SetProfile(f.g, {{1, 1}, {-1, 1}});
    f.strip.Init(false);
    f.strip.SetMaxSimplexSize(2.0 / 15.0);
    const double angles[] = {0.1, 0.5, 2.0, 4.0};
    // The count and the array are filled before adaptive mode is switched on, and UpdateSlices
    // then takes 4 slices from them instead of the computed 39.
    f.strip.m_nAdaptive = 4;
    f.strip.m_pAdaptive = new double[4];
    std::copy(std::begin(angles), std::end(angles), f.strip.m_pAdaptive);
    f.strip.SetAdaptive(true);
    f.strip.UpdateSlices(nullptr);
    ASSERT_EQ(f.strip.GetSliceCount(), 4);
    EXPECT_EQ(f.strip.GetHead()->GetSlices(), 4);
    // Row 1 is the range start, rows 2 on the client's angles.
    RangeS1 range;
    f.g.GetRange(range);
    Mat& table = f.strip.GetTable();
    EXPECT_NEAR(table.Element(1, 1), std::sin(range.GetA()), 1e-12);
    EXPECT_NEAR(table.Element(1, 2), std::cos(range.GetA()), 1e-12);
    // The range start takes row 1, so the client's angles move down by one: rows 2 to 4 hold 0.1,
    // 0.5 and 2.0, and the fourth angle, 4.0, falls outside the four rows.
    for (int row = 2; row <= 4; ++row) {
        EXPECT_NEAR(table.Element(row, 1), std::sin(angles[row - 2]), 1e-12) << row;
        EXPECT_NEAR(table.Element(row, 2), std::cos(angles[row - 2]), 1e-12) << row;
    }
    EXPECT_TRUE(f.strip.IsValid());
    // The slice count must match the client's list.
    f.strip.m_nAdaptive = 3;
    // The table still has 4 slices while the list now claims 3. The count is put back before the
    // strip is merged.
    EXPECT_FALSE(f.strip.IsValid());
    f.strip.m_nAdaptive = 4;

    // The ring vertices of a mesh from this strip lie at the client's angles.
    Mesh mesh;
    f.t.MergeStrip(f.strip, mesh);
    std::vector<double> seen;
    POSITION pos = mesh.GetVertexList().GetHeadPosition();
    while (pos) {
        const Vertex* v = mesh.GetVertexList().GetNext(pos);
        seen.push_back(std::atan2(v->Get(1), v->Get(0)));
    }
    // atan2 answers between -pi and pi, so an angle of 4.0 would appear as about -2.28. The
    // remainder compares angles modulo a full turn.
    const auto near = [](double a, double b) { return std::fabs(std::remainder(a - b, 2 * M_PI)) < 1e-9; };
    for (const double a : {range.GetA(), 0.1, 0.5, 2.0})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](double s) { return near(s, a); })) << a;
    // The unused fourth angle must not appear among the vertices either.
    EXPECT_FALSE(std::any_of(seen.begin(), seen.end(), [&](double s) { return near(s, 4.0); }));
    mesh.RemoveAll(true, true);
    f.strip.SetAdaptive(false);
    f.strip.UpdateSlices(nullptr);
    // With adaptive mode off, the radius and simplex size decide again, giving 13 x 3 slices as in
    // the first test.
    EXPECT_EQ(f.strip.GetSliceCount(), 39);
}

}  // namespace
}  // namespace ZQ
