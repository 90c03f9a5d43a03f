#pragma once
// The shortest text that reads back to the identical double, character for character what
// std::to_chars(first, last, value) writes without a format or precision, at a fraction of its cost: writing
// large models spends most of its time turning doubles into text.
//
// The text is plain ("0.001", "96.59258262890683", "1180591620717411303424") or scientific ("1e-05",
// "1.5e+20", "5e-324"), whichever is shorter, plain on a tie; of several shortest digit strings that read back,
// the one closest to the value, the even one on a tie. Infinities and NaNs are "inf", "-inf", "nan", "-nan".
#include <cstddef>

namespace platform {
// The longest text: "-2.2250738585072014e-308" (sign, 17 digits, point, a three-digit exponent).
inline constexpr std::size_t kMaxShortestChars = 24;

// Writes the text at first, which must have room for kMaxShortestChars characters (the writing may use all of
// them), and answers the end of the text. No terminating zero.
char* FormatShortest(char* first, double value);
}  // namespace platform
