/*
 * Implements the straight segment from P to Q, whose ends are pointers that neighbouring elements
 * may share. A segment either borrows its points or, when m_bOwnsEnds is set, owns and deletes
 * them; copying, loading and destruction all depend on that flag. TakeEnd holds the difference: a
 * borrower takes over the pointer, an owner only the coordinates. The geometry runs from P to Q,
 * so swapping the ends reverses directions, normals and parameters. Most geometric methods
 * dereference both ends without a test and need them set.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"

#include "geometry2d/primitives/MArc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/afx/CArchive.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/Range.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

namespace {
// An end point from the archive; bMade tells whether the archive made it now (not null, nor a reference to an
// object read before).
Point2D* ReadEnd(CArchive& ar, bool& bMade)
{
    const DWORD nMapCount = ar.GetMapCount();
    Point2D* pEnd = nullptr;
    ar >> pEnd;
    bMade = ar.GetMapCount() != nMapCount;
    return pEnd;
}
}  // namespace

IMPLEMENT_SERIAL(MLine, LineElem, kSchema)

MLine::MLine(ELineCreate eMode) { CreateAttributes(eMode); }

// An owner's copy gets points of its own before Copy runs, so that Copy writes coordinates into
// them. A borrower's copy shares the same point objects as the source.
MLine::MLine(const MLine& other) : LineElem()
{
    if (other.m_bOwnsEnds)
        CreateAttributes(eLineCreateOwned);
    Copy(other);
}

// Ownership stays that of the target. A borrower assigned from an owner points at the owner's
// points and must not be used after the owner is gone.
MLine& MLine::operator=(const MLine& other)
{
    Copy(other);
    return *this;
}

MLine::~MLine() { DeleteOwnedEnds(); }

void MLine::DeleteOwnedEnds()
{
    if (!m_bOwnsEnds)
        return;
    // Both pointers may name one point, which must be deleted only once.
    if (Q != P)
        delete Q;
    delete P;
    P = nullptr;
    Q = nullptr;
}

// An owner never adopts a foreign pointer, since its destructor would then delete a point that
// others hold. If either side is null, the owner's end stays as it is.
void MLine::TakeEnd(Point2D*& pEnd, Point2D* pSource)
{
    if (!m_bOwnsEnds) {
        pEnd = pSource;
        return;
    }
    if (pEnd && pSource)
        pEnd->Copy(*pSource, false);
}

void MLine::CreateAttributes(ELineCreate eMode)
{
    // Held until both are made, so that the first is not lost when memory runs out for the second.
    std::unique_ptr<Point2D> pP(eMode == eLineCreateP || eMode > eLineCreateQ ? new Point2D : nullptr);
    // The comparisons rely on the order of ELineCreate: modes after eLineCreateQ make both points,
    // eLineCreateP comes before it and makes P alone.
    Q = eMode >= eLineCreateQ ? new Point2D : nullptr;
    P = pP.release();
    // In the other modes the new points are not the segment's to delete, and the destructor leaves
    // them alive.
    if (eMode == eLineCreateOwned)
        m_bOwnsEnds = true;
}

MLine* MLine::Create(ELineCreate eMode, ELineElemType eType)
{
    if (eType != eLineElemStraight)
        return new MArc(eMode);
    return new MLine(eMode);
}

Elemt* MLine::Create(ELineCreate eMode) { return new MLine(eMode); }

MLine* MLine::CreateMLine(double x, double y)
{
    auto* pLine = new MLine;
    pLine->Q = new Point2D(x, y);
    return pLine;
}

MLine* MLine::CreateMLine(double x0, double y0, double x1, double y1)
{
    return new MLine(new Point2D(x0, y0), new Point2D(x1, y1));
}

MLine* MLine::CreateMLine(ELineCreate eMode)
{
    auto* pLine = new MLine;
    if (eMode == eLineCreateP || eMode == eLineCreateBoth)
        pLine->P = new Point2D;
    if (eMode == eLineCreateQ || eMode == eLineCreateBoth)
        pLine->Q = new Point2D;
    return pLine;
}

void MLine::Copy(const MLine& src)
{
    // An owner that lacks an end has nowhere to put the coordinates, so the whole copy is skipped,
    // the data word included.
    if (m_bOwnsEnds && (!P || !Q))
        return;
    TakeEnd(P, src.P);
    TakeEnd(Q, src.Q);
    m_nData = src.m_nData;
}

bool MLine::Copy(const MLine* pSrc, ELineCreate eWhich)
{
    if (pSrc == this)
        return false;
    Elemt::Copy(pSrc);
    if (eWhich == eLineCreateP || eWhich == eLineCreateBoth)
        TakeEnd(P, pSrc->P);
    if (eWhich == eLineCreateQ || eWhich == eLineCreateBoth)
        TakeEnd(Q, pSrc->Q);
    return false;
}

bool MLine::Copy(const Elemt* pSrc)
{
    Elemt::Copy(pSrc);
    const auto* pLine = dynamic_cast<const MLine*>(pSrc);
    // The base part has been copied by now; false means only that no ends were taken, because the
    // source is no line or already shares both points.
    if (!pLine || (pLine->P == P && pLine->Q == Q))
        return false;
    Copy(*pLine);
    return true;
}

void MLine::CopyTo(Elemt* pDst)
{
    LineElem::CopyTo(pDst);
    auto* pLine = dynamic_cast<MLine*>(pDst);
    if (!pLine)
        return;
    // A missing end here leaves the target's end in place, whereas Copy would hand the null on to
    // a borrower.
    if (P)
        pLine->TakeEnd(pLine->P, P);
    if (Q)
        pLine->TakeEnd(pLine->Q, Q);
}

// Writes into the present points, so elements sharing them move too. All four ends must exist.
void MLine::CopyAllGeom(const MLine& src)
{
    P->Copy(*src.P, false);
    Q->Copy(*src.Q, false);
}

void MLine::CopyState(const MLine&) {}

// Rebinds the pointer only: the former point is not deleted and the ownership flag does not
// change. Zero selects P, other values Q.
void MLine::SetEnd(unsigned char i, Point2D* pEnd) { (i == 0 ? P : Q) = pEnd; }

// Makes the point if it is missing; otherwise the coordinates go into the existing object and are
// seen by whoever shares it. The overload taking x and y needs the point to exist.
void MLine::SetP(const Point2D& p)
{
    if (!P)
        P = new Point2D;
    P->Copy(p, false);
}

void MLine::SetQ(const Point2D& q)
{
    if (!Q)
        Q = new Point2D;
    Q->Copy(q, false);
}

void MLine::SetP(double x, double y)
{
    P->m_x = x;
    P->m_y = y;
}

void MLine::SetQ(double x, double y)
{
    Q->m_x = x;
    Q->m_y = y;
}

void MLine::SwapEnds() { std::swap(P, Q); }

// Compares pointers: a different point at the same place is not found and gives -1.
// FindEndGeometric compares positions instead.
int MLine::FindEnd2(const Point2D* e) const
{
    if (e == P)
        return 0;
    return e == Q ? 1 : -1;
}

unsigned char MLine::FindEndGeometric(const Point2D* e) const
{
    if (P->Dist(e) <= zTolerance)
        return 0;
    // 3 stands for neither end. P is tested first, so it wins when both ends are within the
    // tolerance.
    return Q->Dist(e) <= zTolerance ? 1 : 3;
}

Point2D* MLine::GetAnotherEnd(const Point2D* e) const
{
    if (!e)
        return nullptr;
    // A point that is not an end of this segment yields P here; GetOtherEnd answers null for it.
    return e == P ? Q : P;
}

// The index written to pWhich is that of the returned end, 1 for Q and 0 for P. It is left
// unwritten when e is not an end.
Point2D* MLine::GetOtherEnd(const Point2D* e, unsigned char* pWhich) const
{
    if (e == P) {
        if (pWhich)
            *pWhich = 1;
        return Q;
    }
    if (e == Q) {
        if (pWhich)
            *pWhich = 0;
        return P;
    }
    return nullptr;
}

Point2D* MLine::GetLinkingConnector(const MLine& other) const
{
    if (other.FindEnd2(P) >= 0)
        return P;
    return other.FindEnd2(Q) >= 0 ? Q : nullptr;
}

void MLine::ReplaceEnd(const Point2D* pOld, Point2D* pRepl)
{
    if (!pOld || !pRepl)
        return;
    // If both ends are the same object, only P is replaced.
    if (P == pOld)
        P = pRepl;
    else if (Q == pOld)
        Q = pRepl;
}

ELineCreate MLine::GetAttribState() const
{
    if (P && Q)
        return eLineCreateBoth;
    if (P)
        return eLineCreateP;
    return Q ? eLineCreateQ : eLineCreateNone;
}

double MLine::GetEndCoord(int nAxis, bool bAtP) const
{
    const Point2D* pEnd = GetEnd(bAtP);
    return pEnd ? pEnd->Get(nAxis) : 0.0;
}

bool MLine::Coinside(const MLine& other) const
{
    return (*P == *other.P && *Q == *other.Q) || (*P == *other.Q && *Q == *other.P);
}

// Goes by runtime class, so a class derived from MArc counts as an arc, and so does an arc that
// happens to be straight.
MLine::EType MLine::GetType2() const { return IsKindOf(RUNTIME_CLASS(MArc)) ? eTypeArc : eTypeLine; }

bool MLine::IsValid() { return P && Q && P->IsValid() && Q->IsValid(); }

bool MLine::IsValidEx() { return IsValid() && !IsZeroLength() && P != Q; }

double MLine::GetLength(double t0, double t1) const { return (t1 - t0) * GetChordLength(); }

// Linear in t: from P (2, 0) to Q (10, 4), t = 0.25 gives (4, 1). Values outside 0 to 1 continue
// the line beyond the ends.
void MLine::GetPoint(double t, Point2D& out) const
{
    out.m_x = (1.0 - t) * P->m_x + t * Q->m_x;
    out.m_y = (1.0 - t) * P->m_y + t * Q->m_y;
}

void MLine::GetPoint(double t, double* xy) const
{
    xy[0] = (1.0 - t) * P->m_x + t * Q->m_x;
    xy[1] = (1.0 - t) * P->m_y + t * Q->m_y;
}

void MLine::GetPointNatural(double s, Point2D& out) const
{
    const double dLength = GetLength();
    if (dLength < zTolerance) {
        // Without a length only position zero exists; for another s the output stays unwritten.
        if (std::fabs(s) < zTolerance)
            out.Copy(*P, false);
        return;
    }
    GetPoint(s / dLength, out);
}

bool MLine::GetDir(Point2D& d, bool bNormalise) const
{
    d.m_x = Q->m_x - P->m_x;
    d.m_y = Q->m_y - P->m_y;
    // Without normalising, the result still tells whether the direction is usable; d is written in
    // either case.
    return bNormalise ? d.Normalize() : !d.IsZero(zTolerance);
}

bool MLine::GetTangentAt(double, Point2D& tangent) const { return GetDir(tangent, true); }

// The direction turned a quarter counter-clockwise, so the normal points left of travel: from (0,
// 0) to (3, 4) it is (-0.8, 0.6).
bool MLine::GetNormal(Point2D& n) const
{
    n.m_x = P->m_y - Q->m_y;
    n.m_y = Q->m_x - P->m_x;
    return n.Normalize();
}

void MLine::GetNormal(double, double* n) const
{
    n[0] = P->m_y - Q->m_y;
    n[1] = Q->m_x - P->m_x;
}

bool MLine::GetNormalNatural(double s, double* n) const
{
    if (!n)
        return false;
    // The normal is the same along the whole segment, so s has no effect. On failure n already
    // holds the unscaled vector.
    GetNormal(s, n);
    Point2D normal(n);
    if (!normal.Normalize())
        return false;
    normal.CopyDataTo(n);
    return true;
}

bool MLine::GetRightHandNormalNatural(double s, double* n) const
{
    if (!GetNormalNatural(s, n))
        return false;
    n[0] = -n[0];
    n[1] = -n[1];
    return true;
}

double MLine::GetDerivativeAt(double) const
{
    if (zEqual(P->m_x, Q->m_x))
        return zUndefined;
    return (Q->m_y - P->m_y) / (Q->m_x - P->m_x);
}

bool MLine::FindEquation(double aOut[2]) const
{
    const double a = GetDerivativeAt(0.0);
    if (a == zUndefined) {
        aOut[0] = aOut[1] = zUndefined;
        return false;
    }
    aOut[0] = a;
    // Intercept of y = a x + b: slope 2 through (1, 5) gives 3.
    aOut[1] = P->m_y - P->m_x * a;
    return true;
}

double MLine::GetValAt(double x) const { return GetVal(x, 0); }

// nAxis names the axis of v, and the result is the other coordinate. From (1, 2) to (5, 10), v = 3
// on axis 0 gives 2 + 2 * 8 / 4 = 6. A segment perpendicular to that axis has no single answer and
// gives zUndefined.
double MLine::GetVal(double v, unsigned char nAxis) const
{
    const int a = nAxis == 0 ? 0 : 1;
    const int b = 1 - a;
    const double dRun = Q->Get(a) - P->Get(a);
    if (zEqual(P->Get(a), Q->Get(a)))
        return zUndefined;
    return P->Get(b) + (v - P->Get(a)) * (Q->Get(b) - P->Get(b)) / dRun;
}

double MLine::GetMaxVal(int nAxis, double* pOther) const
{
    // The strict comparison makes Q the answer when both ends are level, which decides the value
    // stored in pOther.
    const Point2D* pEnd = P->Get(nAxis) > Q->Get(nAxis) ? P : Q;
    if (pOther)
        *pOther = pEnd->Get(nAxis == 0 ? 1 : 0);
    return pEnd->Get(nAxis);
}

double MLine::GetMinVal(int nAxis, double* pOther) const
{
    const Point2D* pEnd = P->Get(nAxis) < Q->Get(nAxis) ? P : Q;
    if (pOther)
        *pOther = pEnd->Get(nAxis == 0 ? 1 : 0);
    return pEnd->Get(nAxis);
}

void MLine::GetProjection(unsigned char nAxis, RangeR1& r) const
{
    r.SetUnordered(P->Get(nAxis), Q->Get(nAxis));
}

void MLine::GetConnectorRange(int, const MLine&, Range& r) const { r.SetFull(); }

void MLine::GetConnectorRange(const MLine* pNext, RangeMulti& r)
{
    if (!pNext) {
        GetEndRange(false, r);
        return;
    }
    // This compares the exact class, so a straight MArc still takes the path below.
    if (pNext->GetRuntimeClass() == RUNTIME_CLASS(MLine)) {
        r.Reset();
        return;
    }
    // A curved successor knows the range: it is asked from its side, with both elements turned round for the
    // question and back after it.
    auto* pCurved = const_cast<MLine*>(pNext);
    // The arc's method answers for its own Q, while the joint is its P; after the swaps the joint
    // is the arc's Q and this segment's P. The successor is changed during the call despite the
    // const, and must be turned back.
    SwapEnds();
    pCurved->SwapEnds();
    pCurved->GetConnectorRange(this, r);
    pCurved->SwapEnds();
    SwapEnds();
}

void MLine::GetEndRange(bool bAtP, RangeMulti& r) const { GetEnd(bAtP)->GetRange(r); }

std::string MLine::GetName() { return kName; }

int MLine::GetElemType() const { return eElemTypeLine; }

void MLine::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        LineElem::Serialize(ar);
        // The points are written as objects, so one shared by several elements is stored once and
        // shared again after loading. Loading must read P before Q to match.
        ar << P << Q;
        return;
    }
    // The loaded ends replace the present ones: those the segment owns would be lost otherwise.
    DeleteOwnedEnds();
    P = nullptr;
    Q = nullptr;
    // The ends this load makes are the archive's until it succeeds: a failed load frees them, and so does a load
    // around this one that fails later, unless the segment owns them. An owning segment's ends must be objects
    // that no one else holds, so a reference to an object read before is refused there (Q may be the P just
    // made, a segment that owns one point).
    CArchive::LoadGuard guard(ar);
    LineElem::Serialize(ar);
    bool bMadeP = false;
    bool bMadeQ = false;
    Point2D* pP = ReadEnd(ar, bMadeP);
    Point2D* pQ = ReadEnd(ar, bMadeQ);
    if (m_bOwnsEnds && ((pP && !bMadeP) || (pQ && !bMadeQ && pQ != pP)))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName.GetString());
    // Assigned only once the check has passed, so a refused load leaves both ends null and the
    // destructor has nothing to delete.
    P = pP;
    Q = pQ;
    if (m_bOwnsEnds) {
        // From here the segment's destructor frees the points; left with the archive as well, they
        // could be deleted twice if an enclosing load failed.
        ar.ClaimObject(P);
        ar.ClaimObject(Q);
    }
}

void MLine::PersistXML(PCExBase& context) { Elemt::PersistXML(context); }

}  // namespace ZQ
