/*
 * Checks the pictures that 2D elements hand to a debug viewer, with a recording generator and a
 * recording sink standing in for it. CreateDump asks the generator for a section, fills it and
 * leaves the caller one reference; Dp makes such a picture, passes it to the sink together with
 * the element's address and gives its reference back. Helpers compute the expected points, and the
 * fixture looks at the section made last and finally checks that no reference is left. Further
 * tests take away the viewer, the sink or a single interface and expect no dump and no leak.
 */
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/Zq2d.h"
#include "tests/geometry2d/ViewerFakes.h"
#include "tests/geometry2d/primitives/ArcCases.h"

namespace ZQ::test {
namespace {

// An absolute tolerance fits because the compared coordinates are at most 31 in size; values such
// as 3.7 - 0.04 or 2 cos(a) need not match to the last bit.
constexpr double kTol = 1e-12;
constexpr Row kRed = {1, 0, 0};

void ExpectRows(const std::vector<Row>& actual, const std::vector<Row>& expected)
{
    // A fatal failure here leaves just this helper, not the calling test, and keeps the loops from
    // reading past the end of the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (std::size_t j = 0; j < expected[i].size(); ++j)
            EXPECT_NEAR(actual[i][j], expected[i][j], kTol) << "row " << i << " column " << j;
}

// The address that a name "<prefix> 0x<hex>" carries, or with bZeroPadded "<prefix> <at least eight hex
// digits>"; 0 for a name of another form.
std::uintptr_t NamedAddress(const std::string& name, const std::string& prefix, bool bZeroPadded = false)
{
    // With bZeroPadded the lead stops before the digits, so a name such as "MArc 0x0012ff40"
    // leaves "0x0012ff40", whose x is refused below. The two forms therefore cannot be mistaken
    // for each other.
    const std::string lead = prefix + (bZeroPadded ? " " : " 0x");
    if (name.compare(0, lead.size(), lead) != 0)
        return 0;
    const std::string digits = name.substr(lead.size());
    // Both forms need eight or more lower-case digits: "Point2D 0x0012ff40" gives 0x12ff40, while
    // "Point2D 0x12ff40" gives 0. As 0 is not the address of an object, a badly formed name fails
    // the caller's comparison.
    if (digits.size() < 8 || digits.find_first_not_of("0123456789abcdef") != std::string::npos)
        return 0;
    return std::stoull(digits, nullptr, 16);
}

// n rows at equal steps from (x0, y0) to (x1, y1).
std::vector<Row> RowsOnSegment(double x0, double y0, double x1, double y1, int n)
{
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        // Both ends are included, so n points make n - 1 steps and n must be at least 2. The cast
        // keeps i / (n - 1) from being an integer division, which would put every point but the
        // last on the start.
        const double t = static_cast<double>(i) / (n - 1);
        rows.push_back({x0 + t * (x1 - x0), y0 + t * (y1 - y0), 0});
    }
    return rows;
}

// n rows (r cos a, r sin a, 0) about (cx, cy) at the angles a0 + i (a1 - a0) / (n - 1).
std::vector<Row> RowsOnCircle(double cx, double cy, double r, double a0, double a1, int n)
{
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        // An a1 below a0 runs clockwise, which the clockwise arc case uses. The product with the
        // double difference comes before the division, so nothing is truncated; n must be at least
        // 2 here too.
        const double a = a0 + i * (a1 - a0) / (n - 1);
        rows.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0});
    }
    return rows;
}

std::uintptr_t AddressOf(const void* pObject) { return reinterpret_cast<std::uintptr_t>(pObject); }

// Ends are set on a line made with eLineCreateOwned; a default-made MLine is the case without
// geometry further down.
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
    // Runs after each test body while the generator still exists, so a test that takes a section
    // from CreateDump has to release it before it ends.
    void TearDown() override { EXPECT_EQ(m_generator.OutstandingRefs(), 0u) << "a reference on a section leaked"; }

    // The section that was handed to the sink last is the one made last, dumped as the object.
    void ExpectDumpedLastAs(const void* pObject)
    {
        // Guards back() against an empty list when nothing reached the sink.
        ASSERT_FALSE(m_sink.m_dumped.empty());
        const RecordingDebugger::Dumped& dumped = m_sink.m_dumped.back();
        EXPECT_EQ(dumped.pRepresentation, static_cast<ISection*>(&m_generator.Last()));
        // The sink identifies a picture by the address of the dumped element, so the element
        // itself must be passed and not a temporary made while drawing.
        EXPECT_EQ(static_cast<std::uintptr_t>(dumped.nHash), AddressOf(pObject));
        EXPECT_EQ(dumped.bWriteThrough, VARIANT_TRUE);
        EXPECT_EQ(dumped.bTransient, VARIANT_FALSE);
        // The count is the one recorded during the call; by now the dump has given its reference
        // back, so the present count would say nothing about it.
        EXPECT_GE(dumped.nRefsAtDump, 1u) << "the sink got a live section";
    }

    // The connection takes the addresses of the two members above it. Declared last, it is
    // constructed after them and destroyed before them, so it does not outlive what it points to.
    ViewerGenerator m_generator;
    RecordingDebugger m_sink;
    ViewerConnection m_connection{&m_generator, &m_sink};
};

TEST_F(ElementDump, PointsAndVectorsShowAsOneRedPointNamedAfterThemselves)
{
    Point2D point(1.5, -2.5);
    // A vector is drawn like a point at its components and is even named "Point2D"; just the
    // address in the name tells the two apart.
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
        // Refers to the section that CreateDump made. The dump further down makes another one,
        // which is why Last() is called again there.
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
        // The caller owns the one reference that CreateDump returns; without this the check in
        // TearDown would fail.
        pSection->Release();

        c.dump();
        ExpectDumpedLastAs(c.pObject);
        EXPECT_EQ(NamedAddress(m_generator.Last().m_names.at(0), "Point2D"), AddressOf(c.pObject));
    }
}

TEST_F(ElementDump, SegmentsShowAsBlackLineStripsWithTheirArrowHeadAtNinetyPercent)
{
    // One strip draws line and head without lifting: from P (0) to Q (1), out to one side of the
    // head (2), back to Q and out to the other side (3).
    const std::vector<int> kArrow = {0, 1, 2, 1, 3};
    struct Case {
        const char* label;
        Point2D p, q;
        bool bWithDirection;
        std::vector<IID> refused;
        std::vector<Row> rows;
        std::vector<int> indexes;
    };
    // The head's two points lie at 90 percent of the length, 1 percent of it to either side, the
    // left one first. Along x with length 10 that is (9, 0) with 0.1 to each side. A segment of
    // length zero has no direction, yet its four points must all fall on P and not become NaN.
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
        // Assigned for each case, so an interface refused in one case is available again in the
        // next.
        m_generator.m_refused = c.refused;
        const MLine line = Segment(c.p, c.q);
        ISection* pSection = line.CreateDump(c.bWithDirection);
        ASSERT_NE(pSection, nullptr);
        RecordingSection& section = m_generator.Last();
        EXPECT_EQ(section.m_eType, eObjTypeLineStrip);
        EXPECT_EQ(section.m_nPointCount, static_cast<int>(c.rows.size()));
        ExpectRows(section.m_points.m_rows, c.rows);
        EXPECT_EQ(section.m_index.m_values, c.indexes);
        // One VT_INT per index; where the strip interface is refused or no marker is wanted, both
        // lists stay empty.
        EXPECT_EQ(section.m_index.m_types, std::vector<VARTYPE>(c.indexes.size(), VT_INT));
        // Red, green and blue are set to 0 for black, and the fourth value must be left as it was.
        EXPECT_EQ(section.m_material, (std::array<float, 4>{0, 0, 0, RecordingSection::kUnset}));
        // Here a segment differs from a point, whose CreateDump already puts the name on the
        // section.
        EXPECT_TRUE(section.m_names.empty()) << "the picture is named by whoever dumps it";
        EXPECT_EQ(section.OutstandingRefs(), 1u);
        pSection->Release();
    }
}

TEST_F(ElementDump, SegmentsAndInfiniteLinesDumpWithTheirMarkerUnderTheirNames)
{
    const MLine segment = Segment({2, 0}, {2, 4});
    // The second point lies at distance 1 from the first, so the direction is (0, 1) and position
    // 3 is (1, 5). The head then sits at y = 2 + 0.9 x 3 = 4.7, with 0.03 to each side.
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
        // For the infinite line the sink must receive the address of the Lineal2D, although its
        // plain name carries none.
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

TEST_F(ElementDump, ArcsShowAsLineStripsOf32PointsWithTheirArrowHeadJoinedToQ)
{
    std::vector<int> arrow;
    for (int i = 0; i < 32; ++i)
        arrow.push_back(i);
    // The strip follows the arc to Q, which is point 31, goes out to the head's first side (32),
    // returns to Q and ends at the other side (33).
    arrow.insert(arrow.end(), {32, 31, 33});
    // The arc is 2 x pi / 2 = pi long, and 1 percent of that is the half width.
    const double dHeadWidth = 0.01 * kPi;  // a quarter of the circle of radius 2
    struct Case {
        const char* label;
        Arc arc;
        bool bArrow;
        std::vector<Row> rows;  // along the arc
        Row head;               // the arc's point at 0.9
        Row halfWidth;          // the arrow's n
        std::vector<int> indexes;
    };
    // The angle at 90 percent of a quarter circle: 0.9 x pi / 2. The clockwise case starts at pi /
    // 2 and so has its head at pi / 2 - a09 = 0.05 pi.
    const double a09 = 0.45 * kPi;
    const Case cases[] = {
        // Counter-clockwise: the tangent at Q is (-1, 0), turned to (0, -1).
        {"counter-clockwise", Arc::OnCircle(0, 0, 2, 0, kPi / 2, true), true, RowsOnCircle(0, 0, 2, 0, kPi / 2, 32),
         {2 * std::cos(a09), 2 * std::sin(a09), 0}, {0, -dHeadWidth, 0}, arrow},
        // Clockwise: the tangent at Q is (0, -1), turned to (1, 0).
        {"clockwise", Arc::OnCircle(0, 0, 2, kPi / 2, 0, false), true, RowsOnCircle(0, 0, 2, kPi / 2, 0, 32),
         {2 * std::cos(kPi / 2 - a09), 2 * std::sin(kPi / 2 - a09), 0}, {dHeadWidth, 0, 0}, arrow},
        {"straight", Arc(0, 0, 31, 0, 0), true, RowsOnSegment(0, 0, 31, 0, 32), {27.9, 0, 0}, {0, 0.31, 0}, arrow},
        {"without arrow", Arc::OnCircle(0, 0, 2, 0, kPi / 2, true), false, RowsOnCircle(0, 0, 2, 0, kPi / 2, 32),
         {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Row> rows = c.rows;
        // The side at plus the half width comes first, matching index 32 before 33. The half width
        // is square to the tangent at Q, not to the one at the head's own place on the arc.
        // Without an arrow both rows are empty and must not be read.
        if (c.bArrow) {
            rows.push_back({c.head[0] + c.halfWidth[0], c.head[1] + c.halfWidth[1], 0});
            rows.push_back({c.head[0] - c.halfWidth[0], c.head[1] - c.halfWidth[1], 0});
        }
        ISection* pSection = c.arc.arc.CreateDump(c.bArrow);
        ASSERT_NE(pSection, nullptr);
        const RecordingSection& section = m_generator.Last();
        EXPECT_EQ(section.m_eType, eObjTypeLineStrip);
        EXPECT_EQ(section.m_nPointCount, static_cast<int>(rows.size()));
        ExpectRows(section.m_points.m_rows, rows);
        EXPECT_EQ(section.m_index.m_values, c.indexes);
        EXPECT_EQ(section.m_index.m_types, std::vector<VARTYPE>(c.indexes.size(), VT_INT));
        EXPECT_EQ(section.OutstandingRefs(), 1u);
        pSection->Release();
    }

    // Dp dumps the arc with its arrow under its own name.
    const Arc quarter = Arc::OnCircle(0, 0, 2, 0, kPi / 2, true);
    quarter.arc.Dp();
    ExpectDumpedLastAs(&quarter.arc);
    // 32 points of the arc and two of the arrow head.
    EXPECT_EQ(m_generator.Last().m_nPointCount, 34);
    ASSERT_EQ(m_generator.Last().m_names.size(), 1u);
    EXPECT_EQ(NamedAddress(m_generator.Last().m_names[0], "MArc", true), AddressOf(&quarter.arc))
        << m_generator.Last().m_names[0];
}

// The points are given about the origin, and the centre (3, 4) is passed separately as the
// section's origin, so the first point is (2, 0) and not (5, 4). 37 points make 36 steps of 10
// degrees; the last repeats the first and closes the strip.
TEST_F(ElementDump, CirclesShowAs37PointsAboutTheirCentre)
{
    const Circle2D circle(3, 4, 2);
    circle.Dp();
    ExpectDumpedLastAs(&circle);
    const RecordingSection& section = m_generator.Last();
    EXPECT_EQ(section.m_eType, eObjTypeLineStrip);
    EXPECT_EQ(section.m_nPointCount, 37);
    ExpectRows(section.m_points.m_rows, RowsOnCircle(0, 0, 2, 0, 2 * kPi, 37));
    ASSERT_EQ(section.m_origins.size(), 1u);
    EXPECT_EQ((Row{section.m_origins[0].x[0], section.m_origins[0].x[1], section.m_origins[0].x[2]}), (Row{3, 4, 0}));
    EXPECT_EQ(section.m_material, (std::array<float, 4>{0, 0, 0, RecordingSection::kUnset}));
    ASSERT_EQ(section.m_names.size(), 1u);
    EXPECT_EQ(NamedAddress(section.m_names[0], "Circle2D", true), AddressOf(&circle)) << section.m_names[0];
}

// Takes away one viewer interface at a time from the elements that need it, 20 pairs in all. Each
// time CreateDump must return null, Dp must leave the sink alone, and whatever was obtained before
// the failure must have been released.
TEST_F(ElementDump, AMissingViewerInterfaceGivesNoPictureAndNoDump)
{
    Point2D point(1, 2);
    const MLine segment = Segment({0, 0}, {1, 0});
    const Arc arc = Arc::OnCircle(0, 0, 1, 0, kPi / 2, true);
    const Circle2D circle(0, 0, 1);
    struct Element {
        const char* label;
        std::function<ISection*()> create;  // null: the element has no picture of its own to hand out
        std::function<void()> dump;
        // Holds labels from the table of missing interfaces; a pair runs if the label is found
        // here, so the spellings in both tables must agree.
        std::vector<std::string> needs;
    };
    const std::vector<std::string> kPointSet = {"section", "point set", "point count", "matrices"};
    const auto with = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> needs = kPointSet;
        needs.insert(needs.end(), more);
        return needs;
    };
    // The segment does not list the line strip, because it still shows its points without one, as
    // tested above; the arc gives no picture in that case.
    const Element elements[] = {
        {"point", [&] { return point.CreateDump(); }, [&] { point.Dp(); }, kPointSet},
        {"segment", [&] { return segment.CreateDump(true); }, [&] { segment.Dp(); }, with({"material"})},
        {"arc", [&] { return arc.arc.CreateDump(true); }, [&] { arc.arc.Dp(); }, with({"line strip"})},
        {"circle", nullptr, [&] { circle.Dp(); }, with({"frame", "material"})},
    };
    struct Missing {
        std::string label;
        std::vector<IID> refused;
        bool bWithoutMatrices;
    };
    const Missing missing[] = {
        {"section", {IID_ISection}, false},         {"point set", {IID_ISectionPointSet}, false},
        {"point count", {IID_IArray2}, false},      {"matrices", {}, true},
        {"material", {IID_IMaterial}, false},       {"frame", {IID_IFrame}, false},
        {"line strip", {IID_ISectionLineStrip}, false},
    };
    for (const Missing& m : missing)
        for (const Element& e : elements) {
            if (std::find(e.needs.begin(), e.needs.end(), m.label) == e.needs.end())
                continue;
            SCOPED_TRACE(std::string(e.label) + " without " + m.label);
            // Both settings are overwritten for each pair, so exactly one thing is missing at a
            // time. The matrices are switched off by a flag of their own, not by an interface
            // identifier.
            m_generator.m_refused = m.refused;
            m_generator.m_bWithoutMatrices = m.bWithoutMatrices;
            if (e.create) {
                EXPECT_EQ(e.create(), nullptr);
            }
            e.dump();
            // The list is not cleared between pairs, so it has to stay empty through the whole
            // loop.
            EXPECT_TRUE(m_sink.m_dumped.empty());
            EXPECT_EQ(m_generator.OutstandingRefs(), 0u);
        }
}

TEST_F(ElementDump, ElementsWithoutGeometryDoNotAskTheViewer)
{
    // Curvature 1 means radius 1, and two points on such a circle are at most 2 apart, so no
    // circle passes through both ends.
    MArc withoutCentre(eLineCreateOwned);  // a chord of 10 on a circle of radius 1
    withoutCentre.SetP(Point2D(0, 0));
    withoutCentre.SetQ(Point2D(10, 0));
    withoutCentre.m_dCurv = 1.0;
    EXPECT_EQ(MLine().CreateDump(true), nullptr);
    EXPECT_EQ(MArc().CreateDump(true), nullptr);
    EXPECT_EQ(withoutCentre.CreateDump(true), nullptr);
    withoutCentre.Dp();
    // An empty request list shows that the geometry is checked before a section is asked for, not
    // that a section was made and thrown away.
    EXPECT_TRUE(m_generator.m_requested.empty());
    EXPECT_TRUE(m_sink.m_dumped.empty());

    // Nor does a generator that makes nothing give a picture.
    m_generator.m_bAnswer = false;
    Point2D point(1, 2);
    EXPECT_EQ(point.CreateDump(), nullptr);
}

// Uses a suite name of its own because GoogleTest does not let TEST and TEST_F share one, and the
// fixture would connect a viewer.
TEST(ElementDump_Unconnected, WithoutViewerNothingIsShown)
{
    Point2D point(1, 2);
    const Zq2d vector(1, 2);
    const MLine segment = Segment({0, 0}, {1, 0});
    const Lineal2D line(Point2D(0, 0), Point2D(1, 0));
    const Arc arc = Arc::OnCircle(0, 0, 1, 0, kPi / 2, true);
    const Circle2D circle(0, 0, 1);
    EXPECT_EQ(point.CreateDump(), nullptr);
    EXPECT_EQ(vector.CreateDump(), nullptr);
    EXPECT_EQ(segment.CreateDump(true), nullptr);
    EXPECT_EQ(arc.arc.CreateDump(true), nullptr);
    point.Dp();
    vector.Dp();
    segment.Dp();
    line.Dp(1);
    arc.arc.Dp();
    circle.Dp();
    // Also shows that no connection from another test is still in place, on which the null
    // pictures above depend.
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
    const Arc arc = Arc::OnCircle(0, 0, 1, 0, kPi / 2, true);
    const Circle2D circle(0, 0, 1);
    point.Dp();
    segment.Dp();
    line.Dp(1);
    arc.arc.Dp();
    circle.Dp();
    // One request per dump, in the order of the calls: the pictures are made even though there is
    // no sink to take them.
    EXPECT_EQ(generator.m_requested, (std::vector<EObjectType>{eObjTypePointSet, eObjTypeLineStrip, eObjTypeLineStrip,
                                                               eObjTypeLineStrip, eObjTypeLineStrip}));
    // There is no fixture here to check the references, so the test does it: without a sink, Dp
    // itself must release what it made.
    EXPECT_EQ(generator.OutstandingRefs(), 0u);
}

}  // namespace
}  // namespace ZQ::test
