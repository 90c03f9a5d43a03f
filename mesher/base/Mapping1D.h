#pragma once
// The curves along which an edge cell's points lie: a longitudinal curve of a swept surface (CMapping1DAxi) or a
// cross-section line at an axis position (CMapping1DCross). Map writes count points for parameters evenly
// spaced over [0, 1] (t = i / (count - 1); a single point at t = 0), three doubles per point.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class LnPoint;
class MLine;
class Point2D;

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

// The cross line's end points are shared between the cross lines of neighbouring profile lines (one line's end
// point is the next one's start point). Each point has one owner, the mapping whose line created it: it is
// deleted with that mapping or by DeleteEnd there; a mapping that only shares a point forgets it.
class AFX_EXT_CLASS CMapping1DCross : public CMapping1D {
public:
    // Takes over the line (deleted with the mapping) and the ends it holds at this moment; z is the section's
    // axis position.
    CMapping1DCross(MLine* pLine, double z);
    ~CMapping1DCross() override;
    void Map(int nCount, double* pOut) const override;

    MLine* GetLine() const { return m_pLine; }
    double GetBase() const { return m_dZ; }
    void SetBase(double z) { m_dZ = z; }
    // The line has been fitted to its patch.
    bool IsValid() const { return m_bValid; }
    void SetValid(bool b) { m_bValid = b; }
    // The line's start (end) point becomes p, shared with the mapping that owns it; an own point it held is
    // deleted.
    void ShareEnd(bool bAtStart, Point2D* p);
    // The start (end) point leaves the line: deleted when this mapping owns it, forgotten otherwise.
    void DeleteEnd(bool bAtStart);
    bool OwnsEnd(bool bAtStart) const { return m_bOwn[bAtStart ? 0 : 1]; }

private:
    MLine* m_pLine;
    double m_dZ;
    bool m_bValid = false;
    bool m_bOwn[2] = {false, false};
};

}  // namespace ZQ
