#pragma once
// An infinite straight line, given by a ray (its origin and direction); parameters run from the origin.
#include "generation/Generation.h"

#include "siblings/wqalgebra32/Ray.h"
#include "siblings/wqshapes32/Line.h"

namespace ZQ {

class AFX_EXT_CLASS LineInfinite : public Line {
    DECLARE_DYNAMIC(LineInfinite)
public:
    explicit LineInfinite(const Ray& ray) : m_ray(ray) {}

    int GetClass() const override { return eClassInfinite; }
    int GetGeomType() const override { return eGeomStraight; }
    // Unlimited.
    double GetLength() const override;
    void GetPoint(double t, SMat& out) const override { m_ray.GetPoint(t, out); }
    bool GetTangent(double, SMat& out) const override;
    using Line::GetTangent;
    double GetCharacteristicSize() const override { return 1.0; }
    Line* Clone() const override { return new LineInfinite(m_ray); }

    const Ray& GetRay() const { return m_ray; }

private:
    Ray m_ray;
};

}  // namespace ZQ
