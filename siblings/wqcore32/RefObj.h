#pragma once
// A CObject with a COM-style reference count: the base of wrappers, scene items, styles and other objects
// handed out through interfaces. The count starts at 0; whoever hands the object out gives the receiver its
// reference through QueryInterface (or AddRef). The last Release deletes the object, unless SetByVal marked it
// as living by value (embedded in another object or on the stack), whose owner then ends its life.
//
// The three operations are virtual, so an object's nested interface parts (platform::ComPart) forward to them
// and the object keeps one count and one identity whichever interface a client holds.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "platform/com/IUnknown.h"

namespace ZQ {

class AFX_EXT_CLASS RefObj : public CObject {
    DECLARE_DYNAMIC(RefObj)
public:
    RefObj() = default;
    // A copy is a new object: count 0, not by value, whatever the original was.
    RefObj(const RefObj&);
    // The count and the by-value mark belong to the object, not to its value: assignment keeps them.
    RefObj& operator=(const RefObj&);
    ~RefObj() override = default;

    // The base answers no interface: E_NOINTERFACE with a null *ppvObject (E_POINTER for a null ppvObject).
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject);
    // Answers the new count. At 0 the object deletes itself unless it lives by value; a Release on a count
    // that is already 0 counts as that last one, so the count never wraps round.
    virtual ULONG Release();
    virtual ULONG AddRef();

    void SetByVal(bool bByVal = true) { m_bByVal = bByVal; }
    bool IsByVal() const { return m_bByVal; }
    ULONG GetRefCount() const { return m_nRefCount; }

protected:
    ULONG m_nRefCount = 0;
    bool m_bByVal = false;
};

}  // namespace ZQ
