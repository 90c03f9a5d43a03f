/*
 * An event handle leads to a small object of its own, and the objects of one event share a single
 * state that holds the flag and a condition variable. A wait on one event sleeps on that state. A
 * wait on several objects polls each of them with a zero timeout and sleeps on a process-wide
 * signal counter between rounds. Setting an event therefore has to wake both kinds of waiter,
 * first through the state and then through the counter. The state's lock and the counter's lock
 * are taken one after the other, not nested.
 */
#include "platform/win/Event.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/WinError.h"

namespace {

// The state of an event, shared by every handle to it.
class EventState {
public:
    EventState(bool bManualReset, bool bSignalled) : m_bManualReset(bManualReset), m_bSignalled(bSignalled) {}

    // With a timeout of 0 this is a poll: the flag is checked under the lock and the call returns
    // without sleeping, which is what WaitForMultipleObjects relies on.
    DWORD Wait(DWORD dwMilliseconds)
    {
        std::unique_lock lock(m_lock);
        auto signalled = [this] { return m_bSignalled; };
        if (dwMilliseconds == INFINITE)
            m_changed.wait(lock, signalled);
        else if (!m_changed.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), signalled))
            return WAIT_TIMEOUT;
        // The flag is cleared under the same lock that saw it set, so one SetEvent lets one waiter
        // through; others woken by the same notify_all find it false again and go on waiting.
        if (!m_bManualReset)
            m_bSignalled = false;
        return WAIT_OBJECT_0;
    }

    void Set(bool bSignalled)
    {
        {
            std::lock_guard guard(m_lock);
            m_bSignalled = bSignalled;
        }
        if (bSignalled) {
            m_changed.notify_all();
            // Waiters on several objects do not sleep on m_changed, so they need this second
            // wake-up. It comes after m_lock is released, because those waiters call Wait, which
            // takes m_lock.
            platform::NotifySignalled();
        }
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    const bool m_bManualReset;
    bool m_bSignalled;
};

// One handle's object: each handle has its own, so that closing one leaves the others open.
class EventObject : public platform::KernelObject {
public:
    explicit EventObject(std::shared_ptr<EventState> state) : m_state(std::move(state)) {}
    DWORD Wait(DWORD dwMilliseconds) override { return m_state->Wait(dwMilliseconds); }
    EventState& State() { return *m_state; }

private:
    std::shared_ptr<EventState> m_state;
};

// Named events of the process; an entry lives while some handle holds its event.
struct NamedEvents {
    std::mutex lock;
    // The pointers are weak so that the table itself keeps no event alive. Once its last owner is
    // gone, the same name makes a fresh event with the reset mode and initial state then asked
    // for.
    std::map<std::string, std::weak_ptr<EventState>> byName;
};

NamedEvents& TheNamedEvents()
{
    static NamedEvents named;
    return named;
}

struct Signals {
    std::mutex lock;
    std::condition_variable changed;
    // Compared only for being different from an earlier reading, never for its size.
    unsigned long nGeneration = 0;
};

Signals& TheSignals()
{
    static Signals signals;
    return signals;
}

// Null covers both a handle that leads to no object and one that leads to another kind of object.
// The shared pointer keeps the object alive for the caller even if another thread closes the
// handle meanwhile.
std::shared_ptr<EventObject> EventOf(HANDLE hEvent)
{
    auto event = std::dynamic_pointer_cast<EventObject>(platform::ObjectFromHandle(hEvent));
    if (!event)
        SetLastError(ERROR_INVALID_HANDLE);
    return event;
}

}  // namespace

namespace platform {
void NotifySignalled()
{
    Signals& signals = TheSignals();
    {
        std::lock_guard guard(signals.lock);
        // Counted under the lock, so that a waiter cannot check the old number and then fall
        // asleep just after the notification has gone by.
        ++signals.nGeneration;
    }
    signals.changed.notify_all();
}
}  // namespace platform

HANDLE CreateEvent(void*, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName)
{
    if (!lpName) {
        SetLastError(ERROR_SUCCESS);
        return platform::InsertHandle(
            std::make_shared<EventObject>(std::make_shared<EventState>(bManualReset, bInitialState)));
    }
    NamedEvents& named = TheNamedEvents();
    // Held until the new state is in the table; otherwise two threads asking for one new name
    // could each make an event of their own.
    std::lock_guard guard(named.lock);
    // A name not seen before gets an empty entry here, which locks to null just as an expired one
    // does, so both go on to make a new state. For an existing event the reset mode and initial
    // state passed in are ignored.
    if (auto existing = named.byName[lpName].lock()) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return platform::InsertHandle(std::make_shared<EventObject>(existing));
    }
    auto state = std::make_shared<EventState>(bManualReset, bInitialState);
    named.byName[lpName] = state;
    SetLastError(ERROR_SUCCESS);
    return platform::InsertHandle(std::make_shared<EventObject>(state));
}

BOOL SetEvent(HANDLE hEvent)
{
    auto event = EventOf(hEvent);
    if (!event)
        return FALSE;
    event->State().Set(true);
    return TRUE;
}

BOOL ResetEvent(HANDLE hEvent)
{
    auto event = EventOf(hEvent);
    if (!event)
        return FALSE;
    event->State().Set(false);
    return TRUE;
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds)
{
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<platform::KernelObject>> objects;
    for (DWORD i = 0; i < nCount; ++i) {
        objects.push_back(platform::ObjectFromHandle(lpHandles[i]));
        if (!objects.back())
            return WAIT_FAILED;  // ObjectFromHandle set ERROR_INVALID_HANDLE
    }
    // Objects that are not events (mutexes, change notifications, threads) do not all announce themselves, so
    // a waiter also looks again after this slice.
    constexpr auto kSlice = std::chrono::milliseconds(5);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    // Marks what a wait for all has already taken, so that an auto-reset event is not asked for a
    // second signal in a later round.
    std::vector<bool> abTaken(nCount, false);
    DWORD nTaken = 0;
    Signals& signals = TheSignals();
    for (;;) {
        unsigned long nGeneration;
        {
            std::lock_guard guard(signals.lock);
            // Read before the objects are polled: a signal that arrives during the polling changes
            // the number, and the sleep below then ends at once instead of missing it.
            nGeneration = signals.nGeneration;
        }
        for (DWORD i = 0; i < nCount; ++i) {
            if (abTaken[i])
                continue;
            const DWORD nAnswer = objects[i]->Wait(0);
            if (nAnswer == WAIT_FAILED)
                return WAIT_FAILED;
            if (nAnswer == WAIT_TIMEOUT)
                continue;
            // Objects are polled in array order, so the lowest signalled index wins; with the
            // objects at 1 and 3 signalled the answer is WAIT_OBJECT_0 + 1, and the one at 3 is
            // left untouched.
            if (!bWaitAll)
                return (nAnswer == WAIT_ABANDONED ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
            abTaken[i] = true;
            ++nTaken;
        }
        if (bWaitAll && nTaken == nCount)
            return WAIT_OBJECT_0;
        const auto now = std::chrono::steady_clock::now();
        // Checked after a full round, so even a timeout of 0 polls every object once.
        if (dwMilliseconds != INFINITE && now >= deadline)
            return WAIT_TIMEOUT;
        // The sleep is cut at the deadline: with 3 ms left it lasts at most 3 ms, not the full 5.
        auto until = now + kSlice;
        if (dwMilliseconds != INFINITE && deadline < until)
            until = deadline;
        std::unique_lock lock(signals.lock);
        signals.changed.wait_until(lock, until, [&] { return signals.nGeneration != nGeneration; });
    }
}
