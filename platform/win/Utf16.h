#pragma once
// Conversions between the system's narrow text and the UTF-16 of COM strings. The narrow text is UTF-8, but a
// host's names are byte strings that need not be: so that every narrow text comes back whole from its UTF-16 (a
// file name handed to a component and read back leads to the same file), each byte that begins no well-formed
// UTF-8 character (a stray or missing continuation byte, an overlong form, an encoded surrogate, a value beyond
// U+10FFFF, a byte that never leads) is carried as a lone low surrogate of its own, U+DC80 to U+DCFF for the
// bytes 0x80 to 0xFF, and such a surrogate comes back as its byte. Any other lone surrogate becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// A character of a UTF-8 text and how many bytes it takes there.
struct Utf8Character {
    char32_t c = 0;
    std::size_t nBytes = 0;  // 0 where no well-formed character begins
};

// The well-formed UTF-8 character that begins at text[pos] (pos < text.size()).
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t pos);

// Whether the text is UTF-8 throughout: every byte belongs to a well-formed character.
bool IsWellFormedUtf8(std::string_view text);

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace platform
