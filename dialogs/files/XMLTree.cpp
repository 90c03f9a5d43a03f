#include "generation/Generation.h"

#include "dialogs/files/XMLTree.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "dialogs/files/FileFailSafe.h"
#include "dialogs/files/Path.h"
#include "platform/win/FileApi.h"

namespace ZQ {

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\"?>\n";
// The prefix of the file Save writes before it puts it in place.
constexpr const char* kTempPrefix = "xml";
constexpr char kClosingMark = '/';

// Whether the text holds one of the characters (a NUL byte among them, which writing would cut the text at).
bool HoldsAny(const CString& strText, std::string_view chars)
{
    const std::string_view text(strText.GetString(), static_cast<std::size_t>(strText.GetLength()));
    return text.find_first_of(chars) != std::string_view::npos;
}

constexpr std::string_view kNotInTag("<>\r\n\0", 5);
constexpr std::string_view kNotInValue("<\r\n\0", 4);

// What a name may not hold to stand between "<" and ">" on a line of its own.
bool IsTagSafe(const CString& strName)
{
    return !HoldsAny(strName, kNotInTag);
}

// One line of a node's text without its tabs: "<tag>" or "<name>value</name>", as the reader takes it back.
bool IsTagLine(const CString& strLine, CString& strTag)
{
    if (strLine.GetLength() < 2 || strLine[0] != '<')
        return false;
    const int nOpenEnd = strLine.Find('>');
    if (nOpenEnd < 0)
        return false;
    strTag = strLine.Mid(1, nOpenEnd - 1);
    if (!IsTagSafe(strTag))
        return false;
    if (nOpenEnd == strLine.GetLength() - 1)
        return true;
    const int nClosing = strLine.Find('<', nOpenEnd + 1);
    const CString strValue = strLine.Mid(nOpenEnd + 1, nClosing < 0 ? -1 : nClosing - nOpenEnd - 1);
    return nClosing >= 0 && !HoldsAny(strValue, kNotInValue) && !strTag.IsEmpty() && strTag[0] != kClosingMark &&
           strLine.Mid(nClosing) == CString("</") + strTag + ">";
}

}  // namespace

struct XMLTree::Entry {
    int nLevel;
    bool bFolder;
    CString strText;
    std::unique_ptr<XMLNode> pNode;
};

void XMLTree::SetImgId(bool bNode, unsigned int nImage, unsigned int nSelImage)
{
    (bNode ? m_nNodeImage : m_nFolderImage) = nImage;
    (bNode ? m_nNodeSelImage : m_nFolderSelImage) = nSelImage;
}

void XMLTree::GetImgId(unsigned int& nImage, unsigned int& nSelImage)
{
    const bool bFolder = !m_pFile || m_pFile->IsFolder();
    nImage = bFolder ? m_nFolderImage : m_nNodeImage;
    nSelImage = bFolder ? m_nFolderSelImage : m_nNodeSelImage;
}

bool XMLTree::GetLoadError(CString& strMessage, int& nLine) const
{
    if (m_strLoadError.IsEmpty())
        return false;
    strMessage = m_strLoadError;
    nLine = m_nLoadErrorLine;
    return true;
}

void XMLTree::ReadEntries(std::vector<Entry>& aEntries)
{
    while (true) {
        XMLNode* pRead = nullptr;
        if (!m_pFile->GetNext(pRead, false)) {
            // The end of the file is the end only outside a node: inside one, a node could not be read.
            if (!m_pFile->IsFolder())
                throw new QVTxtFileExcept(QVXMLFile::kInvalidFormat, kAtNode, m_pFile->GetLineCount());
            return;
        }
        std::unique_ptr<XMLNode> pNode(pRead);
        if (m_pFile->GetLevel() > kMaxLevels) {
            // Reading past a tag that ends its line reads the next line: the tag stood on the line before.
            const int nLine = m_pFile->GetLineCount() - (m_pFile->GetCol() == 0 ? 1 : 0);
            throw new QVTxtFileExcept(QVXMLFile::kInvalidFormat, kAtLevel, nLine);
        }
        CString strText;
        if (pNode)
            strText = pNode->GetName();
        else
            m_pFile->GetCurNodeName(strText);
        aEntries.push_back(Entry{m_pFile->GetLevel(), !pNode, strText, std::move(pNode)});
    }
}

bool XMLTree::Load()
{
    m_strLoadError.Empty();
    m_nLoadErrorLine = QVTxtFileExcept::kNoLine;
    if (!m_pFile)
        return false;
    std::vector<Entry> aEntries;
    try {
        m_pFile->Abort();
        m_pFile->Construct();
        if (!m_pFile->Open(true))
            return false;
        ReadEntries(aEntries);
        m_pFile->Close();
    } catch (QVTxtFileExcept* pError) {
        m_strLoadError = pError->m_strMessage;
        m_nLoadErrorLine = pError->m_nLine;
        pError->Delete();
        m_pFile->Abort();
        return false;
    } catch (CException* pError) {
        char szMessage[256] = {};
        pError->GetErrorMessage(szMessage, sizeof szMessage);
        m_strLoadError = szMessage;
        pError->Delete();
        m_pFile->Abort();
        return false;
    } catch (...) {
        m_pFile->Abort();  // no memory for the file's tree: the tree stays as it was
        return false;
    }

    DeleteAllItems();
    HTREEITEM aParents[kMaxLevels + 1];
    std::fill(std::begin(aParents), std::end(aParents), TVI_ROOT);
    HTREEITEM hParent = TVI_ROOT;
    HTREEITEM hLast = TVI_ROOT;
    int nPrevLevel = 0;
    for (Entry& entry : aEntries) {
        if (entry.nLevel != nPrevLevel) {
            // Level 1 is the top whatever closing tags without an opening one went before, so that no item
            // lies deeper than its level and every loaded tree saves to a file that loads.
            if (entry.nLevel > nPrevLevel && entry.nLevel >= 2)
                aParents[entry.nLevel] = hLast;
            hParent = entry.nLevel >= 1 ? aParents[entry.nLevel] : TVI_ROOT;
            nPrevLevel = entry.nLevel;
        }
        // From here the host owns the node, whether the tree shows it or not.
        XMLNode* pNode = entry.pNode.release();
        if (pNode && !OnAddNode(pNode))
            continue;
        TVINSERTSTRUCT insert{};
        insert.hParent = hParent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        insert.item.pszText = const_cast<char*>(entry.strText.GetString());
        insert.item.iImage = static_cast<int>(entry.bFolder ? m_nFolderImage : m_nNodeImage);
        insert.item.iSelectedImage = static_cast<int>(entry.bFolder ? m_nFolderSelImage : m_nNodeSelImage);
        insert.item.lParam = reinterpret_cast<LPARAM>(pNode);
        if (const HTREEITEM hItem = InsertItem(&insert))
            hLast = hItem;
    }
    return true;
}

bool XMLTree::CanSave(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem ? hItem : TVI_ROOT); hChild; hChild = GetNextSiblingItem(hChild)) {
        if (XMLNode* pNode = GetNode(hChild)) {
            const CString strText = pNode->GetStoreString(1);
            // The node's tag first, its closing tag last, one tag per line between, never the node's own.
            std::vector<CString> aTags;
            int nStart = 0;
            while (nStart < strText.GetLength()) {
                const int nEnd = strText.Find('\n', nStart);
                if (nEnd < 0)
                    return false;
                CString strLine = strText.Mid(nStart, nEnd - nStart);
                strLine.TrimLeft('\t');
                CString strTag;
                if (!IsTagLine(strLine, strTag))
                    return false;
                aTags.push_back(strTag);
                nStart = nEnd + 1;
            }
            if (aTags.size() < 2 || aTags.front()[0] == kClosingMark || !m_pFile->IsNodeTag(aTags.front()) ||
                aTags.back()[0] != kClosingMark || !m_pFile->IsNodeTag(aTags.back()))
                return false;
            for (std::size_t i = 1; i + 1 < aTags.size(); ++i)
                if (m_pFile->IsNodeTag(aTags[i]))
                    return false;
            continue;
        }
        const CString strName = GetItemText(hChild);
        if (!IsTagSafe(strName) || (!strName.IsEmpty() && strName[0] == kClosingMark) || m_pFile->IsNodeTag(strName) ||
            !CanSave(hChild))
            return false;
    }
    return true;
}

bool XMLTree::Save()
{
    if (!m_pFile || m_pFile->GetFileName().IsEmpty() || !CanSave(nullptr))
        return false;
    CString strTarget = m_pFile->GetFileName();
    CString strFolder = Path::SplitGetPath(strTarget);
    if (strFolder.IsEmpty())
        strFolder = ".";
    char szTemp[MAX_PATH] = {};
    if (!::GetTempFileNameA(strFolder, kTempPrefix, 0, szTemp))
        return false;
    m_pFile->Abort();
    const bool bWritten = FailSafe(
        [&] {
            if (!m_pFile->Open(szTemp, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
                return false;
            m_pFile->Construct();
            m_pFile->WriteString(kDeclaration);
            for (HTREEITEM hItem = GetRootItem(); hItem; hItem = GetNextSiblingItem(hItem))
                if (WriteSubTree(hItem, 1) == eIterStop)
                    return false;
            m_pFile->Close();
            return true;
        },
        false);
    if (!bWritten) {
        m_pFile->Abort();
        ::DeleteFileA(szTemp);
        return false;
    }
    if (!::MoveFileExA(szTemp, strTarget, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileA(szTemp);
        return false;
    }
    return true;
}

EIterResult XMLTree::WriteSubTree(HTREEITEM hItem, int nLevel)
{
    if (!m_pFile)
        return eIterStop;
    if (XMLNode* pNode = GetNode(hItem))
        return m_pFile->WriteNode(pNode, nLevel) ? eIterGoOn : eIterStop;
    CString strName = hItem ? GetItemText(hItem) : CString();
    if (!m_pFile->WriteTag(strName, true, nLevel))
        return eIterStop;
    HTREEITEM hChild = GetChildItem(hItem ? hItem : TVI_ROOT);
    while (hChild) {
        const HTREEITEM hNext = GetNextSiblingItem(hChild);
        if (WriteSubTree(hChild, nLevel + 1) == eIterStop)
            return eIterStop;
        hChild = hNext;
    }
    return m_pFile->WriteTag(strName, false, nLevel) ? eIterGoOn : eIterStop;
}

XMLNode* XMLTree::GetNode(HTREEITEM hItem)
{
    return hItem && hItem != TVI_ROOT ? reinterpret_cast<XMLNode*>(GetItemData(hItem)) : nullptr;
}

bool XMLTree::IsFolder(HTREEITEM hItem)
{
    return GetNode(hItem) == nullptr;
}

BOOL XMLTree::SetItemText(HTREEITEM hItem, const char* pszText)
{
    if (!CTreeCtrl::SetItemText(hItem, pszText))
        return FALSE;
    if (XMLNode* pNode = GetNode(hItem))
        pNode->SetName(pszText);
    return TRUE;
}

bool XMLTree::TransferSelectedNode(bool bToTree, XMLNode* pNode)
{
    XMLNode* pSelected = GetNode(GetSelectedItem());
    if (!pNode || !pSelected)
        return false;
    return pSelected->TransferData(!bToTree, pNode);
}

bool XMLTree::OnAddNode(XMLNode* pNode)
{
    return m_pFile && m_pFile->OnAddNode(pNode);
}

}  // namespace ZQ
