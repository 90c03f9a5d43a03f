/*
 * Finds selection entries by type with a linear scan of one list, which keeps the order in which
 * they were added.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/SelectManagerView.h"

#include "siblings/CallRecord.h"

namespace ZQ {

bool SelectManagerView::FindEntry(int nType, const void* /*pKey*/) const
{
    for (const auto& entry : m_entries)
        if (entry.first == nType)
            return true;
    return false;
}

void SelectManagerView::SelectItems(int nType, std::vector<double*>& list) const
{
    // Appends without clearing, so what the list already held stays. The pointers are the ones
    // given to AddEntry, not copies of the coordinates.
    for (const auto& entry : m_entries)
        if (entry.first == nType)
            list.push_back(entry.second);
}

void SelectManagerView::CreatePresentationChildEntity()
{
    callrecord::Record("SelectManagerView", "CreatePresentationChildEntity");
}

}  // namespace ZQ
