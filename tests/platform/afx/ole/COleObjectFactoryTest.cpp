/*
 * Checks how class factories are found, create objects, keep the module loaded and write their
 * registry keys. The two global factories belong to the test module, and AfxDllGetClassObject
 * reaches them by class id. Gadget is a working COM object that locks the module for its lifetime,
 * while Plain can be created but has no COM side. The module's lock count is shared by all the
 * tests here, so each has to bring it back to zero.
 */
#include <gtest/gtest.h>

#include "platform/afx/ole/AfxOleLock.h"
#include "platform/afx/ole/COleObjectFactory.h"
#include "platform/com/CComPtr.h"
#include "platform/win/Registry.h"
#include "platform/win/RegistryStore.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {

constexpr CLSID CLSID_Gadget = platform::MakeGUID("5E1F0A10-0000-4000-8000-000000000001");
constexpr CLSID CLSID_Plain = platform::MakeGUID("5E1F0A10-0000-4000-8000-000000000002");
constexpr CLSID CLSID_Unknown = platform::MakeGUID("5E1F0A10-0000-4000-8000-0000000000FF");
constexpr IID IID_IGadget = platform::MakeGUID("5E1F0A10-0000-4000-8000-000000000010");

struct IGadget : IUnknown {
    virtual int Answer() = 0;

protected:
    // Protected and not virtual, so an object cannot be deleted through this interface; its life
    // ends through Release.
    ~IGadget() = default;
};

// Raised and lowered by Gadget's constructor and destructor, so a test can see an object that a
// refused creation left behind.
int g_nGadgetsAlive = 0;

// A creatable object with one part; it locks the module while it lives, as the server's objects do.
class Gadget : public CCmdTarget {
    DECLARE_DYNCREATE(Gadget)
public:
    Gadget()
    {
        ++g_nGadgetsAlive;
        AfxOleLockApp();
    }
    ~Gadget() override
    {
        --g_nGadgetsAlive;
        AfxOleUnlockApp();
    }

protected:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) override
    {
        // Hands out the address of the part for IID_IGadget, the one interface added here.
        return platform::ComQueryInterface(riid, ppv, {{IID_IGadget, &m_xGadget}});
    }

private:
    // The part carries the IGadget vtable and is built with its owner, the CCmdTarget, whose
    // reference count it shares. That is why an AddRef through IGadget counts for the whole
    // Gadget.
    struct XGadget : platform::ComPart<CCmdTarget, IGadget> {
        using ComPart::ComPart;
        int Answer() override { return 42; }
    };
    XGadget m_xGadget{this};
};
IMPLEMENT_DYNCREATE(Gadget, CCmdTarget)

// A creatable class that is no COM object at all.
class Plain : public CObject {
    DECLARE_DYNCREATE(Plain)
};
IMPLEMENT_DYNCREATE(Plain, CObject)

COleObjectFactory factoryGadget(CLSID_Gadget, RUNTIME_CLASS(Gadget), FALSE, "Test.Gadget.1");
// Has no ProgID, so GetProgID answers null and registration is checked through its CLSID key
// alone.
COleObjectFactory factoryPlain(CLSID_Plain, RUNTIME_CLASS(Plain), FALSE, nullptr);

// Asks as COM would, through the module's exported entry point. The returned pointer is null on
// failure, so callers that expect one pass pHr to see the code.
CComPtr<IClassFactory> ClassObject(REFCLSID clsid, HRESULT* pHr = nullptr)
{
    CComPtr<IClassFactory> spFactory;
    const HRESULT hr = AfxDllGetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(spFactory.Receive()));
    if (pHr)
        *pHr = hr;
    return spFactory;
}

TEST(COleObjectFactory_Lookup, AnswersOnlyTheModulesOwnClasses)
{
    EXPECT_EQ(COleObjectFactory::Find(CLSID_Gadget, AfxThisModule()), &factoryGadget);
    // The search is limited to one module, and no factory here belongs to a null one.
    EXPECT_EQ(COleObjectFactory::Find(CLSID_Gadget, nullptr), nullptr);
    HRESULT hr = S_OK;
    EXPECT_EQ(ClassObject(CLSID_Unknown, &hr).p, nullptr);
    EXPECT_EQ(hr, CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(ClassObject(CLSID_Gadget, &hr).p, factoryGadget.GetClassFactory());
    EXPECT_EQ(hr, S_OK);
    EXPECT_STREQ(factoryGadget.GetProgID(), "Test.Gadget.1");
    EXPECT_EQ(factoryPlain.GetProgID(), nullptr);
}

TEST(COleObjectFactory_Create, ObjectHoldsOnlyTheClientsReferenceAndLocksTheModule)
{
    // The lock count must be zero at the start, or the S_FALSE below would not prove that the
    // Gadget holds the lock.
    ASSERT_EQ(AfxDllCanUnloadNow(), S_OK);
    {
        CComPtr<IGadget> spGadget;
        ASSERT_EQ(ClassObject(CLSID_Gadget)->CreateInstance(nullptr, IID_IGadget,
                                                            reinterpret_cast<void**>(spGadget.Receive())),
                  S_OK);
        EXPECT_EQ(spGadget->Answer(), 42);
        EXPECT_EQ(g_nGadgetsAlive, 1);
        EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);
        // AddRef answering 2 shows that the client's reference was the only one: the factory kept
        // none after creation.
        EXPECT_EQ(spGadget->AddRef(), 2u);
        EXPECT_EQ(spGadget->Release(), 1u);
    }
    EXPECT_EQ(g_nGadgetsAlive, 0);
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
}

TEST(COleObjectFactory_Create, RefusalsLeaveNoObjectBehind)
{
    struct Case {
        const char* name;
        REFCLSID clsid;
        bool bOuter;
        REFIID riid;
        HRESULT hr;
    };
    // Plain is created without trouble, but the result is no CCmdTarget and cannot be handed out,
    // which is reported as E_OUTOFMEMORY.
    const Case cases[] = {
        {"interface the object lacks", CLSID_Gadget, false, IID_IClassFactory, E_NOINTERFACE},
        {"aggregation", CLSID_Gadget, true, IID_IGadget, CLASS_E_NOAGGREGATION},
        {"class that is no COM object", CLSID_Plain, false, IID_IUnknown, E_OUTOFMEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts non-null so that the check below proves a failing CreateInstance clears the out
        // pointer.
        void* pv = reinterpret_cast<void*>(1);
        // Aggregation is refused for having an outer object at all, so whichever IUnknown is at
        // hand will do.
        IUnknown* pOuter = c.bOuter ? factoryGadget.GetClassFactory() : nullptr;
        EXPECT_EQ(ClassObject(c.clsid)->CreateInstance(pOuter, c.riid, &pv), c.hr);
        EXPECT_EQ(pv, nullptr);
        EXPECT_EQ(g_nGadgetsAlive, 0);
        EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
    }
    EXPECT_EQ(ClassObject(CLSID_Gadget)->CreateInstance(nullptr, IID_IGadget, nullptr), E_POINTER);
}

TEST(COleObjectFactory_Create, LockServerHoldsTheModuleUntilUnlocked)
{
    CComPtr<IClassFactory> spFactory = ClassObject(CLSID_Gadget);
    spFactory->LockServer(TRUE);
    EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);
    spFactory->LockServer(FALSE);
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
    // If the count could fall to -1 here, the next lock would only bring it back to 0 and the
    // module would wrongly report that it can unload.
    spFactory->LockServer(FALSE);  // one unlock too many does not go below zero
    spFactory->LockServer(TRUE);
    EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);
    spFactory->LockServer(FALSE);
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
}

// Reads a key's unnamed value under HKEY_CLASSES_ROOT. A key that cannot be opened gives
// "<missing>", which differs from the empty string of a key without a value.
std::string ReadDefault(const std::string& key)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "<missing>";
    char buffer[512] = {};
    DWORD cb = sizeof buffer;
    ::RegQueryValueExA(hKey, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &cb);
    ::RegCloseKey(hKey);
    return buffer;
}

TEST(COleObjectFactory_Registry, RegisteringWritesTheKeysAndUnregisteringRestoresTheTree)
{
    // The folder is declared before the environment override, so it outlives the redirection and
    // the registry never points at a removed folder.
    wintest::TempFolder folder;
    wintest::ScopedEnv registry{"ZQ_REGISTRY_ROOT", folder.Host("registry").c_str()};
    HKEY hKey = nullptr;
    // An unrelated class key is put in first, so the comparison at the end also shows that
    // unregistering leaves other entries under CLSID alone.
    ASSERT_EQ(::RegCreateKeyA(HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000001}", &hKey),
              ERROR_SUCCESS);
    ::RegCloseKey(hKey);
    const std::string before = folder.Read("registry/registry.txt");

    ASSERT_TRUE(COleObjectFactory::UpdateRegistryAll(TRUE));
    const std::string classKey = "CLSID\\" + platform::GUIDToString(CLSID_Gadget);
    EXPECT_EQ(ReadDefault("Test.Gadget.1\\CLSID"), platform::GUIDToString(CLSID_Gadget));
    EXPECT_EQ(ReadDefault(classKey + "\\ProgID"), "Test.Gadget.1");
    char module[512] = {};
    ::GetModuleFileNameA(nullptr, module, sizeof module);
    EXPECT_EQ(ReadDefault(classKey + "\\InprocServer32"), module);
    EXPECT_EQ(ReadDefault("CLSID\\" + platform::GUIDToString(CLSID_Plain) + "\\InprocServer32"), module);

    ASSERT_TRUE(COleObjectFactory::UpdateRegistryAll(FALSE));
    // The stored text must match exactly, so a parent key left empty by the removal would be
    // noticed too.
    EXPECT_EQ(folder.Read("registry/registry.txt"), before);
    // Unregistering what is not there is no failure.
    EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll(FALSE));
}

TEST(COleObjectFactory_Registry, OnlyTheCurrentModulesFactoriesAreRegistered)
{
    wintest::TempFolder folder;
    wintest::ScopedEnv registry{"ZQ_REGISTRY_ROOT", folder.Host("registry").c_str()};
    {
        // The switch of module state lasts until the closing brace. Both calls must stay inside
        // this block, or they would work on the test module and find its factories.
        AFX_MANAGE_STATE(platform::OleModuleState(nullptr));  // a module that serves nothing
        ASSERT_TRUE(COleObjectFactory::UpdateRegistryAll(TRUE));
        void* pv = nullptr;
        EXPECT_EQ(AfxDllGetClassObject(CLSID_Gadget, IID_IClassFactory, &pv), CLASS_E_CLASSNOTAVAILABLE);
    }
    EXPECT_EQ(ReadDefault("Test.Gadget.1\\CLSID"), "<missing>");
}

}  // namespace
