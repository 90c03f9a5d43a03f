#pragma once
// The debugger output channel. Messages go to a sink that tests can capture; by default they are dropped
// unless ZQ_DEBUG_OUTPUT is set (empty or not), then they go to standard error.
#include <functional>
#include <string>

#include "platform/win/WinTypes.h"

void OutputDebugString(LPCSTR text);
#define OutputDebugStringA OutputDebugString

namespace platform {
using DebugSink = std::function<void(const std::string&)>;
// Installs a sink and returns the previous one; an empty sink restores the default.
DebugSink SetDebugSink(DebugSink sink);
}  // namespace platform
