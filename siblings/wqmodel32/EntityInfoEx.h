#pragma once
// The settings from which a section geometry (a swept 3D section, S3DGeometry, or a surface of revolution,
// SORGeometry) is initialised when a host makes one from a parameter record: the section's profile (closed or
// open, its segment count and kind, its joints, its radius) and, for swept sections, the axis (knots, kind of
// axial segments), the edge coordinates and how patches are built. Lives by value (SetByVal) in its user.
#include "generation/Generation.h"

#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS EntityInfoEx : public RefObj {
    DECLARE_DYNAMIC(EntityInfoEx)
public:
    enum class ElemType { Line, Arc };

    // What a geometry accepts: at least one profile segment and a positive radius; a swept section also needs
    // two knots on its axis.
    static constexpr int kMinSegments = 1;
    static constexpr int kMinKnots = 2;

    bool IsValidSection() const { return m_nSegments >= kMinSegments && m_dRadius > 0.0; }
    bool IsValidSweep() const { return IsValidSection() && m_nKnots >= kMinKnots; }

    bool m_bClosed = false;
    int m_nSegments = 0;
    ElemType m_elemType = ElemType::Line;
    bool m_bRegularJoints = false;
    double m_dRadius = 0.0;
    int m_nKnots = 0;
    bool m_bAxialArcs = false;
    bool m_bEdgeCartesian = false;
    bool m_bPatchesByRadius = false;
};

}  // namespace ZQ
