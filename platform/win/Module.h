#pragma once
// Module handles and module files. A module's handle is the address where the system loaded it (the program
// itself or a shared library), as dladdr reports it.
#include "platform/win/WinTypes.h"

// The file of a module in the system's form (the program's file for a null handle). Copies at most nSize
// characters with the terminating zero; a longer name is cut, answers nSize and sets
// ERROR_INSUFFICIENT_BUFFER. 0 with ERROR_INVALID_HANDLE for a handle of no loaded module.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
#define GetModuleFileName GetModuleFileNameA
// The handle of the program for a null name, else of the loaded module whose file name (without folder)
// equals the name without regard to case; null with ERROR_MOD_NOT_FOUND when none is loaded.
HMODULE GetModuleHandleA(LPCSTR lpModuleName);
#define GetModuleHandle GetModuleHandleA

#define ERROR_MOD_NOT_FOUND 126

namespace platform {
// The handle of the module whose code or data holds the address; null when none does.
HMODULE ModuleFromAddress(const void* address);
}  // namespace platform
