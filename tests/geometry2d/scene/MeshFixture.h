#pragma once
// The mesh both generations' XML forms are checked on: the square (0,0) (2.5,0) (2.5,0.1) (0,-1.25) of two faces
// in 16-bit rows.
#include "generation/Generation.h"

#include "geometry2d/scene/Mesh2Df.h"

namespace ZQ::test {

inline Mesh2Df FixtureMesh()
{
    Mesh2Df mesh;
    mesh.CreateVertexBuffer(4);
    mesh.SetVertex(0, 0.0f, 0.0f);
    mesh.SetVertex(1, 2.5f, 0.0f);
    mesh.SetVertex(2, 2.5f, 0.1f);
    mesh.SetVertex(3, 0.0f, -1.25f);
    mesh.CreateSimplexBufferAuto(2);
    mesh.SetSimplex(0, 0, 1, 2);
    mesh.SetSimplex(1, 0, 2, 3);
    return mesh;
}

}  // namespace ZQ::test
