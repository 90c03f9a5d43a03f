#include "platform/afx/collections/CObList.h"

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
    // A failed load leaves the list as it was: the nodes it added go, and the items it made go with the load (the
    // archive frees them, together with whatever they made in turn). Items that refer to objects read before stay.
    CArchive::LoadGuard guard(ar);
    const POSITION oldTail = GetTailPosition();
    try {
        for (DWORD_PTR nNewCount = ar.ReadCount(); nNewCount > 0; --nNewCount) {
            CObject* pNewData = nullptr;
            ar >> pNewData;
            AddTail(pNewData);
        }
    } catch (...) {
        while (GetTailPosition() != oldTail)
            RemoveTail();
        throw;
    }
}
