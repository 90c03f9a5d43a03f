#pragma once
// COM start-up per thread and activation of classes: one apartment, no marshalling. A class is found among the
// class objects registered in the process (CoRegisterClassObject); the in-process servers of the registry are
// the second source (see GetInprocServerClassObject in Activation.cpp).
#include "platform/com/IClassFactory.h"

#define CO_E_DLLNOTFOUND ((HRESULT)0x800401F8L)
#define CO_E_ERRORINDLL ((HRESULT)0x800401F9L)

// Execution contexts of a class object (flags).
inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
inline constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
inline constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// Registration flags of CoRegisterClassObject; they are kept with the registration and change nothing here.
inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;
inline constexpr DWORD REGCLS_MULTI_SEPARATE = 2;

// Concurrency models of CoInitializeEx.
inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// Counted per thread: the first call answers S_OK, later ones S_FALSE, a call asking for the other concurrency
// model RPC_E_CHANGED_MODE (not counted). pvReserved must be null.
HRESULT CoInitialize(LPVOID pvReserved);
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
// Ends one successful CoInitialize(Ex) of the calling thread.
void CoUninitialize();

// Makes pUnk (which gets one reference) the class object of rclsid for requests in the contexts dwClsContext;
// *lpdwRegister receives the cookie that revokes it. The newest registration of a class wins.
HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags, DWORD* lpdwRegister);
// Ends a registration and releases its class object; an unknown cookie gives E_INVALIDARG.
HRESULT CoRevokeClassObject(DWORD dwRegister);

// The class object of rclsid asked for riid: REGDB_E_CLASSNOTREG when no source in the requested contexts knows
// the class; CO_E_DLLNOTFOUND when the registered server cannot be loaded, CO_E_ERRORINDLL when it has no
// DllGetClassObject.
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid, LPVOID* ppv);
// The class a ProgID names in the registry (HKEY_CLASSES_ROOT\<ProgID>\CLSID); CO_E_CLASSSTRING for a ProgID
// that is not registered or names no class identifier.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
// A new object of rclsid through its class factory.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
