#pragma once
// Font sizes crossing the view's IQVFont parts: whole points outside, tenths of a point inside.
#include <optional>

#include "platform/gdi/FontSizeLimits.h"

namespace ZQ::view2d {

// The largest size in points a host may give a font: every device draws it at its size.
inline constexpr int kMaxFontPoints = platform::kMaxPointFontSize / 10;

// The tenths of a point of a host's size; nothing for a negative size or one above kMaxFontPoints, which no
// font takes.
inline std::optional<int> FontTenthsOfPoints(int nPoints)
{
    if (nPoints < 0 || nPoints > kMaxFontPoints)
        return std::nullopt;
    return nPoints * 10;
}

}  // namespace ZQ::view2d
