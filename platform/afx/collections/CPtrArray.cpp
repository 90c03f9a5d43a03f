/*
 * Instantiates the untyped pointer array's template and defines its run-time class record.
 */
#include "platform/afx/collections/CPtrArray.h"

template class CArray<void*, void*>;

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
