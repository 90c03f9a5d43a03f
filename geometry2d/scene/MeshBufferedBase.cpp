/*
 * Edits a triangle mesh held as raw vertex rows and triangle rows whose three indexes are 2 or 4
 * bytes wide. Index access goes through ReadIndex and StoreIndex, and the width passed to them has
 * to match the row size of the buffer at hand. SetIndexWidth changes the width by building a
 * second buffer with Rewritten and putting it in place of the first, so a row pointer must be
 * fetched after any call that may widen. Merging, removing unused vertices and loading settle the
 * vertex count first and then choose the index width from it.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/MeshBufferedBase.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/afx/collections/CMapPtrToPtr.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"

namespace ZQ {

namespace {
// One past the largest index 16 bits can hold: 65535 passes, 65536 does not. It bounds stored
// values, while kMaxShortCount bounds the vertex count at which the bulk operations choose 16-bit
// rows.
constexpr DWORD kShortLimit = 0x10000;

// Copies the bytes out instead of casting the pointer, since a row is plain bytes with no
// alignment promise. Corner 2 sits at bytes 4-5 of a 6-byte row and at bytes 8-11 of a 12-byte
// row. Nothing is checked here: the row must exist, nCorner be at most 2 and bShort agree with the
// row size.
DWORD ReadIndex(const BYTE* pRow, unsigned nCorner, bool bShort)
{
    if (bShort) {
        std::uint16_t n;
        std::memcpy(&n, pRow + 2 * nCorner, sizeof n);
        return n;
    }
    std::uint32_t n;
    std::memcpy(&n, pRow + 4 * nCorner, sizeof n);
    return n;
}

// Has the same preconditions as ReadIndex. A 16-bit store keeps the low half only, so 65537 would
// read back as 1; callers widen the rows or check the range beforehand.
void StoreIndex(BYTE* pRow, unsigned nCorner, bool bShort, DWORD nIndex)
{
    if (bShort) {
        const auto n = static_cast<std::uint16_t>(nIndex);
        std::memcpy(pRow + 2 * nCorner, &n, sizeof n);
    } else {
        const auto n = static_cast<std::uint32_t>(nIndex);
        std::memcpy(pRow + 4 * nCorner, &n, sizeof n);
    }
}

// The rows of the source rewritten with the given width (indexes truncated: the caller checked them).
BufferBase Rewritten(const BufferBase& source, bool bSourceShort, bool bShort)
{
    BufferBase target(bShort ? MeshBufferedBase::kShortRowSize : MeshBufferedBase::kLongRowSize);
    target.Allocate(source.GetCount());
    for (DWORD i = 0; i < source.GetCount(); ++i)
        for (unsigned k = 0; k < 3; ++k)
            StoreIndex(target.GetRow(i), k, bShort, ReadIndex(source.GetRow(i), k, bSourceShort));
    return target;
}

// Stops at the first index at or above the limit; a buffer without rows passes. It serves both as
// the test for narrowing (limit 65536) and as the test that indexes name existing vertices (limit
// the vertex count).
bool AllBelow(const BufferBase& rows, bool bShort, DWORD nLimit)
{
    for (DWORD i = 0; i < rows.GetCount(); ++i)
        for (unsigned k = 0; k < 3; ++k)
            if (ReadIndex(rows.GetRow(i), k, bShort) >= nLimit)
                return false;
    return true;
}

// A copy of the generation's vertex-to-texel map; null for none.
#if ZQ_LEGACY
std::unique_ptr<CMapPtrToPtr> CopyOf(const CMapPtrToPtr* pMap)
{
    if (!pMap)
        return nullptr;
    // The key pointers are taken as they are, so both maps refer to the same keyed objects while
    // their entries are independent.
    auto pCopy = std::make_unique<CMapPtrToPtr>();
    void* pKey = nullptr;
    void* pValue = nullptr;
    for (POSITION pos = pMap->GetStartPosition(); pos;) {
        pMap->GetNextAssoc(pos, pKey, pValue);
        pCopy->SetAt(pKey, pValue);
    }
    return pCopy;
}

// The optional keeps a missing key apart from a stored index 0. The index is held in the value
// pointer itself, so it is converted back through a pointer-sized integer and not dereferenced.
std::optional<DWORD> Find(const CMapPtrToPtr& map, void* pKey)
{
    const auto* pPair = map.PLookup(pKey);
    return pPair ? std::optional<DWORD>(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(pPair->value)))
                 : std::nullopt;
}
#else
std::unique_ptr<std::map<void*, DWORD>> CopyOf(const std::map<void*, DWORD>* pMap)
{
    return pMap ? std::make_unique<std::map<void*, DWORD>>(*pMap) : nullptr;
}

std::optional<DWORD> Find(const std::map<void*, DWORD>& map, void* pKey)
{
    const auto it = map.find(pKey);
    return it == map.end() ? std::nullopt : std::optional<DWORD>(it->second);
}
#endif

}  // namespace

// Simplex rows start 32 bits wide, so entries handed to AddSimplexes on a fresh mesh must point at
// 12 bytes each.
MeshBufferedBase::MeshBufferedBase() : m_bufVertex(kVertexRowSize), m_bufSimplex(kLongRowSize) {}

MeshBufferedBase::MeshBufferedBase(const MeshBufferedBase& other)
    : m_bufVertex(other.m_bufVertex), m_bufSimplex(other.m_bufSimplex), m_bExpanded(other.m_bExpanded),
      m_nFree(other.m_nFree),
      m_pMapVtxToTexel(CopyOf(other.m_pMapVtxToTexel.get()))
{
}

MeshBufferedBase& MeshBufferedBase::operator=(const MeshBufferedBase& other)
{
    if (this != &other) {
        m_bufVertex = other.m_bufVertex;
        m_bufSimplex = other.m_bufSimplex;
        m_bExpanded = other.m_bExpanded;
        m_nFree = other.m_nFree;
        m_pMapVtxToTexel = CopyOf(other.m_pMapVtxToTexel.get());
    }
    return *this;
}

MeshBufferedBase::~MeshBufferedBase() = default;

// Unlike assignment, this leaves m_nFree and the vertex-to-texel map of this mesh as they were.
void MeshBufferedBase::Copy(const MeshBufferedBase& other)
{
    if (this == &other)
        return;
    m_bufVertex.Copy(other.m_bufVertex);
    m_bufSimplex.Copy(other.m_bufSimplex);
    m_bExpanded = other.m_bExpanded;
}

void MeshBufferedBase::Clear()
{
#if !ZQ_LEGACY  // the legacy mesh keeps its vertex-to-texel map
    m_pMapVtxToTexel.reset();
#endif
    m_bufVertex.Clear();
    m_bufSimplex.Clear();
}

// Touches the counts only: the map, m_bExpanded and m_nFree keep their values.
void MeshBufferedBase::RemoveAll()
{
    m_bufVertex.SetCount(0);
    m_bufSimplex.SetCount(0);
}

void MeshBufferedBase::AddVerticies(CPtrList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        m_bufVertex.AddRow(list.GetNext(pos));
}

// The entries must already have the width of the current rows: nothing is converted, and the
// indexes are not compared with the vertex count.
void MeshBufferedBase::AddSimplexes(CPtrList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        m_bufSimplex.AddRow(list.GetNext(pos));
}

void MeshBufferedBase::CreateSimplexBuffer(bool bShortIndex, unsigned long n)
{
    // The row size goes in before Allocate, which is told only the number of rows.
    m_bufSimplex.SetRowSize(bShortIndex ? kShortRowSize : kLongRowSize);
    m_bufSimplex.Allocate(static_cast<DWORD>(n));
}

DWORD MeshBufferedBase::GetVertexIndex(unsigned nSimplex, unsigned char nCorner) const
{
    return GetVertexIndex(nSimplex, nCorner, IsShortIndex());
}

DWORD MeshBufferedBase::GetVertexIndex(unsigned nSimplex, unsigned char nCorner, bool bShortIndex) const
{
    const BYTE* pRow = m_bufSimplex.GetRow(nSimplex);
    const unsigned nWidth = bShortIndex ? 2 : 4;
    // The last term keeps a caller-chosen width inside the row. Reading a 6-byte row as 32-bit,
    // corner 0 needs 4 bytes and passes, but corner 1 needs 8 and answers 0.
    if (!pRow || nCorner > 2 || (nCorner + 1u) * nWidth > m_bufSimplex.GetRowSize())
        return 0;
    return ReadIndex(pRow, nCorner, bShortIndex);
}

void MeshBufferedBase::GetSimplexIndecies(unsigned nSimplex, unsigned aIndexes[3]) const
{
    for (unsigned char k = 0; k < 3; ++k)
        aIndexes[k] = GetVertexIndex(nSimplex, k);
}

float* MeshBufferedBase::GetVertexData(unsigned nSimplex, unsigned char nCorner)
{
    // Tested here because GetVertexIndex answers 0 for a missing simplex or corner, which would
    // otherwise turn into the data of vertex 0.
    if (!IsInRange(nSimplex) || nCorner > 2)
        return nullptr;
    return GetVertexData(static_cast<unsigned long>(GetVertexIndex(nSimplex, nCorner)));
}

bool MeshBufferedBase::SetIndexWidth(bool bShort)
{
    const bool bNowShort = IsShortIndex();
    if (bShort == bNowShort)
        return true;
    // Only narrowing can fail, so callers that widen ignore the result. The check runs before
    // anything is replaced.
    if (bShort && !AllBelow(m_bufSimplex, bNowShort, kShortLimit))
        return false;
    m_bufSimplex = Rewritten(m_bufSimplex, bNowShort, bShort);
    return true;
}

// Index 65535 still fits 16-bit rows; 65536 widens the whole buffer. Call it before taking a row
// pointer, since widening replaces the rows.
void MeshBufferedBase::MakeRoomFor(unsigned long nIndex)
{
    if (nIndex >= kShortLimit && IsShortIndex())
        SetIndexWidth(false);
}

// Takes the width from the buffer at the time of the call, so pRow has to be a current row, and
// the index must have been through MakeRoomFor.
void MeshBufferedBase::WriteIndex(BYTE* pRow, unsigned char nCorner, DWORD nIndex)
{
    StoreIndex(pRow, nCorner, IsShortIndex(), nIndex);
}

void MeshBufferedBase::SetSimplex(unsigned nSimplex, unsigned long a, unsigned long b, unsigned long c)
{
    if (!IsInRange(nSimplex))
        return;
    // The largest of the three decides the width once, so the row cannot change size between the
    // writes.
    MakeRoomFor(a > b ? (a > c ? a : c) : (b > c ? b : c));
    BYTE* pRow = m_bufSimplex.GetRow(nSimplex);
    WriteIndex(pRow, 0, static_cast<DWORD>(a));
    WriteIndex(pRow, 1, static_cast<DWORD>(b));
    WriteIndex(pRow, 2, static_cast<DWORD>(c));
}

void MeshBufferedBase::SetVertexRef(unsigned nSimplex, unsigned char nCorner, unsigned long nVertex)
{
    if (!IsInRange(nSimplex) || nCorner > 2)
        return;
    MakeRoomFor(nVertex);
    WriteIndex(m_bufSimplex.GetRow(nSimplex), nCorner, static_cast<DWORD>(nVertex));
}

void MeshBufferedBase::ShiftIndecies(int nDelta, unsigned long nFirst)
{
    if (nDelta == 0)
        return;
    const DWORD nCount = GetSimplexCount();
    if (nFirst >= nCount)
        return;
    if (IsShortIndex()) {
        // 16-bit rows hold the shifted indexes only when every one stays below the limit.
        bool bFits = true;
        for (DWORD i = static_cast<DWORD>(nFirst); i < nCount && bFits; ++i)
            for (unsigned k = 0; k < 3 && bFits; ++k) {
                // Computed in 64 bits so that neither a negative result nor one past the limit
                // wraps before the test: 65530 + 10 gives 65540 and widens the rows. This pass
                // only reads, so no row is half shifted when the width changes.
                const std::int64_t n = std::int64_t(ReadIndex(m_bufSimplex.GetRow(i), k, true)) + nDelta;
                bFits = n >= 0 && n < kShortLimit;
            }
        if (!bFits)
            SetIndexWidth(false);
    }
    // Asked again because the rows may just have been widened. A negative delta works through
    // unsigned wrap-around: 10 plus the DWORD form of -3 is 7.
    const bool bShort = IsShortIndex();
    for (DWORD i = static_cast<DWORD>(nFirst); i < nCount; ++i) {
        BYTE* pRow = m_bufSimplex.GetRow(i);
        for (unsigned k = 0; k < 3; ++k)
            StoreIndex(pRow, k, bShort, static_cast<DWORD>(ReadIndex(pRow, k, bShort) + static_cast<DWORD>(nDelta)));
    }
}

void MeshBufferedBase::Merge(const MeshBufferedBase& other)
{
    if (other.IsEmpty() || other.m_bufVertex.GetRowSize() != m_bufVertex.GetRowSize())
        return;
    // The other may be this mesh: take what it holds before anything grows.
    const DWORD nOldVertices = GetVertexCount();
    const DWORD nOldSimplexes = GetSimplexCount();
    // Summed in 64 bits so that the comparison with kMaxShortCount below cannot see a wrapped
    // count.
    const std::uint64_t nNewVertices = std::uint64_t(nOldVertices) + other.GetVertexCount();
    const bool bOtherShort = other.IsShortIndex();
    // A separate copy, matching bOtherShort: when a mesh is merged with itself, SetIndexWidth
    // below also changes the rows of the other.
    BufferBase otherRows = other.m_bufSimplex;

    m_bufVertex.Merge(other.m_bufVertex);
    // 16-bit rows exactly when the merged mesh has at most 65535 vertices (and the old rows fit them).
    const bool bShort = nNewVertices <= kMaxShortCount && SetIndexWidth(true) &&
                        (!bOtherShort ? AllBelow(otherRows, false, kShortLimit) : true);
    // The condition above may already have narrowed this mesh's rows before the other's indexes
    // proved too large; this brings them back to 32 bits.
    if (!bShort)
        SetIndexWidth(false);
    if (bOtherShort != bShort)
        otherRows = Rewritten(otherRows, bOtherShort, bShort);
    // Both buffers have the same row size by now. The appended rows still carry the other's
    // numbering until the shift: with 100 old vertices, an appended index 3 becomes 103, and rows
    // before nOldSimplexes stay untouched.
    m_bufSimplex.Merge(otherRows);
    ShiftIndecies(static_cast<int>(nOldVertices), nOldSimplexes);
}

// Works in passes: mark the used vertices, number them in order, move their rows, then rewrite the
// simplexes. With five vertices of which 0, 2 and 4 are used, the map is 0, kNoIndex, 1, kNoIndex,
// 2. Indexes at or beyond the vertex count mark nothing and stay as they are.
std::unique_ptr<DWORD[]> MeshBufferedBase::RemoveUnusedVerticies()
{
    const DWORD n = GetVertexCount();
    if (n == 0)
        return nullptr;
    const bool bShort = IsShortIndex();
    std::vector<bool> aUsed(n, false);
    for (DWORD i = 0; i < GetSimplexCount(); ++i)
        for (unsigned k = 0; k < 3; ++k) {
            const DWORD v = ReadIndex(m_bufSimplex.GetRow(i), k, bShort);
            if (v < n)
                aUsed[v] = true;
        }
    std::unique_ptr<DWORD[]> aMap(new DWORD[n]);
    DWORD nKept = 0;
    for (DWORD v = 0; v < n; ++v)
        aMap[v] = aUsed[v] ? nKept++ : kNoIndex;

    // The old rows are read through this buffer while m_bufVertex is allocated anew for the kept
    // ones.
    BufferBase old;
    old.CopyShallow(m_bufVertex, true);
    m_bufVertex.SetRowSize(old.GetRowSize());
    m_bufVertex.Allocate(nKept);
    const UINT nRowSize = old.GetRowSize();
    for (DWORD v = 0; v < n; ++v)
        if (aUsed[v] && nRowSize)
            std::memcpy(m_bufVertex.GetRow(aMap[v]), old.GetRow(v), nRowSize);

    for (DWORD i = 0; i < GetSimplexCount(); ++i) {
        BYTE* pRow = m_bufSimplex.GetRow(i);
        for (unsigned k = 0; k < 3; ++k) {
            const DWORD v = ReadIndex(pRow, k, bShort);
            // Such a vertex was marked in the first pass, so kNoIndex is not written here. The new
            // index is at most the old one and therefore fits the current width.
            if (v < n)
                StoreIndex(pRow, k, bShort, aMap[v]);
        }
    }
    // Back below the boundary the rows go back to 16 bits, as a mesh of that many vertices has them.
    if (n > kMaxShortCount && nKept <= kMaxShortCount)
        SetIndexWidth(true);
    return aMap;
}

MeshBufferedBase::VtxToTexelMap* MeshBufferedBase::GetMapVtxToTexelInd(bool bCreate)
{
    if (!m_pMapVtxToTexel && bCreate)
        m_pMapVtxToTexel = std::make_unique<VtxToTexelMap>();
    return m_pMapVtxToTexel.get();
}

DWORD MeshBufferedBase::GetVertexIndexFromMap(void* pKey) const
{
    return m_pMapVtxToTexel ? Find(*m_pMapVtxToTexel, pKey).value_or(kNoIndex) : kNoIndex;
}

#if !ZQ_LEGACY  // the legacy generation's form is its own (geometry2d_legacy/MeshXml.cpp)
bool MeshBufferedBase::PersistXML(PCExBase& ctx)
{
    if (ctx.IsStoring()) {
        bool bWritten = false;
        if (const PCExScope scope{ctx, kXmlVertices})
            bWritten = m_bufVertex.PersistXML(ctx, true);
        if (const PCExScope scope{ctx, kXmlSimplexes}) {
            if (IsShortIndex()) {
                BufferBase wide = Rewritten(m_bufSimplex, true, false);
                // The call stands before the && so that the simplexes are written even when the
                // vertices failed.
                bWritten = wide.PersistXML(ctx, false) && bWritten;
            } else {
                bWritten = m_bufSimplex.PersistXML(ctx, false) && bWritten;
            }
        }
        return bWritten;
    }

    const platform::XmlElement current = ctx.GetCurElem();
    if (!current)
        return false;
    // Both buffers are read aside and taken over only when the whole form is sound.
    std::optional<BufferBase> vertices;
    if (const platform::XmlElement element = current.GetChild(kXmlVertices)) {
        PCExScope scope(ctx, element);
        BufferBase read;
        const bool bRead = read.PersistXML(ctx, true);
        scope.Leave();
        if (!bRead || read.GetRowSize() != m_bufVertex.GetRowSize())
            return false;
        vertices = std::move(read);
    }
    // Without a vertex element the loaded indexes are held against the vertices this mesh already
    // has.
    const DWORD nVertices = vertices ? vertices->GetCount() : GetVertexCount();
    std::optional<BufferBase> simplexes;
    if (const platform::XmlElement element = current.GetChild(kXmlSimplexes)) {
        PCExScope scope(ctx, element);
        BufferBase read;
        const bool bRead = read.PersistXML(ctx, true);
        scope.Leave();
        if (!bRead || read.GetRowSize() != kLongRowSize || !AllBelow(read, false, nVertices))
            return false;
        // With 65535 vertices the rows are narrowed, with 65536 they stay 32-bit. The check above
        // guarantees that narrowing loses nothing.
        simplexes = nVertices > kMaxShortCount ? std::move(read) : Rewritten(read, false, true);
    } else if (vertices && !AllBelow(m_bufSimplex, IsShortIndex(), nVertices)) {
        return false;
    }
    if (!vertices && !simplexes)
        return false;
    // Reached only after the checks have passed, so a refusal above leaves both buffers unchanged.
    if (vertices)
        m_bufVertex = std::move(*vertices);
    if (simplexes)
        m_bufSimplex = std::move(*simplexes);
    return true;
}
#endif

}  // namespace ZQ
