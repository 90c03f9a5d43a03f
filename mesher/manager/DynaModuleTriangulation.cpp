/*
 * Connects triangulation to the module system: DllMain registers the extension DLL, StartModule
 * starts the one module object, and the Execute overloads answer requests for this module and pass
 * those for others to the base class. A named command yields a mesh, an operation checks or resets
 * the curves of a profile point, and numbered commands export samplings or list sample points. The
 * requests share m_state, which holds the current deviation, a stack of saved deviations and the
 * managers that keep triangulators between calls.
 */
#include "generation/Generation.h"

#include "mesher/manager/DynaModuleTriangulation.h"

#include <cstring>

#include "geometry2d/primitives/Point2D.h"
#include "mesher/base/CellQuad.h"
#include "mesher/base/PrElemTriangulator.h"
#include "mesher/base/SurfaceTriangulator.h"
#include "mesher/manager/TriangulationManager.h"
#include "mesher/revolve/SORStrip.h"
#include "mesher/revolve/SORTriangulator.h"
#include "mesher/revolve/StackSOR.h"
#include "mesher/sweep/S3DTriangulator.h"
#include "platform/afx/CDynLinkLibrary.h"
#include "platform/afx/DllEntry.h"
#include "platform/win/HResult.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/OpC.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/ExportContext.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/PrLine.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/PrPoint.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"

namespace ZQ {

namespace {
AFX_EXTENSION_MODULE extensionModuleTriangulation = {};

AFX_DLL_ENTRY(DllMain)

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    // FALSE on attach makes the loader give up on the DLL. Thread notifications need no work and
    // drop through to TRUE.
    switch (dwReason) {
    case DLL_PROCESS_ATTACH:
        return AfxInitExtensionModule(extensionModuleTriangulation, hInstance) ? TRUE : FALSE;
    case DLL_PROCESS_DETACH:
        AfxTermExtensionModule(extensionModuleTriangulation, FALSE);
        break;
    }
    return TRUE;
}

// An exact comparison in which case matters.
bool SameText(const CString& str, const char* psz) { return str == psz; }

// The nine parameter points of a cell that command 28 reports: corners, side middles, centre.
struct UnitSquarePoints {
    Point2D points[9];
    UnitSquarePoints()
    {
        // This order is also the order of the records SamplePoints writes for each cell.
        static constexpr double uv[9][2] = {{0, 0},   {0, 1},   {1, 1},   {1, 0},    {0, 0.5},
                                            {0.5, 1}, {1, 0.5}, {0.5, 0}, {0.5, 0.5}};
        for (int i = 0; i < 9; ++i)
            points[i] = Point2D(uv[i][0], uv[i][1]);
    }
};

const UnitSquarePoints& NinePoints()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // constructed.
    static const UnitSquarePoints s_points;
    return s_points;
}
}  // namespace

DynaModuleTriangulation dynaModuleTriangulation;

// --- StateTriangulation --------------------------------------------------------------------------------------

StateTriangulation::StateTriangulation() = default;

// Only the deviation is taken over; the stack and the managers stay with the object that made
// them.
StateTriangulation::StateTriangulation(const StateTriangulation& other) : m_dDeviation(other.m_dDeviation) {}

StateTriangulation& StateTriangulation::operator=(const StateTriangulation& other)
{
    Copy(other);
    return *this;
}

StateTriangulation::~StateTriangulation()
{
    if (m_pUncached)
        m_pUncached->Clear();
    if (m_pManager)
        m_pManager->Clear();
}

// Equal within a tolerance, which is what Discard and PopDifferent mean by an unchanged state.
bool StateTriangulation::operator==(const StateTriangulation& other) const
{
    return std::abs(m_dDeviation - other.m_dDeviation) <= kTolerance;
}

// Makes this object the owner whose deviation is saved and restored. A negative n means the
// initial size. Attaching again throws away all saved states, and a size of 0 is allowed because
// Push grows the array.
void StateTriangulation::AttachStack(int n)
{
    m_pOwner = this;
    if (n < 0)
        n = m_nInitialSize;
    m_aStates = std::make_unique<StateTriangulation[]>(static_cast<size_t>(n));
    m_nCapacity = n;
    m_nCount = 0;
}

void StateTriangulation::Push()
{
    if (!m_pOwner)
        AttachStack(-1);
    if (m_nCount >= m_nCapacity) {
        // Doubles when full: 4 slots become 8, and 0 become 1. Only deviations are carried over,
        // as a slot holds nothing else of use.
        const int nNew = m_nCapacity <= 0 ? 1 : 2 * m_nCapacity;
        auto aNew = std::make_unique<StateTriangulation[]>(static_cast<size_t>(nNew));
        for (int i = 0; i < std::min(m_nCapacity, nNew); ++i)
            aNew[i].m_dDeviation = m_aStates[i].m_dDeviation;
        m_aStates = std::move(aNew);
        m_nCapacity = nNew;
    }
    // The owner keeps its deviation; the slot merely remembers it for Pop.
    m_aStates[m_nCount++].m_dDeviation = m_pOwner->m_dDeviation;
}

void StateTriangulation::Pop()
{
    // An empty stack is left alone. A count above 0 also implies that AttachStack has set
    // m_pOwner, so it can be used below.
    if (m_nCount <= 0)
        return;
    --m_nCount;
    m_pOwner->m_dDeviation = m_aStates[m_nCount].m_dDeviation;
}

// Drops the newest state without restoring it and tells whether the current deviation differs from
// it. After a push at 0.1 and a change to 0.2, the owner stays at 0.2 and the answer is true.
bool StateTriangulation::Discard()
{
    if (m_nCount <= 0)
        return false;
    --m_nCount;
    return !(m_aStates[m_nCount] == *m_pOwner);
}

bool StateTriangulation::PopDifferent()
{
    // When nothing changed, the saved state remains on the stack; only a differing one is removed
    // and restored.
    if (m_nCount <= 0 || m_aStates[m_nCount - 1] == *m_pOwner)
        return false;
    Pop();
    return true;
}

const StateTriangulation* StateTriangulation::GetState(int i) const
{
    if (i < 0 || i >= m_nCount)
        return nullptr;
    // Index 0 is the newest state: with 3 saved, 0 reads slot 2 and 2 reads slot 0. The pointer
    // dies when Push enlarges the array.
    return &m_aStates[m_nCount - 1 - i];
}

TriangulationManager* StateTriangulation::GetStandaloneTriangulationManager(bool bCreate)
{
    if (!m_pManager && bCreate)
        m_pManager = std::make_unique<TriangulationManager>();
    return m_pManager.get();
}

void StateTriangulation::KeepUncached(Geometry* pGeometry, Triangulator* pTriangulator)
{
    // A manager of its own: it hears of the geometry's deletion like the cache does.
    if (!m_pUncached)
        m_pUncached = std::make_unique<TriangulationManager>();
    // At most one uncached triangulator is held, so a mesh handed out for an earlier one should
    // not be used after the next uncached request. A null argument just empties the manager.
    m_pUncached->Clear();
    if (pGeometry && pTriangulator)
        m_pUncached->SetAt(pGeometry, pTriangulator);
}

int StateTriangulation::GetUncachedCount() const { return m_pUncached ? m_pUncached->GetCount() : 0; }

// --- DynaModuleTriangulation ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(DynaModuleTriangulation, DynaModule)

DynaModuleTriangulation::DynaModuleTriangulation() : DynaModule(&DMID_TRIANGULATION, kConfiguration) {}

void DynaModuleTriangulation::StartModule()
{
    DynaModuleTriangulation& module = dynaModuleTriangulation;
    if (module.m_bRegistered)
        return;
    // A failed start leaves m_bRegistered unset, so a later call tries again.
    if (!module.Start(extensionModuleTriangulation))
        return;
    module.SetConfiguration(kConfiguration);
    module.Init();
}

void DynaModuleTriangulation::Init()
{
    if (m_bRegistered)
        return;
    dynaModuleGeom.AddUser(this);
    m_bRegistered = true;
}

CObject* DynaModuleTriangulation::Upgrade(CObject*, QC&) { return nullptr; }

long DynaModuleTriangulation::GetInterface(QC&) { return E_NOINTERFACE; }

bool DynaModuleTriangulation::Execute(GUID* pModule, char* pszName, Dictionary& entries)
{
    if (!pModule || !pszName)
        return false;
    if (*pModule != DMID_TRIANGULATION)
        return DynaModule::Execute(pModule, pszName, entries);
    if (std::strcmp(pszName, kCommandGet) != 0)
        return false;
    CString strWhat;
    if (!entries.GetString(kEntryWhat, strWhat) || !SameText(strWhat, kWhatMesh))
        return false;
    auto* pGeometry = static_cast<Geometry*>(entries.GetPointer(kEntryGeometry));
    if (!pGeometry)
        return false;
    TriangulationManager* pManager = m_state.GetStandaloneTriangulationManager(true);
    // Caching is switched off only by an explicit true; any other state of the entry keeps it on.
    const bool bCache = entries.GetBool2(kEntryNoCaching) != Dictionary::e3StateTrue;
    Triangulator* pTriangulator = pManager->GetTriangulator(pGeometry, true, bCache);
    // The mesh pointer put into the entries below comes from this triangulator, which therefore
    // has to outlive the call.
    if (pTriangulator && !bCache)
        m_state.KeepUncached(pGeometry, pTriangulator);
    if (auto* pSurface = dynamic_cast<SurfaceTriangulator*>(pTriangulator))
        if (Mesh* pMesh = pSurface->GetMesh())
            entries.SetPointer(kEntryMesh, pMesh);
    // Also true when no mesh came about: the caller has to look for the mesh entry.
    return true;
}

bool DynaModuleTriangulation::Execute(OpC& op)
{
    if (!op.m_pModule)
        return false;
    // Compares addresses, whereas the overload with a name compares GUID values.
    if (op.m_pModule != &DMID_TRIANGULATION)
        return DynaModule::Execute(op);
    if (!SameText(op.m_strOperation, kOpUpCall) || !op.m_pElement || !SameText(op.m_strKind, kKindPrPoint))
        return false;
    const bool bIsValid = SameText(op.m_strSubOperation, kSubIsValidGeometry);
    if (!bIsValid && !SameText(op.m_strSubOperation, kSubReset))
        return false;
    // The answers come from the point's own curves, built and updated as for sampling.
    PrPointTriangulator triangulator(static_cast<PrPoint*>(op.m_pElement), nullptr);
    triangulator.CreateLnPoints();
    LnPointStrip& strip = triangulator.GetStrip();
    if (bIsValid) {
        // A point without curves counts as invalid, and the loop stops at the first invalid curve.
        // This check works on the curves as created; only the reset branch updates them to the
        // deviation.
        bool bValid = strip.GetCount() > 0;
        for (int i = 0; bValid && i < strip.GetCount(); ++i)
            bValid = strip.GetElem(i)->IsValid();
        op.m_bFlag = bValid;
    } else {
        triangulator.UpdateLnPoints(m_state.GetDeviation());
        op.m_bFlag = strip.Reset();
    }
    // True says that the operation was handled; the answer itself is in m_bFlag.
    return true;
}

bool DynaModuleTriangulation::Execute(QC& qc)
{
    // A query without a module is taken as meant for this one.
    if (qc.m_pModule && *qc.m_pModule != DMID_TRIANGULATION)
        return DynaModule::Execute(qc);
    switch (qc.m_nCommand) {
    case kCommandExportSampling:
        return ExportSampling(qc);
    case kCommandSamplePoints:
        return SamplePoints(qc);
    default:
        return false;
    }
}

bool DynaModuleTriangulation::ExportSampling(QC& qc)
{
    if (qc.m_nType != kExportType || qc.m_nType2 != kExportType2 || qc.m_nCallId != kExportCallId || !qc.m_pObject)
        return false;
    PrPointTriangulator triangulator(static_cast<PrPoint*>(qc.m_pObject), nullptr);
    triangulator.CreateLnPoints();
    triangulator.UpdateLnPoints(m_state.GetDeviation());
    const double dDeviation = m_state.GetDeviation();
    // A deviation at or below the minimum exports nothing, yet the query still counts as handled.
    if (dDeviation > kMinDeviation)
        triangulator.Sample(dDeviation, static_cast<ExportContext*>(qc.m_pObject3));
    return true;
}

bool DynaModuleTriangulation::SamplePoints(QC& qc)
{
    auto* pGeometry = static_cast<Geometry*>(qc.m_pObject2);
    auto* pList = static_cast<CPtrList*>(qc.m_pObject3);
    if (!pGeometry || !pList)
        return false;
    // The type's text selects the branch, and the dynamic cast inside confirms the class before
    // use.
    const CString strType = pGeometry->GetGeometryType();
    if (SameText(strType, TriangulationManager::kType3DS)) {
        auto* pS3D = dynamic_cast<S3DGeometry*>(pGeometry);
        if (!pS3D)
            return false;
        S3DTriangulator triangulator(pGeometry);
        triangulator.SetByVal();
        triangulator.Init(false);
        ObjectContext records(ObjectContext::eParamPointsNormals, true);
        records.SetResultList(pList);
        if (const CellMatrix* pMatrix = triangulator.GetMatrix()) {
            const UnitSquarePoints& nine = NinePoints();
            for (int k = 0; k < pMatrix->GetRowCount(); ++k) {
                const CellStrip* pRow = pMatrix->GetNatural(k);
                for (int j = 0; pRow && j < pRow->GetCount(); ++j) {
                    const LnLine* pPatch = pRow->GetCell(j)->GetPatch();
                    if (!pPatch)
                        continue;
                    // Nine records for each cell with a patch, so 2 rows of 3 such cells give 54.
                    // Points on a side shared by two cells are reported for both.
                    for (const Point2D& uv : nine.points) {
                        SMat p, n;
                        pPatch->GetPointAt(uv, p);
                        pPatch->GetNormalAt(uv.Get(0), uv.Get(1), n);
                        records.AddRecord(p, n);
                    }
                }
            }
        }
        const PrLineStrip* pProfile = pS3D->GetGeometry();
        // End 0 lies at axis parameter 0 and faces down z, end 1 at the axis maximum and faces up.
        // Each profile element adds its two end points and the middle of the chord between them: 4
        // elements make 12 records per covered end.
        for (int nEnd = 0; nEnd < 2; ++nEnd) {
            if (!pS3D->GetCoverEdgeFlag(nEnd))
                continue;
            const SMat n(0, 0, nEnd == 0 ? -1.0 : 1.0);
            const double t = nEnd == 0 ? 0.0 : pS3D->GetAxiBase()->GetMax();
            for (int i = 0; i < pProfile->GetElementCount(); ++i) {
                const PrLine* pLine = pProfile->GetElement(i);
                SMat p, q;
                pLine->GetP()->GetPointAt(t, p);
                pLine->GetQ()->GetPointAt(t, q);
                records.AddRecord(p, n);
                records.AddRecord(q, n);
                records.AddRecord((q + p) / 2.0, n);
            }
        }
        return true;
    }
    if (SameText(strType, TriangulationManager::kTypeSOR)) {
        auto* pSOR = dynamic_cast<SORGeometry*>(pGeometry);
        if (!pSOR)
            return false;
        SORTriangulator triangulator(pGeometry);
        triangulator.SetByVal();
        // Refers to the triangulator and, being declared after it, is destroyed before it.
        SORStrip strip(&triangulator, pSOR->GetMLineStrip());
        triangulator.PrepareStrip(strip);
        ObjectContext ctx(ObjectContext::eParamPointsNormals, true);
        ctx.SetResultList(pList);
        ctx.SetCount(1);
        // GetNext returns the current element and moves pos on; pos becomes null after the last
        // one, which ends the loop.
        for (POSITION pos = strip.GetHeadPosition(); pos;)
            strip.GetNext(pos)->GetContext(ctx);
        // The profile stays the geometry's.
        strip.SetProfile(nullptr);
        return true;
    }
    // Any other geometry type is refused with the list untouched.
    return false;
}

}  // namespace ZQ
