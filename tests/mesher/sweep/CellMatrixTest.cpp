/*
 * Checks the grid of cells behind a swept section, with a row for a profile line and a link for an
 * interval between stations. The range tests mark patches as modified and expect back the
 * connected rows and the span of links to re-mesh in them. Their helper builds cells without
 * meshing them and uses up the initial flags, so a search sees just what a test marks. The later
 * tests cover forced flags, bounds, lookups and the vertex and wire output.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mesher/base/Cell1D.h"
#include "mesher/base/CellQuad.h"
#include "mesher/sweep/CellMatrix.h"
#include "mesher/sweep/S3DTriangulator.h"
#include "platform/afx/CException.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"
#include "tests/mesher/SweepGeometry.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

using test::SweepGeometry;

const std::vector<std::pair<double, double>> kFivePoints{{0, 0}, {1, 0}, {2, 0.5}, {2, 1.5}, {1, 2}};

// A triangulator whose cells exist (not meshed) and whose patches have nothing left to report.
struct Cells {
    Cells(const std::vector<std::pair<double, double>>& profile, bool bClosed, int nLinks)
        : s(profile, bClosed, test::EvenStations(nLinks, nLinks))
    {
        // The triangulator is given the address of s.g, so s must be built first; the destructor
        // body releases t before s is destroyed.
        t = new S3DTriangulator(&s.g);
        EXPECT_TRUE(t->Init(false));
        Matrix().UpdateModifiedFlags(-1, 0);
    }
    ~Cells() { t->Release(); }
    Cells(const Cells&) = delete;
    Cells& operator=(const Cells&) = delete;

    CellMatrix& Matrix() { return *t->GetMatrix(); }
    void Modify(int row, int link) { Matrix().GetCell(row, link)->GetPatch()->SetForceUpdate(true); }

    SweepGeometry s;
    S3DTriangulator* t;
};

struct RangeCase {
    const char* name;
    int nPoints;  // of kFivePoints
    bool bClosed;
    std::vector<int> modifiedRows;  // links 1 and 2 of each are modified
    int nEditedRow;
    bool bFound;
    std::vector<int> rangeRows;  // in walk order
};

class CellMatrix_Range : public testing::TestWithParam<RangeCase> {};

TEST_P(CellMatrix_Range, CrossSearchFindsTheRunAroundTheEditedRow)
{
    const RangeCase& c = GetParam();
    Cells cells({kFivePoints.begin(), kFivePoints.begin() + c.nPoints}, c.bClosed, 4);
    for (int r : c.modifiedRows)
        for (int j : {1, 2})
            cells.Modify(r, j);
    CellMatrix& m = cells.Matrix();
    EXPECT_EQ(m.FindModifiedRangeSel(cells.s.Line(c.nEditedRow), 2, true, 0), c.bFound);
    // Holds when nothing is modified too: it tells that a search was made, not that it found rows.
    EXPECT_TRUE(m.IsRangeOK());
    EXPECT_EQ(m.GetRangeRows(), c.rangeRows);
    for (int r : c.rangeRows) {
        // The end is one past the last modified link, so links 1 and 2 give 1 and 3.
        EXPECT_EQ(m.GetNatural(r)->m_nFirst, 1) << "row " << r;
        EXPECT_EQ(m.GetNatural(r)->m_nEnd, 3) << "row " << r;
    }
    // Once located, the range is kept until a level-2 update consumes it.
    EXPECT_EQ(m.FindModifiedRangeSel(cells.s.Line(0), 0, true, 0), c.bFound);
    EXPECT_EQ(m.GetRangeRows(), c.rangeRows);
}

// The edited row is where the search starts and need not be modified itself. In closed_wraps rows
// 4 and 0 are neighbours across the seam, so the run reads 4, 0. In closed_full there is no gap to
// start after, and the list begins at row 0 although row 2 was edited.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellMatrix_Range,
    testing::Values(RangeCase{"open_edited_row_in_run", 5, false, {0, 1, 2}, 1, true, {0, 1, 2}},
                    RangeCase{"open_run_above", 5, false, {2, 3}, 0, true, {2, 3}},
                    RangeCase{"open_run_below_only", 5, false, {0, 1}, 3, true, {0, 1}},
                    RangeCase{"open_nothing", 5, false, {}, 2, false, {}},
                    RangeCase{"closed_wraps", 5, true, {4, 0}, 0, true, {4, 0}},
                    RangeCase{"closed_run_ahead", 5, true, {2, 3}, 0, true, {2, 3}},
                    RangeCase{"closed_full", 4, true, {0, 1, 2, 3}, 2, true, {0, 1, 2, 3}},
                    RangeCase{"one_line_any_row", 2, false, {0}, 0, true, {0}}),
    [](const testing::TestParamInfo<RangeCase>& i) { return std::string(i.param.name); });

TEST(CellMatrix_Range, LineWithoutRowRaisesAndNullLineSearchesFromRowZero)
{
    Cells cells(kFivePoints, false, 3);
    PrPoint a(5, 5), b(6, 6);
    PrLine stranger(&a, &b);
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>(
        [&] { cells.Matrix().FindModifiedRangeSel(&stranger, 1, true, 0); }));
    // Drops whatever the failed search may have left, so that the next call searches afresh.
    cells.Matrix().ResetState();
    cells.Modify(0, 0);
    EXPECT_TRUE(cells.Matrix().FindModifiedRangeSel(nullptr, 0, true, 0));
    EXPECT_EQ(cells.Matrix().GetRangeRows(), std::vector<int>{0});
    EXPECT_EQ(cells.Matrix().GetNatural(0)->m_nEnd, 1);
}

TEST(CellMatrix_Flags, ForcedUpdatesTouchTheLinksBesideTheStation)
{
    Cells cells(kFivePoints, false, 3);
    CellMatrix& m = cells.Matrix();
    struct Case {
        int nStation;
        std::vector<int> links;
    };
    // A station borders the link before it and the link of its own number, cut to links 0 to 2:
    // station 3 leaves link 2 alone, and 4 and -1 leave none.
    for (const Case& c : {Case{0, {0}}, Case{1, {0, 1}}, Case{3, {2}}, Case{4, {}}, Case{-1, {}}}) {
        m.SetForceUpdate(c.nStation);
        for (int j = 0; j < 3; ++j) {
            const bool bExpected = std::find(c.links.begin(), c.links.end(), j) != c.links.end();
            // Reading a flag also uses it up; otherwise link 0, forced for station 0, would still
            // report at station 3.
            for (int r = 0; r < m.GetRowCount(); ++r)
                EXPECT_EQ(m.GetCell(r, j)->GetPatch()->UpdateModifiedFlags(), bExpected)
                    << "station " << c.nStation << ", row " << r << ", link " << j;
        }
    }
    EXPECT_EQ(m.GetSize(), NPair(4, 3));
    EXPECT_EQ(m.GetPatchCount(), 12);
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { m.GetCell(4, 0); }));
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { m.GetCell(0, 3); }));
    int nIndex = -1;
    EXPECT_EQ(m.FindStrip(cells.s.Point(4), &nIndex), cells.s.Line(3));
    EXPECT_EQ(nIndex, 4);
    // Walking the map gives every row's edge cells once, in whatever order the map keeps its rows.
    for (bool bFirst : {true, false}) {
        std::set<CellQuad*> expected, walked;
        for (int r = 0; r < m.GetRowCount(); ++r)
            expected.insert(m.GetEdgeCell(r, bFirst));
        for (POSITION pos = m.GetStartPosition(); pos;)
            walked.insert(m.GetNextEdgeCell(pos, bFirst));
        EXPECT_EQ(walked, expected);
        EXPECT_EQ(walked.size(), 4u);
    }
    EXPECT_EQ(m.GetEdgeCell(0, false), m.GetCell(0, 2));

    CellMatrix empty;
    EXPECT_EQ(empty.GetSize(), NPair(0, 0));
    EXPECT_EQ(empty.GetPatchCount(), 0);
}

TEST(CellMatrix_Outputs, SurfaceVerticesListEveryGridPointOnce)
{
    for (bool bClosed : {false, true}) {
        SweepGeometry s(test::kUnitSquare, bClosed, test::EvenStations(4, 4.0));
        auto* t = new S3DTriangulator(&s.g);
        t->GetMesh();
        VertexList list;
        t->GetMatrix()->ListSurfaceVertices(list);
        const int n = s.Profile().GetLineCount();
        // The square's four points make three lines open and four closed. Four links have five
        // stations, so both forms give 4 * 5 = 20 vertices; a closed profile has no extra end
        // point.
        EXPECT_EQ(list.GetCount(), (bClosed ? n : n + 1) * 5) << (bClosed ? "closed" : "open");
        std::set<const Vertex*> distinct;
        POSITION pos = list.GetHeadPosition();
        while (pos) {
            Vertex* v = list.GetNext(pos);
            distinct.insert(v);
            // The list hands over a reference with each vertex; the set keeps bare addresses for
            // counting.
            v->Release();
        }
        EXPECT_EQ(static_cast<INT_PTR>(distinct.size()), list.GetCount());
        t->Release();
    }
}

TEST(CellMatrix_Outputs, WiresSkipDegenerateEdgeCellsAndSeparatePolylines)
{
    SegmentStripGeometry g;
    Vertex a(0, 0, 0), b(1e-9, 0, 0), c(1, 0, 0);
    Cell1D degenerate, first, second;
    degenerate.SetEnds(&a, &b);
    first.SetEnds(&a, &c);
    second.SetEnds(&c, &a);
    CellMatrix::AddCell1DSegmStrip(&g, &degenerate);
    EXPECT_EQ(g.GetRefCount(), 0);
    CellMatrix::AddCell1DSegmStrip(&g, &first);
    CellMatrix::AddCell1DSegmStrip(&g, &second);
    // Two references for the first edge, a -1 separator and two for the second give 0, 1, -1, 2,
    // 3. The shared ends are stored again, hence four points, and point 2 is c, the start of the
    // second edge, with x = 1.
    ASSERT_EQ(g.GetRefCount(), 5);
    EXPECT_EQ(g.GetRef(0), 0);
    EXPECT_EQ(g.GetRef(1), 1);
    EXPECT_EQ(g.GetRef(2), -1);
    EXPECT_EQ(g.GetRef(3), 2);
    EXPECT_EQ(g.GetRef(4), 3);
    EXPECT_EQ(g.GetPointCount(), 4);
    EXPECT_EQ(g.GetPointRef(2)[0], 1.0);
}

}  // namespace
}  // namespace ZQ
