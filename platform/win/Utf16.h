#pragma once
// Conversions between the system's narrow text (UTF-8) and the UTF-16 of COM strings. Malformed input never
// fails: each broken sequence (a stray or missing continuation byte, an overlong form, an encoded surrogate, a
// value beyond U+10FFFF, a lone surrogate) becomes one U+FFFD.
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace platform
