#pragma once
// What a mesh is told of an edit of the geometry it was made from: a copy of the model's modification context,
// taken by the model library (MoMC::CopyTo), since this library cannot see the model's own record. Only plain
// values are copied: the pointers of the model's record may not outlive the edit.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS MeshModsContext {
public:
    int m_nKind = 0;
    int m_nSubKind = 0;
    int m_nElementCode = 0;
    int m_nUpdateLevel = 2;
    DWORD m_nTime = 0;
    DWORD m_nFlags = 0;
};

}  // namespace ZQ
