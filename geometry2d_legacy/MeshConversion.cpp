// Legacy buffered meshes from current ones and back, buffer by buffer.
#include "generation/Generation.h"

#include <algorithm>

#include "geometry2d/scene/Mesh2Df.h"
#include "geometry2d/scene/MeshBufferedBase.h"
#include "geometry2d_legacy/TwinRecords.h"

namespace ZQ {

namespace {

void WriteBuffer(BufferBase& b, const twin::BufferRecord& r)
{
    // The row size must be set before allocating, because the count is in rows: 10 rows of 6 bytes
    // need 60 bytes.
    b.SetRowSize(r.nRowSize);
    b.Allocate(static_cast<DWORD>(r.nCount));
    // Bytes are copied only if their number matches the allocation exactly, so a mismatched record
    // cannot overrun the buffer.
    if (BYTE* p = b.GetData(); p && r.bytes.size() == b.GetByteSize())
        std::copy(r.bytes.begin(), r.bytes.end(), p);
}

twin::BufferRecord ReadBuffer(const BufferBase& b)
{
    twin::BufferRecord r{b.GetRowSize(), b.GetCount(), {}};
    // The record gets its own copy of the bytes; a buffer without data yields an empty byte list
    // but keeps its row size and count.
    if (const BYTE* p = b.GetData())
        r.bytes.assign(p, p + b.GetByteSize());
    return r;
}

}  // namespace

// Delegating to the default constructor sets up both buffers before WriteBuffer resizes them.
MeshBufferedBase::MeshBufferedBase(const ZqMeshBufferedBase& current) : MeshBufferedBase()
{
    const twin::MeshRecord r = twin::ReadMesh(current);
    WriteBuffer(m_bufVertex, r.vertices);
    WriteBuffer(m_bufSimplex, r.simplexes);
    m_bExpanded = r.nExpanded;
}

void MeshBufferedBase::CopyTo(ZqMeshBufferedBase& current) const
{
    twin::WriteMesh(current, {ReadBuffer(m_bufVertex), ReadBuffer(m_bufSimplex), 0});
}

Mesh2Df::Mesh2Df(const ZqMesh2Df& current) : MeshBufferedBase(twin::Up(current)) {}

}  // namespace ZQ
