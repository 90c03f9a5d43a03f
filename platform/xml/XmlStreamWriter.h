#pragma once
// A document written out as it is made, for documents too large to be held whole before saving. Only the open
// elements exist as elements (a name and attributes, set through their handles until something goes into
// them); texts go out at once, and an element is put out when it is closed, its node kept for the next element
// opened at its depth. The text is the one XmlDocument saves for the same document (XmlDocument.h), the open
// elements taking the place of its elements.
//
// A document can only be written in order: an element gets attributes until its content starts, then child
// elements and texts, each child closed before the next one starts. What breaks the order (an attribute set
// once the element's content went out, a child made through an element's handle instead of the writer, text
// given to an open element) leaves the writer failed: IsOk answers false and nothing is saved.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlResult.h"
#include "platform/xml/XmlSavedForm.h"
#include "platform/xml/XmlTextBuffer.h"

namespace platform {
class AtomicFileWriter;

class XmlStreamWriter {
public:
    // A document whose text Finish answers.
    XmlStreamWriter();
    // A document written to a new file beside the file at the path (in the system's form) as it is made, which
    // Commit puts in place of that file.
    explicit XmlStreamWriter(const std::string& strPath);
    ~XmlStreamWriter();
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    // Starts the document with an open root element of that name; null, with nothing started, for an invalid
    // name or when the document was started already.
    XmlElement CreateRoot(std::string_view name);
    // Opens a child element of the innermost open one and answers it; null for an invalid name.
    XmlElement OpenElement(std::string_view name);
    // Closes the innermost open element below the root; its handle is only good for telling success from then
    // on (its node stays in the scratch document for the next element at its depth: handles are for names and
    // attributes, not for finding elements). With bDropIfEmpty, an element that got no content is left out of
    // the document.
    void CloseElement(bool bDropIfEmpty = false);
    // Adds a child element holding only the text to the innermost open element (<Dt>42</Dt>, or <Dt /> for an
    // empty text). False for an invalid name, and for a text holding a character that XmlElement::SetText
    // refuses (the element is then empty).
    bool WriteTextElement(std::string_view name, std::string_view text);

    // The innermost open element; null before the root.
    XmlElement GetOpenElement() const;
    bool IsOk() const { return m_bOk; }

    // Closes every open element and answers the document's text (what was not written to the file yet); empty
    // when the writer failed. Nothing can be added after.
    std::string Finish();
    // A document made without a file: Finish, then saves the text as XmlDocument::SaveFile does; a failed
    // writer saves nothing.
    XmlResult SaveFile(const std::string& strPath);
    // Writing to a file: Finish, then the new file replaces the old one, or, when the writer or the file failed,
    // is removed, the old one left as it was.
    XmlResult Commit();

private:
    // One depth of the document. The scratch elements, one at each depth, each the only child of the one above:
    // an element opened at a depth is the one there, renamed, so that writing makes no node per element.
    struct Level {
        static constexpr std::uint64_t kNotBare = UINT64_MAX;

        XmlElement element;
        std::string strName;   // the element's name, kept here so that writing need not ask the document
        std::string strStart;  // the start tag as it went out, without its closing bracket, when it had attributes
        // The edit count (XmlElement::GetEditCount) as of which the element was known to hold no attributes and
        // no node but the next level's element: while nothing was edited since, the document need not be asked.
        std::uint64_t nBareAt = kNotBare;

        bool IsBare() const { return nBareAt == XmlElement::GetEditCount(); }
    };

    // Puts out the start tags, not out yet, of the nCount outermost open elements.
    void PutOutStarts(std::size_t nCount)
    {
        if (m_nStarted < nCount)
            PutOutStartsFrom(nCount);
    }
    void PutOutStartsFrom(std::size_t nCount);
    void PutOutEnd(const Level& level, std::size_t nDepth);
    void AppendIndent(std::size_t nDepth) { m_text.AppendBlanks(nDepth * kIndentWidth); }
    void AppendStartTag(const Level& level);
    // The indent of the depth, then the pieces, at once.
    void AppendTag(std::size_t nDepth, std::string_view start, std::string_view name, std::string_view end)
    {
        const std::size_t nIndent = nDepth * kIndentWidth;
        char* p = m_text.Extend(nIndent + start.size() + name.size() + end.size());
        p = XmlTextBuffer::PutBlanks(p, nIndent);
        p = XmlTextBuffer::Put(p, start);
        p = XmlTextBuffer::Put(p, name);
        XmlTextBuffer::Put(p, end);
    }
    // Whether the open element at that depth holds no node but the next level's element: anything else was not
    // made through the writer.
    bool HoldsOnlyWhatIsOpen(std::size_t nDepth) const;

    // Writing to a file: passes on the text made so far once there is enough of it.
    void PassOn()
    {
        if (m_text.Size() >= kPassOnSize && m_pFile)
            PassOnNow();
    }
    void PassOnNow();

    static constexpr std::size_t kIndentWidth = sizeof xmlform::kIndent - 1;
    // Writing to a file, the text goes out in pieces of about this size.
    static constexpr std::size_t kPassOnSize = 1 << 20;

    XmlDocument m_scratch;  // the levels' elements
    std::vector<Level> m_levels;
    std::size_t m_nOpen = 0;     // the outermost levels hold the open elements
    std::size_t m_nStarted = 0;  // the outermost open elements whose start tags went out
    std::string m_strPath;
    std::unique_ptr<AtomicFileWriter> m_pFile;
    XmlTextBuffer m_text;
    bool m_bOk = true;
    bool m_bFinished = false;
};
}  // namespace platform
