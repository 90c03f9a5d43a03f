#pragma once
// Any bytes as one line of a text file, readable: in double quotes, with '\' and '"' escaped by '\', a zero byte
// as "\0" and every other control character (C0, DEL) as "\x" and two hex digits; every other byte as it is. A
// file of such lines holds names whole, a name with a line end or a quote included, and a reader of the file sees
// them as they are.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string QuoteText(std::string_view bytes);

// The bytes of the quoted text that begins at line[pos]; pos is moved past its closing quote. Nothing when no
// quoted text begins there, or it is malformed or not closed.
std::optional<std::string> UnquoteText(std::string_view line, std::size_t& pos);

}  // namespace platform
