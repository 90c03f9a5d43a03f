/*
 * Ties a triangulator to one geometry it does not own and passes named questions, contexts and
 * interface queries on to it. AttachGeometry takes a fresh stamp, against which IsStale later
 * compares the geometry. Reset and Init here only lower the two progress flags; raising them is
 * left to derived classes. Without a geometry, Execute and IsStale answer false and GetContext
 * leaves the context as it is.
 */
#include "generation/Generation.h"

#include "mesher/base/Triangulator.h"

#include "platform/win/HResult.h"
#include "siblings/wqcore32/ModifiableMin.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/OpC.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqcore32/WQObject.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/Geometry.h"
#include "siblings/wqmodel32/SurfaceBase.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Triangulator, RefObj)

Triangulator::Triangulator() = default;

Triangulator::Triangulator(Geometry* pGeometry) { AttachGeometry(pGeometry); }

Triangulator::Triangulator(const Triangulator& other)
    : RefObj(other), Updatable(other), m_pGeometry(other.m_pGeometry), m_bInitialized(other.m_bInitialized),
      m_bInitExDone(other.m_bInitExDone), m_bKeepMesh(other.m_bKeepMesh), m_dDeviation(other.m_dDeviation),
      m_bManualGeomResolution(other.m_bManualGeomResolution), m_bLeftHandAxes(other.m_bLeftHandAxes),
      m_nTimeStamp(other.m_nTimeStamp)
{
}

void Triangulator::AttachGeometry(Geometry* pGeometry)
{
    m_pGeometry = pGeometry;
    SetWatched(pGeometry);
    // Stamped at attachment, so edits made to the geometry before it do not count as staleness;
    // the progress flags keep their values.
    m_nTimeStamp = ModifiableMin::NewStamp();
}

void Triangulator::Reset()
{
    m_bInitialized = false;
    m_bInitExDone = false;
}

bool Triangulator::IsStale() const { return m_pGeometry && m_pGeometry->IsYoungerThan(m_nTimeStamp); }

void Triangulator::SetDeviation(double d)
{
    // A value of 1e-8 or less, or a NaN, is ignored: passing 0 to a new triangulator leaves 0.01
    // in force.
    if (d > kMinDeviation)
        m_dDeviation = d;
}

bool Triangulator::Execute(QC& qc) { return m_pGeometry && m_pGeometry->Execute(qc); }

void Triangulator::GetContext(ObjectContext& ctx)
{
    if (m_pGeometry)
        m_pGeometry->GetContext(ctx);
}

HRESULT Triangulator::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppvObject = nullptr;
    if (m_pGeometry && SUCCEEDED(m_pGeometry->QueryInterface(riid, ppvObject)))
        return S_OK;
    *ppvObject = nullptr;
    if (riid == IID_ISurface) {
        QC qc(&DMID_GEOMEX, &IID_ISurface);
        // The module is handed this triangulator, not the geometry, as the object to answer for.
        qc.m_pObject = this;
        const HRESULT hr = dynaModuleGeom.GetInterface(qc);
        if (FAILED(hr))
            return hr;
        // A success code without a pointer becomes a failure, so S_OK from this branch comes with
        // an interface.
        if (!qc.m_pInterface)
            return E_UNEXPECTED;
        *ppvObject = qc.m_pInterface;
        return S_OK;
    }
    return E_NOINTERFACE;
}

bool Triangulator::Is(const char* pszWhat, Dictionary* pDictionary)
{
    if (pszWhat && CString(pszWhat) == kIsPresentableWithSingleMesh)
        return true;
    return m_pGeometry && m_pGeometry->Is(pszWhat, pDictionary);
}

void Triangulator::InitEx()
{
    if (!m_bInitExDone)
        Init(false);
}

bool Triangulator::Init(bool bForce)
{
    // When already initialised and not forced, nothing changes, and init-ex done keeps its value.
    if (bForce || !m_bInitialized) {
        m_bInitialized = false;
        m_bInitExDone = false;
    }
    return true;
}

Triangulator* Triangulator::GetTriangulator(Geometry* pGeometry, WQObject* pView, bool bCreate)
{
    if (!pView)
        return nullptr;
    OpC op(&DMID_VIEW, kKindGeometry, kOpTriangulator, kOpGet);
    op.m_pElement = pGeometry;
    op.m_strContext = kContextView;
    op.m_bFlag = bCreate;
    if (!pView->Execute(op))
        return nullptr;
    // The cast is unchecked: the view has to answer this operation with a Triangulator or null.
    return static_cast<Triangulator*>(op.m_pAnswer);
}

}  // namespace ZQ
