/*
 * Connects a dialog page to COM on two sides: a host drives it through IPropertyPage, and the page
 * reads and writes its objects' properties by name through IDispatch. The factory wraps each new
 * page in a COM object that owns it and forwards the host's calls. During data exchange, showing
 * pulls values from the first object into members, while saving under OnApply only queues
 * bindings, which the closing DDP_PostProcessing writes out. Two flags, showing and applying, tell
 * these passes apart, and a set of changed control ids decides what is written.
 */
#include "platform/afx/ole/COlePropertyPage.h"

#include <utility>

#include "platform/win/ScopedValue.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/ole/AfxOleRegister.h"
#include "platform/com/BSTR.h"
#include "platform/com/ComCall.h"
#include "platform/com/ComPart.h"

IMPLEMENT_DYNAMIC(COlePropertyPage, CPropertyPage)

namespace {

// The property's dispatch id on the object; DISPID_UNKNOWN when the object has no member of that name.
DISPID FindProperty(IDispatch* pObject, LPCSTR lpszPropName)
{
    BSTR bstrName = platform::SysAllocStringUtf8(lpszPropName);
    LPOLESTR names[] = {bstrName};
    DISPID dispid = DISPID_UNKNOWN;
    const HRESULT hr = pObject->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid);
    SysFreeString(bstrName);
    return SUCCEEDED(hr) ? dispid : DISPID_UNKNOWN;
}

// The COM object a factory makes: it owns the page and serves IPropertyPage for it.
class PropertyPageObject : public CCmdTarget {
public:
    explicit PropertyPageObject(std::unique_ptr<COlePropertyPage> pPage) : m_pPage(std::move(pPage)) {}

    IPropertyPage* GetInterface() { return &m_xPage; }

protected:
    HRESULT InternalQueryInterface(REFIID riid, void** ppvObject) override
    {
        return platform::ComQueryInterface(riid, ppvObject, {{IID_IPropertyPage, &m_xPage}});
    }

private:
    struct XPropertyPage : platform::ComPart<CCmdTarget, IPropertyPage> {
        using ComPart::ComPart;
        // The part knows its owner only as a CCmdTarget; the downcast holds because the part is a
        // private type that only PropertyPageObject contains, constructed with its own this.
        COlePropertyPage* Page() const { return static_cast<PropertyPageObject*>(GetOwner())->m_pPage.get(); }

        HRESULT Activate(HWND hWndParent, LPCRECT pRect, BOOL) override
        {
            COlePropertyPage* pPage = Page();
            return platform::ComCall().Need(pRect).Check(!pPage->GetSafeHwnd(), E_UNEXPECTED).Run([&] {
                if (!pPage->Create(pPage->GetTemplateID(), CWnd::FromHandle(hWndParent)))
                    return E_FAIL;
                // Placed before it is shown, so the page does not first appear at the template's
                // position.
                pPage->MoveWindow(pRect);
                pPage->ShowWindow(SW_SHOW);
                return S_OK;
            });
        }
        HRESULT Deactivate() override
        {
            return platform::ComCall().Run([&] {
                // Without a window there is nothing to destroy, so a second Deactivate, or one
                // before Activate, does no harm.
                if (Page()->GetSafeHwnd())
                    Page()->DestroyWindow();
            });
        }
        HRESULT GetPageInfo(PROPPAGEINFO* pPageInfo) override
        {
            return platform::ComCall().Need(pPageInfo).Run([&] {
                COlePropertyPage* pPage = Page();
                // The size the template asks for, as the page would be made.
                CRect rc(0, 0, 0, 0);
                // With no template found the rectangle stays empty and the host is told a size of
                // 0 by 0.
                if (const DLGTEMPLATE_RES* pTemplate = platform::FindDialogTemplate(pPage->GetTemplateID())) {
                    const CSize units = CDialog::GetBaseUnits(pTemplate->lpszFontName, pTemplate->nPointSize);
                    // Dialog units are quarters of the base width and eighths of the base height.
                    // With base units 6 by 13, a template of 200 by 100 gives 200*6/4 = 300 and
                    // 100*13/8 = 162 pixels, the fraction dropped; multiplying first keeps the
                    // precision.
                    rc.SetRect(0, 0, pTemplate->cx * units.cx / 4, pTemplate->cy * units.cy / 8);
                }
                pPageInfo->pszTitle = platform::SysAllocStringUtf8(pPage->GetCaption().GetString());
                pPageInfo->size = {rc.Width(), rc.Height()};
            });
        }
        HRESULT SetObjects(ULONG cObjects, IUnknown** ppUnk) override
        {
            return platform::ComCall().Check(cObjects == 0 || ppUnk != nullptr, E_POINTER).Run([&] {
                // Gathered in a local list and handed over only when every object has answered. If
                // the third of three refuses, the first two references are released with the list,
                // and the page's current objects stay untouched.
                std::vector<CComPtr<IDispatch>> objects;
                for (ULONG i = 0; i < cObjects; ++i) {
                    CComPtr<IDispatch> spDispatch;
                    if (!ppUnk[i] ||
                        FAILED(ppUnk[i]->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(spDispatch.Receive()))))
                        return E_NOINTERFACE;
                    objects.push_back(spDispatch);
                }
                Page()->SetObjects(std::move(objects));
                return S_OK;
            });
        }
        HRESULT IsPageDirty() override
        {
            return platform::ComCall().Run([&] { return Page()->IsModified() ? S_OK : S_FALSE; });
        }
        HRESULT Apply() override
        {
            return platform::ComCall().Run([&] { return Page()->OnApply() ? S_OK : E_FAIL; });
        }
    };

    // Declared first: the page goes after the part that reaches it.
    std::unique_ptr<COlePropertyPage> m_pPage;
    XPropertyPage m_xPage{this};
};

}  // namespace

// ---- COlePropertyPage ---------------------------------------------------------------------------------------

COlePropertyPage::COlePropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {}

COlePropertyPage::~COlePropertyPage() = default;

void COlePropertyPage::SetObjects(std::vector<CComPtr<IDispatch>> objects)
{
    m_objects = std::move(objects);
    // The raw array mirrors m_objects, which holds the references, for callers wanting a plain
    // pointer array. Both must change together and before OnObjectsChanged, so that an override
    // sees the new objects.
    m_objectArray.assign(m_objects.begin(), m_objects.end());
    OnObjectsChanged();
}

// The array belongs to the page and adds no references; it is valid until the next SetObjects.
// pnObjects may be null.
LPDISPATCH* COlePropertyPage::GetObjectArray(ULONG* pnObjects)
{
    if (pnObjects)
        *pnObjects = static_cast<ULONG>(m_objectArray.size());
    return m_objectArray.empty() ? nullptr : m_objectArray.data();
}

void COlePropertyPage::SetControlStatus(UINT nID, BOOL bDirty)
{
    if (bDirty)
        m_dirtyControls.insert(nID);
    else
        m_dirtyControls.erase(nID);
}

BOOL COlePropertyPage::GetObjectProperty(LPCSTR lpszPropName, VARIANT* pValue)
{
    // Initialised before any exit, so a caller can clear the variant even after FALSE. After
    // success the caller owns the content and must clear it.
    VariantInit(pValue);
    if (m_objects.empty())
        return FALSE;
    IDispatch* pObject = m_objects.front();
    const DISPID dispid = FindProperty(pObject, lpszPropName);
    if (dispid == DISPID_UNKNOWN)
        return FALSE;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    return SUCCEEDED(pObject->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, pValue, nullptr, nullptr));
}

// Goes on after a refusal, so one object that lacks the property does not keep the others from
// getting it. With no objects it returns TRUE, having written nothing.
BOOL COlePropertyPage::SetObjectProperty(LPCSTR lpszPropName, const VARIANT& value)
{
    BOOL bAll = TRUE;
    for (IDispatch* pObject : m_objects) {
        const DISPID dispid = FindProperty(pObject, lpszPropName);
        // A shallow copy, because DISPPARAMS wants a non-const argument; a string in it still
        // belongs to the caller and is not cleared here.
        VARIANT arg = value;
        // Automation requires the new value of a property put to be passed as the named argument
        // DISPID_PROPERTYPUT.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&arg, &named, 1, 1};
        if (dispid == DISPID_UNKNOWN ||
            FAILED(pObject->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr)))
            bAll = FALSE;
    }
    return bAll;
}

BOOL COlePropertyPage::OnApply()
{
    BOOL bSaved = FALSE;
    {
        // Set for this one UpdateData only: it is what separates an apply, which writes
        // properties, from any other save, which leaves them alone.
        const platform::ScopedValue applying(m_bApplying, true);
        bSaved = UpdateData(TRUE);
    }
    // Validation can stop the exchange before DDP_PostProcessing takes the queue. Entries left
    // behind would then be written a second time by the next apply.
    m_pendingWrites.clear();
    if (!bSaved)
        return FALSE;
    SetModified(FALSE);
    return TRUE;
}

BOOL COlePropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nCode = HIWORD(wParam);
    const UINT nID = LOWORD(wParam);
    // A control's notice carries its window in lParam; menu and accelerator commands carry 0, and
    // a menu's code 0 would otherwise pass for BN_CLICKED. Controls without a DDP_ call are not in
    // m_boundControls and mark nothing.
    if (lParam != 0 && !m_bShowingData && (nCode == EN_CHANGE || nCode == BN_CLICKED) && m_boundControls.count(nID)) {
        SetControlStatus(nID, TRUE);
        SetModified(TRUE);
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- DDP_ ---------------------------------------------------------------------------------------------------

struct DdpAccess {
    static COlePropertyPage* PageOf(CDataExchange* pDX)
    {
        // Null when the exchange runs for a window that is no COlePropertyPage; the DDP_ calls
        // then do nothing and the DDX_ calls work as usual.
        auto* pPage = dynamic_cast<COlePropertyPage*>(pDX->m_pDlgWnd);
        return pPage;
    }

    template <class T>
    static void Exchange(CDataExchange* pDX, int nIDC, T& member, VARTYPE vt, LPCSTR lpszPropName)
    {
        COlePropertyPage* pPage = PageOf(pDX);
        if (!pPage)
            return;
        pDX->PrepareEditCtrl(nIDC);  // a control the dialog lacks is the page's fault: stop here
        const UINT nID = static_cast<UINT>(nIDC);
        // Bound from the first exchange on, which is what lets OnCommand heed this control.
        pPage->m_boundControls.insert(nID);
        if (pDX->m_bSaveAndValidate) {
            pPage->m_bShowingData = false;
            // Only the member's address is noted, since the DDX_ call that fills it has yet to
            // run. That is why each DDP_ call must come before its DDX_ call, and the value is
            // read at the end.
            if (pPage->m_bApplying)
                pPage->m_pendingWrites.push_back({nID, &member, vt, lpszPropName});
            return;
        }
        // The DDX_ call that follows shows the member: its change notices are not the user's.
        pPage->m_bShowingData = true;
        // A change the user made and has not applied yet is what the control shows, not the property.
        if (pPage->GetControlStatus(nID))
            return;
        VARIANT value;
        if (!pPage->GetObjectProperty(lpszPropName, &value))
            return;
        VARIANT converted;
        VariantInit(&converted);
        // Lets the property's type differ from the member's: a VT_I4 of 5 arrives in a CString as
        // "5". If the conversion fails, the member keeps its old value and the control shows that.
        if (SUCCEEDED(VariantChangeType(&converted, &value, 0, vt))) {
            if constexpr (std::is_same_v<T, CString>)
                member = CString(platform::Utf8FromBSTR(converted.bstrVal).c_str());
            else if (vt == VT_BOOL)
                member = converted.boolVal != VARIANT_FALSE ? BST_CHECKED : BST_UNCHECKED;
            else
                member = static_cast<T>(converted.lVal);
        }
        VariantClear(&converted);
        VariantClear(&value);
    }

    static void PostProcessing(CDataExchange* pDX)
    {
        COlePropertyPage* pPage = PageOf(pDX);
        if (!pPage)
            return;
        pPage->m_bShowingData = false;
        if (!pDX->m_bSaveAndValidate || !pPage->m_bApplying)
            return;
        // Takes the queue over and leaves it empty, so the loop runs on its own list even if a
        // call into an object leads back into this page's exchange.
        const std::vector<COlePropertyPage::Binding> writes = std::exchange(pPage->m_pendingWrites, {});
        for (const COlePropertyPage::Binding& binding : writes) {
            // Untouched controls are skipped because the page shows only the first object's value:
            // with two objects holding 5 and 7, writing the unchanged 5 would overwrite the 7.
            if (!pPage->GetControlStatus(binding.nID))
                continue;
            VARIANT value;
            VariantInit(&value);
            value.vt = binding.vt;
            // The type tag decides how the untyped member pointer is read: the DDP_ overloads pair
            // VT_BSTR with a CString and the other two types with an int. A new type needs its
            // case here as well as in Exchange.
            switch (binding.vt) {
            case VT_BSTR:
                value.bstrVal = platform::SysAllocStringUtf8(static_cast<const CString*>(binding.pMember)->GetString());
                break;
            case VT_BOOL:
                // Any state other than unchecked counts as true, so an indeterminate check box
                // also writes VARIANT_TRUE.
                value.boolVal =
                    *static_cast<const int*>(binding.pMember) != BST_UNCHECKED ? VARIANT_TRUE : VARIANT_FALSE;
                break;
            default: value.lVal = *static_cast<const int*>(binding.pMember); break;
            }
            // A property that an object refuses keeps its mark, so that the next apply tries it again.
            if (pPage->SetObjectProperty(binding.strProperty.c_str(), value))
                pPage->SetControlStatus(binding.nID, FALSE);
            // Frees the string allocated above; the objects were only lent it for the call.
            VariantClear(&value);
        }
    }
};

void DDP_Text(CDataExchange* pDX, int nIDC, CString& member, LPCSTR lpszPropName)
{
    DdpAccess::Exchange(pDX, nIDC, member, VT_BSTR, lpszPropName);
}

void DDP_Text(CDataExchange* pDX, int nIDC, int& member, LPCSTR lpszPropName)
{
    DdpAccess::Exchange(pDX, nIDC, member, VT_I4, lpszPropName);
}

void DDP_Check(CDataExchange* pDX, int nIDC, int& member, LPCSTR lpszPropName)
{
    DdpAccess::Exchange(pDX, nIDC, member, VT_BOOL, lpszPropName);
}

void DDP_PostProcessing(CDataExchange* pDX) { DdpAccess::PostProcessing(pDX); }

// ---- COlePropertyPageFactory --------------------------------------------------------------------------------

COlePropertyPageFactory::COlePropertyPageFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, UINT nIDTypeName)
    : COleObjectFactory(clsid, pRuntimeClass, FALSE, nullptr), m_nIDTypeName(nIDTypeName)
{
}

BOOL COlePropertyPageFactory::UpdateRegistry(BOOL bRegister)
{
    if (bRegister)
        return AfxOleRegisterPropertyPageClass(GetModule(), GetClassID(), m_nIDTypeName);
    // Null because the constructor gives a page class no ProgID, so there is no such key to
    // remove.
    return AfxOleUnregisterClass(GetClassID(), nullptr);
}

CCmdTarget* COlePropertyPageFactory::OnCreateObject()
{
    if (!m_pRuntimeClass)
        return nullptr;
    // Held by a smart pointer until its type is known, so an object that is no property page is
    // freed on the early return.
    std::unique_ptr<CObject> pObject(m_pRuntimeClass->CreateObject());
    auto* pPage = dynamic_cast<COlePropertyPage*>(pObject.get());
    if (!pPage)
        return nullptr;
    pObject.release();
    auto* pTarget = new PropertyPageObject(std::unique_ptr<COlePropertyPage>(pPage));
    // A plain back pointer without a reference: the COM object already owns the page, and a
    // counted pointer back would keep both alive for good.
    pPage->m_pIPropertyPage = pTarget->GetInterface();
    return pTarget;
}

BOOL AfxOleRegisterPropertyPageClass(HMODULE hModule, REFCLSID clsid, UINT nIDTypeName)
{
    CString strTypeName;
    strTypeName.LoadString(nIDTypeName);
    // The type name takes the place where an ordinary class factory passes its ProgID as the
    // class's name.
    return AfxOleRegisterServerClass(clsid, nullptr, strTypeName, hModule);
}
