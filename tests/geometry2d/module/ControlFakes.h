#pragma once
// Stand-ins for what the 2D library's state reaches: the control's model object, object generator and
// debugging sink (in process, through class factories), and the geometry model and control modules. Each
// records what it was asked; the test owns every object, and reference counts only count.
#include "generation/Generation.h"

#include <cstring>
#include <string>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "platform/com/Activation.h"
#include "siblings/wqcore32/DynaModule.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "tests/geometry2d/ViewerFakes.h"

namespace ZQ::test {

// Answers the identifiers given, all with this one object.
template <class Interface>
class Counted : public Interface {
public:
    explicit Counted(std::initializer_list<IID> answered) : m_answered(answered) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        for (const IID& iid : m_answered)
            if (iid == riid || riid == IID_IUnknown) {
                *ppv = static_cast<Interface*>(this);
                AddRef();
                return S_OK;
            }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }

    ULONG m_nRefs = 0;

private:
    std::vector<IID> m_answered;
};

class FakeDebugger : public Counted<I3DBugger> {
public:
    FakeDebugger() : Counted({IID_I3DBugger}) {}
    HRESULT DumpObject(IUnknown*, INT_PTR, VARIANT_BOOL, VARIANT_BOOL) override { return S_OK; }
    HRESULT Dump() override { return ++m_nDumps, S_OK; }
    HRESULT AttachStream(LPSTR name) override { return m_attached.emplace_back(name), S_OK; }
    HRESULT CloseStream(LPSTR) override { return S_OK; }
    HRESULT BeginSession() override { return ++m_nSessions, S_OK; }
    HRESULT BeginDump() override { return ++m_nBeginDumps, S_OK; }

    std::vector<std::string> m_attached;
    int m_nDumps = 0;
    int m_nSessions = 0;
    int m_nBeginDumps = 0;
};

using FakeSection = RecordingSection;

// Makes sections of any type.
class FakeGenerator : public Counted<IQVObjGenerator> {
public:
    FakeGenerator() : Counted({IID_IQVObjGenerator}) {}
    HRESULT Create(EObjectType eType, IUnknown** ppOut) override
    {
        m_created.push_back(eType);
        return m_product.QueryInterface(IID_IUnknown, reinterpret_cast<void**>(ppOut));
    }
    HRESULT Create2(int, VARIANT*) override { return E_NOTIMPL; }
    HRESULT Create3(LPSTR, IUnknown**) override { return E_NOTIMPL; }

    std::vector<EObjectType> m_created;
    FakeSection m_product;
};

// The control's model object: IModelEx and, unless told otherwise, IModel; it hands out the debugging sink.
class FakeModel : public IModelEx, public IModel {
public:
    explicit FakeModel(I3DBugger* pSink) : m_pSink(pSink) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IModelEx)
            *ppv = static_cast<IModelEx*>(this);
        else if (riid == IID_IModel && m_bAnswerModel)
            *ppv = static_cast<IModel*>(this);
        else if (riid == IID_I3DBugger && m_pSink)
            return m_pSink->QueryInterface(riid, ppv);
        if (!*ppv)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }

    HRESULT Load(LPSTR) override { return E_NOTIMPL; }
    HRESULT Save(LPSTR) override { return E_NOTIMPL; }
    HRESULT LoadEx(LPSTR, IDataContext*) override { return E_NOTIMPL; }
    HRESULT SaveEx(LPSTR, IDataContext*) override { return E_NOTIMPL; }
    HRESULT LoadFromMemory(SAFEARRAY**, int) override { return E_NOTIMPL; }
    HRESULT SaveToMemory(SAFEARRAY**, int) override { return E_NOTIMPL; }
    HRESULT SetPersistModified(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT IsPersistModified(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT GetSectionCount(int*) override { return E_NOTIMPL; }
    HRESULT GetSection(int, ISection**) override { return E_NOTIMPL; }
    HRESULT Update() override { return E_NOTIMPL; }
    HRESULT GetModelPath(BSTR*) override { return E_NOTIMPL; }
    HRESULT GetItemCount(int*) override { return E_NOTIMPL; }
    HRESULT GetItem(int, IItem**) override { return E_NOTIMPL; }

    I3DBugger* m_pSink;
    bool m_bAnswerModel = true;
    ULONG m_nRefs = 0;
};

// A class factory handing out one object, registered in process for its lifetime.
class FakeFactory final : public Counted<IClassFactory> {
public:
    FakeFactory(REFCLSID clsid, IUnknown* pObject) : Counted({IID_IClassFactory}), m_pObject(pObject)
    {
        CoRegisterClassObject(clsid, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_dwCookie);
    }
    ~FakeFactory() { CoRevokeClassObject(m_dwCookie); }
    HRESULT CreateInstance(IUnknown*, REFIID riid, void** ppv) override { return m_pObject->QueryInterface(riid, ppv); }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    IUnknown* m_pObject;
    DWORD m_dwCookie = 0;
};

// A module that answers interface queries addressed to it from the objects it was given (none: not
// answered) and records what the queries carried.
class FakeModule : public DynaModule {
public:
    explicit FakeModule(const GUID* pId) : DynaModule(pId, 1) {}

    long GetInterface(QC& qc) override
    {
        if (!IsMine(qc))
            return DynaModule::GetInterface(qc);
        m_queries.push_back({*qc.m_pIID, qc.m_pRequester, qc.m_nCode, qc.m_nObjectType});
        IUnknown* pAnswer = nullptr;
        if (*qc.m_pIID == IID_I3DBugger)
            pAnswer = m_pSink;
        else if (*qc.m_pIID == IID_IQVObjGenerator)
            pAnswer = m_pGenerator;
        else if (*qc.m_pIID == IID_ISection)
            pAnswer = m_pSection;
        if (!pAnswer)
            return E_NOINTERFACE;
        const HRESULT hr = pAnswer->QueryInterface(*qc.m_pIID, &qc.m_pInterface);
        return m_bFailWithAnswer ? E_FAIL : hr;
    }

    // The stream-name command: the current stream's name into the caller's buffer.
    bool Execute(QC& qc) override
    {
        if (!IsMine(qc))
            return DynaModule::Execute(qc);
        if (qc.m_pIID || qc.m_nCommand != 5 || qc.m_nCommand2 != 25 || !qc.m_bFlag || qc.m_nBufferSize != 80)
            return false;
        ++m_nStreamQueries;
        std::strncpy(qc.m_pszBuffer, m_sCurrentStream.c_str(), static_cast<std::size_t>(qc.m_nBufferSize));
        return true;
    }

    struct Query {
        IID iid;
        void* pRequester;
        int nCode;
        int nObjectType;
    };
    IUnknown* m_pSink = nullptr;
    IUnknown* m_pGenerator = nullptr;
    IUnknown* m_pSection = nullptr;
    bool m_bFailWithAnswer = false;  // answers, yet reports failure
    std::string m_sCurrentStream;
    std::vector<Query> m_queries;
    int m_nStreamQueries = 0;

private:
    bool IsMine(const QC& qc) const { return qc.m_pModule && *qc.m_pModule == *GetId(); }
};

}  // namespace ZQ::test
