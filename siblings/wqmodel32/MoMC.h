#pragma once
// The modification context that travels with every edit of the model, and the cell-reset requests the
// triangulators build from it. Fields by role; each exchange uses the ones it names.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqmeshlib32/MeshModsContext.h"

namespace ZQ {

class Elemt;
class Entity;
class MLine;
class TextureBase;
class WQObject;

class AFX_EXT_CLASS MoMC {
public:
    // Kinds, sub-kinds and element codes the triangulators read.
    enum EKind : int {
        eKindLineAttributes = 3,  // attributes of a profile line changed
        eKindElement = 5,         // a profile element was modified
        eKindMaterial = 7,        // a material or texture changed
        eKindCellReset = 16,      // a cell reset request built by a cell matrix
    };
    enum ECode : int {
        eCodeEndCap = 10,
        eCodePoint = 13,
        eCodeLine = 14,
    };
    static constexpr int kCellResetTag = 1282;
    // Flag bits: the edit touched the cross side at the first (0x10) or the second (0x20) station of a cell.
    enum EFlags : DWORD {
        eFlagSide0 = 0x10,
        eFlagSide2 = 0x20,
    };

    void CopyTo(MoMC& other) const { other = *this; }
    // The plain values a mesh keeps of the edit.
    void CopyTo(MeshModsContext& other) const
    {
        other.m_nKind = m_nKind;
        other.m_nSubKind = m_nSubKind;
        other.m_nElementCode = m_nElementCode;
        other.m_nUpdateLevel = m_nUpdateLevel;
        other.m_nTime = m_nTime;
        other.m_nFlags = m_nFlags;
    }

    int m_nKind = 0;
    int m_nSubKind = 0;
    // A value qualifying the kind, for an edit that names one (a model reset).
    int m_nValue = 0;
    Elemt* m_pElement = nullptr;
    int m_nElementCode = 0;
    int m_nUpdateLevel = 2;  // EDim: 2 regenerates the surface mesh
    int m_nRangeMode = 0;
    double m_dAxisPosn = 0.0;
    DWORD m_nTime = 0;
    DWORD m_nFlags = 0;
    bool m_bKeep = false;
    bool m_bRangeReset = false;
    int m_nEdge = -1;
    TextureBase* m_pTexture = nullptr;
    int m_nTextureMode = 0;
    WQObject* m_pView = nullptr;
    Entity* m_pEntity = nullptr;
    // Surfaces of revolution: the line that changed (null: none) and the sampling step.
    MLine* m_pLine = nullptr;
    double m_dStep = 0.0;
    // Cell reset requests (kind 16, tag 1282): the links and the pass.
    int m_nRequestTag = 0;
    int m_nFirstLink = 0;
    int m_nLastLink = -1;
    int m_nPass = 0;
};

}  // namespace ZQ
