/*
 * Measures a 3D curve as the sum of the chords between the points at its table's parameters. The
 * points come from the virtual GetPoint, so a derived class only has to supply that.
 */
#include "generation/Generation.h"

#include "siblings/wqalgebra32/Line3D.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Line3D, LineFreeForm)

void Line3D::GetPoint(double /*t*/, SMat& out) const
{
    out.Set(0.0, 0.0, 0.0);
}

bool Line3D::Init()
{
    if (!m_pTable || m_pTable->GetCount() < 1) {
        m_dLength = GetLinearLength();
        return true;
    }
    Table<double>& table = *m_pTable;
    const int n = table.GetCount();
    m_dA = table.GetValue(0);
    m_dB = table.GetValue(n - 1);
    SMat previous, point;
    GetPoint(m_dA, previous);
    double dLength = 0.0;
    // Keys accumulate from 0: points 3 and then 4 apart give 0, 3 and 7.
    table.SetKey(0, dLength);
    for (int i = 1; i < n; ++i) {
        GetPoint(table.GetValue(i), point);
        dLength += point.Dist(previous);
        table.SetKey(i, dLength);
        previous = point;
    }
    // Must follow the loop, because resampling works on the finished keys.
    table.Resample();
    m_dLength = dLength;
    return true;
}

double Line3D::GetLinearLength() const
{
    SMat a, b;
    GetPoint(m_dA, a);
    GetPoint(m_dB, b);
    return a.Dist(b);
}

}  // namespace ZQ
