#pragma once
// A tag-per-line XML file (QVXMLFile.h) shown as a tree: folders are items without data, nodes are items whose
// data is their XMLNode. The tree loads the attached file and saves itself back into it.
//
// Load reads the whole file before it touches the tree: a file that cannot be read (a format error such as a
// tag holding a NUL byte, nesting deeper than kMaxLevels, a node that ends early or whose component its node
// refuses) answers false and leaves the tree as it was, with GetLoadError telling the message and the line. The
// line is the file's own line number, counted from 1 with the XML declaration as line 1, so it points an editor
// at the line at fault.
//
// Nodes: after a load the host owns the nodes the tree holds (the tree never deletes them), also those
// OnAddNode saw and refused. A node the file's CreateNode made that OnAddNode never saw is not the host's:
// QVXMLFile::ReadNode deletes a node it does not hand out (refused, cut off, or read when a format error was
// thrown), and a failed Load deletes the nodes it had read. A host that counts every node CreateNode made
// therefore frees only those that OnAddNode was handed after a load that succeeded.
//
// Save writes the file whole or not at all: it creates a file that does not exist, replaces an existing one
// only once the new text is complete, and refuses (false, the file untouched) a tree that the format cannot
// hold: a folder name with "<", ">", a line break, a leading "/" or the node tag's name, or a node whose text
// is not one tag per line, such as a value holding "<" or a line break (the format has no escaping).
#include "generation/Generation.h"

#include <vector>

#include "dialogs/files/QVTreeCtrl.h"
#include "dialogs/files/QVXMLFile.h"

namespace ZQ {

class AFX_EXT_CLASS XMLTree : public QVTreeCtrl {
public:
    // The deepest nesting of folders and nodes a file may have.
    static constexpr int kMaxLevels = 20;
    // Where Load refuses a file: nesting too deep, a node that cannot be read.
    static constexpr const char* kAtLevel = "XMLTree::Load() @0";
    static constexpr const char* kAtNode = "XMLTree::Load() @1";

    // The file is the host's; the tree reads and writes it but never deletes it.
    void AttachFile(QVXMLFile* pFile) { m_pFile = pFile; }
    // The image-list indexes of node items (bNode) or folder items.
    void SetImgId(bool bNode, unsigned int nImage, unsigned int nSelImage);
    // The pair for what the file read last: a folder or a node.
    void GetImgId(unsigned int& nImage, unsigned int& nSelImage);

    bool Load();
    bool Save();
    // The message and the file's line number (the declaration is line 1) of the error that made the last Load
    // fail; false when it did not fail.
    bool GetLoadError(CString& strMessage, int& nLine) const;

    // Writes the item and its sub-tree to the open file: a node's text, or a folder's opening tag, its children
    // one level deeper and its closing tag (null: the root, whose text is empty). eIterStop without a file.
    EIterResult WriteSubTree(HTREEITEM hItem, int nLevel);
    // The item's node; null for a folder or null.
    XMLNode* GetNode(HTREEITEM hItem);
    // Whether the item carries no node (true for null).
    bool IsFolder(HTREEITEM hItem);
    // The item's text and, for a node, its name.
    BOOL SetItemText(HTREEITEM hItem, const char* pszText);
    // The selected node's TransferData towards this one (bToTree: from pNode into the selected node).
    bool TransferSelectedNode(bool bToTree, XMLNode* pNode);
    // Whether a node read from the file becomes an item; the file's answer, false without a file.
    virtual bool OnAddNode(XMLNode* pNode);

private:
    struct Entry;
    // The file read whole into entries; throws QVTxtFileExcept* for a file it refuses.
    void ReadEntries(std::vector<Entry>& aEntries);
    // The text the tree would save, checked line by line; false for what the format cannot hold.
    bool CanSave(HTREEITEM hItem);

    unsigned int m_nFolderImage = 0;
    unsigned int m_nFolderSelImage = 0;
    unsigned int m_nNodeImage = 0;
    unsigned int m_nNodeSelImage = 0;
    QVXMLFile* m_pFile = nullptr;
    CString m_strLoadError;
    int m_nLoadErrorLine = QVTxtFileExcept::kNoLine;
};

}  // namespace ZQ
