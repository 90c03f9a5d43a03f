#pragma once
// A surface geometry with end edges that can carry caps: per edge a cover flag (the edge is closed by a cap),
// a visible flag and a free flag (nothing else is attached there, so a cap may be put on it).
#include "generation/Generation.h"

#include "siblings/wqmodel32/Geometry.h"

namespace ZQ {

class AFX_EXT_CLASS SurfaceGeometry : public Geometry {
    DECLARE_DYNAMIC(SurfaceGeometry)
public:
    static constexpr int kMaxEdges = 2;

    // The number of end edges (2 unless a kind says otherwise).
    virtual int GetEdgeCount() const { return kMaxEdges; }
    // False for an edge outside 0 .. 1.
    bool GetCoverEdgeFlag(int nEdge) const;
    // Covers or uncovers the edge (stamping the geometry when the flag changes); nothing outside 0 .. 1.
    virtual void CoverEdge(int nEdge, bool bCover);
    virtual bool IsVisibleEdge(int nEdge) const;
    virtual void SetVisibleEdge(int nEdge, bool bVisible);
    virtual bool IsFreeEdge(int nEdge) const;
    void SetFreeEdge(int nEdge, bool bFree);

private:
    static bool InEdges(int nEdge) { return nEdge >= 0 && nEdge < kMaxEdges; }

    bool m_bCover[kMaxEdges] = {false, false};
    bool m_bVisible[kMaxEdges] = {true, true};
    bool m_bFree[kMaxEdges] = {true, true};
};

}  // namespace ZQ
