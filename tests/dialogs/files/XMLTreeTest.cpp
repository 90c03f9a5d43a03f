/*
 * Loads and saves an XMLTree through an ItemFile in a temporary folder and checks the tree's
 * shape, the saved bytes and the refusals. The fixture attaches one file object to the tree in
 * SetUp; afterwards UseFile changes only the path behind it, so the next Load or Save works on
 * that path. Shape turns the tree into comparable text, and Bytes reads back what is on disk.
 * Loaded nodes are reachable only through the tree's items, so FreeNodes has to gather them while
 * those items and the window still exist.
 */
#include "generation/Generation.h"

#include "dialogs/files/XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/wnd/WndApi.h"
#include "tests/dialogs/files/XmlTestSupport.h"
#include "tests/platform/win/WinTestSupport.h"
#include "tests/support/Fixtures.h"

namespace ZQ {
namespace {

using xmltest::ItemFile;
using xmltest::ItemNode;

constexpr const char* kDeclaration = "<?xml version=\"1.0\"?>\r\n";

// A tree on a file of the item kind; the tree's nodes are the test's (the tree never deletes them).
class XMLTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        ASSERT_TRUE(m_tree.Create(WS_VISIBLE, CRect(0, 0, 200, 200), &m_host, 1));
        m_tree.AttachFile(&m_file);
    }
    void TearDown() override
    {
        // Must come before the windows go: Collect finds the nodes by asking the tree control for
        // its items.
        FreeNodes();
        platform::DestroyAllWindows();
    }
    void FreeNodes()
    {
        m_tree.DoForAll(0);  // the items stay; the nodes are collected from them
        Collect(TVI_ROOT);
        // Items hold raw node pointers, so they go before the nodes are deleted.
        m_tree.DeleteAllItems();
        m_nodes.clear();
    }
    void Collect(HTREEITEM hItem)
    {
        // Takes ownership of the nodes below hItem, at whatever depth. GetNode gives null for a
        // folder, which is then only descended into. A node already in m_nodes must not be met
        // here, or two unique_ptrs would delete it.
        for (HTREEITEM h = m_tree.GetChildItem(hItem); h; h = m_tree.GetNextSiblingItem(h)) {
            if (XMLNode* pNode = m_tree.GetNode(h))
                m_nodes.emplace_back(pNode);
            Collect(h);
        }
    }
    // Points the file at a name in the folder, with these bytes unless null.
    void UseFile(const std::string& name, const char* pszBytes)
    {
        // Null leaves the disk alone, for a file written by other means or one that Save is to
        // create. The bytes pass as a C string and so end at the first NUL.
        if (pszBytes)
            m_folder.Write(name, pszBytes);
        m_file.SetFileName(m_folder.System(name).c_str());
    }
    // "path" for folders, "path=size" for nodes, depth first.
    std::vector<std::string> Shape(HTREEITEM hItem = TVI_ROOT)
    {
        std::vector<std::string> shape;
        for (HTREEITEM h = m_tree.GetChildItem(hItem); h; h = m_tree.GetNextSiblingItem(h)) {
            std::string line = m_tree.GetItemPath(h).GetString();
            if (auto* pNode = static_cast<ItemNode*>(m_tree.GetNode(h)))
                line += "=" + std::to_string(pNode->m_nSize);
            shape.push_back(line);
            for (const std::string& below : Shape(h))
                shape.push_back(below);
        }
        return shape;
    }
    std::string Bytes(const std::string& name) { return ZQ::test::ReadFileBytes(m_folder.Host(name)); }

    wintest::TempFolder m_folder;
    // Declared before m_tree and so destroyed after it, because the tree is given this object's
    // address.
    ItemFile m_file{CString()};
    CWnd m_host;
    XMLTree m_tree;
    std::vector<std::unique_ptr<XMLNode>> m_nodes;
};

const std::vector<std::string> kFixtureShape = {"A", "A\\B", "A\\B\\first=5", "A\\second=7"};

class XMLTreeFixtures : public XMLTreeTest, public testing::WithParamInterface<const char*> {};

TEST_P(XMLTreeFixtures, LoadSaveLoadKeepsTheTreeAndWritesTheFormatsBytes)
{
    const std::string original = ZQ::test::ReadFixture(std::string("dialogs/") + GetParam());
    ASSERT_FALSE(original.empty());
    UseFile("in.xml", original.c_str());
    ASSERT_TRUE(m_tree.Load());
    EXPECT_EQ(Shape(), kFixtureShape);
    EXPECT_TRUE(m_tree.IsFolder(m_tree.GetRootItem()));
    EXPECT_TRUE(m_tree.IsFolder(nullptr));

    UseFile("out.xml", nullptr);  // a file that does not exist yet: Save makes it
    ASSERT_TRUE(m_tree.Save());
    EXPECT_EQ(Bytes("out.xml"), ZQ::test::ReadFixture("dialogs/tree.xml"));  // CR LF, whatever was read
    // Frees the first load's nodes while items still lead to them, and makes the next shape come
    // from the saved file alone.
    FreeNodes();
    ASSERT_TRUE(m_tree.Load());
    EXPECT_EQ(Shape(), kFixtureShape);
    ASSERT_TRUE(m_tree.Save());  // over the file it read
    EXPECT_EQ(Bytes("out.xml"), ZQ::test::ReadFixture("dialogs/tree.xml"));
}

// Test names allow only letters, digits and underscores, so the file names cannot serve as they
// are.
INSTANTIATE_TEST_SUITE_P(Endings, XMLTreeFixtures, testing::Values("tree.xml", "tree-lf.xml"),
                         [](const auto& info) { return std::string(info.param).find("lf") != std::string::npos ? "LF" : "CRLF"; });

std::string Nested(int nDepth)
{
    std::string text = kDeclaration;
    for (int i = 1; i <= nDepth; ++i)
        text += std::string(static_cast<std::size_t>(i), '\t') + "<F" + std::to_string(i) + ">\r\n";
    for (int i = nDepth; i >= 1; --i)
        text += std::string(static_cast<std::size_t>(i), '\t') + "</F" + std::to_string(i) + ">\r\n";
    return text;
}

struct BadFile {
    const char* pszName;
    std::string bytes;
    const char* pszMessage;  // null: the file cannot even be opened
    // Counted from 1 with the declaration included; not compared when pszMessage is null.
    int nLine;
};

class XMLTreeBadFiles : public XMLTreeTest, public testing::WithParamInterface<BadFile> {};

TEST_P(XMLTreeBadFiles, AreRefusedWithTheirLineAndTheTreeStaysAsItWas)
{
    // A good tree comes first, so that a failed Load has something it could damage.
    UseFile("good.xml", ZQ::test::ReadFixture("dialogs/tree.xml").c_str());
    ASSERT_TRUE(m_tree.Load());
    m_folder.Write("bad.xml", GetParam().bytes);  // bytes and all, a NUL among them
    UseFile("bad.xml", nullptr);
    EXPECT_FALSE(m_tree.Load());
    EXPECT_EQ(Shape(), kFixtureShape);
    CString strMessage;
    int nLine = 0;
    if (GetParam().pszMessage) {
        ASSERT_TRUE(m_tree.GetLoadError(strMessage, nLine));
        EXPECT_STREQ(strMessage.GetString(), GetParam().pszMessage);
        EXPECT_EQ(nLine, GetParam().nLine);
    } else {
        // The file never opened, so there is no message or line to report.
        EXPECT_FALSE(m_tree.GetLoadError(strMessage, nLine));
    }
}

// For a node cut off or refused, GetNext only returns false, yet Load has to supply a message and
// line. In TruncatedInsideANode the last line read is 3: declaration, item, name. The NULs are
// added as single characters because a literal turned into a string would end at them.
INSTANTIATE_TEST_SUITE_P(
    Table, XMLTreeBadFiles,
    testing::Values(
        BadFile{"NestedDeeperThanTwenty", Nested(21), "Invalid format", 22},
        BadFile{"LineEndingInBracket", std::string(kDeclaration) + "\t<A>\r\n\t<\r\n", "Invalid format", 3},
        BadFile{"TagWithoutItsEnd", std::string(kDeclaration) + "\t<A\r\n", "Missing closing tag", 2},
        BadFile{"TruncatedInsideANode", std::string(kDeclaration) + "\t<item>\r\n\t<name>x</name>\r\n",
                "Invalid format", 3},
        BadFile{"RefusedComponent", std::string(kDeclaration) + "\t<item>\r\n\t<colour>red</colour>\r\n\t</item>\r\n",
                "Invalid format", 3},
        // A name holding a NUL would be cut at it in the tree and saved shorter.
        BadFile{"NulInAFolderName", std::string(kDeclaration) + "\t<A" + '\0' + "x>\r\n\t</A" + '\0' + "x>\r\n",
                "Invalid format", 2},
        BadFile{"NulInANodeComponent",
                std::string(kDeclaration) + "\t<A>\r\n\t\t<item>\r\n\t\t<na" + '\0' + "me>x</na" + '\0' +
                    "me>\r\n\t\t</item>\r\n\t</A>\r\n",
                "Invalid format", 4},
        BadFile{"Empty", "", nullptr, 0}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(XMLTreeTest, TwentyLevelsLoadAndUnbalancedOrMissingEndsGiveAWholeTree)
{
    UseFile("deep.xml", Nested(20).c_str());
    ASSERT_TRUE(m_tree.Load());
    EXPECT_EQ(Shape().size(), 20U);
    EXPECT_EQ(Shape().back(), "F1\\F2\\F3\\F4\\F5\\F6\\F7\\F8\\F9\\F10\\F11\\F12\\F13\\F14\\F15\\F16\\F17\\F18\\F19\\F20");
    // Closing tags never opened and folders never closed: the reader takes the tree as it stands, level 1 at
    // the top.
    UseFile("odd.xml", (std::string(kDeclaration) + "\t</X>\r\n\t<A>\r\n\t\t<B>\r\n\t\t<C>\r\n").c_str());
    // The stray closing tag costs one level: A and B both land at the top although B was written
    // inside A, and C falls under B.
    ASSERT_TRUE(m_tree.Load());
    EXPECT_EQ(Shape(), (std::vector<std::string>{"A", "B", "B\\C"}));
    m_file.SetFileName("");
    EXPECT_FALSE(m_tree.Load());
    XMLTree detached;
    EXPECT_FALSE(detached.Load());
    EXPECT_FALSE(detached.Save());
}

struct Unsavable {
    const char* pszName;
    const char* pszFolder;  // a folder's name, or null
    const char* pszValue;   // a node's name, or null
};

class XMLTreeUnsavable : public XMLTreeTest, public testing::WithParamInterface<Unsavable> {};

// Values and names are written without escaping, one tag to a line, so these would not read back
// as they were. The refusal has to leave the existing file as it is, not emptied or half written.
TEST_P(XMLTreeUnsavable, IsRefusedAndTheFileKeepsItsBytes)
{
    const std::string original = ZQ::test::ReadFixture("dialogs/tree.xml");
    UseFile("keep.xml", original.c_str());
    const HTREEITEM hFolder = m_tree.InsertItem(GetParam().pszFolder ? GetParam().pszFolder : "Folder");
    if (GetParam().pszValue) {
        m_nodes.push_back(std::make_unique<ItemNode>(GetParam().pszValue, 1));
        const HTREEITEM hNode = m_tree.InsertItem("node", hFolder);
        // The item data is what makes an item a node; the folder item above has none.
        m_tree.SetItemData(hNode, reinterpret_cast<DWORD_PTR>(m_nodes.back().get()));
    }
    EXPECT_FALSE(m_tree.Save());
    EXPECT_EQ(Bytes("keep.xml"), original);
    // The node is already owned by m_nodes. Were its item still there in TearDown, Collect would
    // take it a second time and it would be deleted twice.
    m_tree.DeleteAllItems();
}

// "Item" is refused because tag names compare without regard to case and the file's node tag is
// "item", so the folder would load as a node.
INSTANTIATE_TEST_SUITE_P(
    Table, XMLTreeUnsavable,
    testing::Values(Unsavable{"ValueWithABracket", nullptr, "a<b"},
                    Unsavable{"ValueWithALineFeed", nullptr, "two\nlines"},
                    Unsavable{"ValueWithACarriageReturn", nullptr, "two\rlines"},
                    Unsavable{"FolderWithABracket", "a>b", nullptr},
                    Unsavable{"FolderWithALineFeed", "a\nb", nullptr},
                    Unsavable{"FolderReadAsAClosingTag", "/A", nullptr},
                    Unsavable{"FolderReadAsANode", "Item", nullptr}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(XMLTreeTest, SaveIntoAMissingFolderFailsAndLeavesNothing)
{
    m_tree.InsertItem("A");
    m_file.SetFileName((m_folder.System("no-such-folder") + "/x.xml").c_str());
    EXPECT_FALSE(m_tree.Save());
    // The same tree then saves to a usable path, so the failed attempt did not harm it.
    UseFile("made.xml", nullptr);
    ASSERT_TRUE(m_tree.Save());
    EXPECT_EQ(Bytes("made.xml"), std::string(kDeclaration) + "\t<A>\r\n\t</A>\r\n");
    m_tree.DeleteAllItems();
}

TEST_F(XMLTreeTest, ItemTextsNameTheirNodesAndTheSelectedNodeTransfers)
{
    UseFile("in.xml", ZQ::test::ReadFixture("dialogs/tree.xml").c_str());
    ASSERT_TRUE(m_tree.Load());
    CString strPath("A\\second");
    const HTREEITEM hSecond = m_tree.GetItemHandle(strPath);
    ASSERT_NE(hSecond, nullptr);
    EXPECT_TRUE(m_tree.SetItemText(hSecond, "renamed"));
    // Renaming the item has to reach the node as well, since Save writes the node's own name.
    EXPECT_STREQ(static_cast<ItemNode*>(m_tree.GetNode(hSecond))->m_strName.GetString(), "renamed");
    EXPECT_FALSE(m_tree.SetItemText(reinterpret_cast<HTREEITEM>(99999), "x"));
    ItemNode other("other", 3);
    EXPECT_FALSE(m_tree.TransferSelectedNode(true, &other));  // nothing selected
    m_tree.SelectItem(hSecond);
    EXPECT_FALSE(m_tree.TransferSelectedNode(true, nullptr));
    EXPECT_FALSE(m_tree.TransferSelectedNode(true, &other));  // the base node transfers nothing
    // The 9s belong to neither image pair set below, so outputs left unwritten would show.
    unsigned int nImage = 9, nSel = 9;
    m_tree.SetImgId(false, 1, 2);
    m_tree.SetImgId(true, 3, 4);
    m_tree.GetImgId(nImage, nSel);  // the file last read a folder's closing tag
    EXPECT_EQ(nImage, 1U);
    EXPECT_EQ(nSel, 2U);
}

TEST_F(XMLTreeTest, AHundredThousandNodesLoadAndSaveWhole)
{
    constexpr int kNodes = 100000;
    std::string text = kDeclaration;
    text += "\t<All>\r\n";
    // Laid out exactly as GetStoreString writes a node at level 2, with the same two tabs before
    // the item tags and the components, so that the input can serve as the expected output.
    for (int i = 0; i < kNodes; ++i)
        text += "\t\t<item>\r\n\t\t<name>n" + std::to_string(i) + "</name>\r\n\t\t<size>" + std::to_string(i) +
                "</size>\r\n\t\t</item>\r\n";
    text += "\t</All>\r\n";
    UseFile("huge.xml", text.c_str());
    ASSERT_TRUE(m_tree.Load());
    // The nodes and the one folder around them.
    EXPECT_EQ(m_tree.GetCount(), static_cast<UINT>(kNodes + 1));
    UseFile("huge-out.xml", nullptr);
    ASSERT_TRUE(m_tree.Save());
    EXPECT_EQ(Bytes("huge-out.xml"), text);
}

}  // namespace
}  // namespace ZQ
