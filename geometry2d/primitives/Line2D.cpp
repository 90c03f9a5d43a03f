/*
 * Samples a parametric curve into a table whose values are curve parameters and whose keys are
 * lengths added up along the chords between samples. The Init overloads fill the table, Update
 * recomputes its keys for the present shape, and RefineSampling adds parameters where neighbouring
 * keys lie too far apart. Points come from GetPoint, which sets nothing in this class, so useful
 * results need a class that supplies its own.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Line2D.h"

#include <cmath>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/TableDyna.h"
#include "geometry2d/base/Range2D.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

void Line2D::GetPoint(double, Point2D&) const {}

bool Line2D::Init()
{
    m_dLength = GetLinearLength();
    return true;
}

// This is the chord between the end points, not the length along the curve: a quarter circle of
// radius 1 gives about 1.414, and a closed curve 0.
double Line2D::GetLinearLength() const
{
    Point2D a, b;
    GetPoint(m_dA, a);
    GetPoint(m_dB, b);
    return a.Dist(&b);
}

void Line2D::Init(const CArray<double, double>& aParams)
{
    const int n = static_cast<int>(aParams.GetSize());
    if (n < 1)
        AfxThrowInvalidArgException();
    Table<double>& table = EnsureTable();
    table.SetSize(n);
    // The values must be in place before ComputeKeys, which reads them back from the table.
    for (int i = 0; i < n; ++i)
        table.SetValue(i, aParams[i]);
    ComputeKeys(aParams[0]);
    table.Resample();
}

void Line2D::Init(const double* pParams, int nFirst, int nLast)
{
    if (!pParams || nFirst < 0 || nFirst > nLast)
        AfxThrowInvalidArgException();
    CArray<double, double> aParams;
    // Adds the curve's ends when the given parameters, nFirst to nLast inclusive, miss them: for a
    // curve from 0 to 1, the values 0.2 and 0.5 become 0, 0.2, 0.5, 1.
    if (std::fabs(m_dA - pParams[nFirst]) > zTolerance)
        aParams.Add(m_dA);
    for (int i = nFirst; i <= nLast; ++i)
        aParams.Add(pParams[i]);
    if (std::fabs(m_dB - pParams[nLast]) > zTolerance)
        aParams.Add(m_dB);
    Init(aParams);
}

// Needs an existing, non-empty table. Samples at (0, 0), (3, 4) and (3, 10) get the keys 0, 5 and
// 11.
void Line2D::ComputeKeys(double tStart)
{
    Table<double>& table = *m_pTable;
    Point2D previous, point;
    GetPoint(tStart, previous);
    double dLength = 0.0;
    table.SetKey(0, dLength);
    for (int i = 1; i < table.GetCount(); ++i) {
        GetPoint(table.GetValue(i), point);
        dLength += previous.Dist(&point);
        table.SetKey(i, dLength);
        previous = point;
    }
}

void Line2D::Update()
{
    if (m_pTable && m_pTable->GetCount() > 0)
        ComputeKeys(m_dA);
}

bool Line2D::HasGapAbove(double dMaxStep) const
{
    const Table<double>& table = *m_pTable;
    for (int i = 1; i < table.GetCount(); ++i)
        if (table.GetKey(i) - table.GetKey(i - 1) > dMaxStep)
            return true;
    return false;
}

bool Line2D::RefineSampling(double dMaxStep, const Range2D& range)
{
    if (!m_pTable || !HasGapAbove(dMaxStep))
        return false;
    // Knots are inserted in a linked copy, and the table is rewritten at the end only if something
    // changed.
    TableDyna<double> knots;
    knots.LoadFrom(*m_pTable);
    POSITION posFirst = knots.FindLastAtMost(range[0].GetMin() - dMaxStep);
    if (!posFirst)
        posFirst = knots.GetHeadPosition();
    POSITION posLast = knots.FindLastAtMost(range[0].GetMax() + dMaxStep);
    if (!posLast)
        posLast = knots.GetTailPosition();

    // The walk recognises its end by the address of this pair, so insertions must not move
    // existing pairs.
    const DTPair<double>* pWindowEnd = knots.GetAt(posLast);
    bool bAnyChange = false;
    bool bChanged = true;
    for (int nPass = 0; bChanged && nPass < kMaxRefinePasses; ++nPass) {
        bChanged = false;
        // Matches no real parameter, so the first wide gap computes its starting point instead of
        // reusing one.
        double dLastParam = -zUndefined;
        Point2D lastPoint, prevPoint, midPoint;
        POSITION pos = posFirst;
        DTPair<double>* pPrev = knots.GetNext(pos);
        for (POSITION posCur = pos; posCur && pPrev != pWindowEnd; posCur = pos) {
            DTPair<double>* pCur = knots.GetNext(pos);
            const double dGap = pCur->m_key - pPrev->m_key;
            if (dGap > dMaxStep) {
                if (std::fabs(pPrev->m_value - dLastParam) <= zTolerance) {
                    // The previous gap ended at this knot, so its point is already known.
                    prevPoint = lastPoint;
                } else {
                    GetPoint(pPrev->m_value, prevPoint);
                }
                // Where the curve lies outside the range the gap stays; the walk goes on from this knot.
                if (prevPoint.InRange(range)) {
                    GetPoint(pCur->m_value, lastPoint);
                    dLastParam = pCur->m_value;
                    const double m = (pPrev->m_value + pCur->m_value) / 2.0;
                    GetPoint(m, midPoint);
                    const double dFirstPart = prevPoint.Dist(&midPoint);
                    const POSITION posNew = knots.InsertBefore(posCur, pPrev->m_key + dFirstPart, m);
                    // Later keys move by what the detour adds. If a gap from 0 to 10 splits into
                    // parts of 6 and 6, the new knot gets key 6 and the following keys grow by 2,
                    // making the old end 12.
                    knots.ShiftKeysAfter(posNew, dFirstPart + midPoint.Dist(&lastPoint) - dGap);
                    bChanged = true;
                }
            }
            // Goes past the new knot; its two halves are measured in the next pass, up to
            // kMaxRefinePasses.
            pPrev = pCur;
        }
        bAnyChange = bAnyChange || bChanged;
    }
    if (bAnyChange)
        knots.StoreTo(*m_pTable);
    return bAnyChange;
}

}  // namespace ZQ
