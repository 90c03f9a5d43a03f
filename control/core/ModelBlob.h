#pragma once
// The embedded model of a property bag ("ModelWQ"): the model's file bytes in a movable memory block laid out
// as the framework's blob form, a 32-bit byte count n, then the n bytes.
//
// A bag is outside input (the control is safe for initialisation), so a block is read only when it is whole: at
// least the count, a count that is not negative and does not reach past the block. Bytes after the counted ones
// are ignored, as a block may have been allocated larger than its content.
#include "generation/Generation.h"

#include <optional>

#include "platform/win/GlobalMemory.h"
#include "siblings/wqcore32/QVBlob.h"

namespace ZQ {

class Model;

namespace modelblob {

inline constexpr DWORD kCountBytes = 4;

// A new block of 4 + n bytes holding the blob; null without memory. The caller frees it.
HGLOBAL MakeBlock(const QVBlob& blob);
// The counted bytes of a block; nullopt when the block is not whole.
std::optional<QVBlob> ReadBlock(HGLOBAL hBlock);
// The counted bytes of raw block bytes; nullopt when they are not a whole block.
std::optional<QVBlob> ReadBlockBytes(const BYTE* pData, SIZE_T cb);

// The model's file bytes; false when the model cannot be written.
bool Store(Model& model, QVBlob& blob);
// Replaces the model's content by the model the bytes hold; false, the model unchanged, when they hold none.
bool Load(Model& model, const QVBlob& blob);

}  // namespace modelblob
}  // namespace ZQ
