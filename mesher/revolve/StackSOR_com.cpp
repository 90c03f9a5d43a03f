// The element interfaces of a revolved profile stack: the element's curvature as its one parameter.
#include "generation/Generation.h"

#include "mesher/revolve/StackSOR.h"

#include <cmath>
#include <cstring>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/StateBaseLib.h"
#include "siblings/wqmodel32/TextureBase.h"

namespace ZQ {

HRESULT StackSOR::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    IUnknown* pPart = nullptr;
    if (riid == IID_IElement || riid == IID_IUnknown)
        pPart = StateBaseLib::IsNet() ? static_cast<IUnknown*>(&m_xElementNet) : static_cast<IUnknown*>(&m_xElement);
    else if (riid == IID_IElem)
        pPart = StateBaseLib::IsNet() ? static_cast<IUnknown*>(&m_xElemNet) : static_cast<IUnknown*>(&m_xElem);
    else if (riid == IID_ITexture_SOR)
        return GetTexture(true)->QueryInterface(riid, ppvObject);
    *ppvObject = pPart;
    if (!pPart)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

bool StackSOR::IsArc() const
{
    return m_pLine && m_pLine->IsKindOf(RUNTIME_CLASS(MArc));
}

HRESULT StackSOR::CheckParamIndex(int nIndex) const
{
    if (!m_pLine)
        return kHrNoElement;
    if (!IsArc())
        return DISP_E_PARAMNOTFOUND;
    return nIndex == 0 ? S_OK : DISP_E_BADINDEX;
}

HRESULT StackSOR::ElemGetParamCount(int* pnCount)
{
    if (!m_pLine)
        return kHrNoElement;
    if (!pnCount)
        return DISP_E_PARAMNOTOPTIONAL;
    *pnCount = IsArc() ? 1 : 0;
    return S_OK;
}

HRESULT StackSOR::ElemGetParam(int nIndex, double* pdValue)
{
    if (const HRESULT hr = CheckParamIndex(nIndex); FAILED(hr))
        return hr;
    if (!pdValue)
        return DISP_E_PARAMNOTOPTIONAL;
    *pdValue = m_pLine->GetCurvature();
    return S_OK;
}

HRESULT StackSOR::ElemSetParam(int nIndex, double dValue, int* pnResult)
{
    if (!pnResult)
        return DISP_E_PARAMNOTOPTIONAL;
    *pnResult = -1;
    if (const HRESULT hr = CheckParamIndex(nIndex); FAILED(hr))
        return hr;
    auto* pArc = static_cast<MArc*>(m_pLine);
    if (std::fabs(pArc->GetCurvature() - dValue) < kParamTol) {
        *pnResult = 0;
        return S_OK;
    }
    return ComGuard([&] {
        if (pArc->SetCurv(dValue, true))
            *pnResult = 1;
        return S_OK;
    });
}

HRESULT StackSOR::ElemGetNamedParam(const char* pszName, double* pdValue)
{
    if (!pszName)
        return DISP_E_PARAMNOTOPTIONAL;
    int nId = -1;
    ElemGetParamId(pszName, &nId);
    if (nId == -1)
        return DISP_E_UNKNOWNNAME;
    // The parameter's own failures (no arc, no output) are not passed on.
    ElemGetParam(nId, pdValue);
    return S_OK;
}

HRESULT StackSOR::ElemSetNamedParam(const char* pszName, double dValue, int* pnResult)
{
    if (!pszName)
        return DISP_E_PARAMNOTOPTIONAL;
    int nId = -1;
    ElemGetParamId(pszName, &nId);
    if (nId == -1)
        return DISP_E_UNKNOWNNAME;
    return ElemSetParam(nId, dValue, pnResult);
}

HRESULT StackSOR::ElemGetParamName(int nIndex, char* pszName)
{
    if (!pszName)
        return DISP_E_PARAMNOTOPTIONAL;
    if (const HRESULT hr = CheckParamIndex(nIndex); FAILED(hr))
        return hr;
    std::memcpy(pszName, kParamName, std::strlen(kParamName) + 1);
    return S_OK;
}

HRESULT StackSOR::ElemGetParamId(const char* pszName, int* pnId)
{
    if (!pszName || !pnId || std::strcmp(pszName, kParamName) != 0)
        return DISP_E_PARAMNOTOPTIONAL;
    *pnId = 0;
    return S_OK;
}

HRESULT StackSOR::ElemGetElemClassName(char* pszName)
{
    if (!pszName)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!m_pLine)
        return kHrNoElement;
    const char* pszClass = IsArc() ? kClassNameArc : kClassNameLine;
    std::memcpy(pszName, pszClass, std::strlen(pszClass) + 1);
    return S_OK;
}

HRESULT StackSOR::XElement::SetParam(int index, double value)
{
    int nResult = -1;
    GetOwner()->ElemSetParam(index, value, &nResult);
    return nResult == -1 ? kHrChangeRefused : S_OK;
}

HRESULT StackSOR::XElement::SetNamedParam(LPSTR name, double value)
{
    int nResult = -1;
    GetOwner()->ElemSetNamedParam(name, value, &nResult);
    return nResult == -1 ? kHrChangeRefused : S_OK;
}

}  // namespace ZQ
