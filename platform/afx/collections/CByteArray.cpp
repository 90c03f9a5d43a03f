/*
 * Instantiates the byte array's template once, matching the header's extern declaration.
 */
#include "platform/afx/collections/CByteArray.h"

template class CArray<BYTE, BYTE>;

IMPLEMENT_DYNAMIC(CByteArray, CObject)
