/*
 * These tests mesh a unit square swept along a list of stations and check the triangulators that
 * PrMap keeps for the points and lines of its profile. A point's triangulator makes one curve per
 * link, that is, per gap between two stations. A line's triangulator spans one patch per link
 * between the curves of its two end points, and sharing those curves by pointer keeps neighbouring
 * lines joined. Points must therefore be built before lines. The later tests change knots, records
 * or smoothness and look at what reaches the patches.
 */
#include "generation/Generation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "mesher/base/PrElemTriangulator.h"
#include "siblings/wqmodel32/ExportContext.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/LnPoint.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/mesher/SweepGeometry.h"

namespace ZQ {
namespace {

using test::SweepGeometry;

// The map built as the swept-section triangulator builds it: curves of every point, then patches of every line.
void BuildAll(SweepGeometry& s, PrMap& map)
{
    // Create has to come first because looking up a key that the map does not hold raises. The two
    // loops cannot be merged: a patch takes the curves of both end points, and the second of them
    // may belong to a point not yet visited.
    map.Create();
    for (int i = 0; i < s.Profile().GetConnectorCount(); ++i) {
        map.AtPoint(s.Point(i))->CreateLnPoints();
        map.AtPoint(s.Point(i))->GetStrip().UpdateState();
    }
    for (int i = 0; i < s.Profile().GetLineCount(); ++i)
        map.AtLine(s.Line(i))->UpdateLnLines();
}

TEST(PrMap, OneTriangulatorPerElementMadeOnceAndMissingKeysRaise)
{
    SweepGeometry s(test::kUnitSquare, true, {0, 1, 2}, {0, 0, 1.0, 0});
    PrMap map(&s.Profile());
    map.Create();
    EXPECT_EQ(map.GetCount(), 8);
    // Marked, so that a new triangulator at the old one's address cannot pass for it.
    map.AtLine(s.Line(0))->SetBuilt(true);
    map.Create();
    EXPECT_EQ(map.GetCount(), 8);
    EXPECT_TRUE(map.AtLine(s.Line(0))->IsBuilt());
    EXPECT_NE(dynamic_cast<PrArcTriangulator*>(map.At(s.Line(2))), nullptr);
    EXPECT_EQ(dynamic_cast<PrArcTriangulator*>(map.At(s.Line(1))), nullptr);
    EXPECT_EQ(map.At(s.Point(3))->GetMap(), &map);

    // This point lies outside the profile, so At raises while Find answers null for the same key.
    PrPoint stranger(5, 5);
    EXPECT_THAT([&] { map.At(&stranger); },
                testing::ThrowsMessage<std::out_of_range>(testing::StrEq("invalid map<K, T> key")));
    EXPECT_EQ(map.Find(&stranger), nullptr);
    // With no profile there is nothing to walk, and Create leaves the map empty.
    PrMap none(nullptr);
    none.Create();
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(PrLineTriangulator, PatchesPerLinkBoundToTheEndPointsCurves)
{
    // Four stations make three links, hence three patches on each line.
    SweepGeometry s(test::kUnitSquare, true, {0, 1, 2, 4}, {0, 0, 1.0, 0});
    PrMap map(&s.Profile());
    BuildAll(s, map);
    for (int i = 0; i < 4; ++i) {
        PrLineTriangulator* t = map.AtLine(s.Line(i));
        ASSERT_EQ(t->GetPatchCount(), 3) << "line " << i;
        for (int a = 0; a < 3; ++a) {
            LnLine* patch = t->GetPatch(a);
            // Pointers are compared, not coordinates: the patch must use the very curve in the
            // point's strip, or an update of the point would miss it.
            EXPECT_EQ(patch->GetLnPoint(0), map.AtPoint(s.Line(i)->GetEnd(0))->GetStrip().GetElem(a));
            EXPECT_EQ(patch->GetLnPoint(1), map.AtPoint(s.Line(i)->GetEnd(1))->GetStrip().GetElem(a));
            EXPECT_EQ(patch->GetLnPoint(0)->GetLink(), a);
            EXPECT_EQ(patch->GetAxiBase(), s.g.GetAxiBase());
            EXPECT_EQ(dynamic_cast<LnArc*>(patch) != nullptr, i == 2);
            EXPECT_TRUE(patch->IsValidGeometry());
        }
    }
    // The arc's patches carry its records: the section bulges off the chord.
    auto* arcPatch = dynamic_cast<LnArc*>(map.AtLine(s.Line(2))->GetPatch(1));
    EXPECT_EQ(arcPatch->GetArcRecord(), &dynamic_cast<PrArc*>(s.Line(2))->GetRecord(1));
    // The corners of patch (line 1, link 2) are the profile points at the link's stations.
    SMat p;
    // Link 2 runs from station 2 to station 4, so its far end has z = 4.
    map.AtLine(s.Line(1))->GetPatch(2)->GetPointAt(1.0, 1.0, p);
    EXPECT_NEAR(p[0], 1.0, 1e-12);
    EXPECT_NEAR(p[1], 1.0, 1e-12);
    EXPECT_NEAR(p[2], 4.0, 1e-12);

    // Rebuilding with an unchanged station count keeps the patch objects: a crease mark that no knot asks for
    // stays on the kept patch, where a new patch (perhaps at the old one's address) would have none.
    ASSERT_FALSE(map.AtLine(s.Line(0))->GetPatch(1)->IsSingular(0));
    // The side is named by the character '0' when it is set, but by the index 0 when it is read.
    map.AtLine(s.Line(0))->GetPatch(1)->SetSingularity('0', true);
    map.AtLine(s.Line(0))->UpdateLnLines();
    EXPECT_TRUE(map.AtLine(s.Line(0))->GetPatch(1)->IsSingular(0));
}

TEST(PrLineTriangulator, SingularKnotMarksThePatchesOnEitherSide)
{
    SweepGeometry s(test::kUnitSquare, false, {0, 1, 2, 3});
    // Knot 1 lies between links 0 and 1, so the crease falls on side 2 of patch 0 and side 0 of
    // patch 1.
    s.Point(1)->SetKnotSingular(1, true);
    PrMap map(&s.Profile());
    BuildAll(s, map);
    for (int nLine : {0, 1}) {
        PrLineTriangulator* t = map.AtLine(s.Line(nLine));
        EXPECT_FALSE(t->GetPatch(0)->IsSingular(0));
        EXPECT_TRUE(t->GetPatch(0)->IsSingular(2)) << "line " << nLine;
        EXPECT_TRUE(t->GetPatch(1)->IsSingular(0)) << "line " << nLine;
        EXPECT_FALSE(t->GetPatch(1)->IsSingular(2));
    }
    EXPECT_FALSE(map.AtLine(s.Line(2))->GetPatch(0)->IsSingular(2));
}

TEST(PrLineTriangulator, UpdateLnLineRebindsCurvesToTheirLink)
{
    SweepGeometry s(test::kUnitSquare, false, {0, 1, 2});
    PrMap map(&s.Profile());
    BuildAll(s, map);
    PrLineTriangulator* t = map.AtLine(s.Line(1));
    LnLine* patch = t->GetPatch(1);
    // The binding is broken and the smoothness changed by hand, so the values checked below can
    // only come from UpdateLnLine.
    patch->GetLnPoint(0)->SetRecords(nullptr, nullptr);
    s.Point(1)->SetSmooth(false);
    // The result is false although the curve is rebound, so it cannot be read as "nothing
    // changed".
    EXPECT_FALSE(t->UpdateLnLine(patch, 1));
    EXPECT_EQ(patch->GetLnPoint(0)->GetRecord(0), &s.Point(1)->GetRecord(0, 1));
    EXPECT_EQ(patch->GetLnPoint(0)->GetRecord(1), &s.Point(1)->GetRecord(1, 1));
    EXPECT_FALSE(patch->GetLnPoint(0)->IsSmooth());
    EXPECT_EQ(patch->GetAxiBase(), s.g.GetAxiBase());
}

struct RecordingReceiver : ElementReceiver {
    bool CopyElementFrom(Elemt* pOther, bool bRebuild) override
    {
        // The element is kept as a bare pointer, good for comparing while the geometry lives.
        calls.emplace_back(pOther, bRebuild);
        return true;
    }
    std::vector<std::pair<Elemt*, bool>> calls;
};

TEST(PrLineTriangulator, PassElementHandsTheLineOnWithoutRebuild)
{
    SweepGeometry s(test::kUnitSquare, false, {0, 1, 2});
    PrMap map(&s.Profile());
    BuildAll(s, map);
    PrLineTriangulator* t = map.AtLine(s.Line(1));
    RecordingReceiver receiver;
    int nArg = 0;
    t->PassElement(&nArg, &nArg, &nArg, &receiver);
    ASSERT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(receiver.calls[0].first, static_cast<Elemt*>(s.Line(1)));
    EXPECT_FALSE(receiver.calls[0].second);
    // With no receiver the call does nothing, and the count stays at 1.
    t->PassElement(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(receiver.calls.size(), 1u);
}

TEST(PrPointTriangulator, TemporaryTriangulatorSamplesItsCurvesAndRestoresTheBase)
{
    SweepGeometry s(test::kUnitSquare, false, {0, 1, 3});
    // A triangulator can work without a map, here on the stack with a null one.
    PrPointTriangulator t(s.Point(2), nullptr);
    t.CreateLnPoints();
    ASSERT_EQ(t.GetStrip().GetCount(), 2);
    EXPECT_TRUE(t.UpdateLnPoints(0.1));
    EXPECT_EQ(t.GetStrip().GetElem(1)->GetUpdateStep(), 0.1);

    ExportContext ctx;
    ctx.CreatePolylineArray();
    // theState is shared by the whole program, so Sample must leave its stack as deep as it was
    // and its base null.
    const int nStack = theState.GetStackCount();
    // A step as small as 1e-10 yields no polylines, while 0.5 yields one for each of the two
    // links.
    t.Sample(1e-10, &ctx);
    EXPECT_EQ(ctx.GetPolylineCount(), 0);
    t.Sample(0.5, &ctx);
    EXPECT_EQ(ctx.GetPolylineCount(), 2);
    EXPECT_EQ(theState.GetStackCount(), nStack);
    EXPECT_EQ(theState.GetBase(), nullptr);
    // The last polyline ends at the last station, z = 3.
    const std::vector<SMat>& last = ctx.GetPolyline(1);
    EXPECT_NEAR(last.back()[2], 3.0, 1e-12);
    EXPECT_NEAR(last.back()[0], 1.0, 1e-12);
}

}  // namespace
}  // namespace ZQ
