/*
 * Compiles the pointer-to-WORD map here, since its header suppresses implicit instantiation.
 */
#include "platform/afx/collections/CMapPtrToWord.h"

template class CMap<void*, void*, WORD, WORD>;

IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
