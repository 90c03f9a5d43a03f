// The model document as a host drives it: loading and saving through IModelEx, the model's own IModel over the
// same object, and the persist flag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control/objects/ControlModuleLink.h"
#include "control/objects/ModelProxy.h"
#include "control/objects/ObjectCodes.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/BSTR.h"
#include "tests/platform/win/WinTestSupport.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::RefCount;

constexpr const char* kOcxPrefix = "<OCXPATH>";

// The control's path expansion as the module's stand-in does it: "<OCXPATH>" is the test's folder.
struct ExpandingModule : ControlModuleLink {
    // Being alive is being linked: the constructor installs this object as the control's module
    // and the destructor removes it. A test therefore gets expansion from the point of declaration
    // to the end of the scope.
    explicit ExpandingModule(std::string folder) : m_folder(std::move(folder)) { ControlModuleLink::Set(this); }
    ~ExpandingModule() { ControlModuleLink::Set(nullptr); }
    void SetApiComProxy(WqApiComProxy*) override {}
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    bool LaunchExplorer(CObject*, CObject*) override { return false; }
    CString ExpandModelPath(LPCSTR pszPath) override
    {
        std::string path = pszPath;
        // Searching backwards from position 0 can match only at the very start, so a prefix
        // further inside a path is left alone. With "<OCXPATH>\doc.mzq", the nine characters of
        // the prefix are cut and the folder is put before "\doc.mzq".
        if (path.rfind(kOcxPrefix, 0) == 0)
            path = m_folder + path.substr(std::strlen(kOcxPrefix));
        return CString(path.c_str());
    }
    std::string m_folder;
};

// A new document holding n entities, as the host's IModelEx.
IModelEx* NewDocument(int nEntities)
{
    auto* pProxy = new ModelProxy;
    for (int i = 0; i < nEntities; ++i)
        pProxy->GetModel().AddEntity(new ModelEntity);
    IModelEx* p = nullptr;
    EXPECT_EQ(pProxy->QueryInterface(IID_IModelEx, reinterpret_cast<void**>(&p)), S_OK);
    // The new proxy starts with one reference belonging to its creator and the query adds the
    // host's. Dropping the first leaves the returned pointer as the sole owner; without this, no
    // Release by a test would ever end the document.
    pProxy->InternalRelease();
    return p;
}

int SectionCount(IUnknown* pDocument)
{
    Held<IModel> model;
    EXPECT_EQ(comtest::Query(pDocument, IID_IModel, model.out()), S_OK);
    // Begins at -1, which no document can answer, so a call that wrote nothing is not mistaken for
    // an empty model.
    int n = -1;
    EXPECT_EQ(model->GetSectionCount(&n), S_OK);
    return n;
}

TEST(ModelProxy, SavesAndLoadsTheModelFile)
{
    wintest::TempFolder folder;
    const std::string path = folder.System("doc.mzq");
    Held<IModelEx> saved(NewDocument(3));
    ASSERT_EQ(saved->Save(const_cast<LPSTR>(path.c_str())), S_OK);

    // The receiving document starts empty, so the 3 sections counted below can have come only from
    // the file.
    Held<IModelEx> loaded(NewDocument(0));
    ASSERT_EQ(loaded->LoadEx(const_cast<LPSTR>(path.c_str()), nullptr), S_OK);
    EXPECT_EQ(SectionCount(loaded.get()), 3);
    Held<IModel> model;
    ASSERT_EQ(comtest::Query(loaded.get(), IID_IModel, model.out()), S_OK);
    BSTR shown = nullptr;
    ASSERT_EQ(model->GetModelPath(&shown), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(shown), path);
    SysFreeString(shown);

    // Load expands the control's prefixes; LoadEx takes the text as it stands.
    ExpandingModule module(folder.System());
    // The file written above is still in the folder, so this text names it as soon as the prefix
    // is replaced.
    const std::string prefixed = std::string(kOcxPrefix) + "\\doc.mzq";
    Held<IModelEx> expanded(NewDocument(0));
    // LoadEx goes first on the same document: it fails on the unexpanded text, and the Load that
    // follows shows that the failure leaves the document usable.
    EXPECT_EQ(expanded->LoadEx(const_cast<LPSTR>(prefixed.c_str()), nullptr), ModelProxy::kHrLoadFailed);
    EXPECT_EQ(expanded->Load(const_cast<LPSTR>(prefixed.c_str())), S_OK);
    EXPECT_EQ(SectionCount(expanded.get()), 3);
}

// Failures leave the model as it was.
TEST(ModelProxy, FailedLoadsAndSavesKeepTheModel)
{
    // Unreadable content, a missing file and a missing target folder are tried on one document
    // holding 2 entities. The count is read after all of them, so a failure that emptied or partly
    // filled the model would show.
    wintest::TempFolder folder;
    Held<IModelEx> document(NewDocument(2));
    folder.Write("bad.mzq", "not a model");
    // The temporary string lives until the end of the whole statement, so the pointer taken from
    // it stays valid throughout the call.
    EXPECT_EQ(document->Load(const_cast<LPSTR>(folder.System("bad.mzq").c_str())), ModelProxy::kHrLoadFailed);
    EXPECT_EQ(document->Load(const_cast<LPSTR>(folder.System("missing.mzq").c_str())), ModelProxy::kHrLoadFailed);
    EXPECT_EQ(document->Save(const_cast<LPSTR>(folder.System("no\\such\\folder.mzq").c_str())), ModelProxy::kHrCantSave);
    EXPECT_EQ(document->SaveEx(const_cast<LPSTR>(folder.System("no\\such\\folder.mzq").c_str()), nullptr),
              ModelProxy::kHrCantSave);
    EXPECT_EQ(SectionCount(document.get()), 2);
    EXPECT_EQ(folder.Read("bad.mzq"), "not a model");
}

TEST(ModelProxy, PersistFlagAndTheHostileHost)
{
    Held<IModelEx> document(NewDocument(0));
    VARIANT_BOOL b = VARIANT_TRUE;
    EXPECT_EQ(document->IsPersistModified(&b), S_OK);
    EXPECT_EQ(b, VARIANT_FALSE);
    // The flag is normalised: the 7 counts as set and is read back as VARIANT_TRUE, which is -1,
    // and not as the number given.
    EXPECT_EQ(document->SetPersistModified(7), S_OK);
    EXPECT_EQ(document->IsPersistModified(&b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    EXPECT_EQ(document->SetPersistModified(VARIANT_FALSE), S_OK);
    EXPECT_EQ(document->IsPersistModified(&b), S_OK);
    EXPECT_EQ(b, VARIANT_FALSE);
    // The persist query treats its output as optional, unlike the model's getters further down,
    // which refuse a null one.
    EXPECT_EQ(document->IsPersistModified(nullptr), S_OK);
    // The list collects the four results first, so one loop can hold the path-taking calls to the
    // same refusal of a null path.
    for (auto hr : {document->Load(nullptr), document->Save(nullptr), document->LoadEx(nullptr, nullptr),
                    document->SaveEx(nullptr, nullptr)})
        EXPECT_EQ(hr, DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(document->LoadFromMemory(nullptr, 0), kHrNotImplemented);
    EXPECT_EQ(document->SaveToMemory(nullptr, 0), kHrNotImplemented);
    Held<IModel> model;
    ASSERT_EQ(comtest::Query(document.get(), IID_IModel, model.out()), S_OK);
    EXPECT_EQ(model->GetSectionCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(model->GetModelPath(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(model->Save(nullptr), DISP_E_PARAMNOTOPTIONAL);
    comtest::ExpectNoInterface(model.get(), IID_IDataContext);
}

// The model's interface keeps the document alive and leads to the document's identity; it used to count on the
// model alone, so the document died under it when the host gave back its IModelEx.
TEST(ModelProxy, TheModelsInterfaceKeepsTheDocumentAlive)
{
    // Held as a plain pointer because the test gives the reference back by hand and checks the
    // count that Release answers.
    IModelEx* pDocument = NewDocument(4);
    Held<IModel> model;
    ASSERT_EQ(comtest::Query(pDocument, IID_IModel, model.out()), S_OK);
    EXPECT_EQ(Identity(model.get()), static_cast<IUnknown*>(pDocument));
    // Document and model interface share one count: one reference for the IModelEx and one for the
    // IModel. Releasing the first leaves 1, and the document with its 4 entities stays.
    EXPECT_EQ(RefCount(pDocument), 2u);
    EXPECT_EQ(pDocument->Release(), 1u);
    int n = 0;
    EXPECT_EQ(model->GetSectionCount(&n), S_OK);
    EXPECT_EQ(n, 4);
    Held<IModelEx> again;
    // The way back from the model's interface still works after the host gave up its IModelEx, and
    // it leads to the same identity as before.
    EXPECT_EQ(comtest::Query(model.get(), IID_IModelEx, again.out()), S_OK);
    EXPECT_EQ(static_cast<IUnknown*>(again.get()), Identity(model.get()));
}

}  // namespace
