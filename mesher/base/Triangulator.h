#pragma once
// The base of every triangulator: it turns one model geometry into something that can be drawn. It watches its
// geometry's modification stamp (through Updatable) and remembers when it was attached, so that a cache can tell
// a stale triangulator; it forwards queries, contexts and named questions to the geometry.
//
// Reference counted (RefObj): the manager's cache holds one reference; the last Release deletes it. The geometry
// is not owned.
#include "generation/Generation.h"

#include "platform/com/Guid.h"
#include "siblings/wqcore32/RefObj.h"
#include "siblings/wqcore32/Updatable.h"

namespace ZQ {

class Dictionary;
class Entity;
class Frame;
class Geometry;
class MoMC;
class ObjectContext;
class QC;
class RangeR1;
class Rectangle3D;
class Triangulation;
class WQObject;

class AFX_EXT_CLASS Triangulator : public RefObj, public Updatable {
    DECLARE_DYNAMIC(Triangulator)
public:
    static constexpr double kDefaultDeviation = 0.01;
    // SetDeviation takes values above this only.
    static constexpr double kMinDeviation = 1e-8;
    static constexpr const char* kIsPresentableWithSingleMesh = "IsPresentableWithSingleMesh";
    // The view module's triangulator lookup.
    static constexpr const char* kOpTriangulator = "Triangulator";
    static constexpr const char* kOpGet = "Get";
    static constexpr const char* kKindGeometry = "Geometry";
    static constexpr const char* kContextView = "View";

    // No geometry, stamp 0.
    Triangulator();
    // Attached to the geometry, stamped now.
    explicit Triangulator(Geometry* pGeometry);
    // Every member (the reference count starts afresh).
    Triangulator(const Triangulator& other);
    Triangulator& operator=(const Triangulator&) = delete;
    ~Triangulator() override = default;

    // The geometry (or none) attached and the stamp set to now.
    void AttachGeometry(Geometry* pGeometry);
    Geometry* GetGeometry() const { return m_pGeometry; }
    DWORD GetTimeStamp() const { return m_nTimeStamp; }

    // Initialised and init-ex done become false.
    void Reset();
    // The geometry exists and was modified after the stamp.
    bool IsStale() const;
    bool IsInitialized() const { return m_bInitialized; }
    bool IsInitExOK() const { return m_bInitExDone; }
    bool IsManualGeomResolution() const { return m_bManualGeomResolution; }
    void SetManualGeomResolution(bool b) { m_bManualGeomResolution = b; }
    bool IsLeftHandAxes() const { return m_bLeftHandAxes; }
    void SetLeftHandAxes(bool b) { m_bLeftHandAxes = b; }
    bool IsKeepMesh() const { return m_bKeepMesh; }
    void SetKeepMesh(bool b) { m_bKeepMesh = b; }
    double GetDeviation() const { return m_dDeviation; }
    void SetDeviation(double d);

    // The geometry's answers; false, or nothing, without a geometry.
    bool Execute(QC& qc);
    void GetContext(ObjectContext& ctx);

    // --- Virtual operations ---

    // Null out: DISP_E_PARAMNOTOPTIONAL. The geometry's answer when it has the interface; for ISurface the
    // geometry-extension module's (through dynaModuleGeom, E_UNEXPECTED when it answers nothing); else
    // E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    virtual void Clear(bool) {}
    virtual Triangulation* CreateTriangulation(Entity*) { return nullptr; }
    virtual void OnModified(MoMC*) {}
    // True for kIsPresentableWithSingleMesh; otherwise the geometry's answer (false without one).
    virtual bool Is(const char* pszWhat, Dictionary* pDictionary);
    virtual bool GetPrizmIntersectionRangeSlow(Rectangle3D&, Frame&, RangeR1&) { return false; }
    // Up to date with the geometry.
    virtual bool Update() { return IsUpToDate(); }
    virtual bool IsValid() { return true; }
    // Init(false) until init-ex is marked done.
    virtual void InitEx();
    // With bForce, or when not initialised: initialised and init-ex done become false. True. Derived classes
    // set initialised once they have built their data.
    virtual bool Init(bool bForce);

    // The view's triangulator of the geometry (the view module's "Triangulator" operation); null for a null
    // view or when the view does not answer.
    static Triangulator* GetTriangulator(Geometry* pGeometry, WQObject* pView, bool bCreate);

protected:
    Geometry* m_pGeometry = nullptr;
    bool m_bInitialized = false;
    bool m_bInitExDone = false;
    bool m_bKeepMesh = false;
    double m_dDeviation = kDefaultDeviation;
    bool m_bManualGeomResolution = false;
    bool m_bLeftHandAxes = false;
    DWORD m_nTimeStamp = 0;
};

}  // namespace ZQ
