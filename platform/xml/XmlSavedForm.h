#pragma once
// What XmlDocument and XmlStreamWriter share of the saved form (XmlDocument.h), so that both put out the same
// text for the same document.
#include <string>
#include <string_view>

#include "platform/xml/XmlResult.h"

namespace platform::xmlform {
inline constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
inline constexpr char kIndent[] = "  ";  // each level below the root
// Reading turns line ends into LF: a carriage return of a text goes out as a reference so that it survives.
inline constexpr std::string_view kCarriageReturn = "&#13;";

// Writes the text to a temporary file beside the target and renames it over the target, so that the target is
// either the old file or the complete new one.
XmlResult SaveText(const std::string& strPath, std::string_view text);
// The failure to write the file, from the errno of the step that failed.
XmlResult WriteFailure(const std::string& strPath, int nError);
}  // namespace platform::xmlform
