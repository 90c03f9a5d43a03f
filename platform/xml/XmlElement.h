#pragma once
// An element of an XmlDocument: a light handle, copied by value, that stays valid while its document lives and
// the element is not removed. A default-constructed handle is null; every query on a null handle answers
// nothing (null, empty, false) and every change on it does nothing, so a chain of lookups may be checked once at
// its end. Only elements are seen: texts are read and written through GetText/SetText.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
}

namespace platform {
class XmlElement {
public:
    XmlElement() = default;

    bool IsNull() const { return m_pNode == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    bool operator==(const XmlElement&) const = default;

    std::string_view GetName() const;
    // The parent element; null for the root.
    XmlElement GetParent() const;
    // Where the element stands, for messages: the names from the root down, each with its place among its
    // parent's children of that name ([1] the first) where there are more than one: "/ZqModel/Ents/Ent[2]/MLS".
    std::string GetPath() const;

    // The k-th child element of the given name (k = 0 the first), null when there are fewer. Asking for
    // k = 0, 1, 2, ... in turn costs one step each, not a walk from the first child every time.
    XmlElement GetChild(std::string_view name, std::size_t nIndex = 0) const;
    std::size_t CountChildren(std::string_view name) const;
    // All child elements in document order: GetFirstChild, then GetNextSibling until null.
    XmlElement GetFirstChild() const;
    XmlElement GetNextSibling() const;

    // Appends a new child element; null when the name is not a valid XML name.
    XmlElement CreateChild(std::string_view name);
    // Removes a child element with everything under it; false when it is not a child of this element. Handles
    // to the removed elements become invalid.
    bool RemoveChild(XmlElement child);

    // The element's own text: its text children joined, without the texts of child elements.
    std::string GetText() const;
    // Replaces the element's own text, keeping its child elements; false when the text holds a control
    // character other than tab, line feed and carriage return (NUL included), which a document cannot carry
    // (XmlCharacters.h).
    bool SetText(std::string_view text);

    std::optional<std::string> GetAttribute(std::string_view name) const;
    // Nothing when the attribute is missing or its text is not a value of that type (XmlValue's forms).
    std::optional<int> GetAttributeInt(std::string_view name) const;
    std::optional<double> GetAttributeDouble(std::string_view name) const;
    std::optional<bool> GetAttributeBool(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    // Sets or adds an attribute (a new one goes last); false when the name is not a valid XML name or the value
    // holds a character that SetText refuses.
    bool SetAttribute(std::string_view name, std::string_view value);
    bool SetAttributeInt(std::string_view name, int nValue);
    bool SetAttributeDouble(std::string_view name, double dValue);
    bool SetAttributeBool(std::string_view name, bool bValue);
    // False when there was no such attribute.
    bool RemoveAttribute(std::string_view name);

    // Counts every change asked of any element (children, texts, attributes), so that a writer can tell that
    // the elements it knows were not changed since it last looked at them.
    static std::uint64_t GetEditCount();

private:
    friend class XmlDocument;
    friend class XmlStreamWriter;
    explicit XmlElement(pugi::xml_node_struct* pNode) : m_pNode(pNode) {}

    pugi::xml_node_struct* m_pNode = nullptr;
};
}  // namespace platform
