#pragma once
// The base of an ActiveX control: a window (CWnd) that the host drives through its COM interfaces (IDispatch by
// dispatch id, IConnectionPointContainer for its events, IPersistPropertyBag, ISpecifyPropertyPages answering
// the pages GetPropPageIDs lists) and through window messages. The host makes the window with
// CreateControlWindow (a child of its own window, or top-level); WM_PAINT draws through OnDraw on the window's
// surface, so a snapshot of the window shows what the control drew. Without a window the host may call OnDraw
// itself. The control keeps its modified flag, its extent (what it reports to its
// container, also when its window has another size) and a count of the invalidations it asked for.
//
// A derived control declares its dispatch map (AfxDispatch.h), its property exchange (DoPropExchange with PX_
// calls) and, in its constructor, its dispatch and event interface identifiers (InitializeIIDs).
#include <limits>
#include <vector>

#include "platform/afx/CRect.h"
#include "platform/afx/ole/AfxDispatch.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/ole/CPropExchange.h"
#include "platform/com/ComPart.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/PropertyPageIds.h"

class CDC;
struct ITypeLib;
namespace platform {
class TypeLibCache;
}

// A control class that carries a type library declares DECLARE_OLETYPELIB(class) in its class and
// IMPLEMENT_OLETYPELIB(class, libid, major, minor) beside its code (with platform/com/TypeLibCache.h and
// platform/afx/ole/AfxModuleState.h included): its dispatch interface then has one type description, read from
// the registered library through the cache of the control's module.
#define DECLARE_OLETYPELIB(class_name)                                 \
    UINT GetTypeInfoCount() override;                                  \
    HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib) override;      \
    platform::TypeLibCache* GetTypeLibCache() override;

#define IMPLEMENT_OLETYPELIB(class_name, tlid, wVerMajor, wVerMinor)                 \
    UINT class_name::GetTypeInfoCount() { return 1; }                                 \
    HRESULT class_name::GetTypeLib(LCID lcid, ITypeLib** ppTypeLib)                   \
    {                                                                                 \
        return LoadRegTypeLib(tlid, wVerMajor, wVerMinor, lcid, ppTypeLib);           \
    }                                                                                 \
    platform::TypeLibCache* class_name::GetTypeLibCache()                             \
    {                                                                                 \
        AFX_MANAGE_STATE(AfxGetStaticModuleState());                                  \
        return platform::TypeLibCacheOf(AfxGetModuleState()->hModule, tlid);          \
    }

// Miscellaneous status bits of a control.
inline constexpr DWORD OLEMISC_RECOMPOSEONRESIZE = 0x1;
inline constexpr DWORD OLEMISC_CANTLINKINSIDE = 0x10;
inline constexpr DWORD OLEMISC_INSIDEOUT = 0x80;
inline constexpr DWORD OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
inline constexpr DWORD OLEMISC_SETCLIENTSITEFIRST = 0x20000;

// OLE's primary verb.
inline constexpr LONG OLEIVERB_PRIMARY = 0;

// An extent in HIMETRIC (hundredths of a millimetre).
struct SIZEL {
    LONG cx;
    LONG cy;
};
using LPSIZEL = SIZEL*;

class COleControl : public CWnd {
    DECLARE_DYNAMIC(COleControl)
public:
    // HIMETRIC per inch, and the screen's pixels per inch that initial sizes in pixels are converted with.
    static constexpr LONG kHimetricPerInch = 2540;
    static constexpr LONG kPixelsPerInch = 96;
    // The largest extent taken along either axis, in HIMETRIC (about 223 m): its pixels, and those pixels back in
    // HIMETRIC, fit a LONG, so no conversion of the control's size between the two units can overflow.
    static constexpr LONG kMaxExtent = std::numeric_limits<LONG>::max() / kPixelsPerInch;
    // An extent the control takes: positive and at most kMaxExtent along both axes. Any other leaves the extent
    // the control had, from a property bag as from its container.
    static bool IsUsableExtent(const SIZEL& size);

    COleControl();
    ~COleControl() override;

    // The dispatch interface and event interface this control serves.
    void InitializeIIDs(const IID* piidPrimary, const IID* piidEvents);

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Asks for a repaint: counted, and the window (when there is one) gets a WM_PAINT when messages are next
    // pumped or UpdateWindow runs.
    void InvalidateControl();
    int GetInvalidationCount() const { return m_nInvalidations; }

    // Creates the control's window at rcPos: a visible child of hWndParent, or a top-level window without one.
    // FALSE when the window exists already or cannot be made.
    BOOL CreateControlWindow(HWND hWndParent, const CRect& rcPos);
    // A context on the window's surface (null without a window); the clip rectangle and flags of the framework's
    // form are accepted and not used, as the surface is the window's own. Freed with ReleaseDC.
    using CWnd::GetDC;
    CDC* GetDC(LPCRECT lprcRect, DWORD dwFlags);

    // The size the control reports to its container until the container sets one; a size whose extent is not
    // usable is ignored.
    void SetInitialSize(int cx, int cy);
    // The extent in pixels.
    void GetControlSize(int* pcx, int* pcy) const;
    // The extent in HIMETRIC.
    SIZEL GetExtent() const { return m_sizeExtent; }

    BOOL AmbientUserMode() const { return m_bUserMode; }
    void SetAmbientUserMode(BOOL bUserMode) { m_bUserMode = bUserMode; }

    // Calls every connected event sink's Invoke with the arguments in their declared order; a sink that fails
    // does not stop the others.
    void FireEvent(DISPID dispid, std::vector<VARIANT> args);
    int GetConnectionCount() const { return static_cast<int>(m_sinks.size()); }

    // A colour property's value (OLE_COLOR) as a COLORREF: a system colour index (high byte 0x80) is answered as
    // black, which is all a headless control has of the system palette.
    static COLORREF TranslateColor(ULONG clrColor);

    // The stock background colour (an OLE colour: a COLORREF, or a system colour index with the high byte 0x80);
    // setting it runs OnBackColorChanged.
    ULONG GetBackColor() const { return m_clrBackColor; }
    void SetBackColor(ULONG clrBackColor);
    virtual void OnBackColorChanged() { InvalidateControl(); }

    // The interface parts, for a host that holds the object itself.
    IDispatch* GetIDispatch() { return &m_xDispatch; }

    // Framework handlers.
    virtual void DoPropExchange(CPropExchange* pPX);
    virtual void OnResetState();
    virtual BOOL OnSetExtent(LPSIZEL lpSizeL);
    virtual void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& rcInvalid);
    virtual DWORD GetMiscStatus() const { return 0; }
    virtual UINT GetUserTypeNameID() const { return 0; }
    virtual HRESULT GetClassID(CLSID* pClsid);
    // The property-page class identifiers; cPages receives their number.
    virtual const CLSID* GetPropPageIDs(ULONG& cPages);
    virtual HRESULT OnDoVerb(LONG iVerb);
    // The type information of the dispatch interface (DECLARE_OLETYPELIB): the number of descriptions, the
    // library they come from and the cache that keeps it; the base has none.
    virtual UINT GetTypeInfoCount() { return 0; }
    virtual HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib);
    virtual platform::TypeLibCache* GetTypeLibCache() { return nullptr; }

    // The framework's own properties, written before the control's.
    static constexpr LPCSTR kExtentXProperty = "_ExtentX";
    static constexpr LPCSTR kExtentYProperty = "_ExtentY";

protected:
    // Version exchange and the extent ("_ExtentX", "_ExtentY").
    BOOL ExchangeExtent(CPropExchange* pPX);
    BOOL ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert = TRUE);
    DWORD m_dwVersionLoaded = 0;

    HRESULT InternalQueryInterface(REFIID riid, void** ppvObject) override;
    // WM_PAINT: OnDraw on the window's surface over the client rectangle.
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    // The chain of dispatch tables; the base's is empty.
    static const AFX_DISPMAP* GetThisDispatchMap();
    virtual const AFX_DISPMAP* GetDispatchMap() const;

private:
    struct XDispatch : platform::ComPart<CCmdTarget, IDispatch> {
        using ComPart::ComPart;
        HRESULT GetTypeInfoCount(UINT* pctinfo) override;
        HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
        HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
        HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                       VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
        COleControl* Control() const { return static_cast<COleControl*>(GetOwner()); }
    };
    struct XConnPtContainer : platform::ComPart<CCmdTarget, IConnectionPointContainer> {
        using ComPart::ComPart;
        HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;
        COleControl* Control() const { return static_cast<COleControl*>(GetOwner()); }
    };
    struct XPersistPropertyBag : platform::ComPart<CCmdTarget, IPersistPropertyBag> {
        using ComPart::ComPart;
        HRESULT GetClassID(CLSID* pClassID) override;
        HRESULT InitNew() override;
        HRESULT Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) override;
        HRESULT Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL fSaveAllProperties) override;
        COleControl* Control() const { return static_cast<COleControl*>(GetOwner()); }
    };
    struct XSpecifyPropertyPages : platform::ComPart<CCmdTarget, ISpecifyPropertyPages> {
        using ComPart::ComPart;
        HRESULT GetPages(CAUUID* pPages) override;
        COleControl* Control() const { return static_cast<COleControl*>(GetOwner()); }
    };
    // The event point: its own identity (it answers only IConnectionPoint), the control's count.
    struct XEventConnPt : IConnectionPoint {
        explicit XEventConnPt(COleControl* pControl) : m_pControl(pControl) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override { return m_pControl->ExternalAddRef(); }
        ULONG Release() override { return m_pControl->ExternalRelease(); }
        HRESULT GetConnectionInterface(IID* pIID) override;
        HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
        HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
        HRESULT Unadvise(DWORD dwCookie) override;
        COleControl* m_pControl;
    };
    struct Sink {
        DWORD dwCookie;
        IDispatch* pDispatch;  // one reference held
    };

    XDispatch m_xDispatch{this};
    XConnPtContainer m_xConnPtContainer{this};
    XPersistPropertyBag m_xPersistPropertyBag{this};
    XSpecifyPropertyPages m_xSpecifyPropertyPages{this};
    XEventConnPt m_xEventConnPt{this};

    IID m_iidPrimary{};
    IID m_iidEvents{};
    std::vector<Sink> m_sinks;
    DWORD m_dwLastCookie = 0;
    BOOL m_bModified = FALSE;
    BOOL m_bUserMode = TRUE;
    int m_nInvalidations = 0;
    SIZEL m_sizeExtent{0, 0};
    ULONG m_clrBackColor = 0x80000005;  // the system's window colour
};
