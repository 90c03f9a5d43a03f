// A tree hands every verb of its walks to the dialog it is attached to, item by item.
#include "generation/Generation.h"

#include "dialogs/files/QVTreeCtrl.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dialogs/base/CQVDialog.h"
#include "tests/dialogs/WidgetTestSupport.h"

namespace ZQ {
namespace {

// Keeps the (item, verb) pairs it is given and asks to stop, which must not stop a walk.
class VerbDialog : public CQVDialog {
public:
    EIterResult DoVerb(DWORD_PTR dwItem, DWORD dwVerb) override
    {
        m_calls.emplace_back(reinterpret_cast<HTREEITEM>(dwItem), dwVerb);
        return eIterStop;
    }
    std::vector<std::pair<HTREEITEM, DWORD>> m_calls;
};

using TreeVerbs = uitest::WidgetTest;

TEST_F(TreeVerbs, EveryItemGoesToTheAttachedDialogWithItsWholeHandle)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    QVTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 200, 200), &host, 1));
    HTREEITEM hA = tree.InsertItem("A");
    HTREEITEM hB = tree.InsertItem("B", hA);
    HTREEITEM hC = tree.InsertItem("C");
    tree.DoForAll(4);  // no dialog: nothing to tell

    VerbDialog dialog;
    tree.AttachParent(&dialog);
    EXPECT_EQ(tree.DoForSubTree(nullptr, 0, 9), eIterGoOn);
    using Calls = std::vector<std::pair<HTREEITEM, DWORD>>;
    EXPECT_EQ(dialog.m_calls, (Calls{{hA, 9}, {hB, 9}, {hC, 9}}));

    dialog.m_calls.clear();
    tree.AttachParent(nullptr);
    tree.DoForAll(9);
    EXPECT_TRUE(dialog.m_calls.empty());
}

}  // namespace
}  // namespace ZQ
