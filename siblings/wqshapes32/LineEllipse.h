#pragma once
// An ellipse about the origin in the xy plane, held as the 2D library's Ellipse (semi-axis a along x, b along
// y), owned by the line; a line can be made without one. Parameters are the ellipse's angle parameter scaled
// to [0, perimeter].
#include "generation/Generation.h"

#include <memory>

#include "siblings/wqshapes32/Line.h"

namespace ZQ {

class Ellipse;

class AFX_EXT_CLASS LineEllipse : public Line {
    DECLARE_DYNAMIC(LineEllipse)
public:
    // Takes over the ellipse (null: a line without one).
    explicit LineEllipse(Ellipse* pEllipse);
    ~LineEllipse() override;

    int GetClass() const override { return eClassEllipse; }
    // The perimeter (0 without an ellipse).
    double GetLength() const override;
    bool IsClosed() const override { return true; }
    void GetPoint(double t, SMat& out) const override;
    Line* Clone() const override;

    Ellipse* GetEllipse() const { return m_pEllipse.get(); }

private:
    std::unique_ptr<Ellipse> m_pEllipse;
};

}  // namespace ZQ
