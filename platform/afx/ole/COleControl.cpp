/*
 * Connects a control's COM parts to its state, its drawing and its event sinks.
 * InternalQueryInterface hands out the parts, which find the control through their owner and call
 * its virtual methods, so a derived class changes behaviour without touching the parts. Calls by
 * dispatch id go through the chain of dispatch maps, and loading, saving and resetting all run the
 * one DoPropExchange with different exchange objects. Advise fills the sink list that FireEvent
 * later calls. InitializeIIDs has to run before a client asks for the primary interface or the
 * event connection point, as both are matched against the identifiers it stores.
 */
#include "platform/afx/ole/COleControl.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "platform/afx/wnd/WindowDC.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComCall.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/TypeLibCache.h"

IMPLEMENT_DYNAMIC(COleControl, CWnd)

const AFX_DISPMAP_ENTRY* afxdisp::FindEntry(const AFX_DISPMAP* pMap, DISPID dispid)
{
    // The given table is searched before its bases, so a derived entry hides a base entry with the
    // same id. A null pfn ends a table, and a null pfnGetBaseMap ends the chain.
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_DISPMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn; ++pEntry)
            if (pEntry->dispid == dispid)
                return pEntry;
    return nullptr;
}

const AFX_DISPMAP_ENTRY* afxdisp::FindEntry(const AFX_DISPMAP* pMap, const std::string& name)
{
    // Names match without regard to case and only at equal length, so "Text" finds "TEXT" but not
    // "TextColor". The casts keep negative char values away from tolower, which is undefined for
    // them.
    const auto equal = [&](LPCSTR psz) {
        return std::equal(name.begin(), name.end(), psz, psz + std::strlen(psz),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                      std::tolower(static_cast<unsigned char>(b)); });
    };
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_DISPMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn; ++pEntry)
            if (equal(pEntry->lpszName))
                return pEntry;
    return nullptr;
}

COleControl::COleControl() = default;

COleControl::~COleControl()
{
    // Sinks still connected hold the reference that Advise obtained; no Unadvise can come for them
    // any more.
    for (const Sink& sink : m_sinks)
        sink.pDispatch->Release();
}

void COleControl::InitializeIIDs(const IID* piidPrimary, const IID* piidEvents)
{
    // A null pointer stores the zero identifier, which the lookups refuse, so the control then
    // serves no primary or event interface of its own.
    m_iidPrimary = piidPrimary ? *piidPrimary : IID{};
    m_iidEvents = piidEvents ? *piidEvents : IID{};
}

BEGIN_MESSAGE_MAP(COleControl, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void COleControl::InvalidateControl()
{
    // Counted before the window test, so a control without a window still records the request.
    ++m_nInvalidations;
    if (m_hWnd)
        Invalidate(FALSE);
}

BOOL COleControl::CreateControlWindow(HWND hWndParent, const CRect& rcPos)
{
    if (m_hWnd)
        return FALSE;
    const DWORD dwStyle = (hWndParent ? WS_CHILD : WS_POPUP) | WS_VISIBLE | WS_CLIPCHILDREN;
    // Without CS_DBLCLKS the window would get no double-click messages.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, dwStyle, rcPos, CWnd::FromHandle(hWndParent), 0);
}

void COleControl::SetBackColor(ULONG clrBackColor)
{
    // Stored before the handler runs, so an override of OnBackColorChanged already reads the new
    // colour from GetBackColor.
    m_clrBackColor = clrBackColor;
    OnBackColorChanged();
}

CDC* COleControl::GetDC(LPCRECT /*lprcRect*/, DWORD /*dwFlags*/) { return GetDC(); }

void COleControl::OnPaint()
{
    // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT. OnDraw
    // gets the whole client rectangle as the invalid part too.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    OnDraw(&dc, rcClient, rcClient);
}

namespace {

// The products are taken in 64 bits: a pixel size in HIMETRIC, or an extent in 96ths, can pass a LONG's range.
LONG HimetricOfPixels(int nPixels)
{
    // Truncates: 100 pixels give 254000 / 96 = 2645. A negative size becomes 0 and a huge one the
    // LONG maximum, and SetInitialSize then rejects both through IsUsableExtent.
    const std::int64_t n = std::int64_t{nPixels} * COleControl::kHimetricPerInch / COleControl::kPixelsPerInch;
    return static_cast<LONG>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<LONG>::max()));
}

// Rounded to the nearest pixel, so that a size set in pixels comes back as it was set.
int PixelsOfHimetric(LONG nHimetric)
{
    // Adding half of 2540 undoes the truncation above: 2645 gives (253920 + 1270) / 2540 = 100,
    // where plain division would give 99.
    return static_cast<int>((std::int64_t{nHimetric} * COleControl::kPixelsPerInch + COleControl::kHimetricPerInch / 2) /
                            COleControl::kHimetricPerInch);
}

}  // namespace

bool COleControl::IsUsableExtent(const SIZEL& size)
{
    // With a 32-bit LONG the upper bound is 2147483647 / 96 = 22369621.
    return size.cx > 0 && size.cy > 0 && size.cx <= kMaxExtent && size.cy <= kMaxExtent;
}

void COleControl::SetInitialSize(int cx, int cy)
{
    const SIZEL size{HimetricOfPixels(cx), HimetricOfPixels(cy)};
    if (IsUsableExtent(size))
        m_sizeExtent = size;
}

void COleControl::GetControlSize(int* pcx, int* pcy) const
{
    if (pcx)
        *pcx = PixelsOfHimetric(m_sizeExtent.cx);
    if (pcy)
        *pcy = PixelsOfHimetric(m_sizeExtent.cy);
}

void COleControl::FireEvent(DISPID dispid, std::vector<VARIANT> args)
{
    // IDispatch takes its arguments last first: the declared order (a, b) becomes rgvarg {b, a}.
    // The arguments are not cleared here, so what they point to stays with the caller.
    std::reverse(args.begin(), args.end());
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    // A sink may disconnect (or connect) while it is called: the call list is fixed, each sink held, first.
    std::vector<CComPtr<IDispatch>> sinks;
    for (const Sink& sink : m_sinks)
        sinks.emplace_back(sink.pDispatch);
    for (const CComPtr<IDispatch>& spSink : sinks) {
        VARIANT result;
        VariantInit(&result);
        spSink->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
        // A sink's result is not used, but a string or object in it has to be freed.
        VariantClear(&result);
    }
}

COLORREF COleControl::TranslateColor(ULONG clrColor)
{
    constexpr ULONG kSystemColour = 0x80000000;
    // Any value with the top bit set becomes black, such as 0x80000005; otherwise the high byte is
    // dropped, so 0x02FF8040 becomes 0x00FF8040.
    return (clrColor & kSystemColour) ? 0 : (clrColor & 0x00FFFFFF);
}

void COleControl::DoPropExchange(CPropExchange* pPX)
{
    // An override has to call this base version, or the extent is neither saved nor loaded.
    ExchangeExtent(pPX);
}

BOOL COleControl::ExchangeExtent(CPropExchange* pPX)
{
    // The exchange works on copies, so the extent changes only as a usable pair. The current
    // extent serves as the default for each value.
    LONG cx = m_sizeExtent.cx;
    LONG cy = m_sizeExtent.cy;
    const BOOL bOk = PX_Long(pPX, kExtentXProperty, cx, m_sizeExtent.cx) &&
                     PX_Long(pPX, kExtentYProperty, cy, m_sizeExtent.cy);
    // An unusable pair such as 2540 by 0 is dropped without affecting bOk, which reports only the
    // two exchanges.
    if (pPX->IsLoading() && IsUsableExtent({cx, cy}))
        m_sizeExtent = {cx, cy};
    return bOk;
}

BOOL COleControl::ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert)
{
    return pPX->ExchangeVersion(m_dwVersionLoaded, dwVersionDefault, bConvert);
}

void COleControl::OnResetState()
{
    // Runs the same property list as loading, with defaults in place of stored values. The
    // extent's default is its current value, so a reset keeps the size.
    CResetPropExchange px;
    DoPropExchange(&px);
    InvalidateControl();
}

BOOL COleControl::OnSetExtent(LPSIZEL lpSizeL)
{
    if (!lpSizeL || !IsUsableExtent(*lpSizeL))
        return FALSE;
    m_sizeExtent = *lpSizeL;
    InvalidateControl();
    return TRUE;
}

void COleControl::OnDraw(CDC* /*pdc*/, const CRect& /*rcBounds*/, const CRect& /*rcInvalid*/) {}

HRESULT COleControl::GetClassID(CLSID* /*pClsid*/) { return E_NOTIMPL; }

// An override returns an array that must stay valid after the call: GetPages copies it and does
// not free it.
const CLSID* COleControl::GetPropPageIDs(ULONG& cPages)
{
    cPages = 0;
    return nullptr;
}

HRESULT COleControl::OnDoVerb(LONG iVerb) { return iVerb == OLEIVERB_PRIMARY ? S_OK : E_NOTIMPL; }

const AFX_DISPMAP* COleControl::GetThisDispatchMap()
{
    // The single entry has a null pfn and serves as the end mark that both FindEntry loops need.
    static const AFX_DISPMAP_ENTRY entries[] = {{nullptr, 0, nullptr}};
    static const AFX_DISPMAP map = {nullptr, entries};
    return &map;
}

const AFX_DISPMAP* COleControl::GetDispatchMap() const { return GetThisDispatchMap(); }

HRESULT COleControl::InternalQueryInterface(REFIID riid, void** ppvObject)
{
    // The IID_NULL test keeps a control without a primary identifier from answering a request for
    // IID_NULL. The reference added here belongs to the caller.
    if (riid != IID_NULL && riid == m_iidPrimary) {
        *ppvObject = static_cast<IDispatch*>(&m_xDispatch);
        AddRef();
        return S_OK;
    }
    // IUnknown and IDispatch share one part, so each request for IUnknown yields the same pointer,
    // as COM identity requires. The event connection point is absent because clients reach it
    // through FindConnectionPoint.
    return platform::ComQueryInterface(riid, ppvObject,
                                       {{IID_IUnknown, &m_xDispatch},
                                        {IID_IDispatch, &m_xDispatch},
                                        {IID_IConnectionPointContainer, &m_xConnPtContainer},
                                        {IID_IPersistPropertyBag, &m_xPersistPropertyBag},
                                        {IID_ISpecifyPropertyPages, &m_xSpecifyPropertyPages}});
}

// IDispatch

HRESULT COleControl::GetTypeLib(LCID /*lcid*/, ITypeLib** ppTypeLib)
{
    if (ppTypeLib)
        *ppTypeLib = nullptr;
    return TYPE_E_CANTLOADLIBRARY;
}

HRESULT COleControl::XDispatch::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = Control()->GetTypeInfoCount();
    return S_OK;
}

HRESULT COleControl::XDispatch::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_POINTER;
    *ppTInfo = nullptr;
    COleControl* pControl = Control();
    // The base count is 0, so every index fails here; with DECLARE_OLETYPELIB the count is 1 and
    // only index 0 passes.
    if (iTInfo >= pControl->GetTypeInfoCount())
        return DISP_E_BADINDEX;
    // C++ exceptions must not cross a COM interface, so they leave as an HRESULT.
    try {
        platform::TypeLibCache* pCache = pControl->GetTypeLibCache();
        if (!pCache)
            return TYPE_E_CANTLOADLIBRARY;
        return pCache->GetTypeInfoOfGuid(
            lcid, pControl->m_iidPrimary,
            [pControl](LCID lcidLoad, ITypeLib** pptlib) { return pControl->GetTypeLib(lcidLoad, pptlib); }, ppTInfo);
    } catch (...) {
        return platform::HResultFromCurrentException();
    }
}

HRESULT COleControl::XDispatch::GetIDsOfNames(REFIID /*riid*/, LPOLESTR* rgszNames, UINT cNames, LCID /*lcid*/,
                                              DISPID* rgDispId)
{
    if (!rgszNames || !rgDispId)
        return E_POINTER;
    HRESULT hr = S_OK;
    // An unknown name does not stop the loop: a known name followed by an unknown one yields its
    // id, then DISPID_UNKNOWN, and the call answers DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < cNames; ++i) {
        BSTR bstr = SysAllocString(rgszNames[i]);
        const AFX_DISPMAP_ENTRY* pEntry =
            afxdisp::FindEntry(Control()->GetDispatchMap(), platform::Utf8FromBSTR(bstr));
        SysFreeString(bstr);
        rgDispId[i] = pEntry ? pEntry->dispid : DISPID_UNKNOWN;
        if (!pEntry)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT COleControl::XDispatch::Invoke(DISPID dispIdMember, REFIID /*riid*/, LCID /*lcid*/, WORD wFlags,
                                       DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* /*pExcepInfo*/,
                                       UINT* puArgErr)
{
    const AFX_DISPMAP_ENTRY* pEntry = afxdisp::FindEntry(Control()->GetDispatchMap(), dispIdMember);
    if (!pEntry)
        return DISP_E_MEMBERNOTFOUND;
    // The thunks read the arrays as far as the counts say.
    if (pDispParams && ((pDispParams->cArgs > 0 && !pDispParams->rgvarg) ||
                        (pDispParams->cNamedArgs > 0 && !pDispParams->rgdispidNamedArgs)))
        return E_INVALIDARG;
    // The control stays alive for the call, whatever the member releases.
    CComPtr<IDispatch> spHold(this);
    try {
        // The result is formed before spHold lets go. That release may delete the control, so
        // nothing may touch it afterwards.
        return pEntry->pfn(GetOwner(), wFlags, pDispParams, pVarResult, puArgErr);
    } catch (...) {
        return platform::HResultFromCurrentException();
    }
}

// IConnectionPointContainer

HRESULT COleControl::XConnPtContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    if (!ppCP)
        return E_POINTER;
    *ppCP = nullptr;
    if (riid == IID_NULL || riid != Control()->m_iidEvents)
        return CONNECT_E_NOCONNECTION;
    *ppCP = &Control()->m_xEventConnPt;
    (*ppCP)->AddRef();
    return S_OK;
}

HRESULT COleControl::XEventConnPt::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    // The control's other interfaces are not answered here; a client gets back to them through
    // GetConnectionPointContainer.
    if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
        *ppvObject = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleControl::XEventConnPt::GetConnectionInterface(IID* pIID)
{
    if (!pIID)
        return E_POINTER;
    *pIID = m_pControl->m_iidEvents;
    return S_OK;
}

HRESULT COleControl::XEventConnPt::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    if (!ppCPC)
        return E_POINTER;
    *ppCPC = &m_pControl->m_xConnPtContainer;
    (*ppCPC)->AddRef();
    return S_OK;
}

HRESULT COleControl::XEventConnPt::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    if (!pUnkSink || !pdwCookie)
        return E_POINTER;
    *pdwCookie = 0;
    void* pv = nullptr;
    // A sink of the event interface is asked for it, and for IDispatch when it does not know the identifier.
    if (FAILED(pUnkSink->QueryInterface(m_pControl->m_iidEvents, &pv)) &&
        FAILED(pUnkSink->QueryInterface(IID_IDispatch, &pv)))
        return CONNECT_E_CANNOTCONNECT;
    *pdwCookie = ++m_pControl->m_dwLastCookie;
    // The reference from QueryInterface passes to the list without another AddRef; Unadvise or the
    // destructor releases it. Cookies start at 1, so the 0 set above can stand for no connection,
    // and they are not positions, so removing sink 1 leaves cookie 2 valid.
    m_pControl->m_sinks.push_back({*pdwCookie, static_cast<IDispatch*>(pv)});
    return S_OK;
}

HRESULT COleControl::XEventConnPt::Unadvise(DWORD dwCookie)
{
    std::vector<Sink>& sinks = m_pControl->m_sinks;
    const auto it = std::find_if(sinks.begin(), sinks.end(), [&](const Sink& s) { return s.dwCookie == dwCookie; });
    if (it == sinks.end())
        return CONNECT_E_NOCONNECTION;
    // The pointer is copied because erase invalidates the iterator. Release comes last, since it
    // can run sink code that calls back into the control and must find the list already updated.
    IDispatch* pDispatch = it->pDispatch;
    sinks.erase(it);
    pDispatch->Release();
    return S_OK;
}

// IPersistPropertyBag

HRESULT COleControl::XPersistPropertyBag::GetClassID(CLSID* pClassID)
{
    if (!pClassID)
        return E_POINTER;
    return Control()->GetClassID(pClassID);
}

HRESULT COleControl::XPersistPropertyBag::InitNew()
{
    return platform::ComCall().Run([&] { Control()->OnResetState(); });
}

HRESULT COleControl::XPersistPropertyBag::Load(IPropertyBag* pPropBag, IErrorLog* /*pErrorLog*/)
{
    return platform::ComCall().Need(pPropBag).Run([&] {
        // TRUE selects loading, so DoPropExchange fills the members from the bag; Save passes
        // FALSE to run the same list the other way.
        CPropbagPropExchange px(pPropBag, TRUE);
        Control()->DoPropExchange(&px);
        Control()->InvalidateControl();
    });
}

HRESULT COleControl::XPersistPropertyBag::Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL /*fSaveAll*/)
{
    return platform::ComCall().Need(pPropBag).Run([&] {
        CPropbagPropExchange px(pPropBag, FALSE);
        Control()->DoPropExchange(&px);
        // Reached only after the exchange has returned, so an exception leaves the control marked
        // as modified. A container saving a copy passes FALSE to keep the mark.
        if (fClearDirty)
            Control()->SetModifiedFlag(FALSE);
    });
}

// ISpecifyPropertyPages

HRESULT COleControl::XSpecifyPropertyPages::GetPages(CAUUID* pPages)
{
    return platform::ComCall().Need(pPages).Run([&] {
        *pPages = {0, nullptr};
        ULONG cPages = 0;
        const CLSID* pIDs = Control()->GetPropPageIDs(cPages);
        if (cPages == 0 || !pIDs)
            return;
        // The caller frees the array with CoTaskMemFree, so it must come from the COM allocator.
        // Two pages take 2 * 16 = 32 bytes.
        auto* pElems = static_cast<GUID*>(CoTaskMemAlloc(cPages * sizeof(GUID)));
        // The caller's structure still holds a zero count and a null pointer here, so a failed
        // allocation leaves it nothing to free.
        if (!pElems)
            throw std::bad_alloc();
        std::copy_n(pIDs, cPages, pElems);
        *pPages = {cPages, pElems};
    });
}
