#pragma once
// The 2D view's scene: an ordered list of reference-counted scene items, which is also the drawing order and the
// order in which hit tests and snapping meet the items. The model draws, bounds, snaps to its network items,
// finds the measurement under the mouse and lists the line elements at a point; hosts reach it through IModel_WQ
// (Model2D_com.cpp).
//
// Ownership: the model holds one reference on each listed item, given back by DeleteItem and Clear. Destroying a
// model releases nothing: its owner clears it first.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/QVPtrListBase2.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/scene/SceneItem2D.h"
#include "platform/afx/CRect.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/ModifiableBasic.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class MLineStrip;
class Place;
class Point2D;
class RangeR12D;
class RC2dBase;
class SceneItem2DLine;
class SceneItem2DText;
class Selection;
class SelectionItem;

class AFX_EXT_CLASS Model2D : public CPtrList, public RefObj, public ModifiableBasic {
    DECLARE_DYNAMIC(Model2D)
public:
    enum EBoolQuery : int {
        eHasItemsOutsideBounds = 1,
    };

    static constexpr INT_PTR kBlockSize = 10;
    // What GetDist answers without a network item.
    static constexpr double kNoDistance = 1e307;
    // A snap tolerance at or below this skips its step.
    static constexpr double kMinSnapTolerance = 1e-10;
    // The selected colour SetWantSelection gives line items.
    static constexpr BYTE kWantSelectionColor[3] = {0, 255, 0};
    // The object type AddNewItem makes (eObjTypeLineStrip).
    static constexpr EObjectType kNewItemType = eObjTypeLineStrip;

    Model2D();
    Model2D(const Model2D&) = delete;
    Model2D& operator=(const Model2D&) = delete;
    // Releases nothing: the owner calls Clear first.
    ~Model2D() override = default;

    // IModel_WQ and IUnknown (the XModel_WQ part) with a reference; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // --- Items ---

    SceneItem2D* GetItem(POSITION pos) const { return static_cast<SceneItem2D*>(GetAt(pos)); }
    SceneItem2D* GetNextItem(POSITION& pos) const { return static_cast<SceneItem2D*>(GetNext(pos)); }
    // Appends the item and takes a reference to it; nothing for null.
    void AddItem(SceneItem2D* pItem);
    // A line item on the strip (not the item's) or, for null, on a new strip of its own; it shows its points
    // when the model's render-points flag is set. Appended.
    SceneItem2DLine* AddNewLine(MLineStrip* pStrip);
    SceneItem2DText* AddNewText();
    // A new line item with its first point; its strip.
    MLineStrip* BeginLine(double x, double y, MLine::EType eType);
    // Unlists and releases the item; nothing for null or an item not listed.
    void DeleteItem(SceneItem2D* pItem);
    // Releases every item in list order, then empties the list.
    void Clear();

    // --- Drawing and bounds ---

    // Every item in list order; the context must be an RC2D. Visibility is each item's business.
    void Draw(RC2dBase* pRC);
    // Includes the bounding rectangle of every item that counts in the bounds; the box is not cleared first.
    void GetBoundingRectangle(RangeR12D& box) const;

    // --- Queries ---

    // No items, or every item empty.
    bool IsEmptyGeometry() const;
    // eHasItemsOutsideBounds: some item is not empty and does not count in the bounds. False for other values.
    bool Is(EBoolQuery eQuery) const;
    bool IsModified() const;
    using ModifiableBasic::IsModified;
    // False without modifications; otherwise, with bReset, every item's modified flag is cleared; true.
    bool IsModifiedEx(bool bReset);
    // The newest of the items' stamps, which the model takes over when above 0; 0 without items.
    DWORD UpdateTimeModified();
    // The first measurement item whose device box holds the pixel; null when none does.
    SceneItem2D* SelectMeasurement(const CPoint& pt) const;

    // --- Networks and snapping ---

    // The smallest distance from p to the network items' own networks (to their points with bToPoints, else
    // to their lines), the nearest point into pNearest when given; the first of equal distances wins.
    // kNoDistance without a network item.
    double GetDist(const Point2D& p, bool bToPoints, Point2D* pNearest) const;
    // Moves p onto the nearest network point closer than dTolPoints, then onto the nearest network line closer
    // than dTolLines from where it then is; a tolerance at or below kMinSnapTolerance skips its step.
    void Snap(Point2D& p, double dTolPoints, double dTolLines) const;

    // --- Line items ---

    bool CanCloseLoops() const;
    // Closes every line item that can be; the model is stamped when one was.
    bool CloseLoops();
    // Lists the elements at p of every listable line item into out (every item is visited); true on a hit.
    bool ListElementsAt(const Point2D& p, double dTol, QVPtrListBase2<SelectionItem>& out);
    void SetRenderPoints(bool bOn);
    bool IsRenderPoints() const { return m_bRenderPoints; }
    // Every line item shows its selection (or not), in kWantSelectionColor.
    void SetWantSelection(bool bOn);
    void SetColor(const BYTE rgb[3], SceneItem2D::EType eType, bool bThroughSubItems);
    void GetSelection(Place& place, Selection& selection);

    // The listed position of the item; null when it is not listed.
    POSITION FindItem(const SceneItem2D* pItem) const;

private:
    struct XModel_WQ : platform::ComPart<Model2D, IModel_WQ> {
        using ComPart::ComPart;
        HRESULT GetItemCount(int* count) override;
        // DISP_E_BADINDEX outside 0 .. count - 1.
        HRESULT GetItem(int index, IItem** item) override;
        // Appends the scene item behind the interface with a reference of the model's own. E_INVALIDARG, nothing
        // appended, for an item that is not a scene item of this library.
        HRESULT Add(IItem* item) override;
        // Unlists and releases a listed item; DISP_E_PARAMNOTOPTIONAL for one that is not listed.
        HRESULT Remove(IItem* item) override;
        HRESULT RemoveAll() override;
        // A line item on a strip of its own for eObjTypeLineStrip; E_INVALIDARG, a null item, for other types.
        HRESULT AddNewItem(EObjectType type, IItem** item) override;
    };
    XModel_WQ m_xModel_WQ{this};

    bool m_bRenderPoints = false;
};

}  // namespace ZQ
