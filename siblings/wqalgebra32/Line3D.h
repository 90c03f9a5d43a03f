#pragma once
// The algebra library's 3D free-form line: a curve whose point at a parameter derived classes give, over the 2D
// library's length table (LineFreeForm), so that arc length and parameter convert into each other.
//
// Callers fill the table's parameters (Create, SetParam) and call Init, which measures the curve along them:
// every knot's key becomes the running chord length from the point at the first parameter, and the table is
// resampled to uniform steps and marked ready. GetLength and LengthToParam then work on the table.
#include "generation/Generation.h"

#include "geometry2d/primitives/LineFreeForm.h"
#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class AFX_EXT_CLASS Line3D : public LineFreeForm {
    DECLARE_DYNAMIC(Line3D)
public:
    Line3D() = default;
    Line3D(const Line3D&) = default;
    Line3D& operator=(const Line3D&) = default;
    ~Line3D() override = default;

    // The point at the parameter t; the origin here.
    virtual void GetPoint(double t, SMat& out) const;

    // With a table of parameters: A and B become its first and last parameter, the keys the running chord
    // lengths, and the table is resampled (uniform, ready). Without a table: the chord length from A to B is
    // cached as the length. True.
    bool Init() override;
    // The distance between the points at A and B.
    double GetLinearLength() const override;
};

}  // namespace ZQ
