#pragma once
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class Zq2d;

// An untyped pointer to a selected object, tagged with its kind. The kinds are shared with the graphics
// library's selection manager. The item never owns its object.
class AFX_EXT_CLASS SelectionItem {
public:
    enum EItemType : int32_t {
        eItemTypeNone = 0,
        eItemTypeVertex = 1,   // mesh vertex
        eItemTypeSegment = 2,  // mesh segment
        eItemTypeSimplex = 3,  // mesh triangle
        eItemTypeEntity = 4,   // model entity
        eItemType2DPoint = 6,  // Point2D
        eItemTypeMLine = 7,    // MLine or MArc
        eItemTypeAxiPoint3D = 8,
        eItemTypeCLnPoint = 9,
        eItemTypeSceneItem2D = 10,  // a 2D scene item that owns point and line entries
        eItemTypeWire = 11,
        eItemTypeSolid = 12,
    };

    static constexpr const char* kUnknownTypeText = "eItemTypeUnknown";

    SelectionItem() = default;
    SelectionItem(void* pObject, EItemType eType) : m_pObject(pObject), m_eType(eType) {}

    static CString EItemTypeToString(EItemType eType);
    // Only the model kinds 1 to 4 convert; anything else is no type.
    static EItemType IntToSelectItemType(int n);
    // Every kind but none and the mesh kinds.
    static bool IsCElement(EItemType eType);
    bool IsCElement() const { return IsCElement(m_eType); }
    // Sets the selected attribute of a 2D point or line; other objects (scene items, objects of other libraries)
    // have none and are left alone.
    void SetSelected(bool bSelected) const;
    // Moves a 2D point or line by the vector; other objects stay.
    void Translate(const Zq2d& shift) const;

    void* m_pObject = nullptr;
    EItemType m_eType = eItemTypeNone;
};

// A selection item that points to the entry owning it (the scene item's entry for a point or line).
// Delete and Break edit the strip of the line scene item behind the owner, so they live with the scene items
// (geometry2d/scene/Selection_scene.cpp).
class AFX_EXT_CLASS SelectionItemEx : public SelectionItem {
public:
    SelectionItemEx() = default;
    SelectionItemEx(void* pObject, EItemType eType) : SelectionItem(pObject, eType) {}

    // Deletes the point (type 6) or line (type 7) from the strip of the line scene item that owns the entry;
    // what the strip answers, false without such an owner.
    bool Delete();
    // Breaks the line (type 7) in its middle in the strip of the line scene item that owns the entry (type 10).
    void Break();

    SelectionItemEx* m_pOwner = nullptr;
};

// What both selection lists do alike over their items.
namespace SelectionItems {

// Appends every item of the type to the list, in order.
template <class List>
void Select(const List& items, SelectionItem::EItemType eType, CPtrList& out)
{
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        auto* pItem = items.GetNext(pos);
        if (pItem->m_eType == eType)
            out.AddTail(pItem);
    }
}

template <class List>
void SetSelected(const List& items, bool bSelected)
{
    for (POSITION pos = items.GetHeadPosition(); pos;)
        items.GetNext(pos)->SetSelected(bSelected);
}

}  // namespace SelectionItems

}  // namespace ZQ
