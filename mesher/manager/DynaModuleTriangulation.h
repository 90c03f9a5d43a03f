#pragma once
// The triangulation library's module object (global dynaModuleTriangulation, identifier DMID_TRIANGULATION,
// configuration 3) and its state. Other modules reach the library only through it:
//
// - the named command "Get" with "What" = "Mesh", "Geometry" and optionally "NoCaching": the geometry's mesh in
//   the reply entry "Mesh", owned by the triangulator that made it. Success also without a mesh (curves and
//   point sets are sampled, not meshed);
// - the operation "UpCall" on a "PrPoint" ("IsValidGeometry", "Reset");
// - query command 26 (a profile point sampled into an export context) and 28 (sample points with normals of a
//   surface).
//
// Names compare exactly; what the module does not serve is refused with false and no message. Requests
// addressed to other modules (the manager's "Construct") pass through to the base unchanged.
//
// Ownership: the state owns the standalone manager. A triangulator made for a "NoCaching" request stays out of
// that cache; the state keeps it aside until the next "NoCaching" request, the deletion of its geometry or the
// end of the state, so that the mesh in the reply stays valid for the caller's use and nothing leaks.
#include "generation/Generation.h"

#include <memory>

#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

class Geometry;
class TriangulationManager;
class Triangulator;

class AFX_EXT_CLASS StateTriangulation {
public:
    static constexpr double kDefaultDeviation = 0.1;
    static constexpr double kTolerance = 1e-10;

    StateTriangulation();
    // Copies the deviation only.
    StateTriangulation(const StateTriangulation& other);
    StateTriangulation& operator=(const StateTriangulation& other);
    // The manager cleared and deleted, the stack freed.
    virtual ~StateTriangulation();

    void Copy(const StateTriangulation& other) { m_dDeviation = other.m_dDeviation; }
    // Deviations equal within kTolerance.
    bool operator==(const StateTriangulation& other) const;

    double GetDeviation() const { return m_dDeviation; }
    void SetDeviation(double d) { m_dDeviation = d; }

    // --- Stack of saved deviations ---
    virtual void Pop();
    // False on an empty stack; otherwise the top is dropped and the answer says whether it differed.
    virtual bool Discard();
    virtual void Push();
    virtual int GetStackCount() const { return m_nCount; }
    // The capacity; -1 while no array is attached.
    virtual int GetStackSize() const { return m_nCapacity; }
    // An array of n saved states (n < 0: the initial size).
    virtual void AttachStack(int n);
    virtual bool PopDifferent();
    virtual void SetInitialStackSize(short n) { m_nInitialSize = n; }
    // The saved state i below the top (0: the most recent); null beyond the count.
    const StateTriangulation* GetState(int i) const;
    void ResetStack() { m_nCount = 0; }

    // The standalone manager; made when missing with bCreate.
    TriangulationManager* GetStandaloneTriangulationManager(bool bCreate);
    // Keeps the triangulator made for an uncached request of the geometry (taking over the caller's
    // reference), giving up the one kept before.
    void KeepUncached(Geometry* pGeometry, Triangulator* pTriangulator);
    // The triangulators kept aside for uncached requests (one at most).
    int GetUncachedCount() const;

private:
    int m_nCount = 0;
    std::unique_ptr<StateTriangulation[]> m_aStates;
    StateTriangulation* m_pOwner = nullptr;
    int m_nCapacity = -1;
    short m_nInitialSize = 1;
    double m_dDeviation = kDefaultDeviation;
    std::unique_ptr<TriangulationManager> m_pManager;
    std::unique_ptr<TriangulationManager> m_pUncached;
};

class AFX_EXT_CLASS DynaModuleTriangulation : public DynaModule {
    DECLARE_DYNAMIC(DynaModuleTriangulation)
public:
    static constexpr int kConfiguration = 3;
    static constexpr const char* kCommandGet = "Get";
    static constexpr const char* kEntryWhat = "What";
    static constexpr const char* kWhatMesh = "Mesh";
    static constexpr const char* kEntryGeometry = "Geometry";
    static constexpr const char* kEntryNoCaching = "NoCaching";
    static constexpr const char* kEntryMesh = "Mesh";
    static constexpr const char* kOpUpCall = "UpCall";
    static constexpr const char* kKindPrPoint = "PrPoint";
    static constexpr const char* kSubIsValidGeometry = "IsValidGeometry";
    static constexpr const char* kSubReset = "Reset";
    // Query command 26 and its check values; command 28.
    static constexpr int kCommandExportSampling = 26;
    static constexpr int kExportType = 36;
    static constexpr int kExportType2 = 20;
    static constexpr int kExportCallId = 80110514;
    static constexpr int kCommandSamplePoints = 28;
    static constexpr double kMinDeviation = 1e-10;

    DynaModuleTriangulation();
    ~DynaModuleTriangulation() override = default;

    // Starts the module on the library's record and registers it as a user of the geometry module; nothing
    // when it is registered already.
    static void StartModule();
    // Registers the module as a user of the geometry module unless it is one.
    void Init();
    bool IsRegistered() const { return m_bRegistered; }

    StateTriangulation& GetState() { return m_state; }

    bool Execute(GUID* pModule, char* pszName, Dictionary& entries) override;
    bool Execute(OpC& op) override;
    bool Execute(QC& qc) override;
    // The module upgrades no object.
    CObject* Upgrade(CObject* pObject, QC& qc) override;
    using DynaModule::Upgrade;
    // The module publishes no interface: E_NOINTERFACE.
    long GetInterface(QC& qc) override;

private:
    bool ExportSampling(QC& qc);
    bool SamplePoints(QC& qc);

    bool m_bRegistered = false;
    StateTriangulation m_state;
};

AFX_EXT_DATA extern DynaModuleTriangulation dynaModuleTriangulation;

}  // namespace ZQ
