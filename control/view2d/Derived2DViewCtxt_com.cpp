// Derived2DViewCtxt: the lookup and the view, template, drawing, font, range and item parts.
#include "control/view2d/ColorBytes.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/HostFontSize.h"
#include "control/view2d/MeasurementMode2D.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

using namespace view2d;

namespace {

// The class test comes before the static_cast because an interface pointer from a host may lead to
// an object of another kind. Null covers both no object and a foreign one, so callers test the
// result before using it.
Derived2DViewCtxt* ViewOf(IUnknown* pUnknown)
{
    CObject* pObject = GetObjectIntern<CObject>(pUnknown);
    return pObject && pObject->IsKindOf(RUNTIME_CLASS(Derived2DViewCtxt)) ? static_cast<Derived2DViewCtxt*>(pObject)
                                                                          : nullptr;
}

// InsertItemAt and XItems::SetAt share this text, so a duplicate is reported the same way whether
// it is inserted or set over another item.
constexpr const char* kItemAlreadyListed = "The item already belongs to the array";

}  // namespace

HRESULT Derived2DViewCtxt::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // This hands out the object's own address without AddRef, unlike a normal COM query. The
    // caller borrows the pointer and must not release it.
    if (riid == IID_ObjectPtr) {
        *ppvObject = this;
        return S_OK;
    }
    // The frame interfaces live in a separate FrameOI attached to m_frame. It is made on the first
    // request and kept, so later queries for any of the three ids reach the same one.
    if (riid == IID_IFrame || riid == IID_IFrame2 || riid == IID_IFrameEx) {
        if (!m_spFrameOI)
            m_spFrameOI = FrameOI::Attach(m_frame);
        return m_spFrameOI->QueryInterface(riid, ppvObject);
    }
    // What is left is looked up in a table of the embedded interface parts. A part that must be
    // reachable from the view needs its row here.
    return platform::ComQueryInterface(riid, ppvObject,
                                       {{IID_I2DView_WQ, &m_x2DView},
                                        {IID_I2DView2_WQ, &m_x2DView2},
                                        {IID_IDraw, &m_xDraw},
                                        {IID_IWQContext2, &m_xContext2},
                                        {IID_IQVFont, &m_xFont},
                                        {IID_IArray2, &m_xItems}});
}

// --- I2DView_WQ ---

HRESULT Derived2DViewCtxt::X2DView_WQ::GetContext(IWQContext** context)
{
    return WrapperCall().Wanted(context).Run([&] {
        *context = &GetOwner()->m_xContext;
        (*context)->AddRef();
    });
}

HRESULT Derived2DViewCtxt::X2DView_WQ::AddText(int xLoc, int yLoc, LPSTR text, IText** text2D)
{
    Derived2DViewCtxt* pView = GetOwner();
    return WrapperCall().Need(text).Run([&] {
        SceneItem2DText* pText = pView->AddHostText(text);
        // The pixel position is turned into view coordinates through m_rc, whose mapping the
        // layout sets. The layout therefore has to run before the two GDItoVD calls, or the text
        // would be placed by an outdated mapping.
        if (!pView->m_bLaidOut)
            pView->UpdateLayout();
        pText->SetLocation(pView->m_rc.GDItoVD(xLoc, 0), pView->m_rc.GDItoVD(yLoc, 1));
        // The call succeeds without giving out an interface to the new text: a host that asks for
        // one gets null and has to be ready for it.
        if (text2D)
            *text2D = nullptr;
    });
}

HRESULT Derived2DViewCtxt::X2DView_WQ::DeviceToGeom(int K, int Coord, double* val)
{
    return WrapperCall().Wanted(val).Check(Coord == 0 || Coord == 1, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        *val = GetOwner()->m_rc.GDItoVD(K, static_cast<BYTE>(Coord));
    });
}

HRESULT Derived2DViewCtxt::X2DView_WQ::GeomToDevice(double val, int Coord, int* K)
{
    // Coord is 0 for x and 1 for y, and it also indexes px below, so the check keeps that read
    // within the two entries.
    return WrapperCall().Wanted(K).Check(Coord == 0 || Coord == 1, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        int px[2] = {0, 0};
        // VDtoGDI converts a whole point, so the coordinate not asked for is filled with 0. With
        // Coord 1 and val 5 the point is (0, 5) and px[1] is returned.
        GetOwner()->m_rc.VDtoGDI(Coord == 0 ? val : 0.0, Coord == 1 ? val : 0.0, px);
        *K = px[Coord];
    });
}

HRESULT Derived2DViewCtxt::X2DView_WQ::RemoveAll()
{
    // This empties the item list and nothing else, while RemoveAll of the item array goes through
    // ClearAll.
    return WrapperCall().Run([&] { GetOwner()->m_items.Clear(); });
}

HRESULT Derived2DViewCtxt::X2DView_WQ::AddText2(double x, double y, LPSTR text, IText** text2D)
{
    return WrapperCall().Need(text).Run([&] {
        // The location is already in view coordinates, so unlike AddText this needs no layout
        // first.
        GetOwner()->AddHostText(text)->SetLocation(x, y);
        if (text2D)
            *text2D = nullptr;
    });
}

// --- I2DView2_WQ ---

HRESULT Derived2DViewCtxt::X2DView2_WQ::CreateTemplate(I2DView_WQ** templ)
{
    Derived2DViewCtxt* pView = GetOwner();
    return WrapperCall().Wanted(templ).Run([&] {
        // The layout is brought up to date before the clone is taken, so the template starts from
        // the view's current state.
        if (!pView->m_bLaidOut)
            pView->UpdateLayout();
        // The clone's first reference is the host's.
        *templ = &pView->Clone(true)->m_x2DView;
    });
}

HRESULT Derived2DViewCtxt::X2DView2_WQ::Align(I2DView_WQ* templ, int type)
{
    Derived2DViewCtxt* pView = GetOwner();
    Derived2DViewCtxt* pTemplate = ViewOf(templ);
    // A view aligned to itself, or to a view aligned to it, would hold its own last reference.
    bool bCycle = false;
    // The walk follows the template links from the proposed template and stops at this view or at
    // the end of the chain. If A is already aligned to B, then B.Align(A) visits A, then B, finds
    // itself and is refused.
    for (const Derived2DViewCtxt* p = pTemplate; p && !bCycle; p = p->GetTemplate())
        bCycle = p == pView;
    // A null templ is valid and undoes the alignment. A pointer that is not a view of this class
    // is refused with the same code as a cycle.
    return WrapperCall()
        .Check(!templ || (pTemplate && !bCycle), DISP_E_PARAMNOTOPTIONAL)
        .Run([&] {
            // Another type leaves the view untouched without raising an error. The test also
            // covers undoing, so a null templ still has to come with one of the two types.
            if (type != kAlignHorizontal && type != kAlignVertical)
                return;
            // The finished layout and the fitted rulers belong to the former alignment, so both
            // are dropped and worked out again at the next layout.
            pView->m_bLaidOut = false;
            pView->m_rulers.SetFitted(false);
            if (pTemplate) {
                pView->m_spTemplate = static_cast<IUnknown*>(&pTemplate->m_x2DView);
                AlignmentType(pView->m_rc) = static_cast<BYTE>(type);
            } else {
                // The link, the range and the type are reset together, so that no part of the old
                // alignment outlives the template.
                pView->m_spTemplate.Release();
                AlignmentRange(pView->m_rc).SetEmpty();
                AlignmentType(pView->m_rc) = kAlignNone;
            }
        });
}

HRESULT Derived2DViewCtxt::X2DView2_WQ::SetupAlignment(I2DView_WQ* target, int type)
{
    Derived2DViewCtxt* pView = GetOwner();
    // A missing target or a type other than vertical is accepted and ignored, whereas a target
    // that is not a view of this class is an error.
    if (!target || type != kAlignVertical)
        return S_OK;
    Derived2DViewCtxt* pTarget = ViewOf(target);
    return WrapperCall().Check(pTarget != nullptr, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        // The view keeps a clone, not the target itself. Attach takes over the clone's first
        // reference; a plain assignment would add a second one and the clone would never be freed.
        pView->m_spTarget.Attach(static_cast<IUnknown*>(&pTarget->Clone(true)->m_x2DView));
        pView->m_bLaidOut = false;
        pView->m_rulers.SetFitted(false);
    });
}

// --- IDraw ---

HRESULT Derived2DViewCtxt::XDraw::QueryInterface(REFIID riid, void** ppvObject)
{
    return this->QueryOwn(IID_IDraw, riid, ppvObject);
}

HRESULT Derived2DViewCtxt::XDraw::Begin(EDrawPrimitive mode)
{
    // Begin just records the kind of primitive. The points gathered by vertex become an item when
    // end is called.
    GetOwner()->m_nPrimitive = mode;
    return S_OK;
}

HRESULT Derived2DViewCtxt::XDraw::end()
{
    // EndPrimitive builds one network item for the line kinds, then empties the point list and
    // sets the mode back to eLineStrip. For eLines the points are taken in pairs, so five points
    // give two lines and the fifth is dropped. Other kinds add no item.
    return WrapperCall().Run([&] { GetOwner()->EndPrimitive(); });
}

HRESULT Derived2DViewCtxt::XDraw::vertex(double x, double y, double)
{
    // The third coordinate is ignored, as the view is flat.
    return WrapperCall().Run([&] { GetOwner()->m_vertices.emplace_back(x, y); });
}

HRESULT Derived2DViewCtxt::XDraw::Normal(double, double, double)
{
    return kHrNotImplemented;
}

HRESULT Derived2DViewCtxt::XDraw::Color(double red, double green, double blue, double alpha)
{
    // EndPrimitive reads the default item colour once, when the primitive ends. A colour change
    // between two vertices therefore cannot colour them differently.
    GetOwner()->SetColorParam(e2DColorParamDefaultItems, static_cast<float>(red), static_cast<float>(green),
                              static_cast<float>(blue), static_cast<float>(alpha));
    return S_OK;
}

HRESULT Derived2DViewCtxt::XDraw::LineWidth(double width)
{
    // The fraction is cut off and the low byte kept: 2.9 becomes 2, and 300 becomes 44.
    GetOwner()->m_rc.SetLineWidthParam(static_cast<BYTE>(static_cast<int>(width) & 0xFF));
    return S_OK;
}

HRESULT Derived2DViewCtxt::XDraw::PointSize(double)
{
    return S_OK;
}

HRESULT Derived2DViewCtxt::XDraw::PushAttrib()
{
    // What is pushed is a copy of the whole render context m_rc, not just the colour and line
    // width.
    return WrapperCall().Run([&] { GetOwner()->PushAttrib(); });
}

HRESULT Derived2DViewCtxt::XDraw::PopAttrib()
{
    // A pop without a matching push changes nothing, because PopAttrib returns early on an empty
    // stack.
    return WrapperCall().Run([&] { GetOwner()->PopAttrib(); });
}

HRESULT Derived2DViewCtxt::XDraw::PushMatrix()
{
    // The matrix calls from here to LoadIdentity succeed without effect, so a vertex lands at the
    // coordinates it was given, whatever was translated or rotated before it.
    return S_OK;
}

HRESULT Derived2DViewCtxt::XDraw::PopMatrix()
{
    return S_OK;
}

HRESULT Derived2DViewCtxt::XDraw::Translate(double, double, double)
{
    return S_OK;
}

HRESULT Derived2DViewCtxt::XDraw::Rotate(double, double, double, double)
{
    return S_OK;
}

HRESULT Derived2DViewCtxt::XDraw::LoadIdentity()
{
    return S_OK;
}

// --- IQVFont: the children font ---

namespace {

// The text child whose font the children font reports: the first child of the first item, when it is a text.
SceneItem2DText* FirstChildText(const Model2D& items)
{
    // GetHead needs a list with an entry, so the empty list is caught first. Any null from this
    // function makes GetSize and GetFaceName answer kHrObjectMissing.
    if (items.IsEmpty())
        return nullptr;
    const auto* pFirst = static_cast<const SceneItem2D*>(items.GetHead());
    if (pFirst->GetSubItemCount() == 0)
        return nullptr;
    SceneItem2D* pChild = pFirst->GetSubItem(0);
    return pChild->GetType() == SceneItem2D::eTypeText ? dynamic_cast<SceneItem2DText*>(pChild) : nullptr;
}

}  // namespace

// One template serves two fonts under the same interface id: false stands for the font of the
// items' texts, true for that of the orientation caption. The members below are specialised for
// each.
template <bool bCaption>
HRESULT Derived2DViewCtxt::XFont<bCaption>::QueryInterface(REFIID riid, void** ppvObject)
{
    return this->QueryOwn(IID_IQVFont, riid, ppvObject);
}

template <>
HRESULT Derived2DViewCtxt::XFont<false>::SetSize(int size)
{
    Derived2DViewCtxt* pView = GetOwner();
    // The size is converted once, before anything is changed. A size that has no valid conversion
    // gives E_INVALIDARG and leaves the texts as they were.
    const std::optional<int> tenths = view2d::FontTenthsOfPoints(size);
    return WrapperCall().Check(tenths.has_value(), E_INVALIDARG).Run([&] {
        for (POSITION pos = pView->m_items.GetHeadPosition(); pos;)
            pView->m_items.GetNextItem(pos)->SetFontSize(*tenths);
        // The texts the view makes as it draws (a network's angles) take their font from here.
        pView->m_rc.GetAnnotationFont(true)->SetSize(*tenths);
    });
}

template <>
HRESULT Derived2DViewCtxt::XFont<false>::GetSize(int* size)
{
    // SetSize reaches the whole list, but reading samples a single text, so the answer does not
    // tell whether the other items agree with it.
    const SceneItem2DText* pText = FirstChildText(GetOwner()->m_items);
    // The font keeps tenths of a point, and the integer division drops the remainder: 125 is
    // reported as 12.
    return WrapperCall().Wanted(size).Check(pText != nullptr, kHrObjectMissing).Run([&] {
        *size = pText->GetFont().GetSize() / 10;
    });
}

template <>
HRESULT Derived2DViewCtxt::XFont<false>::SetFaceName(LPSTR faceName)
{
    Derived2DViewCtxt* pView = GetOwner();
    // The name goes to the items present now and is not stored for those added later.
    return WrapperCall().Need(faceName).Run([&] {
        for (POSITION pos = pView->m_items.GetHeadPosition(); pos;)
            pView->m_items.GetNextItem(pos)->SetFontFaceName(faceName);
    });
}

template <>
HRESULT Derived2DViewCtxt::XFont<false>::GetFaceName(BSTR* faceName)
{
    const SceneItem2DText* pText = FirstChildText(GetOwner()->m_items);
    return WrapperCall().Need(faceName).Check(pText != nullptr, kHrObjectMissing).Run([&] {
        *faceName = platform::SysAllocStringUtf8(pText->GetFont().GetFaceName().GetString());
    });
}

template <>
HRESULT Derived2DViewCtxt::XFont<false>::GetColor(float*, float*, float*)
{
    return kHrNotImplemented;
}

template <>
HRESULT Derived2DViewCtxt::XFont<false>::SetColor(float, float, float)
{
    return kHrNotImplemented;
}

// --- IQVFont: the orientation caption ---

template <>
HRESULT Derived2DViewCtxt::XFont<true>::SetSize(int size)
{
    SceneItem2DText* pCaption = GetOwner()->m_spCaption;
    const std::optional<int> tenths = view2d::FontTenthsOfPoints(size);
    // The caption is made on demand, by drawing or by the colour calls below, so before that there
    // may be none. The size and face name calls check for it and do not create it.
    return WrapperCall().Object(pCaption).Check(tenths.has_value(), E_INVALIDARG).Run([&] {
        pCaption->SetFontSize(*tenths);
    });
}

template <>
HRESULT Derived2DViewCtxt::XFont<true>::GetSize(int* size)
{
    SceneItem2DText* pCaption = GetOwner()->m_spCaption;
    return WrapperCall().Wanted(size).Object(pCaption).Run([&] { *size = pCaption->GetFont().GetSize() / 10; });
}

template <>
HRESULT Derived2DViewCtxt::XFont<true>::SetFaceName(LPSTR faceName)
{
    SceneItem2DText* pCaption = GetOwner()->m_spCaption;
    return WrapperCall().Need(faceName).Object(pCaption).Run([&] { pCaption->SetFontFaceName(faceName); });
}

template <>
HRESULT Derived2DViewCtxt::XFont<true>::GetFaceName(BSTR* faceName)
{
    SceneItem2DText* pCaption = GetOwner()->m_spCaption;
    return WrapperCall().Need(faceName).Object(pCaption).Run([&] {
        *faceName = platform::SysAllocStringUtf8(pCaption->GetFont().GetFaceName().GetString());
    });
}

template <>
HRESULT Derived2DViewCtxt::XFont<true>::GetColor(float* red, float* green, float* blue)
{
    return WrapperCall().Run([&] {
        // Reading the colour creates the caption if there is none yet, so the answer is then the
        // default that MakeCaption sets.
        BytesToComponents(GetOwner()->MakeCaption()->GetColor(), red, green, blue);
    });
}

template <>
HRESULT Derived2DViewCtxt::XFont<true>::SetColor(float red, float green, float blue)
{
    return WrapperCall().Run([&] {
        // MakeCaption returns the existing caption if there is one, so a colour set before the
        // first draw is still there when DrawCaption runs.
        GetOwner()->MakeCaption()->SetColor(ComponentToByte(red), ComponentToByte(green), ComponentToByte(blue));
    });
}

// --- IRange: the visible ranges ---

HRESULT Derived2DViewCtxt::XRange::QueryInterface(REFIID riid, void** ppvObject)
{
    return this->QueryOwn(IID_IRange, riid, ppvObject);
}

HRESULT Derived2DViewCtxt::XRange::GetMin(double* min)
{
    const Derived2DViewCtxt* pView = GetOwner();
    return WrapperCall().Need(min).Run([&] {
        // The window holds displayed values. On axis 0 the rulers may show something other than
        // the real value, so it is converted back; axis 1 is returned as it stands.
        const double v = pView->m_rc.m_rWindow[m_nAxis].GetMin();
        *min = m_nAxis == 0 ? pView->m_rulers.DisplayedToReal(v) : v;
    });
}

HRESULT Derived2DViewCtxt::XRange::GetMax(double* max)
{
    const Derived2DViewCtxt* pView = GetOwner();
    return WrapperCall().Need(max).Run([&] {
        const double v = pView->m_rc.m_rWindow[m_nAxis].GetMax();
        *max = m_nAxis == 0 ? pView->m_rulers.DisplayedToReal(v) : v;
    });
}

HRESULT Derived2DViewCtxt::XRange::Set(double min, double max)
{
    Derived2DViewCtxt* pView = GetOwner();
    // Equal ends pass this test, while a NaN fails the comparison and is refused.
    return WrapperCall().Check(min <= max, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        // The range is only noted here and takes effect at the next layout, so GetMin and GetMax
        // still return the old window until then. Both axes share this one pending range, so
        // setting the other axis before a layout replaces it.
        pView->m_rc.m_rPending.Set(min, max);
        pView->m_rc.m_nFixedAxis = m_nAxis;
        pView->m_bLaidOut = false;
    });
}

// --- IArray2: the items ---

CComPtr<SceneItem2D> Derived2DViewCtxt::ItemOfVariant(const VARIANT* val)
{
    // The type must be exactly VT_UNKNOWN: a VT_DISPATCH or by-reference variant is turned away
    // even if an item stands behind it.
    if (!val || val->vt != VT_UNKNOWN || !val->punkVal)
        return nullptr;
    CComPtr<IItem> spItem;
    if (FAILED(val->punkVal->QueryInterface(IID_IItem, reinterpret_cast<void**>(spItem.Receive()))) || !spItem)
        return nullptr;
    CObject* pObject = GetObjectIntern<CObject>(spItem);
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(SceneItem2D)))
        return nullptr;
    // The returned pointer takes its own reference before spItem gives up the one from
    // QueryInterface, so the item stays alive in between.
    return static_cast<SceneItem2D*>(pObject);
}

HRESULT Derived2DViewCtxt::InsertItemAt(int indexAt, CComPtr<SceneItem2D> spItem)
{
    // The list owns one reference per entry and an item may stand in it once. On a refusal spItem
    // still holds the caller's reference and releases it; on success Detach passes it to the list.
    if (m_items.FindItem(spItem)) {
        theState.PushError(kItemAlreadyListed);
        return DISP_E_PARAMNOTOPTIONAL;
    }
    // Index 0 is tested first, so an empty list, where 0 is also the count, takes this branch.
    if (indexAt == 0) {
        m_items.AddHead(spItem.Detach());
    } else if (indexAt == static_cast<int>(m_items.GetCount())) {
        m_items.AddTail(spItem.Detach());
    } else {
        // Inserting goes after the entry before the wanted place: with three items, index 2 puts
        // the new one after entry 1 and moves the last to index 3.
        POSITION pos = m_items.FindIndex(indexAt - 1);
        if (!pos)
            return E_UNEXPECTED;
        m_items.InsertAfter(pos, spItem.Detach());
    }
    m_bLaidOut = false;
    return S_OK;
}

HRESULT Derived2DViewCtxt::XItems::QueryInterface(REFIID riid, void** ppvObject)
{
    return this->QueryOwn(IID_IArray2, riid, ppvObject);
}

HRESULT Derived2DViewCtxt::XItems::GetCount(int* pnCount)
{
    return WrapperCall().Need(pnCount).Run([&] { *pnCount = static_cast<int>(GetOwner()->m_items.GetCount()); });
}

HRESULT Derived2DViewCtxt::XItems::GetAt(int Index, VARIANT* val)
{
    const Model2D& items = GetOwner()->m_items;
    return WrapperCall()
        .Wanted(val)
        .Check(Index >= 0 && Index < items.GetCount(), DISP_E_PARAMNOTOPTIONAL)
        .Run([&]() -> HRESULT {
            POSITION pos = items.FindIndex(Index);
            if (!pos)
                return E_UNEXPECTED;
            IUnknown* pItem = nullptr;
            const HRESULT hr = items.GetItem(pos)->QueryInterface(IID_IItem, reinterpret_cast<void**>(&pItem));
            if (FAILED(hr))
                return hr;
            // VariantInit overwrites val without freeing earlier contents. The reference from
            // QueryInterface then passes to the variant, and the caller frees it with
            // VariantClear.
            VariantInit(val);
            val->vt = VT_UNKNOWN;
            val->punkVal = pItem;
            return S_OK;
        });
}

HRESULT Derived2DViewCtxt::XItems::InsertAt(int indexAt, VARIANT* val)
{
    Derived2DViewCtxt* pView = GetOwner();
    const int nCount = static_cast<int>(pView->m_items.GetCount());
    // An index equal to the count is allowed and appends; Add relies on this.
    if (indexAt < 0 || indexAt > nCount)
        return DISP_E_PARAMNOTOPTIONAL;
    CComPtr<SceneItem2D> spItem = ItemOfVariant(val);
    return WrapperCall().Check(spItem != nullptr, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        // The result is returned from the lambda so that a refused duplicate reaches the host.
        return pView->InsertItemAt(indexAt, std::move(spItem));
    });
}

HRESULT Derived2DViewCtxt::XItems::RemoveAt(int Index)
{
    Model2D& items = GetOwner()->m_items;
    return WrapperCall().Check(Index >= 0 && Index < items.GetCount(), DISP_E_PARAMNOTOPTIONAL).Run([&] {
        // The list's reference goes with the entry.
        items.DeleteItem(items.GetItem(items.FindIndex(Index)));
        GetOwner()->m_bLaidOut = false;
    });
}

HRESULT Derived2DViewCtxt::XItems::Add(VARIANT* val)
{
    return InsertAt(static_cast<int>(GetOwner()->m_items.GetCount()), val);
}

HRESULT Derived2DViewCtxt::XItems::Find(VARIANT*, int*)
{
    return kHrNotImplemented;
}

HRESULT Derived2DViewCtxt::XItems::InsertNew(int type, int indexAt)
{
    Derived2DViewCtxt* pView = GetOwner();
    const int nCount = static_cast<int>(pView->m_items.GetCount());
    // The checks stand ahead of Run, so a bad type or index creates no measurement item.
    return WrapperCall()
        .Check(type == eObjTypeMeasurement, DISP_E_PARAMNOTOPTIONAL)
        .Check(indexAt >= 0 && indexAt <= nCount, DISP_E_PARAMNOTOPTIONAL)
        .Run([&] {
            // The list's reference; the measurement mode keeps its own.
            return pView->InsertItemAt(indexAt, pView->GetMeasurementMode(true)->NewMeasurementItem());
        });
}

HRESULT Derived2DViewCtxt::XItems::SetCount(int count)
{
    Model2D& items = GetOwner()->m_items;
    const int nCount = static_cast<int>(items.GetCount());
    // An unchanged count returns before the layout is dropped, which saves a needless new one.
    if (count == nCount)
        return S_OK;
    // The array can only shrink here, as there would be no items to fill new places. Going from
    // five to three removes the last item, then the one before it.
    return WrapperCall().Check(count >= 0 && count < nCount, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        while (static_cast<int>(items.GetCount()) > count)
            items.DeleteItem(static_cast<SceneItem2D*>(items.GetTail()));
        GetOwner()->m_bLaidOut = false;
    });
}

HRESULT Derived2DViewCtxt::XItems::SetAt(int Index, VARIANT* val)
{
    Derived2DViewCtxt* pView = GetOwner();
    Model2D& items = pView->m_items;
    // An index may name the place after the last item, as for InsertAt; there is no item to replace there.
    if (Index < 0 || Index > items.GetCount())
        return DISP_E_PARAMNOTOPTIONAL;
    CComPtr<SceneItem2D> spItem = ItemOfVariant(val);
    return WrapperCall().Check(spItem != nullptr, DISP_E_PARAMNOTOPTIONAL).Run([&]() -> HRESULT {
        POSITION pos = items.FindIndex(Index);
        if (!pos)
            return E_UNEXPECTED;
        // This must come before the duplicate test, which would find the item in its own place and
        // refuse a harmless call.
        if (items.GetItem(pos) == spItem)
            return S_OK;
        if (items.FindItem(spItem)) {
            theState.PushError(kItemAlreadyListed);
            return DISP_E_PARAMNOTOPTIONAL;
        }
        // The list's reference of the item replaced goes with it.
        CComPtr<SceneItem2D> spOld;
        // Attach takes the list's reference without adding one, and SetAt then overwrites the
        // entry. The old item is released when the lambda ends, after the list has stopped naming
        // it.
        spOld.Attach(items.GetItem(pos));
        items.SetAt(pos, spItem.Detach());
        pView->m_bLaidOut = false;
        return S_OK;
    });
}

HRESULT Derived2DViewCtxt::XItems::RemoveAll()
{
    return WrapperCall().Run([&] { GetOwner()->ClearAll(); });
}

// Both fonts' parts are made here, after the members each specialises.
template struct Derived2DViewCtxt::XFont<false>;
template struct Derived2DViewCtxt::XFont<true>;

}  // namespace ZQ
