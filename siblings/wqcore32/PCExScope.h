#pragma once
// An element of the persistence context entered for the length of a scope. The context is shared by every
// object a document holds, and each one leaves what it entered; when the scope ends, by its end, an early
// return or an exception, the context stands again where it stood before the scope entered (elements entered
// inside and not left are left too), so that a failure inside one object never leaves the next one reading or
// writing in the wrong element.
#include "generation/Generation.h"

#include "siblings/wqcore32/PCExBase.h"

namespace ZQ {

class PCExScope {
public:
    // Enters the named child as PersistElement does (storing, a new one unless bCreate is false).
    PCExScope(PCExBase& context, LPCSTR pszName, bool bCreate = true)
        : m_context(context), m_nDepth(context.GetDepth()), m_element(context.PersistElement(pszName, bCreate))
    {
    }
    // Enters the given element as Push does.
    PCExScope(PCExBase& context, platform::XmlElement element) : m_context(context), m_nDepth(context.GetDepth())
    {
        context.Push(element);
        m_element = element;
    }
    ~PCExScope() { Leave(); }
    PCExScope(const PCExScope&) = delete;
    PCExScope& operator=(const PCExScope&) = delete;

    // The element entered; null when none was.
    platform::XmlElement Get() const { return m_element; }
    explicit operator bool() const { return static_cast<bool>(m_element); }

    // Leaves now (once: the scope's end then leaves nothing more); bRemoveIfEmpty as PopElement takes it, for
    // the element this scope entered.
    void Leave(bool bRemoveIfEmpty = false)
    {
        if (m_bLeft)
            return;
        m_bLeft = true;
        while (m_context.GetDepth() > m_nDepth + 1)
            m_context.PopElement();
        if (m_context.GetDepth() > m_nDepth)
            m_context.PopElement(bRemoveIfEmpty);
    }

private:
    PCExBase& m_context;
    int m_nDepth;
    platform::XmlElement m_element;
    bool m_bLeft = false;
};

}  // namespace ZQ
