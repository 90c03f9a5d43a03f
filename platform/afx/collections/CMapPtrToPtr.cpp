/*
 * Provides the single pointer-to-pointer map instantiation that including files link against.
 */
#include "platform/afx/collections/CMapPtrToPtr.h"

template class CMap<void*, void*, void*, void*>;

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
