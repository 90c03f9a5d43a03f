#pragma once
// Patches and a one-cell set-up for the tests of the quad cells and their front: patches given by a formula of
// (u, v), with an axis so that the link's base range spans the patch's z, and a quad cell taken through the
// build passes of the cell matrix.
#include <cmath>
#include <functional>
#include <memory>

#include "mesher/base/CellQuad.h"
#include "mesher/base/MeshEdge.h"
#include "mesher/base/MeshingContext.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/LnLine.h"

namespace ZQ::test {

class FormulaPatch : public LnLine {
public:
    FormulaPatch(std::function<SMat(double, double)> f, double z0, double z1)
        : m_f(std::move(f)), m_axis(std::vector<double>{z0, z1})
    {
        m_axis.SetResolution(0.05);
        if (z1 > z0)
            AttachAxiBase(&m_axis);
        SetBaseLink(0);
    }
    static std::unique_ptr<FormulaPatch> Make(std::function<SMat(double, double)> f)
    {
        return std::make_unique<FormulaPatch>(std::move(f), 0.0, 0.0);
    }
    void GetPointAt(double u, double v, SMat& out) const override { out = m_f(u, v); }
    using LnLine::GetPointAt;

protected:
    // Derivatives by differences of the formula, not of the (absent) longitudinal curves.
    bool IsStraightSection() const override { return false; }

private:
    std::function<SMat(double, double)> m_f;
    AxiBase m_axis;
};

// The rectangle [0, w] x [0, h] of the plane z = 0: u along x, v along y (normal -z). With an axis its link
// spans [0, w] (room for a localisation grid); without one it has no axial length.
inline std::unique_ptr<FormulaPatch> FlatPatch(double w, double h, bool bAxis = true)
{
    return std::make_unique<FormulaPatch>([w, h](double u, double v) { return SMat(u * w, v * h, 0.0); }, 0.0,
                                          bAxis ? w : 0.0);
}

// A piece of cylinder of radius r about z: u along z over [0, len], v turning by the angle (outward normal).
inline std::unique_ptr<FormulaPatch> CylinderPatch(double r, double dAngle, double len)
{
    return std::make_unique<FormulaPatch>(
        [r, dAngle, len](double u, double v) {
            return SMat(r * std::cos(v * dAngle), r * std::sin(v * dAngle), u * len);
        },
        0.0, len);
}

// One quad cell on the patch, built as the cell matrix builds its cells.
struct QuadSetup {
    explicit QuadSetup(LnLine* pPatch, double dStep, double dEntitySize, int nSimplPDim = 7)
    {
        ctx.m_dResolution = dStep;
        ctx.m_nSimplPDim = nSimplPDim;
        cell.SetPatch(pPatch);
        cell.CreateTopologicalAttrib(false);
        cell.UpdateSingularity();
        cell.UpdateDiffAttributes();
        cell.SetEntitySize(dEntitySize, &ctx);
    }
    void Mesh() { cell.UpdateMetricAttrib(2, &ctx); }

    MeshingContext ctx;
    CellQuad cell;
};

}  // namespace ZQ::test
