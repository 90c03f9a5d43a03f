/*
 * Converts ints, doubles and bools to text and back, and checks names. The parsers trim XML white
 * space first and accept a value only when the rest of the text is used up, so they answer nothing
 * instead of a partial value. Name checks read a table built at compile time from the two
 * character predicates. Only constants are shared, so calls may come in any order.
 */
#include "platform/xml/XmlValue.h"

#include <array>
#include <charconv>
#include <system_error>

namespace platform {
namespace {
constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kWhiteSpace);
    // Without this exit, blank text would pass npos to substr, which throws.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// std::from_chars takes no "+"; one is allowed in front of a digit or a point.
std::string_view TrimNumber(std::string_view text)
{
    text = Trim(text);
    // "+5" becomes "5", while "+-5" and a lone "+" keep their sign and are refused by from_chars.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text)
{
    text = TrimNumber(text);
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" stops at the x, so ptr falls short of end; an int of "99999999999" sets ec.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

constexpr bool IsNameStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

constexpr bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Looked up, not compared: every element written asks about its name.
struct NameBytes {
    bool bStart[256] = {};
    bool bChar[256] = {};
    constexpr NameBytes()
    {
        // An int counter, since an unsigned char would wrap at 255 and never end the loop.
        for (int c = 0; c < 256; ++c) {
            bStart[c] = IsNameStart(static_cast<unsigned char>(c));
            bChar[c] = IsNameChar(static_cast<unsigned char>(c));
        }
    }
};
constexpr NameBytes kNameBytes;
}  // namespace

std::string XmlValue::FormatInt(int nValue)
{
    // Room for "-2147483648".
    std::array<char, 16> buffer{};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), nValue);
    return std::string(buffer.data(), ec == std::errc() ? ptr : buffer.data());
}

std::string XmlValue::FormatDouble(double dValue)
{
    // Left uninitialised: only the bytes before the end that WriteDouble answers are read.
    std::array<char, kMaxDoubleChars> buffer;
    return std::string(buffer.data(), WriteDouble(buffer.data(), dValue));
}

std::string XmlValue::FormatBool(bool bValue)
{
    return std::string(bValue ? kTrue : kFalse);
}

std::optional<int> XmlValue::ParseInt(std::string_view text)
{
    return ParseWhole<int>(text);
}

std::optional<double> XmlValue::ParseDouble(std::string_view text)
{
    return ParseWhole<double>(text);
}

std::optional<bool> XmlValue::ParseBool(std::string_view text)
{
    text = Trim(text);
    if (text == kTrue || text == "1")
        return true;
    if (text == kFalse || text == "0")
        return false;
    return std::nullopt;
}

bool XmlValue::IsName(std::string_view name)
{
    // The cast matters where char is signed: byte 0xC3 would otherwise give a negative index.
    if (name.empty() || !kNameBytes.bStart[static_cast<unsigned char>(name[0])])
        return false;
    for (char c : name.substr(1))
        if (!kNameBytes.bChar[static_cast<unsigned char>(c)])
            return false;
    return true;
}
}  // namespace platform
