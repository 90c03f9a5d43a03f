#pragma once
// The module object of a library: how libraries and components reach each other without linking against each
// other. Every module lives in one process-wide table from its construction to its destruction and is found
// there by the value of its identifier.
//
// A query, operation or named command sent to any module goes to the module its target names (the receiving
// module itself when the target is null or its own identifier): the base operations below look the target up
// and hand the command to that module's virtual operation of the same name. A module answers by overriding
// those operations: it handles what is addressed to it and hands the rest to the base. When the target is the
// receiving module, or no module carries the target's identifier, the base answers "not handled".
// Everything runs synchronously on the caller's thread.
#include <string>
#include <vector>

#include "generation/Generation.h"

#include "platform/afx/CDynLinkLibrary.h"
#include "platform/afx/CObject.h"
#include "platform/com/Guid.h"

namespace ZQ {

class Dictionary;
class OpC;
class QC;

class AFX_EXT_CLASS DynaModule : public CObject {
    DECLARE_DYNAMIC(DynaModule)
public:
    // A module without an identifier yet (SetId gives it one).
    DynaModule();
    // pId must outlive the module: the identifier objects of ModuleIds.h.
    DynaModule(const GUID* pId, int nConfiguration);
    ~DynaModule() override;
    DynaModule(const DynaModule&) = delete;
    DynaModule& operator=(const DynaModule&) = delete;

    const GUID* GetId() const { return m_pId; }
    void SetId(const GUID* pId) { m_pId = pId; }
    int GetConfiguration() const { return m_nConfiguration; }
    void SetConfiguration(int nConfiguration) { m_nConfiguration = nConfiguration; }

    // Starts the module on its library's extension-module record: the first start adds the library to the
    // calling program's chain, later ones add nothing. False, nothing done, when the record was not filled
    // while the library loaded (AfxInitExtensionModule).
    bool Start(AFX_EXTENSION_MODULE& module);
    bool IsStarted() const { return m_bStarted; }

    // Registers pUser as a user of this module; false for null or when it already is one. A module that is
    // destroyed stops being a user of every module.
    bool AddUser(DynaModule* pUser);
    bool IsUser(const DynaModule* pUser) const;
    int GetUserCount() const;

    // The module whose identifier has this value (the first registered, should two share it); null when none.
    static DynaModule* FindModule(REFGUID id);

    // A new object of the named type built with the parameters; null when the module builds no such object.
    virtual CObject* ConstructObject(std::string& strType, Dictionary* pParameters);
    // The named command with its entries, addressed to pModule (null: this module). True when handled.
    virtual bool Execute(GUID* pModule, char* pszName, Dictionary& entries);
    // The operation, addressed to its target module. True when handled.
    virtual bool Execute(OpC& op);
    // The query command, addressed to its target module. True when handled.
    virtual bool Execute(QC& qc);
    // An object of this module's kinds built on the given object; null when the module upgrades nothing.
    virtual CObject* Upgrade(CObject* pObject, QC& qc);
    // The interface the query asks for, into the query's answer: 0 (S_OK) when answered, non-zero otherwise
    // (E_NOINTERFACE when no module answers).
    virtual long GetInterface(QC& qc);

    // Upgrade with an empty query.
    CObject* Upgrade(CObject* pObject);

private:
    // The module a command with this target goes to when this module does not handle it itself: null when
    // the target is this module (or null), or when no module carries it.
    DynaModule* FindTarget(const GUID* pTarget) const;

    const GUID* m_pId = nullptr;
    int m_nConfiguration = 0;
    bool m_bStarted = false;
    std::vector<DynaModule*> m_aUsers;
};

}  // namespace ZQ
