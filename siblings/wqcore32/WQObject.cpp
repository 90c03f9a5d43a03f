/*
 * Supplies refusing defaults, so a derived class overrides just the operations it supports.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/WQObject.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(WQObject, CObject)

bool WQObject::Execute(OpC&) { return false; }

bool WQObject::Execute(char*, Dictionary*) { return false; }

WQObject* WQObject::Clone() { return nullptr; }

}  // namespace ZQ
