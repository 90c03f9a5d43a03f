/*
 * Holds the link as one unowned pointer in a function-local static, null until Set stores
 * something else.
 */
#include "generation/Generation.h"

#include "control/objects/ControlModuleLink.h"

namespace ZQ {

namespace {

ControlModuleLink*& Link()
{
    static ControlModuleLink* pLink = nullptr;
    return pLink;
}

}  // namespace

ControlModuleLink* ControlModuleLink::Get() { return Link(); }

void ControlModuleLink::Set(ControlModuleLink* pLink) { Link() = pLink; }

}  // namespace ZQ
