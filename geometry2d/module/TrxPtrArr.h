#pragma once
// Helpers for the pointer arrays of transactions: append a list, find and remove a pointer.
#include "generation/Generation.h"

#include "platform/afx/collections/CPtrArray.h"
#include "platform/afx/collections/CPtrList.h"

namespace ZQ {

// Appends the list's pointers, head to tail, after the array's slots; nothing for a null array or list.
AFX_EXT_API void trxPtrArrAdd(CPtrArray* pArray, CPtrList* pList);
// Index of the first slot holding p; -1 when there is none or no array.
AFX_EXT_API int trxPtrArrFind(CPtrArray* pArray, void* p);
// Removes the first slot holding p; answers its index, -1 when there is none or no array.
AFX_EXT_API int trxPtrArrRemove(CPtrArray* pArray, void* p);

}  // namespace ZQ
