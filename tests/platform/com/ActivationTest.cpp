/*
 * Tests class registration, object creation and per-thread initialisation of COM by counting
 * references from outside. The fixture registers its own factory; CoCreateInstance then reaches
 * CreateInstance, which builds a Widget that counts itself in the factory's m_nAlive. TearDown
 * revokes the registration and expects both counters at zero, so a test must release whatever it
 * obtains. The initialisation test stands apart and balances its own calls.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/com/Activation.h"

namespace {

constexpr CLSID CLSID_Widget = platform::MakeGUID("A1B2C3D4-0000-4000-8000-000000000001");
constexpr IID IID_IWidget = platform::MakeGUID("A1B2C3D4-0000-4000-8000-000000000002");

// An object with a reference count that the test can watch from outside.
class Widget final : public IUnknown {
public:
    // Starts with no references, so the creator must call AddRef before anything can call Release.
    // The counter belongs to the factory, which must outlive its widgets.
    explicit Widget(int& nAlive) : m_nAlive(nAlive) { ++m_nAlive; }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid != IID_IUnknown && riid != IID_IWidget) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        // The count is copied because m_nRefs is gone once the object has deleted itself.
        const ULONG n = --m_nRefs;
        if (n == 0) {
            --m_nAlive;
            delete this;
        }
        return n;
    }

private:
    // Private, so a widget cannot live on the stack or be deleted from outside; Release is the way
    // to end it.
    ~Widget() = default;
    int& m_nAlive;
    ULONG m_nRefs = 0;
};

// A factory living on the test's stack; its count shows how many references COM holds.
class WidgetFactory : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid != IID_IUnknown && riid != IID_IClassFactory) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    // Only counts and never deletes, since the factory is a member of the fixture or a local
    // variable.
    ULONG Release() override { return --m_nRefs; }
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override
    {
        if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
        Widget* widget = new Widget(m_nAlive);
        // Holds a reference during the query. On success the count goes 1, 2, 1 and the caller
        // keeps the last one; on failure it goes 1, 0 and the widget deletes itself, so nothing
        // leaks.
        widget->AddRef();
        const HRESULT hr = widget->QueryInterface(riid, ppv);
        widget->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

    ULONG m_nRefs = 0;
    int m_nAlive = 0;
};

class Activation : public testing::Test {
protected:
    void TearDown() override
    {
        // Must come before the checks, because a live registration still holds a reference. A zero
        // cookie means there is nothing to revoke.
        if (m_dwCookie != 0) CoRevokeClassObject(m_dwCookie);
        EXPECT_EQ(m_factory.m_nRefs, 0u) << "COM must give back every reference it took on the factory";
        EXPECT_EQ(m_factory.m_nAlive, 0) << "every widget created must have been released";
    }
    void Register(DWORD dwContext = CLSCTX_INPROC_SERVER)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(CoRegisterClassObject(CLSID_Widget, &m_factory, dwContext, REGCLS_MULTIPLEUSE, &m_dwCookie), S_OK);
        ASSERT_NE(m_dwCookie, 0u);
    }

    WidgetFactory m_factory;
    DWORD m_dwCookie = 0;
};

TEST_F(Activation, UnregisteredClassIsNotFound)
{
    // Starts non-null so that the null expected below proves the call cleared it.
    void* pv = &m_factory;
    EXPECT_EQ(CoGetClassObject(CLSID_Widget, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, &pv), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(pv, nullptr);
    pv = &m_factory;
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_ALL, IID_IUnknown, &pv), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(pv, nullptr);
}

TEST_F(Activation, RegisteredFactoryCreatesObjectsUntilRevoked)
{
    Register();
    EXPECT_EQ(m_factory.m_nRefs, 1u) << "registration holds one reference";

    void* pv = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_Widget, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, &pv), S_OK);
    EXPECT_EQ(pv, static_cast<IClassFactory*>(&m_factory));
    EXPECT_EQ(m_factory.m_nRefs, 2u);
    // Gives back the reference CoGetClassObject handed out, taking the count from 2 to 1.
    static_cast<IClassFactory*>(pv)->Release();

    void* pWidget = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IWidget, &pWidget), S_OK);
    EXPECT_EQ(m_factory.m_nAlive, 1);
    EXPECT_EQ(m_factory.m_nRefs, 1u) << "the factory is released after creating";
    // Zero means the caller held the only reference, so the widget is now gone.
    EXPECT_EQ(static_cast<IUnknown*>(pWidget)->Release(), 0u);

    ASSERT_EQ(CoRevokeClassObject(m_dwCookie), S_OK);
    EXPECT_EQ(m_factory.m_nRefs, 0u);
    EXPECT_EQ(CoRevokeClassObject(m_dwCookie), E_INVALIDARG) << "a cookie revokes once";
    // Keeps TearDown from revoking the spent cookie again.
    m_dwCookie = 0;
    pv = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IWidget, &pv), REGDB_E_CLASSNOTREG);
}

TEST_F(Activation, FailuresOfTheFactoryAndTheObjectPassThrough)
{
    Register();
    WidgetFactory outer;  // any object will do as a would-be controlling object
    void* pv = &outer;
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, &outer, CLSCTX_INPROC_SERVER, IID_IWidget, &pv), CLASS_E_NOAGGREGATION);
    // CreateInstance returns before writing its output when given an outer object, so this null
    // comes from CoCreateInstance.
    EXPECT_EQ(pv, nullptr);
    // Here the Widget refuses the interface; in the CoGetClassObject call below it is the factory
    // that does.
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(CoGetClassObject(CLSID_Widget, CLSCTX_INPROC_SERVER, nullptr, IID_IWidget, &pv), E_NOINTERFACE);
    EXPECT_EQ(m_factory.m_nRefs, 1u);
    // The two calls report a null output pointer differently: E_POINTER here, E_INVALIDARG from
    // CoGetClassObject.
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IWidget, nullptr), E_POINTER);
    EXPECT_EQ(CoGetClassObject(CLSID_Widget, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, nullptr), E_INVALIDARG);
    DWORD dwCookie = 0;
    EXPECT_EQ(CoRegisterClassObject(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &dwCookie),
              E_INVALIDARG);
}

TEST_F(Activation, RegistrationAnswersOnlyItsContexts)
{
    Register(CLSCTX_LOCAL_SERVER);
    void* pv = nullptr;
    EXPECT_EQ(CoGetClassObject(CLSID_Widget, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, &pv), REGDB_E_CLASSNOTREG);
    // CLSCTX_ALL includes the local server flag, so one shared flag is enough to find the
    // registration.
    ASSERT_EQ(CoGetClassObject(CLSID_Widget, CLSCTX_ALL, nullptr, IID_IClassFactory, &pv), S_OK);
    static_cast<IClassFactory*>(pv)->Release();
}

TEST(ComInitialization, CountsPerThreadAndKeepsTheFirstModel)
{
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    // A refused call is not counted, so it gets no matching CoUninitialize. Two initialisations
    // are open at this point.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    HRESULT hrOtherThread = E_FAIL;
    // The join ends the thread before its result is read.
    std::thread([&] {
        hrOtherThread = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CoUninitialize();
    }).join();
    EXPECT_EQ(hrOtherThread, S_OK) << "each thread starts uninitialised";
    CoUninitialize();
    // This raises the count from one back to two, hence the two calls that follow.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "one of two initialisations is still open";
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK) << "fully uninitialised, the model may change";
    CoUninitialize();
    EXPECT_EQ(CoInitialize(&hrOtherThread), E_INVALIDARG);
}

}  // namespace
