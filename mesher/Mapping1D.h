#pragma once
// The curves along which an edge cell's points lie: a longitudinal curve of a swept surface (CMapping1DAxi) or a
// cross-section line at an axis position (CMapping1DCross). Map writes count points for parameters evenly
// spaced over [0, 1] (t = i / (count - 1); a single point at t = 0), three doubles per point.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class LnPoint;
class MLine;

class AFX_EXT_CLASS CMapping1D {
public:
    CMapping1D() = default;
    CMapping1D(const CMapping1D&) = delete;
    CMapping1D& operator=(const CMapping1D&) = delete;
    virtual ~CMapping1D() = default;

    // Writes nothing here.
    virtual void Map(int nCount, double* pOut) const;

protected:
    static double ParamOf(int i, int nCount) { return nCount > 1 ? static_cast<double>(i) / (nCount - 1) : 0.0; }
};

class AFX_EXT_CLASS CMapping1DAxi : public CMapping1D {
public:
    // The curve is not owned.
    explicit CMapping1DAxi(const LnPoint* pCurve) : m_pCurve(pCurve) {}
    void Map(int nCount, double* pOut) const override;

private:
    const LnPoint* m_pCurve;
};

class AFX_EXT_CLASS CMapping1DCross : public CMapping1D {
public:
    // Takes over the line (deleted with the mapping); z is the section's axis position.
    CMapping1DCross(MLine* pLine, double z) : m_pLine(pLine), m_dZ(z) {}
    ~CMapping1DCross() override;
    void Map(int nCount, double* pOut) const override;

private:
    MLine* m_pLine;
    double m_dZ;
};

}  // namespace ZQ
