#include "platform/afx/collections/CObList.h"

#include <vector>

#include "platform/afx/CArchive.h"

template class CList<CObject*, CObject*>;

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CNode* pNode = m_pNodeHead; pNode; pNode = pNode->pNext)
            ar << pNode->data;
        return;
    }
    // The items this load makes are nobody else's until it ends: when a later item fails they are freed, and the
    // nodes it added go, so the list is as it was. Items that refer to objects read before are not this load's.
    std::vector<CObject*> made;
    const POSITION oldTail = GetTailPosition();
    try {
        for (DWORD_PTR nNewCount = ar.ReadCount(); nNewCount > 0; --nNewCount) {
            const DWORD nMapCount = ar.GetMapCount();
            CObject* pNewData = nullptr;
            ar >> pNewData;
            if (ar.GetMapCount() != nMapCount)
                made.push_back(pNewData);
            AddTail(pNewData);
        }
    } catch (...) {
        while (GetTailPosition() != oldTail)
            RemoveTail();
        // Later items may refer to earlier ones: they go first.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            delete *it;
        throw;
    }
}
