/*
 * Runs the log under contention between real processes. The first test starts several writer
 * programs on one size-limited file, waits for them, then parses the file and the fall-back files
 * and merges both by writer to prove that no line was torn, reordered or lost except by cutting
 * from the front. The second lets a child process take the log mutex, kills it while this process
 * is writing and expects the write to succeed. Both depend on a Machine made before the first
 * Spawn, because the children inherit its environment and so share its folders.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "shared/LogFile.h"
#include "tests/shared/SharedTestSupport.h"

extern char** environ;

using namespace ZQ;

namespace {
// ParseStressLine reads one digit for the writer and five for the number, so there can be at most
// 10 writers of 100000 lines each.
constexpr int kWriters = 8;
constexpr int kLinesEach = 2000;
// Must stay far below the total written, or nothing is cut: 8 * 2000 lines of 35 bytes (33 and CR
// LF) are 560000 bytes, of which about 570 lines fit.
constexpr int kLimit = 20000;

// A whole line as the writers make it: "hh:mm:ss dd.mm.yy  w<digit> n<five digits>  0 0".
bool ParseStressLine(const std::string& line, int& writer, int& number)
{
    // A '9' stands for any digit and every other character for itself. The writer's digit is at
    // index 20 and its number at 23 to 27; a change of the shape must move the offsets below too.
    static constexpr char kShape[] = "99:99:99 99.99.99  w9 n99999  0 0";
    // Equal lengths also keep the index into kShape in range.
    if (line.size() != sizeof kShape - 1)
        return false;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (kShape[i] == '9' ? !digit : line[i] != kShape[i])
            return false;
    }
    writer = line[20] - '0';
    number = std::stoi(line.substr(23, 5));
    return true;
}

// Starts the writer program; with pStdout, its standard output comes through a pipe.
pid_t Spawn(std::vector<std::string> args, int* pStdout = nullptr)
{
    args.insert(args.begin(), ZQ_LOG_WRITER);
    // These pointers lead into the strings of args, so args must not change between here and the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (pStdout) {
        if (::pipe(fds) != 0)
            return -1;
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
    }
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so anything but 0 means that no child was
    // started.
    if (posix_spawn(&pid, ZQ_LOG_WRITER, &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or a read would never see the end of the pipe
    // after the child died. The caller owns the read end and closes it.
    if (pStdout) {
        ::close(fds[1]);
        *pStdout = fds[0];
    }
    return pid;
}

int ExitCode(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A process ended by a signal gives -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::filesystem::path> FallbackFiles(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 looks only at the start of the name, so this means "begins with
        // Nor"; stress.log and test.log are left out.
        if (name.rfind("Nor", 0) == 0 && entry.path().extension() == ".log")
            files.push_back(entry.path());
    }
    return files;
}

bool HasFallbackFiles(const std::string& folder)
{
    return !FallbackFiles(folder).empty();
}

}  // namespace

// A writer that waits for the mutex longer than its timeout writes its line into a fall-back file of its own,
// as it should; how often that happens depends on the machine's load, so the lines are looked for in both.
TEST(LogStress, ProcessesAppendWholeLinesAndCuttingDropsOnlyTheOldest)
{
    sharedtest::Machine machine;
    const std::string log = machine.Folder().System("stress.log");
    std::vector<pid_t> writers;
    // All writers are started before the first is waited for, so that they compete for the file.
    for (int w = 0; w < kWriters; ++w)
        writers.push_back(Spawn({log, std::to_string(w), std::to_string(kLinesEach), std::to_string(kLimit)}));
    for (pid_t pid : writers) {
        ASSERT_GT(pid, 0);
        EXPECT_EQ(ExitCode(pid), 0);
    }

    const std::string bytes = machine.Folder().Read("stress.log");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // The file may pass the limit by less than two lines of 35 bytes.
    EXPECT_LE(bytes.size(), static_cast<size_t>(kLimit) + 64);
    std::map<int, std::vector<int>> seen;
    for (const std::string& line : sharedtest::CrLfLines(bytes)) {
        int writer = -1, number = -1;
        ASSERT_TRUE(ParseStressLine(line, writer, number)) << "a broken or mixed line: [" << line << "]";
        seen[writer].push_back(number);
    }
    // Sets, because the fall-back files are visited in no particular order; the numbers in seen
    // keep the order of the file, which is checked below.
    std::map<int, std::set<int>> fellBack;
    for (const auto& file : FallbackFiles(machine.Folder().Host())) {
        for (const std::string& line : sharedtest::CrLfLines(machine.Folder().Read(file.filename().string()))) {
            int writer = -1, number = -1;
            ASSERT_TRUE(ParseStressLine(line, writer, number)) << "a broken line in " << file << ": [" << line << "]";
            fellBack[writer].insert(number);
        }
    }
    // The cut only ever drops the oldest lines of the file, so what is left of each writer, with the lines it
    // wrote into fall-back files meanwhile, is the unbroken end of its sequence.
    for (const auto& [writer, numbers] : seen) {
        const std::set<int>& elsewhere = fellBack[writer];
        // The last line may have gone to either place. A writer without fall-back lines counts as
        // -1 there, so the file decides.
        const int last = std::max(numbers.back(), elsewhere.empty() ? -1 : *elsewhere.rbegin());
        EXPECT_EQ(last, kLinesEach - 1) << "writer " << writer;
        for (size_t i = 1; i < numbers.size(); ++i) {
            // The strict comparison catches a repeated line as well as a swapped one.
            ASSERT_LT(numbers[i - 1], numbers[i]) << "writer " << writer << ": lines out of order";
            // If 1500 is followed by 1503, then 1501 and 1502 must be in fall-back files. Nothing
            // is asked about numbers before the first one left, since the cut may have dropped
            // them.
            for (int n = numbers[i - 1] + 1; n < numbers[i]; ++n)
                ASSERT_TRUE(elsewhere.count(n)) << "writer " << writer << " lost line " << n;
        }
    }
}

TEST(LogStress, AProcessKilledHoldingTheMutexReleasesItToTheWaitingWriter)
{
    sharedtest::Machine machine;
    int out = -1;
    pid_t holder = Spawn({"--hold"}, &out);
    ASSERT_GT(holder, 0);
    char said[8] = {};
    // Blocks until the child has said "held", which it does only after locking, so the mutex is
    // taken from here on. A child that ends early gives 0 and fails the test.
    ASSERT_GT(::read(out, said, sizeof said - 1), 0);
    ::close(out);
    // The delay gives Write below time to start waiting on the mutex before its holder dies.
    std::thread killer([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(holder, SIGKILL);
    });
    LogFile log;
    log.SetPath(machine.Folder().System("test.log").c_str());
    EXPECT_STREQ(log.Write("after the holder died"), "");
    killer.join();
    // Only collects the killed child; its result is -1 by design and not checked.
    ExitCode(holder);
    EXPECT_EQ(machine.Folder().Read("test.log"),
              std::string(sharedtest::kFixedStamp) + "after the holder died  0 0\r\n");
    // A fall-back file would mean that Write had timed out instead of getting the mutex.
    EXPECT_FALSE(HasFallbackFiles(machine.Folder().Host()));
}
