/*
 * Starts a scene line's style as blue and copies one style onto another; the copying constructor
 * runs the default one first, so Copy starts from a built style.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/RenderStyleSceneItem2D.h"

namespace ZQ {

RenderStyleSceneItem2D::RenderStyleSceneItem2D() { m_color = colorBlue; }

RenderStyleSceneItem2D::RenderStyleSceneItem2D(RenderStyleSceneItem2D& other) : RenderStyleSceneItem2D()
{
    Copy(other);
}

void RenderStyleSceneItem2D::Copy(RenderStyleSceneItem2D& other)
{
    LineStyle::Copy(other);
    // Assigned after the base copy, so these values stand whatever it did.
    m_color = other.m_color;
    m_fWidth = other.m_fWidth;
    m_bShowPoints = other.m_bShowPoints;
    m_bPointsSelected = other.m_bPointsSelected;
    m_bRender = other.m_bRender;
}

}  // namespace ZQ
