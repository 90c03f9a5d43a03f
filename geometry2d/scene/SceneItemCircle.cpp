/*
 * Draws a circle as a chain of straight lines, with an optional leader that carries the radius,
 * and also boxes, compares and copies circles. The centre is the inherited location and only the
 * radius is kept here, so these operations all work from the same two values. Draw calls
 * DrawRadius after its own checks, and DrawRadius relies on them for a context that is not null.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItemCircle.h"

#include <cmath>
#include <numbers>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/scene/RC2D.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SceneItemCircle, SceneItem2DLoc)

SceneItemCircle::SceneItemCircle() : SceneItem2DLoc(eTypeCircle) {}

SceneItemCircle::SceneItemCircle(double dRadius) : SceneItem2DLoc(eTypeCircle), m_dRadius(dRadius) {}

SceneItemCircle::SceneItemCircle(const Circle2D& circle) : SceneItem2DLoc(eTypeCircle) { Copy(circle); }

SceneItem2D* SceneItemCircle::Replicate()
{
    SceneItemCircle* pCopy = new SceneItemCircle;
    pCopy->Copy(this);
    return pCopy;
}

void SceneItemCircle::Copy(SceneItem2D* pSource)
{
    SceneItem2DLoc::Copy(pSource);
    if (!pSource || pSource->GetType() != eTypeCircle)
        return;
    if (auto* pCircle = dynamic_cast<SceneItemCircle*>(pSource))
        m_dRadius = pCircle->m_dRadius;
}

void SceneItemCircle::Copy(const Circle2D& circle)
{
    m_location = Zq2d(circle.m_centre.m_x, circle.m_centre.m_y);
    m_dRadius = circle.m_dRadius;
}

void SceneItemCircle::GetBoundingRectangle(RangeR12D& box)
{
    RangeR12D circle;
    // Centre x 5 with radius 2 gives 3 to 7.
    circle[0].Set(m_location.m_x - m_dRadius, m_location.m_x + m_dRadius);
    circle[1].Set(m_location.m_y - m_dRadius, m_location.m_y + m_dRadius);
    box.Include(circle);
}

bool SceneItemCircle::IsSameGeometry(SceneItem2D* pOther, double dTolerance) const
{
    if (!pOther || pOther->GetType() != eTypeCircle)
        return false;
    const auto* pCircle = dynamic_cast<const SceneItemCircle*>(pOther);
    // The limit is inclusive: radii that differ by exactly the tolerance still agree.
    return pCircle && m_location.IsSameGeom(&pCircle->m_location, dTolerance) &&
           std::abs(m_dRadius - pCircle->m_dRadius) <= dTolerance;
}

void SceneItemCircle::Draw(RC2D* pRC)
{
    if (m_bVisible && pRC && m_dRadius >= kMinRadius) {
        const double cx = m_location.m_x, cy = m_location.m_y;
        // With 40 segments a step is 9 degrees, so i = 10 is the point straight along y from the
        // centre.
        const double dStep = 2.0 * std::numbers::pi / kSegments;
        pRC->MoveTo(cx + m_dRadius, cy);
        // Angle 0 is already set by MoveTo; the last step reaches 360 degrees and closes the
        // polygon there.
        for (int i = 1; i <= kSegments; ++i)
            pRC->LineTo(cx + m_dRadius * std::cos(i * dStep), cy + m_dRadius * std::sin(i * dStep));
        if (pRC->m_bShowRadii)
            DrawRadius(pRC);
    }
    DrawSubItems(pRC);
}

void SceneItemCircle::DrawRadius(RC2D* pRC)
{
    const double cx = m_location.m_x, cy = m_location.m_y;
    // Each axis chooses its own sign: a circle at (0, 0) in a scene centred at (10, -5) gets a
    // positive dx and a negative dy.
    const double dx = pRC->m_rSceneBounds[0].GetCenter() > cx + kCentreTolerance ? kLeaderSlope : -kLeaderSlope;
    const double dy = pRC->m_rSceneBounds[1].GetCenter() > cy + kCentreTolerance ? kLeaderSlope : -kLeaderSlope;
    const double qx = cx + kLeaderLength * m_dRadius * dx;
    const double qy = cy + kLeaderLength * m_dRadius * dy;
    pRC->MoveTo(cx, cy);
    pRC->LineTo(qx, qy);

    CString strRadius;
    // The cast drops the fraction, so 7.9 is shown as 7.
    strRadius.Format("%d", static_cast<int>(m_dRadius));
    double extent[2] = {0.0, 0.0};
    pRC->GetTextExtent(strRadius, extent);
    double w = extent[0];
    const double h = extent[1];
    // A leader to the left has its line under the text run on leftwards; the text then starts at
    // that line's far end, qx + w.
    if (dx < 0.0)
        w = -w;
    pRC->LineTo(qx + w, qy);
    const double g = pRC->GDItoVDVect(pRC->DotsOf(pRC->GetLineWidth() + 1), 1);
    pRC->TextOutA(dx < 0.0 ? qx + w : qx, qy + h + g, strRadius);
}

}  // namespace ZQ
