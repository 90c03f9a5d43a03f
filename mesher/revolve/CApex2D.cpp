/*
 * Stores connector normals as given, without normalising; any nonzero index writes normal 1.
 */
#include "generation/Generation.h"

#include "mesher/revolve/CApex2D.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CApex2D, Elemt)

void CApex2D::SetNormal(int i, double x, double y)
{
    double* n = i == 0 ? m_normal0 : m_normal1;
    n[0] = x;
    n[1] = y;
}

}  // namespace ZQ
