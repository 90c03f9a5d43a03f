/*
 * Tests mutexes made through the Win32-style calls between threads, handles and processes.
 * Ownership belongs to a thread, so the other side is played by a second thread or by a forked
 * MutexChild. The fixture points ZQ_LOCK_DIR at a folder of the test's own, and a child forked
 * later inherits that setting, so both processes meet at the same name. A take is given back with
 * ReleaseMutex; an owner that ends without doing so leaves the mutex abandoned, which the next
 * wait reports. The last two tests go through CMutex and CSingleLock.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/win/CMutex.h"
#include "platform/win/Mutex.h"
#include "platform/win/WinError.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {
constexpr const char* kName = "QvwinTest_Mutex";

// A child process that takes the named mutex and then either waits to be killed or ends without giving it back.
class MutexChild {
public:
    // Hold keeps the child alive as owner until Kill; ExitOwning ends it at once, still owning.
    enum class Then { Hold, ExitOwning };

    // Returns once the child has written its byte, which it does after its wait on the mutex, so
    // the caller can count on the mutex having been taken.
    MutexChild(const char* name, Then then)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            HANDLE h = CreateMutexA(nullptr, FALSE, name);
            WaitForSingleObject(h, INFINITE);
            char c = 'x';
            (void)!::write(fds[1], &c, 1);
            // pause returns after a handled signal, hence the loop. The other way out is _exit,
            // which skips the exit handlers and static destructors copied from the parent.
            if (then == Then::Hold) {
                for (;;)
                    ::pause();
            }
            ::_exit(0);
        }
        char c = 0;
        (void)!::read(fds[0], &c, 1);
        ::close(fds[0]);
        ::close(fds[1]);
    }
    ~MutexChild() { Kill(); }
    MutexChild(const MutexChild&) = delete;
    MutexChild& operator=(const MutexChild&) = delete;

    // Waits for the child to be reaped, so its descriptors are closed by the time this returns.
    // Clearing m_pid makes a second call, such as the destructor's, do nothing.
    void Kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = 0;
        }
    }

private:
    pid_t m_pid = 0;
};

// How many files this process has open whose names end in `suffix`.
int OpenFilesEndingIn(const std::string& suffix)
{
    int n = 0;
    // Each entry is a link from a descriptor to what it has open. One that cannot be read, for
    // instance because it has closed meanwhile, is skipped through the error code instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.ends_with(suffix))
            ++n;
    }
    return n;
}

class MutexTest : public ::testing::Test {
protected:
    // The calling thread could take a mutex it already owns again, so only another thread can show
    // whether it is held. A successful take, abandoned or not, is given back on that same thread
    // before it ends; otherwise the helper itself would abandon the mutex.
    DWORD WaitOnOtherThread(HANDLE h, DWORD ms)
    {
        DWORD result = 0;
        std::thread([&] {
            result = WaitForSingleObject(h, ms);
            if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED)
                ReleaseMutex(h);
        }).join();
        return result;
    }

    // Must stay declared before m_env, whose initializer reads its path.
    wintest::TempFolder m_locks;
    wintest::ScopedEnv m_env{"ZQ_LOCK_DIR", m_locks.Host().c_str()};
};
}  // namespace

TEST_F(MutexTest, OwnerMayTakeAgainAndOthersWaitUntilEveryTakeIsGivenBack)
{
    // Runs once unnamed and once named, as both kinds must behave alike.
    for (const char* name : {static_cast<const char*>(nullptr), kName}) {
        HANDLE h = CreateMutexA(nullptr, FALSE, name);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0));
        EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0));
        EXPECT_EQ(WaitOnOtherThread(h, 20), static_cast<DWORD>(WAIT_TIMEOUT));
        // Two takes need two releases: after this first one the count is still one, and the other
        // thread must time out again.
        EXPECT_TRUE(ReleaseMutex(h));
        EXPECT_EQ(WaitOnOtherThread(h, 20), static_cast<DWORD>(WAIT_TIMEOUT));
        EXPECT_TRUE(ReleaseMutex(h));
        EXPECT_EQ(WaitOnOtherThread(h, 20), static_cast<DWORD>(WAIT_OBJECT_0));
        // This thread has given back both takes, so a third release finds it no longer the owner.
        EXPECT_FALSE(ReleaseMutex(h));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
        EXPECT_TRUE(CloseHandle(h));
    }
}

// The waiter must still be waiting when the owner lets go: a wait that does not block returns before the
// release and sees the flag still down.
TEST_F(MutexTest, WaiterWakesWhenTheOwnerReleases)
{
    for (const char* name : {static_cast<const char*>(nullptr), kName}) {
        HANDLE h = CreateMutexA(nullptr, TRUE, name);
        ASSERT_NE(h, nullptr);
        std::atomic<bool> released{false};
        DWORD result = WAIT_FAILED;
        bool bWokeAfterRelease = false;
        std::promise<void> started;
        std::thread waiter([&] {
            // Tells the main thread that the waiter is running; the pause after it gives the
            // waiter time to enter its wait.
            started.set_value();
            result = WaitForSingleObject(h, INFINITE);
            bWokeAfterRelease = released.load();
            ReleaseMutex(h);
        });
        started.get_future().wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The flag goes up before the release. In the other order a waiter woken quickly could
        // still read false and fail the test.
        released = true;
        EXPECT_TRUE(ReleaseMutex(h));
        waiter.join();
        EXPECT_EQ(result, static_cast<DWORD>(WAIT_OBJECT_0));
        EXPECT_TRUE(bWokeAfterRelease) << (name ? name : "unnamed") << ": the wait returned while owned";
        CloseHandle(h);
    }
}

TEST_F(MutexTest, ThreadEndingWhileOwningAbandonsTheMutex)
{
    for (const char* name : {static_cast<const char*>(nullptr), kName}) {
        HANDLE h = CreateMutexA(nullptr, FALSE, name);
        // The join makes sure the owning thread has ended before the next wait looks at the mutex.
        std::thread([&] { WaitForSingleObject(h, INFINITE); }).join();
        // WAIT_ABANDONED still hands over ownership, so it needs a release like any other take. It
        // is reported once: the wait after that release is a plain WAIT_OBJECT_0.
        EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_ABANDONED));
        ReleaseMutex(h);
        EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0));
        ReleaseMutex(h);
        CloseHandle(h);
    }
}

TEST_F(MutexTest, HandlesOfOneNameAreOneMutex)
{
    HANDLE a = CreateMutexA(nullptr, FALSE, kName);
    HANDLE b = CreateMutexA(nullptr, FALSE, kName);
    ASSERT_NE(a, b);
    EXPECT_EQ(WaitForSingleObject(a, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // Held through a, the mutex must look taken through b as well.
    EXPECT_EQ(WaitOnOtherThread(b, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseMutex(b));  // the same owner, through the other handle
    EXPECT_EQ(WaitOnOtherThread(b, 20), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(a);
    CloseHandle(b);
}

TEST_F(MutexTest, OtherProcessHoldsUntilItDiesAndThenTheMutexIsAbandoned)
{
    MutexChild child(kName, MutexChild::Then::Hold);
    HANDLE h = CreateMutexA(nullptr, FALSE, kName);
    // The child has the name open already, so the call returns a usable handle and sets this error
    // only as a notice.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(WaitForSingleObject(h, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    child.Kill();
    // The long limit bounds a failing run; a freed mutex ends the wait earlier.
    EXPECT_EQ(WaitForSingleObject(h, 5000), static_cast<DWORD>(WAIT_ABANDONED));
    ReleaseMutex(h);
    EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    ReleaseMutex(h);
    CloseHandle(h);
}

// A take left queued on the lock file after its wait had timed out would take the freed lock behind its caller's
// back, and a wait of the free mutex would be answered as held.
TEST_F(MutexTest, WaitsThatTimedOutLeaveNoTakeBehind)
{
    MutexChild child(kName, MutexChild::Then::Hold);
    HANDLE h = CreateMutexA(nullptr, FALSE, kName);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(WaitForSingleObject(h, 1), static_cast<DWORD>(WAIT_TIMEOUT));
    // The handle is still open here, so this shows that neither the handle nor the timed-out waits
    // keep a lock file open.
    EXPECT_EQ(OpenFilesEndingIn(".lock"), 0);
    child.Kill();
    EXPECT_EQ(WaitForSingleObject(h, 5000), static_cast<DWORD>(WAIT_ABANDONED));
    ReleaseMutex(h);
    // With a wait of 0, a take left behind would show up as a timeout in one of these rounds.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "take " << i;
        ReleaseMutex(h);
    }
    CloseHandle(h);
}

TEST_F(MutexTest, OtherProcessEndingOwningAbandonsTheMutex)
{
    MutexChild child(kName, MutexChild::Then::ExitOwning);
    HANDLE h = CreateMutexA(nullptr, FALSE, kName);
    // The child may still be on its way out when the wait starts, so the wait has time to spare.
    EXPECT_EQ(WaitForSingleObject(h, 5000), static_cast<DWORD>(WAIT_ABANDONED));
    ReleaseMutex(h);
    CloseHandle(h);
}

TEST_F(MutexTest, OpenFindsOnlyMutexesThatSomeProcessHasOpen)
{
    EXPECT_EQ(OpenMutexA(SYNCHRONIZE, FALSE, kName), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    {
        // The inner scope ends the child by its destructor, and with it the last open handle of
        // the name.
        MutexChild child(kName, MutexChild::Then::Hold);
        HANDLE opened = OpenMutexA(SYNCHRONIZE, FALSE, kName);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(WaitForSingleObject(opened, 0), static_cast<DWORD>(WAIT_TIMEOUT));
        CloseHandle(opened);
    }
    EXPECT_EQ(OpenMutexA(SYNCHRONIZE, FALSE, kName), nullptr);
    HANDLE created = CreateMutexA(nullptr, FALSE, kName);
    // ERROR_SUCCESS instead of ERROR_ALREADY_EXISTS means the mutex was made anew, with nothing
    // left over from the killed child.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE opened = OpenMutexA(SYNCHRONIZE, FALSE, kName);
    EXPECT_NE(opened, nullptr);
    CloseHandle(opened);
    CloseHandle(created);
}

TEST_F(MutexTest, ClosedHandlesFailClearly)
{
    HANDLE h = CreateMutexA(nullptr, FALSE, nullptr);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    EXPECT_FALSE(ReleaseMutex(h));
}

TEST_F(MutexTest, SingleLockTakesForItsScope)
{
    CMutex mutex(FALSE, kName);
    {
        // Without a second argument the lock starts untaken; TRUE, as in the next test, takes the
        // mutex in the constructor.
        CSingleLock lock(&mutex);
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(lock.Lock(0));
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_EQ(WaitOnOtherThread(mutex, 20), static_cast<DWORD>(WAIT_TIMEOUT));
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        // Taken again and not unlocked, so that the end of the scope has something to release.
        EXPECT_TRUE(lock.Lock(0));
    }
    EXPECT_EQ(WaitOnOtherThread(mutex, 20), static_cast<DWORD>(WAIT_OBJECT_0));
}

TEST_F(MutexTest, SingleLockCountsAnAbandonedMutexAsTaken)
{
    CMutex mutex(FALSE, kName);
    // The thread ends without Unlock, which leaves the mutex abandoned for the lock below.
    std::thread([&] { mutex.Lock(INFINITE); }).join();
    {
        CSingleLock lock(&mutex, TRUE);
        EXPECT_TRUE(lock.IsLocked());
    }
    EXPECT_EQ(WaitOnOtherThread(mutex, 20), static_cast<DWORD>(WAIT_OBJECT_0));
    // taken tells this thread that the holder owns the mutex, and done tells the holder to let go,
    // so the late lock is tried while the mutex is surely held.
    std::promise<void> taken, done;
    std::thread holder([&] {
        CSingleLock lock(&mutex, TRUE);
        taken.set_value();
        done.get_future().wait();
    });
    taken.get_future().wait();
    CSingleLock late(&mutex);
    // A wait that times out must leave the lock untaken.
    EXPECT_FALSE(late.Lock(10));
    EXPECT_FALSE(late.IsLocked());
    done.set_value();
    holder.join();
}
