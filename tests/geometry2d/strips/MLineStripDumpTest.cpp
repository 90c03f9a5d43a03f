// The polyline's picture in the debugging viewer, checked on the recording viewer.
#include "generation/Generation.h"

#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/module/PleximState.h"
#include "geometry2d/primitives/DebugSection.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/ViewerFakes.h"

namespace ZQ::test {
namespace {

class MLineStripDump : public ::testing::Test {
protected:
    // The strip is a member here, not a counted heap object, so its points and elements are freed
    // explicitly. The destructor's body runs before the members are destroyed, so the strip is
    // still whole at this point.
    ~MLineStripDump() override { strip.ClearAll(); }

    // The rows of the section's points.
    static std::vector<Row> Points(const RecordingSection& section) { return section.m_points.m_rows; }

    // The order of these members matters: the connection is given the addresses of the generator
    // and the debugger, and members are destroyed in reverse, so it goes before the two objects it
    // refers to.
    ViewerGenerator generator;
    RecordingDebugger debugger;
    ViewerConnection connection{&generator, &debugger};
    MLineStrip strip;
};

constexpr Row kBlack = {0, 0, 0};
constexpr Row kBlue = {0, 0, 1};
constexpr Row kRed = {1, 0, 0};

TEST_F(MLineStripDump, AClosedPolygonIsALineStripBackToItsFirstPointWithTheLastPointBlue)
{
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.0}, {0.0, 1.0}})
        strip.AddPoint(x, y, MLine::eTypeLine, false);
    strip.CloseLoop(false);
    strip.Dp();

    ASSERT_EQ(generator.m_sections.size(), 1u);
    const RecordingSection& section = generator.Last();
    EXPECT_EQ(section.m_eType, eObjTypeLineStrip);
    EXPECT_EQ(section.m_nPointCount, 4);
    EXPECT_EQ(Points(section), (std::vector<Row>{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}));
    // Four points but five indices: the loop is drawn by naming point 0 again at the end, not by
    // storing it twice.
    EXPECT_EQ(section.m_index.m_values, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(section.m_index.m_types, std::vector<VARTYPE>(5, VT_INT));
    EXPECT_EQ(section.m_colors.m_rows, (std::vector<Row>{kBlack, kBlack, kBlack, kBlue}));
    EXPECT_EQ(section.m_fPointSize, MLineStrip::kDumpPointSize);

    ASSERT_EQ(debugger.m_dumped.size(), 1u);
    // The viewer's key for a picture is the strip's address, so it tells one strip from another
    // whatever they contain.
    EXPECT_EQ(debugger.m_dumped[0].nHash, reinterpret_cast<INT_PTR>(&strip));
    EXPECT_EQ(debugger.m_dumped[0].bWriteThrough, VARIANT_TRUE);
    EXPECT_EQ(debugger.m_dumped[0].bTransient, VARIANT_FALSE);
    ASSERT_EQ(section.m_names.size(), 1u);
    EXPECT_EQ(section.m_names[0], DebugSection::NameOf(MLineStrip::kDumpName, &strip).GetString());
    EXPECT_EQ(generator.OutstandingRefs(), 0u) << "the dump gives back every reference it took";
}

TEST_F(MLineStripDump, AStripWithAnArcShowsOneChildPerElementAndARedFirstPoint)
{
    strip.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    strip.AddPoint(1.0, 0.0, MLine::eTypeLine, false);
    // The arc ends at (2, 0), which makes three points and two elements, and hence two child
    // sections under one parent.
    strip.AddArc(2.0, 0.0, 1.0);
    ISection* pSection = strip.CreateDump();
    ASSERT_NE(pSection, nullptr);
    // Sections are recorded as they are made and the parent comes first, so front() is the parent
    // here; the children come after it.
    RecordingSection& parent = *generator.m_sections.front();
    EXPECT_EQ(parent.m_nPointCount, 3);
    ASSERT_EQ(parent.m_children.size(), 2u);
    // With an arc present the parent carries no line indices, as its children show the elements.
    // It has a single colour row, the red one, although it has three points.
    EXPECT_EQ(parent.m_colors.m_rows, (std::vector<Row>{kRed}));
    EXPECT_TRUE(parent.m_index.m_values.empty());
    // Each child's one reference is the parent's now; the parent's is the caller's.
    for (const IUnknown* pChild : parent.m_children)
        EXPECT_EQ(dynamic_cast<const RecordingSection*>(pChild)->m_nRefs, 1u);
    EXPECT_EQ(parent.m_nRefs, 1u);
    // Unlike Dp, CreateDump hands its reference to the caller, who has to give it back.
    pSection->Release();
}

TEST_F(MLineStripDump, PointStripsAreShownAsPointSetsOrThroughLinesOfTheirOwn)
{
    strip.AddPointNoLine(1.0, 2.0, false);
    strip.Dp();
    ASSERT_EQ(generator.m_sections.size(), 1u);
    EXPECT_EQ(generator.Last().m_eType, eObjTypePointSet);
    EXPECT_EQ(Points(generator.Last()), (std::vector<Row>{{1, 2, 0}}));

    const double a[2] = {0, 0};
    const double b[2] = {1, 0};
    const double c[2] = {0, 1};
    // The triangle replaces the lone point added above: the dump below has the indices 0, 1, 2 and
    // 0, so there are three points and no trace of a fourth.
    strip.DefineTriangle(a, b, c);
    strip.Dp();
    EXPECT_EQ(generator.Last().m_eType, eObjTypeLineStrip);
    EXPECT_EQ(generator.Last().m_index.m_values, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(strip.IsPointStrip(false)) << "the lines were a scratch copy's";
    EXPECT_EQ(generator.OutstandingRefs(), 0u);
}

TEST_F(MLineStripDump, AnInfiniteStripIsShownThroughAFiniteCopy)
{
    strip.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    strip.AddPoint(1.0, 0.0, MLine::eTypeLine, false);
    strip.MakeClosedInfinite();
    strip.Dp();
    ASSERT_FALSE(generator.m_sections.empty());
    const RecordingSection& section = *generator.m_sections.front();
    const std::vector<Row> points = Points(section);
    ASSERT_EQ(points.size(), 3u);
    // The two ends are rays along -x and +x, cut off at distance 4 from the origin; the finite
    // point (1, 0) between them stays where it is.
    const double expectedX[3] = {-4.0, 1.0, 4.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(points[i][0], expectedX[i], 1e-12) << i;
        EXPECT_NEAR(points[i][1], 0.0, 1e-12) << i;
    }
    EXPECT_EQ(section.m_children.size(), 3u) << "the segment at infinity became an arc";
    EXPECT_TRUE(strip.IsInfinite()) << "the strip itself is not changed";
}

TEST_F(MLineStripDump, NothingIsDumpedWithoutTheViewersObjects)
{
    strip.AddPoint(0.0, 0.0, MLine::eTypeLine, false);
    strip.AddPoint(1.0, 0.0, MLine::eTypeLine, false);
    // The generator refuses to give out objects, so there is no section to show and the debugger
    // must not be called.
    generator.m_bAnswer = false;
    EXPECT_EQ(strip.CreateDump(), nullptr);
    strip.Dp();
    EXPECT_TRUE(debugger.m_dumped.empty());

    generator.m_bAnswer = true;
    // Now a section can be had but not the matrices for its data. The dump fails after it has
    // taken a reference, which it must give back on the way out.
    generator.m_bWithoutMatrices = true;
    EXPECT_EQ(strip.CreateDump(), nullptr);
    EXPECT_EQ(generator.OutstandingRefs(), 0u) << "a picture abandoned half way leaks nothing";
}

TEST_F(MLineStripDump, DumpPointArrayDumpsPairsAndRefusesAnUnpairedValue)
{
    CArray<double, double> values;
    // No values are an even number of values: this is a valid call that dumps a strip without
    // points, not an error.
    theStatePlexim.DumpPointArray(values);
    ASSERT_EQ(debugger.m_dumped.size(), 1u) << "an empty array dumps an empty strip";
    EXPECT_EQ(generator.Last().m_eType, eObjTypePointSet);

    for (const double v : {1.0, 2.0, 3.0, 4.0})
        values.Add(v);
    // The values are read in pairs as x and y, so 1, 2, 3, 4 become the points (1, 2) and (3, 4).
    theStatePlexim.DumpPointArray(values);
    ASSERT_EQ(debugger.m_dumped.size(), 2u);
    EXPECT_EQ(Points(generator.Last()), (std::vector<Row>{{1, 2, 0}, {3, 4, 0}}));
    EXPECT_TRUE(generator.Last().m_index.m_values.empty()) << "no lines";

    // The fifth value has no partner. The call throws and nothing reaches the debugger, so the
    // count of dumps stays at 2.
    values.Add(5.0);
    EXPECT_TRUE(ThrowsInvalidArg([&] { theStatePlexim.DumpPointArray(values); }));
    EXPECT_EQ(debugger.m_dumped.size(), 2u);
}

}  // namespace
}  // namespace ZQ::test
