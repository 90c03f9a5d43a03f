/*
 * Adds a location, and for oriented items an x direction, to the basic scene item. Each copy runs
 * the base class first and then takes its own field from the source if the source's class has it;
 * GetFrame joins both fields into the frame that maps a place into the item's coordinates.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2DLoc.h"

#include "geometry2d/primitives/Frame2D.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SceneItem2DLoc, SceneItem2D)
IMPLEMENT_DYNAMIC(SceneItem2DOriented, SceneItem2DLoc)

SceneItem2D* SceneItem2DLoc::Replicate()
{
    SceneItem2DLoc* pCopy = new SceneItem2DLoc;
    pCopy->Copy(this);
    return pCopy;
}

void SceneItem2DLoc::Copy(SceneItem2D* pSource)
{
    SceneItem2D::Copy(pSource);
    CopyLocation(pSource);
}

void SceneItem2DLoc::CopyNoSettings(SceneItem2D* pSource)
{
    SceneItem2D::CopyNoSettings(pSource);
    CopyLocation(pSource);
}

void SceneItem2DLoc::CopyLocation(SceneItem2D* pSource)
{
    // Only a source with the text number passes on its location; after copying from any other,
    // this item stays where it was.
    if (!pSource || pSource->GetType() != eTypeText)
        return;
    if (auto* pLoc = dynamic_cast<SceneItem2DLoc*>(pSource))
        m_location = pLoc->m_location;
}

void SceneItem2DLoc::SetLocation(const Point2D& p) { m_location = Zq2d(p.m_x, p.m_y); }

SceneItem2D* SceneItem2DOriented::Replicate()
{
    SceneItem2DOriented* pCopy = new SceneItem2DOriented;
    pCopy->Copy(this);
    return pCopy;
}

void SceneItem2DOriented::Copy(SceneItem2D* pSource)
{
    SceneItem2DLoc::Copy(pSource);
    // Unlike the location, the direction comes from any oriented source whatever its type number,
    // so a copy can turn an item without moving it.
    if (auto* pOriented = dynamic_cast<SceneItem2DOriented*>(pSource))
        m_dirX = pOriented->m_dirX;
}

void SceneItem2DOriented::CopyNoSettings(SceneItem2D* pSource)
{
    SceneItem2DLoc::CopyNoSettings(pSource);
    if (auto* pOriented = dynamic_cast<SceneItem2DOriented*>(pSource))
        m_dirX = pOriented->m_dirX;
}

void SceneItem2DOriented::SetDirX(const Point2D& p) { m_dirX = Zq2d(p.m_x, p.m_y); }

void SceneItem2DOriented::GetFrame(Frame2D& frame) const
{
    frame.m_line.m_origin.Set(m_location.m_x, m_location.m_y);
    frame.m_line.m_dir.Set(m_dirX.m_x, m_dirX.m_y);
}

}  // namespace ZQ
