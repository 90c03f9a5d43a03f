/*
 * Exercises how segments create, share, copy and replace their ends, and the lengths, directions
 * and axis values computed from them. Ownership runs through most of it: a segment that owns its
 * ends copies values into its own points, while one that does not usually takes over the pointers,
 * and the test must free any points made for it. Offsets such as 1e-11 and 5e-11 are there to fall
 * inside the tolerance within which two points count as one.
 */
#include "generation/Generation.h"

#include <memory>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// Deletes what a segment created for its caller.
void DeleteEnds(MLine& line)
{
    // Both ends may be the same point, which must be deleted once. A missing end needs no check,
    // because deleting null does nothing.
    if (line.Q != line.P)
        delete line.Q;
    delete line.P;
    // Clearing the pointers keeps the segment usable after its points are gone; a test below still
    // asks such a segment for a coordinate.
    line.P = line.Q = nullptr;
}

TEST(MLine_Create, ModesCreateTheEndsTheyName)
{
    struct Case {
        ELineCreate eMode;
        bool bP, bQ, bOwns;
    };
    const Case cases[] = {
        {eLineCreateNone, false, false, false}, {eLineCreateP, true, false, false},
        {eLineCreateQ, false, true, false},     {eLineCreateBoth, true, true, false},
        {eLineCreateOwned, true, true, true},
    };
    for (const Case& c : cases) {
        MLine line(c.eMode);
        EXPECT_EQ(line.P != nullptr, c.bP) << c.eMode;
        EXPECT_EQ(line.Q != nullptr, c.bQ) << c.eMode;
        EXPECT_EQ(line.m_bOwnsEnds, c.bOwns) << c.eMode;
        // The caller frees what the segment does not own; a double delete or a leak shows under the sanitizer.
        if (!line.m_bOwnsEnds)
            DeleteEnds(line);

        // The same modes go through the factory, whose result does not own its ends in any of
        // them. For eLineCreateOwned it creates neither end, so both expectations below are false
        // for that mode.
        std::unique_ptr<MLine> pCreated(MLine::CreateMLine(c.eMode));
        EXPECT_EQ(pCreated->P != nullptr, c.eMode == eLineCreateP || c.eMode == eLineCreateBoth) << c.eMode;
        EXPECT_EQ(pCreated->Q != nullptr, c.eMode == eLineCreateQ || c.eMode == eLineCreateBoth) << c.eMode;
        EXPECT_FALSE(pCreated->m_bOwnsEnds);
        DeleteEnds(*pCreated);
    }

    // Two coordinates fill Q and leave P missing; four fill P and then Q.
    std::unique_ptr<MLine> pHalf(MLine::CreateMLine(2, 3));
    EXPECT_EQ(pHalf->P, nullptr);
    EXPECT_TRUE(pHalf->Q->Is(2, 3, 0));
    EXPECT_EQ(pHalf->GetAttribState(), eLineCreateQ);
    DeleteEnds(*pHalf);
    std::unique_ptr<MLine> pWhole(MLine::CreateMLine(0, 1, 2, 3));
    EXPECT_EQ(pWhole->GetAttribState(), eLineCreateBoth);
    // Index 1 is Q and false selects y, so Q = (2, 3) gives 3. Once the ends are deleted, the same
    // call gives 0.
    EXPECT_EQ(pWhole->GetEndCoord(1, false), 3.0);
    DeleteEnds(*pWhole);
    EXPECT_EQ(pWhole->GetEndCoord(1, false), 0.0);

    // The Segment is a temporary that is gone after this statement, so the new element must not
    // depend on its points.
    std::unique_ptr<Elemt> pSameKind(Segment(0, 0, 1, 1).line.Create(eLineCreateOwned));
    ASSERT_NE(dynamic_cast<MLine*>(pSameKind.get()), nullptr);
    EXPECT_TRUE(static_cast<MLine*>(pSameKind.get())->m_bOwnsEnds);
    EXPECT_EQ(pSameKind->GetElemType(), eElemTypeLine);
    EXPECT_EQ(pSameKind->GetName(), "2D line");
}

TEST(MLine_Create, KindsOfLineElements)
{
    std::unique_ptr<MLine> pArc(MLine::Create(eLineCreateOwned, eLineElemArc));
    ASSERT_TRUE(pArc->IsKindOf(RUNTIME_CLASS(MArc)));
    EXPECT_TRUE(pArc->m_bOwnsEnds);
    // An arc is an arc by kind, flat or not.
    EXPECT_EQ(pArc->GetType2(), MLine::eTypeArc);
    EXPECT_EQ(pArc->GetType(), eLineElemArc);
    std::unique_ptr<MLine> pLine(MLine::Create(eLineCreateOwned, eLineElemStraight));
    // The runtime class is compared exactly, since IsKindOf would accept an arc as a line too.
    EXPECT_EQ(pLine->GetRuntimeClass(), RUNTIME_CLASS(MLine));
    EXPECT_EQ(pLine->GetType2(), MLine::eTypeLine);
    EXPECT_EQ(pLine->GetType(), eLineElemStraight);
}

TEST(MLine_Copy, OwningSegmentsKeepTheirPointsOthersShare)
{
    Segment src(1, 2, 3, 4);
    src.line.SetData(42);

    MLine owning(eLineCreateOwned);
    // Remembers the address of the owned point, to show that Copy writes into it instead of
    // replacing it.
    Point2D* pOwnP = owning.P;
    owning.Copy(src.line);
    EXPECT_EQ(owning.P, pOwnP);
    EXPECT_TRUE(owning.Q->Is(3, 4, 0));
    EXPECT_EQ(owning.GetData(), 42u);

    MLine sharing;
    // Assignment to a segment that does not own its ends takes the addresses of src's points, so
    // src has to outlive it.
    sharing = src.line;
    EXPECT_EQ(sharing.P, &src.p);
    EXPECT_EQ(sharing.Q, &src.q);
    EXPECT_EQ(sharing.GetData(), 42u);

    // An owning segment missing an end takes nothing.
    MLine broken(eLineCreateOwned);
    Point2D* pQ = broken.Q;
    broken.Q = nullptr;
    broken.Copy(src.line);
    EXPECT_TRUE(broken.P->Is(0, 0, 0));
    // The data stays 0 as well: with one end missing the whole copy is refused, not just the
    // missing half.
    EXPECT_EQ(broken.GetData(), 0u);
    // Puts the detached point back so that the segment's destructor frees it.
    broken.Q = pQ;

    // The copy of an owning segment owns copies: it outlives its source.
    auto pSource = std::make_unique<MLine>(eLineCreateOwned);
    pSource->SetP(Point2D(5, 6));
    MLine copy(*pSource);
    EXPECT_TRUE(copy.m_bOwnsEnds);
    EXPECT_NE(copy.P, pSource->P);
    pSource.reset();
    EXPECT_TRUE(copy.P->Is(5, 6, 0));

    // The copy constructor follows its source: copying an owning segment duplicates the points,
    // copying this one shares them.
    MLine shared(src.line);
    EXPECT_EQ(shared.P, &src.p);
    EXPECT_FALSE(shared.m_bOwnsEnds);
}

TEST(MLine_Copy, CopyWithACreationModeTakesTheNamedEnds)
{
    Segment src(1, 2, 3, 4);
    src.line.SetSelected(true);
    struct Case {
        ELineCreate eWhich;
        bool bTakesP, bTakesQ;
    };
    const Case cases[] = {
        {eLineCreateP, true, false}, {eLineCreateQ, false, true}, {eLineCreateBoth, true, true},
        {eLineCreateNone, false, false},
    };
    for (const Case& c : cases) {
        // A fresh target in each round, so that ends taken over in an earlier round cannot make a
        // later one pass.
        Segment dst(0, 0, 0, 1);
        EXPECT_FALSE(dst.line.Copy(&src.line, c.eWhich));
        EXPECT_EQ(dst.line.P == &src.p, c.bTakesP) << c.eWhich;
        EXPECT_EQ(dst.line.Q == &src.q, c.bTakesQ) << c.eWhich;
        // The selection is copied in each mode, even with eLineCreateNone, where neither end is
        // taken.
        EXPECT_TRUE(dst.line.IsSelected());
        dst.line.ClearSelected();

        // An owning segment takes the values into its own points and stays their owner.
        MLine owning(eLineCreateOwned);
        owning.Copy(&src.line, c.eWhich);
        EXPECT_TRUE(owning.m_bOwnsEnds);
        // Owned points start at (0, 0), so P is at (1, 2) only if this mode copied it.
        EXPECT_EQ(owning.P->Is(1, 2, 0), c.bTakesP) << c.eWhich;
        EXPECT_EQ(owning.Q->Is(3, 4, 0), c.bTakesQ) << c.eWhich;
        owning.ClearSelected();
    }
    src.line.ClearSelected();

    // Through the element interface: only another segment with other ends is copied.
    Segment dst(0, 0, 0, 1);
    EXPECT_TRUE(dst.line.Copy(static_cast<const Elemt*>(&src.line)));
    EXPECT_EQ(dst.line.P, &src.p);
    // The first call made the ends the same points, so the repeat finds nothing to copy and
    // returns false.
    EXPECT_FALSE(dst.line.Copy(static_cast<const Elemt*>(&src.line)));
    // A point is an element as well, but not a segment, so it is refused.
    Point2D notALine;
    EXPECT_FALSE(dst.line.Copy(static_cast<const Elemt*>(&notALine)));
}

TEST(MLine_Copy, CopyToHandsTheEndsOn)
{
    Segment src(1, 2, 3, 4);
    src.line.SetData(9);
    MLine target;
    src.line.CopyTo(&target);
    EXPECT_EQ(target.P, &src.p);
    EXPECT_EQ(target.Q, &src.q);
    EXPECT_EQ(target.GetData(), 9u);

    MLine owning(eLineCreateOwned);
    src.line.CopyTo(&owning);
    EXPECT_NE(owning.P, &src.p);
    EXPECT_TRUE(owning.Q->Is(3, 4, 0));

    // A segment without ends hands none on.
    MLine empty;
    empty.CopyTo(&target);
    // The target keeps the ends it got from src, rather than having them cleared by the empty
    // source.
    EXPECT_EQ(target.P, &src.p);

    MLine geometry(eLineCreateBoth);
    // This segment does not own its ends, yet CopyAllGeom writes the coordinates into its existing
    // points instead of taking src's. That is why DeleteEnds may free them afterwards.
    geometry.CopyAllGeom(src.line);
    EXPECT_TRUE(geometry.P->Is(1, 2, 0));
    EXPECT_NE(geometry.P, &src.p);
    DeleteEnds(geometry);
}

TEST(MLine_Ends, FindingAndReplacingEnds)
{
    Segment s(0, 0, 2, 0);
    Point2D other(5, 5);
    EXPECT_EQ(s.line.FindEnd(&s.q), 1);
    // FindEnd answers 1 for a foreign point too, so its result does not prove that the point is an
    // end. FindEnd2 gives -1 in that case.
    EXPECT_EQ(s.line.FindEnd(&other), 1);
    EXPECT_EQ(s.line.FindEnd2(&s.p), 0);
    EXPECT_EQ(s.line.FindEnd2(&other), -1);
    EXPECT_EQ(s.line.GetAnotherEnd(&s.p), &s.q);
    // A foreign point yields P, just as Q does; null yields null. GetOtherEnd is the stricter one
    // and returns null for a foreign point.
    EXPECT_EQ(s.line.GetAnotherEnd(&other), &s.p);
    EXPECT_EQ(s.line.GetAnotherEnd(nullptr), nullptr);
    // Starts at 7, which is neither index, so the 0 found afterwards was written by the call. It
    // is the index of the returned end P, not of the point passed in.
    unsigned char nWhich = 7;
    EXPECT_EQ(s.line.GetOtherEnd(&s.q, &nWhich), &s.p);
    EXPECT_EQ(nWhich, 0);
    EXPECT_EQ(s.line.GetOtherEnd(&other, &nWhich), nullptr);
    EXPECT_EQ(nWhich, 0);

    Point2D nearQ(2, 1e-11);
    EXPECT_EQ(s.line.FindEndGeometric(&nearQ), 1);
    // 3 stands for neither end, since 0 and 1 are taken by P and Q.
    EXPECT_EQ(s.line.FindEndGeometric(&other), 3);
    Segment point(1, 1, 1, 1 + 5e-11);
    // The point lies 2e-11 from P and 3e-11 from Q, so both ends match within the tolerance. The
    // answer is P.
    Point2D between(1, 1 + 2e-11);
    EXPECT_EQ(point.line.FindEndGeometric(&between), 0);

    MLine next(&s.q, &other);
    EXPECT_EQ(s.line.GetLinkingConnector(next), &s.q);
    EXPECT_EQ(next.GetLinkingConnector(s.line), &s.q);
    // nearQ lies 1e-11 from s.q but is another object, so no connector is found: linking goes by
    // address, not by position.
    MLine apart(&other, &nearQ);
    EXPECT_EQ(s.line.GetLinkingConnector(apart), nullptr);

    s.line.ReplaceEnd(&s.q, &other);
    EXPECT_EQ(s.line.Q, &other);
    // nearQ is not an end of the segment, so nothing is replaced.
    s.line.ReplaceEnd(&nearQ, &s.q);
    EXPECT_EQ(s.line.Q, &other);
    s.line.SwapEnds();
    EXPECT_EQ(s.line.P, &other);
    s.line.SetEnd(0, &s.p);
    s.line.SetEnd(1, &s.q);
    EXPECT_EQ(s.line.GetEnd2(5), &s.q);

    // Setting by value creates a missing end.
    MLine open;
    open.SetQ(Point2D(4, 4));
    ASSERT_NE(open.Q, nullptr);
    // The second call changes the point made by the first. The segment does not own it, hence the
    // delete at the end.
    open.SetQ(5, 5);
    EXPECT_TRUE(open.Q->Is(5, 5, 0));
    EXPECT_FALSE(open.IsValid());
    delete open.Q;
}

TEST(MLine_Ends, CoincidenceAndValidity)
{
    Segment a(0, 0, 1, 1);
    Segment same(0, 0, 1 + 1e-11, 1);
    // The same ends in the opposite order still coincide, whereas sharing a single end is not
    // enough.
    Segment reversed(1, 1, 0, 0);
    Segment oneEnd(0, 0, 1, 2);
    EXPECT_TRUE(a.line.Coinside(same.line));
    EXPECT_TRUE(a.line.Coinside(reversed.line));
    EXPECT_FALSE(a.line.Coinside(oneEnd.line));

    EXPECT_TRUE(a.line.IsValid());
    EXPECT_TRUE(a.line.IsValidEx());
    MLine loop(&a.p, &a.p);
    EXPECT_FALSE(loop.IsValidEx());
    // 2e306 is still a finite double, whose limit is about 1.8e308, but the segment is refused as
    // too large.
    Segment huge(0, 0, 2e306, 0);
    EXPECT_FALSE(huge.line.IsValid());
    EXPECT_TRUE(Segment(0, 0, 5e-11, 0).line.IsZeroLength());
}

TEST(MLine_Metrics, PointsDirectionsAndNormals)
{
    // From (1, 1) to (4, 5) the steps are 3 and 4, so the length is exactly 5 and the unit
    // direction is (0.6, 0.8).
    Segment s(1, 1, 4, 5);
    EXPECT_EQ(s.line.GetLength(), 5.0);
    // The parameters run from 0 at P to 1 at Q: (0.6 - 0.2) * 5 = 2. Swapping them flips the sign.
    EXPECT_DOUBLE_EQ(s.line.GetLength(0.2, 0.6), 2.0);
    EXPECT_DOUBLE_EQ(s.line.GetLength(0.6, 0.2), -2.0);
    Point2D pt;
    // The parameter may pass the ends: 2.0 gives x = 1 + 2 * 3 = 7 and y = 1 + 2 * 4 = 9.
    s.line.GetPoint(2.0, pt);
    EXPECT_TRUE(pt.Is(7, 9, 0));
    double xy[2];
    s.line.GetPoint(0.5, xy);
    EXPECT_EQ(xy[0], 2.5);
    // The natural parameter is a distance from P: 2.5 of 5 is the midpoint (2.5, 3).
    s.line.GetPointNatural(2.5, pt);
    EXPECT_TRUE(pt.Is(2.5, 3, 1e-15));

    Point2D d;
    EXPECT_TRUE(s.line.GetTangentAt(0.3, d));
    EXPECT_TRUE(d.Is(0.6, 0.8, 1e-15));
    Point2D n;
    EXPECT_TRUE(s.line.GetNormal(n));
    EXPECT_TRUE(n.Is(-0.8, 0.6, 1e-15));
    double raw[2];
    // This overload leaves the left normal at the segment's length, (-4, 3), where the one above
    // scales it to (-0.8, 0.6).
    s.line.GetNormal(0.0, raw);
    EXPECT_EQ(raw[0], -4.0);
    EXPECT_EQ(raw[1], 3.0);
    double right[2];
    EXPECT_TRUE(s.line.GetRightHandNormalNatural(1.0, right));
    EXPECT_NEAR(right[0], 0.8, 1e-15);
    EXPECT_FALSE(s.line.GetNormalNatural(0.0, nullptr));

    Segment tiny(1, 1, 1, 1 + 5e-11);
    // At 5e-11 long the segment has no usable direction, whichever flag is passed, and so no
    // normal either.
    EXPECT_FALSE(tiny.line.GetDir(d, true));
    EXPECT_FALSE(tiny.line.GetDir(d, false));
    EXPECT_FALSE(tiny.line.GetNormal(n));
    EXPECT_FALSE(tiny.line.GetRightHandNormalNatural(0.0, right));
    // On a zero-length segment only s near 0 has a point: P.
    Point2D out(9, 9);
    tiny.line.GetPointNatural(1.0, out);
    EXPECT_TRUE(out.Is(9, 9, 0));
    tiny.line.GetPointNatural(0.0, out);
    EXPECT_TRUE(out.Is(1, 1, 0));
}

TEST(MLine_Metrics, ValuesAlongTheAxes)
{
    Segment slope(0, 1, 2, 2);
    // The line continues past Q: 1 + 0.5 * 4 = 3, although x = 4 lies outside the segment.
    EXPECT_EQ(slope.line.GetValAt(4), 3.0);
    // The second argument names the axis of the given value. With y = 3 the result is x = (3 - 1)
    // / 0.5 = 4.
    EXPECT_EQ(slope.line.GetVal(3, 1), 4.0);
    EXPECT_EQ(slope.line.GetDerivativeAt(0.5), 0.5);
    double equation[2];
    EXPECT_TRUE(slope.line.FindEquation(equation));
    EXPECT_EQ(equation[0], 0.5);
    EXPECT_EQ(equation[1], 1.0);

    // A segment parallel to the y axis has no value at x, no slope and no equation y = a x + b.
    Segment vertical(2, 0, 2 + 1e-11, 5);
    EXPECT_EQ(vertical.line.GetValAt(2), zUndefined);
    EXPECT_EQ(vertical.line.GetDerivativeAt(0.0), zUndefined);
    EXPECT_FALSE(vertical.line.FindEquation(equation));
    // A failed call does not leave the earlier 0.5 behind; the coefficient is set to zUndefined.
    EXPECT_EQ(equation[0], zUndefined);
    // Given y, a steep segment still has an x: 2.5 is halfway up, so half of the 1e-11 offset is
    // added.
    EXPECT_EQ(vertical.line.GetVal(2.5, 1), 2.0 + 5e-12);
    EXPECT_EQ(Segment(0, 3, 5, 3).line.GetVal(1, 1), zUndefined);

    // On a tie the maximum and the minimum are Q's.
    Segment level(1, 7, 4, 7);
    double dOther = 0;
    EXPECT_EQ(level.line.GetMaxVal(1, &dOther), 7.0);
    EXPECT_EQ(dOther, 4.0);
    EXPECT_EQ(level.line.GetMinVal(1, &dOther), 7.0);
    EXPECT_EQ(dOther, 4.0);
    // Along axis 0 the minimum is P's x, and dOther receives the other coordinate of that same
    // end.
    EXPECT_EQ(level.line.GetMinVal(0, &dOther), 1.0);
    EXPECT_EQ(dOther, 7.0);
    EXPECT_EQ(level.line.GetMaxVal(0, nullptr), 4.0);

    RangeR1 range;
    // P has the larger x here, so the projection has to sort the ends to give 2 to 5.
    Segment(5, 0, 2, 1).line.GetProjection(0, range);
    EXPECT_EQ(range.GetMin(), 2.0);
    EXPECT_EQ(range.GetMax(), 5.0);
}

TEST(MLine_Metrics, ConnectorRanges)
{
    Segment s(0, 0, 1, 0);
    Segment next(1, 0, 2, 0);
    RangeMulti range;
    // The range is preset so that the result below comes from the call and not from a fresh range.
    range.SetFullAngle();
    s.line.GetConnectorRange(&next.line, range);
    EXPECT_FALSE(range[1].IsAngular());

    // Q is the connector to the next segment. Marked as not Cartesian, it gives an angular second
    // component, even with no next segment passed.
    s.q.m_bCartesian = false;
    s.line.GetConnectorRange(nullptr, range);
    EXPECT_TRUE(range[1].IsAngular());

    // Starts as 0 to 1, so a full range afterwards shows that the call widened it.
    Range single(0, 1);
    s.line.GetConnectorRange(0, next.line, single);
    EXPECT_TRUE(single.IsFull());
}

}  // namespace
}  // namespace ZQ::test
