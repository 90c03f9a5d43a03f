/*
 * Turns bytes into a quoted, escaped text on one line and back. UnquoteText accepts the escapes
 * that QuoteText writes and refuses others, so bytes survive the round trip.
 */
#include "platform/win/QuotedText.h"

#include <cstdio>

#include "platform/win/HexDigit.h"

namespace platform {

std::string QuoteText(std::string_view bytes)
{
    std::string out = "\"";
    for (const unsigned char c : bytes) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == 0) {
            out += "\\0";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            // Two digits without fail, a line feed being "\x0a", so a digit that follows in the
            // text is not drawn into the escape.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::optional<std::string> UnquoteText(std::string_view line, std::size_t& pos)
{
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        const char e = line[pos];
        if (e == '\\' || e == '"') {
            out += e;
        } else if (e == '0') {
            // Takes one character: "\01" reads as a zero byte and then "1".
            out += '\0';
        } else if (e == 'x' && pos + 2 < line.size() && HexDigitValue(line[pos + 1]) >= 0 &&
                   HexDigitValue(line[pos + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(line[pos + 1]) * 16 + HexDigitValue(line[pos + 2]));
            pos += 2;
        } else {
            return std::nullopt;
        }
    }
    // The line ended before a closing quote; pos has moved by now, so a caller cannot count on it
    // after a failure.
    return std::nullopt;
}

}  // namespace platform
