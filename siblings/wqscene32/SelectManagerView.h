#pragma once
// A view's selection manager: entries by selection item type (type 1: points, each the three coordinates of a
// point in an item's geometry), the current item, and the presentation child it rebuilds to show what is
// selected. The stand-in keeps what it is told and records the rebuilds (siblings/CallRecord.h).
#include "generation/Generation.h"

#include <utility>
#include <vector>

#include "platform/win/WinTypes.h"

namespace ZQ {

class ModelItem;

class AFX_EXT_CLASS SelectManagerView {
public:
    static constexpr int kTypePoint = 1;

    // An entry of that type standing for the coordinates at pXYZ (owned by the item's geometry).
    void AddEntry(int nType, double* pXYZ) { m_entries.emplace_back(nType, pXYZ); }
    void Clear() { m_entries.clear(); }
    // Whether an entry of that type is held; the stand-in takes no key.
    bool FindEntry(int nType, const void* pKey) const;
    // The coordinates of the entries of that type, in the order they were added.
    void SelectItems(int nType, std::vector<double*>& list) const;
    ModelItem* GetCurrentItem() const { return m_pCurrent; }
    void SetCurrentItem(ModelItem* pItem) { m_pCurrent = pItem; }
    void CreatePresentationChildEntity();

private:
    std::vector<std::pair<int, double*>> m_entries;
    ModelItem* m_pCurrent = nullptr;
};

}  // namespace ZQ
