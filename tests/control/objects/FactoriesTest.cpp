// The creatable objects as a host makes them: through the class factories that the library builds at load,
// each object locking the module while it lives.
#include <gtest/gtest.h>

#include "control/objects/ModelProxy.h"
#include "control/objects/QVObjGenerator.h"
#include "control/objects/SectionProxies.h"
#include "control/objects/WqApiComProxy.h"
#include "control/typelib/SolvixLib.h"
#include "platform/afx/ole/COleObjectFactory.h"
#include "platform/com/CComPtr.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;

// Each row goes through the full host path: the registered factory is found, the module's entry
// point answers its class object, and that creates one object, which must be the sole holder of
// its own count.
TEST(ObjectFactories, EveryClassIsCreatableByItsFactory)
{
    const struct {
        const CLSID* pClsid;
        const char* pszProgID;
        const IID* pIid;
    } kClasses[] = {
        {&CLSID_QVObjGenerator, QVObjGenerator::kProgID, &IID_IQVObjGenerator},
        {&CLSID_Sect3DGenerator, Sect3DProxy::kProgID, &IID_I3DSectionGenerator},
        {&CLSID_SectSORGenerator, SectSORProxy::kProgID, &IID_ISORSectionGenerator},
        {&CLSID_model, ModelProxy::kProgID, &IID_IModelEx},
        {&CLSID_WqApiComProxy, WqApiComProxy::kProgID, &IID_IGlobalAPI_WQ},
    };
    // Asserted before the loop because the last check compares against this state: a lock left
    // over from elsewhere would make the final S_OK impossible to reach and hide which class kept
    // it.
    ASSERT_EQ(AfxDllCanUnloadNow(), S_OK);
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.pszProgID);
        const COleObjectFactory* pFactory = COleObjectFactory::Find(*c.pClsid, AfxThisModule());
        ASSERT_NE(pFactory, nullptr);
        EXPECT_STREQ(pFactory->GetProgID(), c.pszProgID);
        CComPtr<IClassFactory> spClass;
        ASSERT_EQ(AfxDllGetClassObject(*c.pClsid, IID_IClassFactory, reinterpret_cast<void**>(spClass.Receive())), S_OK);
        // Declared after the class pointer, so it is destroyed first at the end of each pass, and
        // the next row starts with neither still held.
        comtest::Held<IUnknown> object;
        ASSERT_EQ(spClass->CreateInstance(nullptr, *c.pIid, object.outv()), S_OK);
        EXPECT_EQ(comtest::RefCount(object.get()), 1u);
        EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE) << "a live object keeps the library loaded";
        IUnknown* pNone = nullptr;
        // An interface that the class lacks makes creation fail; a half-made object left behind
        // here would show in the unload check after the loop.
        EXPECT_EQ(spClass->CreateInstance(nullptr, IID_IMapUnkn_ZQ, reinterpret_cast<void**>(&pNone)), E_NOINTERFACE);
    }
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK) << "every object gone, the lock with it";
}

}  // namespace
