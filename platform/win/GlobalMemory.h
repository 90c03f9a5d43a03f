#pragma once
// Movable memory blocks, as the clipboard and resources hand data around. A handle is valid from GlobalAlloc
// to GlobalFree; an unknown handle fails (null, 0) with ERROR_INVALID_HANDLE instead of touching memory.
#include "platform/win/WinTypes.h"

using HGLOBAL = HANDLE;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// The block is always zeroed.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Null when freed; the handle itself when it is unknown.
HGLOBAL GlobalFree(HGLOBAL hMem);
LPVOID GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
SIZE_T GlobalSize(HGLOBAL hMem);
