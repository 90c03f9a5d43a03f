#pragma once
// The hidden-line processor: turns a network of projected model edges into clean drawing geometry. It owns the
// covering polygons and works on one attached network, which it does not own (unless it created it).
//
// Topics: the separated scene items (circles) in geometry2d/scene/Network2DAlgor_items.cpp.
#include "generation/Generation.h"

#include <memory>

#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

class Circle2D;
class NetworkMLine;
class Point2D;
class SceneItem2D;
class WQPolygon;

class AFX_EXT_CLASS Network2DAlgor : public CPtrList {
public:
    static constexpr INT_PTR kBlockSize = 10;
    // Lying on the top plane: within this of the highest elevation.
    static constexpr float kPlaneTolerance = 0.01f;
    // MarkNonClosedCurvePoints' angles: 134 and 147 degrees.
    static constexpr double kMarkAngleFirst = 134 * 3.14159265358979 / 180;
    static constexpr double kMarkAngleSecond = 147 * 3.14159265358979 / 180;
    // Process welds and detects circles at this fraction of the network's size.
    static constexpr double kWeldFraction = 0.001;
    // SeparateCurves takes a curve for a circle within this fraction of its larger side.
    static constexpr double kCircleFraction = 0.01;

    Network2DAlgor();
    explicit Network2DAlgor(bool bCreateNetwork);
    Network2DAlgor(const Network2DAlgor&) = delete;
    Network2DAlgor& operator=(const Network2DAlgor&) = delete;
    // Deletes the polygons and the vertex copies; the attached network and the separated items stay (a network
    // the processor created itself goes with it).
    ~Network2DAlgor() override;

    void Construct();
    void CreateNetwork();
    void AttachNetwork(NetworkMLine* pNetwork) { m_pNetwork = pNetwork; }
    // The processor takes the polygon over. (AddTail would take a polygon for a list and append its lines.)
    POSITION AddPolygon(WQPolygon* pPolygon) { return CPtrList::AddTail(static_cast<void*>(pPolygon)); }
    WQPolygon* GetPolygon(POSITION& pos) const { return static_cast<WQPolygon*>(GetNext(pos)); }

    void UpdateZRange();
    bool IsOnTop(double z) const;
    bool IsOnTop(const RangeR1& range) const;
    bool IsValid() const;
    void ListPolygonVertices(CTypedPtrList<CObList, Point2D*>& list) const;
    void ClearPlygVertexList();
    void UpgradePolygonVertices();
    // Scene-floor members (Network2DAlgor_items.cpp).
    bool AddSeparatedItem(SceneItem2D* pItem, double dTol);
    void AddSeparatedCircle(const Circle2D& circle, double dTol);
    bool FindSeparatedItemGeom(SceneItem2D* pItem, double dTol) const;
    void SeparateCurves();
    // Circle detection runs inside Process through the network.
    void DetectCircles() {}
    void RemoveTesselation(CPtrList& out);
    void IsolatePolygons();
    void ClipHiddenLines();
    void RemoveInternalLines();
    // The network's MarkNonClosedCurvePoints with the two angle members.
    void MarkNonClosedCurvePoints();
    void Process();

    NetworkMLine* m_pNetwork = nullptr;
    CObList m_separatedItems;
    CTypedPtrList<CObList, Point2D*> m_vertexCopies;
    bool m_bRemoveTesselation = false;
    bool m_bSeparateCurves = false;
    bool m_bDetectCircles = false;
    RangeR1 m_zRange;
    float m_fPlaneTolerance = kPlaneTolerance;
    bool m_bMarkNonClosed = false;
    double m_dMarkAngleSecond = kMarkAngleSecond;
    double m_dMarkAngleFirst = kMarkAngleFirst;

private:
    std::unique_ptr<NetworkMLine> m_pOwnNetwork;
};

}  // namespace ZQ
