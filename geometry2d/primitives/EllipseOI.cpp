/*
 * Lets COM callers read and change an ellipse through IEllipse_WQ, and reach its ICurve through a
 * query sent to another module. Each accessor takes the ellipse pointer from the owning wrapper,
 * names it and any output pointers to a WrapperCall, and does its work in the lambda given to Run.
 * Setters write straight into the attached ellipse, so other users of that ellipse see the change.
 */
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

// Attaching null deletes an owned ellipse and leaves a borrowed one alone.
EllipseOI::~EllipseOI() { Attach(nullptr); }

void EllipseOI::Attach(Ellipse* pEllipse)
{
    // Attaching the ellipse it already owns changes nothing; a different pointer, null included,
    // deletes the owned one, and the new ellipse stays its caller's to delete.
    if (m_bOwning && pEllipse != m_pEllipse)
        delete m_pEllipse;
    // Must come before the pointer is replaced, because it compares with the old one.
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
        // A code other than S_OK, S_FALSE included, goes back to the caller with the output still
        // null.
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
    const Ellipse* pEllipse = GetOwner()->m_pEllipse;
    return WrapperCall().Object(pEllipse).Wanted(a).Run([&] { *a = pEllipse->m_dA; });
}

HRESULT EllipseOI::XEllipse_WQ::SetA(double a)
{
    Ellipse* pEllipse = GetOwner()->m_pEllipse;
    return WrapperCall().Object(pEllipse).Run([&] { pEllipse->m_dA = a; });
}

HRESULT EllipseOI::XEllipse_WQ::GetB(double* b)
{
    const Ellipse* pEllipse = GetOwner()->m_pEllipse;
    return WrapperCall().Object(pEllipse).Wanted(b).Run([&] { *b = pEllipse->m_dB; });
}

HRESULT EllipseOI::XEllipse_WQ::SetB(double b)
{
    Ellipse* pEllipse = GetOwner()->m_pEllipse;
    return WrapperCall().Object(pEllipse).Run([&] { pEllipse->m_dB = b; });
}

HRESULT EllipseOI::XEllipse_WQ::GetPointAtAngle(double angle, double* x, double* y)
{
    const Ellipse* pEllipse = GetOwner()->m_pEllipse;
    return WrapperCall().Object(pEllipse).Wanted(x).Wanted(y).Run([&] { pEllipse->GetPoint(angle, *x, *y); });
}

HRESULT EllipseOI::XEllipse_WQ::GetNormalAtAngle(double angle, double* nx, double* ny)
{
    const Ellipse* pEllipse = GetOwner()->m_pEllipse;
    return WrapperCall().Object(pEllipse).Wanted(nx).Wanted(ny).Run([&] { pEllipse->GetNormal(angle, *nx, *ny); });
}

}  // namespace ZQ
