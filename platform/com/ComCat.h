#pragma once
// Component categories: a category is a GUID with a description per locale; a class lists the categories it
// implements. The registry holds both:
//   HKEY_CLASSES_ROOT\Component Categories\{catid}   value "<locale in hex>" = description
//   HKEY_CLASSES_ROOT\CLSID\{clsid}\Implemented Categories\{catid}
// The manager is an in-process class (CLSID_StdComponentCategoriesMgr) that every process knows.
#include "platform/com/IUnknown.h"

using CATID = GUID;
using REFCATID = const GUID&;

inline constexpr CLSID CLSID_StdComponentCategoriesMgr = platform::MakeGUID("0002E005-0000-0000-C000-000000000046");
inline constexpr IID IID_ICatRegister = platform::MakeGUID("0002E012-0000-0000-C000-000000000046");

// The published categories of controls that are safe for scripting and for initialisation from stored data.
inline constexpr CATID CATID_SafeForScripting = platform::MakeGUID("7DD95801-9882-11CF-9FA9-00AA006C42C4");
inline constexpr CATID CATID_SafeForInitializing = platform::MakeGUID("7DD95802-9882-11CF-9FA9-00AA006C42C4");

// A description is at most this many wide characters (without the terminating zero).
inline constexpr int kCategoryDescriptionLength = 127;

struct CATEGORYINFO {
    CATID catid;
    DWORD lcid;
    OLECHAR szDescription[kCategoryDescriptionLength + 1];
};

struct ICatRegister : IUnknown {
    virtual HRESULT RegisterCategories(ULONG cCategories, CATEGORYINFO rgCategoryInfo[]) = 0;
    virtual HRESULT UnRegisterCategories(ULONG cCategories, CATID rgcatid[]) = 0;
    virtual HRESULT RegisterClassImplCategories(REFCLSID rclsid, ULONG cCategories, CATID rgcatid[]) = 0;
    virtual HRESULT UnRegisterClassImplCategories(REFCLSID rclsid, ULONG cCategories, CATID rgcatid[]) = 0;

protected:
    ~ICatRegister() = default;
};
