#pragma once
// A tag-per-line XML file: a tree of named folders whose leaves are nodes, each tag on a line of its own,
// indented by one tab per level, lines ended by CR LF. The first line (the XML declaration) is not parsed.
//
//     <?xml version="1.0"?>
//     \t<Folder>
//     \t\t<node>                      (the file kind's node tag)
//     \t\t<name>value</name>          (one line per component)
//     \t\t</node>
//     \t</Folder>
//
// Text before a "<" is ignored; names and values are not escaped, so a value cannot hold "<", an "&" is a
// character like any other (the dialect has no entities: "&amp;" reads as those five characters), and a tag
// holding a NUL byte is a format error. Tag names compare without regard to case. A derived class names its
// node tag (lower case) and creates its nodes.
// Format errors are thrown as QVTxtFileExcept* (the catcher deletes it); everything else reports by result.
#include "generation/Generation.h"

#include "dialogs/files/QVTxtFile.h"
#include "dialogs/files/QVTxtFileExcept.h"
#include "dialogs/files/XMLNode.h"
#include "siblings/wqcore32/EIterResult.h"

namespace ZQ {

class AFX_EXT_CLASS QVXMLFile : public QVTxtFile {
public:
    static constexpr const char* kInvalidFormat = "Invalid format";
    static constexpr const char* kMissingClosingTag = "Missing closing tag";
    // Where GetNextTag finds a "<" that ends its line, a tag without its ">", and a tag holding a NUL byte.
    static constexpr const char* kAtOpeningBracket = "QVXMLFile::GetNextTag() @0";
    static constexpr const char* kAtClosingBracket = "QVXMLFile::GetNextTag() @1";
    static constexpr const char* kAtNulInTag = "QVXMLFile::GetNextTag() @2";

    QVXMLFile() = default;
    explicit QVXMLFile(CString strFileName) : QVTxtFile(strFileName) {}

    using QVTxtFile::Open;
    // Open2, then the declaration line is read and passed over; false (the file closed) when either fails.
    bool Open(bool bReadOnly);
    // The line state of QVTxtFile started over, level 0, outside any node.
    void Construct();

    // The next folder (the current node name is its tag) or node (created by CreateNode; the caller owns
    // it). bSkipFolders passes over folders with everything in them and answers nodes only. False at the end
    // of the file or when a node cannot be read.
    bool GetNext(XMLNode*& pNode, bool bSkipFolders);
    // Reads the components of a node whose opening tag has been read, up to its closing tag (left unread).
    // Null when a component is refused or the file ends inside the node. The caller owns the node it is handed;
    // a node that CreateNode made and ReadNode does not hand out (refused, cut off, or a format error thrown
    // while reading it) is deleted by ReadNode, so a host must not free it too.
    XMLNode* ReadNode();
    // One step of ReadNode: eIterStop at the end of the data or for a refused component, eIterComplete at
    // the node's closing tag, eIterGoOn after a component or another closing tag.
    EIterResult ReadNodeComponent(XMLNode* pNode);
    // With the column on a component's "<": its value, up to the closing tag on the same line (read past).
    // A line that ends behind the opening tag gives an empty value and reading goes on with the next line.
    bool ReadTagContents(CString strTag, CString& strValue);
    // The next tag from the column on (the text between "<" and ">", which must be on one line); *pLen its
    // length with the brackets. The column moves behind it (bAdvance) or onto its "<". Answers the index of
    // "<", or -1 when no tag follows.
    int GetNextTag(CString& strTag, bool bAdvance, int* pLen);
    // GetNextTag with the tag lower-cased.
    int GetNextTagLower(CString& strTag, bool bAdvance, int* pLen);
    // The next tag named pszName: its closing tag (a nested folder of the same name is passed over whole),
    // or any tag of that name (bAnyTag). With bAdvance the match is read past, else the column stays on its
    // "<". Answers the index of "<", or -1.
    int FindNextTag(const char* pszName, bool bAnyTag, bool bAdvance);
    // Moves the column by n; true while it stays inside the current line or the next line can be read.
    bool Move(int n);

    int GetLevel() const { return m_nLevel; }
    void GetCurNodeName(CString& strName) const { strName = m_strCurNodeName; }
    bool IsFolder() const { return m_bFolder; }
    bool IsNodeTag(CString strName) const;
    // 0 when the names are equal without regard to case or a leading "/".
    static int CompareTagNames(CString& strA, CString& strB);

    // Level tabs, "<", the name, ">" and a line feed.
    static CString ConstrTag(const char* pszName, int nLevel);
    // Level tabs, "<name>", the value, "</name>" and a line feed.
    static CString ConstrTag(const char* pszName, CString& strValue, int nLevel);
    // The opening or closing tag of the name; false when it cannot be written.
    bool WriteTag(CString& strName, bool bOpening, int nLevel);
    // The node's text at the level; false for a null node or when it cannot be written.
    bool WriteNode(XMLNode* pNode, int nLevel);

    virtual bool OnAddNode(XMLNode* pNode);
    // A new node of the file kind; the caller owns it (ReadNode: see there).
    virtual XMLNode* CreateNode() = 0;

protected:
    int m_nLevel = 0;
    CString m_strNodeTag;  // set by the derived class, lower case
    CString m_strCurNodeName;
    bool m_bFolder = true;
};

}  // namespace ZQ
