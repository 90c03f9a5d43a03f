#pragma once
// Tests of code that throws MFC-style exceptions by pointer: whether f throws E* (which is then deleted).
#include <utility>

namespace ZQ::test {

template <class E, class F>
bool ThrowsPointer(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (E* e) {
        e->Delete();
        return true;
    }
    return false;
}

}  // namespace ZQ::test
