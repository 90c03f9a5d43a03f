#pragma once
#include "generation/Generation.h"

#include "geometry2d/regions/SelectionItem.h"
#include "geometry2d/base/QVPtrListBase2.h"

namespace ZQ {

// A plain list of selection items; it owns the item records, never the objects they select. The destructor
// frees the nodes only.
class AFX_EXT_CLASS SelectionBase : public QVPtrListBase2<SelectionItem> {
public:
    using EItemType = SelectionItem::EItemType;

    void AddItem(void* pObject, EItemType eType);
    void Select(EItemType eType, CPtrList& list) const { SelectionItems::Select(*this, eType, list); }
    void SetSelected(bool bSelected) const { SelectionItems::SetSelected(*this, bSelected); }
    void DeleteElementsOfType(EItemType eType);
};

}  // namespace ZQ
