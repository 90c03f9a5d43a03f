#pragma once
// Run-time classes: the root object, class records with names and schemas, dynamic creation by name.
//
// A class's record is built on first use (a function-local static), so records can be used from any static
// initialiser. Classes declared serial are also put into a lookup table by name when their module loads.
#include "platform/afx/AfxDefs.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF: not serial
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* (*m_pfnGetBaseClass)();

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }

    // Lookup among the registered classes reachable from the calling program (see AfxClassInit).
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);
};

class CObject {
public:
    virtual ~CObject() = default;

    static CRuntimeClass* GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Registration of a serial class's record while its module loads, so archives can create it by name; the
// record is withdrawn when the module unloads. Lookup by name (CRuntimeClass::FromName) searches the program's
// own classes first, then those of the extension libraries in the order they joined the program's chain
// (CDynLinkLibrary); a class of an extension library is not found before that.
void AfxClassInit(CRuntimeClass* pNewClass);
void AfxClassTerm(CRuntimeClass* pOldClass);
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) { AfxClassInit(pNewClass); }
    ~AFX_CLASSINIT() { AfxClassTerm(m_pClass); }
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;
    CRuntimeClass* m_pClass;
};

// The text of a class name after macro expansion: builds that rename classes with #define record the new name.
#define ZQ_AFX_CLASS_TEXT(class_name) ZQ_AFX_CLASS_TEXT_(class_name)
#define ZQ_AFX_CLASS_TEXT_(class_name) #class_name

#define DECLARE_DYNAMIC(class_name)                  \
public:                                              \
    static CRuntimeClass* GetThisClass();            \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// A serial class also gets the extraction operator `ar >> pObject` for pointers to it (needs CArchive.h where
// IMPLEMENT_SERIAL is used).
#define DECLARE_SERIAL(class_name)  \
    DECLARE_DYNCREATE(class_name)   \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define ZQ_AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew, text_name)     \
    CRuntimeClass* class_name::GetThisClass()                                                     \
    {                                                                                             \
        static CRuntimeClass rc{text_name, static_cast<int>(sizeof(class_name)), (UINT)(wSchema), \
                                pfnNew, &base_class_name::GetThisClass};                         \
        return &rc;                                                                               \
    }                                                                                             \
    CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    ZQ_AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr, ZQ_AFX_CLASS_TEXT(class_name))

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                     \
    CObject* class_name::CreateObject() { return new class_name; }           \
    ZQ_AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject, \
                                  ZQ_AFX_CLASS_TEXT(class_name))

// wSchema: the class's schema number, or VERSIONABLE_SCHEMA | number for a class that reads older schemas.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                      \
    CObject* class_name::CreateObject() { return new class_name; }                                  \
    ZQ_AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject,    \
                                  ZQ_AFX_CLASS_TEXT(class_name))                                   \
    static const AFX_CLASSINIT zqAfxClassInit_##class_name(RUNTIME_CLASS(class_name));               \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                                            \
    {                                                                                               \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                   \
        return ar;                                                                                  \
    }

// Templates and classes that need another record name than their own give the text.
#define IMPLEMENT_DYNAMIC_NAMED(class_name, base_class_name, text_name) \
    ZQ_AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr, text_name)
