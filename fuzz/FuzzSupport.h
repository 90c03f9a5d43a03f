#pragma once
// What every harness shares: a private folder that stands for the machine (locks, registry, temporary and
// special folders), a fixed wall clock and time zone, and property checks that stop the run with a message.
//
// A harness answers 0 for every input; a broken property aborts, which libFuzzer reports as a crash and keeps
// as a reproducer.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/afx/CTime.h"

namespace fuzz {

// Stops the run when a property does not hold. The input that broke it is what libFuzzer saves.
#define FUZZ_CHECK(condition, message)                                                               \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "\nproperty broken at %s:%d: %s\n  (%s)\n", __FILE__, __LINE__, message, \
                         #condition);                                                                \
            std::abort();                                                                            \
        }                                                                                            \
    } while (0)

// 12:34:56 on 7 March 2024, UTC: log lines get a stamp that does not move while a run goes on.
constexpr std::time_t kFixedTime = 1709814896;

class Workspace {
public:
    // Made on first use, removed when the process ends normally.
    static Workspace& Get()
    {
        static Workspace workspace;
        return workspace;
    }

    const std::string& Host() const { return m_host; }
    std::string Host(const std::string& name) const { return m_host + "/" + name; }
    // The same place in the system's form (drive C: is the host's root).
    std::string System(const std::string& name = "") const
    {
        std::string path = "C:" + m_host + (name.empty() ? "" : "/" + name);
        for (char& c : path)
            c = c == '/' ? '\\' : c;
        return path;
    }
    void Write(const std::string& name, std::string_view bytes) const
    {
        std::ofstream(Host(name), std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                           static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Host(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Remove(const std::string& name) const
    {
        std::error_code ec;
        std::filesystem::remove(Host(name), ec);
    }

private:
    Workspace()
    {
        // Shared memory when there is some: harnesses write a file or two for every input.
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/zqfuzz-XXXXXX";
        m_host = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(Host("registry"));
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        ::setenv("ZQ_LOCK_DIR", Host("locks").c_str(), 1);
        ::setenv("ZQ_REGISTRY_ROOT", Host("registry").c_str(), 1);
        ::setenv("ZQ_COMMON_APPDATA", Host("common").c_str(), 1);
        ::setenv("ZQ_APPDATA", Host("appdata").c_str(), 1);
        ::setenv("ZQ_TEMP", m_host.c_str(), 1);
        platform::SetWallClockForTest(kFixedTime);
    }
    ~Workspace()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_host, ec);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::string m_host;
};

// Seeds: with the environment variable ZQ_FUZZ_WRITE_SEEDS naming a folder, a harness writes its seed inputs
// there (what the libraries themselves save, laid out as the harness reads its input) and ends; each harness
// knows its own layout. scripts/run-fuzz.sh --seed fills fuzz/corpus/<target>/ this way.
class Seeds {
public:
    explicit Seeds(std::string folder) : m_folder(std::move(folder)) {}
    void Add(const std::string& name, std::string_view bytes) const
    {
        std::ofstream(m_folder + "/" + name, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string m_folder;
};

template <class Writer>
void WriteSeedsIfAsked(Writer writer)
{
    const char* folder = std::getenv("ZQ_FUZZ_WRITE_SEEDS");
    if (!folder || !*folder)
        return;
    std::filesystem::create_directories(folder);
    writer(Seeds(folder));
    std::exit(0);
}

// FuzzedDataProvider takes strings from the front of the input and numbers and flags from its back. These
// build inputs in that layout: a string as ConsumeRandomLengthString reads it (backslashes doubled, then a
// backslash and another character to end it), and a flag byte.
inline std::string RandomLengthString(std::string_view text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\\')
            out += c;
    }
    return out + "\\.";
}
inline std::string Flag(bool b) { return std::string(1, b ? '\1' : '\0'); }

}  // namespace fuzz
