#include "generation/Generation.h"

#include "dialogs/files/QVXMLFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/dialogs/files/XmlTestSupport.h"
#include "tests/platform/win/WinTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

using xmltest::ItemFile;
using xmltest::ItemNode;

constexpr const char* kDeclaration = "<?xml version=\"1.0\"?>\n";

std::string ReadFixture(const std::string& name) { return ZQ::test::ReadFixture("dialogs/" + name); }

class QVXMLFile_Disk : public testing::Test {
protected:
    // An item file on the given bytes, opened read-only (its declaration line passed over).
    ItemFile& OpenWith(const std::string& bytes)
    {
        m_folder.Write("f.xml", bytes);
        m_pFile = std::make_unique<ItemFile>(Sys("f.xml"));
        EXPECT_TRUE(m_pFile->Open(true));
        return *m_pFile;
    }
    CString Sys(const std::string& name) const { return m_folder.System(name).c_str(); }

    // What a walk with GetNext meets: "F<name>@level" for folders, "N<name>=<size>@level" for nodes.
    static std::vector<std::string> Walk(QVXMLFile& file, bool bSkipFolders)
    {
        std::vector<std::string> seen;
        XMLNode* pNode = nullptr;
        while (file.GetNext(pNode, bSkipFolders)) {
            const std::string strLevel = "@" + std::to_string(file.GetLevel());
            if (file.IsFolder()) {
                CString strName;
                file.GetCurNodeName(strName);
                seen.push_back("F" + std::string(strName) + strLevel);
            }
            else {
                const std::unique_ptr<ItemNode> pItem(static_cast<ItemNode*>(pNode));
                seen.push_back("N" + std::string(pItem->m_strName) + "=" + std::to_string(pItem->m_nSize) +
                               strLevel);
            }
            pNode = nullptr;
        }
        return seen;
    }

    wintest::TempFolder m_folder;
    std::unique_ptr<ItemFile> m_pFile;
};

TEST_F(QVXMLFile_Disk, WritesFoldersAndNodesByteForByte)
{
    // As a tree is saved: an existing file is opened for writing, emptied, and written top down.
    m_folder.Write("out.xml", "<?xml version=\"1.0\"?>\r\nstale\r\n");
    ItemFile file(Sys("out.xml"));
    ASSERT_TRUE(file.Open(false));
    ASSERT_TRUE(file.Empty());
    file.WriteString(kDeclaration);
    CString strA("A"), strB("B");
    ItemNode first("first", 5), second("second", 7);
    EXPECT_TRUE(file.WriteTag(strA, true, 1));
    EXPECT_TRUE(file.WriteTag(strB, true, 2));
    EXPECT_TRUE(file.WriteNode(&first, 3));
    EXPECT_TRUE(file.WriteTag(strB, false, 2));
    EXPECT_TRUE(file.WriteNode(&second, 2));
    EXPECT_TRUE(file.WriteTag(strA, false, 1));
    EXPECT_FALSE(file.WriteNode(nullptr, 1));
    file.Close();
    EXPECT_EQ(m_folder.Read("out.xml"), ReadFixture("tree.xml"));
}

TEST_F(QVXMLFile_Disk, OpeningForWritingNeedsAnExistingFileWithALine)
{
    ItemFile missing(Sys("missing.xml"));
    EXPECT_FALSE(missing.Open(false));
    m_folder.Write("empty.xml", "");
    ItemFile empty(Sys("empty.xml"));
    EXPECT_FALSE(empty.Open(false));
    EXPECT_EQ(empty.m_hFile, CFile::hFileNull);  // not left open
    EXPECT_EQ(m_folder.Read("empty.xml"), "");
}

TEST_F(QVXMLFile_Disk, WalkMeetsFoldersAndNodesWithTheirLevels)
{
    ItemFile& file = OpenWith(ReadFixture("tree.xml"));
    EXPECT_EQ(Walk(file, false), (std::vector<std::string>{"FA@1", "FB@2", "Nfirst=5@3", "Nsecond=7@2"}));
    EXPECT_EQ(file.GetLevel(), 0);
}

TEST_F(QVXMLFile_Disk, WalkSkippingFoldersMeetsNodesOnly)
{
    const std::string bytes = "<?xml version=\"1.0\"?>\r\n"
                              "\t<item>\r\n\t<name>top</name>\r\n\t</item>\r\n"
                              "\t<Skip>\r\n\t\t<Skip>\r\n\t\t\t<item>\r\n\t\t\t<name>hidden</name>\r\n\t\t\t</item>\r\n"
                              "\t\t</Skip>\r\n\t\t<item>\r\n\t\t<name>hidden too</name>\r\n\t\t</item>\r\n\t</Skip>\r\n"
                              "\t<item>\r\n\t<name>last</name>\r\n\t<size>2</size>\r\n\t</item>\r\n";
    ItemFile& file = OpenWith(bytes);
    std::vector<std::string> names;
    for (const std::string& seen : Walk(file, true))
        names.push_back(seen.substr(0, seen.find('@')));
    EXPECT_EQ(names, (std::vector<std::string>{"Ntop=0", "Nlast=2"}));
}

TEST_F(QVXMLFile_Disk, ComponentsTakeValuesOrEmptyValues)
{
    // Text around tags is ignored, tag names compare without regard to case, and a component line that ends
    // behind its opening tag gives an empty value.
    ItemFile& file = OpenWith("<?xml version=\"1.0\"?>\r\nnoise <ITEM> more noise\r\n"
                              "<Name>\r\n<SIZE>12</SIZE>\r\n</Item>\r\n");
    XMLNode* pNode = nullptr;
    ASSERT_TRUE(file.GetNext(pNode, false));
    const std::unique_ptr<ItemNode> pItem(static_cast<ItemNode*>(pNode));
    EXPECT_STREQ(pItem->m_strName, "");
    EXPECT_EQ(pItem->m_nSize, 12);
    EXPECT_FALSE(file.IsFolder());
}

// The dialect has no escaping and so no entities: an '&' is a character of the value, "&bogus;" and "&amp;"
// are read as they are written (an XML reader would refuse the first and turn the second into "&").
TEST_F(QVXMLFile_Disk, ValuesAreTakenAsTheyStandWithoutEntities)
{
    ItemFile& file = OpenWith("<?xml version=\"1.0\"?>\r\n<item>\r\n<name>Out&bogus;line &amp; &#0;</name>\r\n"
                              "</item>\r\n");
    EXPECT_EQ(Walk(file, false), (std::vector<std::string>{"NOut&bogus;line &amp; &#0;=0@1"}));
}

TEST_F(QVXMLFile_Disk, RefusedComponentOrEndInsideNodeGivesNoNode)
{
    for (const char* pszBytes : {"<?xml?>\r\n<item>\r\n<colour>red</colour>\r\n</item>\r\n",
                                 "<?xml?>\r\n<item>\r\n<name>cut off</name>\r\n"}) {
        ItemFile& file = OpenWith(pszBytes);
        XMLNode* pNode = nullptr;
        EXPECT_FALSE(file.GetNext(pNode, false)) << pszBytes;
        EXPECT_EQ(pNode, nullptr);
    }
}

TEST_F(QVXMLFile_Disk, ReadNodeComponentStepByStep)
{
    ItemFile& file = OpenWith("<?xml?>\r\n<name>n</name>\r\n</other>\r\n<bad>x</bad>\r\n</item>\r\n");
    ItemNode node;
    EXPECT_EQ(file.ReadNodeComponent(&node), eIterGoOn);
    EXPECT_STREQ(node.m_strName, "n");
    EXPECT_EQ(file.ReadNodeComponent(&node), eIterGoOn);  // another closing tag is stepped over
    EXPECT_EQ(file.ReadNodeComponent(nullptr), eIterStop);  // a component without a node, read past
    EXPECT_EQ(file.ReadNodeComponent(&node), eIterComplete);
    EXPECT_EQ(file.ReadNodeComponent(&node), eIterComplete);  // the closing tag stays unread
}

struct FormatErrorCase {
    std::string bytes;
    const char* message;
    const char* location;
    int nLine;
};

class QVXMLFile_FormatError : public QVXMLFile_Disk, public testing::WithParamInterface<FormatErrorCase> {};

TEST_P(QVXMLFile_FormatError, ThrownWithMessageLocationAndLine)
{
    const FormatErrorCase& c = GetParam();
    ItemFile& file = OpenWith(c.bytes);
    XMLNode* pNode = nullptr;
    const auto e = test::CatchThrown<QVTxtFileExcept>([&] {
        file.GetNext(pNode, false);
        file.GetNext(pNode, false);
    });
    ASSERT_TRUE(e);
    EXPECT_STREQ(e->m_strMessage, c.message);
    EXPECT_STREQ(e->m_strLocation, c.location);
    EXPECT_EQ(e->m_nLine, c.nLine);
    char szMessage[64];
    EXPECT_TRUE(e->GetErrorMessage(szMessage, sizeof szMessage));
    EXPECT_STREQ(szMessage, c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, QVXMLFile_FormatError, testing::Values(
    FormatErrorCase{"<?xml?>\r\n\t<A>\r\n\t<\r\n", "Invalid format", "QVXMLFile::GetNextTag() @0", 3},
    FormatErrorCase{"<?xml?>\r\n\t<A>\r\n\t<B\r\n>\r\n", "Missing closing tag", "QVXMLFile::GetNextTag() @1", 3},
    FormatErrorCase{std::string("<?xml?>\r\n\t<A>\r\n\t<B") + '\0' + "x>\r\n", "Invalid format",
                    "QVXMLFile::GetNextTag() @2", 3},
    // Inside a node the error ends the read; the half-read node is not leaked.
    FormatErrorCase{"<?xml?>\r\n<item>\r\n<name>x</name>\r\n<size>1</size>\r\n<colour\r\n", "Missing closing tag",
                    "QVXMLFile::GetNextTag() @1", 5}));

TEST(QVXMLFile_Tags, ConstructionAndComparison)
{
    CString strValue("5");
    EXPECT_STREQ(QVXMLFile::ConstrTag("x", strValue, 2), "\t\t<x>5</x>\n");
    EXPECT_STREQ(QVXMLFile::ConstrTag("x", 0), "<x>\n");
    CString strA("/Folder"), strB("folder"), strC("folders");
    EXPECT_EQ(QVXMLFile::CompareTagNames(strA, strB), 0);
    EXPECT_NE(QVXMLFile::CompareTagNames(strB, strC), 0);
    EXPECT_STREQ(strA, "/Folder");
}

TEST_F(QVXMLFile_Disk, FindNextTagAndMove)
{
    ItemFile& file = OpenWith("<?xml?>\r\n<A>\r\n<A>\r\n</A>\r\n<b>\r\n</a>\r\n<c>\r\n");
    // The closing tag of the first A: its nested namesake is passed over whole.
    CString strTag;
    ASSERT_EQ(file.GetNextTag(strTag, true, nullptr), 0);
    EXPECT_EQ(file.FindNextTag("a", false, true), 0);
    EXPECT_EQ(file.GetLineCount(), 7);
    file.ResetPosn();
    file.Reset();
    // Without advancing, the column stays on the match, so the next tag read is the match.
    EXPECT_EQ(file.FindNextTag("B", true, false), 0);
    EXPECT_EQ(file.GetNextTag(strTag, true, nullptr), 0);
    EXPECT_STREQ(strTag, "b");
    EXPECT_EQ(file.FindNextTag("zzz", true, true), -1);

    ItemFile& moving = OpenWith("<?xml?>\r\nab\r\ncd\r\n");
    ASSERT_TRUE(moving.ReadString());
    EXPECT_TRUE(moving.Move(1));
    EXPECT_EQ(moving.GetCol(), 1);
    EXPECT_TRUE(moving.Move(1));  // off the line's end: the next line
    EXPECT_STREQ(moving.GetCurLine(), "cd");
    EXPECT_TRUE(moving.Move(1));
    EXPECT_FALSE(moving.Move(5));
}

}  // namespace
}  // namespace ZQ
