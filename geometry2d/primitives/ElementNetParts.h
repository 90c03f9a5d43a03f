#pragma once
// The .NET forms of the element interfaces (IElementNet, IElemNet): nested parts that pass every call to the
// wrapper's standard part (Owner::GetElementStd, Owner::GetElemStd) and hand the two texts back as new BSTRs.
#include "generation/Generation.h"

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/BSTR.h"
#include "platform/com/ComPart.h"

namespace ZQ {

// The caller's buffer of the standard element interfaces holds this many characters (the type library says
// so); the longest name the library writes is 10 characters.
inline constexpr int kElementNameBuffer = 16;

// fText writes a text into a buffer of kElementNameBuffer characters and answers an HRESULT; its failure is
// passed on with a null *pbstr, its text comes back as a new BSTR.
template <class F>
HRESULT ElementTextToBSTR(BSTR* pbstr, F&& fText)
{
    if (!pbstr)
        return DISP_E_PARAMNOTOPTIONAL;
    *pbstr = nullptr;
    char szText[kElementNameBuffer] = {};
    const HRESULT hr = fText(szText);
    if (FAILED(hr))
        return hr;
    szText[kElementNameBuffer - 1] = '\0';
    *pbstr = platform::SysAllocStringUtf8(szText);
    return *pbstr ? S_OK : E_OUTOFMEMORY;
}

template <class Owner>
struct ElementNetPart : platform::ComPart<Owner, IElementNet> {
    using platform::ComPart<Owner, IElementNet>::ComPart;
    IElement* Std() const { return this->GetOwner()->GetElementStd(); }

    HRESULT GetParamCount(int* count) override { return Std()->GetParamCount(count); }
    HRESULT GetParam(int index, double* value) override { return Std()->GetParam(index, value); }
    HRESULT SetParam(int index, double value) override { return Std()->SetParam(index, value); }
    HRESULT GetNamedParam(LPSTR name, double* value) override { return Std()->GetNamedParam(name, value); }
    HRESULT SetNamedParam(LPSTR name, double value) override { return Std()->SetNamedParam(name, value); }
    HRESULT GetParamName(int index, BSTR* name) override
    {
        return ElementTextToBSTR(name, [&](LPSTR psz) { return Std()->GetParamName(index, psz); });
    }
    HRESULT GetParamId(LPSTR name, int* id) override { return Std()->GetParamId(name, id); }
    HRESULT GetElemClassName(BSTR* name) override
    {
        return ElementTextToBSTR(name, [&](LPSTR psz) { return Std()->GetElemClassName(psz); });
    }
};

template <class Owner>
struct ElemNetPart : platform::ComPart<Owner, IElemNet> {
    using platform::ComPart<Owner, IElemNet>::ComPart;
    IElem* Std() const { return this->GetOwner()->GetElemStd(); }

    HRESULT GetParamCount(int* count) override { return Std()->GetParamCount(count); }
    HRESULT GetParam(int index, double* value) override { return Std()->GetParam(index, value); }
    HRESULT SetParam(int index, double value, int* result) override { return Std()->SetParam(index, value, result); }
    HRESULT GetNamedParam(LPSTR name, double* value) override { return Std()->GetNamedParam(name, value); }
    HRESULT SetNamedParam(LPSTR name, double value, int* result) override
    {
        return Std()->SetNamedParam(name, value, result);
    }
    HRESULT GetParamName(int index, BSTR* name) override
    {
        return ElementTextToBSTR(name, [&](LPSTR psz) { return Std()->GetParamName(index, psz); });
    }
    HRESULT GetParamId(LPSTR name, int* id) override { return Std()->GetParamId(name, id); }
    HRESULT GetElemClassName(BSTR* name) override
    {
        return ElementTextToBSTR(name, [&](LPSTR psz) { return Std()->GetElemClassName(psz); });
    }
};

}  // namespace ZQ
