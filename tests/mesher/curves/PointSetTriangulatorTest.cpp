/*
 * Covers the conversion of a point array into a drawable point set, and the colour rules of the
 * data it is stored in. Geometry and appearance are set on an entity, the triangulator reads both,
 * and the tests inspect the resulting points, colour list and style. Per-point colours depend on
 * two things together, a list and a flag, so the tests vary them separately.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/StyleBase.h"
#include "mesher/curves/PointSetTriangulator.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/PointArrayGeometry.h"

namespace ZQ {
namespace {

// Gives null both when nothing is created and when the result has another type. The caller owns
// the result and wraps it in a unique_ptr.
PointSetTriangulation* Triangulate(PointSetTriangulator& tri, Entity& entity)
{
    return dynamic_cast<PointSetTriangulation*>(tri.CreateTriangulation(&entity));
}

TEST(PointSetTriangulator, CopiesPointsColoursAndAppearance)
{
    auto* pGeometry = new PointArrayGeometry;
    const Color red(1.0f, 0.0f, 0.0f), green(0.0f, 1.0f, 0.0f);
    pGeometry->AddPoint(SMat(1, 2, 3), &red);
    pGeometry->AddPoint(SMat(-1.5, 0, 1e6), &green);
    // Added without a colour, yet it must still take a slot in the list, as black, or later
    // colours would shift to the wrong points.
    pGeometry->AddPoint(SMat(0, 0, 0));
    pGeometry->SetColorPerVtxFlag(true);
    Entity entity(pGeometry);
    Appearance* pApp = entity.GetOwnAppearance(true);
    // Differs from every point colour, so a style filled from the points instead of the appearance
    // would be noticed.
    pApp->SetColor(0.2f, 0.4f, 0.6f, 1.0f);
    pApp->SetWidthF(5.0f);

    PointSetTriangulator tri(pGeometry);
    std::unique_ptr<PointSetTriangulation> t(Triangulate(tri, entity));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetDim(), Triangulation::eDimPoints);
    EXPECT_EQ(t->GetAppearance(), nullptr);
    ASSERT_EQ(t->GetPoints().size(), 3u);
    // Both -1.5 and 1e6 are exact as floats, so plain equality holds after the conversion from
    // double.
    EXPECT_EQ(t->GetPoints()[1], F3d(-1.5f, 0.0f, 1e6f));
    // One colour per point, in order.
    ASSERT_TRUE(t->IsColorPerPoint());
    ASSERT_NE(t->GetColors(), nullptr);
    ASSERT_EQ(t->GetColors()->size(), 3u);
    EXPECT_EQ((*t->GetColors())[0], F3d(1.0f, 0.0f, 0.0f));
    EXPECT_EQ((*t->GetColors())[1], F3d(0.0f, 1.0f, 0.0f));
    EXPECT_EQ((*t->GetColors())[2], F3d(0.0f, 0.0f, 0.0f));
    // The style copies the entity's appearance and lives by value.
    StyleBase* pStyle = t->GetStyle();
    ASSERT_NE(pStyle, nullptr);
    EXPECT_TRUE(pStyle->IsByVal());
    EXPECT_TRUE(pStyle->m_color.IsEqual(0.2f, 0.4f, 0.6f));
    EXPECT_FLOAT_EQ(pStyle->GetWidth(), 5.0f);
}

TEST(PointSetTriangulator, EmptyOrUncolouredSetsAndMissingInputs)
{
    auto* pGeometry = new PointArrayGeometry;
    Entity entity(pGeometry);
    PointSetTriangulator tri(pGeometry);
    {  // No points: no points, a style, no colours.
        std::unique_ptr<PointSetTriangulation> t(Triangulate(tri, entity));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->GetPoints().empty());
        EXPECT_NE(t->GetStyle(), nullptr);
        EXPECT_EQ(t->GetColors(), nullptr);
    }
    // The same triangulator is used again after this, so the new point shows up only if each call
    // reads the geometry afresh.
    pGeometry->AddPoint(SMat(1, 1, 1));
    {  // Colours off: none made.
        std::unique_ptr<PointSetTriangulation> t(Triangulate(tri, entity));
        EXPECT_EQ(t->GetPoints().size(), 1u);
        EXPECT_FALSE(t->IsColorPerPoint());
        EXPECT_EQ(t->GetColors(), nullptr);
    }
    EXPECT_EQ(tri.CreateTriangulation(nullptr), nullptr);
    // The entity is valid here; what is lacking is a geometry in the triangulator itself.
    EXPECT_EQ(PointSetTriangulator().CreateTriangulation(&entity), nullptr);
}

TEST(PointSetData, PointColourOnlyWhileColoursAreOn)
{
    PointSetData data;
    data.GetPoints().push_back(F3d(1.0f, 2.0f, 3.0f));
    // Grey is a marker: it has to survive the refused calls unchanged.
    Color c(0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(data.GetPointColor(0, c));  // off, no list
    data.GetColors(true)->push_back(F3d(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(data.GetPointColor(0, c));  // a list, but off
    EXPECT_TRUE(c.IsEqual(0.5f, 0.5f, 0.5f));
    data.SetColorPerPoint(true);
    EXPECT_TRUE(data.GetPointColor(0, c));
    EXPECT_TRUE(c.IsEqual(0.0f, 0.0f, 1.0f));
    // The list has one entry, so index 1 is out of range. With colours on that is an exception,
    // not a false return.
    EXPECT_THROW(data.GetPointColor(1, c), std::out_of_range);
    // Clear empties both lists but keeps the colour list object.
    data.Clear();
    EXPECT_TRUE(data.GetPoints().empty());
    // Passing false asks for the list without creating one, so a non-null answer shows that the
    // old object was kept.
    ASSERT_NE(data.GetColors(false), nullptr);
    EXPECT_TRUE(data.GetColors(false)->empty());
}

}  // namespace
}  // namespace ZQ
