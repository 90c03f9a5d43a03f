#pragma once
// A variable borrowed for a scope: given a value when the scope starts and the value it held put back when the
// scope ends, however it ends (a flag around a re-entrant call, the thread's current message, the device context
// a render context draws on). The variable outlives the guard.
#include <type_traits>
#include <utility>

namespace platform {

template <class T>
class ScopedValue {
public:
    // Sets the variable for the scope.
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : m_variable(variable), m_saved(std::exchange(variable, std::move(value)))
    {
    }
    // Leaves the variable as it is: what it holds now comes back at the end, whatever the scope sets meanwhile.
    explicit ScopedValue(T& variable) : m_variable(variable), m_saved(variable) {}
    ~ScopedValue() { m_variable = std::move(m_saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

    // The value that comes back.
    const T& GetSaved() const { return m_saved; }

private:
    T& m_variable;
    T m_saved;
};

}  // namespace platform
