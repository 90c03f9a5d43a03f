#include "platform/xml/XmlChildCache.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace platform {
namespace {
// Runs by index nest as deep as the documents do (points of a strip inside a list of strips, ...).
constexpr std::size_t kRememberedRuns = 4;

std::atomic<std::uint64_t> g_nGeneration{0};

struct Run {
    std::uint64_t nGeneration = 0;
    std::uint64_t nLastUse = 0;
    XmlElement parent;
    std::string strName;
    std::size_t nIndex = 0;
    XmlElement found;
};

struct Runs {
    std::array<Run, kRememberedRuns> runs;
    std::uint64_t nUses = 0;
};
thread_local Runs t_runs;

XmlElement NextOfName(XmlElement element, std::string_view name)
{
    do
        element = element.GetNextSibling();
    while (element && element.GetName() != name);
    return element;
}
}  // namespace

XmlElement XmlChildCache::Find(XmlElement parent, std::string_view name, std::size_t nIndex)
{
    if (!parent)
        return {};
    const std::uint64_t nGeneration = g_nGeneration.load(std::memory_order_acquire);
    auto& runs = t_runs.runs;
    const auto it = std::find_if(runs.begin(), runs.end(), [&](const Run& run) {
        return run.found && run.nGeneration == nGeneration && run.parent == parent && run.strName == name;
    });
    const bool bResume = it != runs.end() && it->nIndex <= nIndex;

    XmlElement element = bResume ? it->found : parent.GetFirstChild();
    std::size_t nAt = bResume ? it->nIndex : 0;
    if (!bResume && element && element.GetName() != name)
        element = NextOfName(element, name);
    for (; element && nAt < nIndex; ++nAt)
        element = NextOfName(element, name);

    // A first child is found again at once; remembering it would only push out a run in progress.
    if (element && nIndex > 0) {
        // A run of an older generation is free; otherwise the least recently used one gives way.
        const auto age = [nGeneration](const Run& r) { return r.nGeneration == nGeneration ? r.nLastUse : 0; };
        const auto older = [&](const Run& a, const Run& b) { return age(a) < age(b); };
        Run& run = it != runs.end() ? *it : *std::min_element(runs.begin(), runs.end(), older);
        run.nGeneration = nGeneration;
        run.nLastUse = ++t_runs.nUses;
        run.parent = parent;
        run.strName.assign(name);
        run.nIndex = nIndex;
        run.found = element;
    }
    return element;
}

void XmlChildCache::Invalidate()
{
    g_nGeneration.fetch_add(1, std::memory_order_acq_rel);
}
}  // namespace platform
