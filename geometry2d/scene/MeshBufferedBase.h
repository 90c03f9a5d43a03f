#pragma once
// A triangle mesh stored compactly in two row buffers: one row per vertex (row size 8, two floats, unless a
// derived class sets another) and one row of three vertex indexes per triangle (simplex), 16-bit (row size 6)
// or 32-bit (row size 12). The base of the mesh library's buffered meshes and of Mesh2Df. No virtual
// operations: the classes are exported whole and laid out as they are.
//
// Index width. Readers take the width from the simplex rows (IsShortIndex). The intended invariant is that the
// rows are 16-bit exactly when there are fewer than 65536 vertices (CreateSimplexBufferAuto); the writers
// (SetSimplex, SetVertexRef, ShiftIndecies, RemoveUnusedVerticies) also write with the width of the rows, so
// that a buffer made with another width is never written past its rows, and an index that does not fit 16-bit
// rows widens them to 32 bits first. Merge and RemoveUnusedVerticies keep the invariant across the 65,535-
// vertex boundary: a merge that carries the vertex count past it widens the rows, a removal that brings it back
// below narrows them.
//
// Copies. Copy takes both buffers and the expanded byte. Copy construction and assignment copy every field as
// a value of its own (the buffers and the vertex-to-texel map are never shared between two meshes).
//
// XML form (PersistXML), children of the context's current element: "BV" holds the vertex buffer (BufferBase's
// form, rows as floats), "BS" the simplex buffer with its indexes always written as 32-bit rows (the unsigned
// form); loading narrows them to 16-bit rows when there are at most 65535 vertices. A stored mesh whose indexes
// do not all name a vertex, whose vertex rows have another size than this mesh's, or whose buffers do not
// read, is refused as a whole and the mesh stays as it was.
#include <map>
#include <memory>

#include "generation/Generation.h"

#include "platform/afx/collections/CMapPtrToPtr.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/BufferBase.h"

namespace ZQ {

class PCExBase;

class AFX_EXT_CLASS MeshBufferedBase {
public:
    static constexpr UINT kVertexRowSize = 8;
    static constexpr UINT kShortRowSize = 6;
    static constexpr UINT kLongRowSize = 12;
    // The largest vertex count (and index + 1) that 16-bit rows serve.
    static constexpr DWORD kMaxShortCount = 65535;
    // What GetVertexIndexFromMap answers for an unknown key.
    static constexpr DWORD kNoIndex = 0xFFFFFFFF;
    static constexpr LPCSTR kXmlVertices = "BV";
    static constexpr LPCSTR kXmlSimplexes = "BS";
#if ZQ_LEGACY
    // The legacy form holds both buffers in this element, the face rows stored as they are (see
    // geometry2d_legacy/MeshXml.cpp).
    static constexpr LPCSTR kXmlMesh = "Ms2";
#endif

#if ZQ_LEGACY
    // The framework's map, the texel index held in the value pointer.
    using VtxToTexelMap = CMapPtrToPtr;
#else
    using VtxToTexelMap = std::map<void*, DWORD>;
#endif

    MeshBufferedBase();
    MeshBufferedBase(const MeshBufferedBase& other);
    MeshBufferedBase& operator=(const MeshBufferedBase& other);
    ~MeshBufferedBase();
#if ZQ_LEGACY
    // From the current generation's mesh: both buffers and the flag byte; the word after it is 0 and there is
    // no vertex-to-texel map.
    explicit MeshBufferedBase(const ZqMeshBufferedBase& current);
    // Both buffers into the current mesh, whose flag byte and word become 0.
    void CopyTo(ZqMeshBufferedBase& current) const;
#endif

    // Both buffers and the expanded byte; the map is not taken.
    void Copy(const MeshBufferedBase& other);
    // The map deleted; both buffers emptied and their storage given back. Legacy: the map stays.
    void Clear();
#if ZQ_LEGACY
    // The vertex rows of the given size, n of them, all zero.
    void CreateVertexBufferBase(UINT nRowSize, unsigned long n)
    {
        m_bufVertex.SetRowSize(nRowSize);
        m_bufVertex.Allocate(static_cast<DWORD>(n));
    }
#endif
    // Both row counts 0 (the storage stays).
    void RemoveAll();
    void RemoveAllSimplexes() { m_bufSimplex.SetCount(0); }
    void RemoveSimplex(unsigned i) { m_bufSimplex.RemoveRow(i); }
    // One row per entry, in list order, each holding the row-size bytes the entry points to.
    void AddVerticies(CPtrList& list);
    void AddSimplexes(CPtrList& list);

    // n 32-bit rows (all indexes 0).
    void CreateSimplexBuffer(unsigned long n) { CreateSimplexBuffer(false, n); }
    // n rows of 16-bit (shortIndex) or 32-bit indexes.
    void CreateSimplexBuffer(bool bShortIndex, unsigned long n);
    // 16-bit rows when the vertex count is below 65536.
    void CreateSimplexBufferAuto(unsigned long n) { CreateSimplexBuffer(IsVertexShortIndex(), n); }

    DWORD GetVertexCount() const { return m_bufVertex.GetCount(); }
    DWORD GetSimplexCount() const { return m_bufSimplex.GetCount(); }
    // No simplexes.
    bool IsEmpty() const { return m_bufSimplex.IsEmpty(); }
    bool IsInRange(unsigned long i) const { return m_bufSimplex.IsInRange(i); }
    bool IsInRangeVtx(unsigned long i) const { return m_bufVertex.IsInRange(i); }

    // The simplex rows are 16-bit.
    bool IsShortIndex() const { return m_bufSimplex.GetRowSize() < kLongRowSize; }
    // Bytes per index of the simplex rows: 2 or 4.
    UINT GetIndexSize() const { return m_bufSimplex.GetRowSize() / 3; }
    // The vertex count allows 16-bit indexes (at most 65535), and the width that asks for.
    bool IsVertexShortIndex() const { return GetVertexCount() <= kMaxShortCount; }
    UINT GetVertexIdxSize() const { return IsVertexShortIndex() ? 2 : 4; }
    bool IsSimplexShortIndex() const { return GetSimplexCount() <= kMaxShortCount; }
    UINT GetSimplexIdxSize() const { return IsSimplexShortIndex() ? 2 : 4; }

    // Corner 0, 1 or 2 of the simplex, read with the width of the rows (or the given width, within the row);
    // 0 when the simplex or the corner does not exist.
    DWORD GetVertexIndex(unsigned nSimplex, unsigned char nCorner) const;
    DWORD GetVertexIndex(unsigned nSimplex, unsigned char nCorner, bool bShortIndex) const;
    // The three corners' indexes (0 for a simplex that does not exist).
    void GetSimplexIndecies(unsigned nSimplex, unsigned aIndexes[3]) const;
    // The first simplex row; null without simplexes.
    BYTE* GetSimplexIndexData() { return m_bufSimplex.GetData(); }
    const BYTE* GetSimplexIndexData() const { return m_bufSimplex.GetData(); }
    // The vertex row; null for a row that does not exist.
    float* GetVertexData(unsigned long nVertex) { return reinterpret_cast<float*>(m_bufVertex.GetRow(nVertex)); }
    const float* GetVertexData(unsigned long nVertex) const
    {
        return reinterpret_cast<const float*>(m_bufVertex.GetRow(nVertex));
    }
    BYTE* GetVertexDataByte(unsigned long nVertex) { return m_bufVertex.GetRow(nVertex); }
    // The row of the corner's vertex; null when the simplex or the vertex does not exist.
    float* GetVertexData(unsigned nSimplex, unsigned char nCorner);

    // The three indexes written; nothing for a simplex that does not exist.
    void SetSimplex(unsigned nSimplex, unsigned long a, unsigned long b, unsigned long c);
    // One index written; nothing for a simplex or corner that does not exist.
    void SetVertexRef(unsigned nSimplex, unsigned char nCorner, unsigned long nVertex);
    // Adds delta to the three indexes of every simplex from nFirst to the last; delta 0: nothing.
    void ShiftIndecies(int nDelta, unsigned long nFirst);
    // Appends the other's vertices and simplexes, the appended simplexes pointing at the appended vertices; the
    // index width follows the new vertex count. Nothing when the other has no simplexes, or when its vertex rows
    // have another size than this mesh's.
    void Merge(const MeshBufferedBase& other);
    // Removes the vertices no simplex uses, keeping the order of the others, and re-indexes the simplexes. The
    // answer maps every old index to its new one (the entries of removed vertices are kNoIndex); null without
    // vertices.
    std::unique_ptr<DWORD[]> RemoveUnusedVerticies();

    // The vertex-to-texel map; made (empty) when asked with bCreate and there is none; null otherwise.
    VtxToTexelMap* GetMapVtxToTexelInd(bool bCreate);
    void ClearVtxToTexelIndMap() { m_pMapVtxToTexel.reset(); }
    // The index stored for the key; kNoIndex without a map or without that key.
    DWORD GetVertexIndexFromMap(void* pKey) const;

    BYTE IsExpanded() const { return m_bExpanded; }
    DWORD GetFree() const { return m_nFree; }

    // Stores or loads the buffers (the form above); false when nothing was written, or when the stored form was
    // missing or refused.
    bool PersistXML(PCExBase& ctx);
    // Prints nothing.
    void Pr() const {}

protected:
    // The simplex rows rewritten with 16-bit (bShort) or 32-bit indexes; false, unchanged, when an index does
    // not fit 16 bits.
    bool SetIndexWidth(bool bShort);
    // The width the index needs written: widens 16-bit rows for an index beyond them.
    void MakeRoomFor(unsigned long nIndex);
    void WriteIndex(BYTE* pRow, unsigned char nCorner, DWORD nIndex);

    BufferBase m_bufVertex;
    BufferBase m_bufSimplex;
    BYTE m_bExpanded = 0;
    DWORD m_nFree = 0;
    std::unique_ptr<VtxToTexelMap> m_pMapVtxToTexel;
};

}  // namespace ZQ
