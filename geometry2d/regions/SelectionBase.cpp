/*
 * Appends new item records to a selection list and drops those of one type.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/SelectionBase.h"

namespace ZQ {

template class QVPtrListBase2<SelectionItem>;

void SelectionBase::AddItem(void* pObject, EItemType eType) { AddTail(new SelectionItem(pObject, eType)); }

void SelectionBase::DeleteElementsOfType(EItemType eType)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        // GetNext moves pos on before the node is removed, so the walk can continue.
        const POSITION at = pos;
        SelectionItem* pItem = GetNext(pos);
        if (pItem->m_eType == eType) {
            RemoveAt(at);
            delete pItem;
        }
    }
}

}  // namespace ZQ
