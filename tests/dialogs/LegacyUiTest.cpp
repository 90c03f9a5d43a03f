/*
 * Pins which library names are global and which live in WQ, then runs a few of them under those
 * spellings. The static assertions do the first part while compiling, so a name or base class that
 * moves stops the build. The tests do the second at run time: the file tests write small files to
 * a temporary folder and read them back through an ItemFile, and the widget tests work on an edit
 * and a whole dialog.
 */
#include "generation/Generation.h"

#include "dialogs/UiLibrary.h"
#include "dialogs/bars/WindowFunctions.h"
#include "dialogs/files/FileFilter.h"
#include "dialogs/files/Path.h"
#include "dialogs/files/QVFileFind.h"
#include "dialogs/files/RelativePath.h"
#include "dialogs/files/XMLTree.h"
#include "dialogs/edit/AIBaseState.h"
#include "dialogs/pages/CQVPropSheet.h"
#include "dialogs/pages/PropertyPanel.h"
#include "dialogs/pages/ResTemplMngr.h"
#include "dialogs/slider/CTestDlg.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Time.h"
#include "tests/dialogs/files/XmlTestSupport.h"
#include "tests/platform/win/WinTestSupport.h"
#include "tests/support/Throws.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// The legacy build keeps the path utilities, the filter, the finder and the format error global; the file
// classes live in WQ.
static_assert(std::is_class_v<::Path> && std::is_class_v<::FileFilter> && std::is_class_v<::QVFileFind>);
// A handler for CException also receives the format error.
static_assert(std::is_base_of_v<CException, ::QVTxtFileExcept>);
static_assert(std::is_base_of_v<WQ::QVTxtFile, WQ::QVXMLFile>);
static_assert(std::is_base_of_v<WQ::QVTreeCtrl, WQ::XMLTree> && std::is_base_of_v<CTreeCtrl, WQ::QVTreeCtrl>);
// Pages, sheets, panes and panels live in WQ; the template measurer stays global.
static_assert(std::is_base_of_v<WQ::CQVDialog, WQ::CQVPropertyPage> && std::is_base_of_v<CTabCtrl, WQ::CQVPropSheet>);
static_assert(std::is_base_of_v<CWnd, WQ::Pane> && std::is_class_v<WQ::PropertyPanel> && std::is_class_v<::ResTemplMngr>);

namespace {

TEST(LegacyUi_Files, RelativePathFilterAndAliasAreReachedGlobally)
{
    EXPECT_NE(WQ::GetUiLibraryInstance(), nullptr);
    // The common part is D:\A; one step up leaves X, then the path goes down through B. The base
    // counts as a folder, not as a file.
    EXPECT_STREQ(::qvGetRelativePath(R"(D:\A\B\file.txt)", R"(D:\A\X)"), R"(..\B\file.txt)");
    CString str("A|pa|B|pb||");
    ::FileFilter filter(str);
    // The second filter runs from its name to the last character of its pattern, both included: in
    // "A|pa|B|pb||" B stands at 5 and the final b of pb at 8.
    EXPECT_EQ(filter.GetRange(1), WQ::NPair(5, 8));
    CString strName("PROGRA~1");
    EXPECT_EQ(::Path::AliasToWildCard(strName), 1);
}

TEST(LegacyUi_Files, XmlFileReadsAndThrowsGlobalFormatError)
{
    wintest::TempFolder folder;
    // The last line holds a lone opening bracket. The first two reads get the folder A and the
    // item n before the third meets it.
    folder.Write("f.xml", "<?xml?>\r\n\t<A>\r\n\t\t<item>\r\n\t\t<name>n</name>\r\n\t\t</item>\r\n\t<\r\n");
    WQ::xmltest::ItemFile file(folder.System("f.xml").c_str());
    ASSERT_TRUE(file.Open(true));
    WQ::XMLNode* pNode = nullptr;
    ASSERT_TRUE(file.GetNext(pNode, false));
    EXPECT_TRUE(file.IsFolder());
    ASSERT_TRUE(file.GetNext(pNode, false));
    EXPECT_STREQ(pNode->GetName(), "n");
    // The node read belongs to the test, which frees it before reading on.
    delete pNode;
    const auto e = ZQ::test::CatchThrown<::QVTxtFileExcept>([&] { file.GetNext(pNode, false); });
    ASSERT_TRUE(e);
    EXPECT_STREQ(e->m_strLocation, WQ::QVXMLFile::kAtOpeningBracket);
}

TEST(LegacyUi_Files, TagHoldingANulIsAFormatError)
{
    wintest::TempFolder folder;
    // Joined from pieces because a NUL inside one literal would end the text when it is converted
    // to a string.
    folder.Write("f.xml", std::string("<?xml?>\r\n\t<A") + '\0' + "x>\r\n\t</A" + '\0' + "x>\r\n");
    WQ::xmltest::ItemFile file(folder.System("f.xml").c_str());
    ASSERT_TRUE(file.Open(true));
    WQ::XMLNode* pNode = nullptr;
    const auto e = ZQ::test::CatchThrown<::QVTxtFileExcept>([&] { file.GetNext(pNode, false); });
    ASSERT_TRUE(e);
    EXPECT_STREQ(e->m_strLocation, WQ::QVXMLFile::kAtNulInTag);
    // Lines count from 1, and the header takes the first.
    EXPECT_EQ(e->m_nLine, 2);
}

}  // namespace

// The legacy build keeps the library state, the message hook and the exchange global; the widgets live in WQ.
static_assert(std::is_class_v<::AIBaseState> && std::is_class_v<::CAIMsgHook>);
static_assert(std::is_base_of_v<WQ::CQVEdit, WQ::CQVEditTransient> && std::is_base_of_v<WQ::CQVDialog, WQ::CTestDlg>);
static_assert(std::is_base_of_v<::CAIMsgHook, WQ::CSliderDynaBuddyHandler>);

namespace {

TEST(LegacyUi_Widgets, TruncateKeepsFiniteValuesFinite)
{
    // Scaling 1e300 by 10^10 would pass the largest double, about 1.8e308, so the value comes back
    // as it is.
    EXPECT_EQ(::qvTruncate(1e300, 10), 1e300);
    EXPECT_EQ(::qvTruncate(1.5, 400), 1.5);
    EXPECT_EQ(::qvTruncate(1.5, -400), 0.0);
}

TEST(LegacyUi_Widgets, EditDerivesControllerRangesAndTheDemoDialogRuns)
{
    platform::FreezeTime(1000);
    WQ::CQVEdit edit;
    edit.SetRange(5.0, 1e308, false, true);
    // An upper limit of 1e308 counts as none; the controller's end becomes twice the lower limit,
    // 2 * 5 = 10.
    EXPECT_EQ(edit.GetControllerRange(true).GetMax(), 10.0);
    ::aibaseState.SetPrecision(2);
    {
        // The inner scope ends the dialog before the library state is reset and the windows are
        // destroyed.
        WQ::CTestDlg dialog;
        ASSERT_TRUE(dialog.Edit(nullptr));
        EXPECT_EQ(dialog.m_slider.GetClient(), &dialog.m_edit);
    }
    ::aibaseState = ::AIBaseState();
    platform::DestroyAllWindows();
    platform::UnfreezeTime();
}

}  // namespace
