// The general page on a real control: the values it shows, what applying writes, the model-file watcher with
// real saves by other writers (two within one second), Reload, Browse and Edit Model, and the page's factory and
// registration. Every wait is bounded.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "control/pages/SolvixPropPage.h"
#include "control/pages/SolvixPropPageRender.h"
#include "control/resources/PropPageTemplates.h"
#include "platform/win/HostPath.h"
#include "tests/control/core/RegistryHelpers.h"
#include "tests/control/pages/PageTestSupport.h"

namespace {

using namespace ZQ::resources;
using ZQ::FileModsWatchThread;
using ZQ::SolvixPropPage;

constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr int kMaxPolls = 500;  // five seconds

// Each test starts with a control that already has a model file on disk. The page itself is not
// open yet, so a test can still change the control or the registry before the page reads them.
class GeneralPage : public pagetest::PageHost<SolvixPropPage> {
protected:
    // The order matters: the folder must exist before the file is written, and the file before its
    // path is put into the control, which loads it.
    void SetUp() override
    {
        PageHost::SetUp();
        controltest::SeedInstalledMachine();
        std::filesystem::create_directories(platform::ToHostPath(controltest::SystemPath("pages")));
        m_strModel = controltest::WriteModelFile("pages/first.mzq", "first");
        ASSERT_EQ(controltest::Put(m_control.spDispatch, pagetest::kModelPath, controltest::Text(m_strModel)), S_OK);
    }
    // The page is released first, then the editor entry is removed. A leftover entry would enable
    // Edit Model in the next test, and the first test expects it disabled.
    void TearDown() override
    {
        PageHost::TearDown();
        SetEditor("");
    }

    // An empty path removes the entry. The result of the delete is not looked at, because most
    // tests never set an editor and there is nothing to remove.
    static void SetEditor(const std::string& path)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(::RegCreateKeyA(HKEY_LOCAL_MACHINE, controltest::kProductKey, &hKey), ERROR_SUCCESS);
        if (path.empty())
            ::RegDeleteValueA(hKey, "ModelEditor");
        else
            ::RegSetValueExA(hKey, "ModelEditor", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                             static_cast<DWORD>(path.size() + 1));
        ::RegCloseKey(hKey);
    }

    std::string ControlModelPath() { return controltest::GetText(m_control.spDispatch, pagetest::kModelPath); }

    // Dispatches what arrived for the page until a modification notice was handled or the time is up.
    bool NoticeHandled()
    {
        // Call this only while the notice is hidden: it takes a visible Reload button as the sign,
        // so a notice left from an earlier save would end the wait at once. The messages have to
        // be pumped here, since the watcher's notice reaches the page only when this thread
        // dispatches it.
        for (int i = 0; i < kMaxPolls; ++i) {
            platform::PumpWaitingMessages();
            if (Item(IDC_RELOAD)->IsWindowVisible())
                return true;
            std::this_thread::sleep_for(kPoll);
        }
        return false;
    }

    std::string m_strModel;
};

TEST_F(GeneralPage, ShowsTheControlsValuesAndAppliesOnlyWhatTheUserChanged)
{
    // Set before the page opens, so that the page loads a checked box that the host can later
    // change behind it.
    ASSERT_EQ(controltest::Put(m_control.spDispatch, pagetest::kEmbeddedModel, controltest::Bool(true)), S_OK);
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    EXPECT_EQ(ItemText(IDC_MODEL_PATH), m_strModel);
    EXPECT_EQ(Checked(IDC_EMBED_MODEL), BST_CHECKED);
    EXPECT_EQ(m_spPage->IsPageDirty(), S_FALSE);  // showing the values is no change
    // The notice controls wait for a notice; Edit Model waits for an editor.
    for (const UINT nID : {IDC_MODIFIED_LABEL, IDC_MODIFIED_PATH, IDC_MODIFIED_NOTICE, IDC_RELOAD, IDC_EMBED_MODEL})
        EXPECT_FALSE(Item(nID)->IsWindowVisible()) << nID;
    EXPECT_FALSE(Item(IDC_EDIT_MODEL)->IsWindowEnabled());

    const std::string second = controltest::WriteModelFile("pages/second.mzq", "second");
    Type(IDC_MODEL_PATH, second.c_str());
    EXPECT_EQ(m_spPage->IsPageDirty(), S_OK);
    EXPECT_EQ(ControlModelPath(), m_strModel);  // nothing written before Apply
    // The host changes EmbeddedModel behind the page: the page did not touch it, so Apply leaves it alone.
    ASSERT_EQ(controltest::Put(m_control.spDispatch, pagetest::kEmbeddedModel, controltest::Bool(false)), S_OK);
    ASSERT_EQ(m_spPage->Apply(), S_OK);
    EXPECT_EQ(ControlModelPath(), second);
    // The new path alone would not show that the control loaded the file, so the model's content
    // is compared as well.
    EXPECT_EQ(controltest::ModelContent(*m_control.pCtrl->GetModelObject()), "second");
    // A page that wrote back everything it had loaded would turn this to true again.
    VARIANT embedded = controltest::Get(m_control.spDispatch, pagetest::kEmbeddedModel);
    EXPECT_EQ(embedded.boolVal, VARIANT_FALSE);
    EXPECT_EQ(m_spPage->IsPageDirty(), S_FALSE);
}

TEST_F(GeneralPage, EverySaveByAnotherWriterIsOfferedForReloadAndReloadReloads)
{
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    ASSERT_NE(m_pPage->GetWatcher(), nullptr);
    // Kept to compare after Apply: the same pointer then means that the worker was not replaced.
    const FileModsWatchThread* pWatcher = m_pPage->GetWatcher();
    EXPECT_TRUE(pWatcher->IsRunning());

    // Another process saves the model: the page shows the notice with the model's path.
    const std::string second = controltest::WriteModelFile("pages/second.mzq", "second");
    // Both new contents are prepared up front, so that each save below is one quick copy over the
    // model.
    const std::string third = controltest::WriteModelFile("pages/third.mzq", "third");
    // Copies in a child process, so the change comes from a writer the page knows nothing of. The
    // ASSERT leaves only the lambda; the test itself runs on to its wait.
    const auto saveElsewhere = [&](const std::string& from) {
        const std::string copy = "cp '" + platform::ToHostPath(from) + "' '" + platform::ToHostPath(m_strModel) + "'";
        ASSERT_EQ(std::system(copy.c_str()), 0);
    };
    saveElsewhere(second);
    ASSERT_TRUE(NoticeHandled());
    EXPECT_EQ(ItemText(IDC_MODIFIED_PATH), m_strModel);
    for (const UINT nID : {IDC_MODIFIED_LABEL, IDC_MODIFIED_PATH, IDC_MODIFIED_NOTICE})
        EXPECT_TRUE(Item(nID)->IsWindowVisible()) << nID;

    // Reload hides the notice and marks the page; the control reloads only when the page is applied.
    Click(IDC_RELOAD);
    EXPECT_FALSE(Item(IDC_RELOAD)->IsWindowVisible());
    EXPECT_EQ(m_spPage->IsPageDirty(), S_OK);
    // The file already holds "second" by now, but the control keeps its loaded model until the
    // page is applied.
    EXPECT_EQ(controltest::ModelContent(*m_control.pCtrl->GetModelObject()), "first");

    // A second save right after the first, well within its second, is offered too.
    saveElsewhere(third);
    // The click on Reload hid the first notice, so this waits for a new one. Both saves can carry
    // the same time in whole seconds, and a watcher comparing only those would miss the second.
    ASSERT_TRUE(NoticeHandled());
    // The page is still marked from the earlier click on Reload, so no second click is needed. The
    // file is read as it is now, which gives "third" and skips "second".
    ASSERT_EQ(m_spPage->Apply(), S_OK);
    EXPECT_EQ(controltest::ModelContent(*m_control.pCtrl->GetModelObject()), "third");
    // Applying the same path kept the same worker.
    EXPECT_EQ(m_pPage->GetWatcher(), pWatcher);
    EXPECT_TRUE(pWatcher->IsRunning());
}

TEST_F(GeneralPage, ANewModelPathMovesTheWatcherAndClosingThePageStopsIt)
{
    // A different folder, not just another name in the first one, so the watcher really has to
    // move.
    std::filesystem::create_directories(platform::ToHostPath(controltest::SystemPath("other")));
    const std::string moved = controltest::WriteModelFile("other/moved.mzq", "moved");
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    Type(IDC_MODEL_PATH, moved.c_str());
    ASSERT_EQ(m_spPage->Apply(), S_OK);
    ASSERT_NE(m_pPage->GetWatcher(), nullptr);
    EXPECT_EQ(std::string(m_pPage->GetWatcher()->GetPath().GetString()), moved);

    // Saves in the old folder are no news any more; saves of the new model are.
    controltest::WriteModelFile("pages/first.mzq", "old folder");
    // Silence cannot be polled for. The fixed pause gives a wrong notice time to arrive before the
    // messages are pumped once.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    platform::PumpWaitingMessages();
    EXPECT_FALSE(Item(IDC_RELOAD)->IsWindowVisible());
    controltest::WriteModelFile("other/moved.mzq", "again");
    // Also gives the silence above its meaning: the worker was alive and simply not interested in
    // the old folder.
    EXPECT_TRUE(NoticeHandled());

    // The page's window goes: the worker ends with it and nothing is posted to the dead window.
    ASSERT_EQ(m_spPage->Deactivate(), S_OK);
    EXPECT_EQ(m_pPage->GetWatcher(), nullptr);
    controltest::WriteModelFile("other/moved.mzq", "after");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MSG msg{};
    // With no window given, the look covers the whole queue of this thread, and the equal bounds
    // limit it to the watcher's message.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, FileModsWatchThread::kMsgFileModified,
                             FileModsWatchThread::kMsgFileModified, PM_REMOVE));
}

TEST_F(GeneralPage, ALongPathIsShownByItsFileName)
{
    struct Case {
        std::string path;
        std::string shown;
    };
    // 3 + 60 + 1 = 64 characters of folder, 72 with the file name. The other two paths have 14 and
    // 24 characters and are shown whole, so the limit lies somewhere between 24 and 72.
    const std::string longFolder = "C:\\" + std::string(60, 'f') + "\\";
    const Case cases[] = {
        {"C:\\m\\short.mzq", "C:\\m\\short.mzq"},
        {longFolder + "long.mzq", "long.mzq"},
        {"<EXEPATH>..\\models\\x.mzq", "<EXEPATH>..\\models\\x.mzq"},  // shown as it stands, not resolved
    };
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    for (const Case& c : cases) {
        // Set directly on the control and in the box instead of through the property, as the test
        // creates none of these files for the control to load.
        m_control.pCtrl->m_strModelPath = c.path.c_str();
        m_pPage->SetDlgItemText(static_cast<int>(IDC_MODEL_PATH), c.path.c_str());
        // Moves the text from the box into the page's own data, as an Apply would, but without
        // writing to the control.
        ASSERT_TRUE(m_pPage->UpdateData(TRUE));
        // Sent and not posted, so the handler has finished when the call returns. Neither a real
        // save nor a wait is needed.
        m_pPage->SendMessage(FileModsWatchThread::kMsgFileModified);
        EXPECT_EQ(ItemText(IDC_MODIFIED_PATH), c.shown) << c.path;
    }
}

TEST_F(GeneralPage, BrowseOffersTheModelFilesAndPutsTheChoiceInThePathBox)
{
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    // Scripted first, since the click opens the dialog and comes back only with its answer.
    platform::ScriptedUser::AnswerFileDialog("C:\\models\\chosen.mzq");
    Click(IDC_BROWSE);
    EXPECT_EQ(ItemText(IDC_MODEL_PATH), "C:\\models\\chosen.mzq");
    EXPECT_EQ(m_spPage->IsPageDirty(), S_OK);
    const std::vector<std::string> questions = platform::ScriptedUser::Questions();
    ASSERT_FALSE(questions.empty());
    // The last recorded question is the dialog just shown. It has to start from the current model
    // path and offer the model filter.
    EXPECT_NE(questions.back().find("FileDialog: open | " + m_strModel), std::string::npos) << questions.back();
    EXPECT_NE(questions.back().find(kModelFilter), std::string::npos) << questions.back();
}

TEST_F(GeneralPage, EditModelStartsTheEditorInItsFolderAndLeavesOursAlone)
{
    // The editor writes where it runs and what it was given.
    const std::string folder = platform::ToHostPath(controltest::SystemPath("editor"));
    std::filesystem::create_directories(folder);
    const std::string script = folder + "/edit.sh";
    {
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The file names are relative, so the output lands in this folder only if the editor was
        // started there. Writing to ran.tmp and renaming it makes ran.txt appear complete, so the
        // wait below never reads half a file.
        std::fputs("#!/bin/sh\n{ pwd; printf '%s\\n' \"$1\"; } > ran.tmp && mv ran.tmp ran.txt\n", f);
        std::fclose(f);
    }
    // Includes the right to execute, without which the script could not be started by its path.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Done before the page opens, because the button is expected to be enabled as soon as the page
    // is shown.
    SetEditor(controltest::SystemPath("editor/edit.sh"));
    const std::filesystem::path before = std::filesystem::current_path();

    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    EXPECT_TRUE(Item(IDC_EDIT_MODEL)->IsWindowEnabled());
    Click(IDC_EDIT_MODEL);
    std::string ran;
    // The editor runs as its own process and the click does not wait for it, so its output is
    // awaited for up to five seconds.
    for (int i = 0; i < kMaxPolls && !std::filesystem::exists(folder + "/ran.txt"); ++i)
        std::this_thread::sleep_for(kPoll);
    if (FILE* f = std::fopen((folder + "/ran.txt").c_str(), "r")) {
        char buffer[4096] = {};
        ran.assign(buffer, std::fread(buffer, 1, sizeof buffer - 1, f));
        std::fclose(f);
    }
    // If the editor never ran, the text is still empty and this fails. The model path is expected
    // as the control holds it, not translated to a host path.
    EXPECT_EQ(ran, std::filesystem::canonical(folder).string() + "\n" + m_strModel + "\n");
    // The current folder belongs to the whole process. Changing it to start the editor would shift
    // every relative path the host uses.
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(GeneralPage, EditModelWithoutTheEditorsFolderSaysSo)
{
    SetEditor("C:\\no\\such\\folder\\edit.exe");
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    Click(IDC_EDIT_MODEL);
    const std::vector<std::string> questions = platform::ScriptedUser::Questions();
    ASSERT_FALSE(questions.empty());
    // rfind with position 0 can match only at the start, so this is a prefix check. The folder
    // named is the editor's path without "edit.exe".
    EXPECT_EQ(questions.back().rfind("MessageBox: Directory C:\\no\\such\\folder does not exists", 0), 0u)
        << questions.back();
}

TEST(PropertyPageFactories, MakeThePagesAndTheControlsRegistrationRegistersThem)
{
    struct Case {
        CLSID clsid;
        const char* title;
    };
    const Case cases[] = {
        {SolvixPropPage::kClassId, kPropPageGeneral},
        {ZQ::SolvixPropPageRender::kClassId, kPropPageRender},
    };
    controltest::SeedInstalledMachine();
    // Taken after the seeding and before the registration, so it is exactly the state that
    // unregistering has to bring back.
    const std::string before = controltest::RegistryText();
    ASSERT_EQ(DllRegisterServer(), S_OK);
    for (const Case& c : cases) {
        const std::string key = "CLSID\\" + platform::GUIDToString(c.clsid);
        EXPECT_EQ(controltest::ReadValue(HKEY_CLASSES_ROOT, key), kPropPageTypeName);
        EXPECT_NE(controltest::ReadValue(HKEY_CLASSES_ROOT, key + "\\InprocServer32"), "<no value>");

        CComPtr<IPropertyPage> spPage = pagetest::CreatePage(c.clsid);
        ASSERT_TRUE(spPage);
        PROPPAGEINFO info{};
        ASSERT_EQ(spPage->GetPageInfo(&info), S_OK);
        EXPECT_EQ(platform::Utf8FromBSTR(info.pszTitle), c.title);
        EXPECT_GT(info.size.cx, 0);
        EXPECT_GT(info.size.cy, 0);
        // GetPageInfo hands its strings to the caller, who must free them.
        SysFreeString(info.pszTitle);
        // A smart pointer, so that an interface wrongly handed out would still be released.
        CComPtr<IUnknown> spNone;
        EXPECT_EQ(spPage->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(spNone.Receive())), E_NOINTERFACE);
    }
    ASSERT_EQ(DllUnregisterServer(), S_OK);
    // Comparing the whole registry catches both an entry left behind and a seeded one removed by
    // mistake.
    EXPECT_EQ(controltest::RegistryText(), before);
}

TEST(PropertyPageObjects, APageGivesBackTheObjectsItHeld)
{
    controltest::TestControl control;
    // Counts the references to itself plus those the control gained since this object was made.
    // Zero therefore means that the page let go of both.
    pagetest::ControlObject object(control.spDispatch, control.pCtrl);
    CComPtr<IPropertyPage> spPage = pagetest::CreatePage(SolvixPropPage::kClassId);
    ASSERT_TRUE(spPage);
    IUnknown* objects[] = {&object};
    ASSERT_EQ(spPage->SetObjects(1, objects), S_OK);
    EXPECT_GT(object.References(), 0u);
    // A count of zero is how a host takes its objects back while it keeps the page.
    ASSERT_EQ(spPage->SetObjects(0, nullptr), S_OK);
    EXPECT_EQ(object.References(), 0u);
    // Handed over again, so that the freeing of the page is tested on its own, without SetObjects
    // having emptied it first.
    ASSERT_EQ(spPage->SetObjects(1, objects), S_OK);
    spPage.Release();  // the last reference frees the page and what it held
    EXPECT_EQ(object.References(), 0u);
}

}  // namespace
