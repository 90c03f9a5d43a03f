/*
 * Supplies the defaults for the object operations and the interface queries that wrappers share. A
 * derived QueryInterface can pass its whole request to QueryWrapper, naming its one part, and
 * requests for IObject_ZQ go on to the companion, which is made on demand.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/ObjectZQ.h"

#include "platform/com/ComPart.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/ObjectZqOI.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ObjectZQ, RefObj)

ObjectZQ::ObjectZQ() = default;

// The companion is not copied, since it would lead back to the other object.
ObjectZQ::ObjectZQ(const ObjectZQ& other) : RefObj(other) {}

ObjectZQ::~ObjectZQ() = default;

ThreeState_ZQ ObjectZQ::IsSame(ObjectZQ*, Dictionary*) { return unknownZQ; }

bool ObjectZQ::Execute(OpC&) { return false; }

bool ObjectZQ::Execute(char*, Dictionary*) { return false; }

bool ObjectZQ::Copy(ObjectZQ*, Dictionary*) { return false; }

ObjectZQ* ObjectZQ::Clone() { return nullptr; }

HRESULT ObjectZQ::QueryObjectZq(void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!m_pObjectZq)
        m_pObjectZq.reset(ObjectZqOI::CreateCompanion(this));
    return m_pObjectZq->QueryInterface(IID_IObject_ZQ, ppvObject);
}

HRESULT ObjectZQ::QueryWrapper(REFIID riid, void** ppvObject, REFIID iidPart, IUnknown* pPart)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_IObject_ZQ)
        return QueryObjectZq(ppvObject);
    // The receiver must not release this pointer, because no reference was added for it.
    if (riid == IID_ObjectIntern) {
        *ppvObject = this;
        return S_OK;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{iidPart, pPart}});
}

}  // namespace ZQ
