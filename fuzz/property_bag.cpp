// The control's property bag as a host keeps it: its text form, the embedded model block ("ModelWQ") inside it,
// and a host's own bag, which may answer a property with a value of any kind, whatever kind the control asks
// for, and may refuse writes. The control is safe for initialisation, so a bag is outside input.
//
// Input, by its start:
// - "; zq property bag 1": a bag's text;
// - "HB:": a host's bag, built with FuzzedDataProvider from the rest: from the back a mask of the names whose
//   writes it refuses, then answers (a name, a kind, a value of that kind) in front of the bag the control saved
//   with its model embedded, which answers every other name;
// - anything else: the bytes of a "ModelWQ" block, put into the bag the control saved with its model embedded.
// Properties: a text that loads saves to a text that loads and saves to itself. The control loads any bag and
// answers S_OK, or E_FAIL with its model as it was; a block that is not whole, or holds no model, is such a
// failure. A value of another kind is taken converted to the kind asked for, or the property keeps its default
// when it does not convert; the control keeps no reference of an object the bag answered. The control saves
// again into a bag whose text loads, and a save into a bag that refuses a name the control writes fails.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "control/core/ModelBlob.h"
#include "control/core/SolvixCtrl.h"
#include "fuzz/FuzzSupport.h"
#include "platform/com/BSTR.h"
#include "platform/com/CComPtr.h"
#include "platform/com/PropertyBagStore.h"
#include "platform/com/SafeArray.h"
#include "platform/win/Utf16.h"
#include "siblings/wqmodel32/Model.h"

using platform::PropertyBagStore;
using ZQ::QVGLCtrl;

namespace {
constexpr const char* kKeptViewPoint = "kept";
constexpr const char* kHostBagMagic = "HB:";

// A variant of the kind holding nothing; its whole value null (an empty brace initialiser sets only the first
// member of the value's union).
VARIANT Unfilled(VARTYPE vt)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    v.byref = nullptr;
    return v;
}

// A control as its factory makes it, with a model of one named view point; released with the scope.
class Control {
public:
    explicit Control(const char* pszViewPoint) : m_pCtrl(new ZQ::SolvixCtrl)
    {
        m_spDispatch = m_pCtrl->GetIDispatch();
        m_pCtrl->InternalRelease();
        m_spDispatch->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(m_spPersist.Receive()));
        ZQ::Model& model = *m_pCtrl->GetModelObject();
        ZQ::ViewPoint viewPoint;
        viewPoint.strName = pszViewPoint;
        model.AddViewPoint(viewPoint);
    }
    ZQ::SolvixCtrl& Ctrl() { return *m_pCtrl; }
    IPersistPropertyBag* Persist() { return m_spPersist; }
    bool HoldsModel(const char* pszViewPoint)
    {
        const ZQ::Model& model = *m_pCtrl->GetModelObject();
        return model.GetViewPointCount() == 1 && model.GetViewPoint(0).strName == pszViewPoint;
    }

private:
    ZQ::SolvixCtrl* m_pCtrl;
    CComPtr<IDispatch> m_spDispatch;
    CComPtr<IPersistPropertyBag> m_spPersist;
};

PropertyBagStore SavedBag(bool bEmbedded)
{
    Control control("front");
    control.Ctrl().m_strModelPath = "C:\\models\\part.mzq";
    control.Ctrl().m_bEmbeddedModel = bEmbedded;
    control.Ctrl().m_lQVBackColor = 0;
    control.Ctrl().m_bTransparBackgrEnabled = TRUE;
    PropertyBagStore bag;
    control.Persist()->Save(&bag, TRUE, TRUE);
    return bag;
}

const PropertyBagStore& EmbeddedBag()
{
    static const PropertyBagStore bag = SavedBag(true);
    return bag;
}

std::string BlockOf(const PropertyBagStore& bag)
{
    const VARIANT* p = bag.Find(QVGLCtrl::kPropModelBlob);
    if (!p || p->vt != (VT_ARRAY | VT_UI1))
        return "";
    return std::string(static_cast<const char*>(p->parray->pvData), p->parray->rgsabound[0].cElements);
}

VARIANT BytesVariant(const std::string& bytes)
{
    VARIANT v = Unfilled(VT_ARRAY | VT_UI1);
    v.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(v.parray->pvData, bytes.data(), bytes.size());
    return v;
}

void SetBlock(PropertyBagStore& bag, const std::string& bytes)
{
    VARIANT v = BytesVariant(bytes);
    bag.Set(QVGLCtrl::kPropModelBlob, v);
    VariantClear(&v);
}

// Whether the bytes of a block hold a whole model, as the model library reads one.
bool HoldsAModel(const std::string& block)
{
    const std::optional<ZQ::QVBlob> blob =
        ZQ::modelblob::ReadBlockBytes(reinterpret_cast<const BYTE*>(block.data()), block.size());
    ZQ::Model scratch;
    return blob && ZQ::modelblob::Load(scratch, *blob);
}

// --- The host's bag ---

// The names a control's bag holds, those of the framework first.
const char* const kNames[] = {"_Version",
                              "_ExtentX",
                              "_ExtentY",
                              ZQ::PropPageControl::kPropModelPath,
                              ZQ::PropPageControl::kPropShowGlobalAxes,
                              ZQ::PropPageControl::kPropShowLocalAxes,
                              ZQ::PropPageControl::kPropBackColor,
                              ZQ::PropPageControl::kPropRenderSolid,
                              QVGLCtrl::kPropBagVersion,
                              ZQ::PropPageControl::kPropEmbeddedModel,
                              QVGLCtrl::kPropVisible,
                              QVGLCtrl::kPropModelBlob,
                              QVGLCtrl::kPropMode5,
                              ZQ::PropPageControl::kPropTransparent,
                              "Unknown"};
constexpr size_t kNameCount = std::size(kNames);

// An object a host may hand over in a VARIANT, counting the references it is given.
class HostObject final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = riid == IID_IUnknown ? this : nullptr;
        if (!*ppv)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    ULONG Count() const { return m_nRefs; }

private:
    ULONG m_nRefs = 0;
};

// How the bag answers a read.
enum class Reply { Value, Refuse, Untouched };

struct Answer {
    Reply reply = Reply::Value;
    VARIANT value = Unfilled(VT_EMPTY);  // for Reply::Value; owned
};

// A host's bag: the answers it was given, as they are, then the saved bag; writes of refused names fail.
class HostBag final : public IPropertyBag {
public:
    static constexpr HRESULT kMediumFull = static_cast<HRESULT>(0x80030070);  // STG_E_MEDIUMFULL

    explicit HostBag(const PropertyBagStore& store) : m_store(store) {}
    ~HostBag()
    {
        for (auto& [name, answer] : m_answers)
            VariantClear(&answer.value);
    }
    HostBag(const HostBag&) = delete;
    HostBag& operator=(const HostBag&) = delete;

    // The last answer given for a name counts.
    void Set(const std::string& name, Answer answer)
    {
        auto [it, bNew] = m_answers.try_emplace(name);
        if (!bNew)
            VariantClear(&it->second.value);
        it->second = answer;
    }
    const Answer* Find(const std::string& name) const
    {
        const auto it = m_answers.find(name);
        return it == m_answers.end() ? nullptr : &it->second;
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = riid == IID_IUnknown || riid == IID_IPropertyBag ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) override
    {
        const Answer* pAnswer = Find(platform::Utf8FromUtf16(pszPropName));
        if (!pAnswer)
            return m_store.Read(pszPropName, pVar, pErrorLog);
        switch (pAnswer->reply) {
        case Reply::Refuse: return E_INVALIDARG;
        case Reply::Untouched: return S_OK;
        case Reply::Value: break;
        }
        // As it is, whatever kind the caller asked for.
        *pVar = pAnswer->value;
        if (pVar->vt == VT_BSTR && pVar->bstrVal)
            pVar->bstrVal = SysAllocStringLen(pVar->bstrVal, SysStringLen(pVar->bstrVal));
        else if (pVar->vt == (VT_ARRAY | VT_UI1))
            SafeArrayCopy(pAnswer->value.parray, &pVar->parray);
        else if ((pVar->vt == VT_UNKNOWN || pVar->vt == VT_DISPATCH) && pVar->punkVal)
            pVar->punkVal->AddRef();
        return S_OK;
    }
    HRESULT Write(LPCOLESTR, VARIANT*) override { return kMediumFull; }

private:
    PropertyBagStore m_store;
    std::map<std::string, Answer> m_answers;
};

// A bag that takes every write but those of the refused names.
class RefusingBag final : public IPropertyBag {
public:
    explicit RefusingBag(std::vector<std::string> refused) : m_refused(std::move(refused)) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_store.QueryInterface(riid, ppv); }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) override
    {
        return m_store.Read(pszPropName, pVar, pErrorLog);
    }
    HRESULT Write(LPCOLESTR pszPropName, VARIANT* pVar) override
    {
        const std::string name = platform::Utf8FromUtf16(pszPropName);
        for (const std::string& refused : m_refused)
            if (refused == name)
                return HostBag::kMediumFull;
        return m_store.Write(pszPropName, pVar);
    }

private:
    PropertyBagStore m_store;
    std::vector<std::string> m_refused;
};

// An answer of one kind, its value taken from the input.
Answer ReadAnswer(FuzzedDataProvider& data, HostObject& object)
{
    Answer a;
    VARIANT& v = a.value;
    switch (data.ConsumeIntegralInRange<int>(0, 25)) {
    case 0: v.vt = VT_EMPTY; break;
    case 1: v.vt = VT_NULL; break;
    case 2: v.vt = VT_I2; v.iVal = data.ConsumeIntegral<SHORT>(); break;
    case 3: v.vt = VT_I4; v.lVal = data.ConsumeIntegral<LONG>(); break;
    case 4: v.vt = VT_R4; v.fltVal = data.ConsumeFloatingPoint<float>(); break;
    case 5: v.vt = VT_R8; v.dblVal = data.ConsumeFloatingPoint<double>(); break;
    case 6: {
        const std::u16string text = platform::Utf16FromUtf8(data.ConsumeRandomLengthString(64));
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        break;
    }
    case 7: v.vt = VT_BSTR; break;  // a null text
    case 8: v.vt = VT_BOOL; v.boolVal = data.ConsumeIntegral<VARIANT_BOOL>(); break;  // any bits, not only 0 and -1
    case 9: v.vt = VT_I1; v.cVal = data.ConsumeIntegral<CHAR>(); break;
    case 10: v.vt = VT_UI1; v.bVal = data.ConsumeIntegral<BYTE>(); break;
    case 11: v.vt = VT_UI2; v.uiVal = data.ConsumeIntegral<USHORT>(); break;
    case 12: v.vt = VT_UI4; v.ulVal = data.ConsumeIntegral<ULONG>(); break;
    case 13: v.vt = VT_INT; v.intVal = data.ConsumeIntegral<INT>(); break;
    case 14: v.vt = VT_UINT; v.uintVal = data.ConsumeIntegral<UINT>(); break;
    case 15:
        v.vt = VT_UNKNOWN;
        v.punkVal = &object;
        object.AddRef();
        break;
    case 16: v.vt = VT_UNKNOWN; break;
    case 17: v.vt = VT_DISPATCH; break;
    case 18: v = BytesVariant(data.ConsumeRandomLengthString(256)); break;
    case 19: v.vt = VT_BYREF | VT_I4; break;  // pointing nowhere
    case 20: v.vt = VT_BYREF | VT_BOOL; break;
    case 21: v.vt = VT_BYREF | VT_BSTR; break;
    case 22: v.vt = VT_BYREF | VT_VARIANT; break;
    case 23: v.vt = data.ConsumeBool() ? 7 : 10; break;  // kinds the platform does not hold (a date, an error)
    case 24: a.reply = Reply::Refuse; break;
    default: a.reply = Reply::Untouched; break;
    }
    return a;
}

// --- Loading and saving ---

// Saves the loaded control again: into a good bag, whose text must load, and into one that refuses the writes of
// the names in the mask, which must fail exactly when the control writes one of them.
void SaveAgain(Control& control, unsigned nRefusedMask)
{
    PropertyBagStore saved;
    FUZZ_CHECK(control.Persist()->Save(&saved, TRUE, TRUE) == S_OK, "the control cannot save what it loaded");
    FUZZ_CHECK(PropertyBagStore::FromText(saved.ToText()).has_value(), "a bag the control saved does not load");
    std::vector<std::string> refused;
    bool bRefusesAWrite = false;
    for (size_t i = 0; i < kNameCount; ++i) {
        if (!(nRefusedMask & (1u << i)))
            continue;
        refused.emplace_back(kNames[i]);
        bRefusesAWrite = bRefusesAWrite || saved.Find(kNames[i]);
    }
    RefusingBag refusing(refused);
    const HRESULT hr = control.Persist()->Save(&refusing, TRUE, TRUE);
    FUZZ_CHECK(hr == (bRefusesAWrite ? E_FAIL : S_OK), "a save answers other than whether the bag took every property");
}

// Loads the bag into a fresh control and checks what every load must hold; answers the load's result.
HRESULT LoadIntoControl(IPropertyBag& bag, Control& control)
{
    const HRESULT hr = control.Persist()->Load(&bag, nullptr);
    FUZZ_CHECK(hr == S_OK || hr == E_FAIL, "a load answers neither success nor failure");
    if (hr != S_OK)
        FUZZ_CHECK(control.HoldsModel(kKeptViewPoint), "a failed load changed the model");
    return hr;
}

// The text form and the block form.
void LoadStore(PropertyBagStore& bag, std::optional<bool> bBlockHoldsAModel)
{
    const std::string block = BlockOf(bag);
    const bool bWhole = bag.Find(QVGLCtrl::kPropModelBlob) &&
                        ZQ::modelblob::ReadBlockBytes(reinterpret_cast<const BYTE*>(block.data()), block.size());
    Control control(kKeptViewPoint);
    const HRESULT hr = LoadIntoControl(bag, control);
    if (!bWhole)
        FUZZ_CHECK(control.HoldsModel(kKeptViewPoint), "a block that is not whole changed the model");
    // The block form: a bag of the current schema, with the model embedded, so the block is read.
    if (bBlockHoldsAModel)
        FUZZ_CHECK(hr == (*bBlockHoldsAModel ? S_OK : E_FAIL), "a block's load answers other than whether it held a model");
    SaveAgain(control, 0);
}

// What a property loaded from the host's answer must be: the answer converted to the kind asked for, or, when
// it does not convert or was not given, the default (nullopt: for a property without one, what it was).
std::optional<VARIANT> Expected(const Answer& answer, VARTYPE vt, std::optional<VARIANT> fallback)
{
    VARIANT v = Unfilled(VT_EMPTY);
    switch (answer.reply) {
    case Reply::Refuse: return fallback;
    case Reply::Untouched: return Unfilled(vt);  // the kind asked for, with nothing in it
    case Reply::Value: break;
    }
    if (answer.value.vt & VT_BYREF)
        return fallback;
    if (FAILED(VariantChangeType(&v, &answer.value, 0, vt)))
        return fallback;
    return v;
}

VARIANT Of(VARTYPE vt, LONG lValue)
{
    VARIANT v = Unfilled(vt);
    v.lVal = lValue;
    if (vt == VT_BOOL)
        v.boolVal = lValue ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

// The first five properties load in every bag: each is the host's answer, converted, or its default.
void CheckFirstProperties(const HostBag& bag, const QVGLCtrl& ctrl, COLORREF clrGatewayBefore, const CString& pathBefore)
{
    const auto check = [&](const char* pszName, VARTYPE vt, std::optional<VARIANT> fallback, LONG lActual) {
        const Answer* pAnswer = bag.Find(pszName);
        if (!pAnswer)
            return;
        std::optional<VARIANT> expected = Expected(*pAnswer, vt, fallback);
        FUZZ_CHECK(expected.has_value(), "a property with a default lost it");
        const LONG lExpected = vt == VT_BOOL ? (expected->boolVal != VARIANT_FALSE ? TRUE : FALSE) : expected->lVal;
        FUZZ_CHECK(lActual == lExpected, "a property took another value than the answer converted or its default");
    };
    check(ZQ::PropPageControl::kPropShowGlobalAxes, VT_BOOL, Of(VT_BOOL, FALSE), ctrl.m_bShowGlobalAxes);
    check(ZQ::PropPageControl::kPropShowLocalAxes, VT_BOOL, Of(VT_BOOL, FALSE), ctrl.m_bShowLocalAxes);
    check(ZQ::PropPageControl::kPropBackColor, VT_I4, Of(VT_I4, static_cast<LONG>(clrGatewayBefore)),
          ctrl.m_lQVBackColor);
    check(ZQ::PropPageControl::kPropRenderSolid, VT_BOOL, Of(VT_BOOL, TRUE), ctrl.m_bRenderSolid);
    for (const BOOL b : {ctrl.m_bShowGlobalAxes, ctrl.m_bShowLocalAxes, ctrl.m_bRenderSolid})
        FUZZ_CHECK(b == TRUE || b == FALSE, "a flag holds other bits than TRUE or FALSE");

    if (const Answer* pAnswer = bag.Find(ZQ::PropPageControl::kPropModelPath)) {
        std::optional<VARIANT> expected = Expected(*pAnswer, VT_BSTR, std::nullopt);
        std::string path = expected ? platform::Utf8FromBSTR(expected->bstrVal) : pathBefore.GetString();
        if (expected)
            VariantClear(&*expected);
        path.resize(std::strlen(path.c_str()));  // the control's texts end at their first NUL
        FUZZ_CHECK(path == ctrl.m_strModelPath.GetString(), "the model path is not the answer converted or kept");
    }
}

void LoadHostBag(FuzzedDataProvider& data)
{
    HostObject object;
    {
        const unsigned nRefusedMask = data.ConsumeIntegral<uint16_t>();
        HostBag bag(EmbeddedBag());
        for (int i = 0; i < 32 && data.remaining_bytes() > 0; ++i) {
            const char* pszName = kNames[data.ConsumeIntegralInRange<size_t>(0, kNameCount - 1)];
            bag.Set(pszName, ReadAnswer(data, object));
        }
        Control control(kKeptViewPoint);
        const COLORREF clrGateway = control.Ctrl().GrGateway()->GetBackgroundColor();
        const CString pathBefore = control.Ctrl().m_strModelPath;
        LoadIntoControl(bag, control);
        CheckFirstProperties(bag, control.Ctrl(), clrGateway, pathBefore);
        SaveAgain(control, nRefusedMask);
    }
    FUZZ_CHECK(object.Count() == 0, "the control keeps a reference of an object the bag answered");
}

void WriteSeeds(const fuzz::Seeds& seeds)
{
    seeds.Add("plain.txt", SavedBag(false).ToText());
    const PropertyBagStore embedded = SavedBag(true);
    seeds.Add("embedded.txt", embedded.ToText());
    seeds.Add("block.bin", BlockOf(embedded));
    // Host bags. FuzzedDataProvider takes texts from the front and numbers from the back, the last byte first
    // and most significant (a LONG is INT32_MIN plus its four bytes read so).
    // Answers "PPBagVer" as the number 6, "ShowGlobalAxes" as the text "abc" and "ModelPath" as the number 16;
    // refuses no write.
    const std::string kinds = {'\x10', 0, 0, '\x80', 3, 3,  // "ModelPath" (3), VT_I4 (3), 16
                               6, 4,                         // "ShowGlobalAxes" (4), a text (6)
                               6, 0, 0, '\x80', 3, 8,        // "PPBagVer" (8), VT_I4 (3), 6
                               0, 0};                        // the mask: no write refused
    seeds.Add("host-kinds.bin", kHostBagMagic + fuzz::RandomLengthString("abc") + kinds);
    // Answers nothing of its own and refuses the embedded model's write.
    const std::string refusing = {0, 8};  // bit 11, "ModelWQ"
    seeds.Add("host-refuses-model.bin", kHostBagMagic + refusing);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Workspace::Get();
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace::Get();
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (input.rfind(PropertyBagStore::kHeader, 0) == 0) {
        std::optional<PropertyBagStore> bag = PropertyBagStore::FromText(input);
        if (!bag)
            return 0;
        const std::string text = bag->ToText();
        std::optional<PropertyBagStore> again = PropertyBagStore::FromText(text);
        FUZZ_CHECK(again.has_value(), "the saved text of a loaded bag cannot be read");
        FUZZ_CHECK(again->ToText() == text, "a loaded bag saves to another text the second time");
        LoadStore(*bag, std::nullopt);
        return 0;
    }
    if (input.rfind(kHostBagMagic, 0) == 0) {
        FuzzedDataProvider provider(data + std::strlen(kHostBagMagic), size - std::strlen(kHostBagMagic));
        LoadHostBag(provider);
        return 0;
    }
    PropertyBagStore bag(EmbeddedBag());
    SetBlock(bag, input);
    LoadStore(bag, HoldsAModel(input));
    return 0;
}
