// A host of the control: it knows the control only as a registered in-process server.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <optional>
#include <string>

#include "control/typelib/SolvixLib.h"
#include "platform/com/Activation.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/PropertyBagStore.h"
#include "platform/com/SafeArray.h"
#include "platform/win/HostPath.h"
#include "platform/win/Registry.h"
#include "siblings/wqmodel32/Model.h"
#include "tests/control/core/DispatchHelpers.h"
#include "tests/control/core/RegistryHelpers.h"
#include "tests/control/core/TempMachine.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {

using namespace controltest;

// Binds the library path given by the build, so a test names only the export to call.
HRESULT CallServerExport(const char* pszExport) { return zqhost::CallServerExport(ZQ_CONTROL_LIBRARY, pszExport); }

// A sink of the control's events that records their dispatch ids.
class EventRecorder final : public IDispatch {
public:
    // Answers the event interface's own identifier as well as IDispatch, since a connection point
    // may ask its sink for either. The three accepted identifiers share one pointer.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__DSolvixEvents) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++nRefs; }
    // Counts without deleting: the sink lives on the test's stack, so it must be disconnected
    // before it goes out of scope.
    ULONG Release() override { return --nRefs; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        events.push_back(dispid);
        return S_OK;
    }
    // Starts at zero because the test takes no reference itself; the count is therefore exactly
    // what others hold.
    ULONG nRefs = 0;
    std::vector<DISPID> events;
};

class HostTest : public ::testing::Test {
protected:
    // Members are built before the constructor's body runs, so m_machine is already in place when
    // the installed machine is seeded.
    HostTest() { SeedInstalledMachine(); }

    // A new control through activation, asked for its dispatch interface.
    static CComPtr<IDispatch> CreateControl(REFCLSID clsid)
    {
        // A failed activation is reported here but does not stop the test, so callers check the
        // pointer before using it.
        CComPtr<IDispatch> spDispatch;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(spDispatch.Receive())),
                  S_OK);
        return spDispatch;
    }

    // Copies the embedded model out of a bag, or gives an empty string when the property is absent
    // or is not a byte array. The length is passed explicitly because the bytes may contain zeros;
    // with one-byte elements the element count is the byte count.
    static std::string ModelBytes(const platform::PropertyBagStore& bag)
    {
        const VARIANT* pBlob = bag.Find("ModelWQ");
        if (!pBlob || pBlob->vt != (VT_ARRAY | VT_UI1))
            return "";
        return std::string(static_cast<const char*>(pBlob->parray->pvData), pBlob->parray->rgsabound[0].cElements);
    }

    controltest::TempMachine m_machine;
};

TEST_F(HostTest, RegistersCreatesDrivesPersistsAndUnregistersTheControl)
{
    // The registry's text before registration. The end of the test compares against it whole, so
    // unregistering has to take away everything that registering added.
    const std::string before = m_machine.folder.Read("registry/registry.txt");
    ASSERT_EQ(CallServerExport("DllRegisterServer"), S_OK);
    const std::string classKey = "CLSID\\" + platform::GUIDToString(CLSID_Solvix);
    // The registry holds the path in the system's form; it is turned back into a host path before
    // being compared with the build's.
    EXPECT_EQ(platform::ToHostPath(ReadValue(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32")), ZQ_CONTROL_LIBRARY);

    // By ProgID and by class identifier.
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"SOLVIX.SolvixCtrl.1", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Solvix);
    CComPtr<IDispatch> spFirst = CreateControl(clsid);
    ASSERT_TRUE(spFirst);
    CComPtr<IPersistPropertyBag> spPersist;
    ASSERT_EQ(spFirst->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(spPersist.Receive())), S_OK);
    CComPtr<IConnectionPointContainer> spContainer;
    ASSERT_EQ(spFirst->QueryInterface(IID_IConnectionPointContainer,
                                      reinterpret_cast<void**>(spContainer.Receive())),
              S_OK);
    // The class factory belongs to the server, not to the control, so the control refuses that
    // interface.
    CComPtr<IUnknown> spNone;
    EXPECT_EQ(spFirst->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(spNone.Receive())), E_NOINTERFACE);

    // Events through the connection point.
    CComPtr<IConnectionPoint> spPoint;
    ASSERT_EQ(spContainer->FindConnectionPoint(DIID__DSolvixEvents, spPoint.Receive()), S_OK);
    EventRecorder sink;
    DWORD dwCookie = 0;
    ASSERT_EQ(spPoint->Advise(&sink, &dwCookie), S_OK);
    VARIANT result;
    // Client drawing is off until the host asks for it. After the request a single update must
    // fire one event, id 12, and no other: the vectors are compared whole.
    ASSERT_EQ(Call(spFirst, kRequestClientDraw, {Bool(true)}, &result), S_OK);
    ASSERT_EQ(Call(spFirst, kUpdateView, {}, &result), S_OK);
    EXPECT_EQ(sink.events, std::vector<DISPID>{kEventClientDraw});
    // Disconnecting must return every reference the connection point took. The sink is declared
    // after spPoint and so is destroyed first, which makes this step necessary before the scope
    // ends.
    ASSERT_EQ(spPoint->Unadvise(dwCookie), S_OK);
    EXPECT_EQ(sink.nRefs, 0u);

    // Properties by dispatch id, the model loaded from a file the host wrote.
    ZQ::Model model;
    // One named view point serves as a mark: finding "front" again in the embedded bytes shows
    // that they hold this model and not an empty one.
    ZQ::ViewPoint viewPoint;
    viewPoint.strName = "front";
    viewPoint.eye[1] = -5.0;
    model.AddViewPoint(viewPoint);
    const std::string modelPath = m_machine.folder.System("part.mzq");
    ASSERT_TRUE(model.Persist(modelPath.c_str(), true, nullptr));
    ASSERT_EQ(Put(spFirst, kModelPath, Text(modelPath)), S_OK);
    ASSERT_EQ(Put(spFirst, kShowGlobalAxes, Bool(true)), S_OK);
    ASSERT_EQ(Put(spFirst, kQVBackColor, Long(0x00112233)), S_OK);
    ASSERT_EQ(Put(spFirst, kRenderSolid, Bool(false)), S_OK);
    // With this set, the bag carries the model's bytes as well as its path, which ModelBytes reads
    // below.
    ASSERT_EQ(Put(spFirst, kEmbeddedModel, Bool(true)), S_OK);

    // Saved into a bag kept as a text file, loaded into a second control made by class identifier.
    platform::PropertyBagStore bag;
    ASSERT_EQ(spPersist->Save(&bag, TRUE, TRUE), S_OK);
    // Going through a file makes each value survive the bag's text form, not just a copy in
    // memory.
    const std::string bagPath = m_machine.folder.System("control.bag");
    ASSERT_TRUE(bag.SaveFile(bagPath));
    std::optional<platform::PropertyBagStore> loaded = platform::PropertyBagStore::LoadFile(bagPath);
    ASSERT_TRUE(loaded);

    CComPtr<IDispatch> spSecond = CreateControl(CLSID_Solvix);
    ASSERT_TRUE(spSecond);
    CComPtr<IPersistPropertyBag> spSecondPersist;
    ASSERT_EQ(spSecond->QueryInterface(IID_IPersistPropertyBag,
                                       reinterpret_cast<void**>(spSecondPersist.Receive())),
              S_OK);
    ASSERT_EQ(spSecondPersist->Load(&*loaded, nullptr), S_OK);
    EXPECT_EQ(GetText(spSecond, kModelPath), modelPath);
    // Four of these were set above; kShowLocalAxes was left alone, so its untouched value must
    // agree between the two controls too.
    for (const DISPID dispid : {kShowGlobalAxes, kQVBackColor, kRenderSolid, kEmbeddedModel, kShowLocalAxes}) {
        SCOPED_TRACE(dispid);
        VARIANT a = Get(spFirst, dispid);
        VARIANT b = Get(spSecond, dispid);
        EXPECT_EQ(a.vt, b.vt);
        EXPECT_EQ(a.lVal, b.lVal);
    }
    // The same model: the second control saves the bytes the first one embedded, which hold the host's model.
    platform::PropertyBagStore second;
    ASSERT_EQ(spSecondPersist->Save(&second, TRUE, TRUE), S_OK);
    const std::string bytes = ModelBytes(bag);
    // More than four bytes must be there, or the substr below would leave no model to load.
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(ModelBytes(second), bytes);
    // The saved blob has four bytes ahead of the model file's own content. Without them the rest
    // loads as an ordinary model file.
    m_machine.folder.Write("embedded.mzq", bytes.substr(4));
    ZQ::Model embedded;
    ASSERT_TRUE(embedded.Load(m_machine.folder.System("embedded.mzq").c_str(), false));
    ASSERT_EQ(embedded.GetViewPointCount(), 1);
    EXPECT_STREQ(embedded.GetViewPoint(0).strName, "front");

    // The server stays while it has objects.
    using PFN = HRESULT (*)();
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this finds the
    // server that activation loaded and does not load another. The handle also keeps the code
    // mapped while pfnCanUnload is called, until dlclose.
    void* hLibrary = ::dlopen(ZQ_CONTROL_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(hLibrary, nullptr);
    auto pfnCanUnload = reinterpret_cast<PFN>(::dlsym(hLibrary, "DllCanUnloadNow"));
    EXPECT_EQ(pfnCanUnload(), S_FALSE);
    // Every interface pointer counts as a hold on its object. After these releases the first
    // control is gone, but spSecond still keeps the server busy; only its release turns the answer
    // to S_OK.
    spPersist.Release();
    spSecondPersist.Release();
    spContainer.Release();
    spPoint.Release();
    spFirst.Release();
    EXPECT_EQ(pfnCanUnload(), S_FALSE);
    spSecond.Release();
    EXPECT_EQ(pfnCanUnload(), S_OK);
    ::dlclose(hLibrary);

    ASSERT_EQ(CallServerExport("DllUnregisterServer"), S_OK);
    EXPECT_EQ(m_machine.folder.Read("registry/registry.txt"), before);
    // The ProgID worked at the start of the test and must now be unknown again.
    EXPECT_EQ(CLSIDFromProgID(u"SOLVIX.SolvixCtrl.1", &clsid), CO_E_CLASSSTRING);
}

// A host that never activates the control in place gives it no window. The 2D view then lays itself out and
// exports at the control's own size: SaveAs with a picture's name writes the view of the model, as the hosting
// page says.
TEST_F(HostTest, ExportsThe2DViewOfAControlWithoutAWindow)
{
    ASSERT_EQ(CallServerExport("DllRegisterServer"), S_OK);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"SOLVIX.SolvixCtrl.1", &clsid), S_OK);
    CComPtr<IDispatch> spControl = CreateControl(clsid);
    ASSERT_TRUE(spControl);
    const std::string modelPath = platform::FromHostPath(std::string(ZQ_SAMPLE_MODELS) + "/flange.vkm");
    ASSERT_EQ(Put(spControl, kModelPath, Text(modelPath)), S_OK);
    VARIANT result;
    // This method has no constant among the test's dispatch ids, so its id is looked up by name,
    // as a scripting host would do.
    ASSERT_EQ(Call(spControl, zqhost::DispIdOf(spControl, u"GetView"), {}, &result), S_OK);
    ASSERT_EQ(result.vt, VT_UNKNOWN);
    CComPtr<IUnknown> spViewUnknown;
    // Attach takes over the reference the variant carries without adding one. The variant must
    // therefore not be cleared afterwards, or the view would be released twice.
    spViewUnknown.Attach(result.punkVal);
    CComPtr<IView> spView;
    ASSERT_EQ(spViewUnknown->QueryInterface(IID_IView, reinterpret_cast<void**>(spView.Receive())), S_OK);
    // The view is switched to 2D before the surface is updated, so that the update and the exports
    // below work on the 2D view.
    ASSERT_EQ(spView->SetViewType(eViewType2D), S_OK);
    ASSERT_EQ(Call(spControl, kUpdateSurface, {}, &result), S_OK);
    ASSERT_EQ(result.boolVal, VARIANT_TRUE);

    // The control's initial size, in pixels.
    constexpr int kWidth = 300, kHeight = 250;
    // The file name's extension picks the format.
    for (const char* pszName : {"view.svg", "view.pdf", "view.png"}) {
        SCOPED_TRACE(pszName);
        ASSERT_EQ(Call(spControl, kSaveAs, {Text(m_machine.folder.System(pszName))}, &result), S_OK);
        EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    }
    // Saving under a picture's name is an export: the control still names the model it was given.
    EXPECT_EQ(GetText(spControl, kModelPath), modelPath);
    // The drawing with its rulers fills the picture but for the view's margin.
    EXPECT_TRUE(gditest::IsFilledPicture(m_machine.folder.Host("view.png"), kWidth, kHeight));
    const std::string svg = m_machine.folder.Read("view.svg");
    // The drawing's user units are the control's pixels, 300 by 250.
    EXPECT_NE(svg.find("viewBox=\"0 0 300 250\""), std::string::npos) << svg.substr(0, 400);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    // The PDF's page in points, a pixel being a 96th of an inch.
    const std::string info = gditest::RunCommand("pdfinfo '" + m_machine.folder.Host("view.pdf") + "' 2>&1");
    double w = 0, h = 0;
    const std::size_t nAt = info.find("Page size:");
    ASSERT_NE(nAt, std::string::npos) << info;
    // Skips the ten characters of "Page size:"; a result of 2 means that both numbers were read.
    ASSERT_EQ(std::sscanf(info.c_str() + nAt + 10, " %lf x %lf", &w, &h), 2) << info;
    // 300 pixels make 225 points and 250 make 187.5. Both values are exact in binary, so comparing
    // them as doubles is sound.
    EXPECT_DOUBLE_EQ(w, kWidth * 72.0 / 96.0);
    EXPECT_DOUBLE_EQ(h, kHeight * 72.0 / 96.0);

    // The pointers are dropped by hand so that the test holds no object of the server when it
    // unregisters it.
    spView.Release();
    spViewUnknown.Release();
    spControl.Release();
    ASSERT_EQ(CallServerExport("DllUnregisterServer"), S_OK);
}

}  // namespace
