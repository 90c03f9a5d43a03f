// The control's property bag as a host keeps it: its text form, and the embedded model block ("ModelWQ") inside
// it. The control is safe for initialisation, so a bag is outside input.
//
// Input: a bag's text ("; zq property bag 1" first), or else the bytes of a "ModelWQ" block, put into a bag
// that the control saved with its model embedded.
// Properties: a text that loads saves to a text that loads and saves to itself; the control loads any bag; a
// block that is not whole leaves the control's model as it was; the control saves again into a bag whose text
// loads.
#include <cstring>
#include <optional>
#include <string>

#include "control/core/ModelBlob.h"
#include "control/core/SolvixCtrl.h"
#include "fuzz/FuzzSupport.h"
#include "platform/com/CComPtr.h"
#include "platform/com/PropertyBagStore.h"
#include "platform/com/SafeArray.h"

using platform::PropertyBagStore;

namespace {
constexpr const char* kKeptViewPoint = "kept";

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

std::string BlockOf(const PropertyBagStore& bag)
{
    const VARIANT* p = bag.Find(ZQ::QVGLCtrl::kPropModelBlob);
    if (!p || p->vt != (VT_ARRAY | VT_UI1))
        return "";
    return std::string(static_cast<const char*>(p->parray->pvData), p->parray->rgsabound[0].cElements);
}

void SetBlock(PropertyBagStore& bag, const std::string& bytes)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(v.parray->pvData, bytes.data(), bytes.size());
    bag.Set(ZQ::QVGLCtrl::kPropModelBlob, v);
    VariantClear(&v);
}

// Loads the bag into a fresh control and checks what the control made of it.
void LoadIntoControl(PropertyBagStore& bag)
{
    Control control(kKeptViewPoint);
    const std::string block = BlockOf(bag);
    const bool bWhole = bag.Find(ZQ::QVGLCtrl::kPropModelBlob) &&
                        ZQ::modelblob::ReadBlockBytes(reinterpret_cast<const BYTE*>(block.data()), block.size());
    FUZZ_CHECK(control.Persist()->Load(&bag, nullptr) == S_OK, "the control refuses a bag");
    if (!bWhole)
        FUZZ_CHECK(control.HoldsModel(kKeptViewPoint), "a block that is not whole changed the model");
    PropertyBagStore saved;
    FUZZ_CHECK(control.Persist()->Save(&saved, TRUE, TRUE) == S_OK, "the control cannot save what it loaded");
    FUZZ_CHECK(PropertyBagStore::FromText(saved.ToText()).has_value(), "a bag the control saved does not load");
}

void WriteSeeds(const fuzz::Seeds& seeds)
{
    seeds.Add("plain.txt", SavedBag(false).ToText());
    const PropertyBagStore embedded = SavedBag(true);
    seeds.Add("embedded.txt", embedded.ToText());
    seeds.Add("block.bin", BlockOf(embedded));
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
        LoadIntoControl(*bag);
        return 0;
    }
    static const PropertyBagStore embedded = SavedBag(true);
    PropertyBagStore bag(embedded);
    SetBlock(bag, input);
    LoadIntoControl(bag);
    return 0;
}
