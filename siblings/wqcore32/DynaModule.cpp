/*
 * Registers each module in a shared table while it lives and routes commands from one module to
 * another by identifier. Constructors add to the table and the destructor takes the module out
 * again, both under one mutex that also guards the user lists. The base operations ask FindTarget
 * for the addressee and call its virtual operation after the lock is released, so a handler may
 * itself look up modules or add users.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/DynaModule.h"

#include <algorithm>
#include <mutex>

#include "platform/win/HResult.h"
#include "siblings/wqcore32/OpC.h"
#include "siblings/wqcore32/QC.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModule, CObject)

namespace {
// The process-wide table of modules, built on first use so that modules constructed by static initialisers of
// any library find it ready.
struct ModuleTable {
    std::mutex mutex;
    std::vector<DynaModule*> aModules;
};

ModuleTable& Table()
{
    static ModuleTable s_table;
    return s_table;
}
}  // namespace

DynaModule::DynaModule()
{
    ModuleTable& table = Table();
    const std::lock_guard<std::mutex> lock(table.mutex);
    table.aModules.push_back(this);
}

// The delegated constructor registers the module while its identifier is still null; FindModule
// passes over such entries.
DynaModule::DynaModule(const GUID* pId, int nConfiguration) : DynaModule()
{
    m_pId = pId;
    m_nConfiguration = nConfiguration;
}

DynaModule::~DynaModule()
{
    ModuleTable& table = Table();
    const std::lock_guard<std::mutex> lock(table.mutex);
    std::erase(table.aModules, this);
    // Other modules hold plain pointers to their users, so this one is struck from every list
    // under the same lock; otherwise they would keep a dangling pointer.
    for (DynaModule* pModule : table.aModules)
        std::erase(pModule->m_aUsers, this);
}

bool DynaModule::Start(AFX_EXTENSION_MODULE& module)
{
    if (!module.bInitialized)
        return false;
    if (!m_bStarted) {
        // The chain owns the entry: AfxTermExtensionModule deletes it when the library unloads.
        new CDynLinkLibrary(module);
        m_bStarted = true;
    }
    return true;
}

bool DynaModule::AddUser(DynaModule* pUser)
{
    const std::lock_guard<std::mutex> lock(Table().mutex);
    // Adding the same user twice leaves one entry: the second call returns false and the count
    // stays at 1.
    if (!pUser || std::find(m_aUsers.begin(), m_aUsers.end(), pUser) != m_aUsers.end())
        return false;
    m_aUsers.push_back(pUser);
    return true;
}

bool DynaModule::IsUser(const DynaModule* pUser) const
{
    const std::lock_guard<std::mutex> lock(Table().mutex);
    return std::find(m_aUsers.begin(), m_aUsers.end(), pUser) != m_aUsers.end();
}

int DynaModule::GetUserCount() const
{
    const std::lock_guard<std::mutex> lock(Table().mutex);
    return static_cast<int>(m_aUsers.size());
}

DynaModule* DynaModule::FindModule(REFGUID id)
{
    ModuleTable& table = Table();
    const std::lock_guard<std::mutex> lock(table.mutex);
    // Identifiers are compared by value, so a different GUID object with equal contents matches
    // too.
    const auto it = std::find_if(table.aModules.begin(), table.aModules.end(),
                                 [&id](const DynaModule* p) { return p->m_pId && *p->m_pId == id; });
    return it == table.aModules.end() ? nullptr : *it;
}

DynaModule* DynaModule::FindTarget(const GUID* pTarget) const
{
    // Null for a command addressed to this module ends the routing: returning this would make the
    // base operation call itself without end.
    if (!pTarget || (m_pId && *pTarget == *m_pId))
        return nullptr;
    DynaModule* pModule = FindModule(*pTarget);
    return pModule == this ? nullptr : pModule;
}

CObject* DynaModule::ConstructObject(std::string&, Dictionary*) { return nullptr; }

bool DynaModule::Execute(GUID* pModule, char* pszName, Dictionary& entries)
{
    DynaModule* pTarget = FindTarget(pModule);
    // The target receives its own identifier, so if its override falls back to this base,
    // FindTarget gives null there and false travels back to the sender.
    return pTarget && pTarget->Execute(pModule, pszName, entries);
}

bool DynaModule::Execute(OpC& op)
{
    DynaModule* pTarget = FindTarget(op.m_pModule);
    return pTarget && pTarget->Execute(op);
}

bool DynaModule::Execute(QC& qc)
{
    DynaModule* pTarget = FindTarget(qc.m_pModule);
    return pTarget && pTarget->Execute(qc);
}

CObject* DynaModule::Upgrade(CObject*, QC&) { return nullptr; }

CObject* DynaModule::Upgrade(CObject* pObject)
{
    QC qc;
    // The query lives only for this call, so an override must not keep a reference to it.
    return Upgrade(pObject, qc);
}

long DynaModule::GetInterface(QC& qc)
{
    DynaModule* pTarget = FindTarget(qc.m_pModule);
    return pTarget ? pTarget->GetInterface(qc) : E_NOINTERFACE;
}

}  // namespace ZQ
