#pragma once
// Named, typed values: the arguments and answers of named module commands and the parameters of object
// creation. Names compare exactly (case-sensitive, whole text) and keep the order in which they were first
// set. Setting a name again replaces its value and its type. A value is read only as the type it was set
// with: asking for another type answers "none" (false, null or unset), without conversion.
//
// Interface entries hold one reference of their own, given up when the entry is replaced or removed or the
// dictionary dies; the interface read back is borrowed (no reference added). Pointer entries own nothing.
//
// Hosts reach a dictionary through IDictionary_ZQ or its legacy face IDictionary_WQ (its values in the type
// library's types; an interface read through it comes with a reference for the caller); the system's own objects
// find the dictionary behind either through IID_ObjectIntern. Pointer entries do not cross the interfaces.
#include <memory>
#include <vector>

#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/afx/CString.h"
#include "platform/com/ComPart.h"
#include "platform/com/Variant.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS Dictionary : public RefObj {
    DECLARE_DYNAMIC(Dictionary)
public:
    // The type numbers of the type library's dictionary interfaces.
    enum EType {
        eTypeUnknown = 0,
        eTypeInt = 1,
        eTypeDouble = 2,
        eTypeBool = 3,
        eType3State = 4,
        eTypeString = 5,
        eTypeVariant = 6,
        eTypeInterface = 7,
        eTypePointer = 8,
    };
    // A three-state value: unset, false or true.
    enum E3State {
        e3StateUnset = -1,
        e3StateFalse = 0,
        e3StateTrue = 1,
    };

    Dictionary();
    ~Dictionary() override;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // DISP_E_PARAMNOTOPTIONAL for a null output; IDictionary_ZQ and IUnknown (the same part) or IDictionary_WQ
    // with a reference; IID_ObjectIntern the dictionary itself, without one.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    int GetCount() const { return static_cast<int>(m_aEntries.size()); }
    // The i-th name in the order of first setting; empty for an index out of range.
    CString GetNameAt(int i) const;
    bool Has(LPCSTR pszName) const { return Find(pszName) != nullptr; }
    // eTypeUnknown for a missing name.
    EType GetType(LPCSTR pszName) const;
    bool Remove(LPCSTR pszName);
    void RemoveAll();

    // A null name sets nothing.
    void SetInt(LPCSTR pszName, int nValue);
    void SetDouble(LPCSTR pszName, double dValue);
    void SetBool(LPCSTR pszName, bool bValue);
    // Any state other than false (0) and true (1) is stored as unset.
    void Set3State(LPCSTR pszName, int nState);
    // A null text is stored as the empty text.
    void SetString(LPCSTR pszName, LPCSTR pszValue);
    // A copy (VariantCopy); false, nothing stored, when the value cannot be copied.
    bool SetVariant(LPCSTR pszName, const VARIANT& value);
    void SetInterface(LPCSTR pszName, IUnknown* pInterface);
    void SetPointer(LPCSTR pszName, void* pValue);

    // False, the out value unchanged, when the name is missing or holds another type.
    bool GetInt(LPCSTR pszName, int& nValue) const;
    bool GetDouble(LPCSTR pszName, double& dValue) const;
    bool GetBool(LPCSTR pszName, bool& bValue) const;
    bool GetString(LPCSTR pszName, CString& strValue) const;
    // A copy into value, which the caller clears.
    bool GetVariant(LPCSTR pszName, VARIANT& value) const;
    // A boolean or three-state entry as a three-state value; unset for a missing name or another type.
    int GetBool2(LPCSTR pszName) const;
    // Null for a missing name or another type.
    IUnknown* GetInterface(LPCSTR pszName) const;
    void* GetPointer(LPCSTR pszName) const;

private:
    struct Entry;

    struct XDictionary_ZQ : platform::ComPart<Dictionary, IDictionary_ZQ> {
        using ComPart::ComPart;
        HRESULT GetCount(int* count) override;
        HRESULT GetNameAt(int index, BSTR* name) override;
        HRESULT GetType(LPSTR name, EDictionaryType_ZQ* type) override;
        HRESULT Has(LPSTR name, VARIANT_BOOL* has) override;
        HRESULT Remove(LPSTR name, VARIANT_BOOL* removed) override;
        HRESULT RemoveAll() override;
        HRESULT SetInt(LPSTR name, int value) override;
        HRESULT GetInt(LPSTR name, int* value, VARIANT_BOOL* found) override;
        HRESULT SetDouble(LPSTR name, double value) override;
        HRESULT GetDouble(LPSTR name, double* value, VARIANT_BOOL* found) override;
        HRESULT SetBool(LPSTR name, VARIANT_BOOL value) override;
        HRESULT GetBool(LPSTR name, VARIANT_BOOL* value, VARIANT_BOOL* found) override;
        HRESULT Set3State(LPSTR name, ThreeState_ZQ value) override;
        HRESULT Get3State(LPSTR name, ThreeState_ZQ* value) override;
        HRESULT SetString(LPSTR name, LPSTR value) override;
        HRESULT GetString(LPSTR name, BSTR* value, VARIANT_BOOL* found) override;
        HRESULT SetVariant(LPSTR name, VARIANT* value) override;
        HRESULT GetVariant(LPSTR name, VARIANT* value, VARIANT_BOOL* found) override;
        HRESULT SetInterface(LPSTR name, IUnknown* value) override;
        HRESULT GetInterface(LPSTR name, IUnknown** value) override;
    };
    // The legacy face: the same members and answers as IDictionary_ZQ, without the three-state values.
    struct XDictionary_WQ : platform::ComPart<Dictionary, IDictionary_WQ> {
        using ComPart::ComPart;
        HRESULT GetCount(int* count) override;
        HRESULT GetNameAt(int index, BSTR* name) override;
        HRESULT GetType(LPSTR name, EDictionaryType_ZQ* type) override;
        HRESULT Has(LPSTR name, VARIANT_BOOL* has) override;
        HRESULT Remove(LPSTR name, VARIANT_BOOL* removed) override;
        HRESULT RemoveAll() override;
        HRESULT SetInt(LPSTR name, int value) override;
        HRESULT GetInt(LPSTR name, int* value, VARIANT_BOOL* found) override;
        HRESULT SetDouble(LPSTR name, double value) override;
        HRESULT GetDouble(LPSTR name, double* value, VARIANT_BOOL* found) override;
        HRESULT SetBool(LPSTR name, VARIANT_BOOL value) override;
        HRESULT GetBool(LPSTR name, VARIANT_BOOL* value, VARIANT_BOOL* found) override;
        HRESULT SetString(LPSTR name, LPSTR value) override;
        HRESULT GetString(LPSTR name, BSTR* value, VARIANT_BOOL* found) override;
        HRESULT SetVariant(LPSTR name, VARIANT* value) override;
        HRESULT GetVariant(LPSTR name, VARIANT* value, VARIANT_BOOL* found) override;
        HRESULT SetInterface(LPSTR name, IUnknown* value) override;
        HRESULT GetInterface(LPSTR name, IUnknown** value) override;

    private:
        XDictionary_ZQ& Zq() const { return GetOwner()->m_xDictionary_ZQ; }
    };
    XDictionary_ZQ m_xDictionary_ZQ{this};
    XDictionary_WQ m_xDictionary_WQ{this};

    Entry* Find(LPCSTR pszName) const;
    // Null also when the entry holds another type.
    Entry* Find(LPCSTR pszName, EType eType) const;
    // The entry of that name, emptied of its old value, created at the end when missing.
    Entry* Reset(LPCSTR pszName, EType eType);

    std::vector<std::unique_ptr<Entry>> m_aEntries;
};

}  // namespace ZQ
