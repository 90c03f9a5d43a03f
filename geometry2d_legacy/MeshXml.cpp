// The legacy buffered mesh's XML form: the element "Ms2" holding the vertex buffer "BV" and the face buffer
// "BS", the face rows stored as they are (16-bit rows stay 16-bit) and read back without narrowing. Outside
// input: a stored mesh with neither buffer, whose face rows are of neither width, whose indexes do not all name a
// vertex, or whose vertex rows have another size than this mesh's, is refused and the mesh stays as it was.
#include "generation/Generation.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "geometry2d/scene/MeshBufferedBase.h"
#include "platform/xml/XmlElement.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"

namespace ZQ {

namespace {

// The buffer stored in the named child of the current element, or nothing when it is missing or unreadable.
std::optional<BufferBase> ReadBuffer(PCExBase& ctx, LPCSTR pszName)
{
    const platform::XmlElement element = ctx.GetCurElem().GetChild(pszName);
    if (!element)
        return std::nullopt;
    PCExScope scope(ctx, element);
    BufferBase read;
    const bool bRead = read.PersistXML(ctx, true);
    scope.Leave();
    return bRead ? std::optional<BufferBase>(std::move(read)) : std::nullopt;
}

// Every index of the face rows (16-bit in rows of 6 bytes, 32-bit in rows of 12) names one of n vertices.
bool IndexesBelow(const BufferBase& rows, DWORD n)
{
    const UINT nSize = rows.GetRowSize();
    if (nSize != MeshBufferedBase::kShortRowSize && nSize != MeshBufferedBase::kLongRowSize)
        return false;
    const UINT nWidth = nSize / 3;
    for (DWORD i = 0; i < rows.GetCount(); ++i) {
        const BYTE* pRow = rows.GetRow(i);
        for (UINT k = 0; k < 3; ++k) {
            std::uint32_t nIndex = 0;
            std::memcpy(&nIndex, pRow + k * nWidth, nWidth);
            if (nIndex >= n)
                return false;
        }
    }
    return true;
}

}  // namespace

bool MeshBufferedBase::PersistXML(PCExBase& ctx)
{
    if (ctx.IsStoring()) {
        const PCExScope mesh(ctx, kXmlMesh);
        if (!mesh)
            return false;
        bool bWritten = false;
        if (const PCExScope scope{ctx, kXmlVertices})
            bWritten = m_bufVertex.PersistXML(ctx, true);
        if (const PCExScope scope{ctx, kXmlSimplexes})
            bWritten = m_bufSimplex.PersistXML(ctx, false) && bWritten;
        return bWritten;
    }

    if (!ctx.GetCurElem())
        return false;
    // In element mode the buffers are inside "Ms2" (none without it), otherwise in the current element.
    const platform::XmlElement holder = ctx.IsElementMode() ? ctx.GetCurElem().GetChild(kXmlMesh) : platform::XmlElement();
    if (ctx.IsElementMode() && !holder)
        return false;
    PCExScope scope(ctx, holder);
    std::optional<BufferBase> vertices = ReadBuffer(ctx, kXmlVertices);
    std::optional<BufferBase> simplexes = ReadBuffer(ctx, kXmlSimplexes);
    scope.Leave();
    if (!vertices && !simplexes)
        return false;
    if (vertices && vertices->GetRowSize() != m_bufVertex.GetRowSize())
        return false;
    const DWORD nVertices = vertices ? vertices->GetCount() : GetVertexCount();
    if (!IndexesBelow(simplexes ? *simplexes : m_bufSimplex, nVertices))
        return false;
    if (vertices)
        m_bufVertex = std::move(*vertices);
    if (simplexes)
        m_bufSimplex = std::move(*simplexes);
    return true;
}

}  // namespace ZQ
