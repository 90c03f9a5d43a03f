#pragma once
// One triangulator per model geometry: made by the geometry's type name, kept in a cache keyed by the
// geometry, and dropped again when the geometry is deleted (its reference manager tells the manager's client
// part), when the model reports a change of the geometry's item (the notification part), when a lookup finds the
// cached one no longer fitting the geometry's kind, or when a clean-up finds its geometry gone or modified.
//
// Ownership: the cache holds one reference on every triangulator it stores and gives it up whenever the entry
// goes (with RemoveGeometry the caller takes it over). A triangulator made with bCache false is the caller's,
// with the reference of its creation. While a geometry has an entry, the manager is a client of its reference
// manager; it stops being one as the entry goes, so that no geometry calls a manager that is gone.
//
// Copies take references of their own on the triangulators they share and register with the geometries
// themselves.
#include "generation/Generation.h"

#include <list>
#include <map>

#include "geometry2d/base/IClientIntern.h"
#include "platform/afx/AfxDefs.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "siblings/wqmodel32/INotify.h"

namespace ZQ {

class Entity;
class Geometry;
class Mesh;
class Triangulator;
class WQObject;

using EntityList = CTypedPtrList<CObList, Entity*>;

class AFX_EXT_CLASS TriangulationManager {
public:
    // The type names the factory serves.
    static constexpr const char* kTypeBRep = "BRep";
    static constexpr const char* kType3DS = "3DS";
    static constexpr const char* kTypeWQBRep = "WQBRep";
    static constexpr const char* kTypeSOR = "SOR";
    static constexpr const char* kTypePipe = "Pipe";
    static constexpr const char* kTypeMesh = "Mesh";
    static constexpr const char* kTypeStickyLabel = "StickyLabel";
    static constexpr const char* kTypeSegmentStrip = "SegmentStrip";
    static constexpr const char* kTypePointArray = "PointArray";
    static constexpr const char* kTypeOverlay = "Overlay";
    static constexpr const char* kTypeLine = "Line";

    // The "Construct" requests to the modeller and graphics modules.
    static constexpr const char* kCommandConstruct = "Construct";
    static constexpr const char* kEntryGeometry = "Geometry";
    static constexpr const char* kEntryNeed = "Need";
    static constexpr const char* kNeedTriangulator = "Triangulator";
    static constexpr const char* kEntryCallId = "CallId";
    static constexpr const char* kEntryObjType = "ObjType";
    static constexpr const char* kObjTypeOverlayPresenter = "OverlayPresenter";
    static constexpr const char* kEntryReturn = "Return";
    static constexpr int kCallIdModeller = 17050518;
    static constexpr int kCallIdGraphics = 13080318;

    // A line-shaped "3DS" samples its point with this fraction of its axis' length; segment strips with
    // kSegmentStripDeviation.
    static constexpr double kLineDeviationDivisor = 40.0;
    static constexpr double kSegmentStripDeviation = 0.1;
    // The model's change notice that drops a triangulator: kind, change and the two selectors.
    static constexpr int kNoticeKind = 17;
    static constexpr int kNoticeChange = 2;
    static constexpr int kNoticeSelector1 = 1;
    static constexpr int kNoticeSelector2 = 4;
    // The modification level an entity gets when its resolution changes.
    static constexpr int kModifiedLevelPresentation = 3;

    TriangulationManager();
    // Shares the other's triangulators, each with a reference of its own, and registers with their geometries.
    TriangulationManager(const TriangulationManager& other);
    TriangulationManager& operator=(const TriangulationManager& other);
    // Clear().
    virtual ~TriangulationManager();

    // Every entry dropped: the client unregistered from its geometry, the triangulator released.
    void Clear();

    // Null for a null geometry. With bCache, the cached triangulator that still fits; otherwise, with bCreate,
    // a new one (cached with bCache; the caller's without).
    virtual Triangulator* GetTriangulator(Geometry* pGeometry, bool bCreate, bool bCache);
    // GetTriangulator, then the triangulator's Update() with bUpdate.
    Triangulator* GetTriangulatorEx(Geometry* pGeometry, bool bCreate, bool bUpdate, bool bCache);
    // The cached triangulator after the kind check and refresh; null when none is cached or it was dropped.
    Triangulator* GetTriangulatorCheckType(Geometry* pGeometry);
    // The factory by the geometry's type name; with bCache the result is stored under the geometry.
    Triangulator* CreateTriangulator(Geometry* pGeometry, bool bCache);
    // Stores the triangulator (not null) under the geometry with the caller's reference, releasing one stored
    // before, and registers the client.
    void SetAt(Geometry* pGeometry, Triangulator* pTriangulator);
    // Caches the triangulator with a reference of its own (SetAt after AddRef); null drops the entry.
    void AddTriangulator(Geometry* pGeometry, Triangulator* pTriangulator);
    // With bRelease the triangulator is cleared and released; the entry goes and the client is unregistered.
    void RemoveTriangulator(Geometry* pGeometry, bool bRelease);
    // The entry goes, the client is unregistered; the caller takes over the triangulator's reference.
    void RemoveGeometry(Geometry* pGeometry);
    // The mesh of the geometry's surface triangulator (made when missing); null for other triangulators.
    Mesh* GetMesh(Geometry* pGeometry, bool bCache);
    // Appends, in cache order, the geometry each cached triangulator is attached to (skipping unattached ones).
    void ListGeometries(std::list<Geometry*>& out);
    // Drops the entries whose geometry is not one of the entities' and those whose geometry was modified after
    // the triangulator was made.
    void Cleanup(EntityList& entities);

    int GetCount() const { return static_cast<int>(m_cache.size()); }

    IClientIntern* GetClientIntern() { return &m_xClientIntern; }
    INotify* GetNotify() { return &m_xNotify; }

    // The resolution of the view's existing triangulator of a surface geometry; 0 otherwise.
    static int GetSimplPDim(Geometry* pGeometry, WQObject* pView);
    static int GetSimplPDim(Entity* pEntity, WQObject* pView);
    // The view's triangulator of a surface geometry (made when missing) takes n; true when it changed.
    static bool SetSimplPDim(Geometry* pGeometry, WQObject* pView, int n, bool bManual);
    // The same for the entity's geometry; the entity is marked modified when the value changed.
    static void SetSimplPDim(Entity* pEntity, WQObject* pView, int n);

protected:
    Triangulator* GetTriangulatorAt(Geometry* pGeometry) const;

private:
    struct XClientIntern : IClientIntern {
        explicit XClientIntern(TriangulationManager* pOwner) : m_pOwner(pOwner) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        HRESULT Notify(int nKind, void* pObject) override;
        TriangulationManager* m_pOwner;
    };
    struct XNotify : INotify {
        explicit XNotify(TriangulationManager* pOwner) : m_pOwner(pOwner) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        HRESULT Notify(NotifyRecord* pRecord) override;
        TriangulationManager* m_pOwner;
    };
    friend struct XClientIntern;
    friend struct XNotify;

    void Register(Geometry* pGeometry);
    void Unregister(Geometry* pGeometry);
    // Erases the entry and releases its triangulator (cleared first with bClear); the registration is the
    // caller's business.
    void DropEntry(Geometry* pGeometry, bool bClear);
    // Shares the other's entries (with references and registrations of this manager's own).
    void CopyFrom(const TriangulationManager& other);

    std::map<Geometry*, Triangulator*> m_cache;
    XNotify m_xNotify{this};
    XClientIntern m_xClientIntern{this};
};

}  // namespace ZQ
