#pragma once
// A reference-counted object with the object operations that hosts reach through IObject_ZQ: comparison,
// operations, copy and clone. The base answers "unknown" and carries nothing out; wrappers override what they
// serve.
//
// IObject_ZQ is served by a companion ObjectZqOI that the object makes on the first query and keeps for life:
// it counts on the object and answers every other identifier through the object, so a host that asks twice
// gets the same interface, and IUnknown leads back to the object's own identity.
#include <memory>

#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Dictionary;
class ObjectZqOI;
class OpC;

class AFX_EXT_CLASS ObjectZQ : public RefObj {
    DECLARE_DYNAMIC(ObjectZQ)
public:
    ObjectZQ();
    // A copy is a new object: count 0 and its own companion when asked.
    ObjectZQ(const ObjectZQ& other);
    ObjectZQ& operator=(const ObjectZQ&) = delete;
    ~ObjectZQ() override;

    virtual ThreeState_ZQ IsSame(ObjectZQ* pOther, Dictionary* pFilter);
    // True when the object carried the operation out.
    virtual bool Execute(OpC& op);
    virtual bool Execute(char* pszOperation, Dictionary* pContext);
    // True when the other object's value was taken over.
    virtual bool Copy(ObjectZQ* pOther, Dictionary* pFilter);
    // A new copy with a count of 0; null when the object cannot copy itself.
    virtual ObjectZQ* Clone();

    // IObject_ZQ of the companion into *ppvObject, one reference added on this object.
    HRESULT QueryObjectZq(void** ppvObject);
    // The query of a wrapper with one interface part of its own: IObject_ZQ through the companion, the internal
    // interface as this object itself (no reference added), the part's interface with one reference.
    HRESULT QueryWrapper(REFIID riid, void** ppvObject, REFIID iidPart, IUnknown* pPart);

private:
    std::unique_ptr<ObjectZqOI> m_pObjectZq;
};

}  // namespace ZQ
