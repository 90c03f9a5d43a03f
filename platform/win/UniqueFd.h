/*
 * Holds a descriptor for one owner at a time: moving or releasing leaves -1 behind, so the emptied
 * object's destructor closes nothing.
 */
#pragma once
// Owner of a host file descriptor: closes it once.
#include <unistd.h>

#include <utility>

namespace platform {
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int Get() const { return m_fd; }
    bool IsValid() const { return m_fd >= 0; }
    // The caller takes over closing the returned descriptor.
    int Release() { return std::exchange(m_fd, -1); }
    // Closes the held descriptor before adopting fd, so fd must not be the one already held.
    void Reset(int fd = -1)
    {
        // Zero is a valid descriptor; only negative values mean empty.
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};
}  // namespace platform
