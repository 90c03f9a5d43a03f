#include "generation/Generation.h"

#include "geometry2d/primitives/EllipseOI.h"

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/Ellipse.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(EllipseOI, RefObj)

EllipseOI::EllipseOI(bool) : m_pEllipse(new Ellipse), m_bOwning(true) {}

EllipseOI::~EllipseOI() { Attach(nullptr); }

void EllipseOI::Attach(Ellipse* pEllipse)
{
    if (m_bOwning && pEllipse != m_pEllipse)
        delete m_pEllipse;
    m_bOwning = m_bOwning && pEllipse == m_pEllipse;
    m_pEllipse = pEllipse;
}

HRESULT EllipseOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_ICurve) {
        *ppvObject = nullptr;
        if (!m_pEllipse)
            return kHrObjectMissing;
        QC qc(&DMID_QUADR, &riid);
        qc.m_pObject = this;
        qc.m_nObjectType = kCurveObjectType;
        const long nResult = dynaModulePlexim.GetInterface(qc);
        if (nResult != S_OK)
            return static_cast<HRESULT>(nResult);
        if (!qc.m_pInterface)
            return E_UNEXPECTED;
        *ppvObject = qc.m_pInterface;
        return S_OK;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IEllipse_WQ, &m_xEllipse_WQ}});
}

HRESULT EllipseOI::XEllipse_WQ::GetA(double* a)
{
    if (!GetOwner()->m_pEllipse)
        return E_UNEXPECTED;
    if (a)
        *a = GetOwner()->m_pEllipse->m_dA;
    return S_OK;
}

HRESULT EllipseOI::XEllipse_WQ::SetA(double a)
{
    if (!GetOwner()->m_pEllipse)
        return E_UNEXPECTED;
    GetOwner()->m_pEllipse->m_dA = a;
    return S_OK;
}

HRESULT EllipseOI::XEllipse_WQ::GetB(double* b)
{
    if (!GetOwner()->m_pEllipse)
        return E_UNEXPECTED;
    if (b)
        *b = GetOwner()->m_pEllipse->m_dB;
    return S_OK;
}

HRESULT EllipseOI::XEllipse_WQ::SetB(double b)
{
    if (!GetOwner()->m_pEllipse)
        return E_UNEXPECTED;
    GetOwner()->m_pEllipse->m_dB = b;
    return S_OK;
}

HRESULT EllipseOI::XEllipse_WQ::GetPointAtAngle(double angle, double* x, double* y)
{
    if (!GetOwner()->m_pEllipse)
        return E_UNEXPECTED;
    if (x && y)
        GetOwner()->m_pEllipse->GetPoint(angle, *x, *y);
    return S_OK;
}

HRESULT EllipseOI::XEllipse_WQ::GetNormalAtAngle(double angle, double* nx, double* ny)
{
    if (!GetOwner()->m_pEllipse)
        return E_UNEXPECTED;
    if (nx && ny)
        GetOwner()->m_pEllipse->GetNormal(angle, *nx, *ny);
    return S_OK;
}

}  // namespace ZQ
