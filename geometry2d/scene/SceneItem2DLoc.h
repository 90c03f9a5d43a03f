#pragma once
// Scene items placed in the plane: SceneItem2DLoc has a location, SceneItem2DOriented adds the direction of its
// x axis; together they make the item's frame, in which an oriented item's geometry is given.
#include "generation/Generation.h"

#include "geometry2d/base/Zq2d.h"
#include "geometry2d/scene/SceneItem2D.h"

namespace ZQ {

class Frame2D;
class Point2D;

class AFX_EXT_CLASS SceneItem2DLoc : public SceneItem2D {
    DECLARE_DYNAMIC(SceneItem2DLoc)
public:
    SceneItem2DLoc() = default;

    SceneItem2D* Replicate() override;
    // The base Copy, then the location when the source is a text item (type 2).
    void Copy(SceneItem2D* pSource) override;
    void CopyNoSettings(SceneItem2D* pSource) override;

    void SetLocation(const Point2D& p);
    void SetLocation(double x, double y) { m_location = Zq2d(x, y); }
    const Zq2d& GetLocation() const { return m_location; }

protected:
    explicit SceneItem2DLoc(EType eType) : SceneItem2D(eType) {}
    // The source's location when its type is text and it is a located item.
    void CopyLocation(SceneItem2D* pSource);

    Zq2d m_location{0.0, 0.0};
};

class AFX_EXT_CLASS SceneItem2DOriented : public SceneItem2DLoc {
    DECLARE_DYNAMIC(SceneItem2DOriented)
public:
    SceneItem2DOriented() = default;

    SceneItem2D* Replicate() override;
    // The located Copy, then the direction when the source is an oriented item (line items included).
    void Copy(SceneItem2D* pSource) override;
    void CopyNoSettings(SceneItem2D* pSource) override;

    // Not normalised.
    void SetDirX(const Point2D& p);
    const Zq2d& GetDirX() const { return m_dirX; }
    // Origin at the location, x axis along the direction.
    void GetFrame(Frame2D& frame) const;

protected:
    explicit SceneItem2DOriented(EType eType) : SceneItem2DLoc(eType) {}

    Zq2d m_dirX{1.0, 0.0};
};

}  // namespace ZQ
