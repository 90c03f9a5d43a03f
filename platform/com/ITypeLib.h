#pragma once
// A type library as automation hosts read it: its attributes, its types by index and by identifier, their
// documentation; and where libraries come from: a file or module (LoadTypeLib) or the registered version of a
// library (LoadRegTypeLib).
//
// Answers: E_INVALIDARG for a null out-pointer, TYPE_E_ELEMENTNOTFOUND for an index or identifier the library
// does not hold.
#include "platform/com/ITypeInfo.h"

enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32, SYS_MAC, SYS_WIN64 };

// TLIBATTR::wLibFlags
inline constexpr WORD LIBFLAG_FCONTROL = 0x2;

struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};

inline constexpr IID IID_ITypeLib = platform::MakeGUID("00020402-0000-0000-C000-000000000046");

struct ITypeLib : IUnknown {
    virtual UINT GetTypeInfoCount() = 0;
    virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) = 0;
    virtual HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) = 0;
    // Index -1 documents the library itself. Each out-pointer may be null when the caller does not want it.
    virtual HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                     BSTR* pBstrHelpFile) = 0;
    virtual void ReleaseTLibAttr(TLIBATTR* pTLibAttr) = 0;

protected:
    ~ITypeLib() = default;
};

using LPTYPELIB = ITypeLib*;

// The resource type under which a module carries its type library (resource number 1 unless the path names
// another: "module\2").
inline constexpr LPCSTR kTypeLibResourceType = "TYPELIB";

// Reads a type library from a file in the library's image form (TypeLibImage.h), or from the TYPELIB resource
// of a module (a loaded module or a shared library, loaded for the length of the call). The path is in the
// system's form. TYPE_E_CANTLOADLIBRARY when there is no such file, module or resource; TYPE_E_INVDATAREAD for
// an image that is damaged, TYPE_E_UNSUPFORMAT for one of a later format.
HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib);
HRESULT LoadTypeLibA(LPCSTR lpszFile, ITypeLib** pptlib);
// The registered library of that identifier with the major version and at least the minor version asked for
// (the highest such one), for the locale or else the neutral one, as registration writes it
// (HKEY_CLASSES_ROOT\TypeLib\{libid}\<major>.<minor>\<lcid>\linux). TYPE_E_LIBNOTREGISTERED when none is.
HRESULT LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid, ITypeLib** pptlib);
