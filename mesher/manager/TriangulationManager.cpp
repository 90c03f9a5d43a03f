/*
 * Keeps one triangulator per geometry in a map keyed by the geometry's address and chooses which
 * kind to make from the geometry's type string. A request first looks in the map and checks that
 * the entry still fits the geometry; on a miss it creates a triangulator, which is either stored
 * or handed to the caller. Storing an entry also registers the manager as a client of the
 * geometry, so that the deletion notice can drop the entry before its key dangles. Entries also go
 * on a change notice, on a cleanup against an entity list, or when the manager is cleared.
 * Resolution queries and settings take another way, through the triangulator that belongs to a
 * view.
 */
#include "generation/Generation.h"

#include "mesher/manager/TriangulationManager.h"

#include <set>
#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "mesher/base/SurfaceTriangulator.h"
#include "mesher/base/Triangulator.h"
#include "mesher/brep/BRepTriangulator.h"
#include "mesher/curves/CurveSampler.h"
#include "mesher/curves/PointSetTriangulator.h"
#include "mesher/manager/DynaModuleTriangulation.h"
#include "mesher/pipe/PipeTriangulator.h"
#include "mesher/revolve/SORTriangulator.h"
#include "mesher/sweep/S3DTriangulator.h"
#include "platform/win/HResult.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/Geometry.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/PrPoint.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"

namespace ZQ {

namespace {

// Compares the characters, not the addresses, and is case-sensitive.
bool IsType(const CString& strType, const char* pszName) { return strType == pszName; }

// A triangulator asked of another module with a "Construct" request; null when it does not answer.
Triangulator* ConstructElsewhere(const GUID& module, Dictionary& entries)
{
    // The request and the answer travel in the same dictionary. The const_casts are there only
    // because Execute takes non-const pointers.
    if (!dynaModuleTriangulation.Execute(const_cast<GUID*>(&module),
                                         const_cast<char*>(TriangulationManager::kCommandConstruct), entries))
        return nullptr;
    // The cast checks nothing at run time, so the answering module must have stored a Triangulator
    // pointer under this entry.
    return static_cast<Triangulator*>(entries.GetPointer(TriangulationManager::kEntryReturn));
}

// The surface triangulator behind the view's triangulator of a surface geometry; null otherwise.
SurfaceTriangulator* ViewSurfaceTriangulator(Geometry* pGeometry, WQObject* pView, bool bCreate)
{
    // Tested before the lookup, so that a call with bCreate makes no triangulator for a curve or a
    // point set that the cast below would then reject.
    if (!pGeometry || pGeometry->GetDimension() != 2)
        return nullptr;
    return dynamic_cast<SurfaceTriangulator*>(Triangulator::GetTriangulator(pGeometry, pView, bCreate));
}

}  // namespace

TriangulationManager::TriangulationManager() = default;

// The copy shares the triangulators, each with one more reference, rather than duplicating them.
TriangulationManager::TriangulationManager(const TriangulationManager& other) { CopyFrom(other); }

TriangulationManager& TriangulationManager::operator=(const TriangulationManager& other)
{
    if (this != &other) {
        // Take the other's entries first: a triangulator both share must not die in between.
        TriangulationManager kept(other);
        // For a triangulator held once by each manager the count runs 2, then 3 with the
        // temporary, 2 after this Clear, 3 after CopyFrom, and 2 again when the temporary dies.
        Clear();
        CopyFrom(kept);
    }
    return *this;
}

TriangulationManager::~TriangulationManager() { Clear(); }

// Expects an empty cache, as both callers provide: a slot already filled would be overwritten
// without its reference being released. Each copy registers its own client object, so both
// managers hear of a geometry's deletion independently.
void TriangulationManager::CopyFrom(const TriangulationManager& other)
{
    for (const auto& [pGeometry, pTriangulator] : other.m_cache) {
        pTriangulator->AddRef();
        m_cache[pGeometry] = pTriangulator;
        Register(pGeometry);
    }
}

// Asks the geometry's reference manager to call this manager's XClientIntern::Notify. Unregister
// is the counterpart and must pass the same client object.
void TriangulationManager::Register(Geometry* pGeometry)
{
    if (pGeometry)
        pGeometry->GetRefManager().AddClient(&m_xClientIntern);
}

void TriangulationManager::Unregister(Geometry* pGeometry)
{
    if (pGeometry)
        pGeometry->GetRefManager().RemoveClient(&m_xClientIntern);
}

// Removes the entry and gives up the cache's reference, but leaves the registration alone. Callers
// unregister first while the geometry is still whole; the deletion notice relies on the geometry
// not being touched here, since the key serves only as an address.
void TriangulationManager::DropEntry(Geometry* pGeometry, bool bClear)
{
    const auto it = m_cache.find(pGeometry);
    if (it == m_cache.end())
        return;
    Triangulator* pTriangulator = it->second;
    // Erased before the release: a triangulator that dies may reach back into its manager.
    m_cache.erase(it);
    // Clearing matters when somebody else still holds a reference: the release alone would then
    // leave the triangulator's contents in place.
    if (bClear)
        pTriangulator->Clear(false);
    pTriangulator->Release();
}

void TriangulationManager::Clear()
{
    // The entries are moved out first, so that a triangulator dying in the loop and reaching back
    // finds an empty cache instead of a map being iterated. The explicit clear follows because a
    // moved-from map has no guaranteed content.
    auto cache = std::move(m_cache);
    m_cache.clear();
    for (auto& [pGeometry, pTriangulator] : cache) {
        Unregister(pGeometry);
        pTriangulator->Release();
    }
}

// A plain lookup, with no type check and no creation; the pointer is borrowed from the cache.
Triangulator* TriangulationManager::GetTriangulatorAt(Geometry* pGeometry) const
{
    const auto it = m_cache.find(pGeometry);
    return it == m_cache.end() ? nullptr : it->second;
}

// With bCache the result belongs to the cache and the caller only borrows it. Without bCache the
// lookup is skipped, even if an entry exists, and the caller receives the reference of a new
// triangulator. With both flags false the answer is null.
Triangulator* TriangulationManager::GetTriangulator(Geometry* pGeometry, bool bCreate, bool bCache)
{
    if (!pGeometry)
        return nullptr;
    if (bCache)
        if (Triangulator* pCached = GetTriangulatorCheckType(pGeometry))
            return pCached;
    return bCreate ? CreateTriangulator(pGeometry, bCache) : nullptr;
}

Triangulator* TriangulationManager::GetTriangulatorEx(Geometry* pGeometry, bool bCreate, bool bUpdate, bool bCache)
{
    Triangulator* pTriangulator = GetTriangulator(pGeometry, bCreate, bCache);
    // Applies to a cached triangulator and to a newly made one alike.
    if (bUpdate && pTriangulator)
        pTriangulator->Update();
    return pTriangulator;
}

// A geometry can change shape after its triangulator was cached. If a kType3DS geometry has become
// a line, a cached SurfaceTriangulator no longer fits: the entry is dropped and null returned,
// whereupon GetTriangulator makes a PrPointSampler if creation is allowed.
Triangulator* TriangulationManager::GetTriangulatorCheckType(Geometry* pGeometry)
{
    Triangulator* pTriangulator = GetTriangulatorAt(pGeometry);
    if (!pTriangulator)
        return nullptr;
    const CString strType = pGeometry->GetGeometryType();
    bool bFits = true;
    if (IsType(strType, kType3DS)) {
        const auto* pS3D = dynamic_cast<S3DGeometry*>(pGeometry);
        // An object of this type string that is not an S3DGeometry counts as not a line and so
        // needs a SurfaceTriangulator.
        bFits = pS3D && pS3D->IsLine() ? pTriangulator->IsKindOf(RUNTIME_CLASS(PrPointSampler))
                                       : pTriangulator->IsKindOf(RUNTIME_CLASS(SurfaceTriangulator));
    } else if (IsType(strType, kTypeSOR)) {
        const auto* pSOR = dynamic_cast<SORGeometry*>(pGeometry);
        bFits = (pSOR && pSOR->IsCircle()) || pTriangulator->IsKindOf(RUNTIME_CLASS(SurfaceTriangulator));
    }
    if (!bFits) {
        // The misfit goes for good: the cache held its only lasting reference.
        Unregister(pGeometry);
        DropEntry(pGeometry, false);
        return nullptr;
    }
    if (IsType(strType, kTypeMesh)) {
        // The geometry's current mesh, held once however often it is looked up; the one held before is given
        // back.
        auto* pSurface = dynamic_cast<SurfaceTriangulator*>(pTriangulator);
        auto* pMeshGeometry = dynamic_cast<MeshGeometry*>(pGeometry);
        Mesh* pCurrent = pMeshGeometry ? pMeshGeometry->GetMesh() : nullptr;
        // The meshes are compared by address, so an unchanged mesh costs nothing here. When the
        // geometry has lost its mesh, the held one is cleared and nothing is attached. The extra
        // reference on the current mesh spans Clear and AttachMesh, so that it cannot die between
        // the two.
        if (pSurface && pSurface->GetHeldMesh() != pCurrent) {
            if (pCurrent)
                pCurrent->AddRef();
            pSurface->Clear(true);
            if (pCurrent) {
                pSurface->AttachMesh(pCurrent);
                pCurrent->Release();
            }
        }
    } else if (IsType(strType, kTypePipe)) {
        // Runs on each successful lookup of a pipe, not just when its triangulator is made.
        if (auto* pSurface = dynamic_cast<SurfaceTriangulator*>(pTriangulator))
            pSurface->GenerateMesh();
    }
    return pTriangulator;
}

// An unknown type, or a geometry whose class does not match its type string where that is checked,
// gives null. Null is not cached, so the next request tries again.
Triangulator* TriangulationManager::CreateTriangulator(Geometry* pGeometry, bool bCache)
{
    if (!pGeometry)
        return nullptr;
    const CString strType = pGeometry->GetGeometryType();
    Triangulator* pTriangulator = nullptr;
    // Remembered for the reference count below: adding a reference to a triangulator that another
    // module has already counted would keep it alive for ever.
    const bool bFromModule = IsType(strType, kTypeBRep) || IsType(strType, kTypeOverlay);
    if (IsType(strType, kTypeBRep)) {
        Dictionary entries;
        entries.SetPointer(kEntryGeometry, pGeometry);
        entries.SetString(kEntryNeed, kNeedTriangulator);
        entries.SetInt(kEntryCallId, kCallIdModeller);
        pTriangulator = ConstructElsewhere(DMID_MODELLER, entries);
    } else if (IsType(strType, kType3DS)) {
        auto* pS3D = dynamic_cast<S3DGeometry*>(pGeometry);
        if (pS3D && pS3D->IsLine()) {
            // The sampler follows the profile's first point; a line-shaped geometry without one samples its
            // line point.
            PrPoint* pPoint = pS3D->GetGeometry()->GetFirstPoint();
            if (!pPoint)
                pPoint = pS3D->GetLine();
            // The deviation grows with the axis: twice the length gives twice the deviation, so
            // the ratio of the two stays the same.
            pTriangulator = new PrPointSampler(pPoint, pS3D->GetAxiBase()->GetLength() / kLineDeviationDivisor);
        } else if (pS3D) {
            pTriangulator = new S3DTriangulator(pGeometry);
        }
    } else if (IsType(strType, kTypeWQBRep)) {
        pTriangulator = new BRepTriangulator(pGeometry);
    } else if (IsType(strType, kTypeSOR)) {
        auto* pSOR = dynamic_cast<SORGeometry*>(pGeometry);
        if (pSOR && pSOR->IsCircle()) {
            // Without a strip, or with a strip that has no first point, the sampler gets 0.0 as
            // its first argument.
            const Point2D* pFirst = pSOR->GetMLineStrip() ? pSOR->GetMLineStrip()->GetFirstPoint() : nullptr;
            RangeS1 range;
            pSOR->GetRange(range);
            pTriangulator = new ArcSampler(pFirst ? pFirst->Get(1) : 0.0, range);
        } else if (pSOR) {
            pTriangulator = new SORTriangulator(pGeometry);
        }
    } else if (IsType(strType, kTypePipe)) {
        pTriangulator = new PipeTriangulator(pGeometry);
    } else if (IsType(strType, kTypeMesh) || IsType(strType, kTypeStickyLabel)) {
        auto* pSurface = new SurfaceTriangulator(pGeometry);
        // A geometry without a mesh yet starts with an empty triangulator. For kTypeMesh,
        // GetTriangulatorCheckType attaches the mesh at a later lookup, once there is one.
        if (auto* pMeshGeometry = dynamic_cast<MeshGeometry*>(pGeometry); pMeshGeometry && pMeshGeometry->GetMesh())
            pSurface->AttachMesh(pMeshGeometry->GetMesh());
        pTriangulator = pSurface;
    } else if (IsType(strType, kTypeSegmentStrip)) {
        auto* pSampler = new SegmentStripSampler(pGeometry);
        pSampler->SetSamplingDeviation(kSegmentStripDeviation);
        pTriangulator = pSampler;
    } else if (IsType(strType, kTypePointArray)) {
        pTriangulator = new PointSetTriangulator(pGeometry);
    } else if (IsType(strType, kTypeOverlay)) {
        Dictionary entries;
        entries.SetString(kEntryObjType, kObjTypeOverlayPresenter);
        entries.SetInt(kEntryCallId, kCallIdGraphics);
        pTriangulator = ConstructElsewhere(DMID_GRAPHICS, entries);
    } else if (IsType(strType, kTypeLine)) {
        pTriangulator = new LineGeometrySampler(pGeometry);
    }
    // Made here: the creation's reference, which goes to the cache or to the caller. One answered by another
    // module comes with it already.
    if (pTriangulator && !bFromModule)
        pTriangulator->AddRef();
    // The cache takes over the single reference, so the pointer returned below is then only
    // borrowed.
    if (pTriangulator && bCache)
        SetAt(pGeometry, pTriangulator);
    return pTriangulator;
}

// Takes over one reference from the caller, who must have counted it beforehand. A different
// triangulator in the slot is released last, when the map already shows the new one, so code
// reached from its destruction does not find the old pointer.
void TriangulationManager::SetAt(Geometry* pGeometry, Triangulator* pTriangulator)
{
    if (!pGeometry || !pTriangulator)
        return;
    Triangulator*& slot = m_cache[pGeometry];
    Triangulator* pOld = slot;
    slot = pTriangulator;
    Register(pGeometry);
    if (pOld && pOld != pTriangulator)
        pOld->Release();
}

void TriangulationManager::AddTriangulator(Geometry* pGeometry, Triangulator* pTriangulator)
{
    if (!pGeometry)
        return;
    if (!pTriangulator) {
        RemoveTriangulator(pGeometry, false);
        return;
    }
    // Needed for the count: SetAt releases only a different predecessor, so storing the same
    // triangulator again would leave the reference added below without a matching release.
    if (GetTriangulatorAt(pGeometry) == pTriangulator)
        return;
    // SetAt consumes a reference; this one is for the cache, and the caller keeps its own.
    pTriangulator->AddRef();
    SetAt(pGeometry, pTriangulator);
}

void TriangulationManager::RemoveTriangulator(Geometry* pGeometry, bool bRelease)
{
    const auto it = m_cache.find(pGeometry);
    if (it == m_cache.end())
        return;
    Triangulator* pTriangulator = it->second;
    m_cache.erase(it);
    Unregister(pGeometry);
    if (bRelease) {
        // Other holders may keep the object alive after the release, so its contents are cleared
        // explicitly first.
        pTriangulator->Clear(false);
        pTriangulator->Release();
    }
}

void TriangulationManager::RemoveGeometry(Geometry* pGeometry)
{
    if (!pGeometry)
        return;
    Unregister(pGeometry);
    m_cache.erase(pGeometry);
}

// Null for a null geometry and for the samplers of curves and points, which are not
// SurfaceTriangulators.
Mesh* TriangulationManager::GetMesh(Geometry* pGeometry, bool bCache)
{
    auto* pSurface = dynamic_cast<SurfaceTriangulator*>(GetTriangulator(pGeometry, true, bCache));
    return pSurface ? pSurface->GetMesh() : nullptr;
}

// Appends to the list without emptying it, and takes the geometry from the triangulator rather
// than from the key. Triangulators that report no geometry are left out, so Cleanup does not drop
// them.
void TriangulationManager::ListGeometries(std::list<Geometry*>& out)
{
    for (const auto& [pGeometry, pTriangulator] : m_cache)
        if (Geometry* pAttached = pTriangulator->GetGeometry())
            out.push_back(pAttached);
}

// Works in two passes: first the entries whose geometry no listed entity uses, then those whose
// triangulator calls itself stale. With G1 and G2 cached and only G1 used by an entity, G2 goes in
// the first pass and G1 stays unless it is stale.
void TriangulationManager::Cleanup(EntityList& entities)
{
    if (m_cache.empty())
        return;
    std::list<Geometry*> listed;
    ListGeometries(listed);
    std::set<Geometry*> present;
    for (POSITION pos = entities.GetHeadPosition(); pos;)
        if (Entity* pEntity = entities.GetNext(pos); pEntity && pEntity->GetGeometry())
            present.insert(pEntity->GetGeometry());
    // Runs over the separate list because DropEntry erases from the map. The second test skips a
    // geometry that is not a key, or whose entry has gone meanwhile, before Unregister
    // dereferences it.
    for (Geometry* pGeometry : listed)
        if (!present.contains(pGeometry) && m_cache.contains(pGeometry)) {
            Unregister(pGeometry);
            DropEntry(pGeometry, true);
        }
    // Collected first for the same reason: erasing while iterating the map would invalidate the
    // iterator.
    std::vector<Geometry*> stale;
    for (const auto& [pGeometry, pTriangulator] : m_cache)
        if (pTriangulator->GetGeometry() && pTriangulator->IsStale())
            stale.push_back(pTriangulator->GetGeometry());
    for (Geometry* pGeometry : stale)
        if (m_cache.contains(pGeometry)) {
            Unregister(pGeometry);
            DropEntry(pGeometry, true);
        }
}

// Only asks: no triangulator is made for the query, and 0 is returned when the view has no surface
// triangulator for the geometry.
int TriangulationManager::GetSimplPDim(Geometry* pGeometry, WQObject* pView)
{
    const SurfaceTriangulator* pSurface = ViewSurfaceTriangulator(pGeometry, pView, false);
    return pSurface ? pSurface->GetSimplPDim() : 0;
}

int TriangulationManager::GetSimplPDim(Entity* pEntity, WQObject* pView)
{
    return pEntity ? GetSimplPDim(pEntity->GetGeometry(), pView) : 0;
}

// Creates the view's triangulator if necessary. False means either that there is no surface
// triangulator or that SetResolution answered false; in the second case the manual mark set before
// it remains.
bool TriangulationManager::SetSimplPDim(Geometry* pGeometry, WQObject* pView, int n, bool bManual)
{
    SurfaceTriangulator* pSurface = ViewSurfaceTriangulator(pGeometry, pView, true);
    if (!pSurface)
        return false;
    if (bManual)
        pSurface->SetManualGeomResolution(true);
    return pSurface->SetResolution(n);
}

void TriangulationManager::SetSimplPDim(Entity* pEntity, WQObject* pView, int n)
{
    if (!pEntity)
        return;
    SurfaceTriangulator* pSurface = ViewSurfaceTriangulator(pEntity->GetGeometry(), pView, true);
    // The entity is marked modified only if SetResolution answers true. Unlike the geometry
    // variant with bManual, this one never sets the manual mark.
    if (pSurface && pSurface->SetResolution(n))
        pEntity->SetModified(kModifiedLevelPresentation);
}

// --- Notification parts --------------------------------------------------------------------------------------

HRESULT TriangulationManager::XClientIntern::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_IClientIntern) {
        *ppvObject = static_cast<IClientIntern*>(this);
        // The pointer handed out counts as a reference, which the receiver must release under the
        // COM rules.
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

HRESULT TriangulationManager::XClientIntern::Notify(int nKind, void* pObject)
{
    if (!pObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (nKind != eNoticeDeleting)
        return S_OK;
    // The geometry is half gone (its kind's parts already destroyed): it is found by address, not read. The
    // sender forgets its clients itself as it goes, so nothing is unregistered here.
    const auto* pElement = static_cast<const Elemt*>(pObject);
    // The notice carries an Elemt address, which may differ from the Geometry address used as key.
    // Each key is therefore converted to Elemt and compared, instead of being looked up with find.
    for (const auto& [pKey, pTriangulator] : m_pOwner->m_cache)
        if (static_cast<const Elemt*>(pKey) == pElement) {
            // The loop has to end right after this, because DropEntry erases the very entry the
            // iteration stands on.
            m_pOwner->DropEntry(pKey, false);
            break;
        }
    return S_OK;
}

HRESULT TriangulationManager::XNotify::QueryInterface(REFIID, void** ppvObject)
{
    if (ppvObject)
        *ppvObject = nullptr;
    return E_NOINTERFACE;
}

// A null record empties the whole cache. Otherwise kind, change and both selectors must match and
// an item must be present; other notices are ignored with S_OK. A match drops just the entry of
// the item's geometry, so the next creating request builds a new triangulator.
HRESULT TriangulationManager::XNotify::Notify(NotifyRecord* pRecord)
{
    TriangulationManager* pManager = m_pOwner;
    if (!pRecord) {
        pManager->Clear();
        return S_OK;
    }
    if (pRecord->m_nKind != kNoticeKind || pRecord->m_nChange != kNoticeChange ||
        pRecord->m_nSelector1 != kNoticeSelector1 || pRecord->m_nSelector2 != kNoticeSelector2 || !pRecord->m_pItem)
        return S_OK;
    Geometry* pGeometry = pRecord->m_pItem->GetGeometry();
    if (pGeometry && pManager->m_cache.contains(pGeometry)) {
        // Unregistered with the entry: a manager that stays registered without one would be called by the
        // geometry's deletion long after it may be gone itself.
        pManager->Unregister(pGeometry);
        pManager->DropEntry(pGeometry, false);
    }
    return S_OK;
}

}  // namespace ZQ
