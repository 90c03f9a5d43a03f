#include "shared/Generation.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Zq2d.h"
#include "tests/geometry2d/ViewerFakes.h"

namespace ZQ::test {
namespace {

constexpr double kTol = 1e-12;
constexpr Row kRed = {1, 0, 0};

void ExpectRows(const std::vector<Row>& actual, const std::vector<Row>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (std::size_t j = 0; j < expected[i].size(); ++j)
            EXPECT_NEAR(actual[i][j], expected[i][j], kTol) << "row " << i << " column " << j;
}

// The address that a name "<prefix> 0x<hex>" carries; 0 for a name of another form.
std::uintptr_t NamedAddress(const std::string& name, const std::string& prefix)
{
    const std::string lead = prefix + " 0x";
    if (name.compare(0, lead.size(), lead) != 0)
        return 0;
    return std::stoull(name.substr(lead.size()), nullptr, 16);
}

std::uintptr_t AddressOf(const void* pObject) { return reinterpret_cast<std::uintptr_t>(pObject); }

MLine Segment(const Point2D& p, const Point2D& q)
{
    MLine line(eLineCreateOwned);
    line.SetP(p);
    line.SetQ(q);
    return line;
}

// The library's state connected to a recording viewer; no test may leave a reference on a section behind.
class ElementDump : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(m_generator.OutstandingRefs(), 0u) << "a reference on a section leaked"; }

    // The section that was handed to the sink last is the one made last, dumped as the object.
    void ExpectDumpedLastAs(const void* pObject)
    {
        ASSERT_FALSE(m_sink.m_dumped.empty());
        const RecordingDebugger::Dumped& dumped = m_sink.m_dumped.back();
        EXPECT_EQ(dumped.pRepresentation, static_cast<ISection*>(&m_generator.Last()));
        EXPECT_EQ(static_cast<std::uintptr_t>(dumped.nHash), AddressOf(pObject));
        EXPECT_EQ(dumped.bWriteThrough, VARIANT_TRUE);
        EXPECT_EQ(dumped.bTransient, VARIANT_FALSE);
        EXPECT_GE(dumped.nRefsAtDump, 1u) << "the sink got a live section";
    }

    ViewerGenerator m_generator;
    RecordingDebugger m_sink;
    ViewerConnection m_connection{&m_generator, &m_sink};
};

TEST_F(ElementDump, PointsAndVectorsShowAsOneRedPointNamedAfterThemselves)
{
    Point2D point(1.5, -2.5);
    const Zq2d vector(3, 4);
    struct Case {
        const char* label;
        const void* pObject;
        std::function<ISection*()> create;
        std::function<void()> dump;
        Row row;
    };
    const Case cases[] = {
        {"point", &point, [&] { return point.CreateDump(); }, [&] { point.Dp(); }, {1.5, -2.5, 0}},
        {"vector", &vector, [&] { return vector.CreateDump(); }, [&] { vector.Dp(); }, {3, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ISection* pSection = c.create();
        ASSERT_NE(pSection, nullptr);
        RecordingSection& section = m_generator.Last();
        EXPECT_EQ(pSection, static_cast<ISection*>(&section));
        EXPECT_EQ(section.m_eType, eObjTypePointSet);
        EXPECT_EQ(section.m_nPointCount, 1);
        ExpectRows(section.m_points.m_rows, {c.row});
        EXPECT_EQ(section.m_fPointSize, 4.0f);
        ExpectRows(section.m_colors.m_rows, {kRed});
        ASSERT_EQ(section.m_names.size(), 1u);
        EXPECT_EQ(NamedAddress(section.m_names[0], "Point2D"), AddressOf(c.pObject)) << section.m_names[0];
        EXPECT_EQ(section.OutstandingRefs(), 1u) << "only the caller's reference on the section";
        pSection->Release();

        c.dump();
        ExpectDumpedLastAs(c.pObject);
        EXPECT_EQ(NamedAddress(m_generator.Last().m_names.at(0), "Point2D"), AddressOf(c.pObject));
    }
}

TEST_F(ElementDump, SegmentsShowAsBlackLineStripsWithTheirArrowHeadAtNinetyPercent)
{
    const std::vector<int> kArrow = {0, 1, 2, 1, 3};
    struct Case {
        const char* label;
        Point2D p, q;
        bool bWithDirection;
        std::vector<IID> refused;
        std::vector<Row> rows;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        {"along x", {0, 0}, {10, 0}, true, {}, {{0, 0, 0}, {10, 0, 0}, {9, 0.1, 0}, {9, -0.1, 0}}, kArrow},
        // Length 5, direction (0.6, 0.8): the head's half width (-0.8, 0.6) x 0.05 about (3.7, 4.6).
        {"slanted", {1, 1}, {4, 5}, true, {}, {{1, 1, 0}, {4, 5, 0}, {3.66, 4.63, 0}, {3.74, 4.57, 0}}, kArrow},
        {"without marker", {1, 1}, {4, 5}, false, {}, {{1, 1, 0}, {4, 5, 0}}, {}},
        {"zero length", {2, 2}, {2, 2}, true, {}, {{2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}}, kArrow},
        // A section that cannot join its points still shows them.
        {"no line strip", {0, 0}, {10, 0}, true, {IID_ISectionLineStrip},
         {{0, 0, 0}, {10, 0, 0}, {9, 0.1, 0}, {9, -0.1, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_generator.m_refused = c.refused;
        const MLine line = Segment(c.p, c.q);
        ISection* pSection = line.CreateDump(c.bWithDirection);
        ASSERT_NE(pSection, nullptr);
        RecordingSection& section = m_generator.Last();
        EXPECT_EQ(section.m_eType, eObjTypeLineStrip);
        EXPECT_EQ(section.m_nPointCount, static_cast<int>(c.rows.size()));
        ExpectRows(section.m_points.m_rows, c.rows);
        EXPECT_EQ(section.m_index.m_values, c.indexes);
        EXPECT_EQ(section.m_index.m_types, std::vector<VARTYPE>(c.indexes.size(), VT_INT));
        EXPECT_EQ(section.m_material, (std::array<float, 4>{0, 0, 0, RecordingSection::kUnset}));
        EXPECT_TRUE(section.m_names.empty()) << "the picture is named by whoever dumps it";
        EXPECT_EQ(section.OutstandingRefs(), 1u);
        pSection->Release();
    }
}

TEST_F(ElementDump, SegmentsAndInfiniteLinesDumpWithTheirMarkerUnderTheirNames)
{
    const MLine segment = Segment({2, 0}, {2, 4});
    const Lineal2D line(Point2D(1, 2), Point2D(1, 3));
    struct Case {
        const char* label;
        const void* pObject;
        std::function<void()> dump;
        std::string prefix;  // of a name that carries the address; empty: a plain name
        std::string name;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"segment", &segment, [&] { segment.Dp(); }, "MLine", "",
         {{2, 0, 0}, {2, 4, 0}, {1.96, 3.6, 0}, {2.04, 3.6, 0}}},
        // The piece from the origin to the point at position 3.
        {"infinite line", &line, [&] { line.Dp(3); }, "", "Lineal2D",
         {{1, 2, 0}, {1, 5, 0}, {0.97, 4.7, 0}, {1.03, 4.7, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.dump();
        ExpectDumpedLastAs(c.pObject);
        const RecordingSection& section = m_generator.Last();
        ExpectRows(section.m_points.m_rows, c.rows);
        EXPECT_EQ(section.m_index.m_values, (std::vector<int>{0, 1, 2, 1, 3}));
        ASSERT_EQ(section.m_names.size(), 1u);
        if (c.prefix.empty())
            EXPECT_EQ(section.m_names[0], c.name);
        else
            EXPECT_EQ(NamedAddress(section.m_names[0], c.prefix), AddressOf(c.pObject)) << section.m_names[0];
    }
}

TEST_F(ElementDump, AMissingViewerInterfaceGivesNoPictureAndNoDump)
{
    Point2D point(1, 2);
    const MLine segment = Segment({0, 0}, {1, 0});
    struct Case {
        const char* label;
        std::vector<IID> refused;
        bool bWithoutMatrices;
        bool bSegmentOnly;  // points have no material
    };
    const Case cases[] = {
        {"section", {IID_ISection}, false, false},
        {"point set", {IID_ISectionPointSet}, false, false},
        {"point count", {IID_IArray2}, false, false},
        {"matrices", {}, true, false},
        {"material", {IID_IMaterial}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_generator.m_refused = c.refused;
        m_generator.m_bWithoutMatrices = c.bWithoutMatrices;
        if (!c.bSegmentOnly) {
            EXPECT_EQ(point.CreateDump(), nullptr);
            point.Dp();
        }
        EXPECT_EQ(segment.CreateDump(true), nullptr);
        segment.Dp();
        EXPECT_TRUE(m_sink.m_dumped.empty());
        EXPECT_EQ(m_generator.OutstandingRefs(), 0u);
    }

    // A generator that makes nothing, and a segment without ends, which does not even ask.
    m_generator.m_refused.clear();
    m_generator.m_bWithoutMatrices = false;
    m_generator.m_bAnswer = false;
    EXPECT_EQ(point.CreateDump(), nullptr);
    m_generator.m_bAnswer = true;
    m_generator.m_requested.clear();
    EXPECT_EQ(MLine().CreateDump(true), nullptr);
    EXPECT_TRUE(m_generator.m_requested.empty());
}

TEST(ElementDump_Unconnected, WithoutViewerNothingIsShown)
{
    Point2D point(1, 2);
    const Zq2d vector(1, 2);
    const MLine segment = Segment({0, 0}, {1, 0});
    const Lineal2D line(Point2D(0, 0), Point2D(1, 0));
    EXPECT_EQ(point.CreateDump(), nullptr);
    EXPECT_EQ(vector.CreateDump(), nullptr);
    EXPECT_EQ(segment.CreateDump(true), nullptr);
    point.Dp();
    vector.Dp();
    segment.Dp();
    line.Dp(1);
    EXPECT_EQ(theStatePlexim.m_pGenerator, nullptr);
    EXPECT_EQ(theStatePlexim.m_pDebugger, nullptr);
}

TEST(ElementDump_Unconnected, WithoutSinkThePictureIsGivenBack)
{
    ViewerGenerator generator;
    const ViewerConnection connection(&generator, nullptr);
    Point2D point(1, 2);
    const MLine segment = Segment({0, 0}, {1, 0});
    const Lineal2D line(Point2D(0, 0), Point2D(1, 0));
    point.Dp();
    segment.Dp();
    line.Dp(1);
    EXPECT_EQ(generator.m_requested, (std::vector<EObjectType>{eObjTypePointSet, eObjTypeLineStrip, eObjTypeLineStrip}));
    EXPECT_EQ(generator.OutstandingRefs(), 0u);
}

}  // namespace
}  // namespace ZQ::test
