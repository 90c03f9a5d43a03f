#pragma once
// A triangle mesh: a list of vertices and a list of triangles (Simplex), both MFC pointer lists, so that a
// position taken in either list stays valid while other entries come and go.
//
// Ownership. The mesh is reference counted (RefObj): a mesh from `new Mesh` comes with no reference and gets
// its holder's with AddRef; `new Mesh(1)` comes with its creator's reference. A mesh embedded in another
// object or on the stack is never released.
// Every list entry holds one reference on what it lists: a vertex listed by AddVertex(v, true) or by a
// triangle gets a reference of the mesh's own, one listed by AddVertex(v, false) hands the caller's reference
// to the mesh; CreateTempVertex makes a vertex whose only reference is the mesh's. Emptying a list gives the
// references back, so that an object lives while any mesh lists it and dies with the last one. A vertex is
// listed once per mesh. Adding a triangle lists its corners when they are not listed yet.
// Vertex arrays handed over with AddToCleanupList (arrays of `new Vertex[n]`) are freed by the mesh when it is
// destroyed or emptied with the clean-up flag; a mesh that takes this mesh's content by MergeTo shares those
// arrays and keeps them alive as long as it needs them; an array can also be shared with holders outside the
// meshes (an edge cell and the meshes that list its points). References do not keep an array member alive: a
// member of an array the mesh does not share must stay until the mesh has forgotten it.
//
// Moving content. MergeTo lists this mesh's vertices and triangles in the target after the target's own; this
// mesh keeps its content, so that a mesh built once (a cell's) can be merged again into a fresh output. A caller
// that moves content empties the source afterwards. Move triangles between meshes with MergeTo: splicing the
// lists by hand would bypass the references the lists hold.
//
// Modification notices (OnModified) are kept as the last context told and a count, for the holders that refresh
// what they derived from the mesh.
//
// Texture mesh. GetTexMesh(true) makes the mesh's own Mesh2Df on first demand: its vertex row i is the texture
// coordinate of the i-th listed vertex, as whoever fills it keeps them; the mesh frees it with itself.
//
// Not offered: the prism range (MeshAlgorBase), whose algorithm no caller states.
#include "generation/Generation.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/afx/collections/CPtrList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "siblings/wqcore32/RefObj.h"
#include "siblings/wqmeshlib32/MeshModsContext.h"
#include "siblings/wqmeshlib32/VertexFormat.h"

namespace ZQ {

class Box;
class Frame;
class Mesh2Df;
class MeshEdged;
class ObjectContext;
class Plane;
class Simplex;
class Vertex;

using VertexList = CTypedPtrList<CPtrList, Vertex*>;
using SimplexList = CTypedPtrList<CPtrList, Simplex*>;

class AFX_EXT_CLASS Mesh : public RefObj {
    DECLARE_DYNAMIC(Mesh)
public:
    // How long (ms) an automatic update may take in full (0) and in medium (1) detail; hosts tune them.
    static DWORD m_dwTicksAutoModsLimit[2];
    // What Clear empties; the all-ones mask empties everything.
    enum EClear : DWORD {
        eClearSimplices = 0x1,
        eClearVertices = 0x2,
        eClearCleanup = 0x4,
        eClearState = 0x8,  // sampling distance, colour flag, outer unknown
        eClearAll = 0xFFFFFFFF,
    };

    // Empty, no reference.
    Mesh();
    // Empty, with nRefCount references (1: the creator's). A bool converts: Mesh(true) is Mesh(1).
    explicit Mesh(int nRefCount);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    // Gives back every reference and frees the clean-up arrays (its share of them).
    ~Mesh() override;

    // --- Identity ---

    // While an outer unknown is attached, interface queries go to it (the mesh is part of that object); the
    // mesh keeps its own count. bAggregated is recorded only.
    void AttachOuterUnknown(IUnknown* pOuter, bool bAggregated);
    IUnknown* GetOuterUnknown() const { return m_pOuter; }
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // --- Lists ---

    const VertexList& GetVertexList() const { return m_vertices; }
    const SimplexList& GetSimplexList() const { return m_simplices; }
    int GetVertexCount() const { return static_cast<int>(m_vertices.GetCount()); }
    int GetSimplexCount() const { return static_cast<int>(m_simplices.GetCount()); }
    bool HasSimplices() const { return !m_simplices.IsEmpty(); }
    // No triangles and no vertices.
    bool IsEmpty() const { return m_simplices.IsEmpty() && m_vertices.IsEmpty(); }
    bool HasVertex(const Vertex* v) const { return m_vertexIndex.count(v) != 0; }
    // The vertex's position in the vertex list, null when it is not listed.
    POSITION FindVertex(const Vertex* v) const;

    // Lists v once; with bAddRef the mesh takes a reference of its own, without it takes over the caller's
    // (given back at once when v was listed already). Answers v's position; null for null.
    POSITION AddVertex(Vertex* v, bool bAddRef);
    // A new vertex (at the origin, or at x, y, z) owned and listed by the mesh.
    Vertex* CreateTempVertex();
    Vertex* CreateTempVertex(double x, double y, double z);
    // Appends the triangle, taking a reference on it; its corners are listed when they are not. A null
    // triangle, or one with a null corner, raises the invalid-argument exception.
    POSITION AddSimplex(Simplex* s);
    // A new triangle (a, b, c) whose corners use the slots pSlots[0 .. 2] (all 0 when null).
    Simplex* AddTriangle(Vertex* a, Vertex* b, Vertex* c, const unsigned char* pSlots = nullptr);
    // Takes over an array of vertices made with new Vertex[n]: freed (delete[]) when the mesh is destroyed or
    // emptied with the clean-up flag. Null: nothing.
    void AddToCleanupList(Vertex* pArray);
    // Shares an array with its other holders: it is freed when the last of them lets it go. Null, or an array
    // the mesh shares already: nothing.
    void AddToCleanupList(std::shared_ptr<Vertex[]> pArray);
    int GetCleanupCount() const { return static_cast<int>(m_cleanup.size()); }

    // --- Emptying ---

    // Always empties the triangle list. bVertices: also the vertex list (so with (true, true) the mesh holds
    // nothing). bFree: also the clean-up arrays; the listed vertices that are array members, and the triangles
    // on them, leave the lists with them.
    void RemoveAll(bool bVertices, bool bFree);
    // Empties the building lists, triangles and vertices; the clean-up arrays stay.
    void ClearLists();
    // Empties what the mask names (EClear); freeing the clean-up arrays takes the array members and the
    // triangles on them out of the lists as RemoveAll does.
    void Clear(DWORD nMask);

    // --- Merging and copying ---

    // The target lists this mesh's vertices and triangles after its own (taking references) and shares its
    // clean-up arrays; this mesh keeps its content. Merging a mesh into itself does nothing.
    void MergeTo(Mesh& target);
    // other.MergeTo(*this).
    void Merge(Mesh& other);
    // Appends a copy of the source: a new vertex for every vertex of the source (position, parameter, rank,
    // normals), a new triangle for every triangle (same slots) on the copies. The further arguments select
    // variants that no caller asks for: they are all false or null, and only that form is served. Null or
    // this mesh itself: nothing.
    void MergeReplica(const Mesh* pSource, bool bOption1 = false, bool bOption2 = false, bool bOption3 = false,
                      const void* pOption1 = nullptr, const void* pOption2 = nullptr, const void* pOption3 = nullptr,
                      bool bOption4 = false);
    // A new mesh with one reference for the caller, holding a copy (MergeReplica) of this one. The arguments
    // are variants no caller asks for (false, false, false, null).
    Mesh* Clone(bool bOption1 = false, bool bOption2 = false, bool bOption3 = false,
                const void* pOption = nullptr) const;
    // Appends the source's triangles from `from` (null: its head) to `to` (null: its tail), both included:
    // shared (the same triangles, with references) or, without bShare, copied with one new vertex per source
    // vertex they use.
    void Copy2(const Mesh& source, bool bShare, POSITION from, POSITION to);

    // --- Geometry ---

    // Every listed vertex's position moved from local to global coordinates of the frame (ToGlobal) or back,
    // its normals turned alike and normalised.
    void ToGlobal(const Frame& frame);
    void ToLocal(const Frame& frame);
    // Exchanges coordinates a and b (0, 1, 2) of every listed vertex's position and normals.
    void SwapCoords(int a, int b);
    // Reverses every normal of every listed vertex.
    void FlipNormals();
    // Reverses every triangle (Simplex::Reverse).
    void SwapOrientation();
    // Removes what lies behind the plane (on the side opposite its normal): triangles wholly behind are
    // dropped, triangles that cross it are cut at it, with new vertices on the plane whose position, parameter
    // and normals are interpolated along the cut edges. The further arguments are variants no caller asks for.
    void Clip(const Plane& plane, const void* pOption = nullptr, bool bOption = false);
    // The box of the listed vertices.
    void GetBox(Box& box) const;

    // The sampling distance the mesh was made with (0 until set).
    void SetSampler(double d) { m_dSampler = d; }
    double GetSampler() const { return m_dSampler; }
    // The mean edge length of the triangles (each edge of each triangle counted); 0 without triangles. The
    // arguments are variants no caller asks for.
    double CalcSampler(bool bOption1 = false, bool bOption2 = false) const;
    // After merging: bVertices drops the listed vertices that no triangle uses; bSampler makes the sampling
    // distance the mean edge length when it is not set.
    void UpdateState(bool bVertices, bool bSampler);

    // The vertex format of the mesh and its colour flag (vertex colours shown).
    VertexFormat& GetVertexFormat() { return m_format; }
    const VertexFormat& GetVertexFormat() const { return m_format; }
    bool IsColorFlag() const { return m_bColor; }
    void SetColorFlag(bool bColor) { m_bColor = bColor; }

    // The edged extension while one is attached (MeshEdged attaches and detaches itself).
    MeshEdged* GetEx() const { return m_pEx; }
    void SetEx(MeshEdged* pEx) { m_pEx = pEx; }

    // Answers the object-context parameters that concern a mesh: eParamCount adds the vertex count,
    // eParamAnyMesh sets the count to 1 when there are vertices, eParamPointsNormals appends one record per
    // listed vertex (its position and its normal in slot 0). Others: nothing.
    void GetContext(ObjectContext& ctx) const;

    // The texture mesh; with bCreate and none, an empty one is made and kept. Null otherwise.
    Mesh2Df* GetTexMesh(bool bCreate);

    // --- Modification notices ---

    // The geometry the mesh was made from changed: the context is copied (null: a change without details, the
    // last context is forgotten).
    void OnModified(const MeshModsContext* pContext);
    int GetModsCount() const { return m_nMods; }
    // The last context told; null when none, or when the last notice came without one.
    const MeshModsContext* GetLastMods() const { return m_bHasMods ? &m_lastMods : nullptr; }

private:
    // Gives back the triangle list's references.
    void ReleaseSimplices();
    void ReleaseVertices();
    void FreeCleanup();
    // The listed vertices transformed by f (points) and g (normals).
    template <class F, class G>
    void TransformVertices(F f, G g);

    VertexList m_vertices;
    SimplexList m_simplices;
    std::unordered_map<const Vertex*, POSITION> m_vertexIndex;
    std::vector<std::shared_ptr<Vertex[]>> m_cleanup;
    IUnknown* m_pOuter = nullptr;
    bool m_bAggregated = false;
    double m_dSampler = 0.0;
    bool m_bColor = false;
    VertexFormat m_format;
    MeshEdged* m_pEx = nullptr;
    std::unique_ptr<Mesh2Df> m_pTexMesh;
    MeshModsContext m_lastMods;
    bool m_bHasMods = false;
    int m_nMods = 0;
};

}  // namespace ZQ
