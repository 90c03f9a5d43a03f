/*
 * Checks a tree control whose items form paths, with the item texts joined by backslashes. Paths
 * are turned into item handles and back, branches are expanded along a path, and a walk hands each
 * item it reaches to DoVerb, which a derived class overrides. LoggingTree records these calls and
 * can delete items during the walk, which shows what the walk may still use after a verb has run.
 */
#include "generation/Generation.h"

#include "dialogs/files/QVTreeCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/wnd/WndApi.h"

namespace ZQ {
namespace {

// Logs "text@depth:verb" for every item the walk reaches; verb 1 deletes the item it is given.
class LoggingTree : public QVTreeCtrl {
public:
    std::vector<std::string> m_log;
    EIterResult DoVerb(HTREEITEM hItem, unsigned long nVerb) override
    {
        // The text is logged before the deletion, because the handle is no longer usable
        // afterwards.
        m_log.push_back(std::string(GetItemText(hItem)) + ":" + std::to_string(nVerb));
        if (nVerb == 1)
            DeleteItem(hItem);
        return eIterStop;  // answers do not stop the walk
    }
};

// A\B\C, A\D, E: a tree of paths.
class QVTreeCtrl_Paths : public testing::Test {
protected:
    void SetUp() override
    {
        // The tree is a child window, so its host has to be created first.
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        ASSERT_TRUE(m_tree.Create(WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &m_host, 1));
        m_hA = m_tree.InsertItem("A");
        m_hB = m_tree.InsertItem("B", m_hA);
        m_hC = m_tree.InsertItem("C", m_hB);
        // D is inserted after B and so becomes the second child of A; the walk and the first-child
        // expansion below depend on this order.
        m_hD = m_tree.InsertItem("D", m_hA);
        m_hE = m_tree.InsertItem("E");
    }
    void TearDown() override { platform::DestroyAllWindows(); }
    HTREEITEM Handle(const char* pszPath)
    {
        CString strPath(pszPath);
        return m_tree.GetItemHandle(strPath);
    }
    bool IsExpanded(HTREEITEM hItem) { return m_tree.GetItemState(hItem, TVIS_EXPANDED) != 0; }

    CWnd m_host;
    LoggingTree m_tree;
    HTREEITEM m_hA{}, m_hB{}, m_hC{}, m_hD{}, m_hE{};
};

TEST_F(QVTreeCtrl_Paths, PathsAndHandlesAnswerEachOther)
{
    for (HTREEITEM hItem : {m_hA, m_hB, m_hC, m_hD, m_hE})
        EXPECT_EQ(Handle(m_tree.GetItemPath(hItem)), hItem) << m_tree.GetItemPath(hItem).GetString();
    EXPECT_STREQ(m_tree.GetItemPath(m_hC).GetString(), "A\\B\\C");
    EXPECT_STREQ(m_tree.GetItemPath(nullptr).GetString(), "");
    // The empty path means the root, although a null item also has an empty path. The two
    // directions therefore do not mirror each other here.
    EXPECT_EQ(Handle(""), TVI_ROOT);
    const struct {
        const char* pszPath;
    } missing[] = {{"A\\X"}, {"a\\B"}, {"A\\B\\C\\D"}, {"X"}};
    for (const auto& c : missing)
        EXPECT_EQ(Handle(c.pszPath), nullptr) << c.pszPath;
    CString strD("D");
    // The search starts at the given item and goes on through its siblings, so B leads to D. From
    // E it finds nothing, since it does not climb into other branches.
    EXPECT_EQ(m_tree.FindItem(strD, m_tree.GetChildItem(m_hA)), m_hD);
    EXPECT_EQ(m_tree.FindItem(strD, m_hE), nullptr);
    EXPECT_STREQ(m_tree.GetSelectedPath().GetString(), "");
    m_tree.SelectItem(m_hB);
    EXPECT_STREQ(m_tree.GetSelectedPath().GetString(), "A\\B");
}

TEST_F(QVTreeCtrl_Paths, ExpandingFollowsThePathOrTheFirstChildren)
{
    CString strPath("A\\B\\X\\Y");
    m_tree.ExpandPath(strPath);  // up to the missing X
    EXPECT_TRUE(IsExpanded(m_hA));
    EXPECT_TRUE(IsExpanded(m_hB));
    // Both branches are closed again so that the checks below see only what InitExpand opens: A
    // and then its first child B, but not D.
    m_tree.Expand(m_hA, TVE_COLLAPSE);
    m_tree.Expand(m_hB, TVE_COLLAPSE);
    m_tree.InitExpand();
    EXPECT_TRUE(IsExpanded(m_hA));
    EXPECT_TRUE(IsExpanded(m_hB));
    EXPECT_FALSE(IsExpanded(m_hD));
}

TEST_F(QVTreeCtrl_Paths, WalksVisitEveryItemAndSurviveVerbsThatDeleteIt)
{
    // Each parent comes before its children, and a whole branch before the next sibling. The walk
    // answers eIterGoOn even though DoVerb answered eIterStop.
    EXPECT_EQ(m_tree.DoForSubTree(m_hA, 0, 7), eIterGoOn);
    EXPECT_EQ(m_tree.m_log, (std::vector<std::string>{"A:7", "B:7", "C:7", "D:7"}));
    m_tree.m_log.clear();
    // E is still reached after A is gone, so moving on must not depend on the handle that the verb
    // was given.
    m_tree.DoForAll(1);
    // A goes with its sub-tree before its children are fetched: only the top-level items are met.
    EXPECT_EQ(m_tree.m_log, (std::vector<std::string>{"A:1", "E:1"}));
    EXPECT_EQ(m_tree.GetCount(), 0U);
    EXPECT_EQ(m_tree.QVTreeCtrl::DoVerb(nullptr, 0), eIterGoOn);
}

}  // namespace
}  // namespace ZQ
