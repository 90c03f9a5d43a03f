#pragma once
// The library's three-state answer.
#include "generation/Generation.h"

namespace ZQ {

enum ETri : int {
    eTriUndef = -1,
    eTriFalse = 0,
    eTriTrue = 1,
};

}  // namespace ZQ
