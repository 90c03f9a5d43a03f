#pragma once
// A notice to a listener: what happened (an event number), to which object, and the object's type number.
// The numbers are the sender's; the listener receives them as they are.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS MessageWq {
public:
    MessageWq(int nEvent, void* pObject, int nObjectType) : m_nEvent(nEvent), m_pObject(pObject), m_nObjectType(nObjectType) {}

    int m_nEvent;
    void* m_pObject;
    int m_nObjectType;
};

}  // namespace ZQ
