/*
 * Checks the record of one crossing between two linear elements, the outer record that holds two
 * of these, and the linked list that stores them. Most tests fill a record's fields by hand rather
 * than run an intersection, so the expected values follow from those fields alone. They cover
 * values worked out on demand, the rules for when a location counts as a crossing, and which
 * fields survive a reset, copy or swap. The list tests share a fixture of five records, whose
 * saved positions name the records even after they are relinked.
 */
#include "generation/Generation.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/strips/LinesIntersInfo.h"
#include "geometry2d/strips/LinesIntersInfoList.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// The getters answer this for a missing operand, and ResetResults leaves it in m_dParam. It is
// compared exactly, so it has to match the value the record itself uses.
constexpr double kUnset = 1e307;

// A segment owning its ends.
class OwnedSegment : public MLine {
public:
    OwnedSegment(double x0, double y0, double x1, double y1) : MLine(eLineCreateOwned)
    {
        // The ends are written only after the base constructor has run with eLineCreateOwned.
        SetP(x0, y0);
        SetQ(x1, y1);
    }
};

TEST(LinesSingleIntersInfo_Values, ComputedOnDemandAndCached)
{
    OwnedSegment line(0, 0, 4, 0);
    LinesSingleIntersInfo r(&line, nullptr);
    r.m_point = Point2D(1, 0);

    EXPECT_DOUBLE_EQ(r.GetLength(0), 4.0);
    EXPECT_DOUBLE_EQ(r.GetParam(0), 1.0);
    // Q moves after the length was first read. The ratio below stays 1 / 4 = 0.25; a fresh length
    // of 8 would give 0.125.
    line.SetQ(8, 0);
    EXPECT_DOUBLE_EQ(r.GetLength(0), 4.0) << "the length is cached";
    EXPECT_DOUBLE_EQ(r.GetRatio(0), 0.25);

    // A missing operand has no values at all.
    EXPECT_EQ(r.GetLength(1), kUnset);
    EXPECT_EQ(r.GetParam(1), kUnset);
    EXPECT_EQ(r.GetRatio(1), kUnset);
}

// Point and P coincide on a zero-length operand, so the ratio would be 0 / 0. The expected answer
// is exactly 0, not NaN.
TEST(LinesSingleIntersInfo_Values, RatioOnAZeroLengthOperandIsTheStart)
{
    OwnedSegment dot(2, 2, 2, 2);
    LinesSingleIntersInfo r(&dot, nullptr);
    r.m_point = Point2D(2, 2);
    EXPECT_EQ(r.GetRatio(0), 0.0);
}

// A negative parameter counts as unset. Both operands are the same line and the point lies 3 from
// P, so a recomputed value is 3: the stored 2.0 stays although it disagrees with the point, while
// -0.5 is replaced.
TEST(LinesSingleIntersInfo_Values, UpdateParamKeepsASetParameterAndRecomputesAnUnsetOne)
{
    OwnedSegment line(0, 0, 4, 0);
    LinesSingleIntersInfo r(&line, &line);
    r.m_point = Point2D(3, 0);
    r.m_dParam[0] = 2.0;
    r.m_dParam[1] = -0.5;
    r.UpdateParam(0);
    r.UpdateParam(1);
    EXPECT_EQ(r.m_dParam[0], 2.0);
    EXPECT_DOUBLE_EQ(r.m_dParam[1], 3.0);
}

// One row for IsIntersection: the location and strictness stored for the operand, the bounding
// passed to the call, and the expected answer.
struct CountCase {
    MLine::ELocn eLocn;
    bool bBounded;
    bool bStrict;
    bool bCounts;
};

// In these rows the inside counts even when bounded and strict. The ends and eLocnOnLine count
// unless the operand is both bounded and strict. Undefined, before P, beyond Q, left and right do
// not count, even where the operand is unbounded.
TEST(LinesSingleIntersInfo_Location, OnlyTheInsideCountsOnABoundedStrictOperand)
{
    const CountCase cases[] = {
        {MLine::eLocnInside, true, true, true},    {MLine::eLocnAtP, true, true, false},
        {MLine::eLocnAtQ, true, true, false},      {MLine::eLocnOnLine, true, true, false},
        {MLine::eLocnAtP, true, false, true},      {MLine::eLocnOnLine, true, false, true},
        {MLine::eLocnAtQ, false, true, true},      {MLine::eLocnUndef, false, false, false},
        {MLine::eLocnBeforeP, false, false, false}, {MLine::eLocnBeyondQ, false, true, false},
        {MLine::eLocnLeft, false, false, false},   {MLine::eLocnRight, true, false, false},
    };
    for (const CountCase& c : cases) {
        LinesSingleIntersInfo r;
        // Only operand 1 is filled in; operand 0 keeps its defaults, so the answer must come from
        // the operand asked about.
        r.m_eLocn[1] = c.eLocn;
        r.m_bStrict[1] = c.bStrict;
        EXPECT_EQ(r.IsIntersection(1, c.bBounded), c.bCounts)
            << "location " << c.eLocn << " bounded " << c.bBounded << " strict " << c.bStrict;
    }
}

TEST(LinesSingleIntersInfo_Results, ResetKeepsTheOtherOperandsLengthUnlessAll)
{
    LinesSingleIntersInfo r;
    // The fields are set again on each pass because the reset before it cleared them. A length of
    // -1 means unknown: operand 0 loses its 3 in both passes, operand 1 keeps its 5 unless bAll is
    // set.
    for (bool bAll : {false, true}) {
        r.m_dLength[0] = 3.0;
        r.m_dLength[1] = 5.0;
        r.m_eLocn[0] = MLine::eLocnInside;
        r.m_dParam[1] = 1.0;
        r.m_eInside = eTriTrue;
        r.m_bCollinearStart = true;
        r.m_posn[0].m_eLocn = MLine::eLocnAtQ;
        r.ResetResults(bAll);
        EXPECT_EQ(r.m_dLength[0], -1.0);
        EXPECT_EQ(r.m_dLength[1], bAll ? -1.0 : 5.0);
        EXPECT_EQ(r.m_eLocn[0], MLine::eLocnUndef);
        EXPECT_EQ(r.m_dParam[1], kUnset);
        EXPECT_EQ(r.m_eInside, eTriUndef);
        EXPECT_FALSE(r.m_bCollinearStart);
        EXPECT_EQ(r.m_posn[0].m_eLocn, MLine::eLocnUndef);
    }
}

TEST(LinesSingleIntersInfo_Results, CopyLeavesTheCollinearOptionAndTheOuterRecordSetsItEverywhere)
{
    LinesSingleIntersInfo src(true);
    // A copied record drops this option while keeping the point request and the results, so code
    // that copies a record has to set the option again.
    src.m_bHandleCollinear = true;
    src.m_eInside = eTriFalse;
    src.m_point = Point2D(1, 2);
    LinesSingleIntersInfo copy(src);
    EXPECT_FALSE(copy.m_bHandleCollinear);
    EXPECT_TRUE(copy.m_bPoint);
    EXPECT_EQ(copy.m_eInside, eTriFalse);
    EXPECT_TRUE(copy.IsSameGeom(src, 1e-10));

    LinesIntersInfo info;
    // One call on the outer record also reaches both inner records, which keeps the three flags in
    // step.
    info.SetHandleCollinear(true);
    EXPECT_TRUE(info.m_bHandleCollinear);
    EXPECT_TRUE(info.m_info[0].m_bHandleCollinear);
    EXPECT_TRUE(info.m_info[1].m_bHandleCollinear);
}

// Most fields are set for one operand only, so a field that Swap missed would still show its value
// on the old side.
TEST(LinesSingleIntersInfo_Results, SwapExchangesEverythingOfTheOperandsWithTheSecondPoint)
{
    OwnedSegment a(0, 0, 1, 0);
    OwnedSegment b(0, 0, 0, 1);
    LinesSingleIntersInfo r(&a, &b);
    r.m_eLocn[0] = MLine::eLocnAtP;
    r.m_dParam[0] = 0.5;
    r.m_bLocn[0] = true;
    r.m_dLength[1] = 7.0;
    r.m_bStrict[1] = false;
    r.m_eSideLocn[0] = Corner2D::eLocnLeft;
    r.m_posn[0].m_eLocn2 = MLine::eLocnAtQ;
    r.m_posn[0].m_pt2 = Point2D(5, 6);

    r.Swap();
    EXPECT_EQ(r.m_pLine[0], &b);
    EXPECT_EQ(r.m_pLine[1], &a);
    EXPECT_EQ(r.m_eLocn[1], MLine::eLocnAtP);
    EXPECT_EQ(r.m_dParam[1], 0.5);
    EXPECT_TRUE(r.m_bLocn[1]);
    EXPECT_FALSE(r.m_bLocn[0]);
    EXPECT_EQ(r.m_dLength[0], 7.0);
    EXPECT_FALSE(r.m_bStrict[0]);
    EXPECT_EQ(r.m_eSideLocn[1], Corner2D::eLocnLeft);
    // Operand 1 had no second point before the swap, so operand 0 must have none after it.
    EXPECT_FALSE(r.m_posn[0].IsSecondPoint());
    EXPECT_EQ(r.m_posn[1].m_eLocn2, MLine::eLocnAtQ);
    EXPECT_TRUE(r.m_posn[1].m_pt2.Is(5, 6, 0.0));
}

// Values set on the record reach m_posn only through UpdateState, which also makes the record
// valid. CopyTo and Copy then carry one operand's state out to a separate strip position and back.
TEST(LinesSingleIntersInfo_Results, StateTravelsToStripPositionsAndBack)
{
    LinesSingleIntersInfo r;
    r.m_point = Point2D(3, 4);
    r.m_eLocn[1] = MLine::eLocnInside;
    r.m_dParam[1] = 2.5;
    r.m_dLength[1] = 10.0;
    EXPECT_FALSE(r.IsValid());
    r.UpdateState();
    EXPECT_TRUE(r.IsValid());
    EXPECT_EQ(r.m_posn[1].m_eLocn, MLine::eLocnInside);
    EXPECT_EQ(r.m_posn[1].m_dParam, 2.5);
    EXPECT_EQ(r.m_posn[1].m_dLength, 10.0);

    StripPosnBase s;
    s.m_dLength = 99.0;
    // A negative length is skipped in both directions: the 99 in the strip position survives
    // CopyTo, and further down the 4 in the record survives Copy. m_dPtValue travels as the third
    // coordinate of the point.
    r.m_dLength[0] = -1.0;
    r.m_dPtValue = 7.0;
    r.CopyTo(0, s);
    EXPECT_EQ(s.m_dLength, 99.0) << "an unknown length is not written";
    EXPECT_EQ(s.m_pt[2], 7.0);

    LinesSingleIntersInfo back;
    back.m_dLength[0] = 4.0;
    s.m_dLength = -1.0;
    back.Copy(0, s);
    EXPECT_EQ(back.m_dLength[0], 4.0);
    EXPECT_TRUE(back.IsSameGeom(r, 1e-10));
    EXPECT_EQ(back.m_dPtValue, 7.0);
}

// One row: the corner, the locations stored in m_eSideLocn[0] and [1], and three expected answers.
// nEndOnLeft is the index of the side located on the left, or -1 if neither is.
struct CornerCase {
    Corner2D::ECornerLocn eCorner;
    Corner2D::ELocn eBackward;
    Corner2D::ELocn eForward;
    bool bReflection;
    short nEndOnLeft;
    bool bCollinearStart;
};

// In these rows a reflection needs a corner other than a crossing and at least one side along the
// first or second element. The collinear start is set where one side runs along the second and the
// other does not run along the first.
TEST(LinesSingleIntersInfo_Corner, ReflectionEndOnLeftAndCollinearStart)
{
    using C = Corner2D;
    const CornerCase cases[] = {
        {C::eCornerCrossing, C::eLocnLeft, C::eLocnRight, false, 0, false},
        {C::eCornerCrossing, C::eLocnFirst, C::eLocnLeft, false, 1, false},
        {C::eCornerLeft, C::eLocnFirst, C::eLocnRight, true, -1, false},
        {C::eCornerLeft, C::eLocnRight, C::eLocnSecond, true, -1, true},
        {C::eCornerRight, C::eLocnSecond, C::eLocnLeft, true, 1, true},
        {C::eCornerAlongSame, C::eLocnSecond, C::eLocnFirst, true, -1, false},
        {C::eCornerRight, C::eLocnRight, C::eLocnRight, false, -1, false},
    };
    for (const CornerCase& c : cases) {
        LinesSingleIntersInfo r;
        r.m_eCornerLocn = c.eCorner;
        r.m_eSideLocn[0] = c.eBackward;
        r.m_eSideLocn[1] = c.eForward;
        // m_bCollinearStart is a stored result, so it must be updated after the corner and side
        // locations are set and before it is read.
        r.UpdateCollinearStart();
        EXPECT_EQ(r.IsTangentialReflection(), c.bReflection) << c.eCorner << c.eBackward << c.eForward;
        EXPECT_EQ(r.FindEndOnLeft(), c.nEndOnLeft) << c.eCorner << c.eBackward << c.eForward;
        EXPECT_EQ(r.m_bCollinearStart, c.bCollinearStart) << c.eCorner << c.eBackward << c.eForward;
    }
}

TEST(LinesIntersInfo_Requests, PointsAndLocationsOnlyWhenAskedFor)
{
    LinesIntersInfo info;
    EXPECT_EQ(info.GetPt(0), nullptr);
    EXPECT_EQ(info.GetLocn(1), nullptr);
    info.m_info[1].m_bPoint = true;
    // A request for one operand is enough for GetLocn to hand out the array, and both getters
    // point into the record itself.
    info.m_info[1].m_bLocn[0] = true;
    EXPECT_EQ(info.GetPt(1), &info.m_info[1].m_point);
    EXPECT_EQ(info.GetLocn(1), info.m_info[1].m_eLocn);

    // The bounding of the operand decides how strictly a crossing counts.
    info.m_info[0].m_eLocn[1] = MLine::eLocnAtQ;
    EXPECT_FALSE(info.IsIntersection(0, 1));
    info.m_bSegment[1] = false;
    EXPECT_TRUE(info.IsIntersection(0, 1));

    // CopyMin takes the bounding and the location requests but leaves out the point request. The
    // copy constructor below does the reverse with the first and last: the point request comes
    // along, the bounding stays at its default.
    LinesIntersInfo other;
    other.CopyMin(info);
    EXPECT_FALSE(other.m_bSegment[1]);
    EXPECT_TRUE(other.m_info[1].m_bLocn[0]);
    EXPECT_FALSE(other.m_info[1].m_bPoint);

    LinesIntersInfo copy(info);
    EXPECT_TRUE(copy.m_bSegment[1]) << "the record's own flags are not copied";
    EXPECT_TRUE(copy.m_info[1].m_bPoint);
}

// ---- The list of records ----

// Counts the records destroyed, so that DeleteAll is seen to free each one.
class CountedRecord : public LinesSingleIntersInfo {
public:
    explicit CountedRecord(int& nDeleted) : m_nDeleted(nDeleted) {}
    // The list deletes through its record type, so the count also shows that the derived
    // destructor runs.
    ~CountedRecord() override { ++m_nDeleted; }
    int& m_nDeleted;
};


// Fixture with five records on the heap, where m_pos[i] stays the position of record i however the
// list is reordered.
class IntersList : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i)
            m_pos.push_back(m_list.AddTail(new CountedRecord(m_nDeleted)));
    }
    // Also runs after the test that has already emptied the list, so DeleteAll must accept an
    // empty list.
    void TearDown() override { m_list.DeleteAll(); }
    // The order of the records as their original indexes.
    std::vector<int> Order() const
    {
        // Each position met on the walk from the head is looked up in m_pos. A position not found
        // there adds nothing, so the result would come out too short and the comparison would
        // fail.
        std::vector<int> order;
        for (POSITION pos = m_list.GetHeadPosition(); pos; m_list.GetNext(pos))
            for (int i = 0; i < 5; ++i)
                if (m_pos[i] == pos)
                    order.push_back(i);
        return order;
    }

    // Declared before the list, so it is destroyed after it and the records' reference to it stays
    // valid.
    int m_nDeleted = 0;
    LinesIntersInfoList m_list;
    std::vector<POSITION> m_pos;
};

// Both ends are included, and null stands for the head or the tail. From record 1 to 3 gives 3;
// from 3 to 1 the walk meets only 3 and 4 before the list ends, giving 2.
TEST_F(IntersList, RangeCountWalksForwardToTheTailWhenTheEndIsNotMet)
{
    EXPECT_EQ(m_list.GetRangeCount(nullptr, nullptr), 5);
    EXPECT_EQ(m_list.GetRangeCount(m_pos[1], m_pos[3]), 3);
    EXPECT_EQ(m_list.GetRangeCount(m_pos[3], m_pos[1]), 2);
    LinesIntersInfoList empty;
    EXPECT_EQ(empty.GetRangeCount(nullptr, nullptr), 0);
}

// The answer is the position that followed the stretch, where a caller's walk can go on. A null
// start means the head.
TEST_F(IntersList, MoveToTailRelinksTheStretchAndKeepsPositions)
{
    EXPECT_EQ(m_list.MoveToTail(m_pos[1], m_pos[2]), m_pos[3]);
    EXPECT_EQ(Order(), (std::vector<int>{0, 3, 4, 1, 2}));
    EXPECT_EQ(m_list.MoveToTail(nullptr, m_pos[3]), m_pos[4]);
    EXPECT_EQ(Order(), (std::vector<int>{4, 1, 2, 0, 3}));
    EXPECT_EQ(m_list.MoveToTail(nullptr, m_pos[3]), m_pos[3]) << "a stretch up to the tail stays";
    EXPECT_EQ(Order(), (std::vector<int>{4, 1, 2, 0, 3}));
    // In the current order 4, 1, 2, 0, 3, record 0 comes after record 1.
    EXPECT_EQ(m_list.MoveToTail(m_pos[0], m_pos[1]), nullptr) << "an end before the start is no stretch";
    EXPECT_EQ(Order(), (std::vector<int>{4, 1, 2, 0, 3}));
    // A null end is refused on a list with records, yet the empty list below answers null without
    // throwing.
    EXPECT_TRUE(ThrowsInvalidArg([&] { m_list.MoveToTail(m_pos[0], nullptr); }));
    LinesIntersInfoList empty;
    EXPECT_EQ(empty.MoveToTail(nullptr, nullptr), nullptr);
}

TEST_F(IntersList, CyclicNavigationWrapsAndNullPositionsAreRefused)
{
    POSITION pos = m_pos[4];
    m_list.GetNextCyclic(pos);
    EXPECT_EQ(pos, m_pos[0]);
    m_list.GetPrevCyclic(pos);
    EXPECT_EQ(pos, m_pos[4]);
    POSITION none = nullptr;
    // GetNextCyclic alone accepts a null position here; the three calls after it throw.
    EXPECT_EQ(m_list.GetNextCyclic(none), nullptr);
    EXPECT_TRUE(ThrowsInvalidArg([&] { m_list.GetPrevCyclic(none); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { m_list.Next(none, true); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { m_list.GetAtVirt(nullptr); }));
    pos = m_pos[0];
    // Steps towards the head without wrapping: the call answers the record it stood on and leaves
    // the position null.
    EXPECT_EQ(m_list.Next(pos, false, false), m_list.GetAt(m_pos[0]));
    EXPECT_EQ(pos, nullptr);
}

TEST_F(IntersList, DeleteAllFreesEveryRecord)
{
    // Deleting null must be harmless: the count below is still exactly 5.
    m_list.DeleteElement(nullptr);
    m_list.DeleteAll();
    EXPECT_EQ(m_nDeleted, 5);
    EXPECT_TRUE(m_list.IsEmpty());
}

}  // namespace
}  // namespace ZQ::test
