/*
 * Forwards two COM faces to the static CreateByType and CreateByName, which search the tables. The
 * methods here differ in which optional parameters they pass and in how they report failure. No
 * state is kept between calls.
 */
#include "generation/Generation.h"

#include "control/objects/QVObjGenerator.h"

#include "control/objects/ObjectCodes.h"
#include "platform/afx/ole/COleObjectFactory.h"
#include "platform/com/CComPtr.h"
#include "platform/com/Variant.h"

namespace ZQ {

IMPLEMENT_DYNCREATE(QVObjGenerator, ComTarget)

namespace {
COleObjectFactory factoryGenerator(CLSID_QVObjGenerator, RUNTIME_CLASS(QVObjGenerator), FALSE, QVObjGenerator::kProgID);
}  // namespace

HRESULT QVObjGenerator::InternalQueryInterface(REFIID riid, void** ppvObject)
{
    return platform::ComQueryInterface(
        riid, ppvObject, {{IID_IQVObjGenerator, &m_xQVObjGenerator}, {IID_IObjectGenerator_ZQ, &m_xObjectGenerator_ZQ}});
}

HRESULT QVObjGenerator::XQVObjGenerator::Create(EObjectType eType, IUnknown** ppIUnknown)
{
    return CreateByType(eType, ppIUnknown);
}

HRESULT QVObjGenerator::XQVObjGenerator::Create2(int eType, VARIANT* item)
{
    return WrapperCall().Need(item).Run([&] {
        // The object is made before the variant is touched, so a failure leaves the caller's value
        // intact. VariantClear reads the old content, so the variant must be initialised; Detach
        // then moves the single reference into it.
        CComPtr<IUnknown> spObject;
        if (FAILED(CreateByType(eType, spObject.Receive())))
            return kHrCreateFailed;
        VariantClear(item);
        item->vt = VT_UNKNOWN;
        item->punkVal = spObject.Detach();
        return S_OK;
    });
}

HRESULT QVObjGenerator::XQVObjGenerator::Create3(LPSTR type, IUnknown** iUnknown)
{
    // The modeller's generator, tried when the tables fail, has no stand-in: a failure stays E_NOINTERFACE.
    const HRESULT hr = CreateByName(type, nullptr, nullptr, iUnknown);
    // Every failure is flattened: "Frame_ZQ", whose row has no maker, gives kHrNotImplemented
    // through the other face but E_NOINTERFACE here.
    return SUCCEEDED(hr) ? S_OK : E_NOINTERFACE;
}

HRESULT QVObjGenerator::XQVObjGenerator::Create4(LPSTR, IUnknown*, IUnknown**)
{
    return E_NOINTERFACE;  // the solid modeller's alone, and its stand-in makes nothing
}

HRESULT QVObjGenerator::XObjectGenerator_ZQ::Create(LPSTR type, IUnknown** iResult)
{
    return CreateByName(type, nullptr, nullptr, iResult);
}

HRESULT QVObjGenerator::XObjectGenerator_ZQ::Create1(LPSTR type, IUnknown* iParam, IUnknown** iResult)
{
    // No row of the name table reads iParam at present.
    return CreateByName(type, iParam, nullptr, iResult);
}

HRESULT QVObjGenerator::XObjectGenerator_ZQ::Create2(LPSTR type, IDictionary_ZQ* params, IUnknown** iResult)
{
    // Only the "MapUnkn_ZQ" row looks at params: null makes a map, a dictionary gives
    // E_NOINTERFACE.
    return CreateByName(type, nullptr, params, iResult);
}

}  // namespace ZQ
