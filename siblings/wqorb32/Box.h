#pragma once
// An axis-aligned box of 3D space, empty until a point is included.
#include "generation/Generation.h"

#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class AFX_EXT_CLASS Box {
public:
    // Empty.
    Box() = default;
    Box(const SMat& a, const SMat& b);

    bool IsEmpty() const { return m_bEmpty; }
    void SetEmpty();
    // Grows to hold the point.
    void Include(const SMat& p);
    void Include(double x, double y, double z) { Include(SMat(x, y, z)); }
    void Include(const Box& other);

    // The corners; meaningless while empty.
    const SMat& GetMin() const { return m_min; }
    const SMat& GetMax() const { return m_max; }
    // The extent along axis i; 0 for an empty box.
    double GetDimension(int i) const;
    // The largest extent; 0 for an empty box.
    double GetMaxDimension() const;
    // The length of the diagonal; 0 for an empty box.
    double GetDiagonal() const;
    SMat GetCenter() const { return (m_min + m_max) * 0.5; }
    // Inside or on the boundary, within dTol.
    bool In(const SMat& p, double dTol = zTolerance) const;

private:
    bool m_bEmpty = true;
    SMat m_min;
    SMat m_max;
};

}  // namespace ZQ
