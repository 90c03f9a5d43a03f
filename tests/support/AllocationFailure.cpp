#include "tests/support/AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

// Plain globals: the programs that link this are single threaded, and operator new runs before any constructor.
bool g_bArmed = false;
bool g_bFailed = false;
std::size_t g_nFailAt = 0;
std::size_t g_nCount = 0;

}  // namespace

namespace ZQ::test {

void AllocationFailure::Arm(std::size_t k)
{
    g_nFailAt = k;
    g_nCount = 0;
    g_bFailed = false;
    g_bArmed = true;
}

std::size_t AllocationFailure::Disarm()
{
    g_bArmed = false;
    return g_nCount;
}

bool AllocationFailure::HasFailed() { return g_bFailed; }

}  // namespace ZQ::test

// Every form that plain new and delete expressions call, so that none is left to the sanitizers' own operators, which
// would take the other forms' memory for a mismatch. Under the sanitizers the memory still comes from their
// malloc, which they check as before.
namespace {

void* Allocate(std::size_t nBytes)
{
    if (g_bArmed && ++g_nCount == g_nFailAt) {
        g_bFailed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(nBytes ? nBytes : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t nBytes) noexcept
{
    try {
        return Allocate(nBytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t nBytes) { return Allocate(nBytes); }
void* operator new[](std::size_t nBytes) { return Allocate(nBytes); }
void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept { return AllocateOrNull(nBytes); }
void* operator new[](std::size_t nBytes, const std::nothrow_t&) noexcept { return AllocateOrNull(nBytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
