#pragma once
// How a ruler writes the length of an interval, and the widest text it writes for any length up to a bound: the
// rulers draw the one, a host that makes room for their labels counts the other, so both follow this one rule.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace ZQ {

// The whole number nearest the length (halves away from zero), in full while a 64-bit integer holds it: a
// length of 2^31 or more is no rarity (a large model, or one in small units). From 2^63 on the rounding has no
// 64-bit answer, and the digits past the doubles' seventeenth tell nothing: the label is the length in powers
// of ten to six significant digits, every one as wide as the next ("3.82683e+19", "2.00000e+20"), so that the
// longest of a ruler's labels is the one of its longest length. A length that is not a finite number (an
// interval between ticks beyond the range of doubles) reads "inf" or "nan", never as a number it is not.
inline std::string WholeNumberLabel(double dLength)
{
    if (std::isnan(dLength))
        return "nan";
    const double r = std::round(dLength);
    char text[32];
    if (r >= -0x1p63 && r < 0x1p63)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(r));
    else
        std::snprintf(text, sizeof text, "%.5e", dLength);
    return text;
}

// The number of characters of the longest label of a length from dFrom to dUpTo: the label of dUpTo, or, where
// the lengths reach below 2^63, that of the longest length still written in full, which is longer.
inline std::size_t WidestWholeNumberLabel(double dFrom, double dUpTo)
{
    constexpr double kLongestInFull = 0x1p63 - 1024;  // the double below 2^63
    const double dInFull = std::clamp(kLongestInFull, std::min(dFrom, dUpTo), dUpTo);
    return std::max(WholeNumberLabel(dInFull).size(), WholeNumberLabel(dUpTo).size());
}

}  // namespace ZQ
