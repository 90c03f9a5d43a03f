#pragma once
// The answer of a verb or a step of a walk: stop, the work is complete, or go on.
#include "generation/Generation.h"

namespace ZQ {

enum EIterResult {
    eIterStop = 0,
    eIterComplete = 1,
    eIterGoOn = 2,
};

}  // namespace ZQ
