#pragma once
// A point to be located in a triangle (Triangle2D::GetPointLocation), with the settings of the location and the
// measures it leaves behind.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/CObject.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class Point2DInfo;

class AFX_EXT_CLASS Tri2DPoint : public CObject {
public:
    enum ELocn : LONG {
        eLocnInside = 0,
        eLocnEdge = 1,       // index: the side
        eLocnCorner = 2,     // index: the vertex
        eLocnSideLine = 3,   // on a side's line (quick mode only)
        eLocnOutside = 5,
        eLocnUndecided = 6,  // a degenerate triangle or tests that contradict each other
    };
    static constexpr double kDefaultAngleTol = 0.0002;

    Tri2DPoint() { Reset(); }
    Tri2DPoint(const Point2D& point, double dTol) : Tri2DPoint(point, dTol, kDefaultAngleTol) {}
    Tri2DPoint(const Point2D& point, double dTol, double dAngleTol);
    // Starts from Reset and takes what Copy takes.
    Tri2DPoint(const Tri2DPoint& other);
    Tri2DPoint& operator=(const Tri2DPoint&) = delete;
    ~Tri2DPoint() override = default;

    // Every field to its initial value.
    void Reset();
    // The location, its index, the side distance, the point, the angle tolerance and the measures; the flags
    // and the distance tolerance stay.
    void Copy(const Tri2DPoint& other);
    // The point and both tolerances.
    void GetPtInfo(Point2DInfo& info) const;
    bool IsCornerHit() const { return m_nLocn == eLocnCorner; }
    // On an edge or at a corner; with bEdgesOnly on an edge only.
    bool IsOnEdge(bool bEdgesOnly) const;
    // The measured distance along the side is usable.
    bool IsValidSidePosn() const;

    Point2D m_point;
    LONG m_nLocn;
    LONG m_nIndex;
    // An edge location also measures the distance from the side's start vertex.
    BYTE m_bMeasure;
    // The location stops after the side tests: inside, or on a side's line.
    BYTE m_bQuick;
    // A corner hit moves the point onto the vertex, an edge hit onto the side's line.
    BYTE m_bSnap;
    double m_dSideDist;
    double m_dTol;
    double m_dAngleTol;
    // Angle at each vertex, where computed.
    double m_aCornerAngle[3];
    // At the start of side i, the angle between the side and the direction to the point.
    double m_aSideAngle[3];
    // Distance of the point to side i (−1 until computed) and to vertex i.
    double m_aSideDist[3];
    double m_aVertexDist[3];
};

}  // namespace ZQ
