#pragma once
// A host's side of the property pages: a real control made as its factory makes it, handed to a page that the
// page's class factory made, the page placed in a host window through IPropertyPage.
//
// The object the host hands to the pages is the control's IDispatch seen through a counter: it passes every call
// on to the real control (whose "GetView" answers the control's view part) and counts the calls and the
// references the pages take, on itself and on the control.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "control/core/ZqControl.h"
#include "control/pages/PropPageControl.h"
#include "platform/afx/ole/COlePropertyPage.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "tests/control/core/ControlTestSupport.h"

namespace pagetest {

// The dispatch ids of the control's properties (the order of its dispatch map).
inline constexpr DISPID kModelPath = 1;
inline constexpr DISPID kShowGlobalAxes = 2;
inline constexpr DISPID kShowLocalAxes = 3;
inline constexpr DISPID kQVBackColor = 4;
inline constexpr DISPID kRenderSolid = 5;
inline constexpr DISPID kEmbeddedModel = 14;
inline constexpr DISPID kTransparBackgrEnabled = 15;

class ControlObject : public IDispatch {
public:
    explicit ControlObject(IDispatch* pControl, ZQ::QVGLCtrl* pCtrl)
        : m_spControl(pControl), m_pCtrl(pCtrl), m_nBaseline(pCtrl->GetRefCount())
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IDispatch)
            return E_NOINTERFACE;
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    HRESULT GetTypeInfoCount(UINT* p) override { return m_spControl->GetTypeInfoCount(p); }
    HRESULT GetTypeInfo(UINT i, LCID l, ITypeInfo** pp) override { return m_spControl->GetTypeInfo(i, l, pp); }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT n, LCID lcid, DISPID* ids) override
    {
        return m_spControl->GetIDsOfNames(riid, names, n, lcid, ids);
    }
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pParams, VARIANT* pResult,
                   EXCEPINFO* pExcep, UINT* puArgErr) override
    {
        ++m_nCalls[dispid];
        return m_spControl->Invoke(dispid, riid, lcid, wFlags, pParams, pResult, pExcep, puArgErr);
    }

    int Calls(DISPID dispid) const { return m_nCalls.count(dispid) ? m_nCalls.at(dispid) : 0; }
    // The references the pages hold: on this object, and on the control (its view part).
    ULONG References() const { return m_nRefs + (m_pCtrl->GetRefCount() - m_nBaseline); }

private:
    CComPtr<IDispatch> m_spControl;
    ZQ::QVGLCtrl* m_pCtrl;
    ULONG m_nBaseline;
    ULONG m_nRefs = 0;
    std::map<DISPID, int> m_nCalls;
};

// The page object of a class, made through the control library's class object as a host's frame makes it.
inline CComPtr<IPropertyPage> CreatePage(REFCLSID clsid)
{
    CComPtr<IClassFactory> spFactory;
    EXPECT_EQ(DllGetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(spFactory.Receive())), S_OK);
    CComPtr<IPropertyPage> spPage;
    if (spFactory) {
        EXPECT_EQ(spFactory->CreateInstance(nullptr, IID_IPropertyPage, reinterpret_cast<void**>(spPage.Receive())),
                  S_OK);
    }
    return spPage;
}

// A host window, a control, and one page of it on the window.
template <class Page>
class PageHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ScriptedUser::Reset();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "Host", WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    }
    void TearDown() override
    {
        m_spPage.Release();
        m_host.DestroyWindow();
        platform::ScriptedUser::Reset();
    }

    // Makes the page, gives it the control and shows it.
    Page* Open()
    {
        m_spPage = CreatePage(Page::kClassId);
        if (!m_spPage)
            return nullptr;
        IUnknown* objects[] = {&m_object};
        EXPECT_EQ(m_spPage->SetObjects(1, objects), S_OK);
        const CRect rc(10, 10, 410, 210);
        EXPECT_EQ(m_spPage->Activate(m_host.m_hWnd, &rc, FALSE), S_OK);
        CWnd* pChild = m_host.GetWindow(GW_CHILD);
        return pChild ? dynamic_cast<Page*>(CWnd::FromHandlePermanent(pChild->m_hWnd)) : nullptr;
    }

    CWnd* Item(UINT nID) const { return m_pPage ? m_pPage->GetDlgItem(static_cast<int>(nID)) : nullptr; }
    std::string ItemText(UINT nID) const
    {
        CString text;
        if (CWnd* pItem = Item(nID))
            pItem->GetWindowText(text);
        return text.GetString();
    }
    int Checked(UINT nID) const { return static_cast<int>(Item(nID)->SendMessage(BM_GETCHECK)); }
    // What the user does: a click, a text typed over the old one.
    void Click(UINT nID) { Item(nID)->SendMessage(BM_CLICK); }
    void Type(UINT nID, const char* pszText)
    {
        Item(nID)->SendMessage(EM_SETSEL, 0, -1);
        Item(nID)->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pszText));
    }

    controltest::TestControl m_control;
    ControlObject m_object{m_control.spDispatch, m_control.pCtrl};
    CWnd m_host;
    CComPtr<IPropertyPage> m_spPage;
    Page* m_pPage = nullptr;
};

}  // namespace pagetest
