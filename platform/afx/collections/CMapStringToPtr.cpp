/*
 * Generates the text-to-pointer map's members once for every file including its header.
 */
#include "platform/afx/collections/CMapStringToPtr.h"

template class CMap<CString, LPCTSTR, void*, void*>;

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
