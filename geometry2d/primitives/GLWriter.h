#pragma once
// Reads and writes colours and colour sets in an archive, in the archive's direction. Little-endian, no header,
// no version:
//   Color     red, green, blue, alpha: four IEEE 754 singles (16 bytes)
//   ColorSet  colour 0, colour 1, then the transparent alpha as one single (36 bytes); the current index is not
//             stored
// Colours are repaired on the way in and out (Color::MakeValid): components on the byte scale become 0 .. 1.
// Archive failures pass through as the archive raises them; what was being loaded then keeps its old value.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

class CArchive;

namespace ZQ {

class Color;
class ColorSet;

class AFX_EXT_CLASS GLWriter {
public:
    GLWriter() = default;
    explicit GLWriter(CArchive& ar) : m_pArchive(&ar) {}
    GLWriter(const GLWriter&) = default;
    GLWriter& operator=(const GLWriter&) = default;
    virtual ~GLWriter() = default;

    void Attach(CArchive& ar) { m_pArchive = &ar; }

    // Storing writes a repaired copy and leaves the colour as it is. Without an archive nothing happens.
    void Serialize(Color& color);
    void Serialize(ColorSet& colorSet);

private:
    // Not owned.
    CArchive* m_pArchive = nullptr;
};

}  // namespace ZQ
