#include "control/core/params/WQContext.h"

#include "control/base/ParamAnswers.h"
#include "geometry2d/base/ComWrapper.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(WQContext, RefObj)

using namespace params;

HRESULT WQContext::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IWQContext, &m_xWQContext}});
}

ULONG WQContext::AddRef() { return m_pOwner ? m_pOwner->ExternalAddRef() : 0; }

ULONG WQContext::Release() { return m_pOwner ? m_pOwner->ExternalRelease() : 0; }

void WQContext::SetParamCount(EWQType eType, BYTE nCount)
{
    if (eType == eWQTypeBool && nCount > kBoolCapacity)
        nCount = kBoolCapacity;
    m_anCounts.at(eType) = nCount;
}

HRESULT WQContext::XWQContext::GetParamCount(EWQType type, int* count)
{
    const WQContext* pThis = GetOwner();
    return WrapperCall().Need(count).Check(type >= 0 && type < kTypeCount, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        if (type != eWQTypeNULL) {
            *count = pThis->m_anCounts[type];
            return;
        }
        int nTotal = 0;
        for (int t = eWQTypeDouble; t < kTypeCount; ++t)
            nTotal += pThis->m_anCounts[t];
        *count = nTotal;
    });
}

HRESULT WQContext::XWQContext::GetIntParam(int, int*) { return Unknown(kUnknownInt); }

HRESULT WQContext::XWQContext::SetIntParam(int, int) { return Unknown(kUnknownInt); }

HRESULT WQContext::XWQContext::GetDoubleParam(int, double*) { return kNotImplemented; }

HRESULT WQContext::XWQContext::SetDoubleParam(int, double) { return kNotImplemented; }

HRESULT WQContext::XWQContext::GetBoolParam(int id, VARIANT_BOOL* val)
{
    theState.ClearMessages();
    if (!val)
        return S_OK;
    const WQContext* pThis = GetOwner();
    if (id < 0 || id >= pThis->BoolCount())
        return Unknown(kUnknownBool);
    *val = ToVariantBool(pThis->m_abBools[id]);
    return S_OK;
}

HRESULT WQContext::XWQContext::SetBoolParam(int id, VARIANT_BOOL val)
{
    theState.ClearMessages();
    WQContext* pThis = GetOwner();
    if (id < 0 || id >= pThis->BoolCount())
        return Unknown(kUnknownBool);
    // Any non-zero low word is true, as the original VARIANT_BOOL readers take it.
    pThis->m_abBools[id] = (static_cast<unsigned>(val) & 0xFFFFu) != 0;
    return S_OK;
}

HRESULT WQContext::XWQContext::GetStringParam(int, BSTR*) { return kNotImplemented; }

HRESULT WQContext::XWQContext::SetStringParam(int, LPSTR) { return kNotImplemented; }

HRESULT WQContext::XWQContext::GetParam(int, VARIANT*) { return kNotImplemented; }

HRESULT WQContext::XWQContext::SetParam(int, VARIANT*) { return kNotImplemented; }

}  // namespace ZQ
