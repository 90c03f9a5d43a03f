#pragma once
// OpenCASCADE's incremental mesher on a shape, and the triangles it made: their count and, for a deviation meter,
// each triangle's corners in global coordinates.
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

namespace bench {

// The meter takes Add(double corners[3][3]); without one the triangles are only counted.
template <class Meter>
int MeshOcct(const TopoDS_Shape& shape, double dDeviation, Meter* pMeter)
{
    BRepMesh_IncrementalMesh mesher(shape, dDeviation, false, 0.5, false);
    int nTriangles = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
        TopLoc_Location loc;
        const Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(TopoDS::Face(ex.Current()), loc);
        if (t.IsNull())
            continue;
        nTriangles += t->NbTriangles();
        if (!pMeter)
            continue;
        const gp_Trsf trsf = loc.Transformation();
        for (int i = 1; i <= t->NbTriangles(); ++i) {
            int n[3];
            t->Triangle(i).Get(n[0], n[1], n[2]);
            double p[3][3];
            for (int k = 0; k < 3; ++k) {
                const gp_Pnt q = t->Node(n[k]).Transformed(trsf);
                p[k][0] = q.X();
                p[k][1] = q.Y();
                p[k][2] = q.Z();
            }
            pMeter->Add(p);
        }
    }
    return nTriangles;
}

}  // namespace bench
