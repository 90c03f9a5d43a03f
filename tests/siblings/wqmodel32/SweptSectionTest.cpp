#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "geometry2d/base/Range2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MLine.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/ModifiableMin.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Mesh2D.h"
#include "siblings/wqmeshlib32/MeshEdge2D.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/AxiPoint3D.h"
#include "siblings/wqmodel32/ExportContext.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/LnPoint.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqorb32/Box.h"
#include "tests/support/MeshChecker.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

// A swept section with its longitudinal curves and patches bound the way the swept-section triangulator binds
// them: one curve per profile point and link, one patch per profile line and link.
class Sweep {
public:
    Sweep(const std::vector<std::pair<double, double>>& profile, bool bClosed, std::vector<double> stations,
          const std::vector<double>& curvatures = {})
    {
        g.GetAxiBase()->SetStations(std::move(stations));
        g.GetGeometry()->Create(profile, bClosed, curvatures);
        EXPECT_TRUE(g.Init(true));
        const int nLinks = g.GetAxiBase()->GetLinkCount();
        PrLineStrip& strip = *g.GetGeometry();
        POSITION pos = strip.GetConnectors().GetHeadPosition();
        while (pos) {
            PrPoint* p = strip.GetConnectors().GetNext(pos);
            for (int a = 0; a < nLinks; ++a) {
                auto curve = std::make_unique<LnPoint>();
                curve->SetRecords(&p->GetRecord(0, a), &p->GetRecord(1, a));
                curve->SetSmooth(p->IsSmooth());
                curve->AttachAxiBase(p->GetAxiBase());
                m_curves[{p, a}] = std::move(curve);
            }
        }
        for (int i = 0; i < strip.GetLineCount(); ++i) {
            PrLine* pLine = strip.GetLine(i);
            for (int a = 0; a < nLinks; ++a) {
                std::unique_ptr<LnLine> patch;
                if (auto* pArc = dynamic_cast<PrArc*>(pLine)) {
                    auto arcPatch = std::make_unique<LnArc>();
                    arcPatch->SetArcRecord(&pArc->GetRecord(a));
                    patch = std::move(arcPatch);
                } else {
                    patch = std::make_unique<LnLine>();
                }
                patch->SetLnPoint(0, Curve(pLine->GetEnd(0), a));
                patch->SetLnPoint(1, Curve(pLine->GetEnd(1), a));
                patch->AttachAxiBase(pLine->GetAxiBase());
                m_patches[{i, a}] = std::move(patch);
            }
        }
    }

    LnPoint* Curve(PrPoint* p, int a) { return m_curves.at({p, a}).get(); }
    LnLine* Patch(int line, int link) { return m_patches.at({line, link}).get(); }
    PrPoint* Point(int i) { return g.GetGeometry()->GetConnector(i); }

    S3DGeometry g;

private:
    std::map<std::pair<PrPoint*, int>, std::unique_ptr<LnPoint>> m_curves;
    std::map<std::pair<int, int>, std::unique_ptr<LnLine>> m_patches;
};

const std::vector<std::pair<double, double>> kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

void ExpectNear(const SMat& a, const SMat& b, double dTol = 1e-12)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], dTol) << "coordinate " << i;
}

TEST(AxiBase, StationsLinksAndRatios)
{
    AxiBase axis({0.0, 1.0, 3.0});
    EXPECT_TRUE(axis.Init());
    EXPECT_EQ(axis.GetLinkCount(), 2);
    EXPECT_EQ(axis.GetLength(), 3.0);
    EXPECT_EQ(axis.FindLink(0.5), 0);
    EXPECT_EQ(axis.FindLink(1.0), 1);
    EXPECT_EQ(axis.FindLink(3.0), 1);
    EXPECT_EQ(axis.FindLink(-7.0), 0);
    EXPECT_EQ(axis.ParamToNatRatio(1, 2.0), 0.5);
    EXPECT_EQ(axis.RatioToParam(1, 0.25), 1.5);
    EXPECT_FALSE(AxiBase({0.0, 0.0}).Init());
    EXPECT_EQ(AxiBase().FindLink(1.0), -1);
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { axis.GetStation(3); }));
}

TEST(PrLineStrip, BuildsLinesArcsAndAClosedState)
{
    Sweep s(kSquare, true, {0, 2}, {0, 0, 0, 1.0});
    PrLineStrip& strip = *s.g.GetGeometry();
    EXPECT_TRUE(strip.IsClosed());
    EXPECT_EQ(strip.GetLineCount(), 4);
    EXPECT_EQ(strip.GetConnectorCount(), 4);
    EXPECT_TRUE(strip.IsValid());
    ASSERT_NE(dynamic_cast<PrArc*>(strip.GetLine(3)), nullptr);
    EXPECT_EQ(strip.GetMaxAbsCurvature(), 1.0);
    EXPECT_EQ(strip.GetLine(0)->GetEnd(0), s.Point(0));
    EXPECT_EQ(strip.GetLine(0)->GetEnd(1), s.Point(1));
    EXPECT_EQ(strip.GetLine(0)->GetEnd(true), s.Point(0));  // the strip's form: true for P
    EXPECT_EQ(strip.GetLine(3)->GetQ(), s.Point(0));
    EXPECT_EQ(s.g.GetEdgeSideCount(0), 4);
    PrLineStrip open;
    open.Create(kSquare, false);
    EXPECT_FALSE(open.IsClosed());
    EXPECT_EQ(open.GetLineCount(), 3);
    EXPECT_EQ(open.GetMaxAbsCurvature(), 0.0);
    open.ClearAll();
    EXPECT_EQ(open.GetMaxAbsCurvature(), zUndefined);
}

TEST(PrArc, LiesOnItsCircle)
{
    PrPoint p(1, 0), q(0, 1);
    const PrArc arc(&p, &q, 1.0);
    EXPECT_NEAR(arc.GetLength(), M_PI / 2, 1e-12);
    EXPECT_NEAR(arc.GetCentralAngle(), M_PI / 2, 1e-12);
    double xy[2];
    arc.GetPoint(0.5, xy);
    EXPECT_NEAR(xy[0], std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(xy[1], std::sqrt(0.5), 1e-12);
}

TEST(PrPoint, StationOffsetsDisplaceThePointAlongTheAxis)
{
    Sweep s(kSquare, true, {0, 1, 3});
    PrPoint* p = s.Point(1);  // (1, 0)
    EXPECT_EQ(p->GetRecordCount(), 2);
    const DWORD t = p->GetTimeModified();
    p->SetStationOffset(1, 0.5, -0.25);
    EXPECT_TRUE(p->IsModified(t));
    double dx, dy;
    p->GetStationOffset(1, dx, dy);
    EXPECT_EQ(dx, 0.5);
    SMat at;
    p->GetPointAt(0.5, at);  // halfway over link 0
    ExpectNear(at, SMat(1.25, -0.125, 0.5));
    p->GetPointAt(2.0, at);
    ExpectNear(at, SMat(1.25, -0.125, 2.0));
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { p->SetStationOffset(3, 0, 0); }));
    p->SetKnotSingular(1, true);
    EXPECT_TRUE(p->IsKnotSingular(1));
    EXPECT_FALSE(p->IsKnotSingular(9));
}

TEST(PrPoint, UndoTakesBackStationOffsetsWithThePoint)
{
    Sweep s(kSquare, true, {0, 1, 2});
    PrPoint* p = s.Point(1);
    PrLineStrip& strip = *s.g.GetGeometry();
    const DWORD t = ModifiableMin::GetEditStartTime();
    p->Push();
    p->SetStationOffset(1, 0.5, -0.25);
    EXPECT_TRUE(p->IsModified(t));
    strip.PopModified(t);
    double dx = 1, dy = 1;
    p->GetStationOffset(1, dx, dy);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 0.0);
    EXPECT_EQ(p->GetStackCount(), 0);
    // An unchanged state is not popped; a discarded one reports whether it differed.
    p->Push();
    EXPECT_FALSE(p->PopDifferent());
    p->SetStationOffset(2, 0.1, 0.0);
    EXPECT_TRUE(p->Discard());
    p->GetStationOffset(2, dx, dy);
    EXPECT_EQ(dx, 0.1);
}

TEST(LnPoint, RunsOverItsLinkAndSamples)
{
    Sweep s(kSquare, true, {0, 1, 3});
    s.Point(2)->SetStationOffset(2, 1.0, 0.0);
    LnPoint* c = s.Curve(s.Point(2), 1);
    EXPECT_TRUE(c->Init());
    EXPECT_EQ(c->GetLink(), 1);
    SMat p;
    c->GetPointAt(0.5, p);
    ExpectNear(p, SMat(1.5, 1, 2));
    AxiPoint3D d;
    c->GetPoint(1.0, d);
    EXPECT_EQ(d.Get(0), 1.0);
    ExportContext context(2);
    c->Sample(&context, 0.5);
    ASSERT_EQ(context.GetPolylineCount(), 1);
    EXPECT_EQ(context.GetPolyline(0).size(), 6u);  // length sqrt(5) in steps of at most 0.5
    c->Sample(&context, 1e-11);
    EXPECT_EQ(context.GetPolylineCount(), 1);
}

TEST(LnPoint, ModifiesWithUndo)
{
    Sweep s(kSquare, true, {0, 1});
    LnPoint* c = s.Curve(s.Point(0), 0);
    EXPECT_EQ(c->Modify(SMat(0, 0, 0)), eModsNone);
    EXPECT_EQ(c->Modify(SMat(0.5, 0, 0)), eModsChanged);
    SMat p;
    c->GetPointAt(1.0, p);
    EXPECT_EQ(p[0], 0.5);
    EXPECT_EQ(c->GetStackCount(), 1);
    EXPECT_TRUE(c->PopDifferent());
    c->GetPointAt(1.0, p);
    EXPECT_EQ(p[0], 0.0);
    const AxiPoint3D a(0.25, 0), b(0.75, 0);
    EXPECT_EQ(c->Modify(a, b), eModsChanged);
    EXPECT_EQ(c->Modify(a, b), eModsNone);
    EXPECT_TRUE(c->Discard());
}

TEST(LnLine, PatchCornersAndOutwardNormals)
{
    Sweep s(kSquare, true, {0, 1, 3});
    LnLine* patch = s.Patch(0, 1);  // the line from (0, 0) to (1, 0) over link 1 (z from 1 to 3)
    EXPECT_EQ(patch->GetBaseLink(), 1);
    EXPECT_EQ(patch->GetBaseBegin(), 1.0);
    EXPECT_EQ(patch->GetBaseEnd(), 3.0);
    SMat p;
    patch->GetPointAt(0, 0, p);
    ExpectNear(p, SMat(0, 0, 1));
    patch->GetPointAt(1, 1, p);
    ExpectNear(p, SMat(1, 0, 3));
    patch->GetPointAt(0.5, 0.25, p);
    ExpectNear(p, SMat(0.25, 0, 2));
    SMat n;
    patch->GetNormalAt(0.5, 0.5, n);
    ExpectNear(n, SMat(0, -1, 0));  // out of the counter-clockwise square
    s.Patch(1, 0)->GetNormalAt(0.0, 1.0, n);
    ExpectNear(n, SMat(1, 0, 0));
    RangeR1 r;
    patch->GetRange(r);
    EXPECT_EQ(r.GetLength(), 2.0);
    Range2D xy;
    patch->GetRange(xy);
    EXPECT_NEAR(xy[0].GetMax(), 1.0, 1e-15);
    EXPECT_TRUE(patch->InRange(3.0));
    EXPECT_FALSE(patch->InRange(0.5));
    EXPECT_TRUE(patch->IsValidGeometry());
    EXPECT_NEAR(patch->GetNormL2(), std::sqrt(5.0), 1e-12);
}

TEST(LnArc, SectionFollowsTheArcRecord)
{
    // A quarter of the unit circle from (1, 0) to (0, 1), then back to the centre.
    Sweep s({{1, 0}, {0, 1}, {0, 0}}, true, {0, 1}, {1.0});
    LnLine* patch = s.Patch(0, 0);
    ASSERT_NE(dynamic_cast<LnArc*>(patch), nullptr);
    for (double v : {0.1, 0.5, 0.9}) {
        SMat p, n;
        patch->GetPointAt(0.3, v, p);
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12);
        patch->GetNormalAt(0.3, v, n);
        ExpectNear(n, SMat(p[0], p[1], 0), 1e-5);  // radial, outwards
    }
    EXPECT_NEAR(patch->GetCentralAngleEstim(), M_PI / 2, 1e-12);
    EXPECT_EQ(s.Patch(1, 0)->GetCentralAngleEstim(), 0.0);
}

TEST(LnLine, ProjectsDistancesAndIncidence)
{
    Sweep s(kSquare, true, {0, 2});
    LnLine* patch = s.Patch(0, 0);
    SMat p(0.25, -3.0, 1.0);
    Point2D par;
    EXPECT_NEAR(patch->ProjectToSurf(p, &par), 3.0, 1e-12);
    ExpectNear(p, SMat(0.25, 0, 1.0));
    EXPECT_NEAR(par.Get(0), 0.5, 1e-12);
    EXPECT_NEAR(par.Get(1), 0.25, 1e-12);
    Vertex on(0.5, 0, 1.5), off(0.5, 0.1, 1.5);
    EXPECT_TRUE(patch->Insident(&on));
    EXPECT_FALSE(patch->Insident(&off));
    s.g.GetAxiBase()->SetResolution(0.1);
    EXPECT_NEAR(patch->Dist(Point2D(0, 0), Point2D(1, 1)), std::sqrt(5.0), 1e-12);
    std::unique_ptr<MLine> section(patch->CreateCrossection(1.0, eLineCreateOwned));
    EXPECT_EQ(section->GetQ()->Get(0), 1.0);
    MLine owned(eLineCreateOwned);
    EXPECT_TRUE(patch->GetCrossSection(1.0, owned, false, false));
    EXPECT_EQ(owned.GetP()->Get(1), 0.0);
    EXPECT_FALSE(patch->GetCrossSection(5.0, owned, false, false));
}

TEST(LnLine, CollapsedAndFoldedSections)
{
    Sweep s(kSquare, true, {0, 1});
    LnLine* patch = s.Patch(0, 0);
    // The end point moves onto the start point at the second station: the curves meet there.
    s.Point(1)->SetStationOffset(1, -1.0, 0.0);
    EXPECT_TRUE(patch->IsJoinedEdges(false, 1e-9));
    EXPECT_FALSE(patch->IsJoinedEdges(true, 1e-9));
    EXPECT_FALSE(patch->IsZeroWidth(1e-9));
    EXPECT_TRUE(patch->IsValidGeometry());
    SMat n;
    patch->GetNormalAt(1.0, 0.5, n);  // from just inside the collapsed end
    EXPECT_NEAR(n.Norm(), 1.0, 1e-12);
    // Further: the section turns round, the patch folds.
    s.Point(1)->SetStationOffset(1, -2.0, 0.0);
    EXPECT_FALSE(patch->IsValidGeometry());
    // Both stations collapsed: no normal anywhere.
    s.Point(1)->SetStationOffset(0, -1.0, 0.0);
    s.Point(1)->SetStationOffset(1, -1.0, 0.0);
    EXPECT_TRUE(patch->IsZeroWidth(1e-9));
    EXPECT_TRUE(test::ThrowsPointer<GeometryException>([&] { patch->GetNormalAt(0.5, 0.5, n); }));
}

TEST(LnLine, ModificationFlagsFollowTheSources)
{
    Sweep s(kSquare, true, {0, 1, 2});
    LnLine* patch = s.Patch(1, 0);
    patch->UpdateModifiedFlags();
    EXPECT_FALSE(patch->UpdateModifiedFlags());
    const DWORD t = ModifiableMin::GetEditStartTime();
    s.Point(2)->SetStationOffset(0, 0.1, 0.0);  // the patch's end point
    EXPECT_TRUE(patch->IsModified(t));
    EXPECT_TRUE(patch->UpdateModifiedFlags());
    EXPECT_FALSE(patch->UpdateModifiedFlags());
    EXPECT_FALSE(s.Patch(3, 0)->IsModified(t));  // a patch that does not touch the point
    patch->SetForceUpdate(true);
    EXPECT_TRUE(patch->Reset(4));
    EXPECT_FALSE(patch->Reset(4));
    patch->SetForceUpdate(true);
    EXPECT_TRUE(patch->UpdateModifiedFlags());
    // The line's side test: side 1 is its end point's curve.
    EXPECT_TRUE(s.g.GetGeometry()->GetLine(1)->IsSideModified(0, 1, t));
    EXPECT_FALSE(s.g.GetGeometry()->GetLine(1)->IsSideModified(0, 3, t));
}

TEST(LnLine, CreasesBySideAndAnsweredPoints)
{
    Sweep s(kSquare, true, {0, 1});
    LnLine* patch = s.Patch(0, 0);
    EXPECT_FALSE(patch->IsSingular(0));
    patch->SetSingularity('0', true);
    EXPECT_TRUE(patch->IsSingular(0));
    EXPECT_FALSE(patch->IsSingular(2));
    patch->SetSingularity('1', true);
    EXPECT_FALSE(patch->IsSingular(0));
    s.Curve(s.Point(1), 0)->SetSmooth(false);
    EXPECT_TRUE(patch->IsSingular(1));
    EXPECT_FALSE(patch->IsSingular(3));
    CPtrList records;
    {
        ObjectContext ctx(ObjectContext::eParamPointsNormals, false);
        ctx.SetResultList(&records);
        patch->GetContext(ctx);
    }
    ASSERT_EQ(records.GetCount(), 25);
    const auto* last = static_cast<const PointNormalRecord*>(records.GetTail());
    EXPECT_EQ(last->v[0], 1.0f);  // u = 1, v = 1
    EXPECT_EQ(last->v[2], 1.0f);
    EXPECT_EQ(last->v[4], -1.0f);
    ObjectContext::FreeRecords(records);
}

TEST(S3DGeometry, ValidityEdgesBoxAndUndo)
{
    Sweep s(kSquare, true, {0, 1, 3});
    EXPECT_TRUE(s.g.IsValid());
    EXPECT_FALSE(s.g.IsEmpty());
    EXPECT_EQ(s.g.GetEdgePosn(0), 0.0);
    EXPECT_EQ(s.g.GetEdgePosn(1), 3.0);
    EXPECT_NE(s.g.GetFreeEdgeTextureSurface(0), s.g.GetFreeEdgeTextureSurface(1));
    s.Point(2)->SetStationOffset(1, 2.0, 0.0);
    Box box;
    ASSERT_TRUE(s.g.GetDims(box));
    EXPECT_NEAR(box.GetMax()[0], 3.0, 1e-15);
    EXPECT_NEAR(box.GetMaxDimension(), 3.0, 1e-15);
    // A profile point moved by the strip's editing comes back with Undo.
    s.g.AcceptEdits();
    PrPoint* p = s.Point(0);
    p->Push();
    p->Set(-1.0, -1.0);
    s.g.Undo(true);
    EXPECT_EQ(p->Get(0), 0.0);

    S3DGeometry line;
    line.GetAxiBase()->SetStations({0, 1});
    line.SetLine(new PrPoint(1, 1));
    EXPECT_TRUE(line.IsLine());
    EXPECT_TRUE(line.Init(true));
    EXPECT_TRUE(line.IsValid());
    EXPECT_EQ(line.GetEdgeSideCount(1), 0);

    S3DGeometry open;
    open.GetAxiBase()->SetStations({0, 1});
    open.GetGeometry()->Create(kSquare, false);
    EXPECT_EQ(open.GetEdgeSideCount(0), 0);
}

// The swept-section triangulator's road in small: every patch sampled on a grid whose vertices the patches
// share along the profile, triangles turning clockwise in (u, v), corner normals from the patches (one slot
// per patch at the creases), and two caps from the 2D front lifted onto the end sections on the ring vertices.
// The result must be the closed prism.
TEST(SweptSection, PatchesAndFrontCapsCloseThePrism)
{
    // A profile of a square with one side bulging out as an arc, over an axis of three stations.
    Sweep s(kSquare, true, {0.0, 1.0, 2.5}, {0, 1.2, 0, 0});
    const int n = 6;  // grid steps per patch in u and v
    const int nLines = s.g.GetGeometry()->GetLineCount();
    const int nLinks = s.g.GetAxiBase()->GetLinkCount();
    const int nRows = nLinks * n + 1, nCols = nLines * n;
    Mesh mesh;
    std::vector<Vertex*> grid(static_cast<size_t>(nRows) * nCols);
    const auto at = [&](int r, int k) -> Vertex*& { return grid[static_cast<size_t>(r) * nCols + (k % nCols)]; };
    for (int r = 0; r < nRows; ++r)
        for (int k = 0; k < nCols; ++k) {
            const int link = std::min(r / n, nLinks - 1), line = k / n;
            const double u = (r - link * n) / static_cast<double>(n), v = (k % n) / static_cast<double>(n);
            LnLine* patch = s.Patch(line, link);
            SMat p, normal;
            patch->GetPointAt(u, v, p);
            Vertex* vtx = at(r, k) = mesh.CreateTempVertex(p[0], p[1], p[2]);
            vtx->SetParam(u, v);
            patch->GetNormalAt(u, v, normal);
            vtx->SetNormal(0, normal);  // this line's side
            if (k % n == 0) {            // a profile point: the previous line's side in slot 1
                LnLine* prev = s.Patch((line + nLines - 1) % nLines, link);
                prev->GetNormalAt(u, 1.0, normal);
                vtx->SetNormal(1, normal);
            }
        }
    for (int r = 0; r + 1 < nRows; ++r)
        for (int k = 0; k < nCols; ++k) {
            // Corners (u0, v0), (u0, v1), (u1, v1), (u1, v0): clockwise in the unit square.
            Vertex *a = at(r, k), *b = at(r, k + 1), *c = at(r + 1, k + 1), *d = at(r + 1, k);
            const unsigned char slotsEnd = (k + 1) % n == 0 ? 1 : 0;  // corners on the next line's start
            const unsigned char abc[3] = {0, slotsEnd, slotsEnd}, acd[3] = {0, slotsEnd, 0};
            mesh.AddTriangle(a, b, c, abc);
            mesh.AddTriangle(a, c, d, acd);
        }
    // The caps: every ring vertex gets a slot of its own for the cap (a sharp join).
    for (int cap = 0; cap < 2; ++cap) {
        const int r = cap == 0 ? 0 : nRows - 1;
        Mesh2D flat;
        MeshEdge2D front;
        front.AttachMesh(&flat);
        front.SetSamplingDist(1.0 / n);
        front.SetOrientation(cap == 1);
        for (int k = 0; k < nCols; ++k) {
            Vertex* vtx = at(r, k);
            vtx->SetRank(vtx->GetRank() + 1, false);
            MeshEdgePoint2D* p = front.AddPoint(vtx->GetPoint()[0], vtx->GetPoint()[1]);
            p->SetBoundary(true);
            p->SetData(reinterpret_cast<uintptr_t>(vtx));
        }
        ASSERT_TRUE(front.GenerateMesh());
        const SMat normal(0, 0, cap == 1 ? 1.0 : -1.0);
        flat.MergeTo(mesh, at(r, 0)->GetPoint()[2], false, &normal, true);
    }

    const test::MeshReport report = test::CheckMesh(mesh);
    EXPECT_TRUE(report.IsClosed()) << report.Describe();
    EXPECT_TRUE(report.IsClean()) << report.Describe();
    EXPECT_EQ(report.GetEulerCharacteristic(), 2);
    // The profile: the unit square with a circular segment on its right side (chord 1, curvature 1.2).
    const double rArc = 1.0 / 1.2, half = 2.0 * std::asin(0.5 / rArc);
    const double segment = 0.5 * rArc * rArc * (half - std::sin(half));
    // The polygon of the sampled arc misses a little of the segment: n chords of the arc.
    const double chordLoss = n * 0.5 * rArc * rArc * (half / n - std::sin(half / n));
    EXPECT_NEAR(report.dSignedVolume, 2.5 * (1.0 + segment - chordLoss), 1e-9);
    EXPECT_LT(test::MaxNormalLengthError(mesh), 1e-12);
    // Corner normals agree with their facets: flat faces exactly, the arc within its sampling angle.
    EXPECT_LT(test::MaxNormalFacetAngle(mesh), half / n);
    // Every vertex on the arc lies on its circle.
    const double cx = 1.0 - std::sqrt(rArc * rArc - 0.25), cy = 0.5;
    for (int r = 0; r < nRows; ++r)
        for (int k = n; k <= 2 * n; ++k) {
            const SMat& p = at(r, k)->GetPoint();
            EXPECT_NEAR(std::hypot(p[0] - cx, p[1] - cy), rArc, 1e-12);
        }
}

}  // namespace
}  // namespace ZQ
