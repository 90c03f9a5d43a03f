#pragma once
// The internal interface identifier lives with the base library, which every floor of the 2D library reaches.
#include "siblings/wqcore32/ObjectIntern.h"
