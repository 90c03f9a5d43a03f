#pragma once
// A std::chrono clock over the calling thread's CPU time. The control's benchmarks compare the view's drawing
// with Cairo's on one thread; on a shared machine wall time also counts the time other processes held the core,
// which falls on either side at random and can make a ratio of a run swing by a third.
#include <time.h>

#include <chrono>

namespace zqbench {

struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
    }
};

}  // namespace zqbench
