#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "control/core/ModelBlob.h"
#include "platform/com/SafeArray.h"
#include "platform/win/Utf16.h"
#include "tests/control/core/ControlTestEnvironment.h"
#include "tests/control/core/ControlTestSupport.h"

namespace {

using namespace controltest;
using ZQ::QVGLCtrl;
using platform::PropertyBagStore;

// A control whose every persisted property differs from its default, with a model holding "saved".
void SetNonDefaults(TestControl& control)
{
    QVGLCtrl& ctrl = *control.pCtrl;
    ctrl.m_strModelPath = "C:\\models\\part.mzq";
    ctrl.m_bShowGlobalAxes = TRUE;
    ctrl.m_bShowLocalAxes = TRUE;
    ctrl.m_lQVBackColor = 0;
    ctrl.m_bRenderSolid = FALSE;
    ctrl.m_bEmbeddedModel = TRUE;
    ctrl.m_bTransparBackgrEnabled = TRUE;
    SetModelContent(*ctrl.GetModelObject(), "saved");
}

PropertyBagStore SavedBag(TestControl& control)
{
    PropertyBagStore bag;
    EXPECT_EQ(control.spPersist->Save(&bag, TRUE, TRUE), S_OK);
    return bag;
}

SAFEARRAY* Bytes(const std::string& bytes)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    std::memcpy(psa->pvData, bytes.data(), bytes.size());
    return psa;
}

void SetBytes(PropertyBagStore& bag, const std::string& name, const std::string& bytes)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = Bytes(bytes);
    bag.Set(name, v);
    VariantClear(&v);
}

std::string BlockBytes(const PropertyBagStore& bag)
{
    const VARIANT* pBlob = bag.Find(QVGLCtrl::kPropModelBlob);
    if (!pBlob || pBlob->vt != (VT_ARRAY | VT_UI1))
        return "";
    return std::string(static_cast<const char*>(pBlob->parray->pvData), pBlob->parray->rgsabound[0].cElements);
}

std::string Count(int32_t n)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &n, 4);  // little-endian on every host the suite runs on
    return bytes;
}

// A host's bag as a host may write it: it answers some properties with a value of its own kind, whatever kind
// the control asks for, refuses to write some (or all), and is otherwise the store it starts from.
class HostBag final : public IPropertyBag {
public:
    static constexpr HRESULT kMediumFull = static_cast<HRESULT>(0x80030070);  // STG_E_MEDIUMFULL

    explicit HostBag(const PropertyBagStore& store = PropertyBagStore()) : m_store(store) {}
    ~HostBag()
    {
        for (auto& [name, value] : m_answers)
            VariantClear(&value);
    }
    HostBag(const HostBag&) = delete;
    HostBag& operator=(const HostBag&) = delete;

    // The bag's answer to a read of the name: a copy of this value, as it is.
    void Answer(const std::string& name, const VARIANT& value)
    {
        VARIANT empty;
        VariantInit(&empty);
        VariantCopy(&m_answers.try_emplace(name, empty).first->second, &value);
    }
    // Writes of the name fail; "*" stands for every name.
    void Refuse(const std::string& name) { m_refused.insert(name); }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid != IID_IUnknown && riid != IID_IPropertyBag) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IPropertyBag*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) override
    {
        const auto it = m_answers.find(platform::Utf8FromUtf16(pszPropName));
        if (it == m_answers.end())
            return m_store.Read(pszPropName, pVar, pErrorLog);
        VariantInit(pVar);
        return VariantCopy(pVar, &it->second);
    }
    HRESULT Write(LPCOLESTR pszPropName, VARIANT* pVar) override
    {
        if (m_refused.count("*") || m_refused.count(platform::Utf8FromUtf16(pszPropName)))
            return kMediumFull;
        return m_store.Write(pszPropName, pVar);
    }
private:
    PropertyBagStore m_store;
    std::map<std::string, VARIANT> m_answers;
    std::set<std::string> m_refused;
};

VARIANT Null()
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_NULL;
    return v;
}

VARIANT Real(double d)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = d;
    return v;
}

// A property's value as the host reads it through the dispatch interface, in text.
std::string ReadBack(IDispatch* pDispatch, DISPID dispid)
{
    VARIANT v = Get(pDispatch, dispid);
    std::string text = "<failed>";
    if (SUCCEEDED(VariantChangeType(&v, &v, 0, VT_BSTR)))
        text = platform::Utf8FromBSTR(v.bstrVal);
    VariantClear(&v);
    return text;
}

TEST(Control_PropertyBag, SavedBagHoldsThePropertiesInTheirOrderWithTheirFixedValues)
{
    TestControl plain;
    const PropertyBagStore bag = SavedBag(plain);
    const std::vector<std::string> framework = {"_Version", "_ExtentX", "_ExtentY"};
    std::vector<std::string> expected = framework;
    for (const char* name : {"ModelPath", "ShowGlobalAxes", "ShowLocalAxes", "QVBackColor", "RenderSolid",
                             "PPBagVer", "EmbeddedModel", "Visible", "Mode5WQ", "TransparBackgrEnabled"})
        expected.emplace_back(name);
    EXPECT_EQ(bag.Names(), expected);
    EXPECT_EQ(bag.Find("_Version")->ulVal, QVGLCtrl::kVersionSave);
    EXPECT_EQ(platform::Utf8FromBSTR(bag.Find("PPBagVer")->bstrVal), "PropSchema 6");
    EXPECT_EQ(bag.Find("Visible")->boolVal, VARIANT_FALSE);
    EXPECT_EQ(bag.Find("Mode5WQ")->ulVal, 0x00060001u);
    EXPECT_EQ(bag.Find("QVBackColor")->lVal, 0x00FFF9C6);  // red 198, green 249, blue 255
    EXPECT_EQ(bag.Find("RenderSolid")->boolVal, VARIANT_TRUE);

    TestControl embedding;
    SetNonDefaults(embedding);
    const PropertyBagStore withModel = SavedBag(embedding);
    const std::vector<std::string> names = withModel.Names();
    ASSERT_EQ(names.size(), expected.size() + 1);
    EXPECT_EQ(names[names.size() - 3], "ModelWQ");  // after "Visible", before "Mode5WQ"
    const std::string block = BlockBytes(withModel);
    ASSERT_GE(block.size(), 4u);
    EXPECT_EQ(block.substr(0, 4), Count(static_cast<int32_t>(block.size() - 4)));
}

// Which properties a bag's schema lets load.
TEST(Control_PropertyBag, SchemaGatesWhatLoads)
{
    struct Case {
        const char* pszSchema;  // null: no "PPBagVer" in the bag
        bool bEmbedded, bModel, bTransparent, bRefreshed;
    };
    const Case cases[] = {
        {"PropSchema 1", false, false, false, true}, {"PropSchema 2", true, false, false, true},
        {"PropSchema 3", true, false, false, true},  {"PropSchema 4", true, true, false, true},
        {"PropSchema 5", true, true, false, true},   {"PropSchema 6", true, true, true, true},
        {"PropSchema 12", true, true, true, true},   {nullptr, false, false, false, false},
        {"", false, false, false, false},            {"PropSchema", false, false, false, false},
        {"PropSchema x", false, false, false, false}, {"PropSchema 0", false, false, false, false},
        {"PropSchema -3", false, false, false, false},
    };
    TestControl source;
    SetNonDefaults(source);
    const PropertyBagStore saved = SavedBag(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSchema ? c.pszSchema : "(none)");
        PropertyBagStore bag(saved);
        if (c.pszSchema) {
            VARIANT v = Text(c.pszSchema);
            bag.Set("PPBagVer", v);
            VariantClear(&v);
        } else {
            bag.Remove("PPBagVer");
        }
        TestControl target;
        SetModelContent(*target.pCtrl->GetModelObject(), "target");
        ASSERT_EQ(target.spPersist->Load(&bag, nullptr), S_OK);
        const QVGLCtrl& ctrl = *target.pCtrl;
        // The first five always load.
        EXPECT_STREQ(ctrl.m_strModelPath, "C:\\models\\part.mzq");
        EXPECT_TRUE(ctrl.m_bShowGlobalAxes);
        EXPECT_TRUE(ctrl.m_bShowLocalAxes);
        EXPECT_EQ(ctrl.m_lQVBackColor, 0);
        EXPECT_FALSE(ctrl.m_bRenderSolid);
        EXPECT_EQ(ctrl.m_bEmbeddedModel != FALSE, c.bEmbedded);
        EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), c.bModel ? "saved" : "target");
        EXPECT_EQ(ctrl.m_bTransparBackgrEnabled != FALSE, c.bTransparent);
        EXPECT_EQ(ctrl.GrGateway()->GetBackgroundColor() == 0, c.bRefreshed);
        EXPECT_EQ(ctrl.GetModelRend()->GetSurfaceType() == QVGLCtrl::kSurfaceWire, c.bRefreshed);
    }
}

TEST(Control_PropertyBag, TransparencyNeedsTheFlagABlackBackgroundAndUserMode)
{
    struct Case {
        LONG lColor;
        bool bFlag, bUserMode, bTransparent;
    };
    const Case cases[] = {
        {0, true, true, true},
        {0x00FF0000, true, true, false},
        {0, false, true, false},
        {0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lColor);
        TestControl source;
        source.pCtrl->m_lQVBackColor = c.lColor;
        source.pCtrl->m_bTransparBackgrEnabled = c.bFlag;
        PropertyBagStore bag = SavedBag(source);
        TestControl target;
        target.pCtrl->SetAmbientUserMode(c.bUserMode);
        ASSERT_EQ(target.spPersist->Load(&bag, nullptr), S_OK);
        EXPECT_EQ(target.pCtrl->GrGateway()->GetBackground().IsTransparencyEnabled(), c.bTransparent);
    }
}

// A bag is outside input: an embedded model block that is not whole is refused and the model stays.
TEST(Control_PropertyBag, CorruptEmbeddedModelIsRefusedAndTheModelKept)
{
    TestControl source;
    SetNonDefaults(source);
    const PropertyBagStore saved = SavedBag(source);
    const std::string good = BlockBytes(saved);
    const std::string model = good.substr(4);
    ASSERT_FALSE(model.empty());
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"count beyond the block", Count(static_cast<int32_t>(model.size() + 1)) + model},
        {"absurd count", Count(0x7FFFFFFF) + model},
        {"negative count", Count(-1) + model},
        {"block shorter than its count field", std::string("\x05\x00", 2)},
        {"empty block", ""},
        {"count cutting the model short", Count(static_cast<int32_t>(model.size() / 2)) + model},
        {"zero count", Count(0) + model},
        {"bytes that hold no model", Count(5) + "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyBagStore bag(saved);
        SetBytes(bag, QVGLCtrl::kPropModelBlob, c.bytes);
        TestControl target;
        SetModelContent(*target.pCtrl->GetModelObject(), "kept");
        // The host learns that its document was not restored, so that it does not save the kept model over it.
        EXPECT_EQ(target.spPersist->Load(&bag, nullptr), E_FAIL);
        EXPECT_EQ(ModelContent(*target.pCtrl->GetModelObject()), "kept");
        // The rest of the bag loaded, and the control goes on working.
        EXPECT_EQ(GetText(target.spDispatch, kModelPath), "C:\\models\\part.mzq");
        EXPECT_EQ(ReadBack(target.spDispatch, kTransparBackgrEnabled), "-1");
        PropertyBagStore again;
        EXPECT_EQ(target.spPersist->Save(&again, TRUE, TRUE), S_OK);
        PropertyBagStore whole(saved);
        EXPECT_EQ(target.spPersist->Load(&whole, nullptr), S_OK);
        EXPECT_EQ(ModelContent(*target.pCtrl->GetModelObject()), "saved");
    }
    // Bytes after the counted ones are no reason to refuse.
    PropertyBagStore padded(saved);
    SetBytes(padded, QVGLCtrl::kPropModelBlob, good + std::string(3, '\0'));
    TestControl target;
    ASSERT_EQ(target.spPersist->Load(&padded, nullptr), S_OK);
    EXPECT_EQ(ModelContent(*target.pCtrl->GetModelObject()), "saved");
}

// A host's bag may answer a property with a value of another kind than the one asked for: the value is taken in
// the kind asked for when it converts, and counts as not read (the property's default) when it does not.
TEST(Control_PropertyBag, ValuesOfAnotherKindAreConvertedOrNotRead)
{
    struct Case {
        const char* pszProperty;
        VARIANT answer;
        DISPID dispid;
        const char* pszReadBack;
        bool bModel;  // the embedded model loaded
    };
    // The bag the control saved holds a value other than the default for each of these properties.
    Case cases[] = {
        // A schema that is no text with a number after a blank: nothing after the first five properties loads.
        {"PPBagVer", Long(6), kEmbeddedModel, "0", false},
        {"ModelPath", Long(16), kModelPath, "16", true},
        {"ShowGlobalAxes", Text("abc"), kShowGlobalAxes, "0", true},
        {"QVBackColor", Text("255"), kQVBackColor, "255", true},
        {"QVBackColor", Text("red"), kQVBackColor, "16775622", true},  // the gateway's colour of a new control
        {"QVBackColor", Real(1e12), kQVBackColor, "16775622", true},   // no 32-bit number
        {"RenderSolid", Long(0), kRenderSolid, "0", true},
        {"RenderSolid", Null(), kRenderSolid, "-1", true},
        {"EmbeddedModel", Real(0.0), kEmbeddedModel, "0", false},
        {"TransparBackgrEnabled", Text("maybe"), kTransparBackgrEnabled, "0", true},
        // No block: as if the bag held none.
        {"ModelWQ", Text("not a block"), kEmbeddedModel, "-1", false},
        {"ModelWQ", Long(12), kEmbeddedModel, "-1", false},
    };
    TestControl source;
    SetNonDefaults(source);
    const PropertyBagStore saved = SavedBag(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszProperty << " answered as kind " << c.answer.vt);
        HostBag bag(saved);
        bag.Answer(c.pszProperty, c.answer);
        TestControl target;
        SetModelContent(*target.pCtrl->GetModelObject(), "target");
        ASSERT_EQ(target.spPersist->Load(&bag, nullptr), S_OK);
        EXPECT_EQ(ReadBack(target.spDispatch, c.dispid), c.pszReadBack);
        EXPECT_EQ(ModelContent(*target.pCtrl->GetModelObject()), c.bModel ? "saved" : "target");
        // Still a control: it saves, and a bag it saved loads into it.
        PropertyBagStore again = SavedBag(target);
        EXPECT_EQ(target.spPersist->Load(&again, nullptr), S_OK);
    }
    for (Case& c : cases)
        VariantClear(&c.answer);
}

// A bag that refuses a write holds a part of the control only: the host must not take it for a saved control.
TEST(Control_PropertyBag, SaveFailsWhenTheBagRefusesAnyWrite)
{
    struct Case {
        const char* pszRefused;
        bool bEmbedded;
        HRESULT hr;
    };
    const Case cases[] = {
        {"*", false, E_FAIL},
        {"*", true, E_FAIL},
        {"_ExtentX", false, E_FAIL},  // the framework's own
        {"TransparBackgrEnabled", false, E_FAIL},
        {"ModelWQ", true, E_FAIL},
        {"ModelWQ", false, S_OK},  // not written without the embedded model
        {"Nothing", true, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszRefused << (c.bEmbedded ? ", embedded model" : ""));
        TestControl control;
        SetModelContent(*control.pCtrl->GetModelObject(), "model");
        control.pCtrl->m_bEmbeddedModel = c.bEmbedded;
        control.pCtrl->SetModifiedFlag(TRUE);
        HostBag bag;
        bag.Refuse(c.pszRefused);
        EXPECT_EQ(control.spPersist->Save(&bag, TRUE, TRUE), c.hr);
        // A failed save leaves the control as modified as it was, and a good bag takes it afterwards.
        EXPECT_EQ(control.pCtrl->IsModified() != FALSE, FAILED(c.hr));
        PropertyBagStore good;
        EXPECT_EQ(control.spPersist->Save(&good, TRUE, TRUE), S_OK);
    }
}

TEST(Control_Save, SaveAsChangesTheModelPathOnlyWhenTheModelWasSaved)
{
    TestControl control;
    SetModelContent(*control.pCtrl->GetModelObject(), "model");
    control.pCtrl->m_strModelPath = "C:\\before.mzq";
    VARIANT result;

    const std::string missingFolder = SystemPath("missing\\part.mzq");
    ASSERT_EQ(Call(control.spDispatch, kSaveAs, {Text(missingFolder)}, &result), S_OK);
    EXPECT_EQ(result.boolVal, VARIANT_FALSE);
    EXPECT_EQ(GetText(control.spDispatch, kModelPath), "C:\\before.mzq");

    control.pCtrl->SetModifiedFlag(FALSE);
    const std::string target = SystemPath("part.mzq");
    ASSERT_EQ(Call(control.spDispatch, kSaveAs, {Text(target)}, &result), S_OK);
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    EXPECT_EQ(GetText(control.spDispatch, kModelPath), target);
    EXPECT_TRUE(control.pCtrl->IsModified());
    ZQ::Model reloaded;
    ASSERT_TRUE(reloaded.Load(target.c_str(), false));
    EXPECT_EQ(ModelContent(reloaded), "model");
}

TEST(Control_Save, SaveAnswersWhetherTheModelWasWritten)
{
    TestControl control;
    SetModelContent(*control.pCtrl->GetModelObject(), "model");
    VARIANT result;
    struct Case {
        const char* name;
        std::string path;
        bool bEmbedded;
        bool bSaved;
    };
    std::filesystem::create_directories(MachineFolder() + "/folder.mzq");
    const Case cases[] = {
        {"no model path", "", false, false},
        {"a folder in the way", SystemPath("folder.mzq"), false, false},
        {"a writable file", SystemPath("saved.mzq"), false, true},
        {"the model travels in the bag", SystemPath("never.mzq"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control.pCtrl->m_strModelPath = c.path.c_str();
        control.pCtrl->m_bEmbeddedModel = c.bEmbedded;
        ASSERT_EQ(Call(control.spDispatch, kSave, {}, &result), S_OK);
        EXPECT_EQ(result.boolVal != VARIANT_FALSE, c.bSaved);
    }
    EXPECT_TRUE(std::filesystem::is_directory(MachineFolder() + "/folder.mzq"));
    EXPECT_TRUE(std::filesystem::exists(MachineFolder() + "/saved.mzq"));
    EXPECT_FALSE(std::filesystem::exists(MachineFolder() + "/never.mzq"));
}

}  // namespace
