/*
 * Messages go out under one mutex that also guards the swapping of sinks, so a sink is never
 * replaced while it runs.
 */
#include "platform/win/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {
std::mutex& SinkMutex()
{
    static std::mutex m;
    return m;
}
platform::DebugSink& Sink()
{
    static platform::DebugSink sink;
    return sink;
}
}  // namespace

void OutputDebugString(LPCSTR text)
{
    if (!text)
        return;
    // Held while the sink runs: a sink must not call back into either function.
    std::lock_guard lock(SinkMutex());
    if (Sink())
        Sink()(text);
    else if (std::getenv("ZQ_DEBUG_OUTPUT"))
        std::fputs(text, stderr);
}

namespace platform {
DebugSink SetDebugSink(DebugSink sink)
{
    std::lock_guard lock(SinkMutex());
    DebugSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}
}  // namespace platform
