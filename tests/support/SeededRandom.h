#pragma once
// Seeded random draws for the differential tests. Every run draws from one fixed seed, so that a test program run
// by hand, `make test` and CI give the same verdict each time. ZQ_TEST_SEED=random draws a fresh seed for a search
// (a failing check prints it), and ZQ_TEST_SEED=<seed> replays that run exactly. Each test mixes its own name into
// the seed, so that one test replayed alone (--gtest_filter) draws what it drew in the whole run. A seed that
// found a fault is kept as a fixed case beside the randomised test.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace ZQ::test {

class SeededRandom {
public:
    SeededRandom() : m_engine(TestSeed()), m_trace(__FILE__, __LINE__, Replay()) {}
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

    // The seed of this run, common to all its tests.
    static std::uint64_t RunSeed()
    {
        static const std::uint64_t s_nSeed = [] {
            const char* text = std::getenv("ZQ_TEST_SEED");
            if (!text || !*text)
                return kFixedSeed;
            if (std::string(text) == "random") {
                std::random_device device;
                return (static_cast<std::uint64_t>(device()) << 32) ^ device();
            }
            // A seed that is not wholly a number would replay some other run without a word.
            char* end = nullptr;
            errno = 0;
            const std::uint64_t nSeed = std::strtoull(text, &end, 0);
            if (*end || errno || *text == '-')
                throw std::invalid_argument(std::string("ZQ_TEST_SEED is neither a seed nor \"random\": ") + text);
            return nSeed;
        }();
        return s_nSeed;
    }

    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_engine); }
    // An integer in [a, b].
    long long Int(long long a, long long b) { return std::uniform_int_distribution<long long>(a, b)(m_engine); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_engine); }
    // A polar angle in [-pi, pi).
    double Angle() { return Uniform(-kPi, kPi); }
    // One of the values, each as likely.
    template <class T, std::size_t N>
    const T& Pick(const T (&values)[N])
    {
        return values[static_cast<std::size_t>(Int(0, static_cast<long long>(N) - 1))];
    }

    static constexpr double kPi = 3.14159265358979323846;
    // The seed of every run that asks for no other.
    static constexpr std::uint64_t kFixedSeed = 1;

private:
    static std::uint64_t TestSeed()
    {
        std::uint64_t nHash = 14695981039346656037ull;  // FNV-1a over the test's full name
        if (const auto* info = testing::UnitTest::GetInstance()->current_test_info()) {
            for (const std::string& part : {std::string(info->test_suite_name()), std::string(info->name())}) {
                for (const char c : part)
                    nHash = (nHash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            }
        }
        return RunSeed() ^ nHash;
    }
    static std::string Replay()
    {
        return "random draws of seed " + std::to_string(RunSeed()) + " (replay with ZQ_TEST_SEED=" +
               std::to_string(RunSeed()) + ")";
    }

    std::mt19937_64 m_engine;
    testing::ScopedTrace m_trace;
};

}  // namespace ZQ::test
