/*
 * Keeps the list of lines that meet at a point used as a network node, and answers questions about
 * their order and angles. The layer hangs on the point's data word, where GetEx finds or creates
 * it. AddLine and Merge bring in lines, Init sorts them by the angle at which they leave the node,
 * and m_bOrdered records whether that order holds. Pair queries take a line with its follower in
 * the list, so they mean angular neighbours only after Init. Some angles use chords to the far
 * ends, others the tangent at the node.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2DEx.h"

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

#include <algorithm>
#include <cmath>

namespace ZQ {

int FindLastBelow(const CArray<double, double>& values, double dValue)
{
    const int n = static_cast<int>(values.GetSize());
    if (n == 0 || !(dValue > values[0]))
        return -1;
    if (dValue > values[n - 1])
        return n - 1;
    // From here values[lo] < dValue <= values[hi] holds, and the loop keeps it while halving the
    // gap. In 1, 3, 3, 7 a search for 3 tests mid 1, sets hi to 1 and returns 0, the last value
    // strictly below.
    int lo = 0;
    int hi = n - 1;
    while (hi - lo >= 2) {
        const int mid = (lo + hi) / 2;
        if (!(dValue > values[mid]))
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

int InsertSorted(CArray<double, double>& values, double dValue)
{
    if (values.GetSize() == 0) {
        values.Add(dValue);
        return 0;
    }
    // An equal value goes in front of those already there, and a result of -1 becomes position 0.
    const int i = FindLastBelow(values, dValue) + 1;
    values.InsertAt(i, dValue);
    return i;
}

void Point2DEx::Construct()
{
    m_pPoint = nullptr;
    m_bOrdered = false;
    m_fElevation = 0.0f;
    m_posInNetwork = nullptr;
    m_pPlace = nullptr;
}

Point2DEx* Point2DEx::GetEx(Point2D* pPoint, bool bCreate, bool)
{
    if (!pPoint)
        return nullptr;
    if (pPoint->GetData() == 0) {
        if (!bCreate)
            return nullptr;
        pPoint->SetData(reinterpret_cast<uintptr_t>(new Point2DEx(pPoint)));
    }
    return reinterpret_cast<Point2DEx*>(pPoint->GetData());
}

void Point2DEx::AddLine(MLine* pLine)
{
    if (!pLine)
        return;
    if (m_lines.IsEmpty()) {
        // A single line is in order by itself, so m_bOrdered is left as it is.
        m_lines.SetSize(1, kLinesGrowBy);
        m_lines.SetAt(0, pLine);
        return;
    }
    if (FindSegment(pLine) >= 0)
        return;
    m_lines.Add(pLine);
    m_bOrdered = false;
}

int Point2DEx::RemoveLine(MLine* pLine)
{
    const int nIndex = FindSegment(pLine);
    if (nIndex >= 0)
        RemoveLine(nIndex);
    return nIndex;
}

// Taking a line out leaves the others in sequence, so the order flag can stay.
void Point2DEx::RemoveLine(int nIndex) { m_lines.RemoveAt(nIndex); }

int Point2DEx::FindSegment(const MLine* pLine) const { return pLine ? m_lines.Find(pLine) : -1; }

void Point2DEx::Reset()
{
    m_lines.RemoveAll();
    m_bOrdered = false;
}

namespace {

// The sort angle of line i with a caller's scratch direction: a point made per line would take a modification
// stamp from the clock each time, which a weld of many nodes pays for every merge.
double SortAngleWith(const Point2DEx& node, int i, Point2D& direction)
{
    if (!node.GetDirection(i, direction))
        return 0.0;
    const double a = direction.GetPolarAngle();
    return a == zUndefined ? Point2DEx::kZeroTangentAngle : a;
}

}  // namespace

double Point2DEx::GetSortAngle(int i) const
{
    Point2D d;
    return SortAngleWith(*this, i, d);
}

void Point2DEx::Init()
{
    if (m_bOrdered)
        return;
    CArray<double, double> angles;
    CPtrArray lines;
    Point2D direction;
    // Both arrays receive each line at the same index, so they stay parallel. m_lines is replaced
    // only after the loop because the angles are read from it by index.
    for (int i = 0; i < GetCount(); ++i) {
        const int at = InsertSorted(angles, SortAngleWith(*this, i, direction));
        lines.InsertAt(at, m_lines.GetAt(i));
    }
    m_lines.Copy(lines);
    m_bOrdered = true;
}

void Point2DEx::Merge(Point2DEx* pOther)
{
    if (!pOther || pOther == this)
        return;
    // A line joining the two nodes would have both ends at one point after the merge, so it is
    // taken off both lists first.
    if (const int i = FindProxyPoint(pOther->m_pPoint); i >= 0) {
        RemoveLine(i);
        if (const int j = pOther->FindProxyPoint(m_pPoint); j >= 0)
            pOther->RemoveLine(j);
    }
    // Lines known to both nodes would end up listed twice. The loop runs backward because each
    // removal shifts the later indices.
    for (int i = pOther->GetCount() - 1; i >= 0; --i) {
        if (FindSegment(pOther->GetLine(i)) >= 0)
            pOther->RemoveLine(i);
    }
    for (int i = 0; i < pOther->GetCount(); ++i) {
        MLine* pLine = pOther->GetLine(i);
        pLine->ReplaceEnd(pOther->m_pPoint, m_pPoint);
        m_lines.Add(pLine);
    }
    // Init returns at once while the flag is set, so it has to be cleared for the new lines to be
    // sorted in.
    m_bOrdered = false;
    Init();
}

int Point2DEx::FindProxyPoint(const Point2D* pPoint) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (GetLine(i)->GetOtherEnd(m_pPoint) == pPoint)
            return i;
    }
    return -1;
}

int Point2DEx::FindIncidentPoint(const Circle2D& circle, int nSkip, double dTol) const
{
    // The circle's test measures a difference of squares: a point within dTol of the circle differs from the
    // squared radius by at most this, at any size.
    const double dSquaresTol = dTol * (2.0 * circle.m_dRadius + dTol);
    // The bound comes from (r + t)^2 - r^2 = t (2r + t): radius 10 and tolerance 0.01 allow a
    // difference of 0.2001. Line nSkip is passed over; -1 skips none.
    for (int i = 0; i < GetCount(); ++i) {
        if (i == nSkip)
            continue;
        const Point2D* pFar = GetProximityPoint(i);
        if (pFar && circle.GetPointLocation(*pFar, dSquaresTol) == Circle2D::eLocnOn)
            return i;
    }
    return -1;
}

int Point2DEx::FindZeroLine() const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (GetLine(i)->IsZeroLength())
            return i;
    }
    return -1;
}

int Point2DEx::FindEquidistantPair(int nStart, double dTol, double dAngle) const
{
    for (int i = std::max(nStart, 0); i < GetCount(); ++i) {
        // Passing this test also ensures that both far ends exist before they are used below.
        if (!IsEquidistantPair(i, dTol))
            continue;
        const double a = GetAngle(i);
        // A far end moved by the length tolerance turns its chord by at most this angle: the angle's tolerance
        // at the pair's distance, the same at any size.
        const double dAngleTol = std::atan2(dTol, m_pPoint->Dist(GetProximityPoint(i)));
        // With dTol 0.001 the allowance is about 0.001 at distance 1 and 0.00001 at distance 100.
        if (a > dAngle - dAngleTol)
            return i;
    }
    return -1;
}

bool Point2DEx::IsEquidistantPair(int i, double dTol) const
{
    const Point2D* a = GetProximityPoint(i);
    const Point2D* b = GetProximityPoint(GetNextLine(i));
    if (!a || !b)
        return false;
    return std::fabs(m_pPoint->Dist(a) - m_pPoint->Dist(b)) < dTol;
}

int Point2DEx::FindFirstAfter(double dAngle) const
{
    int nBest = -1;
    double dBest = kNoAngle;
    Point2D d;
    for (int i = 0; i < GetCount(); ++i) {
        // A line without a leaving direction cannot be the next one round the node.
        if (!GetDirection(i, d))
            continue;
        const double a = d.GetPolarAngle();
        if (a == zUndefined)
            continue;
        // Picks the smallest angle at or above dAngle, without wrapping round: with lines at -1,
        // 0.5 and 2, a dAngle of 1 picks the line at 2 and a dAngle of 3 finds none. The list need
        // not be sorted.
        if (a > dAngle - zTolerance && a < dBest) {
            dBest = a;
            nBest = i;
        }
    }
    return nBest;
}

Point2D* Point2DEx::GetProximityPoint(int i) const { return GetLine(i)->GetOtherEnd(m_pPoint); }

void Point2DEx::GetVector(int i, Point2D& out) const
{
    // This is the chord to the far end, which for an arc differs from the tangent of GetDirection.
    // A missing far end gives the zero vector.
    const Point2D* pFar = GetProximityPoint(i);
    out.m_x = pFar ? pFar->m_x - m_pPoint->m_x : 0.0;
    out.m_y = pFar ? pFar->m_y - m_pPoint->m_y : 0.0;
}

bool Point2DEx::GetDirection(int i, Point2D& out) const
{
    if (i < 0 || i >= GetCount())
        return false;
    const MLine* pLine = GetLine(i);
    const bool bAtP = pLine->GetP() == m_pPoint;
    // The tangent at the end that is this point: for an arc that is its whole length along.
    if (!pLine->GetTangentAt(bAtP ? 0.0 : pLine->GetLength(), out))
        return false;
    if (!bAtP) {
        // 0 - v, not -v: a negative zero would turn due west into -pi.
        out.m_x = 0.0 - out.m_x;
        out.m_y = 0.0 - out.m_y;
    }
    return true;
}

double Point2DEx::GetAngle(int i) const
{
    Point2D a;
    Point2D b;
    GetVector(i, a);
    GetVector(GetNextLine(i), b);
    // Angle is unsigned, so the order of the two chords does not matter; it throws
    // GeometryException* when either has length 0.
    return a.Angle(b);
}

double Point2DEx::GetMinAngle(int* pIndex) const
{
    if (GetCount() < 2)
        return z2Pi;
    double dBest = zUndefined;
    for (int k = 0; k < GetCount(); ++k) {
        const double a = GetAngle(k);
        if (a < dBest) {
            dBest = a;
            if (pIndex)
                *pIndex = k;
        }
    }
    return dBest;
}

double Point2DEx::GetMinAngle(int& nIndex, Point2D* pTangents) const
{
    const int n = GetCount();
    if (n < 2)
        return zUndefined;
    nIndex = n - 2;
    double dBest = zUndefined;
    Point2D prev;
    bool bHavePrev = false;
    // Starting at the last line lets the pair across the end of the list be measured too: three
    // lines are visited as 2, 0, 1, 2.
    for (int step = 0; step <= n; ++step) {
        const int k = step == 0 ? n - 1 : step - 1;
        Point2D t;
        if (!GetDirection(k, t))
            continue;
        if (bHavePrev) {
            const double a = prev.GetAngleOriented2(t);
            // The angle is signed, so a gap of more than pi to the following line comes out
            // negative and is passed over, as are coincident directions.
            if (a > zTolerance && a < dBest) {
                dBest = a;
                nIndex = k == 0 ? n - 1 : k - 1;
                if (pTangents) {
                    pTangents[0] = prev;
                    pTangents[1] = t;
                }
            }
        }
        prev = t;
        bHavePrev = true;
    }
    return dBest;
}

MLine* Point2DEx::GetNextLine(const MLine* pLine) const
{
    if (GetCount() == 0)
        return nullptr;
    return GetLine(GetNextLine(FindSegment(pLine)));
}

MLine* Point2DEx::GetAnotherLine(const MLine* pLine) const
{
    if (!pLine || GetCount() < 2)
        return nullptr;
    // On a node of two lines this is the other one; with more it is the first that is not pLine.
    return GetLine(0) == pLine ? GetLine(1) : GetLine(0);
}

void Point2DEx::GetCorner(int i, Corner2D& corner) const
{
    const Point2D* pNext = GetProximityPoint(GetNextLine(i));
    const Point2D* pFar = GetProximityPoint(i);
    if (pNext)
        corner.SetPoint(0, pNext->m_x, pNext->m_y);
    corner.SetPoint(1, m_pPoint->m_x, m_pPoint->m_y);
    if (pFar)
        corner.SetPoint(2, pFar->m_x, pFar->m_y);
}

bool Point2DEx::IsLinked(Point2D* a, Point2D* b)
{
    if (!a || !b)
        return false;
    // Only the list of a is searched. A missing layer is created on a and, being empty, answers
    // false.
    return GetEx(a, true)->FindProxyPoint(b) >= 0;
}

double Point2DEx::DistMax(Point2D* a, Point2D* b)
{
    double d = a->DistMax(b);
    const Point2DEx* pA = GetEx(a, false);
    const Point2DEx* pB = GetEx(b, false);
    // Elevation counts only when both points have a layer. Offsets of 3 and 4 with elevations 10
    // apart give 10.
    if (pA && pB)
        d = std::max(d, static_cast<double>(std::fabs(pA->m_fElevation - pB->m_fElevation)));
    return d;
}

bool Point2DEx::IsValid() const
{
    if (!m_pPoint || m_pPoint->GetData() != reinterpret_cast<uintptr_t>(this))
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        if (GetLine(i)->FindEnd2(m_pPoint) < 0)
            return false;
    }
    return true;
}

bool Point2DEx::IsValid2() const
{
    if (!IsValid())
        return false;
    int i = 0;
    // Fewer than two lines yield zUndefined, which does not count as a small angle, so such a node
    // passes.
    return !(GetMinAngle(i, nullptr) < kMinTangentAngle);
}

bool Point2DEx::IsValid(Point2D* pPoint)
{
    const Point2DEx* pLayer = GetEx(pPoint, false);
    return pLayer && pLayer->IsValid();
}

}  // namespace ZQ
