/*
 * Turns a pipe into triangles in two stages that share one PipeLayers record. Update, InitEx and
 * MergeMeshPrimary lead to GenerateMesh, which empties or creates the held mesh, has CreateLayers
 * sample rings of rays across the axis and passes them to CreateMeshWithGaps. Without a gap the
 * rings are joined by CreateMeshFromLayers; with one, the remaining pieces go through GenerateMesh
 * of temporary triangulators and are merged. A false from CreateLayers means there is nothing to
 * mesh, while an impossible circle or length is thrown, and of the callers here Update alone turns
 * that into a false result.
 */
#include "generation/Generation.h"

#include "mesher/pipe/PipeTriangulator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry2d/primitives/GeometryException.h"
#include "platform/win/HResult.h"
#include "siblings/wqalgebra32/Circle.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Normal.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/PipeGeometry.h"
#include "siblings/wqshapes32/Line.h"
#include "siblings/wqshapes32/SampledLine.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(PipeTriangulator, SurfaceTriangulator)

namespace {

// The exception is thrown as a pointer, so whoever catches it must dispose of it, as Update does
// with Delete().
[[noreturn]] void ThrowCantMesh(const char* pszFunction)
{
    throw new GeometryException(GeometryException::eTypeImpossibleGeometry, PipeTriangulator::kMsgCantMesh,
                                PipeTriangulator::kClassName, pszFunction);
}

SMat GetNormal0(const Vertex* v)
{
    SMat n;
    v->GetNormal(0, n);
    return n;
}

// s0 to s2 choose, corner by corner, which of the vertex's normals the triangle uses, so that a
// wall and a cap can share a vertex and still shade differently.
void AddTriangle(Mesh& mesh, Vertex* a, Vertex* b, Vertex* c, unsigned char s0, unsigned char s1, unsigned char s2)
{
    const unsigned char slots[3] = {s0, s1, s2};
    mesh.AddTriangle(a, b, c, slots);
}

}  // namespace

PipeTriangulator::PipeTriangulator() { m_nSimplPDim = kSimplPDim; }

PipeTriangulator::PipeTriangulator(Geometry* pGeometry) : SurfaceTriangulator(pGeometry)
{
    m_nSimplPDim = kSimplPDim;
}

// Null without a geometry and also for one that is not a pipe. CreateMeshWithGaps and
// CreateMeshFromLayers use the result unchecked, so they must follow a successful CreateLayers.
PipeGeometry* PipeTriangulator::GetPipe() const { return dynamic_cast<PipeGeometry*>(m_pGeometry); }

HRESULT PipeTriangulator::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryInterfaceOrNone(riid, ppvObject);
}

bool PipeTriangulator::Init(bool bForce)
{
    if (!m_pGeometry)
        return false;
    m_pGeometry->Init(bForce);
    m_bInitialized = true;
    return true;
}

void PipeTriangulator::InitEx()
{
    if (m_pGeometry)
        m_pGeometry->InitEx();
    if (!m_bInitExDone)
        Init(false);
    GenerateMesh();
    // Set last: when GenerateMesh throws, the flag stays unset and the next call runs Init again.
    m_bInitExDone = true;
}

bool PipeTriangulator::Update()
{
    if (IsUpToDate())
        return true;
    try {
        GenerateMesh();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    // GenerateMesh returns before its own time stamp when there is no axis, so the stamp is set
    // here as well. After an exception it is not set, and the next Update tries again.
    SetUpdatedNow();
    return IsUpToDate();
}

void PipeTriangulator::GenerateMesh()
{
    PipeGeometry* pPipe = GetPipe();
    Line* pLine = pPipe ? pPipe->GetLine() : nullptr;
    if (!pLine)
        return;
    if (m_pMesh && IsUpToDate())
        return;
    pLine->Init();
    if (!m_pMesh)
        m_pMesh = new Mesh(true);
    else
        m_pMesh->ClearLists();
    PipeLayers layers;
    layers.pMesh = m_pMesh;
    if (CreateLayers(layers))
        CreateMeshWithGaps(layers);
    // Stamped even when CreateLayers found nothing to mesh: the empty mesh then counts as the
    // current result.
    SetUpdatedNow();
}

void PipeTriangulator::MergeMeshPrimary(Mesh& target, RM&)
{
    if (!m_pMesh || !m_pMesh->HasSimplices()) {
        // An emptied mesh is rebuilt even while the geometry is unchanged: MergeMesh empties the mesh before
        // it asks for its content again.
        SetTimeUpdated(0);
        GenerateMesh();
    }
    if (!m_pMesh)
        return;
    // The target may be the held mesh itself, which then already has its content.
    if (&target != m_pMesh)
        target.MergeReplica(m_pMesh);
}

bool PipeTriangulator::CreateLayers(PipeLayers& layers)
{
    PipeGeometry* pPipe = GetPipe();
    Line* pLine = pPipe ? pPipe->GetLine() : nullptr;
    if (!pLine)
        return false;
    const double R = pPipe->GetR();
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(R > kTinyLength))
        return false;
    // Fewer than three points enclose no area: a resolution of 2 still gives a ring of 3.
    const int nRing = std::max(m_nSimplPDim, kMinRing);
    Circle circle(R);
    SMat ref;

    auto* pTable = dynamic_cast<SampledLine*>(pLine);
    // A table axis gets its layers at its own points, so the resolution affects the ring alone and
    // not the spacing along the axis.
    if (pLine->GetGeomType() == Line::eGeomTable && pLine->IsTable() && pTable) {
        // A single table point has no direction to put a circle across.
        if (pTable->GetPointCount() < kMinLayers)
            return false;
        layers.nLayers = pTable->GetPointCount();
        layers.nRing = nRing;
        layers.rays.SetDimensions(layers.nLayers, nRing);
        for (int i = 0; i < layers.nLayers; ++i) {
            pTable->GetTableTangent(i, circle);
            circle.GetSampling(nRing, ref, layers.rays.GetPtr(i, 0));
        }
        return true;
    }

    const double dLength =
        pLine->GetGeomType() == Line::eGeomStraight ? pLine->GetLength() : pLine->GetNormalisedStripLength();
    // Axis coordinates from about 1e154 on overflow the length: such a pipe cannot be meshed, which is an error,
    // not the empty mesh of an axis of no length.
    if (std::isnan(dLength) || dLength >= zUnlimited)
        ThrowCantMesh(kFnCreateLayers);
    if (!(dLength > kTinyLength))
        return false;
    const bool bClosed = pLine->IsClosed();
    // Keeps the division below valid for a resolution of 0 or less. With length 8 and resolution
    // 32 the axis is asked for samples at a step of 0.25.
    const int k = m_nSimplPDim > 0 ? m_nSimplPDim : 1;
    std::vector<double> params;
    const int nProposed = pLine->GetSamplingArray(dLength / k, params);
    if (nProposed > 0) {
        params.resize(static_cast<size_t>(nProposed));
        // A closed axis ends where it starts: a last layer there would repeat the first one.
        if (bClosed && params.size() > 1 && params.back() >= dLength - kTinyLength)
            params.pop_back();
    } else {
        // Even spacing when the axis proposes no samples. Resolution 32 gives 33 layers: on an
        // open axis the step is length/32 and the last layer lies at the end; on a closed one it
        // is length/33 and the last layer stops one step short.
        const int nLayers = std::max(m_nSimplPDim + 1, kMinLayers);
        // Closed: the layers spread over [0, length) so that the closing band joins the last to the first.
        const double s = dLength / (bClosed ? nLayers : nLayers - 1);
        params.resize(static_cast<size_t>(nLayers));
        for (int i = 0; i < nLayers; ++i)
            params[static_cast<size_t>(i)] = i * s;
    }
    layers.nLayers = static_cast<int>(params.size());
    layers.nRing = nRing;
    layers.rays.SetDimensions(layers.nLayers, nRing);
    for (int i = 0; i < layers.nLayers; ++i) {
        const double t = params[static_cast<size_t>(i)];
        pLine->GetTangent(t, circle);
        Ray* pRow = layers.rays.GetPtr(i, 0);
        if (circle.GetSampling(nRing, ref, pRow))
            continue;
        // The first layer has no earlier direction to repair, so a failure here is final.
        if (i == 0)
            ThrowCantMesh(kFnCreateLayers);
        // The carried direction runs along the axis here: take a new one from a point just behind the circle.
        SMat p;
        // Adding ref moves p along the circle's axis, so what remains across the axis comes from
        // the step back. Example: axis now along z at the origin, reached from -x, ref (0,0,1): p
        // is (-0.0001,0,1), its foot (0,0,1), and dir normalises to (-1,0,0). If the curve runs
        // straight back along the axis, dir has no length and the pipe is refused.
        pLine->GetPoint(t - kRefBackStep, p);
        p += ref;
        const Ray axis(circle.GetCentre(), circle.GetAxis());
        SMat foot;
        axis.FindPtToLineProjection(p, foot);
        SMat dir = p - foot;
        if (!dir.Normalize(kRefTolerance))
            ThrowCantMesh(kFnCreateLayers2);
        ref = dir;
        if (!circle.GetSampling(nRing, ref, pRow))
            ThrowCantMesh(kFnCreateLayers3);
    }
    return true;
}

void PipeTriangulator::CreateMeshWithGaps(PipeLayers& layers)
{
    layers.pMesh->Clear(Mesh::eClearAll);
    PipeGeometry* pPipe = GetPipe();
    const RangeR1* pGap = pPipe->GetGap();
    RangeR1 range;
    if (pGap)
        pPipe->GetLine()->GetParameterRange(range);
    if (!pGap || range.IsEmpty()) {
        CreateMeshFromLayers(layers);
        return;
    }
    RangeR1 second = *pGap;
    // Subtract leaves the first remainder in range and a second one in second: [0,10] less [4,6]
    // gives [0,4] and [6,10]. A gap over the whole axis leaves no piece and the mesh stays empty.
    const int nPieces = range.Subtract(second);
    for (int p = 0; p < nPieces; ++p) {
        const RangeR1& piece = p == 0 ? range : second;
        // The piece's pipe and its mesher live for this piece only.
        auto pPiece = std::make_unique<PipeGeometry>();
        if (!pPipe->GetPiece(piece, *pPiece))
            continue;
        auto* pTri = new PipeTriangulator(pPiece.get());
        // This reference is given back on both the normal and the throwing path, before pPiece
        // goes out of scope, because the triangulator points at that piece.
        pTri->AddRef();
        try {
            pTri->GenerateMesh();
        } catch (...) {
            pTri->Release();
            throw;
        }
        if (Mesh* pMesh = pTri->GetHeldMesh()) {
            layers.pMesh->Merge(*pMesh);
            pMesh->RemoveAll(true, true);
        }
        pTri->Release();
    }
}

Vertex* PipeTriangulator::CreateLayerVertex(PipeLayers& layers, double dSlide, int nLayer, int j)
{
    // Works on a copy, so the stored ray can serve again for another slide. A negative slide moves
    // towards the axis: with R = 5 and r = 3 the slide of -2 puts the vertex on radius 3, its
    // normal still pointing outwards.
    Ray ray = layers.rays.Elem(nLayer, j);
    ray.Slide(dSlide);
    auto* v = new Vertex(ray);
    layers.pMesh->AddVertex(v, false);
    return v;
}

void PipeTriangulator::CreateMeshFromLayers(PipeLayers& layers)
{
    PipeGeometry* pPipe = GetPipe();
    Line* pLine = pPipe->GetLine();
    Mesh& mesh = *layers.pMesh;
    const int n = layers.nRing;
    const int m = layers.nLayers;
    const double R = pPipe->GetR();
    const double r = pPipe->GetInnerRadius();
    const bool bClosed = pLine->IsClosed();
    // A closed axis has no ends to cover, whatever its flags say.
    const bool bStartCovered = !bClosed && pPipe->GetCoverEdgeFlag(0);
    const bool bEndCovered = !bClosed && pPipe->GetCoverEdgeFlag(1);
    const bool bEmptyCore = !bClosed && r < kEmptyCore;
    const bool bCappedHollow = pPipe->IsSolid() && !bClosed && !bEmptyCore && bStartCovered && bEndCovered;
    // The two cases exclude each other: first holds the outer ring 0 for the closing band of a
    // closed axis, or the inner start ring where the inner surface of a capped hollow tube ends.
    const bool bKeepFirst = bClosed || bCappedHollow;
    std::vector<Vertex*> prev(static_cast<size_t>(n) + 1, nullptr);
    std::vector<Vertex*> cur(static_cast<size_t>(n) + 1, nullptr);
    std::vector<Vertex*> first;
    if (bKeepFirst)
        first.assign(static_cast<size_t>(n) + 1, nullptr);
    const double dSlide = r - R;

    // The cap centres carry the cap normals. An empty core uses them as fan centres; in a hollow
    // tube they just lend their normal to the rings.
    Vertex* centre[2] = {nullptr, nullptr};
    if (bStartCovered) {
        SMat p, t;
        pLine->GetPoint(0.0, p);
        pLine->GetTangent(0.0, t);
        // The tangent at the start points into the pipe, but the cap has to face out of it.
        t.SwapDirection();
        centre[0] = new Vertex(Ray(p, t));
        mesh.AddVertex(centre[0], false);
    }
    if (bEndCovered) {
        const double L = pLine->GetNormalisedStripLength();
        SMat p, t;
        pLine->GetPoint(L, p);
        pLine->GetTangent(L, t);
        centre[1] = new Vertex(Ray(p, t));
        mesh.AddVertex(centre[1], false);
    }

    // One pass per layer, plus one for the closing band or the end cap; a closed axis has no caps,
    // so at most one is added. An open pipe of 33 layers with a covered end takes 34 passes.
    const int nPasses = m + (bClosed ? 1 : 0) + (bEndCovered ? 1 : 0);
    for (int i = 0; i < nPasses; ++i) {
        const bool bStartCapLayer = i == 0 && bStartCovered;
        const bool bEndBorder = i == m - 1 && bEndCovered;
        const bool bEndCapPass = i == m && bEndCovered;
        const bool bClosingPass = bClosed && i == m;
        for (int j = 0; j < n; ++j) {
            const size_t sj = static_cast<size_t>(j);
            Vertex* v = nullptr;
            if (i == 0) {
                v = CreateLayerVertex(layers, 0.0, 0, j);
                if (bClosed)
                    first[sj] = v;
                if (bStartCovered && !bEmptyCore) {
                    // Pass 0 makes both rings of an annular cap, the inner one going straight into
                    // prev, so the cap is joined in this same pass.
                    Vertex* pInner = CreateLayerVertex(layers, dSlide, 0, j);
                    pInner->SetNormal(0, GetNormal0(centre[0]));
                    if (bKeepFirst) {
                        // Slot 0 is taken by the cap normal, so the inner surface's normal, the
                        // outer one reversed, goes into slot 1.
                        Normal outer(GetNormal0(v));
                        outer.Swap();
                        pInner->SetNormal(1, outer);
                        first[sj] = pInner;
                    }
                    prev[sj] = pInner;
                }
            } else if (bClosingPass) {
                v = first[sj];
            } else if (bEndCapPass) {
                if (bEmptyCore) {
                    v = centre[1];
                } else {
                    v = CreateLayerVertex(layers, dSlide, m - 1, j);
                    v->SetNormal(0, GetNormal0(centre[1]));
                    if (bKeepFirst) {
                        // prev still holds the last outer ring here, whose normal 0 points away
                        // from the axis.
                        Normal outer(GetNormal0(prev[sj]));
                        outer.Swap();
                        v->SetNormal(1, outer);
                    }
                }
            } else {
                v = CreateLayerVertex(layers, 0.0, i, j);
            }
            // The rim is shared by wall and cap: the wall reads normal 0, the cap normal 1, which
            // keeps the edge sharp without doubling the vertices.
            if (bStartCapLayer || bEndBorder) {
                v->SetRank(2, false);
                v->SetNormal(1, GetNormal0(centre[bStartCapLayer ? 0 : 1]));
            }
            cur[sj] = v;
        }
        // Without a start cap, pass 0 has no previous ring to join.
        if (i > 0 || bStartCovered) {
            for (int j = 0; j < n; ++j) {
                const size_t sj = static_cast<size_t>(j), sk = static_cast<size_t>(j + 1 == n ? 0 : j + 1);
                if (bEmptyCore && bStartCapLayer) {
                    // Both fans are the ordinary band with one ring shrunk to the centre: the
                    // triangle that would collapse is left out and the winding of the other is
                    // kept.
                    AddTriangle(mesh, centre[0], cur[sk], cur[sj], 0, 1, 1);
                } else if (bEmptyCore && bEndCapPass) {
                    AddTriangle(mesh, prev[sj], prev[sk], centre[1], 1, 1, 0);
                } else if (bStartCapLayer) {
                    // The inner ring has the cap normal in slot 0, the outer rim in slot 1; at the
                    // end cap the rings swap places and so do the slots.
                    AddTriangle(mesh, prev[sj], prev[sk], cur[sk], 0, 0, 1);
                    AddTriangle(mesh, prev[sj], cur[sk], cur[sj], 0, 1, 1);
                } else if (bEndCapPass) {
                    AddTriangle(mesh, prev[sj], prev[sk], cur[sk], 1, 1, 0);
                    AddTriangle(mesh, prev[sj], cur[sk], cur[sj], 1, 0, 0);
                } else {
                    AddTriangle(mesh, prev[sj], prev[sk], cur[sk], 0, 0, 0);
                    AddTriangle(mesh, prev[sj], cur[sk], cur[sj], 0, 0, 0);
                }
            }
        }
        std::swap(prev, cur);
    }

    if (!bCappedHollow)
        return;
    // The inner surface, walked back from the inner end ring to the inner start ring; the inner end rings
    // carry the inner surface's normal in their slot 1.
    for (int l = m - 2; l >= 0; --l) {
        // prev starts as the inner ring of the end cap. With four layers l runs 2, 1, 0: rings 2
        // and 1 are new, and ring 0 is the start cap's inner ring from first.
        for (int j = 0; j < n; ++j) {
            const size_t sj = static_cast<size_t>(j);
            if (l == 0) {
                cur[sj] = first[sj];
            } else {
                Vertex* v = CreateLayerVertex(layers, dSlide, l, j);
                v->FlipNormals();
                cur[sj] = v;
            }
        }
        // Slot 1 is needed just at the two cap rings, whose slot 0 faces along the axis. With two
        // layers a single band joins them and both slots are 1.
        const unsigned char p = l == m - 2 ? 1 : 0;
        const unsigned char c = l == 0 ? 1 : 0;
        for (int j = 0; j < n; ++j) {
            const size_t sj = static_cast<size_t>(j), sk = static_cast<size_t>(j + 1 == n ? 0 : j + 1);
            // The vertex order is that of the outer wall, but the walk runs backwards along the
            // axis, so these triangles face inwards.
            AddTriangle(mesh, prev[sj], prev[sk], cur[sk], p, p, c);
            AddTriangle(mesh, prev[sj], cur[sk], cur[sj], p, c, c);
        }
        std::swap(prev, cur);
    }
}

}  // namespace ZQ
