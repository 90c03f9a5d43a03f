#pragma once
// The items of a 2D scene: reference-counted objects that draw themselves on a render context (RC2D), report
// their bounding rectangle, answer selection places, and may own sub-items that they draw after themselves. Hosts
// reach an item through IItem.
//
// The family: SceneItem2D (this header), SceneItem2DLoc and SceneItem2DOriented (located and oriented items,
// SceneItem2DLoc.h), SceneItem2DLine (a strip, SceneItem2DLine.h), SceneItem2DText (SceneItem2DText.h) and
// SceneItemCircle (SceneItemCircle.h). Code tests an item's kind by its type number (GetType), not by its class;
// where an item must be read as its class, the class is checked as well, because Copy carries the type number
// across classes.
//
// Ownership: a sub-item holds one reference of its parent, given back by the parent's destructor.
#include <cstdint>

#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "platform/afx/collections/CPtrArray.h"
#include "platform/afx/collections/CTypedPtrArray.h"
#include "platform/com/ComPart.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/ModifiableBasic.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Place;
class RangeR12D;
class RC2D;
class Selection;

class AFX_EXT_CLASS SceneItem2D : public RefObj, public ModifiableBasic {
    DECLARE_DYNAMIC(SceneItem2D)
public:
    enum EType : int32_t {
        eTypeBase = 0,  // base, located and oriented items
        eTypeNetwork = 1,
        eTypeText = 2,
        eTypeCircle = 3,
        eTypeMeasurement = 4,
        eTypeLine = 5,
    };
    enum ELayer2D : BYTE {
        eLayerDefault = 0,
        // Text items on this layer are drawn only while the render context shows annotations.
        eLayerAnnotation = 1,
    };
    enum EBoolMemember : int {
        eBoolGenerated = 0,  // made by a parent item
        eBoolInBounds = 1,   // counts in the scene's bounding rectangle
        eBoolAuxiliary = 2,  // copied, not read by the library
        eBoolSelected = 3,
        eBoolListable = 4,  // line items take part in listing the elements at a point
    };

    // What the IItem members that are not served answer: a failure code, so that a host testing SUCCEEDED does
    // not read an output that was never written.
    static constexpr HRESULT kNotImplemented = kHrNotImplemented;
    static constexpr BYTE kDefaultSelectedColor[3] = {255, 0, 0};

    SceneItem2D() = default;
    SceneItem2D(const SceneItem2D&) = delete;
    SceneItem2D& operator=(const SceneItem2D&) = delete;
    // Releases every sub-item.
    ~SceneItem2D() override;

    // IItem and IUnknown (the XItem part) with a reference; IID_ObjectIntern the item itself (as a SceneItem2D*)
    // without one; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // --- The virtual operations, in the order of the family's table ---

    // The item's own modification time.
    virtual DWORD UpdateTimeModified();
    virtual bool IsEmpty() const;
    virtual void SetModified(bool bModified);
    virtual bool IsModified() const;
    using ModifiableBasic::IsModified;
    // Leaves the box as it is.
    virtual void GetBoundingRectangle(RangeR12D& box);
    virtual void ResetDerivedAttributes();
    // A new default item of the same class, then Copy from this one.
    virtual SceneItem2D* Replicate();
    // Type, auxiliary flag, layer, generated flag, colour and visibility; the sub-items one by one (full Copy)
    // when both items have as many. Not the selection, the selected colour, or the in-bounds and listable flags.
    // Nothing for null.
    virtual void Copy(SceneItem2D* pSource);
    // Type, auxiliary flag, layer and generated flag, and the sub-items as Copy does.
    virtual void CopyNoSettings(SceneItem2D* pSource);
    virtual void Reset();
    // Draws the sub-items in order.
    virtual void Draw(RC2D* pRC);
    virtual void GetSelection(Place& place, Selection& selection);

    // --- Flags and settings ---

    EType GetType() const { return m_eType; }
    // The flag m names; any other value reads the selected flag and writes nothing.
    bool GetBool(EBoolMemember m) const;
    void SetBool(EBoolMemember m, bool bValue);
    void SetColor(BYTE r, BYTE g, BYTE b);
    void SetColor(const BYTE rgb[3]) { SetColor(rgb[0], rgb[1], rgb[2]); }
    // The colour of this item when its type is eType, and with bThroughSubItems of the sub-items likewise, down
    // the whole tree.
    void SetColor(const BYTE rgb[3], EType eType, bool bThroughSubItems);
    void SetColorSelected(BYTE r, BYTE g, BYTE b);
    const BYTE* GetColor() const { return m_rgbColor; }
    const BYTE* GetColorSelected() const { return m_rgbSelected; }
    // The selected colour while the item is selected, else the colour.
    const BYTE* GetCurColor() const { return m_bSelected ? m_rgbSelected : m_rgbColor; }
    // A text item takes the face or size (tenths of a point) itself; any other item gives it to its direct
    // sub-items that are text items.
    void SetFontFaceName(LPCTSTR lpszFace);
    void SetFontSize(int nSize);
    void SetLayer(ELayer2D eLayer) { m_eLayer = eLayer; }
    ELayer2D GetLayer() const { return m_eLayer; }
    void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    bool IsSelected() const { return m_bSelected; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    bool IsVisible() const { return m_bVisible; }

    // --- Sub-items ---

    int GetSubItemCount() const { return static_cast<int>(m_aSubItems.GetSize()); }
    SceneItem2D* GetSubItem(int i) const { return m_aSubItems.GetAt(i); }
    // Appends the item and takes a reference to it; nothing for null.
    void AddSubItem(SceneItem2D* pItem);
    // For the items that manage their own sub-items (the network item's annotations).
    CTypedPtrArray<CPtrArray, SceneItem2D*>& GetSubItems() { return m_aSubItems; }

protected:
    // Sets the type a subclass stands for.
    explicit SceneItem2D(EType eType) : m_eType(eType) {}
    void DrawSubItems(RC2D* pRC);
    // Each sub-item takes the full Copy of the source's at its index, when both have as many.
    void CopySubItems(SceneItem2D* pSource);

    EType m_eType = eTypeBase;
    ELayer2D m_eLayer = eLayerDefault;
    bool m_bAuxiliary = true;
    bool m_bGenerated = false;
    CTypedPtrArray<CPtrArray, SceneItem2D*> m_aSubItems;
    BYTE m_rgbColor[3] = {0, 0, 0};
    bool m_bSelected = false;
    BYTE m_rgbSelected[3] = {kDefaultSelectedColor[0], kDefaultSelectedColor[1], kDefaultSelectedColor[2]};
    bool m_bVisible = true;
    bool m_bInBounds = true;
    bool m_bListable = true;

private:
    struct XItem : platform::ComPart<SceneItem2D, IItem> {
        using ComPart::ComPart;
        // -1 for visible, 0 otherwise; nothing (S_OK) for a null output.
        HRESULT GetVisibleFlag(VARIANT_BOOL* pVisible) override;
        HRESULT SetVisible(VARIANT_BOOL bVisible) override;
        HRESULT GetName(BSTR* pName) override;
        HRESULT SetName(LPSTR pszName) override;
        HRESULT GetParent(IItem** ppParent) override;
        HRESULT IsSelected(VARIANT_BOOL* pSelected) override;
        HRESULT SetModified(VARIANT_BOOL bModified) override;
    };
    XItem m_xItem{this};
};

}  // namespace ZQ
