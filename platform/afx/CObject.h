#pragma once
// Run-time classes: the root object, class records with names and schemas, dynamic creation by name.
//
// A class's record is built on first use (a function-local static), so records can be used from any static
// initialiser. Classes declared serial are also put into a lookup table by name when their library loads.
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

// Registration of a serial class's record at load, so archives can create it by name.
void AfxClassInit(CRuntimeClass* pNewClass);
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};

#define DECLARE_DYNAMIC(class_name)                  \
public:                                              \
    static CRuntimeClass* GetThisClass();            \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define _ZQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                        \
    CRuntimeClass* class_name::GetThisClass()                                                          \
    {                                                                                                  \
        static CRuntimeClass rc{#class_name, static_cast<int>(sizeof(class_name)), (UINT)(wSchema), pfnNew, \
                                &base_class_name::GetThisClass};                                      \
        return &rc;                                                                                    \
    }                                                                                                  \
    CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    _ZQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                         \
    CObject* class_name::CreateObject() { return new class_name; }               \
    _ZQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Templates and classes inside a namespace name the record by the given text.
#define IMPLEMENT_DYNAMIC_NAMED(class_name, base_class_name, text_name)                                  \
    CRuntimeClass* class_name::GetThisClass()                                                          \
    {                                                                                                  \
        static CRuntimeClass rc{text_name, static_cast<int>(sizeof(class_name)), 0xFFFF, nullptr,      \
                                &base_class_name::GetThisClass};                                      \
        return &rc;                                                                                    \
    }                                                                                                  \
    CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }
