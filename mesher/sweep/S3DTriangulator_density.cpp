/*
 * Chooses how fine the swept surface is meshed from its size and the profile's curvature, runs the
 * matrix's evaluation with the axis as the base, and recovers when the surface folds at a profile
 * point. A pass goes from the matrix to the mappings, then the caps, and stamps the update time
 * last. A fold leads through HandleFoldedException to UpdateSingularity, which resets the cells
 * and starts the density pass again. The folded-surface mark in theState keeps a fold in that
 * nested matrix evaluation from starting a further recovery.
 */
#include "generation/Generation.h"

#include "mesher/sweep/S3DTriangulator.h"

#include <algorithm>
#include <string>

#include "geometry2d/primitives/Circle2DBase.h"
#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/CellFree.h"
#include "mesher/base/CellQuad.h"
#include "mesher/base/MeshingContext.h"
#include "mesher/base/PrElemTriangulator.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/RM.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "siblings/wqmodel32/TextureBase.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

// --- Density, folded surfaces, full refresh ---------------------------------------------------------------------

void S3DTriangulator::UpdateMetricAttrib()
{
    S3DGeometry* g = GetS3DGeometry();
    if (!g || !m_pData)
        return;
    {
        // The scope closes before the mappings and caps are updated, so they run with this base
        // already popped. A recovery inside it pushes the base once more and pops its own.
        const StateBaseScope base(g->GetAxiBase());
        if (g->IsLine()) {
            UpdateLinePoint();
        } else {
            Box box;
            g->GetDims(box);
            const double size = box.IsEmpty() ? 0.0 : box.GetMaxDimension();
            // A resolution set by hand keeps its simplex count. So does a curvature that is no
            // measure, or a deviation too small to use.
            if (!m_bManualGeomResolution) {
                const double k = g->GetGeometry()->GetMaxAbsCurvature();
                if (k < kNoCurvature) {
                    // Also keeps 1.0 / k below from dividing by zero.
                    if (k < kStraightCurvature) {
                        m_nSimplPDim = 1;
                    } else if (m_dDeviation > kMinDeviation) {
                        // The profile's sharpest bend is taken as a circle of radius 1 / k, and
                        // the chord that strays from it by the allowed deviation becomes the
                        // simplex length. With k = 0.1 the radius is 10; if the chord comes out as
                        // 2 and the size is 21, 21 / 2 is cut to 10 and one is added, giving 11
                        // simplices.
                        const double chord = Circle2DBase(1.0 / k).ChordDeviationToLength(m_dDeviation);
                        m_nSimplPDim = chord > kMinDeviation ? static_cast<int>(size / chord) + 1 : 1;
                    }
                }
            }
            // Filled only now, so that it carries the simplex count just worked out.
            MeshingContext ctx;
            FillMeshingContext(ctx);
            m_pData->m_matrix.SetEntitySize(size, &ctx);
            g->GetAxiBase()->SetResolution(GetResolution());
            try {
                m_pData->m_matrix.UpdateMetricAttrib(&ctx);
            } catch (ExceptMeshing* e) {
                // One level of recovery: a fold met while recovering passes on. The mark is given back
                // afterwards, so that a later, unrelated fold is recovered as well.
                const int nMark = theState.GetFoldedSurfaceMark();
                if (nMark == kFoldedRecovering)
                    throw;
                theState.SetFoldedSurfaceMark(kFoldedRecovering);
                try {
                    HandleFoldedException(e);
                } catch (...) {
                    theState.SetFoldedSurfaceMark(nMark);
                    throw;
                }
                theState.SetFoldedSurfaceMark(nMark);
            }
        }
    }
    UpdateMappings();
    UpdateFreeCells(kMeshLevel);
    SetUpdatedNow();
}

// Refreshes everything at the given level. A line-shaped geometry has only its point curves
// updated and leaves early; otherwise the merged mesh is emptied before the cells are meshed
// again. Until InitEx has run there are no finished cells to refresh, so the first call builds
// them instead.
void S3DTriangulator::Update(int nLevel)
{
    Init(false);
    S3DGeometry* g = GetS3DGeometry();
    if (g && g->IsLine()) {
        if (UpdateLinePoint())
            SetUpdatedNow();
        return;
    }
    if (Mesh* pMesh = GetMesh2(true))
        pMesh->RemoveAll(false, true);
    if (m_bInitExDone) {
        MeshingContext ctx;
        FillMeshingContext(ctx);
        {
            const StateBaseScope base(g ? g->GetAxiBase() : nullptr);
            m_pData->m_matrix.UpdateMesh(nLevel, &ctx);
        }
        UpdateMappings();
        UpdateFreeCells(nLevel);
    } else {
        InitEx();
    }
    SetUpdatedNow();
}

// Folds are recovered and other CExceptions are deleted and dropped. A meshing exception with
// another cause still reaches the caller, since what the first handler throws is not caught by the
// second.
void S3DTriangulator::UpdateMesh(int nLevel)
{
    try {
        Update(nLevel);
    } catch (ExceptMeshing* e) {
        HandleFoldedException(e);
    } catch (CException* e) {
        e->Delete();
    }
}

void S3DTriangulator::HandleFoldedException(ExceptMeshing* e)
{
    if (!e)
        return;
    if (e->GetCause() != ExceptMeshing::eCauseFoldedSurface)
        throw e;
    // The point is taken out first, because the exception is gone after Delete. A null point ends
    // the recovery without any change.
    auto* p = static_cast<PrPoint*>(e->GetObject());
    e->Delete();
    UpdateSingularity(p);
}

// Recovers from a fold at the point. The order matters: the point's attributes are renewed and the
// merged mesh emptied, then the cells are reset, and only then are singularity, derivatives and
// density worked out again on the reset cells.
void S3DTriangulator::UpdateSingularity(PrPoint* pPoint)
{
    if (!pPoint || !m_pData)
        return;
    CellMatrix& matrix = m_pData->m_matrix;
    if (m_pData->m_pMap)
        matrix.UpdateLnPointAttrib(m_pData->m_pMap->AtPoint(pPoint));
    matrix.UpdateModifiedFlags(-1, 0);
    if (Mesh* pMesh = GetMesh2(true))
        pMesh->RemoveAll(true, true);
    matrix.ResetEx(eValidCells, 0);
    matrix.ResetEx(eValidCells, 1);
    matrix.UpdateSingularity();
    matrix.UpdateDiffAttributes();
    UpdateMetricAttrib();
}

void S3DTriangulator::UpdateSingularity()
{
    if (m_pData)
        m_pData->m_matrix.UpdateSingularity();
}

// The same sequence as the recovery at a point, but without renewing one point's attributes or the
// modified flags.
void S3DTriangulator::UpdateDiffAttributes()
{
    if (!m_pData)
        return;
    if (Mesh* pMesh = GetMesh2(true))
        pMesh->RemoveAll(true, true);
    m_pData->m_matrix.ResetEx(eValidCells, 0);
    m_pData->m_matrix.ResetEx(eValidCells, 1);
    m_pData->m_matrix.UpdateSingularity();
    m_pData->m_matrix.UpdateDiffAttributes();
    UpdateMetricAttrib();
}

void S3DTriangulator::UpdateLnPointAttrib(PrPointTriangulator* t)
{
    if (m_pData)
        m_pData->m_matrix.UpdateLnPointAttrib(t);
}

// A fold found here is recovered too; that recovery ends in UpdateMetricAttrib, which calls this
// method again on the reset cells.
void S3DTriangulator::UpdateMappings()
{
    if (!m_pData)
        return;
    try {
        m_pData->m_matrix.UpdateMappings();
    } catch (ExceptMeshing* e) {
        HandleFoldedException(e);
    }
}

// Passes the new size to the matrix and meshes nothing itself; an empty box counts as size 0.
void S3DTriangulator::OnSectSizeChanged()
{
    if (!m_pGeometry || !m_pData)
        return;
    Box box;
    m_pGeometry->GetDims(box);
    MeshingContext ctx;
    FillMeshingContext(ctx);
    m_pData->m_matrix.SetEntitySize(box.IsEmpty() ? 0.0 : box.GetMaxDimension(), &ctx);
}

double S3DTriangulator::GetCrossPosn() const
{
    const S3DGeometry* g = GetS3DGeometry();
    return g ? g->GetAxiBase()->GetCurPosn() : 0.0;
}

void S3DTriangulator::SetCrossPosn(double d)
{
    if (S3DGeometry* g = GetS3DGeometry())
        g->GetAxiBase()->SetCurPosn(d);
}

void S3DTriangulator::SetCurrent(bool bCurrent)
{
    // Only losing the current state has an effect: the profile is deselected. Becoming current
    // changes nothing here.
    if (S3DGeometry* g = GetS3DGeometry(); g && !bCurrent)
        g->GetGeometry()->SetSelected(false);
}

void S3DTriangulator::RemoveAll()
{
    if (m_pData)
        m_pData->RemoveAll();
}

void S3DTriangulator::Clear(bool bForce)
{
    // Keeping the mesh keeps its content too: a kept mesh emptied here would show nothing until the next
    // refresh, and the data that could refill it would be gone.
    if (m_bKeepMesh && !bForce)
        return;
    if (m_pMesh)
        m_pMesh->RemoveAll(true, true);
    // Both flags must fall together with the data: Update uses the data unchecked once
    // m_bInitExDone is set.
    m_pData.reset();
    m_bInitialized = false;
    m_bInitExDone = false;
    // With force and keep-mesh, the mesh has been emptied above but the object itself stays.
    if (!m_bKeepMesh)
        SurfaceTriangulator::Clear(true);
}

}  // namespace ZQ
