#pragma once
// Colour components crossing the view's interfaces: floats 0 .. 1 outside, bytes inside.
#include <cmath>

#include "platform/win/WinTypes.h"

namespace ZQ::view2d {

// component × 255 truncated, clamped to 0 .. 255 first so that a component outside 0 .. 1 cannot wrap round
// to an unrelated byte; NaN gives 0.
inline BYTE ComponentToByte(double f)
{
    if (!(f > 0))
        return 0;
    if (f >= 1)
        return 255;
    return static_cast<BYTE>(static_cast<int>(f * 255.0));
}

inline float ByteToComponent(BYTE b) { return b / 255.0f; }

// Each given component of the colour; a null pointer asks for nothing.
inline void BytesToComponents(const BYTE rgb[3], float* red, float* green, float* blue)
{
    float* out[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i)
        if (out[i])
            *out[i] = ByteToComponent(rgb[i]);
}

}  // namespace ZQ::view2d
