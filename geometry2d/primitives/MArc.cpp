// Construction, the derived geometry, definitions and setters, reversing, tests, copies, the undo stack and
// persistence of the arc.
#include "generation/Generation.h"

#include "geometry2d/primitives/MArc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "platform/afx/CArchive.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

IMPLEMENT_SERIAL(MArc, MLine, kSchema)

namespace {
// InitFromRange: a sweep below this (pi and 1e-10) fits one arc.
constexpr double kOneArcSweep = 3.14159265368979;
}  // namespace

MArc::MArc() = default;

MArc::MArc(Point2D* p, Point2D* q) : MLine(p, q) {}

MArc::MArc(ELineCreate eMode) : MLine(eMode) {}

MArc::MArc(const MArc& other) : MLine() { Copy(other); }

MArc& MArc::operator=(const MArc& other)
{
    Copy(other);
    return *this;
}

MArc::~MArc() = default;

Elemt* MArc::Create(ELineCreate eMode) { return new MArc(eMode); }

MArc* MArc::CreateArc(const Point2D& p, const Point2D& q)
{
    auto* pArc = new MArc;
    pArc->SetP(p);
    pArc->SetQ(q);
    return pArc;
}

MArc* MArc::CreateArc(ELineCreate eMode) { return new MArc(eMode); }

bool MArc::InitLazy() const { return m_bInitialised || const_cast<MArc*>(this)->InitSafe(true); }

// --- Derived geometry ---

bool MArc::FindCentre(bool bSide)
{
    if (IsFlatCurvature(m_dCurv))
        return false;
    const double c = GetChordLength();
    if (!(c >= kArcTolerance))
        return false;
    // Chord and diameter are compared within the rounding of the ends' coordinates: far from the origin, or for a
    // radius whose curvature does not give it back exactly (1 / (1 / r) below r), the chord of a half circle
    // exceeds the diameter by units in the last place.
    const double dTol = GetCrossingTolerance(GetEndMagnitude());
    const double d = 2.0 / std::fabs(m_dCurv) - c;
    if (!(d >= -dTol))
        return false;
    if (d < dTol) {
        m_centre.Combine(*P, *Q, 0.5);
        return true;
    }
    const double h2 = 1.0 / (m_dCurv * m_dCurv) - c * c / 4.0;
    if (h2 < -zTolerance)
        return false;
    const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    double s = m_dCurv < 0.0 ? -1.0 : 1.0;
    if (!bSide)
        s = -s;
    const double f = s * h / c;
    m_centre.m_x = 0.5 * (P->m_x + Q->m_x) - f * (Q->m_y - P->m_y);
    m_centre.m_y = 0.5 * (P->m_y + Q->m_y) + f * (Q->m_x - P->m_x);
    return true;
}

bool MArc::Init(bool bSide)
{
    if (IsStraight()) {
        m_bInitialised = true;
        return true;
    }
    m_bInitialised = false;
    if (GetChordLength() < kArcTolerance || !FindCentre(bSide))
        return false;
    m_bInitialised = true;
    // A new centre gives new angles, each the polar angle of its end exactly: a stored angle kept because it lies
    // within the tolerance of the new one (a fresh arc's default angles lie that close to -pi and pi) would put
    // the end it gives that angle times the radius away, beyond the tolerance from a radius of 1 on.
    SetAngles(0.0);
    return true;
}

bool MArc::Init() { return Init(true); }

bool MArc::InitSafe(bool) { return m_bInitialised || Init(); }

bool MArc::SetSweepAngle()
{
    // An angle is kept only where the end it gives lies within the tolerance of the end: as an angle alone the
    // tolerance puts it that times the radius away, and an arc of radius 25,000 whose end a weld had moved kept an
    // angle 2.5e-6 along its circle short of it, which took 0.014 off the area of its loop.
    return SetAngles(zTolerance * std::min(1.0, std::fabs(m_dCurv)));
}

bool MArc::SetAngles(double dKeep)
{
    bool bChanged = false;
    for (auto [pEnd, pAngle] : {std::pair{P, &m_dAlpha}, std::pair{Q, &m_dBetta}}) {
        const double a = GetPolarAngle(pEnd);
        if (std::fabs(a - *pAngle) > dKeep) {
            *pAngle = a;
            bChanged = true;
        }
    }
    return bChanged;
}

bool MArc::SetSweepAngleInit()
{
    const bool bChanged = SetSweepAngle();
    m_bInitialised = true;
    return bChanged;
}

void MArc::Update()
{
    if (IsFlatCurvature(m_dCurv))
        return;
    m_bInitialised = true;
    for (auto [pEnd, a] : {std::pair{P, m_dAlpha}, std::pair{Q, m_dBetta}}) {
        if (!pEnd)
            continue;
        Point2D at;
        PolarPoint(a, at);
        pEnd->Set(at.m_x, at.m_y);
    }
}

void MArc::Reset()
{
    m_dCurv = 0.0;
    m_dAlpha = kDefaultAlpha;
    m_dBetta = kDefaultBetta;
    m_centre.m_x = 0.0;
    m_centre.m_y = 0.0;
    m_bInitialised = false;
}

// --- Defining the arc ---

bool MArc::IsDefinable(const Point2D& centre, double r)
{
    // A radius whose curvature is straight has no circle to place the ends on: the arc would be a point.
    return r > zTolerance && !IsFlatCurvature(1.0 / r) && std::isfinite(centre.m_x) && std::isfinite(centre.m_y);
}

bool MArc::Define(const Point2D& centre, double r)
{
    if (!IsDefinable(centre, r))
        return false;
    m_centre.Copy(centre, false);
    m_dCurv = 1.0 / r;
    SetSweepAngle();
    m_bInitialised = true;
    return true;
}

bool MArc::Define(const Point2D& centre, double r, double a, double b)
{
    if (!IsDefinable(centre, r) || !std::isfinite(a) || !std::isfinite(b))
        return false;
    m_centre.Copy(centre, false);
    m_dCurv = 1.0 / r;
    m_dAlpha = a;
    m_dBetta = b;
    if (S1::DiffSigned(b, a) < -zTolerance)
        m_dCurv = -m_dCurv;
    Update();
    return true;
}

bool MArc::DefinePassTroughtThreePoints(Point2D* pts[3])
{
    P->Set(pts[0]->m_x, pts[0]->m_y);
    Q->Set(pts[2]->m_x, pts[2]->m_y);
    if (Modify(*pts[1], false) == eModsNotPossible)
        return false;
    return Init();
}

void MArc::Init(double a, double b)
{
    SetAlpha(a);
    SetBetta(b);
    m_bInitialised = true;
}

void MArc::SetAlpha(double a)
{
    if (!S1::IsValid(a))
        throw new GeometryException("Invalind angle", kClassName, "SetAlpha");
    m_dAlpha = a;
    // A straight arc has no circle to place its end on.
    if (!IsFlatCurvature(m_dCurv))
        PolarPoint(a, *P);
}

void MArc::SetBetta(double b)
{
    if (!S1::IsValid(b))
        throw new GeometryException("Invalind angle", kClassName, "SetBetta");
    m_dBetta = b;
    if (!IsFlatCurvature(m_dCurv))
        PolarPoint(b, *Q);
}

unsigned char MArc::InitFromRange(const RangeS1& range, double r, MArc& second)
{
    if (r <= zTolerance)
        return 0;
    const double a = range.GetA();
    const double b = range.GetB();
    const bool bOne = range.GetLength() < kOneArcSweep;
    const double m = bOne ? b : S1::Factorize(a + zPi);
    const auto make = [r](MArc& arc, double dFrom, double dTo) {
        arc.m_centre.m_x = 0.0;
        arc.m_centre.m_y = 0.0;
        arc.P->SetPolar(r, dFrom);
        arc.Q->SetPolar(r, dTo);
        arc.m_dCurv = 1.0 / r;
        arc.m_dAlpha = dFrom;
        arc.m_dBetta = dTo;
        arc.m_bInitialised = true;
    };
    make(*this, a, m);
    if (bOne)
        return 1;
    // The second half needs both its ends.
    if (!second.P || !second.Q)
        return 0;
    make(second, m, b);
    return 2;
}

// --- Curvature ---

bool MArc::SetCurv(double k, bool bSave)
{
    if (!std::isfinite(k) || std::fabs(m_dCurv - k) < zTolerance)
        return false;
    const int nSaved = GetStackCount();
    const MArc before(*this);
    if (bSave)
        Push();
    m_dCurv = k;
    if (Init()) {
        SetModifiedNow();
        return true;
    }
    // Only the state this call saved is popped; without one the arc takes its values back.
    if (GetStackCount() > nSaved)
        Pop();
    else
        TakeArcState(before);
    return false;
}

bool MArc::SetCurvMin(double k)
{
    if (!std::isfinite(k) || std::fabs(m_dCurv - k) < zTolerance)
        return false;
    m_dCurv = k;
    m_bInitialised = false;
    SetModifiedNow();
    return true;
}

EModsResult MArc::SetCentralAngle(double a, bool bSave)
{
    if (std::fabs(a) < zTolerance) {
        if (std::fabs(m_dCurv) <= zTolerance)
            return eModsNone;
        m_dCurv = 0.0;
        SetModifiedNow();
        return eModsChanged;
    }
    const double c = GetChordLength();
    if (c < zTolerance)
        return eModsNone;
    double k = 2.0 * std::fabs(std::sin(a / 2.0)) / c;
    if (m_dCurv < 0.0)
        k = -k;
    return SetCurv(k, bSave) ? eModsChanged : eModsNone;
}

void MArc::MakeFull()
{
    const double c = GetChordLength();
    if (c <= zTolerance)
        return;
    SetCurvMin(m_dCurv < -zTolerance ? -2.0 / c : 2.0 / c);
    Init();
}

bool MArc::MakeValid()
{
    if (IsValidGeometry())
        return false;
    const double h = GetChordLength() / 2.0;
    double k = 0.0;
    if (h > zTolerance)
        k = m_dCurv < 0.0 ? -1.0 / h : 1.0 / h;
    const bool bChanged = std::fabs(k - m_dCurv) > zTolerance;
    m_dCurv = k;
    if (bChanged)
        SetModifiedNow();
    return bChanged;
}

// --- Reversing and mirroring ---

void MArc::SwapEnds()
{
    MLine::SwapEnds();
    m_dCurv = -m_dCurv;
    std::swap(m_dAlpha, m_dBetta);
}

void MArc::Reverse(bool) { MLine::Reverse(true); }

void MArc::ReflectX()
{
    P->Set(P->m_x, -P->m_y);
    Q->Set(Q->m_x, -Q->m_y);
    m_centre.m_y = -m_centre.m_y;
    m_dCurv = -m_dCurv;
    SetSweepAngle();
}

bool MArc::Localize(double a, double b)
{
    const bool bDone = MLine::Localize(a, b);
    SetSweepAngle();
    return bDone;
}

// --- Basic measures and tests ---

double MArc::GetCurv(const MLine& line)
{
    const auto* pArc = dynamic_cast<const MArc*>(&line);
    return pArc ? pArc->m_dCurv : 0.0;
}

double MArc::GetR() const { return std::fabs(m_dCurv) < zTolerance ? zUndefined : 1.0 / m_dCurv; }

double MArc::GetRadius() const { return std::fabs(m_dCurv) < zTolerance ? zUndefined : 1.0 / std::fabs(m_dCurv); }

double MArc::GetCentralAngle() const
{
    if (IsStraight())
        return 0.0;
    if (!InitLazy())
        throw new GeometryException(GeometryException::eTypeImpossibleGeometry, "Zero length arc", kClassName,
                                    "GetCentralAngle()");
    const double d = S1::diff(m_dBetta, m_dAlpha, m_dCurv > -zTolerance);
    return m_dCurv < -zTolerance ? -d : d;
}

void MArc::GetChord(MLine& line) const { line.Copy(static_cast<const MLine&>(*this)); }

double MArc::GetDiatricity() const { return GetChordLength() * 0.5 * m_dCurv; }

bool MArc::IsValidGeometry() const { return std::fabs(GetDiatricity()) <= kMaxDiatricity; }

bool MArc::IsFull(double dTol) const
{
    if (std::fabs(m_dCurv) < zTolerance || !P || !Q)
        return false;
    return GetChordLength() >= 2.0 / std::fabs(m_dCurv) - dTol;
}

// Every distance and location query asks this first. A curved arc is straight only with a chord of zero length,
// which a square clearly above the tolerance's rules out without the root.
bool MArc::IsStraight() const
{
    if (IsFlatCurvature(m_dCurv))
        return true;
    constexpr double kLongChordSq = 2.0 * zTolerance * zTolerance;
    const double dx = Q->m_x - P->m_x;
    const double dy = Q->m_y - P->m_y;
    return !(dx * dx + dy * dy > kLongChordSq) && IsZeroLength();
}

bool MArc::IsValid()
{
    if (!MLine::IsValid())
        return false;
    if (!m_bInitialised || GetChordLength() < kArcTolerance)
        return true;
    const double r = std::fabs(m_dCurv) > zTolerance ? 1.0 / std::fabs(m_dCurv) : 0.0;
    if (std::fabs(m_dCurv) > zTolerance) {
        const double dScale = r > 1.0 ? r : 1.0;
        const double eP = (m_centre.Dist(P) - r) / dScale;
        const double eQ = (m_centre.Dist(Q) - r) / dScale;
        if (std::fabs(eP) > kOnCircleTol || std::fabs(eQ) > kOnCircleTol)
            return false;
        if (GetChordLength() > 2.0 * r + zTolerance)
            return false;
    }
    if (!S1::IsValid(m_dAlpha))
        return false;
    if (std::fabs(m_dCurv) < zTolerance)
        return true;
    const double dTol = RangeR1::ToRange(kMinEndTol, kMaxEndTol, std::fabs(m_dCurv) < 1.0 ? kOnCircleTol * r
                                                                                             : zTolerance);
    Point2D at;
    if (!GetPointPolar(m_dAlpha, at) || at.Dist(P) > dTol)
        return false;
    if (!S1::IsValid(m_dBetta) || !GetPointPolar(m_dBetta, at) || at.Dist(Q) > dTol)
        return false;
    return true;
}

bool MArc::GetCircle(Circle2D& circle) const
{
    if (std::fabs(m_dCurv) < zTolerance || !InitLazy())
        return false;
    circle.m_centre.Copy(m_centre, false);
    circle.m_dRadius = 1.0 / std::fabs(m_dCurv);
    return true;
}

void MArc::GetAngleRange(RangeS1& range) const { range.Set(m_dAlpha, m_dBetta); }

bool MArc::IsSameCircle(const MLine& line) const
{
    const auto* pArc = dynamic_cast<const MArc*>(&line);
    if (!pArc || pArc->IsStraight() || !InitLazy() || !pArc->InitLazy())
        return false;
    return m_centre == pArc->m_centre && std::fabs(m_dCurv - pArc->m_dCurv) < zTolerance;
}

bool MArc::IsSameGeometry(const MArc& other, double dTol) const
{
    return std::fabs(m_dCurv - other.m_dCurv) <= dTol && P->DistMax(other.P) <= dTol &&
           Q->DistMax(other.Q) <= dTol && m_centre.DistMax(&other.m_centre) <= dTol &&
           std::fabs(m_dAlpha - other.m_dAlpha) <= dTol && std::fabs(m_dBetta - other.m_dBetta) <= dTol;
}

bool MArc::operator==(const MArc& other) const
{
    // Saved states share the arc's end points; a default arc has none.
    const auto sameEnd = [](const Point2D* a, const Point2D* b) { return a == b || (a && b && *a == *b); };
    return std::fabs(m_dCurv - other.m_dCurv) <= zTolerance && sameEnd(P, other.P) && sameEnd(Q, other.Q) &&
           std::fabs(m_dAlpha - other.m_dAlpha) <= zTolerance &&
           std::fabs(m_dBetta - other.m_dBetta) <= zTolerance && m_centre == other.m_centre;
}

bool MArc::Coinside(const MLine& other) const
{
    if (!MLine::Coinside(other))
        return false;
    const auto* pArc = dynamic_cast<const MArc*>(&other);
    if (!pArc)
        return IsStraight();
    const double dSign = *P == *other.P ? 1.0 : -1.0;
    return std::fabs(m_dCurv - dSign * pArc->m_dCurv) < zTolerance;
}

bool MArc::IsReverse(const MLine& other) const
{
    Point2D atEnd;
    Point2D otherAtStart;
    GetTangentAt(1.0, atEnd);
    other.GetTangentAt(0.0, otherAtStart);
    otherAtStart *= -1.0;
    if (atEnd != otherAtStart)
        return false;
    return std::fabs(GetCurv(other) + m_dCurv) < zTolerance;
}

// --- Copies ---

void MArc::TakeArcState(const MArc& other)
{
    m_dCurv = other.m_dCurv;
    m_dBetta = other.m_dBetta;
    m_dAlpha = other.m_dAlpha;
    m_bInitialised = other.m_bInitialised;
    m_centre.Copy(other.m_centre, false);
}

void MArc::Copy(const MArc& other)
{
    MLine::Copy(other);
    TakeArcState(other);
}

void MArc::Copy(const MLine& other)
{
    MLine::Copy(other);
    if (const auto* pArc = dynamic_cast<const MArc*>(&other))
        m_dCurv = pArc->m_dCurv;
    // New ends or a new curvature: the centre and angles are computed again when next needed.
    m_bInitialised = false;
}

bool MArc::Copy(const Elemt* pOther)
{
    const auto* pArc = dynamic_cast<const MArc*>(pOther);
    const bool bArcDiffers = pArc && !(*pArc == *this);
    bool bChanged = MLine::Copy(pOther);
    if (pArc && pArc != this) {
        Copy(*pArc);
        bChanged = bChanged || bArcDiffers;
    }
    return bChanged;
}

bool MArc::Copy(const MLine* pOther, ELineCreate eWhich)
{
    bool bChanged = MLine::Copy(pOther, eWhich);
    if (const auto* pArc = dynamic_cast<const MArc*>(pOther); pArc && pArc != this) {
        bChanged = std::fabs(pArc->m_dCurv - m_dCurv) > zTolerance || bChanged;
        m_dCurv = pArc->m_dCurv;
        m_bInitialised = false;
    }
    if (bChanged)
        SetModifiedNow();
    return bChanged;
}

void MArc::CopyAllGeom(const MLine& other)
{
    MLine::CopyAllGeom(other);
    // The ends keep their objects: only the arc's own state follows the other.
    if (const auto* pArc = dynamic_cast<const MArc*>(&other))
        TakeArcState(*pArc);
    else
        m_bInitialised = false;
}

void MArc::CopyState(const MLine& other)
{
    const auto* pArc = dynamic_cast<const MArc*>(&other);
    if (!pArc)
        return;
    if (std::fabs(pArc->m_dCurv - m_dCurv) > zTolerance)
        SetModifiedNow();
    TakeArcState(*pArc);
}

void MArc::CopyTo(Elemt* pOther)
{
    MLine::CopyTo(pOther);
    if (auto* pArc = dynamic_cast<MArc*>(pOther))
        pArc->SetCurv(m_dCurv, false);
}

// --- Undo stack ---

int MArc::GetStackSize() const { return m_stack.GetCapacity(); }

void MArc::AttachStack(int nSize) { m_stack.Attach(this, nSize); }

void MArc::SetInitialStackSize(SHORT nSize) { m_stack.SetInitialSize(nSize); }

int MArc::GetStackCount() const { return m_stack.GetCount(); }

void MArc::Push()
{
    if (!m_stack.IsAttached())
        AttachStack(-1);
    m_stack.Push();
}

void MArc::Pop() { m_stack.Pop(); }

bool MArc::Discard() { return m_stack.Discard(); }

bool MArc::PopDifferent() { return m_stack.PopDifferent(); }

void MArc::ResetStack() { m_stack.Reset(); }

std::string MArc::GetName() { return kName; }

int MArc::GetElemType() const { return eElemTypeArc; }

// --- Persistence ---

void MArc::Serialize(CArchive& ar)
{
    MLine::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dCurv;
        return;
    }
    ar >> m_dCurv;
    m_bInitialised = false;
    // An arc without ends (a default-made one, stored as it was) has nothing to measure its centre from.
    if (P && Q)
        Init();
}

void MArc::PersistXML(PCExBase& context)
{
    const PCExScope scope(context, kXmlElement);
    if (!scope)
        return;
    MLine::PersistXML(context);
    const double dBefore = m_dCurv;
    context.PersistDouble(kXmlCurvature, m_dCurv);
    // A curvature read in makes the centre and angles stale.
    if (m_dCurv != dBefore)
        m_bInitialised = false;
}

}  // namespace ZQ
