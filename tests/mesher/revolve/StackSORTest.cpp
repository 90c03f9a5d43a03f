/*
 * Tests a single StackSOR, the part of a revolved surface that one profile element makes, apart
 * from any strip or triangulator. Rig supplies what a stack needs: an element, an apex at either
 * end and a table of slice angles; a test then calls Sample and reads samples, vertices, a merged
 * mesh or context records. Further tests cover copying, the texture's archive form, and the
 * interfaces through which the element's curvature is read and set. The archive schema and the
 * .NET switch are process-wide, so their fixtures restore them after each test.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "mesher/revolve/StackSOR.h"
#include "platform/afx/CArchiveException.h"
#include "siblings/wqalgebra32/Mat.h"
#include "siblings/wqcore32/StateBaseLib.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/GeomGlobals.h"
#include "siblings/wqmodel32/TextureBase.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

// One stack on its own: a line (or arc) between two points, its two apexes (smooth unless told) and a slice
// table of a full revolution.
struct Rig {
    // Order matters in this struct. The apexes take the addresses of p and q, and s holds pointers
    // to the line, the apexes and the table; members are destroyed in reverse, so s goes before
    // what it points to.
    Point2D p, q;
    std::unique_ptr<MLine> line;
    CApex2D a{&p}, b{&q};
    Mat table;
    StackSOR s;

    Rig(double x0, double y0, double x1, double y1, int nSlices, double dCurvature = 0.0) : p(x0, y0), q(x1, y1)
    {
        // Curvature 0 means a straight line. For an arc, Init is called after the curvature is set
        // and before the normals are asked for.
        if (dCurvature != 0.0) {
            auto* arc = new MArc(&p, &q);
            arc->SetCurv(dCurvature, false);
            arc->Init();
            line.reset(arc);
        } else {
            line = std::make_unique<MLine>(&p, &q);
        }
        double n[2];
        // The ends of the element are at parameters 0 and 1. A line running towards -x has the
        // right-hand normal (0, 1), away from the axis; one running towards +x has (0, -1).
        line->GetRightHandNormalNatural(0.0, n);
        a.SetSingular(false);
        // A smooth apex needs one normal, in slot 0. Tests that want a crease set the apex
        // singular and fill slot 1 too.
        a.SetNormal(0, n[0], n[1]);
        line->GetRightHandNormalNatural(1.0, n);
        b.SetSingular(false);
        b.SetNormal(0, n[0], n[1]);
        table.Resize(nSlices, 2);
        for (int j = 0; j < nSlices; ++j) {
            // Rows and columns count from 1, so slice j is in row j + 1, sine first. With 8
            // slices, row 3 holds 1 and 0, the quarter turn. The full turn is not stored again as
            // a last row.
            table(j + 1, 1) = std::sin(2.0 * M_PI * j / nSlices);
            table(j + 1, 2) = std::cos(2.0 * M_PI * j / nSlices);
        }
        s.SetP(&a);
        s.SetQ(&b);
        s.SetLine(line.get());
        s.AttachTable(&table);
        s.SetSlices(nSlices, 4);
    }
    ~Rig()
    {
        // The line does not own its ends here.
        line->SetP(static_cast<Point2D*>(nullptr));
        line->SetQ(static_cast<Point2D*>(nullptr));
    }
    // The stack merged alone as a first stack.
    void Merge(Mesh& mesh)
    {
        // Both buffers have one entry more than the table has rows and start out null, there being
        // no earlier stack to join.
        std::vector<Vertex*> previous(table.GetRows() + 1), current(table.GetRows() + 1);
        s.MergeMesh(mesh, nullptr, previous.data(), current.data(), eTriTrue);
    }
};

TEST(StackSOR, LineIsSampledAtEqualStepsAndMeshedBandByBand)
{
    Rig r(0, 1, 2, 1, 8);
    // The line is 2 long, so steps of 0.5 give samples at x = 0.5, 1.0 and 1.5. The ends are not
    // samples; they add the first and last ring.
    r.s.Sample(0.5);
    ASSERT_EQ(r.s.GetSampleCount(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(r.s.GetSamples()[k].x, 0.5 * (k + 1), 1e-12);
        EXPECT_NEAR(r.s.GetSamples()[k].y, 1.0, 1e-12);
    }
    Mesh mesh;
    r.Merge(mesh);
    // 5 rings of 8 vertices, 4 bands of 16 triangles: an open tube.
    const test::MeshReport report = test::CheckMesh(mesh);
    EXPECT_EQ(report.nTriangles, 64);
    EXPECT_EQ(report.nVertices, 40);
    EXPECT_EQ(report.nBoundaryLoops, 2);
    // 40 vertices less 104 edges plus 64 triangles: 40 edges lie along the rings, 32 between them
    // and 32 are diagonals.
    EXPECT_EQ(report.GetEulerCharacteristic(), 0);
    EXPECT_TRUE(report.IsOrientedManifold());
    EXPECT_TRUE(report.IsClean());
}

TEST(StackSOR, RingsOnTheAxisBecomeOneVertexWithANormalPerSlice)
{
    struct Case {
        double x0, y0, x1, y1;
        int nTriangles;  // with n = 3 samples and 6 slices
        int nRing;       // the ring probed
        bool bOnAxis;
    };
    // Off the axis: 4 bands of 12. Reaching it at Q (ring 4): 3 full bands and a fan of 6. Lying on it:
    // nothing.
    for (const Case c : {Case{2, 1, 0, 1, 48, 0, false}, Case{1, 1, 0, 0, 42, 4, true},
                         Case{1, 0, 0, 0, 0, 0, true}}) {
        // Six slices make a full band 12 triangles and a fan 6, hence 3 * 12 + 6 = 42 for the
        // profile that reaches the axis.
        Rig r(c.x0, c.y0, c.x1, c.y1, 6);
        // A quarter of the length gives four intervals and so three samples. The tiny addition
        // keeps rounding from asking for a fifth interval.
        r.s.Sample(std::hypot(c.x1 - c.x0, c.y1 - c.y0) / 4.0 + 1e-9);
        ASSERT_EQ(r.s.GetSampleCount(), 3);
        Mesh mesh;
        r.Merge(mesh);
        EXPECT_EQ(mesh.GetSimplexCount(), c.nTriangles) << c.x0 << "," << c.y0;
        Vertex v;
        // GetVtx returns whether the ring is on the axis and fills v. There the one vertex serves
        // the whole ring and has a normal for each of the 6 slices; off the axis a smooth vertex
        // has one.
        EXPECT_EQ(r.s.GetVtx(c.nRing, 0, &v), c.bOnAxis);
        EXPECT_EQ(v.GetRank(), c.bOnAxis ? 6 : 1);
    }
}

TEST(StackSOR, SingularEndsCarryIncomingAsNormal0AndOutgoingAsNormal1)
{
    // The line runs towards -x at radius 1, so its own normal is (0, 1). Making the start apex
    // singular adds a crease against an imagined element before it.
    Rig r(2, 1, 0, 1, 4);
    r.a.SetSingular(true);
    r.a.SetNormal(0, 1, 0);  // the element before faces +x
    r.a.SetNormal(1, 0, 1);  // this one faces +y
    r.s.Sample(1.0);
    Vertex v;
    ASSERT_FALSE(r.s.GetVtx(0, 1, &v));  // slice 1: a quarter turn
    // One normal for either side of the crease.
    ASSERT_EQ(v.GetRank(), 2);
    SMat n0, n1;
    v.GetNormal(0, n0);
    v.GetNormal(1, n1);
    // A profile normal (x, y) becomes (y cos, y sin, x). At the quarter turn the incoming (1, 0)
    // gives (0, 0, 1), and the outgoing (0, 1) gives (0, 1, 0).
    EXPECT_LT(n0.Dist(SMat(0, 0, 1)), 1e-12);
    EXPECT_LT(n1.Dist(SMat(0, 1, 0)), 1e-12);
    // The first band's corners on ring 0 use slot 1.
    Mesh mesh;
    r.Merge(mesh);
    const Simplex* first = mesh.GetSimplexList().GetHead();
    EXPECT_EQ(first->GetNormalIndex(0), 1);
    // Corner 1 is on the next ring, a sample inside the element with a single normal, hence slot
    // 0.
    EXPECT_EQ(first->GetNormalIndex(1), 0);
    EXPECT_EQ(first->GetNormalIndex(2), 1);
}

TEST(StackSOR, PointNormalRecordsTakeEverySecondOrFourthRow)
{
    for (const int nSlices : {8, 16}) {
        Rig r(1, 2, 0, 2, nSlices);
        // The line is 1 long, and 1 / 0.4 = 2.5 intervals are rounded up to 3, which leaves two
        // samples.
        r.s.Sample(0.4);
        const int n = r.s.GetSampleCount();
        ASSERT_EQ(n, 2);
        ObjectContext count(ObjectContext::eParamCount, false);
        r.s.GetContext(count);
        // The count is in triangles: two per slice in each of the n + 1 bands, 48 for 8 slices and
        // 96 for 16.
        EXPECT_EQ(count.GetCount(), 2 * (n + 1) * nSlices);
        ObjectContext records(ObjectContext::eParamPointsNormals, false);
        r.s.GetContext(records);
        // Rows 1, 3, 5, 7, 9 of 8 slices; 1, 5, 9, 13, 17 of 16; the last stands for row 1.
        ASSERT_EQ(records.GetResultList().GetCount(), (n + 2) * 5);
        // The list runs ring by ring, so one position is carried through both loops. A record is
        // six floats, the point and then the normal.
        POSITION pos = records.GetResultList().GetHeadPosition();
        for (int ring = 0; ring < n + 2; ++ring) {
            std::vector<const float*> rows;
            for (int k = 0; k < 5; ++k)
                rows.push_back(static_cast<const float*>(records.GetResultList().GetNext(pos)));
            // The second record is two rows on from the first with 8 slices and four with 16, a
            // quarter turn in both cases.
            const double angle = std::atan2(rows[1][1], rows[1][0]);
            EXPECT_NEAR(angle, 2.0 * M_PI * (nSlices == 8 ? 2 : 4) / nSlices, 1e-6);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(rows[4][i], rows[0][i]);
            // Normal (0, 1) of a line running -x, turned to row 1 (angle 0): (1, 0, 0).
            EXPECT_NEAR(rows[0][3], 1.0, 1e-7);
            EXPECT_NEAR(rows[0][4], 0.0, 1e-7);
            EXPECT_NEAR(rows[0][5], 0.0, 1e-7);
        }
    }
}

TEST(StackSOR, CopiesOwnTheirSamplesAndShareTheTexture)
{
    Rig r(0, 1, 2, 1, 8);
    r.s.Sample(0.5);
    // Passing true makes the texture if there is none; the stack then holds the one reference.
    TextureBase* tex = r.s.GetTexture(true);
    // Made with new because Release is to destroy it below; the stacks on the local stack frame
    // must not be released to zero.
    auto* copy = new StackSOR(r.s);
    EXPECT_EQ(tex->GetRefCount(), 2u);
    // Separate sample arrays, or resampling one stack would disturb the other.
    EXPECT_NE(copy->GetSamples(), r.s.GetSamples());
    StackSOR assigned;
    assigned = *copy;
    // Held now by the first stack, the copy and the assigned one.
    EXPECT_EQ(tex->GetRefCount(), 3u);
    EXPECT_EQ(copy->Release(), 0u);  // the copy goes with its samples
    r.s.ResetSamples();
    // The original now has finer steps. The assigned stack must still show the old three samples,
    // the last at 1.5, although the copy it was assigned from is gone.
    r.s.Sample(0.25);
    ASSERT_EQ(assigned.GetSampleCount(), 3);
    EXPECT_NEAR(assigned.GetSamples()[2].x, 1.5, 1e-12);
    // Assignment must leave the target's own reference count alone; the count belongs to the
    // object, not to its value.
    EXPECT_EQ(assigned.GetRefCount(), 1);
    EXPECT_EQ(tex->GetRefCount(), 2u);
}

// --- The texture's archive form ---

class StackSORArchive : public ::testing::Test {
protected:
    // Puts the global schema back after a test has lowered it, whether or not that test failed.
    void TearDown() override { uGeomCurSchema2 = kCurrentGeomSchema; }
};

TEST_F(StackSORArchive, StoresTheTextureObjectsByteForByte)
{
    StackSOR a, b, c;
    a.GetTexture(true);
    // Passing false looks without creating. a and b now share one texture and c has none, so the
    // stream covers a new object, a repeated one and an absent one.
    b.AttachTexture(a.GetTexture(false));
    const std::string bytes = test::StoreBytes([&](CArchive& ar) {
        a.Serialize(nullptr, ar);
        b.Serialize(nullptr, ar);
        c.Serialize(nullptr, ar);
    });
    EXPECT_EQ(bytes, test::ReadFixture("mesher/stack_textures.bin"));
}

TEST_F(StackSORArchive, LoadsTheTexturesFromSchema7On)
{
    const std::string bytes = test::ReadFixture("mesher/stack_textures.bin");
    ASSERT_FALSE(bytes.empty());
    StackSOR a, b, c;
    // c starts with a texture so that loading must clear it; the null found below could otherwise
    // be its initial state.
    c.GetTexture(true);
    EXPECT_EQ(test::LoadBytes(bytes, [&](CArchive& ar) {
                  a.Serialize(nullptr, ar);
                  b.Serialize(nullptr, ar);
                  c.Serialize(nullptr, ar);
              }),
              -1);
    ASSERT_NE(a.GetTexture(false), nullptr);
    // The sharing survives the round trip: both stacks get the same object, with a reference each,
    // and not two equal ones.
    EXPECT_EQ(a.GetTexture(false), b.GetTexture(false));
    EXPECT_EQ(a.GetTexture(false)->GetRefCount(), 2u);
    EXPECT_EQ(c.GetTexture(false), nullptr);

    // Older data has no texture: nothing is read and the texture stays.
    uGeomCurSchema2 = 6;
    // The texture loaded above, which the load under the older schema must leave in place.
    TextureBase* kept = a.GetTexture(false);
    EXPECT_EQ(test::LoadBytes("", [&](CArchive& ar) { a.Serialize(nullptr, ar); }), -1);
    EXPECT_EQ(a.GetTexture(false), kept);
}

TEST_F(StackSORArchive, CorruptStreamIsRefusedAndTheTextureStays)
{
    const std::string good = test::ReadFixture("mesher/stack_textures.bin");
    std::string unknownClass = good;
    unknownClass[6] = 'X';
    // Two damaged streams: one cut after 9 bytes, one of full length with a single byte changed.
    // LoadBytes gives -1 for a load that succeeds, so any other value means the stream was
    // refused.
    for (const std::string& bytes : {good.substr(0, 9), unknownClass}) {
        StackSOR s;
        TextureBase* tex = s.GetTexture(true);
        EXPECT_NE(test::LoadBytes(bytes, [&](CArchive& ar) { s.Serialize(nullptr, ar); }), -1);
        // Same pointer as before: the stack may let go of its texture only once a new one has been
        // read.
        EXPECT_EQ(s.GetTexture(false), tex);
    }
}

// --- The element interfaces ---

TEST(StackSORCom, CurvatureIsTheOnlyParameterOfAnArc)
{
    // Curvature 0.5 over a chord of 2 is a shallow arc of radius 2. The line beside it has no
    // parameter to offer.
    Rig arc(1, 1, -1, 1, 4, 0.5);
    Rig line(1, 1, -1, 1, 4);
    IElem* pArc = nullptr;
    IElem* pLine = nullptr;
    ASSERT_EQ(arc.s.QueryInterface(IID_IElem, reinterpret_cast<void**>(&pArc)), S_OK);
    ASSERT_EQ(line.s.QueryInterface(IID_IElem, reinterpret_cast<void**>(&pLine)), S_OK);
    // The rig's own reference plus the one the query added for pArc.
    EXPECT_EQ(arc.s.GetRefCount(), 2);
    int n = -1;
    EXPECT_EQ(pArc->GetParamCount(&n), S_OK);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(pLine->GetParamCount(&n), S_OK);
    EXPECT_EQ(n, 0);
    double d = 0;
    EXPECT_EQ(pArc->GetParam(0, &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 0.5);
    // Two different failures: an index past the arc's one parameter, and an element without
    // parameters.
    EXPECT_EQ(pArc->GetParam(1, &d), DISP_E_BADINDEX);
    EXPECT_EQ(pLine->GetParam(0, &d), DISP_E_PARAMNOTFOUND);
    // Starts at 7 so that the 0 below must have been written. SetParam succeeds either way and
    // tells through the result whether the value changed: 0.5 on 0.5 gives 0, 0.75 gives 1.
    int result = 7;
    EXPECT_EQ(pArc->SetParam(0, 0.5, &result), S_OK);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(pArc->SetParam(0, 0.75, &result), S_OK);
    EXPECT_EQ(result, 1);
    // The value goes through to the element itself; the interface keeps no copy of its own.
    EXPECT_DOUBLE_EQ(arc.line->GetCurvature(), 0.75);
    char name[16] = {};
    EXPECT_EQ(pArc->GetParamName(0, name), S_OK);
    EXPECT_STREQ(name, "Curvature");
    EXPECT_EQ(pArc->GetElemClassName(name), S_OK);
    EXPECT_STREQ(name, "2DArc");
    EXPECT_EQ(pLine->GetElemClassName(name), S_OK);
    EXPECT_STREQ(name, "2DLine");
    char other[] = "Radius";
    char curvature[] = "Curvature";
    // The code for an unknown name differs by method: this one answers DISP_E_PARAMNOTOPTIONAL,
    // the named get and set DISP_E_UNKNOWNNAME.
    EXPECT_EQ(pArc->GetParamId(other, &n), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(pArc->GetNamedParam(other, &d), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(pArc->GetNamedParam(curvature, &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 0.75);
    EXPECT_EQ(pArc->SetNamedParam(other, 1.0, &result), DISP_E_UNKNOWNNAME);
    pArc->Release();
    pLine->Release();
    // Back to the rig's own reference, so the queries and releases balance.
    EXPECT_EQ(arc.s.GetRefCount(), 1);
}

TEST(StackSORCom, ElementFormReportsARefusedOrUnknownChange)
{
    Rig arc(1, 1, -1, 1, 4, 0.5);
    IElement* p = nullptr;
    ASSERT_EQ(arc.s.QueryInterface(IID_IElement, reinterpret_cast<void**>(&p)), S_OK);
    char other[] = "Radius";
    // This form has no result argument, so the unknown name is reported by the return code alone.
    EXPECT_EQ(p->SetNamedParam(other, 1.0), kHrChangeRefused);
    EXPECT_EQ(p->SetParam(0, 0.6), S_OK);
    EXPECT_DOUBLE_EQ(arc.line->GetCurvature(), 0.6);
    p->Release();
    // A stack without a line still hands out its interface; the calls on it then fail with
    // kHrNoElement.
    StackSOR empty;
    int n = 0;
    IElem* pEmpty = nullptr;
    ASSERT_EQ(empty.QueryInterface(IID_IElem, reinterpret_cast<void**>(&pEmpty)), S_OK);
    EXPECT_EQ(pEmpty->GetParamCount(&n), kHrNoElement);
    pEmpty->Release();
    EXPECT_EQ(empty.QueryInterface(IID_IElem, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Any non-null address will do: the query must replace it with null when it fails.
    void* pv = &n;
    EXPECT_EQ(empty.QueryInterface(platform::MakeGUID("11111111-2222-3333-4444-555555555555"), &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    // Asking for the texture makes one.
    empty.QueryInterface(IID_ITexture_SOR, &pv);
    EXPECT_NE(empty.GetTexture(false), nullptr);
}

// The .NET client: both element identifiers answer the BSTR forms, which forward to the standard parts.
class StackSORNet : public ::testing::Test {
protected:
    // The switch decides which form a query answers with, so it is turned on before a test asks
    // for an interface and off again for the tests that follow.
    void SetUp() override { StateBaseLib::SetNet(true); }
    void TearDown() override { StateBaseLib::SetNet(false); }
};

TEST_F(StackSORNet, ElementTextsComeAsBSTRAndFailuresPassOn)
{
    Rig arc(1, 1, -1, 1, 4, 0.5);
    // The same identifier now yields the BSTR form. The cast below is right only while the switch
    // is on, as the query itself passes an untyped pointer.
    IElemNet* pElem = nullptr;
    ASSERT_EQ(arc.s.QueryInterface(IID_IElem, reinterpret_cast<void**>(&pElem)), S_OK);
    EXPECT_NE(static_cast<void*>(pElem), static_cast<void*>(arc.s.GetElemStd()));
    BSTR bstr = nullptr;
    ASSERT_EQ(pElem->GetParamName(0, &bstr), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr), "Curvature");
    // The caller owns a returned BSTR and frees it.
    SysFreeString(bstr);
    ASSERT_EQ(pElem->GetElemClassName(&bstr), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr), "2DArc");
    SysFreeString(bstr);
    // Not a real string, just a non-null value to be overwritten. The failing call must set it to
    // null, so that a caller who frees it afterwards does no harm.
    bstr = reinterpret_cast<BSTR>(&arc);
    EXPECT_EQ(pElem->GetParamName(1, &bstr), DISP_E_BADINDEX);
    EXPECT_EQ(bstr, nullptr);
    EXPECT_EQ(pElem->GetParamName(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    int nResult = 0;
    EXPECT_EQ(pElem->SetParam(0, 0.25, &nResult), S_OK);
    EXPECT_EQ(nResult, 1);
    // The Net form forwards to the same element, so the line itself shows the change.
    EXPECT_DOUBLE_EQ(arc.line->GetCurvature(), 0.25);

    // The Net parts answer queries through the stack: the other identifier gives the other Net part.
    IElementNet* pElement = nullptr;
    ASSERT_EQ(pElem->QueryInterface(IID_IElement, reinterpret_cast<void**>(&pElement)), S_OK);
    EXPECT_NE(static_cast<void*>(pElement), static_cast<void*>(arc.s.GetElementStd()));
    char curvature[] = "Curvature";
    EXPECT_EQ(pElement->SetNamedParam(curvature, 0.5), S_OK);
    EXPECT_DOUBLE_EQ(arc.line->GetCurvature(), 0.5);
    ASSERT_EQ(pElement->GetElemClassName(&bstr), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr), "2DArc");
    SysFreeString(bstr);
    // The rig's reference and one for either Net interface: these count on the stack and not on
    // their own.
    EXPECT_EQ(arc.s.GetRefCount(), 3);
    pElement->Release();
    pElem->Release();
    EXPECT_EQ(arc.s.GetRefCount(), 1);

    // A stack without its line reports the plain number through the Net form too.
    StackSOR empty;
    IElemNet* pEmpty = nullptr;
    ASSERT_EQ(empty.QueryInterface(IID_IElem, reinterpret_cast<void**>(&pEmpty)), S_OK);
    EXPECT_EQ(pEmpty->GetElemClassName(&bstr), kHrNoElement);
    // bstr still had the address freed above, so the null must come from this call.
    EXPECT_EQ(bstr, nullptr);
    pEmpty->Release();
}

}  // namespace
}  // namespace ZQ
