#pragma once
// Hands each triangle of one of our meshes to a deviation meter, as its corners' coordinates.
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace bench {

// The meter takes Add(double corners[3][3]).
template <class Meter>
void MeterTriangles(const ZQ::Mesh& mesh, Meter& meter)
{
    for (POSITION pos = mesh.GetSimplexList().GetHeadPosition(); pos;) {
        const ZQ::Simplex* s = mesh.GetSimplexList().GetNext(pos);
        double p[3][3];
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k)
                p[i][k] = s->GetVertex(i)->Get(k);
        meter.Add(p);
    }
}

}  // namespace bench
