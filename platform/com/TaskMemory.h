#pragma once
// Memory that crosses an interface: what a method hands out in an out-parameter (an array of identifiers, say)
// is allocated with CoTaskMemAlloc by the object and freed with CoTaskMemFree by the caller.
#include "platform/win/WinTypes.h"

// Null when no memory is left; a block of at least one byte for cb 0.
LPVOID CoTaskMemAlloc(SIZE_T cb);
// Null is ignored.
void CoTaskMemFree(LPVOID pv);
