#include "generation/Generation.h"

#include "mesher/base/SurfaceTriangulator.h"

#include "mesher/manager/TriangulationManager.h"
#include "siblings/wqalgebra32/Plane.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmodel32/ClipPlaneArray.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/Geometry.h"
#include "siblings/wqmodel32/RM.h"
#include "siblings/wqmodel32/SymmetryDg.h"

namespace ZQ {

// The steps: the record's opening hook; without an entity only the primary merge. With children wanted, the
// children's surfaces (their cached triangulators' merges, recursively, the record naming the child meanwhile)
// collected in the entity's local frame;
// unless the record skips the entity's own mesh, the primary merge and then, once per record, the symmetric
// copies (copy j turned by the symmetry's parameter scaled by j, from the last copy down to the first); the
// closing hook; last the active clip planes, when the geometry says clipping applies.
void SurfaceTriangulator::MergeMesh(Mesh& target, RM& rm, TriangulationManager* pManager)
{
    rm.Open();
    Entity* pEntity = rm.m_pEntity;
    if (!pEntity) {
        MergeMeshPrimary(target, rm);
        return;
    }

    if (rm.m_bIncludeChildren && pEntity->GetChildCount(false) > 0 && pManager) {
        rm.m_bChildrenMerged = true;
        Mesh local;
        for (int i = 0; i < pEntity->GetChildCount(false); ++i) {
            Entity* pChild = pEntity->GetChild(i);
            Geometry* pGeometry = pChild ? pChild->GetGeometry() : nullptr;
            if (!pGeometry || pGeometry->GetDimension() != 2)
                continue;
            auto* pChildTriangulator =
                dynamic_cast<SurfaceTriangulator*>(pManager->GetTriangulator(pGeometry, false, true));
            if (!pChildTriangulator)
                continue;
            // The record speaks of the child while the child merges, or the merge would recurse into this
            // entity's children for ever.
            rm.m_pEntity = pChild;
            pChildTriangulator->MergeMesh(local, rm, pManager);
            rm.m_pEntity = pEntity;
        }
        local.ToLocal(pEntity->GetFrame());
        local.MergeTo(target);
        local.RemoveAll(true, true);
    }

    if (rm.m_bSkip) {
        rm.Close();
        return;
    }

    MergeMeshPrimary(target, rm);

    SymmetryList* pSymmetries = pEntity->GetSymmetries(false);
    if (!rm.m_bSymmetriesDone && pSymmetries && !pSymmetries->IsEmpty()) {
        rm.m_bSymmetriesDone = true;
        for (POSITION pos = pSymmetries->GetHeadPosition(); pos;) {
            SymmetryDg* pSymmetry = pSymmetries->GetNext(pos);
            if (!pSymmetry)
                continue;
            const int c = pSymmetry->GetCount() - 1;
            rm.m_bIncludeChildren = pSymmetry->GetIncludeChildrenFlag();
            Mesh source;
            if (c > 0)
                MergeMesh(source, rm, pManager);
            for (int j = c; j >= 1; --j) {
                pSymmetry->SetParam(j);
                Mesh work;
                if (j > 1)
                    work.MergeReplica(&source, false, false, false, nullptr, nullptr, nullptr, false);
                else
                    source.MergeTo(work);
                pSymmetry->ApplyToMesh(work);
                work.MergeTo(target);
                work.RemoveAll(true, true);
                pSymmetry->SetParam(1.0 / j);
            }
            if (c > 0)
                source.RemoveAll(true, true);
        }
    }

    rm.Close();

    ObjectContext clip(ObjectContext::eParamClipCount, false);
    GetContext(clip);
    ClipPlaneArray* pClips = pEntity->GetClipArray(false);
    if (clip.GetCount() != 0 && pClips) {
        for (int i = 0; i < ClipPlaneArray::kCount; ++i) {
            ClipPlane* pPlane = pClips->GetPlane(i);
            if (!pPlane || !pPlane->IsActive())
                continue;
            Plane plane;
            pPlane->GetPlane(plane);
            target.Clip(plane, nullptr, false);
        }
    }
}

}  // namespace ZQ
