#pragma once
// The text forms of the values that documents hold, shared by attributes and element texts so that every
// number in a persisted file has one spelling.
//
// Written forms:
//   int     decimal, a minus sign when negative: "-1", "42"
//   double  the shortest text that reads back to the identical double (std::to_chars without a precision), in
//           plain or exponent notation, whichever is shorter: "0.1", "1e-10", "1e+307", "-0", "5e-324",
//           "123456"; infinities "inf" and "-inf", NaN "nan"
//   bool    "true" or "false"
// Reading accepts what is written, surrounded by any XML white space, plus a leading "+" on numbers and "1"/"0"
// for bools; anything else (empty text, trailing characters, a number out of range) reads as nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/ShortestDouble.h"

namespace platform {
class XmlValue {
public:
    static std::string FormatInt(int nValue);
    static std::string FormatDouble(double dValue);
    static std::string FormatBool(bool bValue);
    // The double's form written at p, which has room for kMaxDoubleChars; answers the end. For texts of many
    // values, made without a string each.
    static constexpr std::size_t kMaxDoubleChars = kMaxShortestChars;
    static char* WriteDouble(char* p, double dValue) { return FormatShortest(p, dValue); }

    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);

    // Whether the text may name an element or an attribute: a letter, "_" or ":" first, then letters, digits,
    // "-", "_", ".", ":"; bytes of multi-byte UTF-8 characters count as letters.
    static bool IsName(std::string_view name);
};
}  // namespace platform
