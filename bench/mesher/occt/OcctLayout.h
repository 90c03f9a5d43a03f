#pragma once
// Whether the array layout our NCollection_AliasedArray.hxx stand-in declares is the one the installed
// OpenCASCADE libraries were built with: a triangulation is filled inside the library (its exported
// constructor) and read back through the inline accessors compiled here. Benchmarks that use OpenCASCADE skip
// with an error when this fails rather than read garbage.
#include <Poly_Triangulation.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>

namespace bench {

inline bool OcctLayoutMatches()
{
    TColgp_Array1OfPnt nodes(1, 3);
    TColgp_Array1OfPnt2d uv(1, 3);
    for (int i = 1; i <= 3; ++i) {
        nodes.SetValue(i, gp_Pnt(i, 10.0 * i, 100.0 * i));
        uv.SetValue(i, gp_Pnt2d(0.5 * i, 0.25 * i));
    }
    Poly_Array1OfTriangle triangles(1, 1);
    triangles.SetValue(1, Poly_Triangle(1, 2, 3));
    const Handle(Poly_Triangulation) t = new Poly_Triangulation(nodes, uv, triangles);
    if (t->NbNodes() != 3 || !t->HasUVNodes() || !t->IsDoublePrecision())
        return false;
    for (int i = 1; i <= 3; ++i)
        if (!t->Node(i).IsEqual(nodes.Value(i), 0.0) || !t->UVNode(i).IsEqual(uv.Value(i), 0.0))
            return false;
    return true;
}

}  // namespace bench
