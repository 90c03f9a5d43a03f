#pragma once
// The node kind of the tag-per-line harnesses: a node that keeps every component it is given, in order, and is
// named by its "name" component; and the file kind whose node tag is "node".
#include <string>
#include <utility>
#include <vector>

#include "dialogs/files/QVXMLFile.h"

namespace fuzz {

constexpr const char* kNodeTag = "node";
constexpr const char* kNameComponent = "name";

class RecordNode : public ZQ::XMLNode {
public:
    bool ReadComponent(CString& strName, CString& strValue) override
    {
        m_components.emplace_back(std::string(strName.GetString(), strName.GetLength()),
                                  std::string(strValue.GetString(), strValue.GetLength()));
        return true;
    }
    CString GetName() override
    {
        for (const auto& [name, value] : m_components)
            if (name == kNameComponent)
                return CString(value.c_str());
        return CString();
    }
    // The lines ConstrTag builds, with every byte of the names and values (a NUL byte too, which a C string
    // would cut: the tree then refuses to save what the format cannot hold, rather than losing it).
    CString GetStoreString(int nLevel) override
    {
        CString text = ZQ::QVXMLFile::ConstrTag(kNodeTag, nLevel);
        for (auto& [name, value] : m_components) {
            const CString strName(name.data(), static_cast<int>(name.size()));
            const CString strValue(value.data(), static_cast<int>(value.size()));
            text += CString('\t', nLevel) + "<" + strName + ">" + strValue + "</" + strName + ">\n";
        }
        return text + ZQ::QVXMLFile::ConstrTag((std::string("/") + kNodeTag).c_str(), nLevel);
    }

    std::vector<std::pair<std::string, std::string>> m_components;
};

class RecordFile : public ZQ::QVXMLFile {
public:
    explicit RecordFile(const CString& strFileName = CString()) : QVXMLFile(strFileName) { m_strNodeTag = kNodeTag; }
    ZQ::XMLNode* CreateNode() override { return new RecordNode; }
};

}  // namespace fuzz
