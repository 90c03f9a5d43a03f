#pragma once
// The CObject base of elements: objects that answer operations (OpC), named commands with a Dictionary of
// arguments, and copy themselves. The base answers nothing and cannot copy itself.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"

namespace ZQ {

class Dictionary;
class OpC;

class AFX_EXT_CLASS WQObject : public CObject {
    DECLARE_DYNAMIC(WQObject)
public:
    WQObject() = default;
    WQObject(const WQObject&) = default;
    WQObject& operator=(const WQObject&) = default;

    // True when the object carried the operation out.
    virtual bool Execute(OpC& op);
    virtual bool Execute(char* pszName, Dictionary* pArguments);
    // A new copy owned by the caller; null when the object cannot copy itself.
    virtual WQObject* Clone();
};

}  // namespace ZQ
