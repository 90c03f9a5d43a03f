/*
 * Copies a point array into a drawable set of float points with one style and, if the geometry has
 * them, one colour per point. The triangulator's own geometry supplies points and colours, while
 * the entity passed in supplies only the appearance. Colours match points by index, and
 * PointSetData looks one up only when both its flag and its list are there.
 */
#include "generation/Generation.h"

#include "mesher/curves/PointSetTriangulator.h"

#include <stdexcept>

#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/StyleBase.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/PointArrayGeometry.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(PointSetTriangulator, Triangulator)

PointSetData::~PointSetData() = default;

void PointSetData::Clear()
{
    m_points.clear();
    if (m_pColors)
        m_pColors->clear();
}

PointListF* PointSetData::GetColors(bool bCreate)
{
    if (!m_pColors && bCreate)
        m_pColors = std::make_unique<PointListF>();
    return m_pColors.get();
}

bool PointSetData::GetPointColor(int i, Color& c) const
{
    if (!m_bColorPerPoint || !m_pColors)
        return false;
    // The limit is the length of the colour list, not the number of points.
    if (i < 0 || static_cast<size_t>(i) >= m_pColors->size())
        throw std::out_of_range(CurveSamplingLinkedStrip::kMsgBadSubscript);
    const F3d& f = (*m_pColors)[static_cast<size_t>(i)];
    c.SetColor(f[0], f[1], f[2]);
    return true;
}

PointSetTriangulation::PointSetTriangulation() : Triangulation(eDimPoints) {}

PointSetTriangulation::~PointSetTriangulation() = default;

void PointSetTriangulation::Clear()
{
    m_points.clear();
    if (m_pColors)
        m_pColors->clear();
}

PointListF& PointSetTriangulation::ResetColors()
{
    // Unlike Clear, this destroys the old list, so pointers taken from GetColors before are dead.
    m_pColors = std::make_unique<PointListF>();
    return *m_pColors;
}

Triangulation* PointSetTriangulator::CreateTriangulation(Entity* pEntity)
{
    auto* pGeometry = dynamic_cast<PointArrayGeometry*>(m_pGeometry);
    if (!pGeometry || !pEntity)
        return nullptr;
    auto* pResult = new PointSetTriangulation;
    const int n = pGeometry->GetPointCount();
    pResult->GetPoints().reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        pResult->GetPoints().push_back(F3d::From(pGeometry->GetPointRef(i)));
    // Made in any case, so the result has a style even when the entity has no appearance.
    auto pStyle = std::make_shared<StyleBase>();
    pStyle->SetByVal();
    if (Appearance* pAppearance = pEntity->GetAppearance(true))
        pStyle->Copy(*pAppearance);
    pResult->SetStyle(std::move(pStyle));
    const bool bColors = pGeometry->GetColorPerVtxFlag();
    pResult->SetColorPerPoint(bColors);
    if (bColors) {
        // Filled with exactly n entries, in step with the points above.
        PointListF& colors = pResult->ResetColors();
        colors.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            Color c;
            pGeometry->GetPointColor(i, c);
            colors.push_back(F3d::From(c));
        }
    }
    return pResult;
}

}  // namespace ZQ
