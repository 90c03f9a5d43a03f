/*
 * Defines the unsigned integer array's run-time class record, based on CObject.
 */
#include "platform/afx/collections/CUIntArray.h"

IMPLEMENT_DYNAMIC(CUIntArray, CObject)
