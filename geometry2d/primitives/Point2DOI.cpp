#include "generation/Generation.h"

#include "geometry2d/primitives/Point2DOI.h"

#include <cmath>
#include <cstring>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/StateBaseLib.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Point2DOI, RefObj)

Point2DOI::Point2DOI(const Point2DOI& other) : RefObj(other), m_pPoint(other.m_pPoint), m_pStrip(other.m_pStrip)
{
    if (m_pStrip)
        m_pStrip->AddRef();
}

Point2DOI::~Point2DOI()
{
    if (m_pStrip)
        m_pStrip->Release();
}

void Point2DOI::AttachStrip(IStripIntern* pStrip)
{
    if (m_pStrip == pStrip)
        return;
    if (m_pStrip)
        m_pStrip->Release();
    m_pStrip = pStrip;
}

HRESULT Point2DOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    const bool bNet = StateBaseLib::IsNet();
    IUnknown* pPart = nullptr;
    if (riid == IID_IElement || riid == IID_IUnknown)
        pPart = bNet ? static_cast<IUnknown*>(&m_xElementNet) : static_cast<IUnknown*>(&m_xElement);
    else if (riid == IID_IElem)
        pPart = bNet ? static_cast<IUnknown*>(&m_xElemNet) : static_cast<IUnknown*>(&m_xElem);
    else if (riid == IID_IElemStd)
        pPart = &m_xElem;
    else if (riid == IID_ObjectIntern) {
        *ppvObject = this;
        return S_OK;
    }
    *ppvObject = pPart;
    if (!pPart)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// --- IElem (standard): the methods the other element parts lean on ---

HRESULT Point2DOI::XElem::GetParamCount(int* count)
{
    if (!count)
        return DISP_E_PARAMNOTOPTIONAL;
    *count = 2;
    return S_OK;
}

HRESULT Point2DOI::XElem::GetParam(int index, double* value)
{
    const Point2D* pPoint = GetOwner()->GetPoint();
    if (!pPoint)
        return kHrNoElement;
    if (index != 0 && index != 1)
        return DISP_E_BADINDEX;
    if (!value)
        return DISP_E_PARAMNOTOPTIONAL;
    *value = pPoint->Get(index);
    return S_OK;
}

HRESULT Point2DOI::XElem::SetParam(int index, double value, int* result)
{
    int nResult = -1;
    const HRESULT hr = ComGuard([&]() -> HRESULT {
        Point2D* pPoint = GetOwner()->GetPoint();
        if (index != 0 && index != 1)
            return DISP_E_BADINDEX;
        if (!pPoint)
            return kHrNoElement;
        nResult = 1;
        if (std::fabs((*pPoint)[index] - value) <= kParamTol)
            return S_OK;
        pPoint->SetModifiedNow();
        pPoint->Push();
        (*pPoint)[index] = value;
        IStripIntern* pStrip = GetOwner()->m_pStrip;
        if (pStrip && !pStrip->Init(pPoint)) {
            pPoint->Pop();
#if ZQ_LEGACY  // the flag set for the refused change goes too
            pPoint->SetModifiedFlag(false);
#endif
            nResult = -1;
        }
        return S_OK;
    });
    if (result)
        *result = nResult;
    return hr;
}

HRESULT Point2DOI::XElem::GetNamedParam(LPSTR name, double* value)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    int nId = -1;
    GetParamId(name, &nId);
    if (nId < 0)
        return DISP_E_UNKNOWNNAME;
    return GetParam(nId, value);
}

HRESULT Point2DOI::XElem::SetNamedParam(LPSTR name, double value, int* result)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    int nId = -1;
    GetParamId(name, &nId);
    if (nId < 0) {
        if (result)
            *result = -1;
        return DISP_E_PARAMNOTOPTIONAL;
    }
    return SetParam(nId, value, result);
}

HRESULT Point2DOI::XElem::GetParamName(int index, LPSTR name)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    if (index != 0 && index != 1)
        return DISP_E_BADINDEX;
    m_szName[kParamNameLength - 1] = static_cast<char>('0' + index);
    std::memcpy(name, m_szName, sizeof m_szName);
    return S_OK;
}

HRESULT Point2DOI::XElem::GetParamId(LPSTR name, int* id)
{
    if (!name || !id || std::strlen(name) != kParamNameLength ||
        std::strncmp(name, kParamName, kParamNameLength - 1) != 0)
        return DISP_E_PARAMNOTOPTIONAL;
    const char cIndex = name[kParamNameLength - 1];
    if (cIndex == '0' || cIndex == '1')
        *id = cIndex - '0';
    return S_OK;
}

HRESULT Point2DOI::XElem::GetElemClassName(LPSTR name)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    std::memcpy(name, kClassName, std::strlen(kClassName) + 1);
    return S_OK;
}

// --- IElement (standard): IElem without the result argument ---

HRESULT Point2DOI::XElement::GetParamCount(int* count) { return GetOwner()->m_xElem.GetParamCount(count); }

HRESULT Point2DOI::XElement::GetParam(int index, double* value) { return GetOwner()->m_xElem.GetParam(index, value); }

HRESULT Point2DOI::XElement::SetParam(int index, double value)
{
    int nResult = -1;
    const HRESULT hr = GetOwner()->m_xElem.SetParam(index, value, &nResult);
    return nResult == -1 ? kHrChangeRefused : hr;
}

HRESULT Point2DOI::XElement::GetNamedParam(LPSTR name, double* value)
{
    return GetOwner()->m_xElem.GetNamedParam(name, value);
}

HRESULT Point2DOI::XElement::SetNamedParam(LPSTR name, double value)
{
    int nResult = -1;
    const HRESULT hr = GetOwner()->m_xElem.SetNamedParam(name, value, &nResult);
    return nResult == -1 ? kHrChangeRefused : hr;
}

HRESULT Point2DOI::XElement::GetParamName(int index, LPSTR name) { return GetOwner()->m_xElem.GetParamName(index, name); }

HRESULT Point2DOI::XElement::GetParamId(LPSTR name, int* id) { return GetOwner()->m_xElem.GetParamId(name, id); }

HRESULT Point2DOI::XElement::GetElemClassName(LPSTR name) { return GetOwner()->m_xElem.GetElemClassName(name); }

}  // namespace ZQ
