#pragma once
// The frame of a COM method: the checks that open it, in the order the method states them, then its body. The
// first check that fails gives the method's answer and the rest of the chain does nothing; the body runs only
// when every check passed, and no exception leaves it, so that none crosses the interface to a host that cannot
// catch it. A body that answers nothing answers S_OK.
//
//     HRESULT Ruler::XRuler::GetMark(int index, double* pdValue)
//     {
//         const Ruler* pRuler = GetOwner()->m_pRuler;            // null once the ruler is gone
//         return platform::ComCall()
//             .Object(pRuler)
//             .Index(index, [&] { return pRuler->Count(); })
//             .Need(pdValue)
//             .Run([&] { *pdValue = pRuler->Mark(index); });
//     }
//
//     HRESULT Ruler::XRuler::GetLength(double* pdLength)
//     {
//         return platform::ComCall().Wanted(pdLength).Object(GetOwner()->m_pRuler).Run([&] {
//             *pdLength = GetOwner()->m_pRuler->Length();     // a null pdLength asks for nothing: S_OK
//         });
//     }
//
// The arguments of the checks are evaluated before any check runs: Index and Check take a count or a condition
// that needs an earlier check to hold as a function (the ruler's count above, read only once the ruler is known
// to be there).
//
// The codes come from a Codes class, so that a family of objects states its answers once: kNullArgument (a
// required pointer is null), kBadIndex, kNoObject (the object the method works on is gone) and FromException()
// (called inside a catch handler: the answer for the exception in flight, which it frees when it was thrown by
// pointer). ComCodes holds the standard answers; a layer that throws its own kinds brings its own Codes.
#include <new>
#include <type_traits>

#include "platform/com/IUnknown.h"

namespace platform {

// The answer for the standard library's exception in flight (call only inside a catch handler): E_OUTOFMEMORY
// when memory ran out, E_FAIL for anything else. A pointer thrown of a kind unknown here is not freed.
inline HRESULT HResultFromCurrentException() noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

struct ComCodes {
    static constexpr HRESULT kNullArgument = E_POINTER;
    static constexpr HRESULT kBadIndex = DISP_E_BADINDEX;
    static constexpr HRESULT kNoObject = E_UNEXPECTED;
    static HRESULT FromException() noexcept { return HResultFromCurrentException(); }
};

template <class Codes = ComCodes>
class ComCall {
public:
    // Fails with hr unless bOk.
    ComCall& Check(bool bOk, HRESULT hr)
    {
        if (m_bOpen && !bOk)
            Answer(hr);
        return *this;
    }
    // The same with a condition that only the earlier checks make safe or worth testing (it may take a lock or
    // wait): bOk() runs only if they passed.
    template <class Condition>
        requires std::is_invocable_r_v<bool, Condition&>
    ComCall& Check(Condition&& bOk, HRESULT hr)
    {
        return m_bOpen ? Check(static_cast<bool>(bOk()), hr) : *this;
    }
    // Every pointer given is set: the arguments and outputs the method cannot do without.
    template <class... P>
    ComCall& Need(const P*... p)
    {
        return Check(((p != nullptr) && ...), Codes::kNullArgument);
    }
    // The answer of a helper that vets several things at once: its failure is the method's.
    ComCall& Vet(HRESULT hr) { return Check(SUCCEEDED(hr), hr); }
    // The object the method works on is there (a wrapper cut loose from its object has none).
    ComCall& Object(const void* p) { return Check(p != nullptr, Codes::kNoObject); }
    // 0 <= index < count; negative indexes are out of range too.
    ComCall& Index(long long index, long long count) { return Check(index >= 0 && index < count, Codes::kBadIndex); }
    // The same with a count that only the earlier checks make safe to read (count() runs only if they passed).
    template <class Count>
        requires std::is_invocable_v<Count&>
    ComCall& Index(long long index, Count&& count)
    {
        return m_bOpen ? Index(index, static_cast<long long>(count())) : *this;
    }
    // An output the caller may leave out: when it is null the method has nothing to do and answers S_OK.
    ComCall& Wanted(const void* p)
    {
        if (m_bOpen && p == nullptr)
            Answer(S_OK);
        return *this;
    }

    // Runs the body when every check passed; its HRESULT (S_OK for a body that answers nothing) or the
    // failure code of the exception it threw.
    template <class Body>
    HRESULT Run(Body&& body) noexcept
    {
        if (!m_bOpen)
            return m_hr;
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
                body();
                return S_OK;
            } else {
                return body();
            }
        } catch (...) {
            return Codes::FromException();
        }
    }

    // The answer of the checks alone (S_OK when all passed), for a method whose body went into the checks.
    HRESULT Result() const { return m_hr; }

private:
    void Answer(HRESULT hr)
    {
        m_hr = hr;
        m_bOpen = false;
    }

    HRESULT m_hr = S_OK;
    bool m_bOpen = true;
};

}  // namespace platform
