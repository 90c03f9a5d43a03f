#include "shared/Generation.h"

#include <gtest/gtest.h>

#include <memory>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Set1D.h"

namespace ZQ::test {
namespace {

// A caller's segment (0,0)-(10,0) with its own ends, and a caller's point at its middle; the set only refers
// to them, so the sanitizer sees a double free if a set ever frees them.
struct Set1DFixture : ::testing::Test {
    Point2D p{0, 0};
    Point2D q{10, 0};
    MLine line{&p, &q};
    Point2D mid{5, 0};
};

using Set_Elements = Set1DFixture;

TEST_F(Set_Elements, PlacesReferToTheCallersElementsWhichOutliveTheSet)
{
    {
        Set1D set;
        CPtrList points;
        points.AddTail(&mid);
        points.AddTail(&p);
        CPtrList lines;
        lines.AddTail(&line);
        set.AddElements(Place::eDimPoint, points);
        set.AddElements(Place::eDimLine, lines);
        set.AddElements(Place::eDimArea, lines);
        ASSERT_EQ(set.GetCount(), 3);
        EXPECT_EQ(set.GetAt(set.GetHeadPosition())->GetElem(), &mid);
        EXPECT_EQ(set.GetTail()->GetElem(), &line);
        set.Clear();
        set.AddLine(&line);
        set.AddPoint(&q);
        set.AddLine(nullptr);
        set.AddPoint(nullptr);
        EXPECT_EQ(set.GetCount(), 2);
    }
    EXPECT_EQ(line.GetP(), &p);
    EXPECT_DOUBLE_EQ(q.m_x, 10);
}

TEST_F(Set_Elements, CountsAndFindsPlacesByDimension)
{
    Set1D set;
    set.AddLine(&line);
    set.AddPoint(&mid);
    set.AddPoint(&q);
    set.AddTail(new Place1D(eLineElemStraight, 0, 1, 10, 1));

    EXPECT_EQ(set.GetPlaceCount(Place::eDimPoint), 2);
    EXPECT_EQ(set.GetPlaceCount(Place::eDimLine), 2);
    EXPECT_EQ(set.GetPlaceCount(Place::eDimArea), 0);

    // A line place holds only its interior: its ends are found as point places or not at all.
    Point2D atP(0, 0);
    EXPECT_EQ(set.FindPlaceGeom(atP, Place::eDimLine), nullptr);
    EXPECT_EQ(set.FindPlaceGeom(atP, Place::eDimArea), nullptr);
    Point2D atQ(10, 0);
    EXPECT_EQ(set.GetAt(set.FindPlaceGeom(atQ, Place::eDimArea))->GetElem(), &q);
    // Any dimension above lines takes the first place that contains the point, here the line before the point.
    Point2D atMid(5, 0);
    EXPECT_EQ(set.GetAt(set.FindPlaceGeom(atMid, Place::eDimArea))->GetElem(), &line);
    EXPECT_EQ(set.GetAt(set.FindPlaceGeom(atMid, Place::eDimPoint))->GetElem(), &mid);
    Point2D onUpper(3, 1);
    EXPECT_EQ(set.FindPlaceGeom(onUpper, Place::eDimLine), set.GetTailPosition());
}

using Set_Data = Set1DFixture;

TEST_F(Set_Data, PushSavesAndClearsTheWordsPopRestoresThem)
{
    Set1D set;
    set.AddPoint(&p);
    set.AddLine(&line);
    set.AddPoint(&q);
    p.SetData(7);
    q.SetData(9);
    line.SetData(11);

    const Set::DataWords words = set.PushData(Place::eDimPoint, true);
    EXPECT_EQ(words, (Set::DataWords{7, 9}));
    EXPECT_EQ(p.GetData(), 0u);
    EXPECT_EQ(q.GetData(), 0u);
    EXPECT_EQ(line.GetData(), 11u);
    EXPECT_TRUE(set.PushData(Place::eDimArea, true).empty());

    EXPECT_TRUE(set.PopData(Place::eDimPoint, words));
    EXPECT_EQ(p.GetData(), 7u);
    EXPECT_EQ(q.GetData(), 9u);
}

TEST_F(Set_Data, PopOfAListOfAnotherLengthChangesNothing)
{
    Set1D set;
    set.AddPoint(&p);
    set.AddPoint(&q);
    p.SetData(1);
    q.SetData(2);
    EXPECT_FALSE(set.PopData(Place::eDimPoint, {5}));
    EXPECT_FALSE(set.PopData(Place::eDimPoint, {5, 6, 7}));
    EXPECT_FALSE(set.PopData(Place::eDimArea, {}));
    EXPECT_EQ(p.GetData(), 1u);
    EXPECT_EQ(q.GetData(), 2u);
}

using Set1D_Intersect = Set1DFixture;

TEST_F(Set1D_Intersect, KeepsNewCopiesOfThePointsIncidentWithThePlace)
{
    Point2D off(5, 1);
    Set1D set;
    set.AddLine(&line);
    set.AddPoint(&mid);
    set.AddPoint(&off);
    set.AddPoint(&p);

    Place0D cut(&mid);
    set.Intersect(&cut);
    // The line holds the point inside it, the point place at the same spot is the same; the others go.
    ASSERT_EQ(set.GetCount(), 2);
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        Place0D* pPoint = Place0D::Get0D(set.GetNext(pos));
        ASSERT_NE(pPoint, nullptr);
        EXPECT_NE(pPoint->Pt(), &mid);
        EXPECT_TRUE(pPoint->P().IsSame(&mid, Place::kTolerance));
    }
}

TEST_F(Set1D_Intersect, LinePlaceAtAPointOutsideItsInteriorLeavesNothing)
{
    Set1D set;
    set.AddLine(&line);
    Place0D atEnd(&q);
    set.Intersect(&atEnd);
    EXPECT_TRUE(set.IsEmpty());
}

TEST(Set1D_Subtract, APointIsConsumedOnlyByAPointPlaceAtTheSameSpot)
{
    Point2D a(1, 1);
    Point2D same(1, 1 + 5e-11);
    Point2D other(2, 1);
    Set1D set;
    Place0D place(&a);
    Place0D onIt(&same);
    Place0D elsewhere(&other);
    EXPECT_FALSE(set.SubtractSubPlace(&place, &onIt));
    EXPECT_TRUE(set.SubtractSubPlace(&place, &elsewhere));
    EXPECT_TRUE(set.IsEmpty());
}

TEST(Set1D_Subtract, APointInsideALineBreaksItIntoTwoPlacesSharingThePoint)
{
    Set1D set;
    auto* pLine = new Place1D(eLineElemStraight, 0, 0, 10, 0);
    set.AddTail(pLine);
    Point2D inside(4, 0);
    Place0D cut(&inside);

    EXPECT_TRUE(set.SubtractSubPlace(pLine, &cut));
    ASSERT_EQ(set.GetCount(), 2);
    Place1D* pRest = Place1D::Get1D(set.GetTail());
    ASSERT_NE(pRest, nullptr);
    EXPECT_EQ(pLine->Ln().GetQ(), pRest->Ln().GetP());
    EXPECT_DOUBLE_EQ(pLine->Ln().GetQ()->m_x, 4);
    EXPECT_DOUBLE_EQ(pRest->Ln().GetQ()->m_x, 10);

    // A point at an end is not inside the line: nothing to cut.
    Point2D end(0, 0);
    Place0D atEnd(&end);
    EXPECT_TRUE(set.SubtractSubPlace(pLine, &atEnd));
    EXPECT_EQ(set.GetCount(), 2);
}

using Set1D_Check = Set1DFixture;

TEST_F(Set1D_Check, LineEndsMustBeThePointObjectsOfCoincidentPointPlaces)
{
    Set1D set;
    set.AddLine(&line);
    set.AddPoint(&p);
    EXPECT_TRUE(set.IsValid());
    EXPECT_TRUE(set.IsValidEx());

    Point2D twin(10, 0);
    set.AddPoint(&twin);
    EXPECT_FALSE(set.IsValidEx());

    set.AddTail(new Place0D());
    EXPECT_FALSE(set.IsValid());
}

TEST_F(Set1D_Check, ListsElementsByAttributeAndPlacesByDimension)
{
    Set1D set;
    set.AddPoint(&p);
    set.AddLine(&line);
    set.AddPoint(&q);
    set.AddTail(new Place0D());
    q.SetSelected(true);

    CPtrList all;
    set.ListElements(Place::eDimPoint, all);
    ASSERT_EQ(all.GetCount(), 2);
    EXPECT_EQ(all.GetHead(), &p);

    CPtrList selected;
    set.ListElements(Place::eDimPoint, Elemt::eBoolSelected, true, selected);
    ASSERT_EQ(selected.GetCount(), 1);
    EXPECT_EQ(selected.GetHead(), &q);

    CPtrList none;
    set.ListElements(Place::eDimArea, none);
    EXPECT_TRUE(none.IsEmpty());

    CPtrList places;
    set.ListPlaces(Place::eDimPoint, places);
    EXPECT_EQ(places.GetCount(), 3);
}

}  // namespace
}  // namespace ZQ::test
