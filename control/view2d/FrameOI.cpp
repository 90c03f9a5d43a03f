/*
 * Gives a host access through IFrame to the origin and axes of a frame held by another object, and
 * adds free functions that turn such a frame. The working IFrame methods go through WrapperCall,
 * which is given the frame and the caller's pointers to check before the lambda uses them.
 * RotateFrame reads both axes, turns them with RotateVector and writes them back through
 * SetFrameAxes, so SetAxes rebuilds the third axis and can still refuse.
 */
#include "control/view2d/FrameOI.h"

#include <cmath>

#include "geometry2d/base/ComWrapper.h"

namespace ZQ {

namespace {

// Two axes whose cross product is shorter than this (relative to their lengths) span no plane.
constexpr double kParallelTol = 1e-12;

}  // namespace

HRESULT FrameOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject,
                                       {{IID_IFrame, &m_xFrame},
                                        {IID_I3DObject, &m_xFrame},
                                        {IID_IFrame2, &m_xFrame},
                                        {IID_IFrameEx, &m_xFrame}});
}

HRESULT FrameOI::XFrame::GetType(EObjectType* type)
{
    return WrapperCall().Check(GetOwner()->m_pFrame, E_UNEXPECTED).Need(type).Run([&] { *type = eObjTypeFrame; });
}

HRESULT FrameOI::XFrame::SetVisible(VARIANT_BOOL)
{
    return kHrNotImplemented;
}

HRESULT FrameOI::XFrame::IsVisible(VARIANT_BOOL*)
{
    return kHrNotImplemented;
}

HRESULT FrameOI::XFrame::GetBox(QVPoint*, QVPoint*)
{
    return kHrNotImplemented;
}

HRESULT FrameOI::XFrame::Update()
{
    return kHrNotImplemented;
}

HRESULT FrameOI::XFrame::SetOrigin(QVPoint* origin)
{
    Frame* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Check(pFrame, E_UNEXPECTED).Need(origin).Run([&] {
        pFrame->SetOrigin(origin->x[0], origin->x[1], origin->x[2]);
    });
}

HRESULT FrameOI::XFrame::GetOrigin(QVPoint* origin)
{
    Frame* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Check(pFrame, E_UNEXPECTED).Need(origin).Run([&] {
        for (int i = 0; i < 3; ++i)
            origin->x[i] = pFrame->GetOrigin()[i];
    });
}

HRESULT FrameOI::XFrame::SetAxes(QVVect* xAxis, QVVect* yAxis)
{
    Frame* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Check(pFrame, E_UNEXPECTED).Need(xAxis).Need(yAxis).Run([&]() -> HRESULT {
        const SMat x(xAxis->v), y(yAxis->v);
        const SMat z = x.ProdVector(y);
        // Scaling by both lengths makes the test depend on the angle and not on the size of the
        // axes. The negated form also refuses a zero axis (0 > 0 is false) and NaN components.
        if (!(z.Norm() > kParallelTol * x.Norm() * y.Norm()))
            return DISP_E_PARAMNOTOPTIONAL;
        pFrame->SetAxis(0, x);
        pFrame->SetAxis(1, y);
        pFrame->SetAxis(2, z);
        return S_OK;
    });
}

HRESULT FrameOI::XFrame::GetAxes(QVVect* xAxis, QVVect* yAxis)
{
    Frame* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Check(pFrame, E_UNEXPECTED).Need(xAxis).Need(yAxis).Run([&] {
        for (int i = 0; i < 3; ++i) {
            xAxis->v[i] = pFrame->GetAxis(0)[i];
            yAxis->v[i] = pFrame->GetAxis(1)[i];
        }
    });
}

SMat RotateVector(const SMat& v, const SMat& axis, double dRadians)
{
    const double c = std::cos(dRadians), s = std::sin(dRadians);
    // Rodrigues' formula, valid only for a unit axis. A quarter turn of (1,0,0) about (0,0,1) has
    // c = 0 and s = 1, so only the cross product remains: (0,1,0).
    return v * c + axis.ProdVector(v) * s + axis * (axis.ProdScalar(v) * (1 - c));
}

bool SetFrameAxes(IFrame* pFrame, const SMat& x, const SMat& y)
{
    QVVect vx{{x[0], x[1], x[2]}}, vy{{y[0], y[1], y[2]}};
    return SUCCEEDED(pFrame->SetAxes(&vx, &vy));
}

bool RotateFrame(IFrame* pFrame, const SMat* pAxis, double dRadians)
{
    QVVect vx{}, vy{};
    if (FAILED(pFrame->GetAxes(&vx, &vy)))
        return false;
    const SMat x(vx.v), y(vy.v);
    // Works on a copy, so normalizing leaves the caller's axis alone. RotateVector needs the unit
    // length.
    SMat axis = pAxis ? *pAxis : x.ProdVector(y);
    if (!axis.Normalize())
        return false;
    return SetFrameAxes(pFrame, RotateVector(x, axis, dRadians), RotateVector(y, axis, dRadians));
}

}  // namespace ZQ
