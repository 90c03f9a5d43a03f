#pragma once
// The current generation's model classes under names that the legacy build does not rename (ZqModel for the
// current Model), for the legacy model that converts to and from them. Only declared here: a source of one
// generation never sees the other's definitions (see ModelTwin.h).
#include "generation/Generation.h"

#pragma push_macro("ZQ")
#undef ZQ

namespace ZQ {
class Model;
class ModelRend;
}  // namespace ZQ

using ZqModel = ::ZQ::Model;
using ZqModelRend = ::ZQ::ModelRend;

#pragma pop_macro("ZQ")
