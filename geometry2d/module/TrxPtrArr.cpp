/*
 * Appends to, searches and shrinks pointer arrays slot by slot; the objects pointed at are neither
 * owned nor deleted.
 */
#include "generation/Generation.h"

#include "geometry2d/module/TrxPtrArr.h"

namespace ZQ {

void trxPtrArrAdd(CPtrArray* pArray, CPtrList* pList)
{
    if (!pArray || !pList || pList->IsEmpty())
        return;
    INT_PTR nSlot = pArray->GetSize();
    // Grows once, say from three slots to five for two pointers, so the loop only fills slots 3
    // and 4.
    pArray->SetSize(nSlot + pList->GetCount(), -1);
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        pArray->SetAt(nSlot++, pList->GetNext(pos));
}

int trxPtrArrFind(CPtrArray* pArray, void* p)
{
    if (!pArray)
        return -1;
    for (INT_PTR i = 0; i < pArray->GetSize(); ++i)
        if (pArray->GetAt(i) == p)
            return static_cast<int>(i);
    return -1;
}

int trxPtrArrRemove(CPtrArray* pArray, void* p)
{
    const int nIndex = trxPtrArrFind(pArray, p);
    if (nIndex >= 0)
        pArray->RemoveAt(nIndex);
    return nIndex;
}

}  // namespace ZQ
