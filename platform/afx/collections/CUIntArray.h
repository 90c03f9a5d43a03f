#pragma once
// An array of unsigned integers.
#include "platform/afx/collections/CArray.h"

class AFX_EXT_CLASS CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};
