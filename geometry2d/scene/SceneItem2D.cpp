/*
 * Supplies the default behaviour of a 2D scene item: it reports itself empty and unmodified and
 * draws nothing but its sub-items. The sub-items form a tree held in one array of counted
 * pointers; AddSubItem takes a reference and the destructor gives it back, while drawing, copying
 * and colouring by type recurse through that array in index order. Hosts come in through the
 * nested XItem part, which forwards visibility to the item and answers its other requests with a
 * failure code.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2D.h"

#include "geometry2d/scene/ObjectIntern.h"
#include "geometry2d/scene/SceneItem2DText.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SceneItem2D, RefObj)

namespace {

// The item as a text item, when it is one by both its type number and its class.
SceneItem2DText* AsText(SceneItem2D* pItem)
{
    // Copy can put the text number on an item of another class; the cast then yields null and the
    // item counts as no text.
    return pItem && pItem->GetType() == SceneItem2D::eTypeText ? dynamic_cast<SceneItem2DText*>(pItem) : nullptr;
}

// A text item takes a font setting itself; any other item passes it to its direct sub-items that are texts.
template <class Apply>
void ForOwnTexts(SceneItem2D* pItem, Apply apply)
{
    if (SceneItem2DText* pText = AsText(pItem)) {
        apply(*pText);
        return;
    }
    // One level only: a text below a sub-item is not reached. Null slots drop out in AsText.
    for (int i = 0; i < pItem->GetSubItemCount(); ++i)
        if (SceneItem2DText* pText = AsText(pItem->GetSubItem(i)))
            apply(*pText);
}

}  // namespace

SceneItem2D::~SceneItem2D()
{
    // This gives back only the array's own reference, so a sub-item that someone else still holds
    // outlives its parent.
    for (INT_PTR i = 0; i < m_aSubItems.GetSize(); ++i)
        if (SceneItem2D* pItem = m_aSubItems.GetAt(i))
            pItem->Release();
}

HRESULT SceneItem2D::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // No reference is added on this path, so the caller must not release the pointer. It is stored
    // as a SceneItem2D* and must be read back as exactly that type.
    if (IsEqualIID(riid, IID_ObjectIntern)) {
        *ppvObject = this;
        return S_OK;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IItem, &m_xItem}});
}

DWORD SceneItem2D::UpdateTimeModified() { return GetTimeModified(); }

bool SceneItem2D::IsEmpty() const { return true; }

void SceneItem2D::SetModified(bool) {}

bool SceneItem2D::IsModified() const { return false; }

void SceneItem2D::GetBoundingRectangle(RangeR12D&) {}

void SceneItem2D::ResetDerivedAttributes() {}

// The new item has no sub-items, so the count test in CopySubItems leaves it without any, whatever
// this item holds. A subclass overrides this to create its own class.
SceneItem2D* SceneItem2D::Replicate()
{
    SceneItem2D* pCopy = new SceneItem2D;
    pCopy->Copy(this);
    return pCopy;
}

void SceneItem2D::Copy(SceneItem2D* pSource)
{
    if (!pSource)
        return;
    m_eType = pSource->m_eType;
    m_bAuxiliary = pSource->m_bAuxiliary;
    m_eLayer = pSource->m_eLayer;
    m_bGenerated = pSource->m_bGenerated;
    SetColor(pSource->m_rgbColor);
    m_bVisible = pSource->m_bVisible;
    CopySubItems(pSource);
}

void SceneItem2D::CopyNoSettings(SceneItem2D* pSource)
{
    if (!pSource)
        return;
    m_eType = pSource->m_eType;
    m_bAuxiliary = pSource->m_bAuxiliary;
    m_eLayer = pSource->m_eLayer;
    m_bGenerated = pSource->m_bGenerated;
    // The sub-items still go through the full Copy, so their colour and visibility change although
    // this item's own stay.
    CopySubItems(pSource);
}

void SceneItem2D::CopySubItems(SceneItem2D* pSource)
{
    // Pairing is by index, so it needs equal counts: with 3 sub-items here and 2 in the source,
    // nothing is copied.
    if (pSource == this || pSource->m_aSubItems.GetSize() != m_aSubItems.GetSize())
        return;
    // Copy is virtual, so each sub-item copies as its own class does.
    for (INT_PTR i = 0; i < m_aSubItems.GetSize(); ++i)
        if (SceneItem2D* pItem = m_aSubItems.GetAt(i))
            pItem->Copy(pSource->m_aSubItems.GetAt(i));
}

void SceneItem2D::Reset() {}

void SceneItem2D::Draw(RC2D* pRC) { DrawSubItems(pRC); }

void SceneItem2D::DrawSubItems(RC2D* pRC)
{
    for (INT_PTR i = 0; i < m_aSubItems.GetSize(); ++i)
        if (SceneItem2D* pItem = m_aSubItems.GetAt(i))
            pItem->Draw(pRC);
}

void SceneItem2D::GetSelection(Place&, Selection&) {}

bool SceneItem2D::GetBool(EBoolMemember m) const
{
    switch (m) {
    case eBoolGenerated:
        return m_bGenerated;
    case eBoolInBounds:
        return m_bInBounds;
    case eBoolAuxiliary:
        return m_bAuxiliary;
    case eBoolListable:
        return m_bListable;
    // Shares the default branch, so an unknown value reads as the selected flag.
    case eBoolSelected:
    default:
        return m_bSelected;
    }
}

void SceneItem2D::SetBool(EBoolMemember m, bool bValue)
{
    switch (m) {
    case eBoolGenerated:
        m_bGenerated = bValue;
        break;
    case eBoolInBounds:
        m_bInBounds = bValue;
        break;
    case eBoolAuxiliary:
        m_bAuxiliary = bValue;
        break;
    case eBoolSelected:
        m_bSelected = bValue;
        break;
    case eBoolListable:
        m_bListable = bValue;
        break;
    default:
        break;
    }
}

void SceneItem2D::SetColor(BYTE r, BYTE g, BYTE b)
{
    m_rgbColor[0] = r;
    m_rgbColor[1] = g;
    m_rgbColor[2] = b;
}

void SceneItem2D::SetColor(const BYTE rgb[3], EType eType, bool bThroughSubItems)
{
    // A type that does not match skips only this item's colour, not the descent: a colour meant
    // for texts still reaches those below a network item.
    if (m_eType == eType)
        SetColor(rgb);
    if (!bThroughSubItems)
        return;
    for (INT_PTR i = 0; i < m_aSubItems.GetSize(); ++i)
        if (SceneItem2D* pItem = m_aSubItems.GetAt(i))
            pItem->SetColor(rgb, eType, true);
}

void SceneItem2D::SetColorSelected(BYTE r, BYTE g, BYTE b)
{
    m_rgbSelected[0] = r;
    m_rgbSelected[1] = g;
    m_rgbSelected[2] = b;
}

void SceneItem2D::SetFontFaceName(LPCTSTR lpszFace)
{
    ForOwnTexts(this, [lpszFace](SceneItem2DText& text) { text.GetFont().SetFaceName(lpszFace); });
}

void SceneItem2D::SetFontSize(int nSize)
{
    ForOwnTexts(this, [nSize](SceneItem2DText& text) { text.GetFont().SetSize(nSize); });
}

void SceneItem2D::AddSubItem(SceneItem2D* pItem)
{
    if (!pItem)
        return;
    // Duplicates are not filtered: an item added twice holds two references, is drawn twice and is
    // released twice by the destructor.
    pItem->AddRef();
    m_aSubItems.Add(pItem);
}

// --- IItem ---

HRESULT SceneItem2D::XItem::GetVisibleFlag(VARIANT_BOOL* pVisible)
{
    if (pVisible)
        *pVisible = GetOwner()->IsVisible() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT SceneItem2D::XItem::SetVisible(VARIANT_BOOL bVisible)
{
    // Any nonzero value shows the item, 1 as well as VARIANT_TRUE (-1).
    GetOwner()->SetVisible(bVisible != 0);
    return S_OK;
}

HRESULT SceneItem2D::XItem::GetName(BSTR* pName)
{
    // An output the caller may free or release is never left as it came.
    if (pName)
        *pName = nullptr;
    return kNotImplemented;
}

HRESULT SceneItem2D::XItem::SetName(LPSTR) { return kNotImplemented; }

HRESULT SceneItem2D::XItem::GetParent(IItem** ppParent)
{
    if (ppParent)
        *ppParent = nullptr;
    return kNotImplemented;
}

// The output stays unwritten; only the failure code tells the host not to read it.
HRESULT SceneItem2D::XItem::IsSelected(VARIANT_BOOL*) { return kNotImplemented; }

HRESULT SceneItem2D::XItem::SetModified(VARIANT_BOOL) { return kNotImplemented; }

}  // namespace ZQ
