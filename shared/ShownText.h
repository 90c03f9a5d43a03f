#pragma once
// A text as a program shows it on a terminal: a name may hold control characters (a line end, ESC, BEL), which
// would end a message and begin one of its own, or act on the terminal that shows it. Each is shown as `cat -v`
// shows it: a C0 control or DEL as '^' and a letter ("^J" for a line feed, "^[" for ESC, "^?" for DEL), a C1
// control as "M-" and the form of the C0 control eight bits below it ("M-^[" for CSI), whether it came as a byte
// of its own or as its UTF-8 character.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/Utf16.h"

namespace ZQ {

// What a text is read as, piece by piece: a UTF-8 character, or a byte that begins none (a name need not be
// UTF-8), and whether the piece is a control character. Every C0 control and DEL: a line end would start a line of
// its own, and the others act on a terminal that shows the text (ESC begins a command sequence that may retitle the
// window or rewrite what is shown). And every C1 control, U+0080 to U+009F: a terminal that honours them reads
// U+009B as ESC '[' and U+0085 as a line end, from their UTF-8 characters and from a byte 0x80 to 0x9F that is no
// part of one.
struct TextPiece {
    std::size_t nBytes = 0;
    bool bControl = false;
    unsigned nCode = 0;  // a control's code: the character's, or the byte's
};

// The piece that begins at text[at] (at < text.size()).
inline TextPiece TextPieceAt(std::string_view text, std::size_t at)
{
    const platform::Utf8Character ch = platform::Utf8CharacterAt(text, at);
    const unsigned nCode = ch.nBytes == 0 ? static_cast<unsigned char>(text[at]) : static_cast<unsigned>(ch.c);
    return {ch.nBytes == 0 ? 1 : ch.nBytes, nCode < 0x20 || (nCode >= 0x7F && nCode <= 0x9F), nCode};
}

inline bool HoldsControlCharacter(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const TextPiece piece = TextPieceAt(text, at);
        if (piece.bControl)
            return true;
        at += piece.nBytes;
    }
    return false;
}

inline std::string ShownText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const TextPiece piece = TextPieceAt(text, at);
        if (!piece.bControl) {
            shown.append(text.substr(at, piece.nBytes));
        } else {
            if (piece.nCode >= 0x80)
                shown += "M-";
            shown += '^';
            shown += static_cast<char>((piece.nCode & 0x7F) ^ 0x40);
        }
        at += piece.nBytes;
    }
    return shown;
}

}  // namespace ZQ
