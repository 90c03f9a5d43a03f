/*
 * Instantiates the word array's template and defines its run-time class record.
 */
#include "platform/afx/collections/CWordArray.h"

template class CArray<WORD, WORD>;

IMPLEMENT_DYNAMIC(CWordArray, CObject)
