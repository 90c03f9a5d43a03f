/*
 * Turns a mesh about the z axis through a rotation frame built from the current angle.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/SymmetryDg.h"

#include <cmath>

#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqmeshlib32/Mesh.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SymmetryDg, CObject)

void SymmetryDg::ApplyToMesh(Mesh& mesh) const
{
    const double c = std::cos(m_dAngle), s = std::sin(m_dAngle);
    // At 90 degrees the x axis maps to y and y to -x.
    const Frame turn(SMat(), SMat(c, s, 0.0), SMat(-s, c, 0.0), SMat(0.0, 0.0, 1.0));
    mesh.ToGlobal(turn);
}

}  // namespace ZQ
