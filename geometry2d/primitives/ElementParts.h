#pragma once
// The element interfaces of the wrappers, in their two class variants under one identifier each: the standard
// variant (IElementStd, IElemStd: the type library's IElement and IElem, texts written into the caller's
// buffer) and the .NET client's (IElementNet, IElemNet: texts handed back as new BSTRs). A wrapper that serves
// both answers the identifier with the .NET part while StateBaseLib::IsNet() holds, else with the standard one.
//
// An element implements the IElem members once, as its own members named Elem + the method
// (ElemGetParamCount, ElemGetParam, ElemSetParam, ElemGetNamedParam, ElemSetNamedParam, ElemGetParamName,
// ElemGetParamId, ElemGetElemClassName), and declares the parts it serves under their nested names:
//
//     using XElement = ElementStdPart<Point2DOI>;     // IElementStd: the Elem members, SetParam without result
//     using XElementNet = ElementNetPart<Point2DOI>;  // IElementNet: over GetElementStd(), texts as BSTRs
//     using XElem = ElemStdPart<Point2DOI>;           // IElemStd: the Elem members as they are
//     using XElemNet = ElemNetPart<Point2DOI>;        // IElemNet: over GetElemStd(), texts as BSTRs
//     XElement m_xElement{this};
//     ...
//
// with GetElementStd() and GetElemStd() answering its standard parts. IElementStd's SetParam and SetNamedParam
// have no result argument: they answer kHrChangeRefused where the Elem member reports the change refused
// (result -1), else its HRESULT; an element whose IElement answers otherwise defines ElementSetParam(int,
// double) and ElementSetNamedParam(const char*, double), which the part then calls instead.
#include "generation/Generation.h"

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "platform/com/BSTR.h"
#include "platform/com/ComPart.h"

namespace ZQ {

using IElementStd = IElement;
using IElemStd = IElem;

// The caller's buffer of the standard element interfaces holds this many characters (the type library says
// so); the longest name the library writes is 10 characters.
inline constexpr int kElementNameBuffer = 16;

// fText writes a text into a buffer of kElementNameBuffer characters and answers an HRESULT; its failure is
// passed on with a null *pbstr, its text comes back as a new BSTR.
template <class F>
HRESULT ElementTextToBSTR(BSTR* pbstr, F&& fText)
{
    return WrapperCall().Need(pbstr).Run([&]() -> HRESULT {
        *pbstr = nullptr;
        char szText[kElementNameBuffer] = {};
        const HRESULT hr = fText(szText);
        if (FAILED(hr))
            return hr;
        szText[kElementNameBuffer - 1] = '\0';
        *pbstr = platform::SysAllocStringUtf8(szText);
        return *pbstr ? S_OK : E_OUTOFMEMORY;
    });
}

// IElementStd's answer to a change made through the Elem member with a result argument.
inline HRESULT ElementChangeAnswer(HRESULT hr, int nResult) { return nResult == -1 ? kHrChangeRefused : hr; }

template <class Owner>
struct ElemStdPart : platform::ComPart<Owner, IElemStd> {
    using platform::ComPart<Owner, IElemStd>::ComPart;
    Owner* Outer() const { return this->GetOwner(); }

    HRESULT GetParamCount(int* count) override { return Outer()->ElemGetParamCount(count); }
    HRESULT GetParam(int index, double* value) override { return Outer()->ElemGetParam(index, value); }
    HRESULT SetParam(int index, double value, int* result) override
    {
        return Outer()->ElemSetParam(index, value, result);
    }
    HRESULT GetNamedParam(LPSTR name, double* value) override { return Outer()->ElemGetNamedParam(name, value); }
    HRESULT SetNamedParam(LPSTR name, double value, int* result) override
    {
        return Outer()->ElemSetNamedParam(name, value, result);
    }
    HRESULT GetParamName(int index, LPSTR name) override { return Outer()->ElemGetParamName(index, name); }
    HRESULT GetParamId(LPSTR name, int* id) override { return Outer()->ElemGetParamId(name, id); }
    HRESULT GetElemClassName(LPSTR name) override { return Outer()->ElemGetElemClassName(name); }
};

template <class Owner>
struct ElementStdPart : platform::ComPart<Owner, IElementStd> {
    using platform::ComPart<Owner, IElementStd>::ComPart;
    Owner* Outer() const { return this->GetOwner(); }

    HRESULT GetParamCount(int* count) override { return Outer()->ElemGetParamCount(count); }
    HRESULT GetParam(int index, double* value) override { return Outer()->ElemGetParam(index, value); }
    HRESULT SetParam(int index, double value) override
    {
        if constexpr (requires(Owner* p) { p->ElementSetParam(index, value); }) {
            return Outer()->ElementSetParam(index, value);
        } else {
            int nResult = -1;
            const HRESULT hr = Outer()->ElemSetParam(index, value, &nResult);
            return ElementChangeAnswer(hr, nResult);
        }
    }
    HRESULT GetNamedParam(LPSTR name, double* value) override { return Outer()->ElemGetNamedParam(name, value); }
    HRESULT SetNamedParam(LPSTR name, double value) override
    {
        if constexpr (requires(Owner* p) { p->ElementSetNamedParam(name, value); }) {
            return Outer()->ElementSetNamedParam(name, value);
        } else {
            int nResult = -1;
            const HRESULT hr = Outer()->ElemSetNamedParam(name, value, &nResult);
            return ElementChangeAnswer(hr, nResult);
        }
    }
    HRESULT GetParamName(int index, LPSTR name) override { return Outer()->ElemGetParamName(index, name); }
    HRESULT GetParamId(LPSTR name, int* id) override { return Outer()->ElemGetParamId(name, id); }
    HRESULT GetElemClassName(LPSTR name) override { return Outer()->ElemGetElemClassName(name); }
};

template <class Owner>
struct ElementNetPart : platform::ComPart<Owner, IElementNet> {
    using platform::ComPart<Owner, IElementNet>::ComPart;
    IElementStd* Std() const { return this->GetOwner()->GetElementStd(); }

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
    IElemStd* Std() const { return this->GetOwner()->GetElemStd(); }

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

// The element interface of an object that is no element with parameters (a whole strip): every member answers
// kHrNotImplemented. Interface is IElementStd with TextOut LPSTR, or IElementNet with TextOut BSTR*.
template <class Owner, class Interface, class TextOut>
struct ElementNotServedPart : platform::ComPart<Owner, Interface> {
    using platform::ComPart<Owner, Interface>::ComPart;

    HRESULT GetParamCount(int*) override { return kHrNotImplemented; }
    HRESULT GetParam(int, double*) override { return kHrNotImplemented; }
    HRESULT SetParam(int, double) override { return kHrNotImplemented; }
    HRESULT GetNamedParam(LPSTR, double*) override { return kHrNotImplemented; }
    HRESULT SetNamedParam(LPSTR, double) override { return kHrNotImplemented; }
    HRESULT GetParamName(int, TextOut) override { return kHrNotImplemented; }
    HRESULT GetParamId(LPSTR, int*) override { return kHrNotImplemented; }
    HRESULT GetElemClassName(TextOut) override { return kHrNotImplemented; }
};

}  // namespace ZQ
