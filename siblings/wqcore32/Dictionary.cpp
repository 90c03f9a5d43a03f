/*
 * Stores named values as separately allocated entries in a vector and finds them by a linear
 * search. Each setter goes through Reset, which empties or creates the entry and stamps its type,
 * and then writes the one field that belongs to that type. Most getters use the typed Find, so a
 * field is read only while the type says it is the current one. Entry::Clear is the single place
 * where a held interface or variant is given up, whether by replacement, removal or destruction.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/Dictionary.h"

#include <algorithm>

namespace ZQ {

IMPLEMENT_DYNAMIC(Dictionary, RefObj)

// One named value. It owns what its type says it holds: the reference of an interface, the content of a
// variant.
struct Dictionary::Entry {
    // The variant has to be initialised here because Clear runs VariantClear on it whatever the
    // entry's type.
    explicit Entry(LPCSTR pszName) : strName(pszName) { VariantInit(&var); }
    ~Entry() { Clear(); }
    // A copied entry would release the same interface and clear the same variant a second time.
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // The fields n, d and p keep their old contents; resetting the type is what makes them
    // unreadable.
    void Clear()
    {
        if (eType == eTypeInterface && pInterface)
            pInterface->Release();
        pInterface = nullptr;
        VariantClear(&var);
        str.Empty();
        eType = eTypeUnknown;
    }

    CString strName;
    EType eType = eTypeUnknown;
    int n = 0;
    double d = 0.0;
    CString str;
    VARIANT var;
    IUnknown* pInterface = nullptr;
    void* p = nullptr;
};

// Constructor and destructor are defined here, after Entry, because destroying a unique_ptr needs
// the complete type.
Dictionary::Dictionary() = default;

Dictionary::~Dictionary() = default;

CString Dictionary::GetNameAt(int i) const
{
    return i >= 0 && i < GetCount() ? m_aEntries[i]->strName : CString();
}

Dictionary::Entry* Dictionary::Find(LPCSTR pszName) const
{
    if (!pszName)
        return nullptr;
    const auto it = std::find_if(m_aEntries.begin(), m_aEntries.end(),
                                 [pszName](const std::unique_ptr<Entry>& e) { return e->strName == pszName; });
    return it == m_aEntries.end() ? nullptr : it->get();
}

Dictionary::Entry* Dictionary::Find(LPCSTR pszName, EType eType) const
{
    Entry* pEntry = Find(pszName);
    return pEntry && pEntry->eType == eType ? pEntry : nullptr;
}

Dictionary::EType Dictionary::GetType(LPCSTR pszName) const
{
    const Entry* pEntry = Find(pszName);
    return pEntry ? pEntry->eType : eTypeUnknown;
}

bool Dictionary::Remove(LPCSTR pszName)
{
    const Entry* pEntry = Find(pszName);
    if (!pEntry)
        return false;
    // Matching by address removes exactly the entry found. Setting the name again later puts it at
    // the end of the order.
    std::erase_if(m_aEntries, [pEntry](const std::unique_ptr<Entry>& e) { return e.get() == pEntry; });
    return true;
}

void Dictionary::RemoveAll() { m_aEntries.clear(); }

// The name must not be null, which the setters check first. The caller has to write the value
// straight away, since the entry already carries its new type. Growth of the vector moves only the
// owning pointers, so entry addresses stay valid.
Dictionary::Entry* Dictionary::Reset(LPCSTR pszName, EType eType)
{
    Entry* pEntry = Find(pszName);
    if (pEntry) {
        pEntry->Clear();
    } else {
        m_aEntries.push_back(std::make_unique<Entry>(pszName));
        pEntry = m_aEntries.back().get();
    }
    pEntry->eType = eType;
    return pEntry;
}

void Dictionary::SetInt(LPCSTR pszName, int nValue)
{
    if (pszName)
        Reset(pszName, eTypeInt)->n = nValue;
}

void Dictionary::SetDouble(LPCSTR pszName, double dValue)
{
    if (pszName)
        Reset(pszName, eTypeDouble)->d = dValue;
}

void Dictionary::SetBool(LPCSTR pszName, bool bValue)
{
    if (pszName)
        Reset(pszName, eTypeBool)->n = bValue ? 1 : 0;
}

void Dictionary::Set3State(LPCSTR pszName, int nState)
{
    // A state of 5, for example, is stored as -1.
    if (pszName)
        Reset(pszName, eType3State)->n = nState == e3StateFalse || nState == e3StateTrue ? nState : e3StateUnset;
}

void Dictionary::SetString(LPCSTR pszName, LPCSTR pszValue)
{
    if (pszName)
        Reset(pszName, eTypeString)->str = pszValue;
}

bool Dictionary::SetVariant(LPCSTR pszName, const VARIANT& value)
{
    if (!pszName)
        return false;
    // The copy is made before Reset, so a failure keeps the old entry and value may even be the
    // variant stored under this name.
    VARIANT copy;
    VariantInit(&copy);
    if (FAILED(VariantCopy(&copy, &value)))
        return false;
    Entry* pEntry = Reset(pszName, eTypeVariant);
    // The plain assignment hands the content over to the entry, so copy must not be cleared
    // afterwards.
    pEntry->var = copy;
    return true;
}

void Dictionary::SetInterface(LPCSTR pszName, IUnknown* pInterface)
{
    if (!pszName)
        return;
    // Taken before the old value goes: it may be the same interface.
    if (pInterface)
        pInterface->AddRef();
    Reset(pszName, eTypeInterface)->pInterface = pInterface;
}

void Dictionary::SetPointer(LPCSTR pszName, void* pValue)
{
    if (pszName)
        Reset(pszName, eTypePointer)->p = pValue;
}

bool Dictionary::GetInt(LPCSTR pszName, int& nValue) const
{
    const Entry* pEntry = Find(pszName, eTypeInt);
    if (pEntry)
        nValue = pEntry->n;
    return pEntry != nullptr;
}

bool Dictionary::GetDouble(LPCSTR pszName, double& dValue) const
{
    const Entry* pEntry = Find(pszName, eTypeDouble);
    if (pEntry)
        dValue = pEntry->d;
    return pEntry != nullptr;
}

bool Dictionary::GetBool(LPCSTR pszName, bool& bValue) const
{
    const Entry* pEntry = Find(pszName, eTypeBool);
    if (pEntry)
        bValue = pEntry->n != 0;
    return pEntry != nullptr;
}

bool Dictionary::GetString(LPCSTR pszName, CString& strValue) const
{
    const Entry* pEntry = Find(pszName, eTypeString);
    if (pEntry)
        strValue = pEntry->str;
    return pEntry != nullptr;
}

bool Dictionary::GetVariant(LPCSTR pszName, VARIANT& value) const
{
    const Entry* pEntry = Find(pszName, eTypeVariant);
    // VariantCopy clears its destination first, so value must be an initialised variant.
    return pEntry && SUCCEEDED(VariantCopy(&value, &pEntry->var));
}

int Dictionary::GetBool2(LPCSTR pszName) const
{
    // The search is untyped because two types qualify. A boolean's 0 or 1 already equals
    // e3StateFalse or e3StateTrue, so n needs no conversion.
    const Entry* pEntry = Find(pszName);
    if (!pEntry || (pEntry->eType != eTypeBool && pEntry->eType != eType3State))
        return e3StateUnset;
    return pEntry->n;
}

// Null can also be the stored value; Has or GetType tells that from a missing name. The same goes
// for GetPointer.
IUnknown* Dictionary::GetInterface(LPCSTR pszName) const
{
    const Entry* pEntry = Find(pszName, eTypeInterface);
    return pEntry ? pEntry->pInterface : nullptr;
}

void* Dictionary::GetPointer(LPCSTR pszName) const
{
    const Entry* pEntry = Find(pszName, eTypePointer);
    return pEntry ? pEntry->p : nullptr;
}

}  // namespace ZQ
