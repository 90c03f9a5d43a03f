/*
 * Reads and writes tagged text on top of QVTxtFile's current line and column. GetNextTag is the
 * scan that the other readers share; GetNext uses it to step through folders and nodes, and hands
 * a node to ReadNode, which calls ReadNodeComponent until the node's closing tag. Broken tags are
 * thrown as QVTxtFileExcept, while the end of the file and refused components come back as
 * results. For writing, ConstrTag builds the text of a tag and WriteTag passes it to WriteString.
 */
#include "generation/Generation.h"

#include "dialogs/files/QVXMLFile.h"

#include <memory>
#include <string_view>

#include "dialogs/files/FileFailSafe.h"

namespace ZQ {

namespace {
constexpr char kClosingMark = '/';

bool IsClosingTag(const CString& strTag)
{
    return !strTag.IsEmpty() && strTag[0] == kClosingMark;
}

CString Indent(int nLevel)
{
    return nLevel > 0 ? CString('\t', nLevel) : CString();
}
}  // namespace

bool QVXMLFile::Open(bool bReadOnly)
{
    if (!Open2(bReadOnly))
        return false;
    if (!ReadString()) {
        Abort();
        return false;
    }
    // With the column at its end, the first line is passed over and the tag search starts on the
    // second. A file without a line is closed again and refused.
    m_nCol = m_strCurLine.GetLength();
    return true;
}

void QVXMLFile::Construct()
{
    QVTxtFile::Construct();
    m_nLevel = 0;
    m_bFolder = true;
}

int QVXMLFile::GetNextTag(CString& strTag, bool bAdvance, int* pLen)
{
    int nOpen = -1;
    if (FindNext("<", &nOpen, false) < 0)
        return -1;
    // A tag must open and close on one line; neither this check nor the search for '>' looks at
    // the next one.
    if (nOpen == m_strCurLine.GetLength() - 1)
        throw new QVTxtFileExcept(kInvalidFormat, kAtOpeningBracket, m_nLineCount);
    const int nClose = m_strCurLine.Find('>', nOpen + 1);
    if (nClose < 0)
        throw new QVTxtFileExcept(kMissingClosingTag, kAtClosingBracket, m_nLineCount);
    strTag = m_strCurLine.Mid(nOpen + 1, nClose - nOpen - 1);
    // Names travel as C strings (item texts, the tag written back): one holding a NUL would be cut at it.
    if (std::string_view(strTag.GetString(), static_cast<std::size_t>(strTag.GetLength())).find('\0') !=
        std::string_view::npos)
        throw new QVTxtFileExcept(kInvalidFormat, kAtNulInTag, m_nLineCount);
    // The length includes both brackets. In a tab followed by "<name>x", nOpen is 1, nClose 6, the
    // tag "name" and the length 6, so Move lands on the "x".
    const int nLen = nClose - nOpen + 1;
    if (pLen)
        *pLen = nLen;
    m_nCol = nOpen;
    // Move may read the next line, and the returned index then belongs to the line before. Its
    // answer is ignored: the last tag of the file is still delivered, and the next call answers
    // -1.
    if (bAdvance)
        Move(nLen);
    return nOpen;
}

int QVXMLFile::GetNextTagLower(CString& strTag, bool bAdvance, int* pLen)
{
    const int nOpen = GetNextTag(strTag, bAdvance, pLen);
    strTag.MakeLower();
    return nOpen;
}

// One leading slash is dropped on either side, so "/Item" equals "item". Callers that care about
// the direction ask IsClosingTag.
int QVXMLFile::CompareTagNames(CString& strA, CString& strB)
{
    const CString strNameA = IsClosingTag(strA) ? strA.Mid(1) : strA;
    const CString strNameB = IsClosingTag(strB) ? strB.Mid(1) : strB;
    return strNameA.CompareNoCase(strNameB);
}

bool QVXMLFile::IsNodeTag(CString strName) const
{
    // CompareTagNames takes non-const references, which a const method cannot give it for a
    // member.
    CString strNodeTag = m_strNodeTag;
    return CompareTagNames(strName, strNodeTag) == 0;
}

bool QVXMLFile::Move(int n)
{
    m_nCol += n;
    if (m_nCol >= 0 && m_nCol < m_strCurLine.GetLength())
        return true;
    // Leaving the line on either side starts the next one at column 0; the surplus is not carried
    // over.
    return ReadString() != 0;
}

bool QVXMLFile::ReadTagContents(CString, CString& strValue)
{
    // The column must still be on the opening tag, which is why ReadNodeComponent fetches the tag
    // without advancing. For "<name>abc</name>" nOpenEnd is 5, nClosing 9, the value "abc", and
    // the column ends at 16, the line's end.
    const int nOpenEnd = m_strCurLine.Find('>', m_nCol);
    if (nOpenEnd < 0)
        return false;
    m_nCol = nOpenEnd + 1;
    // An opening tag alone on its line has an empty value, and reading goes on with the next line.
    if (m_nCol >= m_strCurLine.GetLength()) {
        strValue.Empty();
        ReadString();
        return true;
    }
    const int nClosing = m_strCurLine.Find('<', m_nCol);
    if (nClosing < 0)
        return false;
    strValue = m_strCurLine.Mid(m_nCol, nClosing - m_nCol);
    const int nClosingEnd = m_strCurLine.Find('>', nClosing);
    m_nCol = nClosingEnd < 0 ? m_strCurLine.GetLength() : nClosingEnd + 1;
    return true;
}

EIterResult QVXMLFile::ReadNodeComponent(XMLNode* pNode)
{
    CString strTag;
    int nLen = 0;
    if (GetNextTagLower(strTag, false, &nLen) < 0)
        return eIterStop;
    if (IsClosingTag(strTag)) {
        // The column stays on the node's closing tag, so the next GetNext meets it, lowers the
        // level and sets m_bFolder again. Other closing tags are stepped over.
        if (IsNodeTag(strTag))
            return eIterComplete;
        return Move(nLen) ? eIterGoOn : eIterStop;
    }
    CString strValue;
    if (!ReadTagContents(strTag, strValue) || !pNode || !pNode->ReadComponent(strTag, strValue))
        return eIterStop;
    return eIterGoOn;
}

XMLNode* QVXMLFile::ReadNode()
{
    // Held until complete: a refused component or a format error must not leak the half-read node.
    std::unique_ptr<XMLNode> pNode(CreateNode());
    if (!pNode)
        return nullptr;
    while (true) {
        switch (ReadNodeComponent(pNode.get())) {
        case eIterComplete:
            return pNode.release();
        case eIterStop:
            return nullptr;
        case eIterGoOn:
            break;
        }
    }
}

bool QVXMLFile::GetNext(XMLNode*& pNode, bool bSkipFolders)
{
    CString strTag;
    while (GetNextTag(strTag, true, nullptr) >= 0) {
        if (IsClosingTag(strTag)) {
            --m_nLevel;
            if (IsNodeTag(strTag))
                m_bFolder = true;
            // A closing tag without a name, such as "</>", ends a walk that skips folders.
            if (bSkipFolders && CString(strTag.Mid(1)).Trim().IsEmpty())
                return false;
            continue;
        }
        if (!bSkipFolders)
            ++m_nLevel;
        if (IsNodeTag(strTag)) {
            m_bFolder = false;
            pNode = ReadNode();
            return pNode != nullptr;
        }
        if (!bSkipFolders) {
            m_strCurNodeName = strTag;
            return true;
        }
        // The folder's opening tag is already consumed, so this search ends behind its matching
        // closing tag. Neither of the two changes m_nLevel on this route.
        if (FindNextTag(strTag, false, true) < 0)
            return false;
    }
    return false;
}

int QVXMLFile::FindNextTag(const char* pszName, bool bAnyTag, bool bAdvance)
{
    CString strName(pszName);
    int nDepth = 0;
    CString strTag;
    int nLen = 0;
    int nOpen;
    while ((nOpen = GetNextTagLower(strTag, bAdvance, &nLen)) >= 0) {
        if (CompareTagNames(strTag, strName) == 0) {
            const bool bClosing = IsClosingTag(strTag);
            if (bAnyTag || (bClosing && nDepth == 0))
                return nOpen;
            // Counts nested tags of the same name. After an opening "a" was consumed,
            // "<a></a></a>" takes nDepth to 1 and back to 0, and only the second closing tag is
            // the answer.
            nDepth += bClosing ? -1 : 1;
        }
        // Without bAdvance the column is still on the rejected tag, and the loop would find it
        // forever. A matching tag returns earlier, with the column on it.
        if (!bAdvance && !Move(nLen))
            return -1;
    }
    return -1;
}

CString QVXMLFile::ConstrTag(const char* pszName, int nLevel)
{
    return Indent(nLevel) + "<" + pszName + ">\n";
}

CString QVXMLFile::ConstrTag(const char* pszName, CString& strValue, int nLevel)
{
    // The value is written as given. It must hold no '<' and no line end, since ReadTagContents
    // stops at the first '<' and looks at one line only.
    return Indent(nLevel) + "<" + pszName + ">" + strValue + "</" + pszName + ">\n";
}

bool QVXMLFile::WriteTag(CString& strName, bool bOpening, int nLevel)
{
    const CString strTag = bOpening ? strName : kClosingMark + strName;
    return FailSafe(
        [&] {
            WriteString(ConstrTag(strTag, nLevel));
            return true;
        },
        false);
}

bool QVXMLFile::WriteNode(XMLNode* pNode, int nLevel)
{
    if (!pNode)
        return false;
    return FailSafe(
        [&] {
            WriteString(pNode->GetStoreString(nLevel));
            return true;
        },
        false);
}

bool QVXMLFile::OnAddNode(XMLNode*)
{
    return true;
}

}  // namespace ZQ
