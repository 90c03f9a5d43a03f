/*
 * Checks the places, which wrap a point, a line, a circle or a rectangle behind a common base and
 * answer whether a point lies in them. The tests create places directly, through the factory or as
 * replicas, and then follow the geometry, the copies and the ownership of the wrapped element.
 * Ownership is the delicate part: a point place may refer to a point of the caller, while a line
 * place takes over the line it is given. The last tests send places to a fake viewer and count the
 * references left on its sections.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "geometry2d/primitives/Frame2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/PlaceCircle.h"
#include "geometry2d/regions/PlaceRectangle.h"
#include "siblings/wqcore32/RangeEx.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/ViewerFakes.h"

namespace ZQ::test {
namespace {

// Places are freed through the base, as the sets and the scene free them.
using PlacePtr = std::unique_ptr<Place>;

// A null pointer ends only this helper, since ASSERT_NE returns from the function it stands in. It
// keeps the next line from reading through null, but the calling test goes on.
void ExpectAt(const Point2D* p, double x, double y)
{
    ASSERT_NE(p, nullptr);
    EXPECT_POINT_NEAR(*p, x, y);
}

TEST(Place_Create, PointAndLinePlacesWithoutElementOtherCodesNull)
{
    const PlacePtr point(Place::Create(Place::eDimPoint));
    ASSERT_NE(Place0D::Get0D(point.get()), nullptr);
    EXPECT_EQ(point->GetElem(), nullptr);
    const PlacePtr line(Place::Create(Place::eDimLine));
    ASSERT_NE(Place1D::Get1D(line.get()), nullptr);
    EXPECT_EQ(line->GetElem(), nullptr);
    // Only the point and line dimensions have a class to create here. Other codes return null, so
    // a caller has to check the result.
    EXPECT_EQ(Place::Create(3), nullptr);
    EXPECT_EQ(Place::Create(Place::eDimNone), nullptr);
}

TEST(Place_Validity, NeedsAnElementThatIsNotFilledMemory)
{
    Place place;
    EXPECT_FALSE(place.IsValid());
    // The buffer takes the place of an element and is aligned for any type. IsValid must see from
    // its bytes that it is no real element.
    alignas(std::max_align_t) unsigned char filled[16];
    std::memset(filled, 0xDD, sizeof filled);
    place.m_pElem = reinterpret_cast<Elemt*>(filled);
    EXPECT_FALSE(place.IsValid());
    // One byte that differs from the fill pattern is enough for the element to be accepted.
    filled[2] = 0xDC;
    EXPECT_TRUE(place.IsValid());

    Point2D p(1, 2);
    EXPECT_TRUE(Place0D(&p).IsValid());
    EXPECT_TRUE(Place1D(eLineElemStraight, 0, 0, 1, 0).IsValid());
}

TEST(Place0D_Geometry, SameWithinTheToleranceOnBothAxes)
{
    // The near point is 5e-11 off on both axes and still counts as the same, while 2e-10 on one
    // axis alone is too far.
    Point2D a(1, 1), near(1 + 5e-11, 1 - 5e-11), far(1 + 2e-10, 1);
    Place0D place(&a), nearPlace(&near), farPlace(&far);
    EXPECT_TRUE(place.IsSameGeom(&nearPlace));
    EXPECT_TRUE(place.IsIncident(&nearPlace));
    EXPECT_TRUE(place.IsIn(near));
    EXPECT_FALSE(place.IsSameGeom(&farPlace));
    EXPECT_FALSE(place.IsIn(far));
    EXPECT_FALSE(place.IsSameGeom(nullptr));
    // The line starts exactly at the point, but a point place is incident only to another point
    // place here.
    Place1D line(eLineElemStraight, 1, 1, 2, 2);
    EXPECT_FALSE(place.IsIncident(&line));

    // Without a point each query returns false instead of reading through null.
    Place0D empty;
    EXPECT_FALSE(empty.IsIn(a));
    EXPECT_FALSE(empty.IsSameGeom(&place));
    Point2D any;
    EXPECT_FALSE(empty.GetAny(any));
    EXPECT_TRUE(place.GetAny(any));
    ExpectAt(&any, 1, 1);
}

TEST(Place0D_Ownership, KeepsTheCallersPointAndFreesItsOwnCopies)
{
    Point2D caller(3, 4);
    {
        // The pointer constructor keeps the caller's point, the reference constructor makes a
        // copy. The three places are freed at the end of this block, and the caller's point must
        // outlive them.
        const PlacePtr referring(new Place0D(&caller));
        EXPECT_EQ(referring->GetElem(), &caller);
        const PlacePtr copying(new Place0D(caller));
        EXPECT_NE(copying->GetElem(), &caller);
        // A replica has its own point even when its source only refers to one, so it does not
        // depend on the caller's point.
        const PlacePtr replica(referring->Replicate());
        EXPECT_NE(replica->GetElem(), &caller);
        ExpectAt(Place0D::Get0D(replica.get())->Pt(), 3, 4);
    }
    // Still the caller's, unchanged.
    ExpectAt(&caller, 3, 4);

    Place0D place;
    Place1D line(eLineElemStraight, 0, 0, 1, 0);
    // Copying from a line place must not put a line element into a point place, so the element
    // stays null.
    place.Copy(&line);
    EXPECT_EQ(place.GetElem(), nullptr);
    // The temporary place is destroyed at the end of this statement. Its own point survives only
    // because DetachElem hands it over, and the unique_ptr then frees it.
    const std::unique_ptr<Elemt> detached(Place0D(caller).DetachElem());
    ExpectAt(static_cast<Point2D*>(detached.get()), 3, 4);
}

TEST(Place1D_Geometry, EndsAreNotInALinePlace)
{
    Place1D line(eLineElemStraight, 0, 0, 4, 0);
    // Both ends are left out, so that a line place and the point places at its ends have no point
    // in common.
    Point2D p(0, 0), q(4, 0), mid(1, 0), beyond(5, 0);
    EXPECT_FALSE(line.IsIn(p));
    EXPECT_FALSE(line.IsIn(q));
    EXPECT_TRUE(line.IsIn(mid));
    EXPECT_FALSE(line.IsIn(beyond));
    Place0D atEnd(&p), inside(&mid);
    EXPECT_FALSE(line.IsIncident(&atEnd));
    EXPECT_TRUE(line.IsIncident(&inside));
    EXPECT_FALSE(line.IsIncident(nullptr));

    Place1D same(eLineElemStraight, 0, 0, 4, 0);
    // Equal ends do not make two line places the same: the comparison is false for them.
    EXPECT_FALSE(line.IsSameGeom(&same));
    Point2D any;
    ASSERT_TRUE(line.GetAny(any));
    // The point returned for a line is its middle, 4 / 2 = 2.
    ExpectAt(&any, 2, 0);
    EXPECT_FALSE(Place1D().GetAny(any));
    EXPECT_FALSE(Place1D().IsIn(mid));
}

TEST(Place1D_Construction, NullLineLeavesNoDimension)
{
    // The cast selects the constructor that takes a line.
    Place1D place(static_cast<MLine*>(nullptr));
    EXPECT_EQ(place.m_nDim, Place::eDimNone);
    // Get1D goes by the dimension as well as the class, so this object is not seen as a line place
    // until Construct sets the dimension.
    EXPECT_EQ(Place1D::Get1D(&place), nullptr);
    place.Construct();
    EXPECT_EQ(Place1D::Get1D(&place), &place);
}

TEST(Place1D_Construction, TypeByteAndLineKind)
{
    EXPECT_EQ(Place1D::ByteToELineElemType(1), eLineElemArc);
    EXPECT_EQ(Place1D::ByteToELineElemType(0), eLineElemStraight);
    // Only 1 stands for an arc. Unknown bytes fall back to a straight line.
    EXPECT_EQ(Place1D::ByteToELineElemType(7), eLineElemStraight);

    Place1D place(eLineElemArc);
    ASSERT_NE(place.Line(), nullptr);
    EXPECT_NE(dynamic_cast<MArc*>(place.Line()), nullptr);
    MLine* pArc = place.Line();
    // Asking for the kind already there keeps the same line object, so pointers to it stay good.
    // Another kind replaces the line.
    place.Create(eLineElemArc);
    EXPECT_EQ(place.Line(), pArc);
    place.Create(eLineElemStraight);
    EXPECT_EQ(dynamic_cast<MArc*>(place.Line()), nullptr);
}

TEST(Place1D_Copies, ReplicaHasItsOwnLineOfTheSameKindAndGeometry)
{
    Place1D place(eLineElemStraight, 1, 2, 3, 4);
    const PlacePtr replica(place.Replicate());
    Place1D* pCopy = Place1D::Get1D(replica.get());
    ASSERT_NE(pCopy, nullptr);
    ASSERT_NE(pCopy->Line(), place.Line());
    ExpectAt(pCopy->Ln().GetP(), 1, 2);
    ExpectAt(pCopy->Ln().GetQ(), 3, 4);
    // Moving an end of the replica must not move the original, which shows that the end points are
    // copied too, not only the line.
    pCopy->SetEnd(0, 9, 9);
    ExpectAt(place.Ln().GetP(), 1, 2);

    Place1D copy(place);
    ExpectAt(copy.Ln().GetQ(), 3, 4);

    // ReplicateLine copies the kind of line but not its position: both ends are new points at (0,
    // 0).
    const std::unique_ptr<MLine> line(place.ReplicateLine());
    ASSERT_NE(line, nullptr);
    ExpectAt(line->GetP(), 0, 0);
    ExpectAt(line->GetQ(), 0, 0);
    // A line does not free its end points, so they need owners of their own here.
    const std::unique_ptr<Point2D> p(line->GetP()), q(line->GetQ());
    EXPECT_EQ(Place1D().ReplicateLine(), nullptr);
}

TEST(Place1D_Edit, SetEndOutOfRangeChangesNothing)
{
    Place1D place(eLineElemStraight, 0, 0, 1, 0);
    place.SetEnd(1, 5, 6);
    ExpectAt(place.Ln().GetQ(), 5, 6);
    // The valid ends are 0 and 1. Index 2 must touch neither of them.
    place.SetEnd(2, 7, 7);
    ExpectAt(place.Ln().GetP(), 0, 0);
    ExpectAt(place.Ln().GetQ(), 5, 6);
}

TEST(Place1D_Edit, ModifyToRangeTrimsToTheNaturalParameters)
{
    Place1D place(eLineElemStraight, 0, 0, 10, 0);
    // The parameter is the length from the start, so 2 to 6 on a line of length 10 along x becomes
    // (2, 0) to (6, 0).
    RangeEx range(2, 6);
    place.ModifyToRangeEx(range);
    ExpectAt(place.Ln().GetP(), 2, 0);
    ExpectAt(place.Ln().GetQ(), 6, 0);
}

TEST(Place1D_Edit, TheParameterRangeIsTheWholeLineWithItsEndMarksCleared)
{
    Place1D place(eLineElemStraight, 0, 0, 3, 4);
    // Range and marks start with values that do not fit the line, so everything must be
    // overwritten. The new range goes from 0 to the length sqrt(3² + 4²) = 5.
    RangeEx range(7, 9);
    range.SetEndMark(0, true);
    range.SetEndMark(1, true);
    place.GetParamRange(range);
    EXPECT_DOUBLE_EQ(range.GetMin(), 0.0);
    EXPECT_DOUBLE_EQ(range.GetMax(), 5.0);
    EXPECT_FALSE(range.IsEndMarked(0));
    EXPECT_FALSE(range.IsEndMarked(1));
}

TEST(Place1D_Edit, SubtractSplitsAtThePointAndBothPiecesFreeCleanly)
{
    const PlacePtr whole(new Place1D(eLineElemStraight, 0, 0, 10, 0));
    Place1D& place = *Place1D::Get1D(whole.get());
    Point2D at(4, 0);
    // The place itself is shortened to the part before the point, and the part after it is
    // returned as a new place that the caller owns.
    const PlacePtr rest(place.Subtract(at));
    Place1D* pRest = Place1D::Get1D(rest.get());
    ASSERT_NE(pRest, nullptr);
    ExpectAt(place.Ln().GetP(), 0, 0);
    ExpectAt(place.Ln().GetQ(), 4, 0);
    // Both pieces hold the same point object at the cut, not two equal ones. It must still be
    // freed exactly once when both places go.
    EXPECT_EQ(pRest->Ln().GetP(), place.Ln().GetQ());
    ExpectAt(pRest->Ln().GetQ(), 10, 0);
    EXPECT_EQ(Place1D().Subtract(at), nullptr);
}

TEST(Place1D_Ownership, FreesTheCallersLineButNotItsEnds)
{
    // The ends are on the stack, so freeing them with the place would be an error. Only the line
    // comes from new.
    Point2D p(0, 0), q(1, 0);
    // Through the base, as the sets free their places; the sanitizers catch a leak or a freed end.
    const PlacePtr place(new Place1D(new MLine(&p, &q)));
    EXPECT_TRUE(place->IsValid());

    Place1D keeper(eLineElemStraight, 0, 0, 1, 0);
    // DetachElem hands over the line together with the ends that the place made for it. The caller
    // must free all three, and the place is left without a line.
    const std::unique_ptr<MLine> line(static_cast<MLine*>(keeper.DetachElem()));
    const std::unique_ptr<Point2D> end0(line->GetP()), end1(line->GetQ());
    EXPECT_EQ(keeper.Line(), nullptr);
}

TEST(PlaceCircle, InsideIsStrictAndLinesMeetingOrInsideIntersect)
{
    PlaceCircle circle;
    circle.m_circle = Circle2D(0, 0, 2);
    Point2D centre(0, 0), onCircle(2, 0), outside(3, 0);
    EXPECT_TRUE(circle.IsIn(centre));
    EXPECT_FALSE(circle.IsIn(onCircle));
    EXPECT_FALSE(circle.IsIn(outside));

    // The second line, from c to d, lies wholly inside and never reaches the circle, yet it counts
    // as an intersection. The third passes at y = 5, beyond the radius 2.
    Point2D a(-3, 0), b(3, 0), c(-0.5, 0.5), d(0.5, 0.5), e(-3, 5), f(3, 5);
    MLine crossing(&a, &b), inside(&c, &d), away(&e, &f);
    EXPECT_TRUE(circle.IsIntersection(&crossing));
    EXPECT_TRUE(circle.IsIntersection(&inside));
    EXPECT_FALSE(circle.IsIntersection(&away));
    EXPECT_FALSE(circle.IsIntersection(nullptr));
}

TEST(PlaceCircle, ToLocalMovesTheCentreAndKeepsTheRadius)
{
    PlaceCircle circle;
    circle.m_circle = Circle2D(5, 3, 2);
    Frame2D frame;
    // The origin of the frame goes to (4, 1), so the centre (5, 3) becomes (5 - 4, 3 - 1) = (1,
    // 2).
    frame.Translate(Point2D(4, 1));
    circle.ToLocal(frame);
    ExpectAt(&circle.m_circle.m_centre, 1, 2);
    EXPECT_EQ(circle.m_circle.m_dRadius, 2);
}

TEST(PlaceRectangle, InsideIsStrictNoLineMeetsItAndFramesDoNotMoveIt)
{
    PlaceRectangle rect;
    rect.m_range = RangeR12D(0, 4, 0, 2);
    Point2D inside(1, 1), onEdge(4, 1), outside(5, 1);
    EXPECT_TRUE(rect.IsIn(inside));
    EXPECT_FALSE(rect.IsIn(onEdge));
    EXPECT_FALSE(rect.IsIn(outside));
    Point2D a(-1, 1), b(5, 1);
    MLine crossing(&a, &b);
    // The line runs right through the rectangle, but unlike the circle this place reports no
    // intersection.
    EXPECT_FALSE(rect.IsIntersection(&crossing));
    Frame2D frame;
    frame.Translate(Point2D(1, 1));
    rect.ToLocal(frame);
    // Had the range moved by (-1, -1), its top would be at y = 1 and the inside point would lie on
    // the edge, so this line would fail.
    EXPECT_TRUE(rect.IsIn(inside));
    EXPECT_FALSE(rect.IsIn(onEdge));
}

TEST(PlaceShapes, ReplicasAreIndependentCopiesOfTheSameClass)
{
    PlaceCircle circle;
    circle.m_circle = Circle2D(1, 1, 3);
    const PlacePtr circleCopy(circle.Replicate());
    auto* pCircle = dynamic_cast<PlaceCircle*>(circleCopy.get());
    ASSERT_NE(pCircle, nullptr);
    EXPECT_EQ(pCircle->m_circle.m_dRadius, 3);
    // Changing the copy must leave the source at radius 3, so the circle is held by value in each.
    pCircle->m_circle.m_dRadius = 7;
    EXPECT_EQ(circle.m_circle.m_dRadius, 3);

    PlaceRectangle rect;
    rect.m_range = RangeR12D(0, 4, 0, 2);
    const PlacePtr rectCopy(rect.Replicate());
    auto* pRect = dynamic_cast<PlaceRectangle*>(rectCopy.get());
    ASSERT_NE(pRect, nullptr);
    Point2D inside(3, 1);
    EXPECT_TRUE(pRect->IsIn(inside));

    // Another class of area place is not copied.
    pRect->Copy(&circle);
    EXPECT_TRUE(pRect->IsIn(inside));
    // The radius 7 set above must survive a copy from the rectangle.
    pCircle->Copy(&rect);
    EXPECT_EQ(pCircle->m_circle.m_dRadius, 7);
}

// Connects a fake viewer to each test, so that dumps go to a recorder and not to a real viewer.
// The names of the sections contain the address of the place, which ties each dump to its object.
class PlaceDump : public ::testing::Test {
protected:
    // This runs after each test body, so every section a test receives must have been released by
    // then.
    void TearDown() override { EXPECT_EQ(m_generator.OutstandingRefs(), 0u) << "a reference on a section leaked"; }

    // Builds the expected name from the same format that the place uses. The format must contain
    // one conversion that fits an address as an unsigned integer.
    static std::string NameOf(const char* pszFormat, const void* pObject)
    {
        char name[64];
        std::snprintf(name, sizeof name, pszFormat, reinterpret_cast<std::uintptr_t>(pObject));
        return name;
    }

    ViewerGenerator m_generator;
    RecordingDebugger m_sink;
    // The connection takes the addresses of the two members above, so it has to be declared after
    // them and is destroyed before them.
    ViewerConnection m_connection{&m_generator, &m_sink};
};

TEST_F(PlaceDump, PointAndLinePlacesShowTheirElementUnderThePlacesName)
{
    Point2D p(1, 2);
    Place0D point(&p);
    point.Dp();
    ASSERT_EQ(m_sink.m_dumped.size(), 1u);
    EXPECT_EQ(m_generator.Last().m_names.back(), NameOf(Place0D::kDumpName, &point));

    Place1D line(eLineElemStraight, 0, 0, 1, 0);
    // CreateDump returns a section with a reference that belongs to the caller, hence the Release
    // below. Dp leaves nothing to release.
    ISection* pSection = line.CreateDump();
    ASSERT_NE(pSection, nullptr);
    EXPECT_EQ(m_generator.Last().m_names.back(), NameOf(Place1D::kDumpName, &line));
    pSection->Release();

    // Without an element there is nothing to show, and no section is made.
    EXPECT_EQ(Place0D().CreateDump(), nullptr);
    EXPECT_EQ(Place1D().CreateDump(), nullptr);
}

}  // namespace
}  // namespace ZQ::test
