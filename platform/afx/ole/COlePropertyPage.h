#pragma once
// A property page of a control: a page dialog (a WS_CHILD template) that shows and changes the properties of
// the objects it was given, reached by name through their IDispatch. A host's property frame makes the page
// through its class factory (COlePropertyPageFactory) and drives it through IPropertyPage: it hands over the
// objects (SetObjects), places the page in its own window (Activate), asks whether the user changed anything
// (IsPageDirty) and applies (Apply). A host that holds the page object itself may put it in a CPropertySheet
// instead, whose OK and Apply reach OnApply the same way.
//
// The page's data exchange binds controls to properties with the DDP_ calls below, each followed by the DDX_
// call of the same control and member, and ends with DDP_PostProcessing:
//
//     DDP_Text(pDX, IDC_PATH, m_strPath, "ModelPath");
//     DDX_Text(pDX, IDC_PATH, m_strPath);
//     DDP_PostProcessing(pDX);
//
// Showing the data reads every bound property from the first object, except those of controls the user changed
// and has not applied yet, whose members keep the user's values. A bound control that the user changes
// (a text change, a click) is marked changed and the page modified. Applying saves the data and writes the
// properties of the changed controls only, to every object; the marks and the modified flag are then cleared.
// Saving the data at any other time (a handler's UpdateData, the sheet leaving the page) writes nothing.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/afx/CRect.h"
#include "platform/afx/dlg/CDataExchange.h"
#include "platform/afx/dlg/CPropertyPage.h"
#include "platform/afx/ole/COleObjectFactory.h"
#include "platform/com/CComPtr.h"
#include "platform/com/IDispatch.h"

// What a host's frame learns of a page before it shows it: the tab's text (a BSTR the host frees with
// SysFreeString) and the page's size in pixels.
struct PROPPAGEINFO {
    BSTR pszTitle;
    SIZE size;
};

inline constexpr IID IID_IPropertyPage = platform::MakeGUID("B196B28D-BAB4-101A-B69C-00AA00341D07");

struct IPropertyPage : IUnknown {
    // Makes the page's window as a child of hWndParent in the rectangle (the parent's client coordinates)
    // and shows it. E_FAIL when the window cannot be made; E_UNEXPECTED when it exists already.
    virtual HRESULT Activate(HWND hWndParent, LPCRECT pRect, BOOL bModal) = 0;
    // Destroys the page's window; the page object and its objects stay.
    virtual HRESULT Deactivate() = 0;
    virtual HRESULT GetPageInfo(PROPPAGEINFO* pPageInfo) = 0;
    // The objects the page works on; each must answer IDispatch (E_NOINTERFACE, and the page keeps none, when
    // one does not). Zero objects release those held.
    virtual HRESULT SetObjects(ULONG cObjects, IUnknown** ppUnk) = 0;
    // S_OK when the user changed something since the last apply, else S_FALSE.
    virtual HRESULT IsPageDirty() = 0;
    // E_FAIL when the data does not validate (the user has been told); the page stays modified then.
    virtual HRESULT Apply() = 0;

protected:
    ~IPropertyPage() = default;
};

class COlePropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(COlePropertyPage)
public:
    COlePropertyPage(UINT nIDTemplate, UINT nIDCaption);
    ~COlePropertyPage() override;

    void SetObjects(std::vector<CComPtr<IDispatch>> objects);
    // The objects' IDispatch pointers (null when none), their number into *pnObjects.
    LPDISPATCH* GetObjectArray(ULONG* pnObjects);

    void SetModifiedFlag(BOOL bModified = TRUE) { SetModified(bModified); }
    BOOL IsModified() const { return CPropertyPage::IsModified(); }
    // The changed mark of a control, which decides whether Apply writes its property.
    void SetControlStatus(UINT nID, BOOL bDirty);
    BOOL GetControlStatus(UINT nID) const { return m_dirtyControls.count(nID) != 0; }

    // A property of the first object; FALSE (the variant empty) without objects or when it will not read.
    BOOL GetObjectProperty(LPCSTR lpszPropName, VARIANT* pValue);
    // Writes the property to every object; FALSE when any object refused it.
    BOOL SetObjectProperty(LPCSTR lpszPropName, const VARIANT& value);

    // Saves the data and writes the changed controls' properties; FALSE (still modified) when the data does
    // not validate.
    BOOL OnApply() override;

    // The page's COM identity, made by its factory; null for a page made otherwise.
    IPropertyPage* GetIPropertyPage() const { return m_pIPropertyPage; }

protected:
    // Marks a property-bound control that the user changed.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The objects changed (SetObjects).
    virtual void OnObjectsChanged() {}

private:
    friend class COlePropertyPageFactory;
    // The DDP_ calls' way in.
    friend struct DdpAccess;

    // A bound control seen while the data was saved: its member (read after the DDX_ call) and property.
    struct Binding {
        UINT nID;
        void* pMember;
        VARTYPE vt;
        std::string strProperty;
    };

    std::vector<CComPtr<IDispatch>> m_objects;
    std::vector<LPDISPATCH> m_objectArray;
    std::set<UINT> m_boundControls;
    std::set<UINT> m_dirtyControls;
    std::vector<Binding> m_pendingWrites;
    // While the data is shown, the controls' own change notices are no user's changes.
    bool m_bShowingData = false;
    bool m_bApplying = false;
    IPropertyPage* m_pIPropertyPage = nullptr;
};

// The property exchange of a control with a member: reads the property into the member when the data is shown;
// when it is saved, notes the member to write on apply. CString for VT_BSTR, int for VT_I4 and for check boxes
// (VT_BOOL: the check state).
void DDP_Text(CDataExchange* pDX, int nIDC, CString& member, LPCSTR lpszPropName);
void DDP_Text(CDataExchange* pDX, int nIDC, int& member, LPCSTR lpszPropName);
void DDP_Check(CDataExchange* pDX, int nIDC, int& member, LPCSTR lpszPropName);
// Ends a page's exchange: applying, writes what the DDP_ calls noted for the changed controls.
void DDP_PostProcessing(CDataExchange* pDX);

// The class factory of a property page: makes the page (its run-time class must be creatable) inside a COM
// object that serves IPropertyPage and frees the page with its last reference. Its registration writes the
// class key with the type name of the string resource and the InprocServer32 path of the factory's module.
class COlePropertyPageFactory : public COleObjectFactory {
public:
    COlePropertyPageFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, UINT nIDTypeName);
    BOOL UpdateRegistry(BOOL bRegister) override;

protected:
    CCmdTarget* OnCreateObject() override;

private:
    UINT m_nIDTypeName;
};

// The class key of a property page: the type name (string resource nIDTypeName, through the resource chain),
// the module's InprocServer32 path, apartment threading. FALSE when a key or value cannot be written.
BOOL AfxOleRegisterPropertyPageClass(HMODULE hModule, REFCLSID clsid, UINT nIDTypeName);
