/*
 * Exposes a Lineal2D through COM. Each interface method fetches the owner's line, passes it with
 * the arguments to a WrapperCall chain and does its work in the lambda given to Run, which
 * dereferences the line and the required pointers without testing them itself. Optional outputs
 * are tested inside the lambda. Arguments that are themselves lines come back to a Lineal2D
 * through GetLineal2D, which accepts only this wrapper class. Directions taken from callers are
 * normalised in a local copy first, so a refused one leaves the line as it was.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Lineal2dOI.h"

#include <cmath>
#include <memory>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Lineal2dOI, RefObj)

namespace {
Point2D ToPoint(const ZQ2D& v) { return Point2D(v.x[0], v.x[1]); }
void ToZQ2D(const Point2D& p, ZQ2D& v)
{
    v.x[0] = p.m_x;
    v.x[1] = p.m_y;
}

}  // namespace

Lineal2dOI::Lineal2dOI(bool) : m_pLine(new Lineal2D) {}

// A default-constructed wrapper has a null line, which delete accepts.
Lineal2dOI::~Lineal2dOI() { delete m_pLine; }

HRESULT Lineal2dOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // Answered ahead of the COM lookup because the result is the wrapper object itself, not one of
    // its interface parts.
    if (riid == IID_ObjectIntern) {
        *ppvObject = this;
        return S_OK;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_ILine2d_ZQ, &m_xLine2d_ZQ}});
}

// The cases follow the numbers of Lineal2D::ELocn, so the two must change together: eLocnBehind
// (1) becomes Before, eLocnAhead (2) After. Lineal2D has no 3 or 4, and a number outside 0 to 6
// gives Unknown.
PointVs2dLineLocation_ZQ Lineal2dOI::ToLocation(int nLocation)
{
    switch (nLocation) {
    case 0:
        return ePointVs2dLineLocationZqOrigin;
    case 1:
        return ePointVs2dLineLocationZqBefore;
    case 2:
        return ePointVs2dLineLocationZqAfter;
    case 3:
        return ePointVs2dLineLocationZqInside;
    case 4:
        return ePointVs2dLineLocationZqOutside;
    case 5:
        return ePointVs2dLineLocationZqLeft;
    case 6:
        return ePointVs2dLineLocationZqRight;
    default:
        return ePointVs2dLineLocationZqUnknown;
    }
}

// The kind is checked before the static_cast, so another class's object yields null instead of a
// wrongly typed pointer. The line stays owned by its wrapper: callers must not delete it or keep
// it beyond the wrapper's life. A wrapper made without a line also gives null.
Lineal2D* GetLineal2D(IUnknown* pInterface)
{
    CObject* pObject = GetObjectIntern<CObject>(pInterface);
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(Lineal2dOI)))
        return nullptr;
    return static_cast<Lineal2dOI*>(pObject)->GetLine();
}

// --- ILine2d_ZQ ---

HRESULT Lineal2dOI::XLine2d_ZQ::Init(ZQ2D* origin, ZQ2D* direction)
{
    Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Object(pLine).Need(origin, direction).Run([&] {
        // Normalising comes before either member is written, so a refusal changes neither origin
        // nor direction. The given length is dropped: (3, 4) is stored as (0.6, 0.8), and
        // positions count in units of length.
        Point2D dir = ToPoint(*direction);
        if (!dir.Normalize())
            return DISP_E_PARAMNOTOPTIONAL;
        pLine->m_origin = ToPoint(*origin);
        pLine->m_dir = dir;
        return S_OK;
    });
}

HRESULT Lineal2dOI::XLine2d_ZQ::Init1(ZQ2D* end0, ZQ2D* end1)
{
    return WrapperCall().Object(GetOwner()->m_pLine).Need(end0, end1).Run([&] {
        // Ends (1, 1) and (4, 5) give (3, 4), which Init stores as (0.6, 0.8); end1 then lies at
        // position 5. Ends too close together are refused by Init with the line unchanged.
        ZQ2D direction{{end1->x[0] - end0->x[0], end1->x[1] - end0->x[1]}};
        return Init(end0, &direction);
    });
}

HRESULT Lineal2dOI::XLine2d_ZQ::GetOrigin(ZQ2D* origin)
{
    const Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Object(pLine).Need(origin).Run([&] { ToZQ2D(pLine->m_origin, *origin); });
}

HRESULT Lineal2dOI::XLine2d_ZQ::SetOrigin(ZQ2D* origin)
{
    Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Object(pLine).Need(origin).Run([&] { pLine->m_origin = ToPoint(*origin); });
}

HRESULT Lineal2dOI::XLine2d_ZQ::GetDirection(ZQ2D* direction)
{
    const Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Object(pLine).Need(direction).Run([&] { ToZQ2D(pLine->m_dir, *direction); });
}

HRESULT Lineal2dOI::XLine2d_ZQ::SetDirection(ZQ2D* direction)
{
    Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Object(pLine).Need(direction).Run([&] {
        Point2D dir = ToPoint(*direction);
        if (!dir.Normalize())
            return DISP_E_PARAMNOTOPTIONAL;
        pLine->m_dir = dir;
        return S_OK;
    });
}

HRESULT Lineal2dOI::XLine2d_ZQ::DirectTowards(ZQ2D* target, VARIANT_BOOL* success)
{
    Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Object(pLine).Need(target).Run([&] {
        // SetQ leaves an unnormalised direction behind when the target is the origin: keep the line as it was.
        const Point2D dirBefore = pLine->m_dir;
        const bool bDone = pLine->SetQ(ToPoint(*target));
        if (!bDone)
            pLine->m_dir = dirBefore;
        // A target too close to the origin is reported here and not as an error code; callers that
        // do not care may pass null.
        if (success)
            *success = ToVariantBool(bDone);
    });
}

HRESULT Lineal2dOI::XLine2d_ZQ::GetPoint(double u, ZQ2D* point)
{
    const Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Wanted(point).Object(pLine).Run([&] {
        Point2D p;
        pLine->GetPoint(u, p);
        ToZQ2D(p, *point);
    });
}

HRESULT Lineal2dOI::XLine2d_ZQ::ReverseDirection()
{
    Lineal2D* pLine = GetOwner()->m_pLine;
    // The origin stays, so the point at position u is afterwards at -u, and left and right change
    // places.
    return WrapperCall().Object(pLine).Run([&] { pLine->m_dir = Point2D(-pLine->m_dir.m_x, -pLine->m_dir.m_y); });
}

HRESULT Lineal2dOI::XLine2d_ZQ::GetDistance(ZQ2D* point, ZQ2D* nearest, double* param, double* dist)
{
    const Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Need(point).Object(pLine).Run([&] {
        // The foot is computed whether or not it was asked for, since the outputs below draw on
        // it; each of the three may be null.
        Point2D foot;
        const double d = pLine->Dist(ToPoint(*point), &foot);
        if (nearest)
            ToZQ2D(foot, *nearest);
        if (param)
            *param = pLine->m_origin.Dist(&foot);
        if (dist)
            *dist = d;
    });
}

HRESULT Lineal2dOI::XLine2d_ZQ::GetAngle(ILine2d_ZQ* line, double* angle)
{
    const Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Need(line).Wanted(angle).Object(pLine).Run([&] {
        const Lineal2D* pOther = GetLineal2D(line);
        if (!pOther)
            return DISP_E_PARAMNOTOPTIONAL;
        *angle = pLine->m_dir.Angle(pOther->m_dir);
        return S_OK;
    });
}

HRESULT Lineal2dOI::XLine2d_ZQ::GetPointLocation(ZQ2D* point, double tolerance, PointVs2dLineLocation_ZQ* location)
{
    const Lineal2D* pLine = GetOwner()->m_pLine;
    // The tolerance must be positive because Lineal2D compares strictly: with 0, a point exactly
    // on the line would pass neither test and come out as right.
    return WrapperCall()
        .Need(point)
        .Wanted(location)
        .Object(pLine)
        .Check(tolerance > 0.0, DISP_E_PARAMNOTOPTIONAL)
        .Run([&] { *location = ToLocation(pLine->GetPointLocation(ToPoint(*point), tolerance)); });
}

HRESULT Lineal2dOI::XLine2d_ZQ::IsCollinear(ILine2d_ZQ* line, double tolerance, VARIANT_BOOL* result)
{
    const Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Wanted(result).Object(pLine).Run([&] {
        // Only the directions are compared below. The origins play no part, so parallel lines set
        // apart answer the same as coincident ones.
        const Lineal2D* pOther = GetLineal2D(line);
        if (!pOther)
            return DISP_E_PARAMNOTOPTIONAL;
        *result = ToVariantBool(pLine->m_dir.IsCollinear(pOther->m_dir, tolerance));
        return S_OK;
    });
}

HRESULT Lineal2dOI::XLine2d_ZQ::Copy(ILine2d_ZQ* line)
{
    Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Object(pLine).Need(line).Run([&] {
        const Lineal2D* pOther = GetLineal2D(line);
        if (!pOther)
            return DISP_E_PARAMNOTOPTIONAL;
        // Values are copied, not the pointer: each wrapper keeps its own line, and later changes
        // to one do not reach the other.
        pLine->Copy(*pOther);
        return S_OK;
    });
}

HRESULT Lineal2dOI::XLine2d_ZQ::Clone(ILine2d_ZQ** copy)
{
    const Lineal2D* pLine = GetOwner()->m_pLine;
    return WrapperCall().Object(pLine).Wanted(copy).Run([&] {
        // The bool constructor is needed here: the default one leaves m_pLine null, and the Copy
        // below dereferences it.
        auto pClone = std::make_unique<Lineal2dOI>(true);
        pClone->m_pLine->Copy(*pLine);
        // The unique_ptr lets go before the call, as from here the reference handed to the caller
        // governs the clone's life; keeping it would delete the object on return.
        return pClone.release()->QueryInterface(IID_ILine2d_ZQ, reinterpret_cast<void**>(copy));
    });
}

}  // namespace ZQ
