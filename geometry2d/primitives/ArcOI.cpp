/*
 * Exposes one MArc to COM clients through several interface parts that share the wrapper's arc
 * pointer. Its methods on the arc fetch it from the owner and run inside a WrapperCall, which
 * names the argument checks, then the arc, then the work. Curvature set through IArc or as a
 * radius through IArcEx ends in ArcOI::SetCurvature, which takes back a value that leaves invalid
 * geometry. Centre and angles are derived from the arc's other data, so their readers call Init
 * first.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/ArcOI.h"

#include <cmath>
#include <memory>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/TypeBasicOI.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ArcOI, ObjectZQ)

namespace {
// Reads two numbers of the arc (read(arc, first, second)) once its centre and angles are brought up to date.
template <class Read>
HRESULT ReadInitialised(MArc* pArc, double* pFirst, double* pSecond, Read read)
{
    return WrapperCall().Need(pFirst, pSecond).Object(pArc).Run([&] {
        pArc->Init();
        read(*pArc, *pFirst, *pSecond);
    });
}
}  // namespace

ArcOI::ArcOI() = default;

ArcOI::ArcOI(bool) : m_pArc(new MArc(eLineCreateOwned)), m_bOwning(true) {}

// Delegating completes construction before Copy runs, so if Copy throws, the destructor still runs
// and frees the new arc.
ArcOI::ArcOI(const MArc& arc) : ArcOI(true) { m_pArc->Copy(arc); }

ArcOI::~ArcOI()
{
    // A default-constructed wrapper has a null arc and m_bOwning false, so nothing is deleted for
    // it.
    if (m_bOwning)
        delete m_pArc;
}

HRESULT ArcOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    IUnknown* pPart = nullptr;
    // IUnknown is answered with the same part each time, because COM clients compare IUnknown
    // pointers to tell whether two interfaces belong to one object.
    if (riid == IID_IArc || riid == IID_IUnknown) {
        pPart = &m_xArc;
    } else if (riid == IID_IArcEx) {
        pPart = &m_xArcEx;
    } else if (riid == IID_ILine2D) {
        pPart = &m_xLine2D;
    } else if (riid == IID_ITypeBasic_WQ) {
        // The companion is made on the first request and reused afterwards. Its own QueryInterface
        // answers, so the AddRef at the end of this method is not reached.
        if (!m_pTypeBasic)
            m_pTypeBasic = std::make_unique<TypeBasicOI>(eObjTypeArc, this);
        return m_pTypeBasic->QueryInterface(riid, ppvObject);
    } else if (riid == IID_IObject_WQ) {
        pPart = &m_xObject_WQ;
#if !ZQ_LEGACY  // the legacy arc hands out no wrapper of the current generation's object interface
    } else if (riid == IID_IObject_ZQ) {
        return QueryObjectZq(ppvObject);
#endif
    } else if (riid == IID_ObjectIntern) {
        *ppvObject = m_pArc;
        // Returns before AddRef because the arc is handed out uncounted: the caller borrows it and
        // must not release it. A wrapper without an arc gives null and E_NOINTERFACE.
        return m_pArc ? S_OK : E_NOINTERFACE;
    }
    *ppvObject = pPart;
    // By now the output is already null for an unknown interface, as COM requires of a failing
    // query.
    if (!pPart)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT ArcOI::SetCurvature(double k)
{
    return WrapperCall().Object(m_pArc).Run([&] {
        // Saved before the change because validity can be judged only with the new curvature in
        // place. When SetCurvMin answers false, the call ends with S_OK and the geometry is not
        // examined; when it answers true and the geometry is invalid, the saved value is put back.
        const double dOld = m_pArc->m_dCurv;
        if (!m_pArc->SetCurvMin(k) || m_pArc->IsValidGeometry())
            return S_OK;
        m_pArc->SetCurvMin(dOld);
        return kHrChangeRefused;
    });
}

// --- ILine2D ---

HRESULT ArcOI::XLine2D::GetEnd(int end, double* x, double* y)
{
    const MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Index(end, 2).Need(x, y).Object(pArc).Run([&] {
        const Point2D* pEnd = pArc->GetEnd2(end);
        if (!pEnd)
            return kHrObjectMissing;
        *x = pEnd->m_x;
        *y = pEnd->m_y;
        return S_OK;
    });
}

HRESULT ArcOI::XLine2D::SetEnd(int end, double x, double y)
{
    MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Index(end, 2).Object(pArc).Run([&] {
        Point2D* pEnd = pArc->GetEnd2(end);
        if (!pEnd)
            return kHrObjectMissing;
        // ResetMin depends on the answer of Set, so a call for which Set answers false leaves the
        // arc's state alone.
        if (pEnd->Set(x, y))
            pArc->ResetMin();
        return S_OK;
    });
}

// --- IArc ---

HRESULT ArcOI::XArc::GetCurvature(double* curv)
{
    const MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Need(curv).Object(pArc).Run([&] { *curv = pArc->m_dCurv; });
}

HRESULT ArcOI::XArc::SetCurvature(double curv) { return GetOwner()->SetCurvature(curv); }

HRESULT ArcOI::XArc::Init(VARIANT_BOOL* success)
{
    MArc* pArc = GetOwner()->m_pArc;
    // Starts false so that an Init that does not complete is reported as not ready.
    bool bDone = false;
    // Named rather than temporary because its Result is read after Run, apart from the status that
    // Run returned.
    WrapperCall call;
    const HRESULT hr = call.Object(pArc).Run([&] { bDone = pArc->Init(); });
    // A caller that asked is told the arc is not ready, also when making it ready failed.
    if (success && SUCCEEDED(call.Result()))
        *success = ToVariantBool(bDone);
    return hr;
}

HRESULT ArcOI::XArc::IsValid(VARIANT_BOOL* valid)
{
    MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Object(pArc).Run([&] {
        const bool bValid = pArc->IsValid();
        if (valid)
            *valid = ToVariantBool(bValid);
    });
}

HRESULT ArcOI::XArc::MakeValid(VARIANT_BOOL* modified)
{
    MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Object(pArc).Run([&] {
        // The repair is done even when the caller passes no place for the answer.
        const bool bModified = pArc->MakeValid();
        if (modified)
            *modified = ToVariantBool(bModified);
    });
}

HRESULT ArcOI::XArc::SetEndPoint(int end, double x, double y)
{
    MArc* pArc = GetOwner()->m_pArc;
    // An end other than 0 or 1 is an unacceptable value here, not an index out of range.
    return WrapperCall().Check(end == 0 || end == 1, DISP_E_PARAMNOTOPTIONAL).Object(pArc).Run([&] {
        Point2D* pEnd = pArc->GetEnd2(end);
        if (!pEnd)
            return kHrObjectMissing;
        pEnd->Set(x, y);
        return S_OK;
    });
}

// --- IArcEx ---

HRESULT ArcOI::XArcEx::GetPoint(double t, double* x, double* y)
{
    const MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Need(x, y).Object(pArc).Run([&] {
        // Computed into a local, so the caller's outputs are written only after GetPoint has
        // returned.
        Point2D p;
        pArc->GetPoint(t, p);
        *x = p.m_x;
        *y = p.m_y;
    });
}

HRESULT ArcOI::XArcEx::GetRadius(double* r)
{
    const MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Object(pArc).Run([&] {
        // The radius keeps the sign of the curvature: -0.5 is reported as -2. The straight case is
        // split off because its curvature may be zero, which cannot be divided by.
        if (r)
            *r = pArc->IsStraight() ? kStraightRadius : 1.0 / pArc->m_dCurv;
    });
}

HRESULT ArcOI::XArcEx::SetRadius(double r)
{
    // The limit applies to the absolute value, so a negative radius is accepted: -2 sets curvature
    // -0.5. The arc is not named here because SetCurvature does that itself, and its refusal is
    // passed on.
    return WrapperCall().Check(!(std::fabs(r) < kMinRadius), DISP_E_PARAMNOTOPTIONAL).Run([&] {
        return GetOwner()->SetCurvature(1.0 / r);
    });
}

HRESULT ArcOI::XArcEx::GetCenter(double* x, double* y)
{
    return ReadInitialised(GetOwner()->m_pArc, x, y, [](const MArc& arc, double& dX, double& dY) {
        dX = arc.m_centre.m_x;
        dY = arc.m_centre.m_y;
    });
}

HRESULT ArcOI::XArcEx::GetAngleRange(double* a, double* b)
{
    return ReadInitialised(GetOwner()->m_pArc, a, b, [](const MArc& arc, double& dA, double& dB) {
        dA = arc.m_dAlpha;
        dB = arc.m_dBetta;
    });
}

HRESULT ArcOI::XArcEx::PassThroughPoint(double x, double y, int* result)
{
    MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Need(result).Object(pArc).Run([&] {
        pArc->Init();
        const EModsResult eResult = pArc->Modify(Point2D(x, y), false);
        // A modification that is refused or leaves an invalid arc is told through *result as -1,
        // not as a failing status. No earlier shape was saved, so MakeValid repairs the arc as it
        // stands.
        if (eResult != eModsNotPossible && pArc->IsValid()) {
            *result = eResult;
        } else {
            pArc->MakeValid();
            *result = -1;
        }
    });
}

// --- IObject_WQ ---

HRESULT ArcOI::XObject_WQ::IsEqual(IObject_WQ* other, VARIANT_BOOL* equal)
{
    // Equality is identity of the part: two wrappers holding equal arcs are not equal.
    if (equal)
        *equal = ToVariantBool(other == this);
    return S_OK;
}

HRESULT ArcOI::XObject_WQ::GetHash(INT_PTR* hash)
{
    // The address matches the identity test of IsEqual, so equal objects have equal hashes. The
    // hash does not change when the arc is edited.
    if (hash)
        *hash = reinterpret_cast<INT_PTR>(this);
    return S_OK;
}

HRESULT ArcOI::XObject_WQ::Copy(IObject_WQ* other)
{
    MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Need(other).Object(pArc).Run([&] {
        // Only an arc wrapper answers with an arc; anything else is not of the kind this copies.
        CObject* pObject = GetObjectIntern<CObject>(other);
        // This test is what permits the static_cast below.
        if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(MArc)))
            return E_UNEXPECTED;
        pArc->Copy(*static_cast<MArc*>(pObject));
        return S_OK;
    });
}

HRESULT ArcOI::XObject_WQ::Replicate(IObject_WQ** copy)
{
    // Cleared first, so a call that fails later leaves the caller with null.
    if (copy)
        *copy = nullptr;
    const MArc* pArc = GetOwner()->m_pArc;
    return WrapperCall().Wanted(copy).Object(pArc).Run([&] {
        auto pCopy = std::make_unique<ArcOI>(*pArc);
        // From release on, the copy lives by its reference count; the AddRef inside QueryInterface
        // is the caller's reference. The copy owns its arc, whoever owns the source's.
        return pCopy.release()->QueryInterface(IID_IObject_WQ, reinterpret_cast<void**>(copy));
    });
}

HRESULT ArcOI::XObject_WQ::Convert(int, IObject_WQ** result)
{
    if (result)
        *result = nullptr;
    return kHrNotImplemented;
}

HRESULT ArcOI::XObject_WQ::execute(LPSTR, IDictionary_WQ*, VARIANT_BOOL* success)
{
    if (success)
        *success = VARIANT_FALSE;
    return kHrNotImplemented;
}

}  // namespace ZQ
