#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/xml/ShortestDouble.h"
#include "tests/support/SeededRandom.h"

using platform::FormatShortest;
using platform::kMaxShortestChars;

namespace {
// Compares FormatShortest with std::to_chars, which it must copy character for character. The output buffer is
// exactly kMaxShortestChars long on the heap, so the sanitizer catches a write past the promised room.
class ToCharsComparison {
public:
    explicit ToCharsComparison(std::string_view strSource) : m_strSource(strSource) {}

    ~ToCharsComparison()
    {
        EXPECT_EQ(m_nMismatches, 0) << m_nMismatches << " of " << m_nCompared << " values differ (" << m_strSource
                                    << ")";
    }

    void Compare(double dValue)
    {
        ++m_nCompared;
        char expected[64];
        const char* expectedEnd = std::to_chars(expected, expected + sizeof expected, dValue).ptr;
        const char* end = FormatShortest(m_buffer.get(), dValue);
        const std::string_view want(expected, expectedEnd - expected);
        const std::string_view got(m_buffer.get(), end - m_buffer.get());
        if (got == want)
            return;
        if (++m_nMismatches <= 10)
            ADD_FAILURE() << std::hexfloat << dValue << " (bits 0x" << std::hex << std::bit_cast<std::uint64_t>(dValue)
                          << "): wrote \"" << got << "\", std::to_chars writes \"" << want << "\"";
    }

    // The value, its neighbours on both sides, and the same three negated.
    void CompareAround(double dValue)
    {
        for (double d : {std::nextafter(dValue, 0.0), dValue, std::nextafter(dValue, HUGE_VAL)}) {
            Compare(d);
            Compare(-d);
        }
    }

private:
    std::string_view m_strSource;
    std::unique_ptr<char[]> m_buffer = std::make_unique<char[]>(kMaxShortestChars);
    long m_nCompared = 0;
    long m_nMismatches = 0;
};

struct TextCase {
    double dValue;
    const char* text;
};
}  // namespace

// Written down from the rules, not from the oracle: plain or scientific whichever is shorter, plain on a tie;
// at least two exponent digits; plain integers from 2^53 on show their exact value.
TEST(ShortestDouble, WritesTheShorterOfPlainAndScientific)
{
    const TextCase cases[] = {
        {96.59258262890683, "96.59258262890683"},
        {-0.2588190451025208, "-0.2588190451025208"},
        {0.001, "0.001"},
        {0.00015, "0.00015"},                // ties with "1.5e-04"
        {0.0001, "1e-04"},                   // "0.0001" is one longer
        {-1.5e-5, "-1.5e-05"},
        {123456.0, "123456"},
        {1e4, "10000"},                      // ties with "1e+04"
        {1e5, "1e+05"},
        {1.5e20, "1.5e+20"},
        {123456789012345680.0, "123456789012345680"},
        {0x1p70, "1180591620717411303424"},  // ties with "1.1805916207174113e+21"
        {4.285714285714286e21, "4.285714285714286e+21"},
        {1e22, "1e+22"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},
        {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.0, "0"},
        {-0.0, "-0"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    char buffer[kMaxShortestChars];
    for (const auto& c : cases)
        EXPECT_EQ(std::string_view(buffer, FormatShortest(buffer, c.dValue) - buffer), std::string_view(c.text));
}

TEST(ShortestDouble, MatchesToCharsOnRandomBitPatterns)
{
    ZQ::test::SeededRandom seeded;
    std::mt19937_64 random(seeded.Int(0, std::numeric_limits<long long>::max()));
    ToCharsComparison comparison("random bits");
    for (int i = 0; i < 2000000; ++i)
        comparison.Compare(std::bit_cast<double>(random()));
    // Subnormals: the exponent field zero.
    for (int i = 0; i < 100000; ++i)
        comparison.Compare(std::bit_cast<double>(random() & 0x800FFFFFFFFFFFFF));
}

// Coordinates, angles and tolerances as models hold them, including the short decimals that land the scaled
// value exactly on an integer.
TEST(ShortestDouble, MatchesToCharsOnModelValues)
{
    ZQ::test::SeededRandom seeded;
    std::mt19937_64 random(seeded.Int(0, std::numeric_limits<long long>::max()));
    ToCharsComparison comparison("model values");
    for (int i = 0; i < 25000; ++i) {
        const double t = 2 * M_PI * i / 25000;
        for (double d : {100 * std::cos(t), 100 * std::sin(t), std::cos(t), std::sin(t), 0.001 * i})
            comparison.Compare(d);
    }
    std::uniform_real_distribution<double> exponent(-6, 6);
    for (int i = 0; i < 200000; ++i) {
        const double d = std::pow(10.0, exponent(random));
        comparison.Compare(random() & 1 ? d : -d);
    }
    for (int i = -200000; i <= 200000; ++i)
        comparison.Compare(0.001 * i);
    // Few significant bits or digits: the scaled interval ends are then often exact.
    std::uniform_int_distribution<int> shift(-1074, 1000);
    for (int i = 0; i < 200000; ++i)
        comparison.Compare(std::ldexp(static_cast<double>(random() % (1 << 20)), shift(random)));
    std::uniform_int_distribution<int> power(-320, 300);
    for (int i = 0; i < 100000; ++i) {
        const std::string text = std::to_string(random() % 100000) + "e" + std::to_string(power(random));
        comparison.Compare(std::strtod(text.c_str(), nullptr));
    }
}

TEST(ShortestDouble, MatchesToCharsAtPowersAndNotationSwitches)
{
    ToCharsComparison comparison("powers and switch points");
    for (int e = -324; e <= 308; ++e)
        comparison.CompareAround(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
    // Powers of two: the spacing halves below them, and at the bottom of the normals it stays.
    for (int e = -1074; e <= 1023; ++e)
        comparison.CompareAround(std::ldexp(1.0, e));
    comparison.CompareAround(std::numeric_limits<double>::min());
    comparison.CompareAround(std::numeric_limits<double>::max());
    comparison.CompareAround(std::numeric_limits<double>::denorm_min());
    comparison.CompareAround(0.0);
    // Plain integers around 2^53 and up to where the scientific form gets shorter.
    for (int e = 50; e <= 76; ++e)
        for (int i = -300; i <= 300; ++i)
            comparison.Compare(std::ldexp(1.0, e) + std::ldexp(static_cast<double>(i), e - 52));
    // Digit strings of every length at the exponents where plain and scientific trade places.
    for (const char* digits : {"1", "15", "123", "1234567", "12345678901", "123456789012345", "12345678901234567"})
        for (int e = -8; e <= 24; ++e)
            comparison.CompareAround(std::strtod((std::string(digits) + "e" + std::to_string(e)).c_str(), nullptr));
    for (double d : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(),
                     -std::numeric_limits<double>::quiet_NaN()})
        comparison.Compare(d);
}
