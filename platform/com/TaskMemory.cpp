/*
 * Maps task memory onto the C heap; malloc(0) may return null, which a caller would read as
 * failure, hence the one byte.
 */
#include "platform/com/TaskMemory.h"

#include <cstdlib>

LPVOID CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb == 0 ? 1 : cb); }

void CoTaskMemFree(LPVOID pv) { std::free(pv); }
