/*
 * Converts text between UTF-8 and UTF-16 and checks UTF-8. One decoder, Utf8CharacterAt, judges
 * what is well formed; the check and the widening both step by the byte count it answers, so they
 * accept the same characters. A count of 0 ends the check, but makes the widening carry one byte
 * and go on. The way back joins surrogate pairs and encodes code points through AppendUtf8.
 */
#include "platform/win/Utf16.h"

namespace platform {

namespace {

constexpr char32_t MAX_CODE_POINT = 0x10FFFF;

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
constexpr bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
// The surrogates that carry the bytes of a narrow text that are not UTF-8: the byte is the low eight bits.
constexpr char16_t FIRST_BYTE_SURROGATE = 0xDC80;
constexpr char16_t LAST_BYTE_SURROGATE = 0xDCFF;

// Expects a code point up to U+10FFFF that is no surrogate; nothing is checked here. U+20AC takes
// the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    std::size_t count;
    char32_t c;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        count = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    for (std::size_t i = 1; i <= count; ++i) {
        if (pos + i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[pos + i]))) return {};
        c = (c << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    }
    // The bit patterns alone do not prove a character: C0 80 decodes to 0, below the two-byte
    // minimum 0x80, and is refused as overlong.
    if (c < minimum || c > MAX_CODE_POINT || IsSurrogate(c)) return {};
    return {c, count + 1};
}

bool IsWellFormedUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t nBytes = Utf8CharacterAt(text, pos).nBytes;
        if (nBytes == 0) return false;
        pos += nBytes;
    }
    return true;
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character ch = Utf8CharacterAt(text, pos);
        if (ch.nBytes == 0) {
            // Only one byte is consumed, so decoding resumes at the very next one. ASCII always
            // decodes, so the byte is at least 0x80: 0xE9 becomes 0xDCE9.
            out += static_cast<char16_t>(FIRST_BYTE_SURROGATE - 0x80 + static_cast<unsigned char>(text[pos++]));
            continue;
        }
        pos += ch.nBytes;
        const char32_t c = ch.c;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten 0x200 give D83D DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        char32_t c = text[pos];
        // Pairs are tried first: a low half in DC80 to DCFF that follows a high surrogate belongs
        // to the pair and is no carried byte.
        if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 && text[pos + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++pos] - 0xDC00);
        } else if (c >= FIRST_BYTE_SURROGATE && c <= LAST_BYTE_SURROGATE) {
            out += static_cast<char>(c & 0xFF);
            continue;
        } else if (IsSurrogate(c)) {
            c = REPLACEMENT_CHARACTER;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace platform
