/*
 * Holds one atomic flag behind a getter and a setter, so threads can use it without a lock.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/StateBaseLib.h"

#include <atomic>

namespace ZQ {

namespace {
std::atomic<bool>& NetFlag()
{
    static std::atomic<bool> s_bNet{false};
    return s_bNet;
}
}  // namespace

bool StateBaseLib::IsNet() { return NetFlag().load(); }

void StateBaseLib::SetNet(bool bNet) { NetFlag().store(bNet); }

}  // namespace ZQ
