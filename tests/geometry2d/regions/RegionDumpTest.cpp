#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set1D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "geometry2d/strips/Area.h"
#include "tests/geometry2d/ViewerFakes.h"

namespace ZQ::test {
namespace {

void ExpectRows(const std::vector<Row>& actual, const std::vector<Row>& expected)
{
    // A failed ASSERT returns from this helper only: it keeps the loop from indexing past the
    // shorter list, but the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(actual[i][j], expected[i][j]) << "row " << i << " column " << j;
}

class RegionDump : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone but before the members below are destroyed, so
    // the generator can still be asked for its count.
    void TearDown() override { EXPECT_EQ(m_generator.OutstandingRefs(), 0u) << "a reference on a section leaked"; }

    ViewerGenerator m_generator;
    RecordingDebugger m_sink;
    // Declared last because it takes the addresses of the two members above; it is also destroyed
    // first.
    ViewerConnection m_connection{&m_generator, &m_sink};
};

TEST_F(RegionDump, BoxShowsItsClosedOutlineUnderItsAddress)
{
    const RangeR12D box(1, 4, -2, 3);
    box.Dp();
    ASSERT_EQ(m_sink.m_dumped.size(), 1u);
    const RecordingSection& section = m_generator.Last();
    EXPECT_EQ(section.m_eType, eObjTypeLineStrip);
    EXPECT_EQ(section.m_nPointCount, RangeR12D::kDumpPoints);
    // The arguments were the x range 1 to 4 and the y range -2 to 3; the first corner comes again
    // as the fifth row to close the outline.
    ExpectRows(section.m_points.m_rows, {{1, -2, 0}, {4, -2, 0}, {4, 3, 0}, {1, 3, 0}, {1, -2, 0}});
    char name[64];
    std::snprintf(name, sizeof name, RangeR12D::kDumpName, reinterpret_cast<std::uintptr_t>(&box));
    ASSERT_EQ(section.m_names.size(), 1u);
    EXPECT_EQ(section.m_names[0], name);
    EXPECT_EQ(static_cast<std::uintptr_t>(m_sink.m_dumped[0].nHash), reinterpret_cast<std::uintptr_t>(&box));
    EXPECT_EQ(m_sink.m_dumped[0].bWriteThrough, VARIANT_TRUE);
    EXPECT_EQ(m_sink.m_dumped[0].bTransient, VARIANT_FALSE);
}

TEST_F(RegionDump, TriangleShowsItsVerticesAsAClosedLoop)
{
    Point2D a(0, 0), b(2, 0), c(0, 1);
    const Triangle2D triangle(&a, &b, &c);
    triangle.Dp();
    ASSERT_EQ(m_sink.m_dumped.size(), 1u);
    const RecordingSection& section = m_generator.Last();
    EXPECT_EQ(section.m_nPointCount, 3);
    ExpectRows(section.m_points.m_rows, {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}});
    // Unlike the box, the triangle lists each vertex once and closes through the index, which
    // returns to vertex 0.
    EXPECT_EQ(section.m_index.m_values, (std::vector<int>{0, 1, 2, 0}));
    ASSERT_EQ(section.m_names.size(), 1u);
    EXPECT_EQ(section.m_names[0], Triangle2D::kDumpName);
    EXPECT_EQ(static_cast<std::uintptr_t>(m_sink.m_dumped[0].nHash), reinterpret_cast<std::uintptr_t>(&triangle));
}

TEST_F(RegionDump, NothingToShowOrNoViewerDumpsNothing)
{
    const RangeR12D empty;
    EXPECT_EQ(empty.CreateDump(), nullptr);
    empty.Dp();
    const Triangle2D bare;
    bare.Dp();
    // Must come before the second half, whose shapes do have geometry to ask a section for.
    EXPECT_TRUE(m_generator.m_requested.empty()) << "no section is asked for without geometry";

    // From here the shapes are valid, so a null dump can only come from the generator's refusal.
    m_generator.m_bAnswer = false;
    const RangeR12D box(0, 1, 0, 1);
    EXPECT_EQ(box.CreateDump(), nullptr);
    box.Dp();
    Point2D a(0, 0), b(1, 0), c(0, 1);
    Triangle2D(&a, &b, &c).Dp();
    EXPECT_TRUE(m_sink.m_dumped.empty());
}

std::string NameOf(LPCSTR pszFormat, const void* pObject)
{
    char name[64];
    std::snprintf(name, sizeof name, pszFormat, reinterpret_cast<std::uintptr_t>(pObject));
    return name;
}

// A closed axis-aligned loop through the corners (x0, y0) and (x1, y1).
void AddSquare(MLineStrip& strip, double x0, double y0, double x1, double y1)
{
    // Only four points are added, and CloseLoop makes the side back to the first, so a dumped
    // square is expected to have four rows, not five.
    strip.AddPoint(x0, y0, MLine::eTypeLine, false);
    strip.AddPoint(x1, y0, MLine::eTypeLine, false);
    strip.AddPoint(x1, y1, MLine::eTypeLine, false);
    strip.AddPoint(x0, y1, MLine::eTypeLine, false);
    strip.CloseLoop(false);
}

// The children the viewer's list was given are the list's to release; the viewer stand-in keeps them, so the
// test gives them back once it has looked at them.
void ReleaseChildren(const RecordingSection& section)
{
    for (IUnknown* pChild : section.m_children) {
        // The count is read before Release, which gives up the reference being counted.
        EXPECT_EQ(dynamic_cast<const RecordingSection*>(pChild)->m_nRefs, 1u) << "the list's reference only";
        pChild->Release();
    }
}

TEST_F(RegionDump, AreaShowsItsOuterLoopWithAChildForEachHole)
{
    Place2D place;
    Area& area = place.m_area;
    AddSquare(area, 0, 0, 4, 4);
    auto* pHole = new MLineStrip;
    AddSquare(*pHole, 1, 1, 2, 2);
    // The hole is handed over to the area; the test does not delete it.
    area.AddLoop(pHole);

    place.Dp();
    ASSERT_EQ(m_sink.m_dumped.size(), 1u);
    // The outer loop's section is the first one made, hence front() and not Last(), which the
    // single-section tests use.
    const RecordingSection& outer = *m_generator.m_sections.front();
    EXPECT_EQ(m_sink.m_dumped[0].pRepresentation, static_cast<const ISection*>(&outer));
    EXPECT_EQ(static_cast<std::uintptr_t>(m_sink.m_dumped[0].nHash), reinterpret_cast<std::uintptr_t>(&area));
    ASSERT_EQ(outer.m_names.size(), 1u);
    EXPECT_EQ(outer.m_names.back(), NameOf(Area::kDumpName, &area));
    ExpectRows(outer.m_points.m_rows, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    ASSERT_EQ(outer.m_children.size(), 1u);
    const auto* pHoleSection = dynamic_cast<const RecordingSection*>(outer.m_children[0]);
    ASSERT_NE(pHoleSection, nullptr);
    ExpectRows(pHoleSection->m_points.m_rows, {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}});
    // Needed before teardown counts references; an ASSERT that fails earlier skips it.
    ReleaseChildren(outer);

    m_generator.m_bAnswer = false;
    area.Dp();
    EXPECT_EQ(m_sink.m_dumped.size(), 1u) << "nothing without a section";
}

TEST_F(RegionDump, SetShowsEveryPlaceAsAChildOfOnePointSet)
{
    MLineStrip strip;
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    strip.AddPoint(1, 0, MLine::eTypeLine, false);
    strip.AddPoint(1, 1, MLine::eTypeLine, false);
    Set1D set(strip);
    // The strip is emptied before the dump, so what the set shows cannot depend on the strip's own
    // points and lines.
    strip.ClearAll();
    ASSERT_EQ(set.GetCount(), 5) << "three points and two lines";

    set.Dp();
    ASSERT_EQ(m_sink.m_dumped.size(), 1u);
    ASSERT_FALSE(m_generator.m_requested.empty());
    EXPECT_EQ(m_generator.m_requested.front(), eObjTypePointSet);
    const RecordingSection& section = *m_generator.m_sections.front();
    EXPECT_EQ(m_sink.m_dumped[0].pRepresentation, static_cast<const ISection*>(&section));
    EXPECT_EQ(static_cast<std::uintptr_t>(m_sink.m_dumped[0].nHash), reinterpret_cast<std::uintptr_t>(&set));
    ASSERT_EQ(section.m_names.size(), 1u);
    EXPECT_EQ(section.m_names[0], NameOf(Set1D::kDumpName, &set));
    ASSERT_EQ(section.m_children.size(), 5u);
    std::vector<EObjectType> kinds;
    for (IUnknown* pChild : section.m_children)
        kinds.push_back(dynamic_cast<const RecordingSection*>(pChild)->m_eType);
    // The children follow the strip from end to end: point, line, point, line, point.
    EXPECT_EQ(kinds, (std::vector<EObjectType>{eObjTypePointSet, eObjTypeLineStrip, eObjTypePointSet,
                                               eObjTypeLineStrip, eObjTypePointSet}));
    ReleaseChildren(section);

    m_generator.m_bAnswer = false;
    set.Dp();
    EXPECT_EQ(m_sink.m_dumped.size(), 1u) << "nothing without a section";
}

}  // namespace
}  // namespace ZQ::test
