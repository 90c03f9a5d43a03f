#pragma once
// A triangle of a mesh: three corner vertices and, per corner, the normal slot of the vertex that the corner
// uses (0 unless set). The corners run counter-clockwise seen from the side the triangle faces.
//
// A triangle does not hold its vertices: the meshes that list it list its vertices too and keep them alive.
// Triangles are reference counted by the meshes that list them (a triangle can be listed by several meshes at
// once, see Mesh::MergeTo); one that no mesh lists belongs to whoever made it.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"
#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class Vertex;

class AFX_EXT_CLASS Simplex {
public:
    Simplex(Vertex* a, Vertex* b, Vertex* c);
    // Same corners and slots, no references.
    Simplex(const Simplex& other);
    Simplex& operator=(const Simplex&) = delete;
    ~Simplex() = default;

    ULONG AddRef() { return ++m_nRefCount; }
    // At 0 the triangle deletes itself.
    ULONG Release();
    ULONG GetRefCount() const { return m_nRefCount; }

    // Corner i (0, 1, 2); no bounds test.
    Vertex* GetVertex(int i) const { return m_pVertex[i]; }
    Vertex* operator[](int i) const { return m_pVertex[i]; }
    void SetVertex(int i, Vertex* v) { m_pVertex[i] = v; }
    bool HasVertex(const Vertex* v) const;
    // The corner that holds v, -1 when none.
    int FindVertex(const Vertex* v) const;

    int GetNormalIndex(int nCorner) const { return m_nNormalIndex[nCorner]; }
    void SetNormalIndex(int nCorner, int nSlot) { m_nNormalIndex[nCorner] = nSlot; }
    // The three corners' slots from a three-byte array (spelled as the callers spell it).
    void SetNormalIndecies(const unsigned char* pSlots);
    // The normal the corner uses: the corner vertex's normal in the corner's slot; false when it has none.
    bool GetCornerNormal(int nCorner, SMat& out) const;

    // The unit normal of the triangle's plane by the right-hand rule over its corners; false for a degenerate
    // triangle (zero area within the tolerance).
    bool GetNormal(SMat& out) const;
    // Half the length of (b - a) x (c - a).
    double GetArea() const;
    // Exchanges corners 1 and 2 with their slots: the triangle faces the other way.
    void Reverse();

private:
    Vertex* m_pVertex[3];
    int m_nNormalIndex[3] = {0, 0, 0};
    ULONG m_nRefCount = 0;
};

}  // namespace ZQ
