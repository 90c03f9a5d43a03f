#pragma once
// A host's node kind for the tag-per-line XML tests: items with a name and a size, the node tag "item".
#include "generation/Generation.h"

#include <string>

#include "dialogs/files/QVXMLFile.h"

namespace ZQ::xmltest {

class ItemNode : public XMLNode {
public:
    ItemNode() = default;
    ItemNode(const char* pszName, int nSize) : m_strName(pszName), m_nSize(nSize) {}

    void SetName(const char* pszName) override { m_strName = pszName; }
    CString GetName() override { return m_strName; }
    CString GetStoreString(int nLevel) override
    {
        CString strSize;
        strSize.Format("%d", m_nSize);
        return QVXMLFile::ConstrTag("item", nLevel) + QVXMLFile::ConstrTag("name", m_strName, nLevel) +
               QVXMLFile::ConstrTag("size", strSize, nLevel) + QVXMLFile::ConstrTag("/item", nLevel);
    }
    // Known components only; anything else is refused.
    bool ReadComponent(CString& strName, CString& strValue) override
    {
        if (strName == "name")
            m_strName = strValue;
        else if (strName == "size")
            m_nSize = std::stoi(std::string(strValue.IsEmpty() ? "0" : strValue.GetString()));
        else
            return false;
        return true;
    }

    CString m_strName;
    int m_nSize = 0;
};

class ItemFile : public QVXMLFile {
public:
    explicit ItemFile(CString strFileName) : QVXMLFile(strFileName) { m_strNodeTag = "item"; }
    XMLNode* CreateNode() override { return new ItemNode; }
};

}  // namespace ZQ::xmltest
