#pragma once
// How large a font every device draws at its size.
#include "platform/gdi/GdiText.h"
#include "platform/win/Printers.h"

namespace platform {

// The largest size in tenths of a point that CFont::CreatePointFont makes a font of its size for on every device:
// at the finest printer resolution its characters are as tall as the text layer draws. A larger size is drawn
// that tall.
inline constexpr int kMaxPointFontSize = GdiText::kMaxCharHeight * 720 / kMaxPrinterResolution;

}  // namespace platform
