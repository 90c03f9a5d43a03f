#pragma once
// The complete drawing style of a 2D scene line, which the scene item fills from its own settings: a line style
// (blue by default) plus how its points are shown.
#include "generation/Generation.h"

#include "geometry2d/primitives/LineStyle.h"

namespace ZQ {

class AFX_EXT_CLASS RenderStyleSceneItem2D : public LineStyle {
public:
    static constexpr float kDefaultPointSize = 8.0f;

    RenderStyleSceneItem2D();
    // Default parts, then Copy: the point colours keep their defaults and the point size stays 8.
    RenderStyleSceneItem2D(RenderStyleSceneItem2D& other);
#if ZQ_LEGACY
    // Every member, the point colours and the point size included.
    RenderStyleSceneItem2D& operator=(const RenderStyleSceneItem2D& other);
#else
    RenderStyleSceneItem2D& operator=(const RenderStyleSceneItem2D&) = delete;
#endif

    // LineStyle::Copy, then the line colour and width, the show-points, points-selected and render flags; the
    // point colour, point size and selected point colour stay this style's own.
    void Copy(RenderStyleSceneItem2D& other);
    using LineStyle::Copy;

    Color m_colorPoint;
    float m_fPointSize = kDefaultPointSize;
    bool m_bShowPoints = true;
    bool m_bPointsSelected = true;
    Color m_colorPointSelected;
    bool m_bRender = false;
};

}  // namespace ZQ
