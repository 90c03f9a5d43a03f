/*
 * Keeps a grid's parameters in five maps, one for each value type, and serves them through two COM
 * parts that reach the maps through their owner. Getters check their out-pointers before they look
 * anything up, and setters insert or overwrite. As the maps are separate, one identifier can hold
 * a value of several types at once.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/ScreenGrid.h"

#include <utility>

#include "geometry2d/base/ComWrapper.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ScreenGrid, RefObj)

namespace {

// The held value of that identifier into *pValue; E_INVALIDARG when none was given.
template <class Map, class T>
HRESULT Read(const Map& values, int id, T* pValue)
{
    return WrapperCall().Need(pValue).Run([&] {
        // find, not operator[], so that reading an unknown identifier does not create an entry and
        // change GetParamCount. *pValue is written only on success.
        const auto it = values.find(id);
        if (it == values.end())
            return E_INVALIDARG;
        *pValue = static_cast<T>(it->second);
        return S_OK;
    });
}

}  // namespace

HRESULT ScreenGrid::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // The cast fixes which base address goes into the void pointer; a caller must read it back as
    // a CObject pointer and must not release it.
    if (riid == IID_ObjectIntern) {
        *ppvObject = static_cast<CObject*>(this);
        return S_OK;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IWQContext, &m_xContext}, {IID_IWQContext2, &m_xContext2}});
}

HRESULT ScreenGrid::XContext::GetParamCount(EWQType type, int* count)
{
    const ScreenGrid& grid = *GetOwner();
    return WrapperCall().Need(count).Run([&] {
        const std::pair<EWQType, std::size_t> held[] = {{eWQTypeLong, grid.m_ints.size()},
                                                        {eWQTypeDouble, grid.m_doubles.size()},
                                                        {eWQTypeBool, grid.m_bools.size()},
                                                        {eWQTypeString, grid.m_strings.size()},
                                                        {eWQTypeColor, grid.m_colors.size()}};
        // With two ints and one colour held, eWQTypeNULL gives 3, eWQTypeColor gives 1 and a type
        // not in the table gives 0.
        std::size_t n = 0;
        for (const auto& [eType, nHeld] : held)
            if (type == eWQTypeNULL || type == eType)
                n += nHeld;
        *count = static_cast<int>(n);
    });
}

HRESULT ScreenGrid::XContext::GetIntParam(int id, int* val) { return Read(GetOwner()->m_ints, id, val); }

HRESULT ScreenGrid::XContext::SetIntParam(int id, int val)
{
    // A second value for the same identifier replaces the first, so the count does not grow.
    GetOwner()->m_ints[id] = val;
    return S_OK;
}

HRESULT ScreenGrid::XContext::GetDoubleParam(int id, double* val) { return Read(GetOwner()->m_doubles, id, val); }

HRESULT ScreenGrid::XContext::SetDoubleParam(int id, double val)
{
    GetOwner()->m_doubles[id] = val;
    return S_OK;
}

HRESULT ScreenGrid::XContext::GetBoolParam(int id, VARIANT_BOOL* val)
{
    bool bValue = false;
    // The map holds bool and the caller wants VARIANT_BOOL, so the value passes through a local. A
    // null val is handed on as null for Read to report, which is why S_OK proves that val can be
    // written.
    const HRESULT hr = Read(GetOwner()->m_bools, id, val ? &bValue : nullptr);
    if (hr == S_OK)
        *val = ToVariantBool(bValue);
    return hr;
}

HRESULT ScreenGrid::XContext::SetBoolParam(int id, VARIANT_BOOL val)
{
    // Any nonzero value is stored as true, so 1 and VARIANT_TRUE (-1) read back alike.
    GetOwner()->m_bools[id] = val != VARIANT_FALSE;
    return S_OK;
}

HRESULT ScreenGrid::XContext::GetStringParam(int id, BSTR* val)
{
    CString text;
    // Null is passed on as in GetBoolParam. The string returned is a new allocation that the
    // caller must free.
    const HRESULT hr = Read(GetOwner()->m_strings, id, val ? &text : nullptr);
    if (hr != S_OK)
        return hr;
    *val = platform::SysAllocStringUtf8(std::string_view(text.GetString(), text.GetLength()));
    return *val ? S_OK : E_OUTOFMEMORY;
}

HRESULT ScreenGrid::XContext::SetStringParam(int id, LPSTR val)
{
    // The CString is built inside the lambda, after the null check, and copies the text, so the
    // caller may reuse its buffer.
    return WrapperCall().Need(val).Run([&] { GetOwner()->m_strings[id] = CString(val); });
}

HRESULT ScreenGrid::XContext::GetParam(int, VARIANT*) { return kHrNotImplemented; }

HRESULT ScreenGrid::XContext::SetParam(int, VARIANT*) { return kHrNotImplemented; }

HRESULT ScreenGrid::XContext2::GetColorParam(int id, float* red, float* green, float* blue, float* alpha)
{
    const ScreenGrid& grid = *GetOwner();
    // One null among the four pointers fails the call before any component is written.
    return WrapperCall().Need(red, green, blue, alpha).Run([&] {
        const auto it = grid.m_colors.find(id);
        if (it == grid.m_colors.end())
            return E_INVALIDARG;
        *red = it->second[0];
        *green = it->second[1];
        *blue = it->second[2];
        *alpha = it->second[3];
        return S_OK;
    });
}

HRESULT ScreenGrid::XContext2::SetColorParam(int id, float red, float green, float blue, float alpha)
{
    // Components are stored as given, with no clamping to a range.
    GetOwner()->m_colors[id] = {red, green, blue, alpha};
    return S_OK;
}

}  // namespace ZQ
