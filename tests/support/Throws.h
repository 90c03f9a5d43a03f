#pragma once
// Tests of code that throws MFC-style exceptions by pointer, as the libraries do: the caught exception is owned by
// the test and deleted the way its thrower expects.
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "platform/afx/CException.h"

namespace ZQ::test {

struct ExceptionDelete {
    void operator()(CException* e) const { e->Delete(); }
};
template <class E>
using Thrown = std::unique_ptr<E, ExceptionDelete>;

// Runs f, which is expected to throw E by pointer; answers the caught exception, or null when f threw nothing.
// Any other exception of the libraries fails the test.
template <class E, class F>
Thrown<E> CatchThrown(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (E* e) {
        return Thrown<E>(e);
    } catch (CException* e) {
        ADD_FAILURE() << "another exception than the expected one: " << e->GetRuntimeClass()->m_lpszClassName;
        e->Delete();
    }
    return nullptr;
}

// Whether f threw E by pointer (the exception is freed).
template <class E, class F>
bool ThrowsPointer(F&& f)
{
    return CatchThrown<E>(std::forward<F>(f)) != nullptr;
}

}  // namespace ZQ::test
