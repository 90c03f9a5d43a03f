/*
 * Tests the processor that reworks a line network: it clips lines hidden by polygons, takes out
 * tessellation lines, turns closed curves into circle items and merges collinear paths. A test
 * builds a network, attaches it, sets the flags it needs, runs Process or a single step, and
 * compares the lines that remain. Separated items pass to the caller, so the tests release them by
 * hand. The last test leaves the processor aside and checks the calls a network makes when drawn.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/networks/Network2DAlgor.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/scene/SceneItem2D.h"
#include "geometry2d/scene/SceneItemCircle.h"
#include "geometry2d/scene/RC2D.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiLog.h"
#include "tests/geometry2d/networks/NetworkTestSupport.h"

namespace ZQ {
namespace {

using nettest::Build;
using nettest::Lines;
using nettest::Seg;

// The processor's separated items are the caller's.
void ReleaseItems(Network2DAlgor& algor)
{
    // GetNext moves the position on before the item is released. The list itself holds plain
    // pointers, so it is emptied afterwards to keep none to released items.
    for (POSITION pos = algor.m_separatedItems.GetHeadPosition(); pos;)
        static_cast<SceneItem2D*>(algor.m_separatedItems.GetNext(pos))->Release();
    algor.m_separatedItems.RemoveAll();
}

TEST(Network2DAlgor_Process, WithoutFlagsOnlyIsolatesThePolygonsAndClipsHiddenLines)
{
    nettest::Polygon roof({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 10.0f);
    // The first line crosses the roof and keeps its parts from x = -2 to 0 and from 4 to 6, the
    // second lies wholly under it and vanishes, and the third passes outside at y = 6 and stays
    // whole.
    NetworkMLine net;
    Build(net, {{-2, 2, 6, 2}, {1, 1, 3, 1}, {-2, 6, 6, 6}});
    // Elevation 0 puts the lines below the roof at 10, which is why the parts under it count as
    // hidden.
    for (POSITION pos = net.m_points.GetHeadPosition(); pos;)
        Point2DEx::GetEx(net.GetNextPoint(pos), true)->m_fElevation = 0.0f;
    Network2DAlgor algor;
    algor.AttachNetwork(&net);
    algor.AddPolygon(roof.Give());
    algor.Process();
    EXPECT_EQ(Lines(net), Lines({{-2, 2, 0, 2}, {4, 2, 6, 2}, {-2, 6, 6, 6}}));
    EXPECT_TRUE(algor.m_separatedItems.IsEmpty());
    // The polygon now stands on copies of its vertices, with their elevations.
    ASSERT_EQ(algor.m_vertexCopies.GetCount(), 4);
    const auto& connectors = roof.poly->GetConnectors();
    for (POSITION pos = connectors.GetHeadPosition(); pos;) {
        Point2D* pVertex = connectors.GetNext(pos);
        EXPECT_NE(algor.m_vertexCopies.Find(pVertex), nullptr);
        EXPECT_FLOAT_EQ(Point2DEx::GetEx(pVertex, false)->m_fElevation, 10.0f);
    }
    // A second isolation copies the copies before it frees them (the sanitizer sees any use after free).
    algor.IsolatePolygons();
    // Still 4, not 8: the new copies replace the old ones.
    EXPECT_EQ(algor.m_vertexCopies.GetCount(), 4);
    for (POSITION pos = connectors.GetHeadPosition(); pos;)
        EXPECT_NE(algor.m_vertexCopies.Find(connectors.GetNext(pos)), nullptr);
    EXPECT_TRUE(algor.IsValid());
}

TEST(Network2DAlgor_Tessellation, LinesBetweenTwoPolygonsOnTheTopPlaneAreTakenOut)
{
    struct Case {
        float zEnd;
        bool bSecondSide;
        bool bRemoved;
    } aCases[] = {{5.005f, true, true}, {4.98f, true, false}, {5.0f, false, false}};
    // Both triangles lie at height 5. An end at 5.005 is off by 0.005 and still counts as on the
    // plane, while 4.98 is off by 0.02 and does not. In the third case the height is exact, but
    // with a polygon on one side only the line is an edge and must stay.
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.zEnd << (c.bSecondSide ? ", between two" : ", an edge"));
        nettest::Polygon left({{0, 0}, {1, 0}, {1, 1}}, 5.0f);
        nettest::Polygon right({{1, 0}, {2, 0}, {1, 1}}, 5.0f);
        NetworkMLine net;
        Build(net, {{1, 0, 1, 1}, {0, 0, 1, 0}});
        nettest::Elevate(net, 1, 0, 5.0f);
        nettest::Elevate(net, 1, 1, c.zEnd);
        nettest::Elevate(net, 0, 0, 5.0f);
        // The head line, (1, 0) to (1, 1), is the side the two triangles share. The other line
        // gets no polygon attached, so it stays in every case.
        MLine* pShared = net.GetLineAt(net.GetHeadPosition());
        MLineEx::GetEx(pShared)->AttachPolygon(0, left.poly);
        if (c.bSecondSide)
            MLineEx::GetEx(pShared)->AttachPolygon(1, right.poly);
        Network2DAlgor algor;
        algor.AttachNetwork(&net);
        CPtrList out;
        // The step runs alone first, then Process runs with its flag set. The line count at the
        // end covers both: 2 lines, less the one taken out.
        algor.RemoveTesselation(out);
        EXPECT_EQ(out.GetCount(), c.bRemoved ? 1 : 0);
        algor.m_bRemoveTesselation = true;
        algor.Process();
        EXPECT_EQ(net.GetLineCount(), c.bRemoved ? 1 : 2);
    }
}

TEST(Network2DAlgor_Curves, AClosedCurveOnACircleBecomesOneItemAndCollinearPathsMerge)
{
    NetworkMLine net;
    std::vector<Seg> segs;
    for (double cx : {0.0, 10.0}) {  // two 12-gons on circles of radius 2
        for (int i = 0; i < 12; ++i) {
            // Corners lie 30 degrees apart, so the first side of the first polygon runs from (2,
            // 0) to about (1.73, 1).
            const double a0 = 2 * M_PI * i / 12, a1 = 2 * M_PI * (i + 1) / 12;
            segs.push_back({cx + 2 * std::cos(a0), 2 * std::sin(a0), cx + 2 * std::cos(a1), 2 * std::sin(a1)});
        }
    }
    segs.push_back({0, 5, 1, 5});
    segs.push_back({1, 5, 2, 5});
    segs.push_back({2, 5, 3, 5});
    for (const Seg& s : segs) {
        const double p[2] = {s[0], s[1]}, q[2] = {s[2], s[3]};
        net.AddLine(p, q);
    }
    net.InitEx2(true, true);
    Network2DAlgor algor;
    algor.AttachNetwork(&net);
    algor.m_bSeparateCurves = true;
    algor.SeparateCurves();
    // The 24 sides leave the network as two items, one for each circle. The three segments at y =
    // 5, joined end to end, become one line from x = 0 to 3.
    EXPECT_EQ(algor.m_separatedItems.GetCount(), 2);
    EXPECT_EQ(Lines(net), Lines({{0, 5, 3, 5}}));
    ReleaseItems(algor);

    // The same circle twice gives one item; both leave the network.
    NetworkMLine twice;
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 12; ++i) {
            // The second round is turned by 0.001 radian, which moves its corners by about 0.002.
            // The two loops therefore do not coincide, yet they describe the same circle.
            const double a0 = 2 * M_PI * i / 12 + k * 1e-3, a1 = 2 * M_PI * (i + 1) / 12 + k * 1e-3;
            const double p[2] = {2 * std::cos(a0), 2 * std::sin(a0)}, q[2] = {2 * std::cos(a1), 2 * std::sin(a1)};
            twice.AddLine(p, q);
        }
    }
    twice.InitEx2(true, true);
    Network2DAlgor second;
    second.AttachNetwork(&twice);
    second.SeparateCurves();
    EXPECT_EQ(second.m_separatedItems.GetCount(), 1);
    EXPECT_EQ(twice.GetLineCount(), 0);
    ReleaseItems(second);
}

// An octagon of radius 2 about (20, 0) whose closing vertex misses by a weld's width, a square with a diagonal
// and a dead end, all scaled by s.
void BuildOctagonAndSquare(NetworkMLine& net, double s)
{
    std::vector<Seg> segs;
    for (int i = 0; i < 8; ++i) {
        const double a0 = 2 * M_PI * i / 8, a1 = 2 * M_PI * (i + 1) / 8;
        // The last side ends at x = 22.0001 instead of 22, so the loop is open until its ends are
        // welded. The gap is multiplied by the scale along with everything else.
        const double miss = i == 7 ? 1e-4 : 0.0;
        segs.push_back({20 + 2 * std::cos(a0), 2 * std::sin(a0), 20 + 2 * std::cos(a1) + miss, 2 * std::sin(a1)});
    }
    // Inside this loop s is a segment and hides the scale; the next loop uses the scale again. The
    // last two segments are the diagonal and the dead end that leaves the corner (4, 4).
    for (const Seg& s : {Seg{0, 0, 4, 0}, Seg{4, 0, 4, 4}, Seg{4, 4, 0, 4}, Seg{0, 4, 0, 0}, Seg{0, 0, 4, 4},
                         Seg{4, 4, 6, 6}})
        segs.push_back(s);
    for (const Seg& seg : segs) {
        const double p[2] = {s * seg[0], s * seg[1]}, q[2] = {s * seg[2], s * seg[3]};
        net.AddLine(p, q);
    }
    net.InitEx2(true, true);
}

// The processor that separates curves and detects circles, on the network.
void ProcessCurvesAndCircles(Network2DAlgor& algor, NetworkMLine& net)
{
    // The flags have to be set before Process, which acts on them.
    algor.AttachNetwork(&net);
    algor.m_bSeparateCurves = true;
    algor.m_bDetectCircles = true;
    algor.Process();
}

TEST(Network2DAlgor_Process, TheWholePipelineWeldsFindsCirclesAndCleansUp)
{
    NetworkMLine net;
    BuildOctagonAndSquare(net, 1);
    Network2DAlgor algor;
    ProcessCurvesAndCircles(algor, net);
    // The octagon is no simple loop before the weld (the miss leaves two ends), so the detection after the weld
    // takes it; the dead end withers and the diagonal lies inside nothing the processor owns, so it stays.
    EXPECT_EQ(algor.m_separatedItems.GetCount(), 1);
    // Four sides and the diagonal remain; the dead end to (6, 6) is gone.
    EXPECT_EQ(Lines(net), Lines({{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0}, {0, 0, 4, 4}}));
    EXPECT_TRUE(net.IsValidEx());
    ReleaseItems(algor);
}

// The separated circle's radius and its box across x: those of the size-1 answer scaled.
struct Separated {
    // The measures stay 0 when no circle is found. They are stored divided by the scale, so
    // results of different sizes compare directly.
    int nCircles = 0;
    double dRadius = 0.0;
    double dMinX = 0.0;
    double dMaxX = 0.0;
    std::vector<std::string> lines;
};

Separated SeparateOctagonAndSquare(double s)
{
    NetworkMLine net;
    BuildOctagonAndSquare(net, s);
    Network2DAlgor algor;
    ProcessCurvesAndCircles(algor, net);
    Separated out;
    out.nCircles = static_cast<int>(algor.m_separatedItems.GetCount());
    // The list holds untyped pointers, hence the cast to the item base before the checked cast to
    // a circle. With an empty list or another kind of item the block is skipped.
    if (auto* pCircle = out.nCircles ? dynamic_cast<SceneItemCircle*>(
                                           static_cast<SceneItem2D*>(algor.m_separatedItems.GetHead()))
                                     : nullptr) {
        RangeR12D box;
        pCircle->GetBoundingRectangle(box);
        out.dRadius = pCircle->GetRadius() / s;
        out.dMinX = box[0].GetMin() / s;
        out.dMaxX = box[0].GetMax() / s;
    }
    for (POSITION pos = net.GetHeadPosition(); pos;) {
        const MLine* pLine = net.GetNextLine(pos);
        out.lines.push_back(nettest::Str(
            Seg{pLine->GetP()->m_x / s, pLine->GetP()->m_y / s, pLine->GetQ()->m_x / s, pLine->GetQ()->m_y / s}));
    }
    // Sorted so that the comparison does not depend on the order of the lines in the network.
    out.lines = nettest::Sorted(out.lines);
    // The circle may be gone after this, so its measures are taken before.
    ReleaseItems(algor);
    return out;
}

TEST(Network2DAlgor_Process, TheCircleAndTheSquareAreFoundAtAnySize)
{
    const Separated unit = SeparateOctagonAndSquare(1);
    ASSERT_EQ(unit.nCircles, 1);
    // The middles of the octagon's sides lie at 2 * cos(22.5 degrees), about 1.85, from the
    // centre. The limit of 1.9 thus rejects a circle fitted to the sides instead of the corners,
    // as well as the 0 left when the item is no circle.
    ASSERT_GT(unit.dRadius, 1.9);
    EXPECT_EQ(unit.lines, Lines({{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0}, {0, 0, 4, 4}}));
    // The gap in the octagon grows with the size, from 1e-10 at 1e-6 to 1e11 at 1e15, so no single
    // fixed weld width could serve all these cases.
    for (const double s : {1e-6, 1e-3, 10.0, 100.0, 1e3, 1e6, 1e9, 1e12, 1e15}) {
        SCOPED_TRACE(testing::Message() << "size " << s);
        const Separated scaled = SeparateOctagonAndSquare(s);
        EXPECT_EQ(scaled.nCircles, 1);
        EXPECT_NEAR(scaled.dRadius, unit.dRadius, 1e-9);
        EXPECT_NEAR(scaled.dMinX, unit.dMinX, 1e-9);
        EXPECT_NEAR(scaled.dMaxX, unit.dMaxX, 1e-9);
        EXPECT_EQ(scaled.lines, unit.lines);
    }
}

TEST(NetworkMLine_Draw, EveryLineFromPToQWithThePenOfTheContext)
{
    NetworkMLine net;
    Build(net, {{0, 0, 1, 1}, {1, 1, 2, 0}}, false);
    net.m_nPenStyle = PS_DASH;
    CRecordingDC dc;
    RC2D rc;
    rc.m_pDC = &dc;
    // A window of 20 by 10 on 200 by 100 pixels gives 10 pixels a unit, with y pointing down on
    // the device: (0, 0) lands on (0, 100) and (1, 1) on (10, 90).
    rc.m_rcViewPort = CRect(0, 0, 200, 100);
    rc.m_rWindow.Set(0, 20, 0, 10);
    rc.m_rSceneBounds.Set(0, 20, 0, 10);
    const BYTE rgb[3] = {10, 20, 30};
    rc.SetColor(rgb);
    // Read before drawing, because Draw must select this same pen again at the end.
    const std::string previousPen = "SelectObject(" + platform::LogObject(dc.GetCurrentPen()) + ")";
    net.Draw(&rc);
    // A null context must be accepted and adds no call to the record.
    net.Draw(nullptr);
    const std::string pen = "SelectObject(CPen(" + std::to_string(PS_DASH) + "," + std::to_string(rc.GetLineWidth()) +
                            ",RGB(10,20,30)))";
    // The second line starts where the first ended, yet it gets a MoveTo of its own: lines are
    // drawn one by one, not joined into a path.
    EXPECT_EQ(dc.GetCalls(), (std::vector<std::string>{pen, "MoveTo(0,100)", "LineTo(10,90)", "MoveTo(10,90)",
                                                       "LineTo(20,100)", previousPen}));
}

}  // namespace
}  // namespace ZQ
