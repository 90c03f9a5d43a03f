/*
 * Answers numbered parameter calls from two small arrays, one of counts per type and one of
 * booleans. The count stored for the booleans doubles as the upper bound that GetBoolParam and
 * SetBoolParam test ids against, so until SetParamCount raises it from 0 they refuse every id.
 * SetBool writes the array without looking at that count, so a value can be prepared before its id
 * is opened to a host.
 */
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
    // BoolCount() is the only upper bound tested before m_abBools is indexed unchecked, so the cap
    // keeps it within the array: a request for 9 is stored as 4, and id 4 is then refused.
    if (eType == eWQTypeBool && nCount > kBoolCapacity)
        nCount = kBoolCapacity;
    m_anCounts.at(eType) = nCount;
}

HRESULT WQContext::GetParamCount(EWQType type, int* count) const
{
    return WrapperCall().Need(count).Check(type >= 0 && type < kTypeCount, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        if (type != eWQTypeNULL) {
            *count = m_anCounts[type];
            return;
        }
        // The null type asks for the total: with 2 booleans and 1 double counted, the answer is 3.
        // A count stored under the null type itself is left out.
        int nTotal = 0;
        for (int t = eWQTypeDouble; t < kTypeCount; ++t)
            nTotal += m_anCounts[t];
        *count = nTotal;
    });
}

HRESULT WQContext::GetIntParam(int, int*) { return Unknown(kUnknownInt); }

HRESULT WQContext::SetIntParam(int, int) { return Unknown(kUnknownInt); }

HRESULT WQContext::GetDoubleParam(int, double*) { return kNotImplemented; }

HRESULT WQContext::SetDoubleParam(int, double) { return kNotImplemented; }

HRESULT WQContext::GetBoolParam(int id, VARIANT_BOOL* val) const
{
    theState.ClearMessages();
    // A null output succeeds before the id is looked at, so even an unknown id answers S_OK here.
    if (!val)
        return S_OK;
    if (id < 0 || id >= BoolCount())
        return Unknown(kUnknownBool);
    *val = ToVariantBool(m_abBools[id]);
    return S_OK;
}

HRESULT WQContext::SetBoolParam(int id, VARIANT_BOOL val)
{
    theState.ClearMessages();
    if (id < 0 || id >= BoolCount())
        return Unknown(kUnknownBool);
    // Any non-zero low word is true, as the original VARIANT_BOOL readers take it.
    m_abBools[id] = (static_cast<unsigned>(val) & 0xFFFFu) != 0;
    return S_OK;
}

HRESULT WQContext::GetStringParam(int, BSTR*) { return kNotImplemented; }

HRESULT WQContext::SetStringParam(int, LPCSTR) { return kNotImplemented; }

HRESULT WQContext::GetParam(int, VARIANT*) { return kNotImplemented; }

HRESULT WQContext::SetParam(int, VARIANT*) { return kNotImplemented; }

}  // namespace ZQ
