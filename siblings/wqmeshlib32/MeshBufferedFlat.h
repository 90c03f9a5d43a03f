#pragma once
// A drawable copy of a mesh in the 2D library's row buffers: one vertex row per pair (vertex, normal slot) that
// a triangle corner uses, holding the position and that slot's normal as six floats, followed by the vertex's
// parameter point (two floats) when the copy is made for a texture; one simplex row per triangle. A vertex
// whose corners use two slots (a crease) thus gets two rows, so that each side of the crease is shaded with
// its own normal.
//
// Mirror plane. With a plane, positions and normals are mirrored in it and every triangle is reversed, so that
// a mesh built for left-handed axes is drawn in right-handed ones and still faces the way it did.
#include "generation/Generation.h"

#include "geometry2d/scene/MeshBufferedBase.h"

namespace ZQ {

class Mesh;
class Plane;

class AFX_EXT_CLASS MeshBufferedFlat : public MeshBufferedBase {
public:
    // Floats per vertex row without and with texture coordinates.
    static constexpr UINT kFloatsPlain = 6;
    static constexpr UINT kFloatsTextured = 8;

    MeshBufferedFlat();

    // Replaces the buffers by a copy of the mesh's triangles (see above); a null mesh leaves them empty. False
    // when there was nothing to copy.
    bool Copy(const Mesh* pMesh, bool bTexture, const Plane* pMirror);
    using MeshBufferedBase::Copy;

    // The rows carry texture coordinates.
    bool IsTextured() const { return m_bufVertex.GetRowSize() == kFloatsTextured * sizeof(float); }
    // Position, normal and texture coordinates of row i; null for a row that does not exist (or, for the
    // texture coordinates, in a copy without them).
    const float* GetPosition(unsigned long i) const { return GetVertexData(i); }
    const float* GetNormal(unsigned long i) const;
    const float* GetTexCoord(unsigned long i) const;
};

}  // namespace ZQ
