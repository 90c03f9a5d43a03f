/*
 * Emits the shared CArray code for DWORD elements that the header declares extern.
 */
#include "platform/afx/collections/CDWordArray.h"

template class CArray<DWORD, DWORD>;

IMPLEMENT_DYNAMIC(CDWordArray, CObject)
