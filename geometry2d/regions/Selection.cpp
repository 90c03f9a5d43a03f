/*
 * Empties, prunes and moves a selection whose items point up to the entries owning them.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Selection.h"

namespace ZQ {

template class QVPtrListBase2<SelectionItemEx>;

void Selection::Clear()
{
    Activate(false);
    QVPtrListBase2<SelectionItemEx>::Clear();
}

void Selection::RemoveBranch(SelectionItemEx* pItem)
{
    if (POSITION pos = Find(pItem))
        RemoveAt(pos);
    SelectionItemEx* pOwner = pItem->m_pOwner;
    if (!pOwner)
        return;
    // Going up the chain first takes pOwner out of the list and frees its own owners, before
    // pOwner itself is deleted.
    RemoveBranch(pOwner);
    for (POSITION pos = GetHeadPosition(); pos;) {
        SelectionItemEx* pOther = GetNext(pos);
        if (pOther->m_pOwner == pOwner)
            pOther->m_pOwner = nullptr;
    }
    delete pOwner;
    pItem->m_pOwner = nullptr;
}

void Selection::Translate(const Zq2d& shift) const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->Translate(shift);
}

}  // namespace ZQ
