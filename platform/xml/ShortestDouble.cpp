#include "platform/xml/ShortestDouble.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

// The digits come from Giulietti's Schubfach method: the double and the ends of the interval of reals that round
// to it are scaled by one cached 128-bit power of ten (two 64x64-bit products each, rounded to odd so that the
// scaled values keep whether they are exact), and the shortest decimal in the interval is one of four candidates
// next to the scaled value. The text is then built in registers, eight digits at a time, and stored whole.
//
// Real data mixes signs, digit counts and roundings at random, so the hot path chooses by arithmetic rather
// than by branches wherever the choice is as good as random; only the layout (plain or scientific) branches.
namespace platform {
namespace {
using Uint128 = unsigned __int128;

constexpr int kMantissaBits = 52;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kMantissaBits;
constexpr int kExponentBias = 1023 + kMantissaBits;  // value = c * 2^(biased exponent - kExponentBias)

// 10^e for every e = -floor(log10(2^q)) of a finite double, q in [-1074, 971].
constexpr int kMinPow10 = -292;
constexpr int kMaxPow10 = 324;

// q of value = c * 2^q for a biased exponent; subnormals share the smallest normal's.
constexpr int BinaryExponent(int ieeeExponent)
{
    return (ieeeExponent == 0 ? 1 : ieeeExponent) - kExponentBias;
}

// floor(log2(10^e)) and floor(log10(2^q)) (with the spacing below a power of two halved, floor(log10(3/4 2^q))),
// exact over the range of doubles.
constexpr int FloorLog2Pow10(int e)
{
    return (e * 1741647) >> 19;
}

constexpr int FloorLog10Pow2(int q, bool bLowerSpacingHalved)
{
    return (q * 1262611 - (bLowerSpacingHalved ? 524031 : 0)) >> 22;
}

// Unsigned integer of kWords little-endian 64-bit words, only to build the table at compile time.
template <std::size_t kWords>
struct BigUint {
    std::array<std::uint64_t, kWords> words{};

    constexpr void MultiplyBy(std::uint64_t m)
    {
        Uint128 carry = 0;
        for (auto& word : words) {
            const Uint128 product = Uint128{word} * m + carry;
            word = static_cast<std::uint64_t>(product);
            carry = product >> 64;
        }
        if (carry != 0)
            throw std::logic_error("power of ten table overflows");
    }

    constexpr void DivideBy(std::uint64_t m)
    {
        Uint128 remainder = 0;
        for (std::size_t i = kWords; i-- > 0;) {
            const Uint128 current = (remainder << 64) | words[i];
            words[i] = static_cast<std::uint64_t>(current / m);
            remainder = current % m;
        }
    }

    constexpr int BitLength() const
    {
        for (std::size_t i = kWords; i-- > 0;)
            if (words[i] != 0)
                return static_cast<int>(64 * i) + std::bit_width(words[i]);
        return 0;
    }

    // The value shifted so that its leading bit is bit 127 (truncating).
    constexpr Uint128 Leading128() const
    {
        const int shift = BitLength() - 128;
        if (shift <= 0)
            return (Uint128{words[1]} << 64 | words[0]) << -shift;
        Uint128 result = 0;
        for (int bit = 0; bit < 128; ++bit) {
            const int source = shift + bit;
            if ((words[source / 64] >> (source % 64)) & 1)
                result |= Uint128{1} << bit;
        }
        return result;
    }
};

template <std::size_t kWords>
constexpr Uint128 RoundedUpSignificand(const BigUint<kWords>& value, int floorLog2)
{
    if (value.BitLength() - 1 != floorLog2)
        throw std::logic_error("FloorLog2Pow10 is off");
    return value.Leading128() + 1;
}

// The 128 leading bits of 10^e rounded up: g = floor(10^e * 2^(127 - FloorLog2Pow10(e))) + 1, 2^127 <= g < 2^128.
constexpr std::array<Uint128, kMaxPow10 - kMinPow10 + 1> MakePow10Table()
{
    // 10^324 needs 1077 bits; floor(2^1279 / 10^292) keeps 309 bits, more than the 128 taken.
    constexpr std::size_t kWords = 20;
    constexpr int kNumeratorLog2 = 64 * kWords - 1;
    std::array<Uint128, kMaxPow10 - kMinPow10 + 1> table{};

    BigUint<kWords> power;
    power.words[0] = 1;
    for (int e = 0; e <= kMaxPow10; ++e) {
        if (e > 0)
            power.MultiplyBy(10);
        table[e - kMinPow10] = RoundedUpSignificand(power, FloorLog2Pow10(e));
    }
    // floor(floor(x / 10) / 10) == floor(x / 100): successive divisions stay exact floors of 2^1279 / 10^-e.
    BigUint<kWords> inverse;
    inverse.words[kWords - 1] = std::uint64_t{1} << 63;
    for (int e = -1; e >= kMinPow10; --e) {
        inverse.DivideBy(10);
        table[e - kMinPow10] = RoundedUpSignificand(inverse, kNumeratorLog2 + FloorLog2Pow10(e));
    }
    return table;
}

constexpr auto kPow10Table = MakePow10Table();

// The entry of kPow10Table and the shift h that a biased exponent needs (with the regular spacing; below a power
// of two the spacing halves and k may be one less), 34 KB: loading them waits only for the exponent, not for k
// computed from it, which shortens the longest chain of the formatting.
constexpr auto kPow10ForExponent = [] {
    std::array<Uint128, 2047> table{};
    for (int e = 0; e < 2047; ++e)
        table[e] = kPow10Table[-FloorLog10Pow2(BinaryExponent(e), false) - kMinPow10];
    return table;
}();

constexpr auto kShiftForExponent = [] {  // 1..4
    std::array<std::uint8_t, 2047> table{};
    for (int e = 0; e < 2047; ++e) {
        const int q = BinaryExponent(e);
        table[e] = static_cast<std::uint8_t>(q + FloorLog2Pow10(-FloorLog10Pow2(q, false)) + 1);
    }
    return table;
}();

// floor(g * cp / 2^64), of which the high half is (g * cp) / 2^128 rounded down.
Uint128 Scaled(Uint128 g, std::uint64_t cp)
{
    const Uint128 low = Uint128{static_cast<std::uint64_t>(g)} * cp;
    return Uint128{static_cast<std::uint64_t>(g >> 64)} * cp + (low >> 64);
}

// (g * cp) / 2^128 rounded to odd, from Scaled: the low bit tells whether anything was cut off. g is rounded up
// by less than one unit and cp < 2^64, so an exact quotient leaves the low half of Scaled zero.
std::uint64_t RoundToOdd(Uint128 scaled)
{
    return static_cast<std::uint64_t>(scaled >> 64) | (static_cast<std::uint64_t>(scaled) != 0);
}

constexpr std::array<std::uint64_t, 18> kPow10 = [] {
    std::array<std::uint64_t, 18> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Every significand fits 17 digits. Held as exactly 17 (zeros after its last digit), its text has fixed places
// and the layouts below move it with stores of constant size.
constexpr int kSignificandDigits = 17;
constexpr std::uint64_t kMinSignificand = kPow10[kSignificandDigits - 1];

// value = digits * 10^(e10 - 16), 10^16 <= digits < 10^17
struct Decimal {
    std::uint64_t digits;
    int e10;  // of the scientific form
};

// The shortest decimal that reads back to the finite nonzero double, the closest (then the even) one when
// several are shortest.
Decimal ToShortestDecimal(std::uint64_t ieeeMantissa, int ieeeExponent)
{
    const std::uint64_t c = ieeeExponent != 0 ? ieeeMantissa | kHiddenBit : ieeeMantissa;
    const int q = BinaryExponent(ieeeExponent);
    // Reading rounds to even, so an even c owns the ends of its interval.
    const bool bEven = (c & 1) == 0;
    const bool bLowerSpacingHalved = ieeeMantissa == 0 && ieeeExponent > 1;

    const int k = FloorLog10Pow2(q, bLowerSpacingHalved);
    Uint128 g = kPow10ForExponent[ieeeExponent];
    int h = kShiftForExponent[ieeeExponent];
    if (bLowerSpacingHalved) [[unlikely]] {
        g = kPow10Table[-k - kMinPow10];
        h = q + FloorLog2Pow10(-k) + 1;
    }
    // The value and the ends of its interval in quarter units of 2^q, scaled.
    const Uint128 vbScaled = Scaled(g, (4 * c) << h);
    const std::uint64_t vbl = RoundToOdd(Scaled(g, (4 * c - 2 + bLowerSpacingHalved) << h));
    const std::uint64_t vb = RoundToOdd(vbScaled);
    const std::uint64_t vbr = RoundToOdd(Scaled(g, (4 * c + 2) << h));
    const std::uint64_t lower = vbl + !bEven;
    const std::uint64_t upper = vbr - !bEven;

    // One digit fewer first: at most one multiple of 10^(k+1) fits in the interval. Otherwise s or s + 1: the
    // one that reads back, or when both do, the closer one (the even one on a tie). Which case applies is as
    // good as random for real data, so the choice is made without branches. s and sp come from the product
    // before its sticky bit is set, which changes neither: they are wanted early.
    const auto vbDown = static_cast<std::uint64_t>(vbScaled >> 64);
    const std::uint64_t s = vbDown / 4;
    const std::uint64_t sp = vbDown / 40;
    const bool bShortDownInside = lower <= 40 * sp;
    const bool bShortUpInside = 40 * sp + 40 <= upper;
    const bool bShort = (s >= 10) & (bShortDownInside != bShortUpInside);
    const bool bDownInside = lower <= 4 * s;
    const bool bUpInside = 4 * s + 4 <= upper;
    const std::uint64_t mid = 4 * s + 2;
    const bool bCloserUp = (vb > mid) | ((vb == mid) & ((s & 1) != 0));
    const bool bOneInside = bDownInside != bUpInside;
    const bool bRoundUp = (bOneInside & bUpInside) | (!bOneInside & bCloserUp);

    // Scaled by 10^k either way, with as many digits as s (one more after 99..9 + 1).
    const std::uint64_t longDigits = s + bRoundUp;
    const std::uint64_t digits = longDigits ^ ((longDigits ^ 10 * (sp + bShortUpInside)) & (0 - std::uint64_t{bShort}));

    // To 17 digits. A normal double's s has 16 or 17 (it is at least 2^52 and below 10 * 2^53), known before the
    // choice above is made; a subnormal's may have as few as one.
    Decimal dec;
    if (ieeeExponent != 0) {
        const bool bSixteen = s < kMinSignificand;
        dec = {bSixteen ? 10 * digits : digits, k + kSignificandDigits - 1 - bSixteen};
    } else {
        int length = 1;
        while (length < kSignificandDigits && s >= kPow10[length])
            ++length;
        dec = {digits * kPow10[kSignificandDigits - length], k + length - 1};
    }
    if (dec.digits >= 10 * kMinSignificand) {
        dec.digits /= 10;
        ++dec.e10;
    }
    return dec;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void WritePair(char* p, std::uint32_t v)
{
    std::memcpy(p, kDigitPairs + 2 * v, 2);
}

// The digits are built in registers and stored whole: storing them piecewise and reading them back in wider
// pieces would stall each read until the stores drain.
static_assert(std::endian::native == std::endian::little, "the first digit must be the lowest byte");
constexpr std::uint64_t kAsciiZeros = 0x3030303030303030;

std::uint64_t PairText(std::uint64_t v)
{
    std::uint16_t pair;
    std::memcpy(&pair, kDigitPairs + 2 * v, 2);
    return pair;
}

// The 8 digits of two groups of four, high then low (each < 10^4), as ASCII, the first in the lowest byte. The
// pairs come from the table at once rather than from a chain of multiplications.
std::uint64_t DigitText(std::uint64_t high, std::uint64_t low)
{
    const std::uint64_t highPair = (high * 5243) >> 19;  // / 100, exact below 10^4
    const std::uint64_t lowPair = (low * 5243) >> 19;
    return (PairText(highPair) | PairText(high - 100 * highPair) << 16) |
           (PairText(lowPair) << 32 | PairText(low - 100 * lowPair) << 48);
}

// Number of digit bytes of x (values 0..9, the first in the lowest byte) up to its last nonzero one. No bit scan:
// on some processors its result register depends on its previous value, which would chain the formatting of one
// value to the next.
int LengthWithoutTrailingZeros(std::uint64_t x)
{
    std::uint64_t nonzero = (x + 0x7F7F7F7F7F7F7F7F) & 0x8080808080808080;
    // Spread down to every byte below the last nonzero one, then count the bytes marked.
    nonzero |= nonzero >> 8;
    nonzero |= nonzero >> 16;
    nonzero |= nonzero >> 32;
    return static_cast<int>(((nonzero >> 7) * 0x0101010101010101) >> 56);
}

void Store(char* p, std::uint64_t word)
{
    std::memcpy(p, &word, sizeof word);
}

void Store(char* p, Uint128 word)
{
    std::memcpy(p, &word, sizeof word);
}

// A significand as 17 digits, its first digit first (not a zero), zeros after its last: the first digit, then
// the other 16 as ASCII bytes.
struct Digits17 {
    char first;
    Uint128 rest;
    int nLength;  // up to the last nonzero digit
};

Digits17 ToDigits17(std::uint64_t d)
{
    // The groups of four digits all at once from d, not one after the other.
    const std::uint64_t q4 = d / 10000;
    const std::uint64_t q8 = d / 100000000;
    const std::uint64_t q12 = d / 1000000000000;
    const std::uint64_t top = d / kMinSignificand;
    const std::uint64_t middle = DigitText(q12 - 10000 * top, q8 - 10000 * q12);
    const std::uint64_t low = DigitText(q4 - 10000 * q8, d - 10000 * q4);
    const bool bLowZero = low == kAsciiZeros;
    const int length = 1 + 8 * !bLowZero + LengthWithoutTrailingZeros((bLowZero ? middle : low) ^ kAsciiZeros);
    return {static_cast<char>('0' + top), Uint128{low} << 64 | middle, length};
}

// For a point after n digits: the bytes before it, and those after it.
struct PointMasks {
    Uint128 before;
    Uint128 after;
};

constexpr std::array<PointMasks, kSignificandDigits> kPointMasks = [] {
    std::array<PointMasks, kSignificandDigits> masks{};
    for (int n = 1; n < kSignificandDigits; ++n) {
        const Uint128 before = n == 16 ? ~Uint128{0} : (Uint128{1} << 8 * n) - 1;
        masks[n] = {before, ~before << 8};
    }
    return masks;
}();

char* WriteExponent(char* p, int exponent)
{
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    auto magnitude = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
    if (magnitude >= 100) {
        *p++ = static_cast<char>('0' + magnitude / 100);
        magnitude %= 100;
    }
    WritePair(p, magnitude);
    return p + 2;
}

// Plain notation shows an integer from 2^53 on by its exact value, not by its shortest digits padded with
// zeros: 2^70 is "1180591620717411303424", not "1180591620717411300000". Such integers stay below 10^22 here.
char* WriteExactInteger(char* p, Uint128 value)
{
    constexpr std::uint64_t kTen16 = 10000000000000000;
    const auto high = static_cast<std::uint64_t>(value / kTen16);
    const auto low = static_cast<std::uint64_t>(value % kTen16);
    if (high == 0)
        return std::to_chars(p, p + 16, low).ptr;
    p = std::to_chars(p, p + 6, high).ptr;
    const std::uint64_t q8 = low / 100000000;
    const std::uint64_t r8 = low % 100000000;
    Store(p, DigitText(q8 / 10000, q8 % 10000));
    Store(p + 8, DigitText(r8 / 10000, r8 % 10000));
    return p + 16;
}
}  // namespace

char* FormatShortest(char* first, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t ieeeMantissa = bits & (kHiddenBit - 1);
    const int ieeeExponent = static_cast<int>(bits >> kMantissaBits) & 0x7FF;
    // The sign of real data is as good as random: no branch.
    char* p = first;
    *p = '-';
    p += bits >> 63;
    // Zeros, infinities and NaNs in one comparison: without the sign, zero wraps around to the top.
    if ((bits << 1) - 1 >= (std::uint64_t{0x7FF} << (kMantissaBits + 1)) - 1) {
        if ((bits << 1) != 0)
            return std::to_chars(first, first + kMaxShortestChars, value).ptr;
        *p = '0';  // common in models
        return p + 1;
    }
    const Decimal dec = ToShortestDecimal(ieeeMantissa, ieeeExponent);
    const Digits17 digits = ToDigits17(dec.digits);
    const int length = digits.nLength;
    const int e10 = dec.e10;
    // Plain notation wins ties; "e+dd" against the point and the zeros that plain notation needs.
    const int pointInScientific = length > 1;

    // The stores reach at most 22 characters past p, within kMaxShortestChars with the sign.
    if (e10 >= 0 && e10 < length - 1) {
        // "96.59258262890683", never longer than the scientific form. The digits go out twice: from p + 1
        // (right for what follows the point), then the first 16 over them from p, with the point in place.
        const int integerDigits = e10 + 1;  // 1..16
        Store(p + 2, digits.rest);
        const Uint128 all = digits.rest << 8 | static_cast<unsigned char>(digits.first);
        const PointMasks& masks = kPointMasks[integerDigits];
        Store(p, (all & masks.before) | ((all << 8) & masks.after));
        p[integerDigits] = '.';
        return p + length + 1;
    }
    if (e10 < 0 && -e10 <= 3 + pointInScientific) {
        // "0.00015": at most three zeros after the point.
        std::memcpy(p, "0.000000", 8);
        p += 1 - e10;
        *p = digits.first;
        Store(p + 1, digits.rest);
        return p + length;
    }
    if (e10 >= 0 && e10 + 1 <= length + pointInScientific + 4) {
        if (ieeeExponent > kExponentBias)
            return WriteExactInteger(p, Uint128{ieeeMantissa | kHiddenBit} << (ieeeExponent - kExponentBias));
        // Below 2^53: at most 16 digits, the zeros that pad it to 17 included.
        *p = digits.first;
        Store(p + 1, digits.rest);
        return p + e10 + 1;
    }
    p[0] = digits.first;
    p[1] = '.';
    Store(p + 2, digits.rest);
    p += length + pointInScientific;
    return WriteExponent(p, e10);
}
}  // namespace platform
