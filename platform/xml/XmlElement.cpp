/*
 * Reads and changes elements of a pugixml tree through handles that hold just a node pointer.
 * Navigation skips text and other non-element nodes, and lookups by name and index go through
 * XmlChildCache. Changes check their arguments first, then raise a process-wide edit count, then
 * touch the tree; those that remove child nodes also invalidate the cache. Typed attribute calls
 * convert with XmlValue and pass through the string versions, so they share one lookup and one set
 * of checks.
 */
#include "platform/xml/XmlElement.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include <pugixml.hpp>

#include "platform/xml/XmlCharacters.h"
#include "platform/xml/XmlChildCache.h"
#include "platform/xml/XmlValue.h"

namespace platform {
namespace {
// One count for all documents, so an unequal count may stem from an edit elsewhere, while an equal
// one means no edit was counted in between. Relaxed order loses no increments but orders no other
// memory between threads.
std::atomic<std::uint64_t> g_nEdits{0};

void CountEdit() { g_nEdits.fetch_add(1, std::memory_order_relaxed); }

bool IsText(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The root's parent in pugixml is the document node, not an element; it becomes null here, which
// ends upward walks such as GetPath.
pugi::xml_node_struct* ElementOrNull(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element ? node.internal_object() : nullptr;
}

// The first element among the node and its following siblings.
pugi::xml_node_struct* ElementFrom(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node.internal_object();
}

// A name as the zero-terminated text the DOM takes, without a heap copy for the usual short names.
class NameText {
public:
    explicit NameText(std::string_view name)
    {
        // The strict comparison leaves room for the terminator: 63 characters fit the array, 64 go
        // to the string.
        if (name.size() < m_szShort.size()) {
            std::copy(name.begin(), name.end(), m_szShort.begin());
            m_szShort[name.size()] = '\0';
            m_pszText = m_szShort.data();
        } else {
            m_strLong.assign(name);
            m_pszText = m_strLong.c_str();
        }
    }
    // m_pszText may point into the object's own array, so a copied pointer would still refer to
    // the source object.
    NameText(const NameText&) = delete;
    NameText& operator=(const NameText&) = delete;
    const char* c_str() const { return m_pszText; }

private:
    std::array<char, 64> m_szShort;
    std::string m_strLong;
    const char* m_pszText = nullptr;
};

pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name)
{
    // Comparing as a view needs no terminated copy of the name; should a name occur twice, the
    // first one counts.
    for (pugi::xml_attribute attribute : node.attributes())
        if (name == attribute.name())
            return attribute;
    return {};
}
}  // namespace

// The view points into the tree's own storage, so it must not outlive the element or a change of
// its name.
std::string_view XmlElement::GetName() const
{
    return pugi::xml_node(m_pNode).name();
}

XmlElement XmlElement::GetParent() const
{
    return XmlElement(ElementOrNull(pugi::xml_node(m_pNode).parent()));
}

XmlElement XmlElement::GetChild(std::string_view name, std::size_t nIndex) const
{
    return XmlChildCache::Find(*this, name, nIndex);
}

std::string XmlElement::GetPath() const
{
    std::string path;
    for (XmlElement element = *this; element; element = element.GetParent()) {
        std::string step(element.GetName());
        // The place is added only among namesakes. For the second of two Ent children, nPlace
        // starts at 1, the first Ent raises it to 2, and the walk stops at the element itself,
        // giving "Ent[2]".
        if (const XmlElement parent = element.GetParent(); parent && parent.CountChildren(step) > 1) {
            std::size_t nPlace = 1;
            for (XmlElement e = parent.GetChild(step); e && e != element; e = e.GetNextSibling())
                nPlace += e.GetName() == step ? 1 : 0;
            step += "[" + std::to_string(nPlace) + "]";
        }
        // The walk goes upward, so each step is put in front of those already found.
        path.insert(0, "/" + step);
    }
    return path;
}

std::size_t XmlElement::CountChildren(std::string_view name) const
{
    std::size_t nCount = 0;
    for (XmlElement child = GetFirstChild(); child; child = child.GetNextSibling())
        nCount += child.GetName() == name ? 1 : 0;
    return nCount;
}

XmlElement XmlElement::GetFirstChild() const
{
    return XmlElement(ElementFrom(pugi::xml_node(m_pNode).first_child()));
}

XmlElement XmlElement::GetNextSibling() const
{
    return XmlElement(ElementFrom(pugi::xml_node(m_pNode).next_sibling()));
}

XmlElement XmlElement::CreateChild(std::string_view name)
{
    // Refused calls return before the count is raised. The new child goes last, so existing
    // children keep their indexes and the cache stays.
    if (IsNull() || !XmlValue::IsName(name))
        return {};
    CountEdit();
    return XmlElement(pugi::xml_node(m_pNode).append_child(NameText(name).c_str()).internal_object());
}

bool XmlElement::RemoveChild(XmlElement child)
{
    // Comparing the parent also refuses deeper descendants and the root, whose parent is null.
    if (IsNull() || child.IsNull() || child.GetParent() != *this)
        return false;
    CountEdit();
    XmlChildCache::Invalidate();
    return pugi::xml_node(m_pNode).remove_child(pugi::xml_node(child.m_pNode));
}

std::string XmlElement::GetText() const
{
    // Mostly a single text node: one copy, sized at once.
    const pugi::xml_node first = pugi::xml_node(m_pNode).first_child();
    // A lone element child or several children take the loop: "a", an element, then "c" gives
    // "ac".
    if (first && IsText(first) && !first.next_sibling())
        return std::string(first.value());
    std::string text;
    for (pugi::xml_node node : pugi::xml_node(m_pNode).children())
        if (IsText(node))
            text += node.value();
    return text;
}

bool XmlElement::SetText(std::string_view text)
{
    if (IsNull() || xmlchars::HoldsForbiddenControl(text))
        return false;
    CountEdit();
    pugi::xml_node node(m_pNode);
    bool bRemoved = false;
    for (pugi::xml_node child = node.first_child(); child;) {
        // Fetched before the removal, which destroys the child and its sibling link.
        const pugi::xml_node next = child.next_sibling();
        if (IsText(child))
            bRemoved = node.remove_child(child) || bRemoved;
        child = next;
    }
    // An element that had no text loses no node, so its cached lookups stay.
    if (bRemoved)
        XmlChildCache::Invalidate();
    // Text first, so that an element holding both reads as its text followed by its children.
    return text.empty() || node.prepend_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

std::optional<std::string> XmlElement::GetAttribute(std::string_view name) const
{
    const pugi::xml_attribute attribute = FindAttribute(pugi::xml_node(m_pNode), name);
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.value());
}

std::optional<int> XmlElement::GetAttributeInt(std::string_view name) const
{
    const auto text = GetAttribute(name);
    return text ? XmlValue::ParseInt(*text) : std::nullopt;
}

std::optional<double> XmlElement::GetAttributeDouble(std::string_view name) const
{
    const auto text = GetAttribute(name);
    return text ? XmlValue::ParseDouble(*text) : std::nullopt;
}

std::optional<bool> XmlElement::GetAttributeBool(std::string_view name) const
{
    const auto text = GetAttribute(name);
    return text ? XmlValue::ParseBool(*text) : std::nullopt;
}

bool XmlElement::HasAttribute(std::string_view name) const
{
    // An attribute with an empty value still counts as present.
    return static_cast<bool>(FindAttribute(pugi::xml_node(m_pNode), name));
}

bool XmlElement::SetAttribute(std::string_view name, std::string_view value)
{
    if (IsNull() || !XmlValue::IsName(name) || xmlchars::HoldsForbiddenControl(value))
        return false;
    CountEdit();
    pugi::xml_node node(m_pNode);
    pugi::xml_attribute attribute = FindAttribute(node, name);
    // An existing attribute keeps its place and only its value changes.
    if (!attribute)
        attribute = node.append_attribute(NameText(name).c_str());
    return attribute.set_value(value.data(), value.size());
}

bool XmlElement::SetAttributeInt(std::string_view name, int nValue)
{
    return SetAttribute(name, XmlValue::FormatInt(nValue));
}

bool XmlElement::SetAttributeDouble(std::string_view name, double dValue)
{
    return SetAttribute(name, XmlValue::FormatDouble(dValue));
}

bool XmlElement::SetAttributeBool(std::string_view name, bool bValue)
{
    return SetAttribute(name, XmlValue::FormatBool(bValue));
}

bool XmlElement::RemoveAttribute(std::string_view name)
{
    // A null handle needs no check of its own: it has no attributes, so the search finds nothing
    // and the count stays.
    pugi::xml_node node(m_pNode);
    const pugi::xml_attribute attribute = FindAttribute(node, name);
    if (!attribute)
        return false;
    CountEdit();
    return node.remove_attribute(attribute);
}

std::uint64_t XmlElement::GetEditCount() { return g_nEdits.load(std::memory_order_relaxed); }
}  // namespace platform
