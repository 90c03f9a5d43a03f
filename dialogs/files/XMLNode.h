#pragma once
// A leaf of a tag-per-line XML file: a host object that writes its own text and takes its components back
// one by one. Hosts derive their node classes from it; the base answers nothing.
#include "generation/Generation.h"

#include "platform/afx/CString.h"

namespace ZQ {

class AFX_EXT_CLASS XMLNode {
public:
    XMLNode() = default;
    XMLNode(const XMLNode&) = default;
    XMLNode& operator=(const XMLNode&) = default;

    virtual void SetName(const char* pszName);
    virtual CString GetName();
    // The node's complete text at a nesting level: its opening tag, one line per component and its closing
    // tag (see QVXMLFile::ConstrTag).
    virtual CString GetStoreString(int nLevel);
    // Copies the data to (bToOther) or from another node.
    virtual bool TransferData(bool bToOther, XMLNode* pOther);
    // Takes one component (its name lower-cased); false refuses it.
    virtual bool ReadComponent(CString& strName, CString& strValue);
    virtual ~XMLNode() = default;
};

}  // namespace ZQ
