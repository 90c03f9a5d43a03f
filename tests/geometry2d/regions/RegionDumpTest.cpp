#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "tests/geometry2d/ViewerFakes.h"

namespace ZQ::test {
namespace {

void ExpectRows(const std::vector<Row>& actual, const std::vector<Row>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(actual[i][j], expected[i][j]) << "row " << i << " column " << j;
}

class RegionDump : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(m_generator.OutstandingRefs(), 0u) << "a reference on a section leaked"; }

    ViewerGenerator m_generator;
    RecordingDebugger m_sink;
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
    EXPECT_TRUE(m_generator.m_requested.empty()) << "no section is asked for without geometry";

    m_generator.m_bAnswer = false;
    const RangeR12D box(0, 1, 0, 1);
    EXPECT_EQ(box.CreateDump(), nullptr);
    box.Dp();
    Point2D a(0, 0), b(1, 0), c(0, 1);
    Triangle2D(&a, &b, &c).Dp();
    EXPECT_TRUE(m_sink.m_dumped.empty());
}

}  // namespace
}  // namespace ZQ::test
