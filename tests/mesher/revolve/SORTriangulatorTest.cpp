/*
 * Builds surfaces of revolution from small 2D profiles and compares the meshes with what geometry
 * demands: distance to the analytic surface, normals, triangle counts, Euler characteristic,
 * boundary loops and volume. A test fills an SORGeometry, hands it to an SORTriangulator, calls
 * SetByVal and then usually Build, which returns a reference to the mesh the triangulator holds. A
 * table of shapes drives one parameterised test; the others probe caps, fans on the axis,
 * degenerate profiles, updates, merging, wires and interface queries. Many expected counts are
 * computed from the strip the triangulator built, so they follow the sampling it chose.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "mesher/revolve/SORStrip.h"
#include "mesher/revolve/SORTriangulator.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/GeomGlobals.h"
#include "siblings/wqmodel32/RM.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"
#include "tests/mesher/revolve/SorProfiles.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

using test::ProfileStep;

// The slices follow the process-wide wire-frame segment, which a coarse surface raises: every test starts from
// the library's defaults.
class SORTriangulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dglMaxWireFrameSegm = kDefaultMaxWireFrameSegm;
        dglReallocationToler = kDefaultReallocationToler;
    }
    // The segment is a global, so it is put back here too for tests in the same process that do
    // not use this fixture.
    void TearDown() override { dglMaxWireFrameSegm = kDefaultMaxWireFrameSegm; }
};

// One row of the parameter table. The rows in Shapes() are filled by position, so a field added or
// moved here shifts the meaning of the values there.
struct Shape {
    const char* name;
    // A step's x becomes the height z on the axis and its y the radius: the cone's {2, 0}, {0, 1}
    // is an apex at z = 2 above a rim of radius 1 at z = 0.
    std::vector<ProfileStep> steps;
    bool bClose = false;
    double dCloseCurvature = 0.0;
    bool bCover = false;
    double dRange = 0.0;  // a partial revolution over [0, dRange] when positive
    // 2 for a sphere-like closed surface, 0 for a torus, 1 for the half sphere, which is a disc
    // with one boundary loop.
    int nEuler = 2;
    int nBoundaryLoops = 0;
    // Zero on the surface. It need not be the perpendicular distance: the cone's row gives the
    // radial gap at the point's height, which is enough for a comparison with zero.
    std::function<double(const SMat&)> distance;
    // The analytic normal at a point of the triangle whose centroid is given.
    std::function<SMat(const SMat&, const SMat&)> normal;
};

// Unit vector in the half plane through the axis and p, with radial part r and axial part z before
// scaling. The cone's edge runs (-2, 1) in (z, radius), so its outward normal has radial part 2
// and axial part 1: Radial(p, 2, 1). r and z must not both be zero.
SMat Radial(const SMat& p, double r, double z)
{
    const double a = test::Azimuth(p);
    SMat n(r * std::cos(a), r * std::sin(a), z);
    n.Normalize();
    return n;
}

std::vector<Shape> Shapes()
{
    const auto sphereDistance = [](const SMat& p) { return p.Norm() - 1.0; };
    const auto sphereNormal = [](const SMat& p, const SMat& c) {
        // At a pole the azimuth means nothing, so the normal is taken along z with the side read
        // from the centroid. Elsewhere the normal of a unit sphere is the point itself scaled to
        // length 1.
        return test::Radius(p) < 1e-5 ? SMat(0, 0, c[2] > 0 ? 1.0 : -1.0) : p / p.Norm();
    };
    // The sphere's arc has curvature 1 and a chord of 2, hence a half circle of radius 1. The
    // torus is two half circles of curvature 2, radius 0.5, centred at radius 2. HalfSphere reuses
    // the sphere's profile over half a turn.
    return {
        {"SphereFromArc", {{1, 0}, {-1, 0, 1.0}}, false, 0.0, false, 0.0, 2, 0, sphereDistance, sphereNormal},
        {"Cone",
         {{2, 0}, {0, 1}, {0, 0}},
         false,
         0.0,
         false,
         0.0,
         2,
         0,
         [](const SMat& p) { return std::min(std::fabs(test::Radius(p) - (2.0 - p[2]) / 2.0), std::fabs(p[2])); },
         [](const SMat& p, const SMat& c) { return std::fabs(c[2]) < 1e-9 ? SMat(0, 0, -1) : Radial(p, 2, 1); }},
        {"CylinderWithCaps",
         {{2, 1}, {0, 1}},
         false,
         0.0,
         true,
         0.0,
         2,
         0,
         [](const SMat& p) {
             // The nearest of the side wall, the bottom plane and the top plane counts, since a
             // vertex may belong to either face at a rim.
             return std::min({std::fabs(test::Radius(p) - 1.0), std::fabs(p[2]), std::fabs(p[2] - 2.0)});
         },
         [](const SMat& p, const SMat& c) {
             // A rim point lies on both the cap and the wall, so p cannot tell the face. The
             // centroid can: it is at z = 2 or z = 0 for a cap triangle and strictly between for
             // one of the wall.
             if (std::fabs(c[2] - 2.0) < 1e-9)
                 return SMat(0, 0, 1);
             if (std::fabs(c[2]) < 1e-9)
                 return SMat(0, 0, -1);
             return Radial(p, 1, 0);
         }},
        {"TorusFromClosedCircle",
         {{0.5, 2}, {-0.5, 2, 2.0}},
         true,
         2.0,
         false,
         0.0,
         0,
         0,
         [](const SMat& p) { return std::hypot(test::Radius(p) - 2.0, p[2]) - 0.5; },
         [](const SMat& p, const SMat&) {
             const double r = test::Radius(p);
             // The normal points away from the tube's centre circle. At radius 2.5, z = 0 the
             // parts are (0.5, 0), facing out; at radius 1.5 they are (-0.5, 0), facing the axis.
             return Radial(p, r - 2.0, p[2]);
         }},
        {"HalfSphere", {{1, 0}, {-1, 0, 1.0}}, false, 0.0, false, M_PI, 1, 1, sphereDistance, sphereNormal},
    };
}

// Deriving from the fixture keeps the reset of the globals in SetUp for each shape.
class SORShapeTest : public SORTriangulatorTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(SORShapeTest, MeshesTheAnalyticSurface)
{
    // Covers and range are set before the triangulator takes its values from the geometry with
    // SetByVal.
    const Shape& shape = GetParam();
    SORGeometry g;
    test::SetProfile(g, shape.steps, shape.bClose, shape.dCloseCurvature);
    if (shape.bCover) {
        g.CoverEdge(0, true);
        g.CoverEdge(1, true);
    }
    // A row with dRange 0 leaves the geometry's own range, which is checked further down to be a
    // full turn.
    if (shape.dRange > 0)
        g.SetRange(RangeS1(0.0, shape.dRange));
    SORTriangulator t(&g);
    t.SetByVal();
    const Mesh& mesh = test::Build(t);

    const test::MeshReport report = test::CheckMesh(mesh);
    // Adds the report's text to any failure from here to the end of the test.
    SCOPED_TRACE(report.Describe());
    EXPECT_TRUE(report.IsOrientedManifold());
    EXPECT_TRUE(report.IsClean());
    EXPECT_EQ(report.GetEulerCharacteristic(), shape.nEuler);
    EXPECT_EQ(report.nBoundaryLoops, shape.nBoundaryLoops);
    // No seam: welding coincident points joins nothing more.
    EXPECT_EQ(test::CheckMesh(mesh, 1e-9).nVertices, report.nVertices);

    SORStrip& strip = *t.GetBuildStrip();
    const int slices = strip.GetSliceCount();
    // Stops the test before the divisions by the slice count below; three is also the fewest sides
    // a closed ring can have.
    ASSERT_GE(slices, 3);
    EXPECT_LT(test::MaxSurfaceDistance(mesh, shape.distance), 1e-9);
    RangeS1 range;
    g.GetRange(range);
    // The expected angle between neighbouring slices. It serves as the grid on which the azimuth
    // of each vertex off the axis must fall, counted from the start of the range.
    const double dStep = range.GetDiff() / slices;
    EXPECT_NEAR(dStep, (shape.dRange > 0 ? shape.dRange : 2.0 * M_PI) / slices, 1e-12);
    EXPECT_LT(test::MaxSliceAngleError(mesh, range.GetA(), dStep), 1e-9);

    // Every corner uses the slot of its own face (the face told by the triangle's centroid): exact off the
    // axis; on it, the slice's normal is within the fan triangle's extent of the normal at its centroid.
    EXPECT_LT(test::MaxCornerNormalAngle(mesh, shape.normal, false), 1e-6);
    EXPECT_LT(test::MaxCornerNormalAngle(mesh, [&](const SMat&, const SMat& c) { return shape.normal(c, c); },
                                         true),
              0.25);
    EXPECT_LT(test::MaxNormalLengthError(mesh), 1e-9);

    const auto rings = test::StackRings(strip);
    const int nCaps = shape.bCover ? 2 : 0;
    // Bands are counted from the sampled rings: two triangles per slice between full rings, one
    // where a ring is a point on the axis. A cap adds one per slice, so a covered cylinder with 4
    // bands and 8 slices would give 64 + 16 = 80.
    EXPECT_EQ(report.nTriangles, test::BandTriangles(rings, slices) + nCaps * slices);
    // A partial revolution is open and encloses no volume, so the comparison is made for full
    // turns. The expected value is that of the polygonal solid, not of the round one, which allows
    // the tight tolerance.
    if (shape.dRange == 0.0) {
        EXPECT_NEAR(report.dSignedVolume, test::PolygonalVolume(rings, slices), 1e-9);
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Profiles, SORShapeTest, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SORTriangulatorTest, CapsHaveOneTriangleEachSliceAndFaceOutwards)
{
    SORGeometry g;
    test::SetProfile(g, {{2, 1}, {0, 1}});
    g.CoverEdge(0, true);
    g.CoverEdge(1, true);
    SORTriangulator t(&g);
    t.SetByVal();
    const Mesh& mesh = test::Build(t);
    const int slices = t.GetBuildStrip()->GetSliceCount();
    // Start cap at z = 2 (the profile's first point) with (0, 0, 1), end cap at z = 0 with (0, 0, -1); the end cap
    // is the mesh's last run of triangles, the start cap the run before it.
    ASSERT_NE(t.GetCapPosition(0), nullptr);
    ASSERT_EQ(t.GetCapPosition(1), mesh.GetSimplexList().GetTailPosition());
    int nStart = 0, nEnd = 0;
    POSITION pos = mesh.GetSimplexList().GetHeadPosition();
    while (pos) {
        // GetNext returns the current triangle and moves pos on, to null after the last.
        const Simplex* s = mesh.GetSimplexList().GetNext(pos);
        SMat n;
        ASSERT_TRUE(s->GetNormal(n));
        const double z = test::Centroid(*s)[2];
        // Cap triangles lie flat in their plane, so their centroid has the cap's z. Wall triangles
        // have corners on two heights and match neither branch.
        if (std::fabs(z - 2.0) < 1e-12) {
            ++nStart;
            EXPECT_GT(n[2], 0.0);
            SMat centre;
            // Corner 1 must carry the cap's own normal, not one of the wall's.
            ASSERT_TRUE(s->GetCornerNormal(1, centre));
            EXPECT_EQ(centre, SMat(0, 0, 1));
        } else if (std::fabs(z) < 1e-12) {
            ++nEnd;
            EXPECT_LT(n[2], 0.0);
        }
    }
    // Counting also shows that both branches above were taken; without it a mesh lacking caps
    // would pass the loop.
    EXPECT_EQ(nStart, slices);
    EXPECT_EQ(nEnd, slices);
}

TEST_F(SORTriangulatorTest, EachCoveredEndGetsItsCap)
{
    // The open tube has two boundary loops and a cap closes one of them, so nLoops is 2 less the
    // number of covered ends.
    struct Case {
        bool bCover0, bCover1;
        int nLoops;
    };
    for (const Case c : {Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 2}}) {
        SORGeometry g;
        test::SetProfile(g, {{2, 1}, {0, 1}});
        g.CoverEdge(0, c.bCover0);
        g.CoverEdge(1, c.bCover1);
        SORTriangulator t(&g);
        t.SetByVal();
        const test::MeshReport report = test::CheckMesh(test::Build(t));
        // The two flags are printed on failure to tell the cases apart: 10 is the case with the
        // first end covered.
        EXPECT_EQ(report.nBoundaryLoops, c.nLoops) << c.bCover0 << c.bCover1;
        EXPECT_EQ(t.GetCapPosition(0) != nullptr, c.bCover0);
        EXPECT_EQ(t.GetCapPosition(1) != nullptr, c.bCover1);
    }
}

TEST_F(SORTriangulatorTest, ProfileEndsOnTheAxisGetFansNotCaps)
{
    SORGeometry g;
    // Two cones joined at their rims. Both ends are on the axis, where a cap would have no area,
    // so asking for covers must change nothing.
    test::SetProfile(g, {{2, 0}, {1, 1}, {0, 0}});
    g.CoverEdge(0, true);
    g.CoverEdge(1, true);
    SORTriangulator t(&g);
    t.SetByVal();
    const Mesh& mesh = test::Build(t);
    const int slices = t.GetBuildStrip()->GetSliceCount();
    EXPECT_EQ(t.GetCapPosition(0), nullptr);
    EXPECT_EQ(t.GetCapPosition(1), nullptr);
    const test::MeshReport report = test::CheckMesh(mesh);
    EXPECT_TRUE(report.IsClosed()) << report.Describe();
    // The bands and fans alone account for the mesh; a needless cap would add one triangle per
    // slice.
    EXPECT_EQ(report.nTriangles, test::BandTriangles(test::StackRings(*t.GetBuildStrip()), slices));
}

TEST_F(SORTriangulatorTest, ClosedProfileStartingOnTheAxisClosesWithAFan)
{
    // A triangle touching the axis at its first point: the closing band joins the single axis vertex of the
    // first ring.
    SORGeometry g;
    // The profile goes (1, 0), (0, 1), (-1, 0.5) and back to (1, 0) by the closing line.
    test::SetProfile(g, {{1, 0}, {0, 1}, {-1, 0.5}}, true);
    SORTriangulator t(&g);
    t.SetByVal();
    const Mesh& mesh = test::Build(t);
    const test::MeshReport report = test::CheckMesh(mesh);
    SCOPED_TRACE(report.Describe());
    EXPECT_TRUE(report.IsClosed());
    EXPECT_TRUE(report.IsClean());
    // Two cones sharing their apex: a sphere with two points made one.
    EXPECT_EQ(report.GetEulerCharacteristic(), 1);
    const int slices = t.GetBuildStrip()->GetSliceCount();
    EXPECT_EQ(report.nTriangles, test::BandTriangles(test::StackRings(*t.GetBuildStrip()), slices));
    // The closing band runs towards +x and counts negative, which hollows the solid. With a as the
    // polygon's area at radius 1, the bands give a/3 times 1, 1.75 and -0.5, in sum 0.75 a.
    // Samples along the straight lines do not change this.
    EXPECT_NEAR(report.dSignedVolume, test::PolygonalVolume(test::StackRings(*t.GetBuildStrip()), slices), 1e-9);
}

TEST_F(SORTriangulatorTest, ClosedSingleElementProfileMakesNoTriangleAndReadsNoMissingRing)
{
    SORGeometry g;
    // The strip is filled by hand here, as a single line that leaves and returns to the same
    // point.
    MLineStrip& p = *g.GetMLineStrip();
    p.AddPoint(1, 1, MLine::eTypeLine, false);
    p.AddLine(new MLine);  // from the last point back to the first: the loop of one element
    // These two checks pin the case: if the strip were to store the loop differently, the rest
    // would test something else.
    ASSERT_EQ(p.GetCount(), 1);
    ASSERT_TRUE(p.IsClosed());
    SORTriangulator t(&g);
    t.SetByVal();
    EXPECT_EQ(test::Build(t).GetSimplexCount(), 0);
}

TEST_F(SORTriangulatorTest, ProfileWithoutExtentGivesAnEmptyMesh)
{
    SORGeometry g;
    // The profile lies wholly on the axis, so its radius is zero throughout and there is nothing
    // to revolve.
    test::SetProfile(g, {{1, 0}, {0, 0}});
    SORTriangulator t(&g);
    t.SetByVal();
    EXPECT_EQ(test::Build(t).GetSimplexCount(), 0);
    // The strip still exists and can be asked, but it reports no slices.
    EXPECT_EQ(t.GetBuildStrip()->GetSliceCount(), 0);
}

// The kept vertex objects of every stack of the build strip.
std::vector<std::vector<Vertex*>> KeptVertices(SORTriangulator& t)
{
    // No reference is taken here, so a caller that compares pointers across an update has to hold
    // them itself. Callers skip null entries.
    std::vector<std::vector<Vertex*>> out;
    POSITION pos = t.GetBuildStrip()->GetHeadPosition();
    while (pos)
        out.push_back(t.GetBuildStrip()->GetNext(pos)->GetKeptVertices());
    return out;
}

TEST_F(SORTriangulatorTest, EditOfOneElementResamplesOnlyItsBand)
{
    // Line, arc, line; the arc bows towards the axis so that the box (and with it the resolution and the
    // slices) stays.
    SORGeometry g;
    // Three elements give three stacks; the arc is element 1 and so owns the middle one.
    test::SetProfile(g, {{3, 1}, {2, 1}, {1, 1, -0.8}, {0, 1}});
    g.CoverEdge(0, true);
    g.CoverEdge(1, true);
    auto* arc = dynamic_cast<MArc*>(g.GetMLineStrip()->GetElement(1));
    ASSERT_NE(arc, nullptr);
    // Coordinate 1 is the radius. This confirms that the arc does not rise above the lines' radius
    // of 1, on which the test depends.
    ASSERT_LE(arc->GetMaxVal(1, nullptr), 1.0 + 1e-12);
    SORTriangulator t(&g);
    t.SetByVal();
    // The reference is used again after Update, so the updated mesh must be the same object.
    Mesh& mesh = test::Build(t);
    const int nTriangles = mesh.GetSimplexCount();
    const auto before = KeptVertices(t);
    ASSERT_EQ(before.size(), 3u);
    // Held, so that no new vertex can take the address of one given up.
    for (const auto& ring : before)
        for (Vertex* v : ring)
            if (v)
                v->AddRef();

    // The chord is 1 long. Going from curvature -0.8 to -1.2 lowers the arc's smallest radius from
    // about 0.90 to 0.83, a real change of shape that leaves the highest radius at 1.
    arc->SetCurv(-1.2, true);
    arc->Init();
    ASSERT_LE(arc->GetMaxVal(1, nullptr), 1.0 + 1e-12);
    g.SetModifiedNow();
    ASSERT_TRUE(t.Update());

    const auto after = KeptVertices(t);
    // Equal pointers, not just equal points: the stacks on either side must keep their very
    // vertices.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    std::set<Vertex*> old(before[1].begin(), before[1].end());
    int nNew = 0;
    for (Vertex* v : after[1])
        if (v) {
            // The references held above make this meaningful, as no freed address can come back as
            // a new vertex.
            EXPECT_EQ(old.count(v), 0u);
            ++nNew;
        }
    // Guards against a pass in which the middle stack had no vertices to compare.
    EXPECT_GT(nNew, 0);
    for (const auto& ring : before)
        for (Vertex* v : ring)
            if (v)
                v->Release();
    // Every band is still there and the surface is whole.
    const test::MeshReport report = test::CheckMesh(mesh);
    EXPECT_TRUE(report.IsClosed()) << report.Describe();
    // A triangulator built from scratch on the edited geometry gives the reference: an update must
    // end where a full build does.
    SORTriangulator fresh(&g);
    fresh.SetByVal();
    const test::MeshReport expected = test::CheckMesh(test::Build(fresh));
    EXPECT_EQ(report.nTriangles, expected.nTriangles);
    EXPECT_EQ(report.nVertices, expected.nVertices);
    EXPECT_NEAR(report.dSignedVolume, expected.dSignedVolume, 1e-12);
    EXPECT_NE(nTriangles, 0);
}

TEST_F(SORTriangulatorTest, RebuildAfterAnotherStripLinkedTheProfileKeepsEveryBand)
{
    SORGeometry g;
    test::SetProfile(g, {{2, 0}, {1, 1}, {0, 1}, {-1, 0}});
    SORTriangulator t(&g);
    t.SetByVal();
    const int nTriangles = test::Build(t).GetSimplexCount();
    // The wires build a strip of their own over the same profile.
    Frame frame;
    // The returned entity belongs to the caller and is not needed; what counts is that making it
    // worked on the shared profile.
    delete t.CreateParaMetricWires(frame);
    // Marks one element as changed without altering its shape, so the rebuilt mesh must have the
    // same number of triangles.
    g.GetMLineStrip()->GetElement(2)->SetModifiedNow();
    g.SetModifiedNow();
    ASSERT_TRUE(t.Update());
    // Reads the held mesh directly, since Build would run InitEx again and hide what Update did.
    const test::MeshReport report = test::CheckMesh(*t.GetHeldMesh());
    EXPECT_TRUE(report.IsClosed()) << report.Describe();
    EXPECT_EQ(report.nTriangles, nTriangles);
}

TEST_F(SORTriangulatorTest, MergeMeshPrimaryInGlobalCoordinatesLeavesTheOwnedMesh)
{
    SORGeometry g;
    test::SetProfile(g, {{2, 1}, {0, 1}});
    SORTriangulator t(&g);
    t.SetByVal();
    Mesh target1;
    RM rm;
    t.MergeMeshPrimary(target1, rm);
    EXPECT_EQ(target1.GetSimplexCount(), 0);  // nothing before the first build
    const Mesh& owned = test::Build(t);
    const SMat firstOwned = owned.GetVertexList().GetHead()->GetPoint();

    Entity item;
    item.GetFrame().SetOrigin(SMat(10, 0, 0));
    // With this flag and the item, points are merged in the item's frame placed in global space,
    // here shifted by 10 along x.
    rm.m_bToGlobal = true;
    rm.m_pItem = &item;
    Mesh a, b;
    t.MergeMeshPrimary(a, rm);
    // Merging twice exposes a transform applied to the owned mesh: the second copy would then be
    // shifted by 20, not 10.
    t.MergeMeshPrimary(b, rm);
    ASSERT_EQ(a.GetSimplexCount(), owned.GetSimplexCount());
    ASSERT_EQ(a.GetVertexCount(), b.GetVertexCount());
    // Vertex counts were found equal above, so both walks end together.
    POSITION pa = a.GetVertexList().GetHeadPosition(), pb = b.GetVertexList().GetHeadPosition();
    while (pa && pb)
        EXPECT_EQ(a.GetVertexList().GetNext(pa)->GetPoint(), b.GetVertexList().GetNext(pb)->GetPoint());
    EXPECT_EQ(owned.GetVertexList().GetHead()->GetPoint(), firstOwned);
    // Compared with the point saved before the merges, so a change to the owned mesh cannot cancel
    // out.
    EXPECT_NEAR(a.GetVertexList().GetHead()->GetPoint()[0], firstOwned[0] + 10.0, 1e-12);
}

TEST_F(SORTriangulatorTest, WiresHoldMeridiansAndParallels)
{
    SORGeometry g;
    test::SetProfile(g, {{2, 1}, {0, 1}});
    SORTriangulator t(&g);
    t.SetByVal();
    Frame frame;
    std::unique_ptr<Entity> e(t.CreateParaMetricWires(frame));
    auto* wires = dynamic_cast<SegmentStripGeometry*>(e->GetGeometry());
    ASSERT_NE(wires, nullptr);
    // A second strip prepared by the same triangulator supplies the slice, wire and sample counts
    // for the expected totals.
    SORStrip strip(&t, g.GetMLineStrip());
    t.PrepareStrip(strip);
    const int slices = strip.GetSliceCount(), nWires = strip.GetWireCount();
    const int n = strip.GetHead()->GetSampleCount();
    // Detaches the strip from the geometry's profile once its counts have been read.
    strip.SetProfile(nullptr);
    // One stack: its meridians, the parallel at P and, being the last, the one at Q.
    EXPECT_EQ(wires->GetPointCount(), (n + 2) * nWires + 2 * (slices + 1));
    int nPolylines = 0;
    // An index of -1 ends a polyline, so counting these counts the polylines.
    for (int i = 0; i < wires->GetRefCount(); ++i)
        nPolylines += wires->GetRef(i) == -1 ? 1 : 0;
    EXPECT_EQ(nPolylines, nWires + 2);
    // Every wire point lies on the cylinder.
    for (int i = 0; i < wires->GetPointCount(); ++i)
        EXPECT_NEAR(test::Radius(wires->GetPointRef(i)), 1.0, 1e-12);
}

TEST_F(SORTriangulatorTest, QueryInterfaceRefusesNullAndUnknown)
{
    SORGeometry g;
    SORTriangulator t(&g);
    t.SetByVal();
    EXPECT_EQ(t.QueryInterface(IID_IUnknown, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Starts as a non-null value so that the null found afterwards must have been written by the
    // failing query.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(t.QueryInterface(platform::MakeGUID("11111111-2222-3333-4444-555555555555"), &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
}

}  // namespace
}  // namespace ZQ
