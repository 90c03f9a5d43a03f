#pragma once
#include "generation/Generation.h"

#include "geometry2d/regions/SelectionItem.h"
#include "geometry2d/base/QVPtrListBase2.h"

namespace ZQ {

// The selection the 2D scene fills: items that point to the entry owning them. It owns the item records,
// never the objects they select; the destructor frees the nodes only. Break and Delete edit the strips of line
// scene items, so they live with the scene items (geometry2d/scene/Selection_scene.cpp).
class AFX_EXT_CLASS Selection : public QVPtrListBase2<SelectionItemEx> {
public:
    using EItemType = SelectionItem::EItemType;
    using QVPtrListBase2<SelectionItemEx>::Delete;

    // Clears the selected attribute of each element and breaks each line in its scene item's strip, then clears
    // the selection; false when it was empty.
    bool Break();
    // Deletes the first point, or without points the first line, from its scene item's strip and empties the
    // selection: 1 for a point, 2 for a line, 0 when there was neither. Legacy: every selected point and line
    // goes, and the answer says whether there were points (1), only lines (2) or neither.
    unsigned char Delete();

    // Sets the selected attribute of the 2D elements of the selection.
    void Activate(bool bSelected) const { SelectionItems::SetSelected(*this, bSelected); }
    // Clears the selected attribute of the elements, then frees every item.
    void Clear();
    // Unlinks the item (without freeing it), then its owner's branch, and frees the owner. The entries that
    // shared that owner lose their owner pointer.
    void RemoveBranch(SelectionItemEx* pItem);
    void Select(EItemType eType, CPtrList& list) const { SelectionItems::Select(*this, eType, list); }
    void Translate(const Zq2d& shift) const;

    // While set, a line scene item marks the points it finds selected during the search and leaves out every
    // line with a selected end point.
    bool m_bPointsFirst = true;
};

}  // namespace ZQ
