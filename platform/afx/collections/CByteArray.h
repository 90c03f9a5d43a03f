#pragma once
// An array of bytes.
#include "platform/afx/collections/CArray.h"

extern template class CArray<BYTE, BYTE>;

class AFX_EXT_CLASS CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_DYNAMIC(CByteArray)
};
