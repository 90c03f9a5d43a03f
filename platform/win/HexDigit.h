#pragma once
// The value of a hex digit, either case; -1 for any other character. For any character type, at compile time too.

namespace platform {

template <class Char>
constexpr int HexDigitValue(Char c)
{
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

}  // namespace platform
