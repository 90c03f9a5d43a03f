#pragma once
// A text as a program shows it on a terminal: a name may hold control characters (a line end, ESC, BEL), which
// would end a message and begin one of its own, or act on the terminal that shows it. Each is shown as '^' and a
// letter, as `cat -v` shows it ("^J" for a line feed, "^[" for ESC, "^?" for DEL).
#include <string>
#include <string_view>

namespace ZQ {

// Every C0 control character and DEL: a line end would start a line of its own, and the others act on a terminal
// that shows the text (ESC begins a command sequence that may retitle the window or rewrite what is shown).
inline bool IsControlCharacter(unsigned char c) { return c < 0x20 || c == 0x7F; }

inline std::string ShownText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsControlCharacter(c)) {
            shown += '^';
            shown += static_cast<char>(c ^ 0x40);
        } else {
            shown += ch;
        }
    }
    return shown;
}

}  // namespace ZQ
