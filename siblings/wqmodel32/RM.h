#pragma once
// The render-mode record that travels with a request to merge what is drawn for an entity: the entity, the
// oriented item whose frame takes a mesh to global coordinates, and the flags the merge reads and sets. Its
// opening and closing hooks are called around the merge; the stand-in counts them.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class Entity;
class ModelItemOriented;

class AFX_EXT_CLASS RM {
public:
    RM() = default;
    virtual ~RM() = default;

    // The editor state of an automatic-mode number; the states and the numbers are the same here.
    static int IntToRenderModel(int nMode) { return nMode; }

    virtual void Open() { ++m_nOpened; }
    virtual void Close() { ++m_nClosed; }

    Entity* m_pEntity = nullptr;
    ModelItemOriented* m_pItem = nullptr;  // the oriented item of a request in global coordinates
    bool m_bIncludeChildren = false;        // merge the children's meshes too
    bool m_bChildrenMerged = false;         // set once the children were merged
    bool m_bSkip = false;                   // the entity's own mesh is not wanted
    bool m_bSymmetriesDone = false;         // set once the symmetric copies were merged
    bool m_bToGlobal = false;               // the merge is to give global coordinates
    int m_nOpened = 0;
    int m_nClosed = 0;
};

}  // namespace ZQ
