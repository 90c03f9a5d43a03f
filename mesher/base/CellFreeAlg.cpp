/*
 * Fills a flat outline with triangles in 2D and carries them into a 3D mesh. The front is tied to
 * the 2D mesh at construction, so what Update generates lands there and both merges read it from
 * there. Update also records the front's extent, which the textured merge needs to scale its
 * coordinates, so it has to run before that merge.
 */
#include "generation/Generation.h"

#include "mesher/base/CellFreeAlg.h"

#include <algorithm>
#include <vector>

#include "geometry2d/scene/Mesh2Df.h"
#include "siblings/wqalgebra32/SMat.h"
#include "platform/afx/collections/CPtrList.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmodel32/Geometry.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

CellFreeAlg::CellFreeAlg() : CellFreeAlg(nullptr) {}

CellFreeAlg::CellFreeAlg(Geometry* pGeometry) : m_pGeometry(pGeometry)
{
    m_front.AttachMesh(&m_mesh);
    m_range.SetEmpty();
}

CellFreeAlg::~CellFreeAlg()
{
    m_mesh.Clear();
}

void CellFreeAlg::Construct()
{
    m_front.AttachMesh(&m_mesh);
    m_range.SetEmpty();
    m_nID = kNoID;
    m_bNeedRange = true;
    m_pGeometry = nullptr;
}

void CellFreeAlg::UpdateRange()
{
    // With the flag off the stored range stays as it was, which is empty after construction.
    if (m_bNeedRange)
        m_front.GetRange(m_range);
}

bool CellFreeAlg::Update(double dStep)
{
    UpdateRange();
    m_front.SetSamplingDist(dStep);
    m_front.GenerateMesh();
    return true;
}

void CellFreeAlg::MergeMeshTo(Mesh& mesh, double z, bool bTexture)
{
    const int nBefore = mesh.GetVertexCount();
    // Every identifier but 0 gives +z, kNoID included.
    const SMat normal(0.0, 0.0, m_nID != 0 ? 1.0 : -1.0);
    m_mesh.MergeTo(mesh, z, false, &normal, true);
    if (!bTexture)
        return;
    Mesh2Df* pTex = mesh.GetTexMesh(true);
    // Growing the rows keeps the coordinates of the vertices listed before this merge.
    const unsigned long nOld = pTex->GetVertexCount();
    std::vector<float> kept(2 * nOld);
    for (unsigned long i = 0; i < nOld; ++i) {
        kept[2 * i] = pTex->GetVertexData(i)[0];
        kept[2 * i + 1] = pTex->GetVertexData(i)[1];
    }
    const unsigned long nAll = static_cast<unsigned long>(mesh.GetVertexCount());
    // Taking the larger count leaves room for all saved rows even if the texture mesh had more
    // rows than the mesh has vertices.
    pTex->CreateVertexBuffer(std::max(nAll, nOld));
    for (unsigned long i = 0; i < nOld; ++i)
        pTex->SetVertex(i, kept[2 * i], kept[2 * i + 1]);
    // k counts through the whole list, so it doubles as the texture row: with 10 vertices before
    // and 14 after, rows 10 to 13 are written. This relies on the merge adding its vertices at the
    // tail.
    int k = 0;
    for (POSITION pos = mesh.GetVertexList().GetHeadPosition(); pos; ++k) {
        const Vertex* v = mesh.GetVertexList().GetNext(pos);
        if (k < nBefore)
            continue;
        double x = v->Get(0), y = v->Get(1);
        m_range.ToUniQuad(x, y, true);
        pTex->SetVertex(static_cast<unsigned long>(k), static_cast<float>(x), static_cast<float>(y));
    }
}

void CellFreeAlg::MergeMeshTo(Mesh& mesh, const Frame& frame, int nAxis, bool bFlip)
{
    Mesh temp;
    m_mesh.MergeTo(temp, 0.0, true, nullptr, false);
    if (nAxis >= 0) {
        // An axis of 2 gives b = 0 and exchanges x with y; an axis of 0 gives b = 1 and exchanges
        // y with z.
        const int b = (nAxis % 3 + 1) % 3;
        temp.SwapCoords(b, (b + 1) % 3);
    }
    if (bFlip)
        temp.FlipNormals();
    temp.ToGlobal(frame);
    temp.MergeTo(mesh);
    temp.RemoveAll(true, true);
}

void CellFreeAlg::SetModifiedForPresentation(int, bool)
{
    if (m_pGeometry)
        m_pGeometry->SetModifiedNow();
}

void CellFreeAlg::GetContext(ObjectContext& ctx)
{
    switch (ctx.GetParam()) {
    case ObjectContext::eParamCount:
        ctx.AddCount(m_mesh.GetVertexCount());
        break;
    case ObjectContext::eParamAnyMesh:
        if (m_mesh.GetVertexCount() > 0)
            ctx.SetCount(1);
        break;
    case ObjectContext::eParamDimension:
        ctx.SetValue(2.0);
        ctx.SetAnswered();
        break;
    case ObjectContext::eParamPointsNormals: {
        CPtrList points;
        m_mesh.ListVertices(points);
        // A flat mesh has one normal, so the axis is turned once and serves all records.
        SMat axis(0.0, 0.0, 1.0);
        m_frame.ToGlobalVector(axis);
        for (POSITION pos = points.GetHeadPosition(); pos;) {
            const auto* p = static_cast<const Point2D*>(points.GetNext(pos));
            SMat point(p->Get(0), p->Get(1), 0.0);
            m_frame.ToGlobal(point);
            ctx.AddRecord(point, axis);
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace ZQ
