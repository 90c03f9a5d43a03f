/*
 * Answers COM interface requests for a point and serves its two coordinates as parameters 0 and 1.
 * The named calls turn a name into an index through ElemGetParamId and then go on to the indexed
 * ones, so a coordinate changes in one place, ElemSetParam. There an attached strip can accept or
 * refuse the new position. The parameter methods run their work through WrapperCall after its
 * argument checks, and their HRESULT comes from there.
 */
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

Point2DOI::Point2DOI(const Point2DOI& other) : RefObj(other), m_pPoint(other.m_pPoint), m_spStrip(other.m_spStrip) {}

void Point2DOI::AttachStrip(IStripIntern* pStrip) { m_spStrip.Attach(pStrip); }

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
        // Returns before the AddRef below, so the caller must not release this pointer.
        return S_OK;
    }
    *ppvObject = pPart;
    // An unknown interface has already stored null in the caller's pointer, so no stale value is
    // left there.
    if (!pPart)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// --- The IElem members that every element part serves ---

HRESULT Point2DOI::ElemGetParamCount(int* count)
{
    return WrapperCall().Need(count).Run([&] { *count = 2; });
}

HRESULT Point2DOI::ElemGetParam(int index, double* value)
{
    const Point2D* pPoint = GetPoint();
    return WrapperCall().Check(pPoint, kHrNoElement).Index(index, 2).Need(value).Run([&] {
        *value = pPoint->Get(index);
    });
}

HRESULT Point2DOI::ElemSetParam(int index, double value, int* result)
{
    // Stays -1 when a check fails before the change is tried, so the caller reads a refusal.
    int nResult = -1;
    Point2D* pPoint = GetPoint();
    const HRESULT hr = WrapperCall().Index(index, 2).Check(pPoint, kHrNoElement).Run([&] {
        nResult = 1;
        if (std::fabs((*pPoint)[index] - value) <= kParamTol)
            return;
        pPoint->SetModifiedNow();
        // Push keeps the old coordinates before the write, so that Pop can bring them back if the
        // strip's Init refuses the moved point.
        pPoint->Push();
        (*pPoint)[index] = value;
        if (m_spStrip && !m_spStrip->Init(pPoint)) {
            pPoint->Pop();
#if ZQ_LEGACY  // the flag set for the refused change goes too
            pPoint->SetModifiedFlag(false);
#endif
            nResult = -1;
        }
    });
    if (result)
        *result = nResult;
    return hr;
}

HRESULT Point2DOI::ElemGetNamedParam(const char* name, double* value)
{
    // ElemGetParamId leaves the id alone for a name such as Component5, so the -1 set here marks
    // an unknown name.
    int nId = -1;
    return WrapperCall().Need(name).Run([&] {
        ElemGetParamId(name, &nId);
        return nId < 0 ? DISP_E_UNKNOWNNAME : ElemGetParam(nId, value);
    });
}

HRESULT Point2DOI::ElemSetNamedParam(const char* name, double value, int* result)
{
    return WrapperCall().Need(name).Run([&] {
        int nId = -1;
        ElemGetParamId(name, &nId);
        if (nId >= 0)
            return ElemSetParam(nId, value, result);
        if (result)
            *result = -1;
        return DISP_E_PARAMNOTOPTIONAL;
    });
}

HRESULT Point2DOI::ElemGetParamName(int index, char* name)
{
    return WrapperCall().Need(name).Index(index, 2).Run([&] {
        // Only the last digit changes: index 1 gives Component1. The copy takes 11 bytes with the
        // terminator, which the caller's buffer must hold.
        m_szParamName[kParamNameLength - 1] = static_cast<char>('0' + index);
        std::memcpy(name, m_szParamName, sizeof m_szParamName);
    });
}

HRESULT Point2DOI::ElemGetParamId(const char* name, int* id)
{
    const bool bOurs = name && std::strlen(name) == kParamNameLength &&
                       std::strncmp(name, kParamName, kParamNameLength - 1) == 0;
    return WrapperCall().Need(id).Check(bOurs, DISP_E_PARAMNOTOPTIONAL).Run([&] {
        const char cIndex = name[kParamNameLength - 1];
        if (cIndex == '0' || cIndex == '1')
            *id = cIndex - '0';
    });
}

HRESULT Point2DOI::ElemGetElemClassName(char* name)
{
    return WrapperCall().Need(name).Run([&] { std::memcpy(name, kClassName, std::strlen(kClassName) + 1); });
}

}  // namespace ZQ
