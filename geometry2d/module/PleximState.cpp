/*
 * Connects the library lazily to the debugging sink and the object generator, and steers which
 * stream the sink writes to. Init tries the COM class factories first when m_bTryDirect allows it,
 * then queries to other modules, and finally attaches the stream. GetDbg, GetGenerator, Create and
 * BeginSession go through Init, while BeginDump, Dump and PopStream do nothing unless a sink is
 * already held. Each interface kept in the state carries one reference, which the destructor gives
 * up.
 */
#include "generation/Generation.h"

#include "geometry2d/module/PleximState.h"

#include <cstring>
#include <string>
#include <utility>

#include "geometry2d/module/Plexim.h"
#include "platform/com/Activation.h"
#include "platform/win/DebugOutput.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"

namespace ZQ {

namespace {

// One reference on an interface, given up when it goes out of scope unless it was handed on.
template <class I>
class Held {
public:
    Held() = default;
    explicit Held(I* p) : m_p(p) {}
    ~Held()
    {
        if (m_p)
            m_p->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    I* Get() const { return m_p; }
    // For calls that return an interface through a void pointer. It must be used while the holder
    // is empty, since the old pointer would be overwritten without a release.
    void** Out() { return reinterpret_cast<void**>(&m_p); }
    I* Detach() { return std::exchange(m_p, nullptr); }

private:
    I* m_p = nullptr;
};

// A new instance of a class registered in process, asked for the interface; null when any step fails.
template <class I>
I* CreateInProcess(REFCLSID clsid, REFIID iid)
{
    Held<IClassFactory> factory;
    if (FAILED(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.Out())) ||
        !factory.Get())
        return nullptr;
    Held<I> instance;
    if (FAILED(factory.Get()->CreateInstance(nullptr, iid, instance.Out())))
        return nullptr;
    // Hands the reference to the caller; the holder is then null and releases nothing.
    return instance.Detach();
}

// Sends an interface query to a module through the library's module. The answer holds one reference for us;
// a module that fails yet answers an interface gets that reference back.
struct Answer {
    long nResult;
    void* pInterface;
};

Answer QueryModule(PleximState* pRequester, const GUID& module, REFIID iid, int nCode = 0, int nObjectType = 0)
{
    QC qc(&module, &iid);
    qc.m_pRequester = pRequester;
    qc.m_nCode = nCode;
    qc.m_nObjectType = nObjectType;
    const long nResult = dynaModulePlexim.GetInterface(qc);
    if (nResult != 0 && qc.m_pInterface) {
        static_cast<IUnknown*>(qc.m_pInterface)->Release();
        qc.m_pInterface = nullptr;
    }
    return {nResult, qc.m_pInterface};
}

}  // namespace

PleximState::~PleximState()
{
    if (m_pDebugger)
        m_pDebugger->Release();
    if (m_pModel)
        m_pModel->Release();
    if (m_pGenerator)
        m_pGenerator->Release();
}

bool PleximState::Init(LPCSTR pszStream)
{
    // Only a held model ends the call here, and the stream argument is then ignored. After the
    // module route m_pModel stays null, so a later call goes on, reuses the interfaces it finds
    // and attaches the stream again.
    if (m_pModel)
        return true;
    bool bDirect = false;
    if (m_bTryDirect) {
        bDirect = GetDebugInterfaces();
        if (!bDirect)
            OutputDebugString(kDirectRouteFailed);
    }
    if (!bDirect && !GetModuleInterfaces())
        return false;
    if (!m_pDebugger) {
        // Reached directly: the model hands out the sink. A model that did not answer IModel has none.
        if (!m_pModel || FAILED(m_pModel->QueryInterface(IID_I3DBugger, reinterpret_cast<void**>(&m_pDebugger))) ||
            !m_pDebugger)
            return false;
    }
    AttachStream(pszStream ? CString(pszStream) : GetCurStreamName());
    return true;
}

bool PleximState::GetDebugInterfaces()
{
    if (m_pDebugger || m_pModel)
        return true;
    CoInitialize(nullptr);
    Held<IModelEx> model(CreateInProcess<IModelEx>(kClsidModel, IID_IModelEx));
    if (!model.Get())
        return false;
    IQVObjGenerator* pGenerator = CreateInProcess<IQVObjGenerator>(kClsidGenerator, IID_IQVObjGenerator);
    if (!pGenerator)
        return false;
    // The old generator is released only once the new one exists, so a failure above leaves the
    // state unchanged.
    if (m_pGenerator)
        m_pGenerator->Release();
    m_pGenerator = pGenerator;
    // The state takes its own reference on IModel, because the holder gives up the IModelEx
    // reference on return.
    model.Get()->QueryInterface(IID_IModel, reinterpret_cast<void**>(&m_pModel));
    return true;
}

bool PleximState::GetModuleInterfaces()
{
    // Each interface is stored as soon as it arrives, so a sink found here is kept even when no
    // generator can be reached below.
    if (!m_pDebugger) {
        const Answer sink = QueryModule(this, DMID_GEOM, IID_I3DBugger, kDebuggerQueryCode);
        if (!sink.pInterface)
            return false;
        m_pDebugger = static_cast<I3DBugger*>(sink.pInterface);
    }
    if (!m_pGenerator) {
        Answer generator = QueryModule(this, DMID_SOLVIX, IID_IQVObjGenerator);
        // QueryModule has already released whatever came with a failed answer, so overwriting it
        // loses no reference.
        if (generator.nResult != 0)
            generator = QueryModule(this, DMID_GEOM, IID_IQVObjGenerator);
        if (!generator.pInterface)
            return false;
        m_pGenerator = static_cast<IQVObjGenerator*>(generator.pInterface);
    }
    return true;
}

I3DBugger* PleximState::GetDbg(LPCSTR pszStream)
{
    // Init can fail for want of a generator and still have found the sink, so the pointer, not
    // Init's answer, tells the caller what is there.
    Init(pszStream);
    return m_pDebugger;
}

IQVObjGenerator* PleximState::GetGenerator(LPCSTR pszStream)
{
    Init(pszStream);
    return m_pGenerator;
}

void PleximState::Create(EObjectType eType, IUnknown** ppOut)
{
    if (!ppOut)
        return;
    *ppOut = nullptr;
    // A generator's outcome is final: when its Create fails, the geometry model is not asked
    // instead.
    if (IQVObjGenerator* pGenerator = GetGenerator(nullptr)) {
        pGenerator->Create(eType, ppOut);
        return;
    }
    if (eType != eObjTypePointSet && eType != eObjTypeLineStrip)
        return;
    const Answer section = QueryModule(this, DMID_GEOM, IID_ISection, 0, QC::EObjectTypeToQc(eType));
    // The void pointer must be cast to the interface that was queried before it can convert to
    // IUnknown. The reference from the query passes to the caller.
    if (section.pInterface)
        *ppOut = static_cast<ISection*>(section.pInterface);
}

void PleximState::BeginSession()
{
    Init(nullptr);
    if (m_pDebugger)
        m_pDebugger->BeginSession();
}

void PleximState::BeginDump()
{
    if (m_pDebugger)
        m_pDebugger->BeginDump();
}

void PleximState::Dump()
{
    if (!m_bDumpLocked && m_pDebugger)
        m_pDebugger->Dump();
}

CString PleximState::GetCurStreamName()
{
    // Zeroed, so that a module that writes nothing yields an empty name.
    char szBuffer[kStreamNameBufferSize] = {};
    QC qc(&DMID_GEOM);
    qc.m_nCommand = kStreamNameCommand;
    qc.m_nCommand2 = kStreamNameCommand2;
    qc.m_bFlag = true;
    qc.m_pszBuffer = szBuffer;
    qc.m_nBufferSize = kStreamNameBufferSize;
    dynaModulePlexim.Execute(qc);
    // A module that fills the whole buffer leaves no terminating zero.
    return CString(szBuffer, static_cast<int>(strnlen(szBuffer, kStreamNameBufferSize)));
}

void PleximState::Set3DPush(bool b3D)
{
    const CString sName = GetStreamName(b3D);
    if (sName == GetCurStreamName())
        return;
    // Kept even while there is no sink, so that PopStream can attach to it once there is one.
    m_sStreamName = sName;
    if (m_pDebugger)
        AttachStream(sName);
}

void PleximState::PopStream()
{
    // The module is asked for its current stream last, only when a name was chosen and a sink
    // exists.
    if (m_sStreamName.IsEmpty() || !m_pDebugger || m_sStreamName == GetCurStreamName())
        return;
    AttachStream(m_sStreamName);
}

// Uses m_pDebugger without a test, so callers must make sure of the sink first.
void PleximState::AttachStream(const CString& sName)
{
    // The sink's parameter is not const.
    std::string name(sName.GetString());
    m_pDebugger->AttachStream(name.data());
}

}  // namespace ZQ
