#pragma once
// Replacing a file's whole content so that readers see either the old file or the new one, never a part: the
// data goes to a new file beside the target, reaches the disk, and is renamed over the target. A replaced file
// keeps its permissions. On failure the target is untouched and no temporary file stays behind.
#include <string>
#include <string_view>

namespace platform {
// Answers 0, or the errno of the step that failed. The path is a host path.
int ReplaceFileAtomically(const std::string& strHostPath, std::string_view data);
}  // namespace platform
