#pragma once
// A line network shown in a 2D scene. The item keeps its own network by value and draws either it or a working
// copy broken at a range (Break); bounds, emptiness, validity, modification and distances always answer for the
// own network. The network's vertices are annotated with their angles in whole degrees, as generated text
// sub-items on the annotation layer, compiled at the first draw on a context that shows annotations; the
// network's isolated strips can be drawn as smooth interpolated curves.
//
// Ownership: the own network is a member; the working copy and the list of isolated strips (which refer to the
// own network's lines) are the item's and go with it.
#include "generation/Generation.h"

#include <memory>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/SceneItem2D.h"

namespace ZQ {

class MLineStrip;
class Point2D;
class RangeR1;
class StripPosn;

class AFX_EXT_CLASS SceneItem2DNetwork : public SceneItem2D {
    DECLARE_DYNAMIC(SceneItem2DNetwork)
public:
    // Angles beyond a full turn mean no pair of lines at the vertex.
    static constexpr double kFullTurn = 6.28318530717958;
    static constexpr double kDegreesPerRadian = 57.29577951308238;
    // Straight-through and right-angle vertices within this (radians) get no annotation.
    static constexpr double kAngleTolerance = 1e-10;
    // Angles below this many degrees get no annotation.
    static constexpr double kMinAnnotatedDegrees = 0.01;
    // The gap around an annotation's text, in pixels.
    static constexpr int kAnnotationGapPixels = 2;
    // Interpolated drawing steps this far (geometric units) along a strip, at resolutions above kMinResolution.
    static constexpr double kInterpolationStep = 0.2;
    static constexpr double kMinResolution = 0.001;
    static constexpr INT_PTR kStripListBlockSize = 10;

    SceneItem2DNetwork();
    SceneItem2DNetwork(const SceneItem2DNetwork&) = delete;
    SceneItem2DNetwork& operator=(const SceneItem2DNetwork&) = delete;
    ~SceneItem2DNetwork() override;

    // --- Virtual operations ---

    // The own network has neither lines nor points.
    bool IsEmpty() const override;
    // The own network's bounds.
    void GetBoundingRectangle(RangeR12D& box) override;
    // Drops the working copy (the own network is drawn again) and the isolated strips.
    void ResetDerivedAttributes() override;
    SceneItem2D* Replicate() override;
    // The base Copy; from a network item also its own network, its working copy (or none), the interpolated
    // flag and, when it has them, the isolated strips.
    void Copy(SceneItem2D* pSource) override;
    // The next draw compiles the angle annotations again.
    void Reset() override;
    // When visible: compiles the annotations if due, then draws the drawn network (interpolated when set) in the
    // item's colour. The sub-items are drawn in every case, so the annotations follow the network.
    void Draw(RC2D* pRC) override;
    // Stamps the own network's points and lines.
    void SetModifiedNow() override;

    // --- The network ---

    NetworkMLine& GetNetwork() { return m_network; }
    const NetworkMLine& GetNetwork() const { return m_network; }
    // The own network or the working copy.
    NetworkMLine* GetDrawnNetwork() const { return m_pDrawn; }
    // The working copy starts again from the own network (which is never broken) and is broken at the range.
    bool Break(BYTE nAxis, const RangeR1& range, double dTolerance);
    bool IsModified(DWORD t) const { return m_network.IsModified(t); }
#if ZQ_LEGACY
    // The own network's flags: a line's set, else a point's.
    bool IsModified() const override;
    // The flag of every line and point of the own network.
    void SetModified(bool bModified) override;
#endif
    using SceneItem2D::IsModified;
    bool IsValid() const { return m_network.IsValidEx(); }

    // --- Annotations ---

    // Compiles the annotations unless they are or the context shows none.
    void InitEx(RC2D* pRC);
    // Replaces the generated sub-items by a text per vertex of the drawn network that is neither straight, a
    // right angle nor (to the nearest degree) 0 or 90 degrees, fitted into the corner it annotates. The offset
    // is not used.
    void CompileAngles(RC2D* pRC, const Point2D* pOffset = nullptr);
    bool IsAnnotationsCompiled() const { return m_bAnnotationsCompiled; }

    // --- Interpolated drawing ---

    // Also on every sub-item that is a network item.
    void SetInterpolated(bool bOn);
    bool IsInterpolated() const { return m_bInterpolated; }
    // The own network's isolated strips, made again.
    void CompileIsolatedStrips();
    const CPtrList* GetIsolatedStrips() const { return m_pStrips.get(); }
    void DrawInterpolated(RC2D* pRC);
    void DrawInterpolated(RC2D* pRC, MLineStrip* pStrip, double dResolution);
    // The point of the degree-2 curve through the element at the position and its neighbour; false, out left
    // as it is, without an element or a neighbour.
    bool GetInterpPointAt(StripPosn& pos, Point2D& out) const { return GetInterpPointAtDeg2(pos, out); }
    bool GetInterpPointAtDeg2(StripPosn& pos, Point2D& out) const;

private:
    void DropWorkingCopy();
    void DropIsolatedStrips();
    // A working copy of the network, refilled when one exists; it becomes the drawn network.
    void SetWorkingCopy(const NetworkMLine& source);

    NetworkMLine m_network;
    NetworkMLine* m_pDrawn = &m_network;
    std::unique_ptr<NetworkMLine> m_pWork;
    bool m_bAnnotationsCompiled = false;
    std::unique_ptr<CPtrList> m_pStrips;
    bool m_bInterpolated = false;
};

}  // namespace ZQ
