// A host that knows the control only as a registered in-process server reads the control's type information:
// through the control's dispatch interface, and through the registered type library that the control's module
// carries as its TYPELIB resource.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "control/typelib/SolvixLib.h"
#include "platform/com/Activation.h"
#include "platform/com/CComPtr.h"
#include "platform/com/IDispatch.h"
#include "platform/com/ITypeLib.h"
#include "samples/host/HostCalls.h"
#include "tests/control/core/RegistryHelpers.h"
#include "tests/control/core/TempMachine.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {

HRESULT CallServerExport(const char* pszExport) { return zqhost::CallServerExport(ZQ_CONTROL_LIBRARY, pszExport); }

std::string NameOf(ITypeInfo* pInfo, MEMBERID memid)
{
    BSTR name = nullptr;
    UINT n = 0;
    if (FAILED(pInfo->GetNames(memid, &name, 1, &n)) || n != 1)
        return "<none>";
    std::string text = platform::Utf8FromBSTR(name);
    SysFreeString(name);
    return text;
}

class ControlTypeInfo : public ::testing::Test {
protected:
    ControlTypeInfo() { controltest::SeedInstalledMachine(); }

    controltest::TempMachine m_machine;
};

TEST_F(ControlTypeInfo, AHostReadsTheDispatchInterfacesDescriptionFromTheRegisteredLibrary)
{
    ASSERT_EQ(CallServerExport("DllRegisterServer"), S_OK);
    CComPtr<IDispatch> spControl;
    ASSERT_EQ(CoCreateInstance(CLSID_Solvix, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(spControl.Receive())),
              S_OK);

    UINT nInfos = 0;
    ASSERT_EQ(spControl->GetTypeInfoCount(&nInfos), S_OK);
    EXPECT_EQ(nInfos, 1u);
    EXPECT_EQ(spControl->GetTypeInfoCount(nullptr), E_POINTER);
    ITypeInfo* pNone = reinterpret_cast<ITypeInfo*>(0x1);
    EXPECT_EQ(spControl->GetTypeInfo(1, 0, &pNone), DISP_E_BADINDEX);
    EXPECT_EQ(pNone, nullptr);
    EXPECT_EQ(spControl->GetTypeInfo(0, 0, nullptr), E_POINTER);

    CComPtr<ITypeInfo> spInfo;
    ASSERT_EQ(spControl->GetTypeInfo(0, 1033, spInfo.Receive()), S_OK);
    TYPEATTR* pAttr = nullptr;
    ASSERT_EQ(spInfo->GetTypeAttr(&pAttr), S_OK);
    EXPECT_EQ(pAttr->guid, DIID__DSolvix);
    EXPECT_EQ(pAttr->typekind, TKIND_DISPATCH);
    EXPECT_EQ(pAttr->cFuncs + pAttr->cVars, 15);
    spInfo->ReleaseTypeAttr(pAttr);
    const std::map<MEMBERID, std::string> kMembers = {
        {1, "ModelPath"},      {2, "ShowGlobalAxes"},    {3, "ShowLocalAxes"},      {4, "QVBackColor"},
        {5, "RenderSolid"},    {6, "GetModel"},          {7, "Save"},               {8, "SaveAs"},
        {9, "UpdateSurface"},  {10, "GetView"},          {11, "RequestClientDraw"}, {12, "RequestEvent"},
        {13, "UpdateView"},    {14, "EmbeddedModel"},    {15, "TransparBackgrEnabled"},
    };
    for (const auto& [memid, name] : kMembers)
        EXPECT_EQ(NameOf(spInfo, memid), name) << memid;

    // The same description answers every call, and the names it holds are the ones the control invokes by.
    CComPtr<ITypeInfo> spAgain;
    ASSERT_EQ(spControl->GetTypeInfo(0, 1033, spAgain.Receive()), S_OK);
    EXPECT_EQ(spAgain.p, spInfo.p);
    std::u16string name = u"QVBackColor";
    LPOLESTR names[] = {name.data()};
    DISPID dispid = 0;
    ASSERT_EQ(spControl->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid), S_OK);
    MEMBERID memid = 0;
    ASSERT_EQ(spInfo->GetIDsOfNames(names, 1, &memid), S_OK);
    EXPECT_EQ(memid, dispid);

    // The library it comes from holds the event interface the control fires.
    CComPtr<ITypeLib> spLib;
    ASSERT_EQ(spInfo->GetContainingTypeLib(spLib.Receive(), nullptr), S_OK);
    CComPtr<ITypeInfo> spEvents;
    ASSERT_EQ(spLib->GetTypeInfoOfGuid(DIID__DSolvixEvents, spEvents.Receive()), S_OK);
    EXPECT_EQ(NameOf(spEvents, -605), "MouseDown");
    EXPECT_EQ(NameOf(spEvents, 14), "SolvixEvent");

    // The registered library is the control module's resource, loaded through the registry as any host does.
    CComPtr<ITypeLib> spRegistered;
    ASSERT_EQ(LoadRegTypeLib(LIBID_SOLVIXLib, 1, 3, 1033, spRegistered.Receive()), S_OK);
    EXPECT_EQ(spRegistered->GetTypeInfoCount(), 446u);
    CComPtr<ITypeLib> spFromModule;
    ASSERT_EQ(LoadTypeLibA(ZQ_CONTROL_LIBRARY, spFromModule.Receive()), S_OK);
    EXPECT_EQ(spFromModule->GetTypeInfoCount(), 446u);

    spControl.Release();
    ASSERT_EQ(CallServerExport("DllUnregisterServer"), S_OK);
    EXPECT_EQ(LoadRegTypeLib(LIBID_SOLVIXLib, 1, 3, 1033, spRegistered.Receive()), TYPE_E_LIBNOTREGISTERED);
}

}  // namespace
