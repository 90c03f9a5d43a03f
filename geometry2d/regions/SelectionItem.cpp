/*
 * Names the item types and passes selecting and moving on to the selected objects. The object is
 * held as an untyped pointer, so m_eType alone decides which class it is read as.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/SelectionItem.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/Zq2d.h"

namespace ZQ {

CString SelectionItem::EItemTypeToString(EItemType eType)
{
    switch (eType) {
    case eItemTypeVertex:
        return "eItemTypeVertex";
    case eItemTypeSegment:
        return "eItemTypeSegment";
    case eItemTypeSimplex:
        return "eItemTypeSimplex";
    case eItemTypeEntity:
#if ZQ_LEGACY
        return "eItemTypeSection";
#else
        return "eItemTypeEntity";
#endif
    case eItemType2DPoint:
        return "eItemType2DPoint";
    case eItemTypeMLine:
        return "eItemTypeMLine";
    case eItemTypeAxiPoint3D:
        return "eItemTypeAxiPoint3D";
    case eItemTypeCLnPoint:
        return "eItemTypeCLnPoint";
    case eItemTypeWire:
        return "eItemTypeWire";
#if ZQ_LEGACY
    // The legacy generation's numbering of the last kinds.
    case eItemTypeSolid:
        return "eItemTypeEdge";
#else
    case eItemTypeSolid:
        return "eItemTypeSolid";
#endif
    // Types without a case, such as eItemTypeNone and eItemTypeSceneItem2D, end up with the
    // unknown text.
    default:
#if ZQ_LEGACY
        // In the legacy numbering 12 is the edge, 13 the patch and 14 the solid. The last two have
        // no enumerator, so they are compared by value.
        if (eType == eItemTypeSolid + 1)
            return "eItemTypePatch";
        if (eType == eItemTypeSolid + 2)
            return "eItemTypeSolid";
#endif
        return kUnknownTypeText;
    }
}

SelectionItem::EItemType SelectionItem::IntToSelectItemType(int n)
{
    return n >= eItemTypeVertex && n <= eItemTypeEntity ? static_cast<EItemType>(n) : eItemTypeNone;
}

// The excluded kinds are exactly 0 to 3. A negative value or a number without an enumerator also
// counts as an element.
bool SelectionItem::IsCElement(EItemType eType) { return eType < eItemTypeNone || eType > eItemTypeSimplex; }

void SelectionItem::SetSelected(bool bSelected) const
{
    // The object was stored as its own class; it is read back as that class before it is seen as an element.
    if (!m_pObject)
        return;
    if (m_eType == eItemType2DPoint)
        static_cast<Point2D*>(m_pObject)->SetSelected(bSelected);
    else if (m_eType == eItemTypeMLine)
        static_cast<MLine*>(m_pObject)->SetSelected(bSelected);
}

void SelectionItem::Translate(const Zq2d& shift) const
{
    if (!m_pObject)
        return;
    // The tag must match the class the pointer was stored as, because static_cast from void*
    // checks nothing.
    if (m_eType == eItemType2DPoint)
        *static_cast<Point2D*>(m_pObject) += Point2D(shift.m_x, shift.m_y);
    else if (m_eType == eItemTypeMLine)
        static_cast<MLine*>(m_pObject)->Translate(shift.m_x, shift.m_y);
}

}  // namespace ZQ
