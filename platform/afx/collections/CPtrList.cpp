/*
 * Instantiates the untyped pointer list's template and defines its run-time class record.
 */
#include "platform/afx/collections/CPtrList.h"

template class CList<void*, void*>;

IMPLEMENT_DYNAMIC(CPtrList, CObject)
