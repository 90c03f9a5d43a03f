// Modal calls answered by the script, the cancelled answer without one, and the clipboard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/afx/wnd/CColorDialog.h"
#include "platform/afx/wnd/CFileDialog.h"
#include "platform/afx/wnd/Clipboard.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageBox.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/win/Resource.h"
#include "platform/win/WinError.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

using ::testing::ElementsAreArray;
using platform::ScriptedUser;

namespace {

constexpr UINT kPromptId = 8101;
const char kPrompt[] = "Overwrite the model?";
// The size leaves out the terminating zero, so the entry covers the 20 characters of the text.
const platform::ResourceEntry kResources[] = {{RT_STRING, MAKEINTRESOURCE(kPromptId), kPrompt, sizeof kPrompt - 1}};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// Resets the script at both ends because its state is static and shared by all tests in the
// process: an answer left queued would be taken by a later test, and old questions would spoil its
// recorded list.
class Modal : public wndtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ScriptedUser::Reset();
    }
    void TearDown() override
    {
        ScriptedUser::Reset();
        WindowTest::TearDown();
    }
};

// The answers list may be longer than the script; the surplus calls then find an empty queue.
struct BoxCase {
    const char* pszName;
    UINT nType;
    std::vector<int> script;   // answers set before the calls
    std::vector<int> answers;  // what the successive calls answer
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.pszName; }

class MessageBoxAnswer : public Modal, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxAnswer, ComesFromTheScriptInOrder)
{
    const BoxCase& c = GetParam();
    for (int nButton : c.script)
        ScriptedUser::AnswerMessageBox(nButton);
    // The number of calls follows the expected answers, not the script. ScriptRunsOutIntoCancelled
    // queues one IDNO and calls three times, so the second and third calls meet an empty queue.
    std::vector<int> answers;
    for (std::size_t i = 0; i < c.answers.size(); ++i)
        answers.push_back(::MessageBox(nullptr, "Text", "Caption", c.nType));
    EXPECT_THAT(answers, ElementsAreArray(c.answers));
}

const BoxCase kBoxCases[] = {
    {"YesThenNo", MB_YESNO, {IDYES, IDNO}, {IDYES, IDNO}},
    {"EmptyScriptIsCancelled", MB_OKCANCEL, {}, {IDCANCEL}},
    {"ScriptRunsOutIntoCancelled", MB_YESNOCANCEL | MB_ICONQUESTION, {IDNO}, {IDNO, IDCANCEL, IDCANCEL}},
    {"ExplicitCancel", MB_RETRYCANCEL, {IDCANCEL, IDRETRY}, {IDCANCEL, IDRETRY}},
};

// The generator's result becomes part of the test name, so each pszName must be unique within its
// table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxAnswer, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(Modal, QuestionsAreRecordedWithTheirTexts)
{
    ScriptedUser::AnswerMessageBox(IDOK);
    EXPECT_EQ(AfxMessageBox("Saved.", MB_OK | MB_ICONINFORMATION), IDOK);
    // The only queued answer went to the call before, so this one is cancelled, although MB_YESNO
    // offers no cancel button. The text comes from kResources by its id.
    EXPECT_EQ(AfxMessageBox(kPromptId, MB_YESNO), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(4711u, MB_OK), IDCANCEL);  // a missing string asks an empty text
    wndtest::LogWnd wnd(m_log, "W");
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 1, 1), 0));
    EXPECT_EQ(wnd.MessageBox("Hi"), IDCANCEL);
    // Cancelled calls are recorded too, in call order. The last field is the type in hexadecimal:
    // MB_OK | MB_ICONINFORMATION is 0x40 and gives 40. AfxMessageBox supplies the program's name
    // as the caption, while CWnd::MessageBox without a caption shows Error.
    EXPECT_THAT(ScriptedUser::Questions(),
                ElementsAreArray({"MessageBox: Saved. | qvwnd_tests | 40",
                                  "MessageBox: Overwrite the model? | qvwnd_tests | 4",
                                  "MessageBox:  | qvwnd_tests | 0", "MessageBox: Hi | Error | 0"}));
}

// Kinds keep their own queues: an answer for a dialog is not taken by a message box.
TEST_F(Modal, EachKindTakesOnlyItsOwnAnswers)
{
    ScriptedUser::AnswerFileDialog("C:\\Models\\a.mzq");
    // A file answer is waiting, yet the box is cancelled. The dialog below must still find that
    // answer, which shows that the box did not use it up.
    EXPECT_EQ(::MessageBox(nullptr, "x", nullptr, MB_OK), IDCANCEL);
    CFileDialog dialog(TRUE);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.GetPathName(), "C:\\Models\\a.mzq");
}

// The last four fields are what the getters must return after DoModal. pszName labels the case,
// while pszName2 is the expected file name.
struct FileCase {
    const char* pszName;
    BOOL bOpen;
    const char* pszDefExt;
    const char* pszScripted;  // null: no script
    INT_PTR nExpected;
    const char* pszPath;
    const char* pszName2;
    const char* pszExt;
    const char* pszTitle;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.pszName; }

class FileDialogAnswer : public Modal, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileDialogAnswer, GivesTheChosenFileAndItsParts)
{
    const FileCase& c = GetParam();
    if (c.pszScripted)
        ScriptedUser::AnswerFileDialog(c.pszScripted);
    // Each case starts from the same initial file, so the cancelled row can expect that path and
    // its parts back.
    CFileDialog dialog(c.bOpen, c.pszDefExt, "D:\\App\\model.mzq", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Model files (*.mzq)|*.mzq||");
    EXPECT_EQ(dialog.DoModal(), c.nExpected);
    EXPECT_STREQ(dialog.GetPathName(), c.pszPath);
    EXPECT_STREQ(dialog.GetFileName(), c.pszName2);
    EXPECT_STREQ(dialog.GetFileExt(), c.pszExt);
    EXPECT_STREQ(dialog.GetFileTitle(), c.pszTitle);
    EXPECT_EQ(dialog.m_ofn.Flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    // The question holds the initial path and the filter as passed, not the chosen file, and is
    // recorded even when the dialog is cancelled.
    EXPECT_THAT(ScriptedUser::Questions(),
                ElementsAreArray({std::string("FileDialog: ") + (c.bOpen ? "open" : "save") +
                                  " | D:\\App\\model.mzq | Model files (*.mzq)|*.mzq||"}));
}

// The default extension is added only on saving, and only to a name that has none: C:\Data\plan is
// saved as plan.mzq but opened as plan with an empty extension. The forward-slash row shows that
// both separators split a path.
const FileCase kFileCases[] = {
    {"OpenTakesTheFileAsItIs", TRUE, "mzq", "C:\\Data\\plan", IDOK, "C:\\Data\\plan", "plan", "", "plan"},
    {"SaveAddsTheDefaultExtension", FALSE, "mzq", "C:\\Data\\plan", IDOK, "C:\\Data\\plan.mzq", "plan.mzq", "mzq",
     "plan"},
    {"SaveKeepsAnExtensionGiven", FALSE, "mzq", "C:/Data/plan.dxf", IDOK, "C:/Data/plan.dxf", "plan.dxf", "dxf",
     "plan"},
    {"NoScriptIsCancelledAndKeepsTheInitialFile", FALSE, "mzq", nullptr, IDCANCEL, "D:\\App\\model.mzq",
     "model.mzq", "mzq", "model"},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogAnswer, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(Modal, ColourDialogTakesTheScriptedColourOrKeepsTheInitialOne)
{
    ScriptedUser::AnswerColorDialog(RGB(1, 2, 3));
    CColorDialog chosen(RGB(255, 0, 0));
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetColor(), RGB(1, 2, 3));
    // Queues a cancellation as an answer of its own. It gives the same result as an empty queue,
    // which the second DoModal below checks.
    ScriptedUser::Cancel(platform::ModalKind::colorDialog);
    CColorDialog cancelled(RGB(255, 0, 0));
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);  // the script is empty now
    // Each question shows the initial colour, even when another is chosen. A COLORREF keeps red in
    // its lowest byte, so RGB(255, 0, 0) reads 0000ff.
    EXPECT_THAT(ScriptedUser::Questions(),
                ElementsAreArray({"ColorDialog: 0000ff", "ColorDialog: 0000ff", "ColorDialog: 0000ff"}));
}

// ---- clipboard ---------------------------------------------------------------------------------------------

class ClipboardTest : public wndtest::WindowTest {
protected:
    // The clipboard is not tied to one test, so text left in it would show up in the next.
    void TearDown() override
    {
        platform::ClearClipboard();
        WindowTest::TearDown();
    }

    // Allocates one byte more than the length for the terminating zero. The caller owns the block
    // until SetClipboardData accepts it; from then on the clipboard does.
    static HGLOBAL TextBlock(const char* pszText)
    {
        const HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, std::strlen(pszText) + 1);
        std::strcpy(static_cast<char*>(::GlobalLock(hMem)), pszText);
        ::GlobalUnlock(hMem);
        return hMem;
    }
};

TEST_F(ClipboardTest, TextGoesInAndComesOut)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "W", 0, CRect(0, 0, 1, 1), nullptr, 0));
    ASSERT_TRUE(::OpenClipboard(wnd));
    EXPECT_TRUE(::EmptyClipboard());
    const HGLOBAL hFirst = TextBlock("first");
    EXPECT_EQ(::SetClipboardData(CF_TEXT, hFirst), hFirst);
    EXPECT_NE(::SetClipboardData(CF_TEXT, TextBlock("12.50 mm")), nullptr);  // replaces and frees the first
    // A size of zero shows that the handle no longer names a block, so the test must not free it
    // itself.
    EXPECT_EQ(::GlobalSize(hFirst), 0u);
    EXPECT_TRUE(::CloseClipboard());
    // This helper and the format queries below work with the clipboard closed; GetClipboardData
    // needs it open.
    EXPECT_EQ(platform::ClipboardText(), "12.50 mm");
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));

    ASSERT_TRUE(::OpenClipboard(nullptr));
    // The handle still belongs to the clipboard, so the test reads the text but does not free the
    // block.
    const HANDLE hText = ::GetClipboardData(CF_TEXT);
    ASSERT_NE(hText, nullptr);
    EXPECT_STREQ(static_cast<const char*>(::GlobalLock(hText)), "12.50 mm");
    EXPECT_EQ(::GetClipboardData(CF_BITMAP), nullptr);
    EXPECT_TRUE(::CloseClipboard());
}

TEST_F(ClipboardTest, CallsOutOfTurnFailAndTouchNothing)
{
    const HGLOBAL hText = TextBlock("x");
    // A refused block stays with the caller, which is why the same handle can be freed at the end.
    EXPECT_EQ(::SetClipboardData(CF_TEXT, hText), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    EXPECT_FALSE(::EmptyClipboard());
    EXPECT_EQ(::GetClipboardData(CF_TEXT), nullptr);
    EXPECT_FALSE(::CloseClipboard());
    CWnd a, b;
    ASSERT_TRUE(a.CreateEx(0, nullptr, "A", 0, CRect(0, 0, 1, 1), nullptr, 0));
    ASSERT_TRUE(b.CreateEx(0, nullptr, "B", 0, CRect(0, 0, 1, 1), nullptr, 0));
    ASSERT_TRUE(::OpenClipboard(a));
    // Window a still has the clipboard open, so b is refused until a closes it.
    EXPECT_FALSE(::OpenClipboard(b));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The address of a local variable is no global memory handle, so it must be refused even
    // though the clipboard is open.
    int nNotABlock = 0;
    EXPECT_EQ(::SetClipboardData(CF_TEXT, &nNotABlock), nullptr);
    EXPECT_TRUE(::CloseClipboard());
    // GlobalFree returns null on success, so this proves the block was still valid.
    EXPECT_EQ(::GlobalFree(hText), nullptr);  // still the caller's
    EXPECT_EQ(platform::ClipboardText(), "");
}

}  // namespace
