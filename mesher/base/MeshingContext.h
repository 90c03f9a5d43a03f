#pragma once
// What a triangulator hands to its cells while meshing: the sampling step (resolution), the simplices per
// dimension, the time against which modified cells are found, a flag the free-cell merge reads, the free edge of
// the swept-section surface being meshed, and the size of its section, against which the cells judge lengths
// that must not depend on the scale. Copied member-wise.
//
// The free edge is stored complemented (~e in the low byte), so that a fresh context, which stores -100, reads
// 99: no edge.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

// How deep a validity test or a reset goes. Edge cells and cells test their topology at every level and their
// measures from eValidMetric on; a reset forgets the neighbours below eValidCells, singularity up to
// eValidCells, and only the sampled marks above it.
enum EValidLevel : int {
    eValidTopology = 0,
    eValidNeighbours = 1,
    eValidCells = 2,
    eValidMetric = 3,
};

class AFX_EXT_CLASS MeshingContext {
public:
    // What the constructor stores as the free edge: it reads as kNoFreeEdge.
    static constexpr int kFreeEdgeInitial = -100;
    static constexpr int kNoFreeEdge = 99;
    // The section size of a context that names none: the cells' length tolerances then read as absolute.
    static constexpr double kDefaultSectionSize = 1.0;

    MeshingContext() = default;

    void SetCurSurface3dsFreeEdge(BYTE e) { m_nFreeEdge = static_cast<BYTE>(~e); }
    int GetCurSurface3dsFreeEdge() const { return static_cast<BYTE>(~static_cast<BYTE>(m_nFreeEdge & 0xFF)); }

    double m_dResolution = 0.0;
    int m_nSimplPDim = -1;
    DWORD m_nTimeModified = 0;
    BYTE m_nFlag = 0;
    // The largest extent of the swept section.
    double m_dSectionSize = kDefaultSectionSize;

private:
    int m_nFreeEdge = kFreeEdgeInitial;
};

}  // namespace ZQ
