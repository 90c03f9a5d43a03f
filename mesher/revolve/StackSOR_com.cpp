// The element interfaces of a revolved profile stack: the element's curvature as its one parameter.
#include "generation/Generation.h"

#include "mesher/revolve/StackSOR.h"

#include <cmath>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/CurvatureElement.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/StateBaseLib.h"
#include "siblings/wqmodel32/TextureBase.h"

namespace ZQ {

HRESULT StackSOR::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // Stays null for an unknown interface, so the caller's pointer is cleared before E_NOINTERFACE
    // is returned. The texture branch returns early instead, and any reference it hands out is on
    // the texture, not on this stack.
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
    // The parts share the stack's count, so this is the reference the caller gives back through
    // the part.
    AddRef();
    return S_OK;
}

bool StackSOR::IsArc() const { return CurvatureElement::IsArc(m_pLine); }

HRESULT StackSOR::CheckParamIndex(int nIndex) const { return CurvatureElement::CheckParamIndex(m_pLine, nIndex); }

HRESULT StackSOR::ElemGetParamCount(int* pnCount)
{
    return WrapperCall().Check(m_pLine, kHrNoElement).Need(pnCount).Run([&] { *pnCount = IsArc() ? 1 : 0; });
}

HRESULT StackSOR::ElemGetParam(int nIndex, double* pdValue)
{
    return WrapperCall().Vet(CheckParamIndex(nIndex)).Need(pdValue).Run([&] { *pdValue = m_pLine->GetCurvature(); });
}

HRESULT StackSOR::ElemSetParam(int nIndex, double dValue, int* pnResult)
{
    // The result is -1 until proven otherwise, so a failed check or a refused curvature leaves it
    // there. Zero means the value was already within tolerance and the arc was not touched; 1
    // means it was changed.
    if (pnResult)
        *pnResult = -1;
    return WrapperCall().Need(pnResult).Vet(CheckParamIndex(nIndex)).Run([&] {
        // The unchecked cast relies on CheckParamIndex having turned away elements that are not
        // arcs.
        auto* pArc = static_cast<MArc*>(m_pLine);
        if (std::fabs(pArc->GetCurvature() - dValue) < CurvatureElement::kParamTol)
            *pnResult = 0;
        else if (pArc->SetCurv(dValue, true))
            *pnResult = 1;
    });
}

HRESULT StackSOR::ElemGetNamedParam(const char* pszName, double* pdValue)
{
    return WrapperCall().Need(pszName).Run([&] {
        int nId = -1;
        // The return value is ignored: an id still at -1 is what marks an unknown name.
        ElemGetParamId(pszName, &nId);
        if (nId == -1)
            return DISP_E_UNKNOWNNAME;
        // The parameter's own failures (no arc, no output) are not passed on.
        ElemGetParam(nId, pdValue);
        return S_OK;
    });
}

HRESULT StackSOR::ElemSetNamedParam(const char* pszName, double dValue, int* pnResult)
{
    return WrapperCall().Need(pszName).Run([&] {
        int nId = -1;
        ElemGetParamId(pszName, &nId);
        // Unlike the getter, this passes on the parameter's own failure. An unknown name returns
        // before ElemSetParam runs, so *pnResult is then left unset.
        return nId == -1 ? DISP_E_UNKNOWNNAME : ElemSetParam(nId, dValue, pnResult);
    });
}

HRESULT StackSOR::ElemGetParamName(int nIndex, char* pszName)
{
    return CurvatureElement::GetParamName(m_pLine, nIndex, pszName);
}

// The lookup does not involve the line, so a name can resolve on a straight element too; the index
// check in ElemGetParam or ElemSetParam comes afterwards.
HRESULT StackSOR::ElemGetParamId(const char* pszName, int* pnId) { return CurvatureElement::GetParamId(pszName, pnId); }

HRESULT StackSOR::ElemGetElemClassName(char* pszName) { return CurvatureElement::GetElemClassName(m_pLine, pszName); }

}  // namespace ZQ
