/*
 * Builds indexed 2D meshes and checks their vertex rows, their triangle index rows and the width
 * of those rows, 16 or 32 bits. The helpers give each vertex an x equal to its index and read
 * triangles back as triples of unsigned, so a test can follow a vertex through a change and
 * compare triangles whatever the stored width. Merging and compaction are driven across the
 * 65,535-vertex boundary in both directions, because the width has to follow the vertex count
 * there. The XML tests write and load one fixture and then feed refused forms to a filled mesh,
 * which has to stay intact. The last group covers the geometry of Mesh2Df and its debug listing.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "geometry2d/scene/Mesh2Df.h"
#include "geometry2d/scene/MeshBufferedBase.h"
#include "platform/win/DebugOutput.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/scene/MeshFixture.h"
#include "tests/support/Fixtures.h"

namespace ZQ {
namespace {

using Tri = std::array<unsigned, 3>;

std::string ReadFixture(const std::string& name) { return test::ReadFixture("geometry2d/scene/" + name); }

// Reads one triangle into 32-bit values whatever width the mesh stores, so the same expected
// triple serves meshes of both widths.
Tri Simplex(const MeshBufferedBase& mesh, unsigned i)
{
    // The zeros keep the result defined if the read writes nothing.
    Tri t{};
    mesh.GetSimplexIndecies(i, t.data());
    return t;
}

// A mesh of n vertices on the x axis (x = i) and the given triangles, with the width its vertex count asks for.
Mesh2Df MakeMesh(unsigned long n, const std::vector<Tri>& triangles)
{
    // The vertices have to come first: CreateSimplexBufferAuto gets just the number of triangles,
    // so it takes the width from the vertices already there.
    Mesh2Df mesh;
    mesh.CreateVertexBuffer(n);
    // With x = i a vertex still tells its old index after it has moved. A float holds whole
    // numbers exactly up to 2^24, well above the 70,000 used here.
    for (unsigned long i = 0; i < n; ++i)
        mesh.SetVertex(i, static_cast<float>(i), 0.0f);
    mesh.CreateSimplexBufferAuto(triangles.size());
    for (unsigned i = 0; i < triangles.size(); ++i)
        mesh.SetSimplex(i, triangles[i][0], triangles[i][1], triangles[i][2]);
    return mesh;
}

// A strip of triangles (i, i + 1, i + 2) over n vertices.
Mesh2Df MakeStrip(unsigned long n)
{
    std::vector<Tri> triangles;
    // Written as i + 2 < n and not i < n - 2, since the unsigned subtraction would wrap for n
    // below 2. For n = 5 the strip is (0, 1, 2), (1, 2, 3), (2, 3, 4), that is n - 2 triangles.
    for (unsigned i = 0; i + 2 < n; ++i)
        triangles.push_back({i, i + 1, i + 2});
    return MakeMesh(n, triangles);
}

TEST(MeshBuffered, BasicRectangleHasTwoShortIndexedTriangles)
{
    Mesh2Df mesh;
    mesh.CreateBasicRectangle();
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_EQ(mesh.GetSimplexCount(), 2u);
    EXPECT_TRUE(mesh.IsShortIndex());
    EXPECT_EQ(mesh.GetIndexSize(), 2u);
    // The two triangles share the diagonal from vertex 0 to vertex 2, the corner (1, 1).
    EXPECT_EQ(Simplex(mesh, 0), (Tri{0, 1, 2}));
    EXPECT_EQ(Simplex(mesh, 1), (Tri{0, 2, 3}));
    Point2D p;
    mesh.GetVertex(2, p);
    EXPECT_TRUE(test::PointNear(p, 1, 1));
}

TEST(MeshBuffered, NewMeshHasLongRowsAndNothingElse)
{
    MeshBufferedBase mesh;
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_FALSE(mesh.IsShortIndex());
    EXPECT_EQ(mesh.GetIndexSize(), 4u);
    // With false the map is asked for but not created, so a new mesh answers null.
    EXPECT_EQ(mesh.GetMapVtxToTexelInd(false), nullptr);
    // The key is a bare address; without a map the lookup answers kNoIndex.
    EXPECT_EQ(mesh.GetVertexIndexFromMap(&mesh), MeshBufferedBase::kNoIndex);
    // Unlike the map lookup, a missing triangle corner answers 0 here, which is also a valid
    // index. A caller has to check the counts first.
    EXPECT_EQ(mesh.GetVertexIndex(0, 0), 0u);
    EXPECT_EQ(mesh.GetVertexData(0u, 0), nullptr);
}

TEST(MeshBuffered, WritersUseTheWidthOfTheRows)
{
    // 32-bit rows over four vertices: a writer that chose 16 bits by the vertex count would write into the
    // wrong bytes and the readers would see other indexes.
    Mesh2Df mesh;
    mesh.CreateVertexBuffer(4);
    // CreateSimplexBuffer makes 32-bit rows even for four vertices, where CreateSimplexBufferAuto
    // would make 16-bit ones.
    mesh.CreateSimplexBuffer(2);
    mesh.SetSimplex(0, 1, 2, 3);
    mesh.SetVertexRef(1, 2, 3);
    EXPECT_EQ(Simplex(mesh, 0), (Tri{1, 2, 3}));
    // Corners 0 and 1 were not set, so this also shows that new rows start at zero.
    EXPECT_EQ(Simplex(mesh, 1), (Tri{0, 0, 3}));
    mesh.ShiftIndecies(-1, 0);
    EXPECT_EQ(Simplex(mesh, 0), (Tri{0, 1, 2}));
    // A simplex or corner that does not exist is not written.
    mesh.SetSimplex(2, 9, 9, 9);
    // Corners run from 0 to 2. Index 9 appears in no triangle, so a stray write would show in the
    // comparison below.
    mesh.SetVertexRef(0, 3, 9);
    EXPECT_EQ(mesh.GetSimplexCount(), 2u);
    EXPECT_EQ(Simplex(mesh, 0), (Tri{0, 1, 2}));
}

TEST(MeshBuffered, IndexBeyondShortRowsWidensThem)
{
    Mesh2Df mesh = MakeMesh(4, {{0, 1, 2}, {1, 2, 3}});
    ASSERT_TRUE(mesh.IsShortIndex());
    // 70000 does not fit into 16 bits and would be cut to 70000 - 65536 = 4464. The mesh has four
    // vertices, so the index is stored without being checked against them.
    mesh.SetVertexRef(1, 0, 70000);
    EXPECT_FALSE(mesh.IsShortIndex());
    // Widening has to convert the rows that were not written to as well, not just the one that
    // needed it.
    EXPECT_EQ(Simplex(mesh, 0), (Tri{0, 1, 2}));
    EXPECT_EQ(Simplex(mesh, 1), (Tri{70000, 2, 3}));
}

TEST(MeshBuffered, MergeAppendsShiftedTriangles)
{
    Mesh2Df target = MakeMesh(4, {{0, 1, 2}});
    const Mesh2Df other = MakeMesh(3, {{0, 1, 2}});
    target.Merge(other);
    EXPECT_EQ(target.GetVertexCount(), 7u);
    ASSERT_EQ(target.GetSimplexCount(), 2u);
    EXPECT_EQ(Simplex(target, 0), (Tri{0, 1, 2}));
    // Appended indexes are shifted by the vertex count the target had before: (0, 1, 2) + 4 = (4,
    // 5, 6).
    EXPECT_EQ(Simplex(target, 1), (Tri{4, 5, 6}));
    EXPECT_TRUE(target.IsShortIndex());
    Point2D p;
    // Vertex 5 is vertex 1 of the other mesh behind the target's four, hence x = 1.
    target.GetVertex(5, p);
    EXPECT_TRUE(test::PointNear(p, 1, 0));

    // Merging a mesh without simplexes changes nothing, vertices or not.
    Mesh2Df noTriangles;
    noTriangles.CreateVertexBuffer(5);
    target.Merge(noTriangles);
    EXPECT_EQ(target.GetVertexCount(), 7u);
    EXPECT_EQ(target.GetSimplexCount(), 2u);
}

TEST(MeshBuffered, MergeIntoItselfDoublesTheMesh)
{
    Mesh2Df mesh = MakeMesh(3, {{0, 1, 2}});
    // Source and target are one object here, so its old counts and rows must still be readable
    // while the buffers grow. The shift is the old count 3, not the new 6.
    mesh.Merge(mesh);
    EXPECT_EQ(mesh.GetVertexCount(), 6u);
    ASSERT_EQ(mesh.GetSimplexCount(), 2u);
    EXPECT_EQ(Simplex(mesh, 1), (Tri{3, 4, 5}));
}

// Merges that end on either side of the 65,535-vertex boundary, from meshes of either width.
struct MergeCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* pszName;
    unsigned long nTarget;
    unsigned long nOther;
    bool bExpectShort;
};

class MeshBufferedMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MeshBufferedMerge, KeepsEveryIndexAndTheWidthItsCountAsks)
{
    const MergeCase& c = GetParam();
    Mesh2Df target = MakeStrip(c.nTarget);
    const Mesh2Df other = MakeStrip(c.nOther);
    // Taken before the merge, because the target's count changes and the appended triangles start
    // at the old one.
    const DWORD nTargetSimplexes = target.GetSimplexCount();
    target.Merge(other);

    EXPECT_EQ(target.GetVertexCount(), c.nTarget + c.nOther);
    ASSERT_EQ(target.GetSimplexCount(), nTargetSimplexes + other.GetSimplexCount());
    EXPECT_EQ(target.IsShortIndex(), c.bExpectShort);
    // Both queries have to give the same answer after a merge, whichever width came out.
    EXPECT_EQ(target.IsShortIndex(), target.IsVertexShortIndex());
    // Every appended triangle points at the appended copy of its vertices.
    for (unsigned i = 0; i < other.GetSimplexCount(); ++i) {
        // For 40000 + 25536 the first appended triangle is (40000, 40001, 40002) and the last
        // (65533, 65534, 65535).
        const Tri expected{static_cast<unsigned>(c.nTarget) + i, static_cast<unsigned>(c.nTarget) + i + 1,
                           static_cast<unsigned>(c.nTarget) + i + 2};
        // ASSERT and not EXPECT: a wrong shift would otherwise report a failure for each of tens
        // of thousands of triangles.
        ASSERT_EQ(Simplex(target, nTargetSimplexes + i), expected) << "appended simplex " << i;
    }
    // The target's own triangles keep their indexes even where their rows had to be widened, as in
    // LongIntoShort.
    for (unsigned i = 0; i < nTargetSimplexes; ++i)
        ASSERT_EQ(Simplex(target, i), (Tri{i, i + 1, i + 2})) << "own simplex " << i;
    // The last row must come from the other mesh, so its x is that mesh's last index, 99 for
    // ShortIntoLong.
    const float* pLast = target.GetVertexData(static_cast<unsigned long>(target.GetVertexCount() - 1));
    EXPECT_EQ(pLast[0], static_cast<float>(c.nOther - 1));
}

// 40000 + 25535 = 65535 vertices still get short rows, one more gets long ones. The limit is on
// the count: with 65536 vertices the highest index, 65535, would still fit into 16 bits.
INSTANTIATE_TEST_SUITE_P(Boundary, MeshBufferedMerge,
                         ::testing::Values(MergeCase{"BothShortStayingBelow", 40000, 25535, true},
                                           MergeCase{"BothShortCrossing", 40000, 25536, false},
                                           MergeCase{"ShortIntoLong", 70000, 100, false},
                                           MergeCase{"LongIntoShort", 100, 70000, false}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(MeshBuffered, MergeOfALongMeshBelowTheBoundaryGivesShortRows)
{
    Mesh2Df target = MakeMesh(4, {{0, 1, 2}});
    // Replaces the 16-bit row MakeMesh made, so that the merge starts from a width the vertex
    // count does not ask for.
    target.CreateSimplexBuffer(1);  // 32-bit rows over four vertices
    target.SetSimplex(0, 1, 2, 3);
    const Mesh2Df other = MakeMesh(3, {{2, 1, 0}});
    target.Merge(other);
    EXPECT_TRUE(target.IsShortIndex());
    EXPECT_EQ(Simplex(target, 0), (Tri{1, 2, 3}));
    // The corner order survives the shift: (2, 1, 0) + 4 = (6, 5, 4).
    EXPECT_EQ(Simplex(target, 1), (Tri{6, 5, 4}));
}

TEST(MeshBuffered, RemoveUnusedVerticesKeepsTheOrderOfTheUsedOnes)
{
    Mesh2Df mesh = MakeMesh(5, {{1, 3, 4}, {4, 3, 1}});
    const auto aMap = mesh.RemoveUnusedVerticies();
    ASSERT_NE(aMap, nullptr);
    // The map is indexed by the old vertex number and gives the new one. Old vertices 1, 3 and 4
    // close up to 0, 1 and 2, and an unused one gets kNoIndex.
    EXPECT_EQ(aMap[1], 0u);
    EXPECT_EQ(aMap[3], 1u);
    EXPECT_EQ(aMap[4], 2u);
    EXPECT_EQ(aMap[0], MeshBufferedBase::kNoIndex);
    ASSERT_EQ(mesh.GetVertexCount(), 3u);
    // The x values are the old indexes, so they show which vertex rows were kept and in what
    // order.
    const float aX[3] = {1, 3, 4};
    for (unsigned long i = 0; i < 3; ++i)
        EXPECT_EQ(mesh.GetVertexData(i)[0], aX[i]);
    EXPECT_EQ(Simplex(mesh, 0), (Tri{0, 1, 2}));
    EXPECT_EQ(Simplex(mesh, 1), (Tri{2, 1, 0}));

    Mesh2Df empty;
    // An empty mesh gives a null map, so a caller has to test the result before indexing it.
    EXPECT_EQ(empty.RemoveUnusedVerticies(), nullptr);
}

TEST(MeshBuffered, CompactionBelowTheBoundaryNarrowsTheRows)
{
    // 70,000 vertices of which the triangles use the last five and the first one.
    Mesh2Df mesh = MakeMesh(70000, {{69995, 69996, 69997}, {0, 69998, 69999}});
    ASSERT_FALSE(mesh.IsShortIndex());
    const auto aMap = mesh.RemoveUnusedVerticies();
    ASSERT_NE(aMap, nullptr);
    EXPECT_EQ(mesh.GetVertexCount(), 6u);
    EXPECT_TRUE(mesh.IsShortIndex());
    // The used vertices in ascending order are 0, 69995, ..., 69999 and become 0 to 5. So 69995
    // turns into 1, although its triangle comes first in the rows.
    EXPECT_EQ(Simplex(mesh, 0), (Tri{1, 2, 3}));
    EXPECT_EQ(Simplex(mesh, 1), (Tri{0, 4, 5}));
    EXPECT_EQ(mesh.GetVertexData(5ul)[0], 69999.0f);
    // The narrowed rows take writes without spilling over.
    mesh.SetSimplex(1, 5, 4, 0);
    EXPECT_EQ(Simplex(mesh, 1), (Tri{5, 4, 0}));
}

TEST(MeshBuffered, CompactionAboveTheBoundaryKeepsLongRows)
{
    Mesh2Df mesh = MakeStrip(70000);
    // Vertex 0 belongs to the first triangle of a strip alone, while vertex 1 is also used by the
    // second.
    mesh.RemoveSimplex(0);  // vertex 0 falls out
    const auto aMap = mesh.RemoveUnusedVerticies();
    EXPECT_EQ(mesh.GetVertexCount(), 69999u);
    EXPECT_FALSE(mesh.IsShortIndex());
    // The last triangle was (69997, 69998, 69999); each index drops by one because one vertex
    // before it is gone. 69999 vertices are still above the short limit.
    EXPECT_EQ(Simplex(mesh, mesh.GetSimplexCount() - 1), (Tri{69996, 69997, 69998}));
}

TEST(MeshBuffered, CopiesOwnTheirBuffersAndMap)
{
    Mesh2Df original = MakeMesh(3, {{0, 1, 2}});
    (*original.GetMapVtxToTexelInd(true))[&original] = 7;

    Mesh2Df assigned;
    // Assignment and copy construction are separate paths, so both copies are made before the
    // original is changed.
    assigned = original;
    const Mesh2Df constructed(original);
    // From here on each change to the original would show in a copy that shared its buffers or its
    // map.
    original.SetVertex(0, 9.0f, 9.0f);
    original.SetSimplex(0, 2, 1, 0);
    (*original.GetMapVtxToTexelInd(false))[&original] = 8;
    original.Clear();

    // The cast gives both entries of the braced list the type const Mesh2Df*; with two different
    // pointer types the loop would not compile.
    for (const Mesh2Df* pCopy : {static_cast<const Mesh2Df*>(&assigned), &constructed}) {
        EXPECT_EQ(pCopy->GetVertexData(0ul)[0], 0.0f);
        EXPECT_EQ(Simplex(*pCopy, 0), (Tri{0, 1, 2}));
        // The address of the original serves as a key only. The copies still hold 7, not the 8
        // written later.
        EXPECT_EQ(pCopy->GetVertexIndexFromMap(&original), 7u);
    }
}

TEST(MeshBuffered, CopyTakesBuffersNotTheMap)
{
    Mesh2Df original = MakeMesh(3, {{0, 1, 2}});
    // The original needs a map, or its absence from the copies would prove nothing.
    original.GetMapVtxToTexelInd(true);
    Mesh2Df copy;
    copy.Copy(original);
    EXPECT_EQ(copy.GetVertexCount(), 3u);
    EXPECT_EQ(Simplex(copy, 0), (Tri{0, 1, 2}));
    EXPECT_TRUE(copy.IsShortIndex());
    EXPECT_EQ(copy.GetMapVtxToTexelInd(false), nullptr);

    // The caller owns what Clone returns, hence the unique_ptr.
    std::unique_ptr<Mesh2Df> pClone(original.Clone());
    EXPECT_EQ(pClone->GetSimplexCount(), 1u);
    EXPECT_EQ(pClone->GetMapVtxToTexelInd(false), nullptr);

    original.Clear();
    EXPECT_EQ(original.GetVertexCount(), 0u);
    EXPECT_EQ(original.GetMapVtxToTexelInd(false), nullptr);
}

TEST(MeshBuffered, VertexToTexelMap)
{
    MeshBufferedBase mesh;
    int key = 0;
    EXPECT_EQ(mesh.GetVertexIndexFromMap(&key), MeshBufferedBase::kNoIndex);
    auto* pMap = mesh.GetMapVtxToTexelInd(true);
    ASSERT_NE(pMap, nullptr);
    // A second request returns the existing map instead of replacing it.
    EXPECT_EQ(mesh.GetMapVtxToTexelInd(true), pMap);
    // A missing key in an existing map gives the same answer as no map at all.
    EXPECT_EQ(mesh.GetVertexIndexFromMap(&key), MeshBufferedBase::kNoIndex);
    (*pMap)[&key] = 42;
    EXPECT_EQ(mesh.GetVertexIndexFromMap(&key), 42u);
    // Drops the map itself and not just its entries, so the pointer taken above must not be used
    // afterwards.
    mesh.ClearVtxToTexelIndMap();
    EXPECT_EQ(mesh.GetMapVtxToTexelInd(false), nullptr);
}

TEST(MeshBuffered, AddsRowsFromPointerLists)
{
    const float aPoints[2][2] = {{1, 2}, {3, 4}};
    const std::uint16_t aShort[3] = {1, 0, 1};
    MeshBufferedBase mesh;
    CPtrList vertices;
    // CPtrList keeps plain void pointers without a row type, so const has to be cast away and the
    // arrays have to outlive the call that reads the list.
    vertices.AddTail(const_cast<float*>(aPoints[0]));
    vertices.AddTail(const_cast<float*>(aPoints[1]));
    mesh.AddVerticies(vertices);
    // Run after the vertices are in: two vertices give 16-bit rows, the width of aShort. The list
    // carries no width, so the two have to match.
    mesh.CreateSimplexBufferAuto(0);
    CPtrList simplexes;
    simplexes.AddTail(const_cast<std::uint16_t*>(aShort));
    mesh.AddSimplexes(simplexes);
    EXPECT_EQ(mesh.GetVertexCount(), 2u);
    EXPECT_EQ(mesh.GetVertexData(1ul)[1], 4.0f);
    EXPECT_EQ(Simplex(mesh, 0), (Tri{1, 0, 1}));
    // The overload with two arguments goes through the triangle: corner 0 of triangle 0 is vertex
    // 1, whose x is 3.
    EXPECT_EQ(mesh.GetVertexData(0u, 0)[0], 3.0f);
    mesh.RemoveAll();
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    EXPECT_TRUE(mesh.IsEmpty());
}

// --- XML ---

TEST(MeshBufferedXml, WritesShortRowsAs32BitTriples)
{
    Mesh2Df mesh = test::FixtureMesh();
    ASSERT_TRUE(mesh.IsShortIndex());
    platform::XmlDocument doc;
    // The second argument sets the direction: true writes the mesh, false loads it.
    PCExBase ctx(doc.CreateRoot("Doc"), true);
    EXPECT_TRUE(mesh.PersistXML(ctx));
    // Back at depth 0, each element that was entered has been left again.
    EXPECT_EQ(ctx.GetDepth(), 0);
    EXPECT_EQ(doc.GetXml(), ReadFixture("MeshBuffered.xml"));
}

TEST(MeshBufferedXml, LoadNarrowsToShortRows)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(ReadFixture("MeshBuffered.xml")));
    PCExBase ctx(doc.GetRoot(), false);
    Mesh2Df mesh;
    ASSERT_TRUE(mesh.PersistXML(ctx));
    EXPECT_EQ(ctx.GetDepth(), 0);
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    // The stored triples are 32 bits wide, but four vertices ask for short rows, so the loader
    // converts them.
    EXPECT_TRUE(mesh.IsShortIndex());
    EXPECT_EQ(Simplex(mesh, 0), (Tri{0, 1, 2}));
    EXPECT_EQ(Simplex(mesh, 1), (Tri{0, 2, 3}));
    // Compared exactly, so the text has to carry enough digits to give back the same float.
    EXPECT_EQ(mesh.GetVertexData(2ul)[1], 0.1f);
    EXPECT_EQ(mesh.GetVertexData(3ul)[1], -1.25f);
}

TEST(MeshBufferedXml, LongMeshReadsBackWithLongRows)
{
    const Mesh2Df mesh = MakeStrip(66000);
    platform::XmlDocument doc;
    PCExBase out(doc.CreateRoot("Doc"), true);
    // PersistXML also loads and so may change its mesh; the const strip is written through a
    // temporary copy.
    Mesh2Df(mesh).PersistXML(out);

    Mesh2Df loaded;
    PCExBase in(doc.GetRoot(), false);
    ASSERT_TRUE(loaded.PersistXML(in));
    EXPECT_FALSE(loaded.IsShortIndex());
    ASSERT_EQ(loaded.GetSimplexCount(), mesh.GetSimplexCount());
    // These indexes are above 65535, so cut to 16 bits the first would read 65990 - 65536 = 454.
    EXPECT_EQ(Simplex(loaded, 65990), (Tri{65990, 65991, 65992}));
    EXPECT_EQ(loaded.GetVertexData(65999ul)[0], 65999.0f);
}

// Stored forms the loader refuses: the mesh keeps what it had.
struct BadXml {
    const char* pszName;
    // A string of its own, since some cases are read from a file or joined from parts.
    std::string strXml;
};

class MeshBufferedBadXml : public ::testing::TestWithParam<BadXml> {};

TEST_P(MeshBufferedBadXml, LeavesTheMeshAsItWas)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(GetParam().strXml));
    PCExBase ctx(doc.GetRoot(), false);
    Mesh2Df mesh;
    // Starts with four vertices and two triangles, so a load that failed halfway would leave other
    // counts or indexes behind.
    mesh.CreateBasicRectangle();
    EXPECT_FALSE(mesh.PersistXML(ctx));
    // A refused load has to leave its elements too, or the caller's next read would start at the
    // wrong depth.
    EXPECT_EQ(ctx.GetDepth(), 0);
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_TRUE(mesh.IsShortIndex());
    EXPECT_EQ(Simplex(mesh, 1), (Tri{0, 2, 3}));
}

// Two rows of 8 bytes are two floats each, so F carries four numbers.
const std::string kVertices = "<BV><Rs>8</Rs><Rc>2</Rc><F>0 0 1 1</F></BV>";

// Most cases break one rule of the stored form. TooFewValues gives 3 numbers where 2 rows need 4,
// TooManyValues gives 3 where 1 row needs 2. HugeCount would mean 16 billion bytes with one number
// behind them. Index rows are 12 bytes, so the 6-byte row is refused. The last case is valid by
// itself, but its two vertices would leave the mesh's present triangles pointing at vertices 2 and
// 3.
INSTANTIATE_TEST_SUITE_P(
    Refused, MeshBufferedBadXml,
    ::testing::Values(
        BadXml{"IndexBeyondTheVertices", ReadFixture("MeshBuffered_bad_index.xml")},
        BadXml{"NeitherElement", "<Doc><Other/></Doc>"},
        BadXml{"TooFewValues", "<Doc><BV><Rs>8</Rs><Rc>2</Rc><F>0 0 1</F></BV></Doc>"},
        BadXml{"TooManyValues", "<Doc><BV><Rs>8</Rs><Rc>1</Rc><F>0 0 1</F></BV></Doc>"},
        BadXml{"MalformedFloat", "<Doc><BV><Rs>8</Rs><Rc>1</Rc><F>0 x</F></BV></Doc>"},
        BadXml{"NegativeCount", "<Doc><BV><Rs>8</Rs><Rc>-1</Rc><F></F></BV></Doc>"},
        BadXml{"HugeCount", "<Doc><BV><Rs>8</Rs><Rc>2000000000</Rc><F>0</F></BV></Doc>"},
        BadXml{"MissingRowSize", "<Doc><BV><Rc>1</Rc><F>0 0</F></BV></Doc>"},
        BadXml{"OtherVertexRowSize", "<Doc><BV><Rs>4</Rs><Rc>2</Rc><F>0 0</F></BV></Doc>"},
        BadXml{"ShortStoredIndexRows", "<Doc>" + kVertices + "<BS><Rs>6</Rs><Rc>1</Rc><X>000001000100</X></BS></Doc>"},
        BadXml{"NegativeIndex", "<Doc>" + kVertices + "<BS><Rs>12</Rs><Rc>1</Rc><U>0 1 -1</U></BS></Doc>"},
        BadXml{"VerticesBelowTheStoredIndexes", "<Doc>" + kVertices + "</Doc>"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// --- Mesh2Df ---

TEST(Mesh2Df, BoundingBoxes)
{
    Mesh2Df empty;
    RangeR12D box(1.0, 2.0);
    // With no vertices GetBoundingRect leaves the box as it came, while GetBoundingRectangle below
    // empties it.
    empty.GetBoundingRect(box);
    EXPECT_TRUE(test::BoxNear(box, 1, 2, 1, 2));
    empty.GetBoundingRectangle(box);
    EXPECT_TRUE(box.IsEmpty());

    const Mesh2Df mesh = test::FixtureMesh();
    mesh.GetBoundingRect(box);
    // Tolerance 0 is meant: the box has to hold the stored float itself, so the expected value is
    // 0.1f and not the double 0.1.
    EXPECT_TRUE(test::BoxNear(box, 0, 2.5, -1.25, 0.1f, 0.0));
}

TEST(Mesh2Df, ScaleToUnitaryMapsTheBoxOntoTheUnitSquare)
{
    Mesh2Df mesh;
    mesh.CreateVertexBuffer(3);
    mesh.SetVertex(0, 2.0f, 2.0f);
    mesh.SetVertex(1, 4.0f, 6.0f);
    mesh.SetVertex(2, 3.0f, 3.0f);
    // Each axis is scaled by itself. The box is 2..4 by 2..6, so (3, 3) becomes (1/2, 1/4).
    mesh.ScaleToUnitary();
    Point2D p;
    mesh.GetVertex(0, p);
    EXPECT_TRUE(test::PointNear(p, 0, 0));
    mesh.GetVertex(1, p);
    EXPECT_TRUE(test::PointNear(p, 1, 1));
    mesh.GetVertex(2, p);
    EXPECT_TRUE(test::PointNear(p, 0.5, 0.25));
}

TEST(Mesh2Df, RotateAboutACentre)
{
    Mesh2Df mesh;
    mesh.CreateBasicRectangle();
    // A quarter turn about (1, 0): vertex 0 at (0, 0) lies at (-1, 0) from the centre, turns to
    // (0, -1) and lands on (1, -1). The tolerance takes up the rounding of the angle and of the
    // float rows.
    mesh.Rotate(M_PI / 2, 1.0, 0.0);
    Point2D p;
    mesh.GetVertex(0, p);
    EXPECT_TRUE(test::PointNear(p, 1, -1, 1e-6));
    mesh.GetVertex(2, p);
    EXPECT_TRUE(test::PointNear(p, 0, 0, 1e-6));
}

TEST(Mesh2Df, SimplexIntoTriangle)
{
    const Mesh2Df mesh = test::FixtureMesh();
    Point2D a, b, c;
    // The triangle works on the addresses of the three points, so GetSimplex fills a, b and c
    // through it.
    Triangle2D triangle(&a, &b, &c);
    mesh.GetSimplex(1, triangle);
    EXPECT_TRUE(test::PointNear(a, 0, 0));
    EXPECT_TRUE(test::PointNear(b, 2.5, 0.1f, 0.0));
    EXPECT_TRUE(test::PointNear(c, 0, -1.25));

    // A corner whose vertex row is missing ends the filling there.
    Mesh2Df broken = test::FixtureMesh();
    // The mesh has vertices 0 to 3, so corner 1 points at nothing. Corner 2 names an existing
    // vertex but is not filled either.
    broken.SetSimplex(0, 3, 7, 1);
    Point2D d(5, 5), e(5, 5), f(5, 5);
    Triangle2D other(&d, &e, &f);
    broken.GetSimplex(0, other);
    EXPECT_TRUE(test::PointNear(d, 0, -1.25));
    EXPECT_TRUE(test::PointNear(e, 5, 5));
    EXPECT_TRUE(test::PointNear(f, 5, 5));
}

TEST(Mesh2Df, DumpListsTwentyRows)
{
    std::vector<std::string> output;
    // The sink captures a local vector by reference, so the previous one has to be put back before
    // the test ends.
    const auto previous = platform::SetDebugSink([&](const std::string& s) { output.push_back(s); });
    Mesh2Df mesh = MakeStrip(30);
    mesh.Pr();
    MeshBufferedBase(mesh).Pr();  // the base prints nothing
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // sink pointing at a dead vector.
    platform::SetDebugSink(previous);

    ASSERT_EQ(output.size(), 2u);
    // rfind with position 0 can match at the start only, which makes it a prefix test.
    EXPECT_EQ(output[0].rfind("Mesh2Df 0x", 0), 0u) << output[0];
    EXPECT_EQ(output[0].back(), ' ');
    const std::string& body = output[1];
    EXPECT_EQ(body.rfind("Simpl Count : 28  Vert Count: 30 Verticies:\n", 0), 0u) << body;
    // Twenty rows are 0 to 19: x = 19 is listed and x = 20 is not, though the mesh has 30
    // vertices. The triangles below follow the same limit.
    EXPECT_NE(body.find("   19.00       0.00 \n"), std::string::npos);
    EXPECT_EQ(body.find("   20.00       0.00 \n"), std::string::npos);
    EXPECT_NE(body.find("Simplexes:\n0   1  2\n"), std::string::npos);
    EXPECT_NE(body.find("19   20  21\n"), std::string::npos);
    EXPECT_EQ(body.find("20   21  22\n"), std::string::npos);
}

}  // namespace
}  // namespace ZQ
