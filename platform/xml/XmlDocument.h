#pragma once
// An XML document: one root element and what lies under it, loaded from and saved to text or files.
//
// Saved form (fixed, so that saved files compare byte for byte):
//   - the declaration <?xml version="1.0" encoding="UTF-8"?> on the first line, then the root element;
//   - UTF-8; LF line ends; the file ends with a line end;
//   - every element on its own line, indented two spaces per level below the root; an element holding text is
//     written on one line with its text, <Dt>42</Dt>; an element with nothing in it is written <Dt />;
//   - attributes in the order they were first set, in double quotes, written as name="value" with one space
//     before each;
//   - escapes: in texts &amp; &lt; &gt; and a carriage return as &#13; (so that it survives reading, which turns
//     line ends into LF); in attribute values &amp; &lt; &quot; and tab, LF and carriage return as decimal
//     character references (&#10;); no other control character can be in a document (XmlCharacters.h);
//   - numbers in XmlValue's forms (doubles in their shortest exact form).
// Loading accepts UTF-8 (with or without a byte order mark) and UTF-16 with a byte order mark; it skips the
// declaration, comments, processing instructions and white space between elements; a text made of white space
// alone is kept only where it is an element's whole content. It refuses, as not well-formed, a character XML
// does not allow, written as it is or as a character reference in a text or an attribute value (&#0;).
//
// A load that fails leaves the document as it was. Files are named in the system's path form.
#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlResult.h"

namespace pugi {
class xml_document;
}

namespace platform {
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Discards the content and starts again with an empty root element of that name; null, with the content
    // kept, when the name is not a valid XML name.
    XmlElement CreateRoot(std::string_view name);
    // Null while the document is empty.
    XmlElement GetRoot() const;

    // A text that is no document is refused (a parse error), the content kept: besides its one root element it
    // may hold only white space, comments, processing instructions and a document type. The error tells where
    // (XmlResult) and what: the parser's finding, or "the text is empty", "the text ends before the document
    // does", "text outside the root element", "more than one root element", "a character XML does not allow".
    XmlResult LoadXml(std::string_view text);
    XmlResult LoadFile(const std::string& strPath);

    std::string GetXml() const;
    // Writes a temporary file beside the target and renames it over the target, so that the target is either
    // the old file or the complete new one. A new file gets the usual permissions; a replaced one keeps its own.
    XmlResult SaveFile(const std::string& strPath) const;

private:
    XmlResult Parse(std::string_view bytes, std::string_view source);
    // Parses the bytes where they are, the document keeping them; false, with the content kept and the bytes
    // changed, when they are not one document.
    bool ParseInPlace(std::unique_ptr<char[]> pBytes, std::size_t nSize);

    // Declared first, so that it goes after the document that may point into it.
    std::unique_ptr<char[]> m_pParsedBytes;
    std::unique_ptr<pugi::xml_document> m_pDocument;
};
}  // namespace platform
