// Operations whose legacy behaviour differs from the current one, or that only the legacy generation has.
#include "generation/Generation.h"

#include <cstddef>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "geometry2d/base/RangeR12D.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/primitives/ArcOI.h"
#include "geometry2d/primitives/Frame2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/LabelArrangeAlg.h"
#include "geometry2d/regions/PlaceCircle.h"
#include "geometry2d/regions/Selection.h"
#include "geometry2d/regions/SelectionItem.h"
#include "geometry2d/scene/Mesh2Df.h"
#include "geometry2d/scene/PtrArrayOI.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiLog.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/support/ComChecks.h"
#include "tests/geometry2d/scene/MeshFixture.h"
#include "tests/geometry2d_legacy/OwnedStrip.h"
#include "tests/support/Fixtures.h"

namespace ZQ::test {
namespace {

// The value 5 lies between named kinds and has no name of its own, so it must give the same text
// as 15 instead of a null or a neighbour's name.
TEST(Legacy_SelectionItem, NamesTheLegacyKinds)
{
    const struct {
        int nType;
        const char* name;
    } cases[] = {
        {1, "eItemTypeVertex"}, {4, "eItemTypeSection"}, {11, "eItemTypeWire"}, {12, "eItemTypeEdge"},
        {13, "eItemTypePatch"}, {14, "eItemTypeSolid"},  {15, "eItemTypeUnknown"}, {5, "eItemTypeUnknown"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SelectionItem::EItemTypeToString(static_cast<SelectionItem::EItemType>(c.nType)), c.name)
            << c.nType;
}

// The axis starts as the zero vector, not as a unit vector along x, so code that needs a direction
// must set one first.
TEST(Legacy_Frame2D, NewFrameHasNoDirection)
{
    const Frame2D frame;
    EXPECT_EQ(frame.GetXAxis().m_x, 0.0);
    EXPECT_EQ(frame.GetXAxis().m_y, 0.0);
}

TEST(Legacy_StorageSize, ClassRecordsAndStripEstimate)
{
    // The size follows the class name given in the comment, not the C++ name: 6 characters give 14
    // here and 8 characters give 16 for the point, that is, the length plus 8. A null class still
    // has a size, 2.
    EXPECT_EQ(Elemt::GetStorageClassSize(RUNTIME_CLASS(MLine)), 14);  // "CMLine"
    EXPECT_EQ(Elemt::GetStorageClassSize(static_cast<const CObject*>(nullptr)), 2);
    const Point2D p;
    EXPECT_EQ(p.GetStorageClassSize(), 16);  // "C2DPoint"

    OwnedStrip strip;
    EXPECT_EQ(strip.GetStorageSizeUpperEstim(), 0);
    auto* a = new Point2D(0, 0);
    auto* b = new Point2D(1, 0);
    auto* c = new Point2D(1, 1);
    // The points go into the connector list because a line only refers to its ends. The strip can
    // then free them together with its lines.
    for (Point2D* x : {a, b, c})
        strip.GetConnectors().AddTail(x);
    // Connectors alone count for nothing; the estimate becomes non-zero only once the strip has
    // elements.
    EXPECT_EQ(strip.GetStorageSizeUpperEstim(), 0) << "points without elements";
    strip.AddTail(new MLine(a, b));
    strip.AddTail(new MLine(b, c));
    EXPECT_EQ(strip.GetStorageSizeUpperEstim(), 291);
}

// The chord from (0,0) to (2,0) has length 2. Curvature 1 means radius 1 and diameter 2, which
// equals the chord, so the arc is full. Curvature 0.5 means diameter 4, so it is not. The sign
// only chooses the side, and 0 is a straight line with no diameter.
TEST(Legacy_MArc, IsFullWhenTheChordSpansTheDiameter)
{
    Point2D p(0, 0);
    Point2D q(2, 0);
    MArc arc(&p, &q);
    const struct {
        double dCurv;
        bool bFull;
    } cases[] = {{1.0, true}, {-1.0, true}, {0.5, false}, {-0.5, false}, {0.0, false}};
    for (const auto& c : cases) {
        arc.m_dCurv = c.dCurv;
        EXPECT_EQ(arc.IsFull(), c.bFull) << c.dCurv;
    }
    // An arc without end points has no chord to measure, so it must answer false whatever its
    // curvature.
    MArc loose;
    loose.m_dCurv = 1;
    EXPECT_FALSE(loose.IsFull());
}

// Margins first, then the aspect (height / width) reached by changing one side about its centre.
TEST(Legacy_RangeR12D, BoundingRectangleGrowsByTheMarginsThenTakesTheAspect)
{
    // The grown box is 6 wide and 3 high with its centre at (2, 1). Aspect 0.25 needs width 3 /
    // 0.25 = 12, hence x from -4 to 8. Aspect 1 needs height 6, hence y from -2 to 4. In both
    // cases the box grows and never cuts into the margins. Aspect 0 means that no aspect is asked
    // for.
    const struct {
        const char* name;
        double dAspect;
        double x0, x1, y0, y1;
    } cases[] = {
        // The box 0..4 x 0..2 with margins 1 and 0.5 is -1..5 x -0.5..2.5 (aspect 0.5).
        {"wider", 0.25, -4, 8, -0.5, 2.5},
        {"taller", 1.0, -1, 5, -2, 4},
        {"as it is", 0.5, -1, 5, -0.5, 2.5},
        {"no aspect", 0.0, -1, 5, -0.5, 2.5},
    };
    RangeR12D box;
    box.Set(0, 4, 0, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each case starts with fresh margins, even if an earlier
        // call had changed them.
        double aMargins[2] = {1, 0.5};
        RangeR12D out;
        box.GetBoundingRectangle(aMargins, c.dAspect, out);
        EXPECT_DOUBLE_EQ(out[0].GetMin(), c.x0);
        EXPECT_DOUBLE_EQ(out[0].GetMax(), c.x1);
        EXPECT_DOUBLE_EQ(out[1].GetMin(), c.y0);
        EXPECT_DOUBLE_EQ(out[1].GetMax(), c.y1);
        // The margins given are not rewritten.
        EXPECT_EQ(aMargins[0], 1.0);
        EXPECT_EQ(aMargins[1], 0.5);
    }
}

TEST(Legacy_RC2D, DrawTextWQPutsTheTextAtTheLowerRightCorner)
{
    CRecordingDC dc;
    // The text is measured on the same device context that records the drawing, so the expected
    // position does not depend on the font's real size.
    SIZE extent{0, 0};
    ASSERT_TRUE(GetTextExtentPoint32A(&dc, "abc", 3, &extent));
    ASSERT_GT(extent.cx, 0);
    const std::string expected = "TextOut(" + std::to_string(200 - extent.cx) + "," +
                                 std::to_string(100 - extent.cy - RC2D::kTextCornerMarginPx) + ",\"abc\")";
    // Two different location values must lead to the same corner: the legacy form does not tell
    // them apart.
    for (const int nWhere : {0, 2}) {
        // Without this, the last recorded call could be left over from the previous location and
        // hide a draw that never happened.
        dc.ClearCalls();
        RC2D rc;
        rc.m_pDC = &dc;
        rc.m_rcViewPort = CRect(0, 0, 200, 100);
        rc.DrawTextWQ("abc", static_cast<RC2D::EWindowLocation>(nWhere));
        const std::vector<std::string> calls = dc.GetCalls();
        ASSERT_FALSE(calls.empty());
        // Only the last call is fixed; whatever is set up on the device context before the text is
        // free to change.
        EXPECT_EQ(calls.back(), expected) << nWhere;
    }
    // Without a device context the call must simply return. There is nothing to compare, so the
    // check is that it gets through.
    RC2D none;
    none.DrawTextWQ("abc", RC2D::eWindowLocationDefault);
}

TEST(Legacy_MeshXml, Ms2KeepsTheFaceRowsAsTheyAre)
{
    const std::string expected = ReadFixture("geometry2d_legacy/Ms2.xml");
    ASSERT_FALSE(expected.empty());
    Mesh2Df mesh = test::FixtureMesh();
    // The expected text belongs to a mesh with short indices, so the fixture mesh must have them
    // before the comparison means anything. The loaded mesh must come back in the same form.
    ASSERT_TRUE(mesh.IsShortIndex());
    platform::XmlDocument doc;
    PCExBase store(doc.CreateRoot("Doc"), true);
    EXPECT_TRUE(mesh.PersistXML(store));
    EXPECT_EQ(store.GetDepth(), 0);
    EXPECT_EQ(doc.GetXml(), expected);

    platform::XmlDocument in;
    ASSERT_TRUE(in.LoadXml(expected));
    PCExBase load(in.GetRoot(), false);
    Mesh2Df loaded;
    ASSERT_TRUE(loaded.PersistXML(load));
    EXPECT_EQ(load.GetDepth(), 0);
    EXPECT_EQ(loaded.GetVertexCount(), 4u);
    EXPECT_TRUE(loaded.IsShortIndex());
    // Spot checks at the far end of both buffers, the last corner of the second triangle and a
    // coordinate of the fourth vertex, which a shifted or shortened read would get wrong.
    EXPECT_EQ(loaded.GetVertexIndex(1, 2), 3u);
    EXPECT_EQ(loaded.GetVertexData(3ul)[1], -1.25f);
}

TEST(Legacy_MeshXml, AnIndexBeyondTheVerticesIsRefusedAndTheMeshStays)
{
    platform::XmlDocument in;
    ASSERT_TRUE(in.LoadXml(ReadFixture("geometry2d_legacy/Ms2_bad_index.xml")));
    PCExBase load(in.GetRoot(), false);
    Mesh2Df mesh = test::FixtureMesh();
    EXPECT_FALSE(mesh.PersistXML(load));
    // The refusal must also leave the elements it entered, so that the caller can go on reading
    // from the same context.
    EXPECT_EQ(load.GetDepth(), 0);
    // The mesh held 4 vertices and 2 triangles before the load. The indices must therefore be
    // checked before the old buffers are given up.
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_EQ(mesh.GetSimplexCount(), 2u);
}

TEST(Legacy_MeshBufferedBase, ClearKeepsTheTexelMap)
{
    Mesh2Df mesh = test::FixtureMesh();
    // Asks for the map with true so that it exists before Clear; the later calls with false must
    // still find it.
    ASSERT_NE(mesh.GetMapVtxToTexelInd(true), nullptr);
    mesh.Clear();
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    EXPECT_EQ(mesh.GetSimplexCount(), 0u);
    EXPECT_NE(mesh.GetMapVtxToTexelInd(false), nullptr);
    CMapPtrToPtr& texels = *mesh.GetMapVtxToTexelInd(false);
    // The map is keyed by address and keeps the index itself as the pointer value, so any distinct
    // address serves as a key. The 7 is a number in pointer form and must never be dereferenced.
    texels.SetAt(&mesh, reinterpret_cast<void*>(7));
    EXPECT_EQ(mesh.GetVertexIndexFromMap(&mesh), 7u);
    // A key that is not in the map gives kNoIndex. Index 0 could not serve for that, since it is a
    // valid vertex.
    EXPECT_EQ(mesh.GetVertexIndexFromMap(&texels), MeshBufferedBase::kNoIndex);
    EXPECT_EQ(Mesh2Df(mesh).GetVertexIndexFromMap(&mesh), 7u) << "a copy takes the map";
    // A cleared mesh can be given a new vertex buffer, and its contents start at zero.
    mesh.CreateVertexBufferBase(12, 3);
    EXPECT_EQ(mesh.GetVertexCount(), 3u);
    EXPECT_EQ(mesh.GetVertexData(2ul)[2], 0.0f);
}

// Out of element mode the oldest form: the data word alone in the current element, buffers beside it.
TEST(Legacy_ElementMode, ElementsAndMeshesKeepTheirValuesInTheCurrentElement)
{
    Point2D point(1, 2);
    point.SetData(7);
    point.SetSelected(true);
    platform::XmlDocument doc;
    PCExBase store(doc.CreateRoot("Doc"), true);
    ASSERT_TRUE(store.IsElementMode());
    // A context starts in element mode, so the switch has to come before anything is persisted.
    store.SetElementMode(false);
    // The qualified name bypasses virtual dispatch, so only the base part is written and not the
    // point's own form.
    point.Elemt::PersistXML(store);
    EXPECT_EQ(doc.GetRoot().GetChild("Dt").GetText(), "7");
    EXPECT_FALSE(doc.GetRoot().GetChild("El"));
    // The point was selected, yet no flag is written, which is why the loaded point below comes
    // back unselected.
    EXPECT_FALSE(doc.GetRoot().GetChild("Sl"));

    Point2D loaded;
    PCExBase load(doc.GetRoot(), false);
    // Nothing in the document tells which mode wrote it, so the reader must be switched to the
    // same mode as the writer.
    load.SetElementMode(false);
    loaded.Elemt::PersistXML(load);
    EXPECT_EQ(loaded.GetData(), 7u);
    EXPECT_FALSE(loaded.IsSelected());
    EXPECT_EQ(load.GetDepth(), 0);

    // The buffers of the "Ms2" fixture straight in the document's root.
    std::string xml = ReadFixture("geometry2d_legacy/Ms2.xml");
    // Cutting out the two wrapper tags leaves the same buffers as direct children of the root, so
    // both forms are tested from one fixture.
    for (const std::string tag : {"<Ms2>", "</Ms2>"}) {
        const std::size_t at = xml.find(tag);
        ASSERT_NE(at, std::string::npos);
        xml.erase(at, tag.size());
    }
    platform::XmlDocument flat;
    ASSERT_TRUE(flat.LoadXml(xml));
    Mesh2Df mesh;
    PCExBase inElements(flat.GetRoot(), false);
    EXPECT_FALSE(mesh.PersistXML(inElements)) << "element mode wants \"Ms2\"";
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    // A new context is used for the second attempt, so nothing the refused load did to the first
    // one can affect it.
    PCExBase inPlace(flat.GetRoot(), false);
    inPlace.SetElementMode(false);
    ASSERT_TRUE(mesh.PersistXML(inPlace));
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_EQ(mesh.GetVertexIndex(1, 2), 3u);
}

// Every selected point goes: both inner points of the polyline, the current generation taking only the first.
TEST(Legacy_Selection, DeleteTakesEverySelectedElement)
{
    SceneItem2DLine item;
    for (const auto& p : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 4.0}, {8.0, 4.0}})
        item.GetStrip()->AddPoint(p.first, p.second, MLine::eTypeLine, false);
    PlaceCircle place;
    // The two inner points (4,0) and (4,4) are 2 away from the centre (4,2), inside the radius
    // 2.5. The outer points (0,0) and (8,4) are about 4.47 away, so they stay out of the
    // selection.
    place.m_circle = Circle2D(4, 2, 2.5);
    Selection selection;
    item.GetSelection(place, selection);
    // The result is 1 although two points go, so it must not be read as the number of deleted
    // elements.
    EXPECT_EQ(selection.Delete(), 1);
    EXPECT_TRUE(selection.IsEmpty());
    MLineStrip& strip = *item.GetStrip();
    // Four points less two leaves the outer ones, and the three lines are merged into a single one
    // from (0,0) to (8,4).
    ASSERT_EQ(strip.GetConnectorCount(), 2);
    ASSERT_EQ(strip.GetCount(), 1);
    EXPECT_EQ(strip.GetConnector(1)->m_x, 8);

    // Lines and their end points together: the lines free points the selection holds as well.
    SceneItem2DLine mixed;
    for (const auto& p : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 4.0}, {8.0, 4.0}})
        mixed.GetStrip()->AddPoint(p.first, p.second, MLine::eTypeLine, false);
    // With points no longer preferred, the selection holds lines next to their end points.
    // Deleting a line may free a point that is still listed, so Delete must not touch that entry
    // afterwards.
    selection.m_bPointsFirst = false;
    mixed.GetSelection(place, selection);
    EXPECT_EQ(selection.Delete(), 1);
    EXPECT_TRUE(selection.IsEmpty());
    const MLineStrip& rest = *mixed.GetStrip();
    // An open strip of n lines has n + 1 points, and an empty one must have none left over. The
    // test fixes this relation and not how many lines survive.
    EXPECT_EQ(rest.GetConnectorCount(), rest.IsEmpty() ? 0 : rest.GetCount() + 1) << "the strip stays whole";
}

TEST(Legacy_LabelArrangeAlg, DrawsTheOutlineOnlyWhenAskedForTheSilhouette)
{
    // Counts the draw calls instead of drawing, so the test needs no OpenGL context.
    struct CountingLine : MLine {
        using MLine::MLine;
        void glDraw() override { ++*m_pDrawn; }
        int* m_pDrawn = nullptr;
    };
    int nDrawn = 0;
    LabelArrangeAlg alg;
    auto* pA = new Point2D(0, 0);
    auto* pB = new Point2D(1, 0);
    alg.m_outline.GetConnectors().AddTail(pA);
    alg.m_outline.GetConnectors().AddTail(pB);
    auto* pLine = new CountingLine(pA, pB);
    // The inherited constructors leave the counter pointer null and glDraw dereferences it
    // unchecked, so it must be set before the first Draw.
    pLine->m_pDrawn = &nDrawn;
    alg.m_outline.AddTail(pLine);
    alg.Draw(false);
    EXPECT_EQ(nDrawn, 0);
    alg.Draw(true);
    // The counter is not reset between the calls, so 1 means that the silhouette call drew the
    // line exactly once.
    EXPECT_EQ(nDrawn, 1);
}

// The legacy wrappers answer one interface fewer than the current ones, and clear the caller's pointer then.
TEST(Legacy_Wrappers, ArcAndArrayLackTheirCurrentGenerationParts)
{
    using comtest::Held;
    Held<IArc> arc;
    ASSERT_EQ(comtest::Query(new ArcOI(true), IID_IArc, arc.out()), S_OK);
    comtest::ExpectNoInterface(arc.get(), IID_IObject_ZQ);
    // The remaining interfaces must still be answered, so that the refusal above is specific to
    // one interface and not a general failure.
    for (const IID* pIid : {&IID_IArcEx, &IID_ILine2D, &IID_IObject_WQ}) {
        // Declared inside the loop so that every query starts with an empty holder of its own.
        Held<IUnknown> part;
        EXPECT_EQ(arc->QueryInterface(*pIid, part.outv()), S_OK);
    }

    Held<IData> data;
    ASSERT_EQ(comtest::Query(new PtrArrayOI, IID_IData, data.out()), S_OK);
    comtest::ExpectNoInterface(data.get(), IID_IArray_ZQ);
    for (const IID* pIid : {&IID_IArray, &IID_IArray2, &IID_IDataMods}) {
        Held<IUnknown> part;
        EXPECT_EQ(data->QueryInterface(*pIid, part.outv()), S_OK);
    }
}

}  // namespace
}  // namespace ZQ::test
