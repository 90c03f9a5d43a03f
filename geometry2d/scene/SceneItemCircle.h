#pragma once
// A circle of a 2D scene about its location, drawn as a closed polygon of kSegments lines in the device
// context's current pen; while the render context shows radii, a leader towards the middle of the scene carries
// the radius as a whole number.
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2DLoc.h"

namespace ZQ {

class Circle2D;

class AFX_EXT_CLASS SceneItemCircle : public SceneItem2DLoc {
    DECLARE_DYNAMIC(SceneItemCircle)
public:
    static constexpr int kSegments = 40;
    // A smaller radius draws nothing of the circle itself (10^4 x 1e-10).
    static constexpr double kMinRadius = 1e-6;
    // The leader ends this many radii from the centre.
    static constexpr double kLeaderLength = 1.47;
    // The leader's direction components are +-cos(pi/4).
    static constexpr double kLeaderSlope = 0.70710678118654757;
    // The circle's centre counts as beyond the scene's centre along an axis unless the scene's centre exceeds it
    // by more than this.
    static constexpr double kCentreTolerance = 1e-10;

    // Radius 1 about the origin.
    SceneItemCircle();
    explicit SceneItemCircle(double dRadius);
    explicit SceneItemCircle(const Circle2D& circle);

    SceneItem2D* Replicate() override;
    // The located Copy, then the radius when the source is a circle item (type 3).
    void Copy(SceneItem2D* pSource) override;
    // Includes the circle's box into the given one.
    void GetBoundingRectangle(RangeR12D& box) override;
    // A hidden circle draws only its sub-items.
    void Draw(RC2D* pRC) override;

    // Centre and radius of the circle.
    void Copy(const Circle2D& circle);
    // A circle item whose centre and radius agree with this one's within the tolerance.
    bool IsSameGeometry(SceneItem2D* pOther, double dTolerance) const;
    double GetRadius() const { return m_dRadius; }
    void SetRadius(double dRadius) { m_dRadius = dRadius; }

protected:
    double m_dRadius = 1.0;

private:
    void DrawRadius(RC2D* pRC);
};

}  // namespace ZQ
