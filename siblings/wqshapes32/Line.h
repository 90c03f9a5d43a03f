#pragma once
// The shapes library's curve of 3D space, as the pipe and the curve samplers read it: a point and a tangent at
// every parameter, a length, a parameter range and a class code. Parameters run over the curve's arc length,
// from 0 to GetNormalisedStripLength(), which for the curves here equals the length.
//
// Samplers tell the kinds apart by their exact run-time class; the class code (GetClass) and the geometry type
// (GetGeomType) are the coarser views that the pipe and the deviation rules use.
#include "generation/Generation.h"

#include <vector>

#include "platform/afx/CObject.h"
#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class Circle;
class RangeR1;

class AFX_EXT_CLASS Line : public CObject {
    DECLARE_DYNAMIC(Line)
public:
    enum EClass : int {
        eClassGeneric = 0,
        eClassStraight = 1,
        eClassPolyline = 2,
        eClassInfinite = 3,
        eClassCircle = 4,
        eClassEllipse = 5,
        eClassSampled = 6,
        eClassArcSpline = 7,
    };
    // The geometry type: a table of points, a straight segment (whose length the pipe reads directly), or any
    // other curve (read through its normalised strip length).
    enum EGeomType : int {
        eGeomTable = 0,
        eGeomStraight = 1,
        eGeomCurve = 2,
    };

    Line() = default;
    ~Line() override = default;

    virtual int GetClass() const { return eClassGeneric; }
    virtual int GetGeomType() const { return eGeomCurve; }
    // Set for lines made of a point table (SampledLine and its derivatives).
    bool IsTable() const { return m_bTable; }
    // Prepares the curve for evaluation; true.
    virtual bool Init() { return true; }

    virtual double GetLength() const = 0;
    virtual double GetNormalisedStripLength() const { return GetLength(); }
    // [0, GetNormalisedStripLength()].
    virtual void GetParameterRange(RangeR1& range) const;
    virtual bool IsClosed() const { return false; }
    // The point at the parameter (clamped into the range).
    virtual void GetPoint(double t, SMat& out) const = 0;
    // The unit tangent at the parameter; false when the curve has no direction there.
    virtual bool GetTangent(double t, SMat& out) const;
    // Places the circle across the curve at t: centre on the curve, axis along the tangent (the radius stays);
    // false, the circle unchanged, where there is no tangent.
    bool GetTangent(double t, Circle& circle) const;
    // Parameters the curve proposes for a sampling at the step; the count (0: no proposal, the caller spaces
    // its samples evenly).
    virtual int GetSamplingArray(double dStep, std::vector<double>& params) const;
    // The size of the curve that relative tolerances scale with: the diagonal of its box.
    virtual double GetCharacteristicSize() const;

    // A new copy (the caller's).
    virtual Line* Clone() const = 0;
    // A new line (the caller's) that runs over the parameter range of this one, re-parametrised from 0; null
    // for an empty range.
    virtual Line* CreatePiece(const RangeR1& range) const;

protected:
    bool m_bTable = false;
};

}  // namespace ZQ
