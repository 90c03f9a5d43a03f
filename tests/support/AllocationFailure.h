#pragma once
// Makes one allocation of a stretch of code fail: the program that links AllocationFailure.cpp replaces the global
// operator new, which counts the allocations made while armed and throws std::bad_alloc at the chosen one. A
// program of its own links it, so that no other test runs with the replacement; disarmed, it only allocates.
#include <cstddef>

namespace ZQ::test {

class AllocationFailure {
public:
    // From now on the k-th allocation (k >= 1) throws std::bad_alloc, and the count restarts; k = 0 fails none and
    // only counts.
    static void Arm(std::size_t k);
    // Stops failing and counting; answers how many allocations were asked for while armed, the failed one
    // included.
    static std::size_t Disarm();
    // Whether the chosen allocation has failed since Arm.
    static bool HasFailed();
};

}  // namespace ZQ::test
