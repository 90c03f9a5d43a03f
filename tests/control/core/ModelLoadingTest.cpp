#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <sys/stat.h>
#include <fstream>
#include <future>
#include <thread>

#include "control/core/ModelPathExpansion.h"
#include "control/core/SolvixApp.h"
#include "platform/win/HostPath.h"
#include "platform/win/Mutex.h"
#include "platform/win/Registry.h"
#include "samples/models/SampleModel.h"
#include "shared/InstallLocator.h"
#include "shared/LogFile.h"
#include "siblings/CallRecord.h"
#include "siblings/wqcore32/PC.h"
#include "siblings/wqcore32/QVBlob.h"
#include "siblings/wqxchg32/DataExchangeManager.h"
#include "tests/control/core/ControlTestEnvironment.h"
#include "tests/control/core/ControlTestSupport.h"
#include "tests/control/core/RegistryHelpers.h"
#include "tests/support/HoldCalls.h"

namespace {

using namespace controltest;
using ZQ::QVGLCtrl;

void SetProductValue(const char* pszName, const std::string& value)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_LOCAL_MACHINE, kProductKey, &hKey), ERROR_SUCCESS);
    ::RegSetValueExA(
        hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(hKey);
}

std::filesystem::path Host(const CString& systemPath)
{
    return std::filesystem::weakly_canonical(platform::ToHostPath(systemPath.GetString()));
}

// Points the module's trace log at a fresh file and answers its codes, in order.
class TraceCapture {
public:
    TraceCapture() : m_path(SystemPath("load-trace.log").c_str())
    {
        std::filesystem::remove(platform::ToHostPath(m_path.GetString()));
        ZQ::theApp.GetLocator().GetTraceLog().SetPath(m_path);
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        ZQ::LogFile reader;
        if (!reader.OpenForReading(m_path))
            return codes;
        CString line;
        while (reader.ReadLine(line)) {
            const std::string text = ZQ::LogFile::DecodeText(line.Mid(ZQ::LogFile::kStampLength + 1)).GetString();
            codes.push_back(text.substr(0, text.find(' ')));
        }
        return codes;
    }

private:
    CString m_path;
};

TEST(Control_ModelPath, ExpandsPlaceholdersAndRelativePaths)
{
    ZQ::InstallLocator& locator = ZQ::theApp.GetLocator();
    SetProductValue("InstallDir", SystemPath("inst"));
    const std::filesystem::path exeFolder = Host(locator.GetExePath()).parent_path();
    const std::filesystem::path install = std::filesystem::weakly_canonical(MachineFolder() + "/inst");
    struct Case {
        const char* path;
        std::filesystem::path expanded;  // empty: the path stands as it is
    } const cases[] = {
        {"<EXEPATH>..\\Models\\a.mzq", exeFolder.parent_path() / "Models/a.mzq"},
        {"<EXEPATH>\\a.mzq", exeFolder / "a.mzq"},
        {"Models\\a.mzq", install / "Models/a.mzq"},
        {"..\\a.mzq", install.parent_path() / "a.mzq"},
        // Names the normal form would change lead to the files of those names, not to others.
        {"Models\\m \"x\".mzq", install / "Models/m \"x\".mzq"},
        {" m.mzq ", install / " m.mzq "},
        {"<EXEPATH>\\q\".mzq", exeFolder / "q\".mzq"},
        // The test program is no ".ocx" module.
        {"<OCXPATH>a.mzq", {}},
        {"C:\\abs\\a.mzq", {}},
        {"/abs/a.mzq", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CString expanded = ZQ::ExpandModelPath(c.path, &locator);
        if (c.expanded.empty())
            EXPECT_STREQ(expanded, c.path);
        else
            EXPECT_EQ(Host(expanded), c.expanded);
    }
    EXPECT_STREQ(ZQ::ExpandModelPath("Models\\a.mzq", nullptr), "Models\\a.mzq");

    TestControl control;
    control.pCtrl->m_strModelPath = "<EXEPATH>a.mzq";
    EXPECT_EQ(Host(control.pCtrl->GetExpandedModelPath()), exeFolder / "a.mzq");
    control.pCtrl->SetAmbientUserMode(false);  // design mode: the design tool is not the program meant
    EXPECT_STREQ(control.pCtrl->GetExpandedModelPath(), "");
    control.pCtrl->m_strModelPath = "Models\\a.mzq";
    EXPECT_EQ(Host(control.pCtrl->GetExpandedModelPath()), install / "Models/a.mzq");
}

TEST(Control_ModelPath, SettingThePathReloadsAndAFailedLoadKeepsTheModel)
{
    TraceCapture trace;
    const std::string first = WriteModelFile("first.mzq", "first");
    const std::string second = WriteModelFile("second.mzq", "second");
    {
        std::ifstream in(platform::ToHostPath(second), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(platform::ToHostPath(SystemPath("truncated.mzq")), std::ios::binary)
            << bytes.substr(0, bytes.size() / 2);
        std::ofstream(platform::ToHostPath(SystemPath("foreign.mzq")), std::ios::binary) << "PK\x03\x04 not a model";
    }
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    struct Case {
        std::string path;
        const char* content;  // the model after the change
        bool bTraced;  // a load failure written to the trace log
    } const cases[] = {
        {first, "first", false},
        {SystemPath("truncated.mzq"), "first", true},
        {SystemPath("foreign.mzq"), "first", true},
        {SystemPath("missing.mzq"), "first", true},
        {second, "second", false},
        {"", "", false},  // no path: no model
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const size_t nTraced = trace.Codes().size();
        ctrl.SetModifiedFlag(FALSE);
        ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(c.path.c_str())), S_OK);
        EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), c.content);
        EXPECT_EQ(ctrl.GetModelObject()->GetViewPointCount(), *c.content ? 1 : 0);
        EXPECT_TRUE(ctrl.IsModified());
        const std::vector<std::string> codes = trace.Codes();
        EXPECT_EQ(codes.size(), nTraced + (c.bTraced ? 1 : 0));
        if (c.bTraced && !codes.empty()) {
            EXPECT_EQ(codes.back(), QVGLCtrl::kTraceLoadFailed);
        }
    }
}

// A model that travels in the property bag is not read from the path, but a reload still attaches the view to it.
TEST(Control_ModelPath, AnEmbeddedModelIsKeptAndShownOnReload)
{
    const std::string path = WriteModelFile("not-read.mzq", "file");
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    SetModelContent(*ctrl.GetModelObject(), "embedded");
    ctrl.m_bEmbeddedModel = TRUE;
    callrecord::Clear();
    ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(path.c_str())), S_OK);
    EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), "embedded");
    EXPECT_TRUE(callrecord::CallsOf("DataExchangeManager::").empty());
    EXPECT_EQ(callrecord::CallsOf("ModelRend::AttachView"), std::vector<std::string>{"ModelRend::AttachView(view)"});
    EXPECT_TRUE(ctrl.LoadSaveModel(true));
}

TEST(Control_ModelPath, AReloadWaitsForAnotherReloadOnlyUpToItsLimit)
{
    TraceCapture trace;
    const std::string path = WriteModelFile("waited.mzq", "waited");
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    SetModelContent(*ctrl.GetModelObject(), "current");
    ctrl.SetReloadWaitLimit(50);

    // Another reload holds the mutex (from another thread, as a thread owns a mutex).
    HANDLE hHeld = ::CreateMutexA(nullptr, FALSE, QVGLCtrl::kReloadMutexName);
    ASSERT_NE(hHeld, nullptr);
    std::promise<void> taken;
    std::promise<void> release;
    std::thread holder([&] {
        ::WaitForSingleObject(hHeld, INFINITE);
        taken.set_value();
        release.get_future().wait();
        ::ReleaseMutex(hHeld);
    });
    taken.get_future().wait();
    ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(path.c_str())), S_OK);
    EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), "current");
    const std::vector<std::string> codes = trace.Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), QVGLCtrl::kTraceReloadBusy);
    release.set_value();
    holder.join();

    ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(path.c_str())), S_OK);
    EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), "waited");
    ::CloseHandle(hHeld);
}

// The samples of both generations load by their path through the data-exchange manager, each entity, profile and
// view point as the generation's own model library reads the file; a legacy file cut short, or a file of a type
// the manager does not know, leaves the model as it was and is traced.
TEST(Control_ModelPath, SampleModelsOfBothGenerationsLoadByTheirPath)
{
    TraceCapture trace;
    const std::string samples = ZQ_SAMPLE_MODELS;
    {
        std::ifstream in(samples + "/flange.vkm", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(MachineFolder() + "/cut.vkm", std::ios::binary) << bytes.substr(0, bytes.size() - 9);
        std::ofstream(MachineFolder() + "/other.stl", std::ios::binary) << bytes;
    }
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    const std::string written = SystemPath("sample-as-loaded.mzq");
    const struct {
        std::string hostPath;
        bool bLegacy;
    } cases[] = {{samples + "/gasket.mzq", false}, {samples + "/flange.vkm", true}, {samples + "/assembly.vkm", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostPath);
        const std::string path = platform::FromHostPath(c.hostPath);
        ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(path.c_str())), S_OK);
        ASSERT_TRUE(ctrl.GetModelObject()->Persist(written.c_str(), true, nullptr));
        const std::string expected = c.bLegacy ? samplemodel::DescribeLegacy(path) : samplemodel::DescribeCurrent(path);
        EXPECT_NE(expected, samplemodel::kLoadFailed);
        EXPECT_EQ(samplemodel::DescribeCurrent(written), expected);
        // Written back in the sample's own format through a blob, it reads as the sample did.
        ZQ::QVBlob blob;
        ASSERT_TRUE(ctrl.SerializeModelBlob(blob, true, c.bLegacy ? eCADFormatVKM : eCADFormatMZQ));
        const std::string copy = SystemPath(c.bLegacy ? "sample-copy.vkm" : "sample-copy.mzq");
        ASSERT_TRUE(blob.SaveFile(copy.c_str()));
        EXPECT_EQ(c.bLegacy ? samplemodel::DescribeLegacy(copy) : samplemodel::DescribeCurrent(copy), expected);
    }
    const std::string lastLoaded = samplemodel::DescribeCurrent(written);
    for (const char* name : {"cut.vkm", "other.stl"}) {
        SCOPED_TRACE(name);
        const size_t nTraced = trace.Codes().size();
        ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(SystemPath(name).c_str())), S_OK);
        ASSERT_TRUE(ctrl.GetModelObject()->Persist(written.c_str(), true, nullptr));
        EXPECT_EQ(samplemodel::DescribeCurrent(written), lastLoaded);
        const std::vector<std::string> codes = trace.Codes();
        ASSERT_EQ(codes.size(), nTraced + 1);
        EXPECT_EQ(codes.back(), QVGLCtrl::kTraceLoadFailed);
    }
}

// Saving writes the format the file's name asks for, each file as its own generation's library reads it; a name the
// exchange manager cannot write is refused before anything is written, so the file already there stays whole and
// the model path stays.
TEST(Control_Save, TheFileFormatFollowsTheFileName)
{
    const std::string flange = platform::FromHostPath(ZQ_SAMPLE_MODELS "/flange.vkm");
    const std::string expected = samplemodel::DescribeLegacy(flange);
    ASSERT_NE(expected, samplemodel::kLoadFailed);
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(flange.c_str())), S_OK);
    VARIANT result;

    const std::string legacy = SystemPath("saved-as.vkm");
    ASSERT_EQ(Call(control.spDispatch, kSaveAs, {Text(legacy)}, &result), S_OK);
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    EXPECT_EQ(samplemodel::DescribeLegacy(legacy), expected);
    EXPECT_EQ(samplemodel::DescribeCurrent(legacy), samplemodel::kLoadFailed);
    const std::string current = SystemPath("saved-as.mzq");
    ASSERT_EQ(Call(control.spDispatch, kSaveAs, {Text(current)}, &result), S_OK);
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    EXPECT_EQ(samplemodel::DescribeCurrent(current), expected);
    EXPECT_EQ(GetText(control.spDispatch, kModelPath), current);
    // Save writes to the model path in the format its name gives.
    const std::string saved = SystemPath("saved.vkm");
    ctrl.m_strModelPath = saved.c_str();
    ASSERT_EQ(Call(control.spDispatch, kSave, {}, &result), S_OK);
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    EXPECT_EQ(samplemodel::DescribeLegacy(saved), expected);

    const std::string good = "a good file";
    std::filesystem::create_directories(MachineFolder() + "/folder.vkm");
    for (const char* name : {"kept.stl", "kept.stp", "kept.emf", "kept", "kept.vkm.bak", "folder.vkm"}) {
        SCOPED_TRACE(name);
        const std::string path = SystemPath(name);
        const std::filesystem::path host = platform::ToHostPath(path);
        if (!std::filesystem::is_directory(host))
            std::ofstream(host, std::ios::binary) << good;
        ctrl.m_strModelPath = current.c_str();
        ASSERT_EQ(Call(control.spDispatch, kSaveAs, {Text(path)}, &result), S_OK);
        EXPECT_EQ(result.boolVal, VARIANT_FALSE);
        EXPECT_EQ(GetText(control.spDispatch, kModelPath), current);
        ctrl.m_strModelPath = path.c_str();
        ASSERT_EQ(Call(control.spDispatch, kSave, {}, &result), S_OK);
        EXPECT_EQ(result.boolVal, VARIANT_FALSE);
        if (std::filesystem::is_directory(host))
            continue;
        std::ifstream in(host, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), good);
    }
    // Nothing was left beside the refused files.
    for (const auto& entry : std::filesystem::directory_iterator(MachineFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// A save through a link writes the file the link leads to, so the format the typed name picks must be the one that
// file's name asks for: a link of one generation's name to a file of the other's is refused, by Save and SaveAs
// alike, and the file keeps its bytes (and SaveAs keeps the model path); a link to a file of its own generation's
// name, or of no model's name, is written through and stays a link.
TEST(Control_Save, ALinkIsSavedOnlyIntoAFileOfItsGeneration)
{
    const std::string flange = platform::FromHostPath(ZQ_SAMPLE_MODELS "/flange.vkm");
    const std::string expected = samplemodel::DescribeLegacy(flange);
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(flange.c_str())), S_OK);
    struct Case {
        const char* link;
        const char* to;
        bool bSaved;
    };
    const Case cases[] = {
        {"link-to-legacy.mzq", "kept-legacy.vkm", false},
        {"link-to-current.vkm", "kept-current.mzq", false},
        {"chain-to-legacy.mzq", "link-to-legacy.mzq", false},
        {"dangling-to-legacy.mzq", "gone-legacy.vkm", false},
        {"link-to-current.mzq", "mine-current.mzq", true},
        {"link-to-legacy.vkm", "mine-legacy.vkm", true},
        // A file of another kind than the name's, a model or not.
        {"link-to-backup.mzq", "mine.mzq.bak", false},
        {"link-to-blank.mzq", "mine.mzq ", false},
    };
    const std::string good = "a good file";
    for (const Case& c : cases) {
        const std::string to = MachineFolder() + "/" + c.to;
        if (!std::filesystem::exists(std::filesystem::symlink_status(to)) && !std::string(c.to).starts_with("gone"))
            std::ofstream(to, std::ios::binary) << good;
        std::filesystem::create_symlink(c.to, MachineFolder() + "/" + c.link);
    }
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string link = SystemPath(c.link);
        const std::string end = std::filesystem::weakly_canonical(MachineFolder() + "/" + c.link).string();
        VARIANT result;
        ctrl.m_strModelPath = flange.c_str();
        ASSERT_EQ(Call(control.spDispatch, kSaveAs, {Text(link)}, &result), S_OK);
        EXPECT_EQ(result.boolVal, c.bSaved ? VARIANT_TRUE : VARIANT_FALSE);
        EXPECT_EQ(GetText(control.spDispatch, kModelPath), c.bSaved ? link : flange);
        ctrl.m_strModelPath = link.c_str();
        ASSERT_EQ(Call(control.spDispatch, kSave, {}, &result), S_OK);
        EXPECT_EQ(result.boolVal, c.bSaved ? VARIANT_TRUE : VARIANT_FALSE);
        EXPECT_TRUE(std::filesystem::is_symlink(MachineFolder() + "/" + c.link));
        if (!c.bSaved)
            EXPECT_EQ(std::filesystem::exists(end) ? bytes(end) : std::string("gone"),
                      std::string(c.to).starts_with("gone") ? "gone" : good);
        else if (std::string(c.link).ends_with(".vkm"))
            EXPECT_EQ(samplemodel::DescribeLegacy(platform::FromHostPath(end)), expected);
        else
            EXPECT_EQ(samplemodel::DescribeCurrent(platform::FromHostPath(end)), expected);
    }
    // Nor into a folder or a fifo a link leads to: the links stay.
    std::filesystem::create_directory(MachineFolder() + "/kept-folder.mzq");
    ASSERT_EQ(::mkfifo((MachineFolder() + "/kept-fifo.mzq").c_str(), 0600), 0);
    for (const char* to : {"kept-folder.mzq", "kept-fifo.mzq"}) {
        SCOPED_TRACE(to);
        const std::string link = "link-to-" + std::string(to);
        std::filesystem::create_symlink(to, MachineFolder() + "/" + link);
        VARIANT result;
        ASSERT_EQ(Call(control.spDispatch, kSaveAs, {Text(SystemPath(link))}, &result), S_OK);
        EXPECT_EQ(result.boolVal, VARIANT_FALSE);
        EXPECT_EQ(std::filesystem::read_symlink(MachineFolder() + "/" + link), to);
    }
    EXPECT_TRUE(std::filesystem::is_empty(MachineFolder() + "/kept-folder.mzq"));
}

// The lines of the exchange: what the view, the modeller part, the manager and the model were asked, in order.
std::vector<std::string> ExchangeCalls()
{
    std::vector<std::string> lines;
    for (const std::string& line : callrecord::Calls())
        for (const char* pszPrefix : {"View::Clear", "WQCtrl::Persist", "DataExchangeManager::", "ModelRend::Set"})
            if (line.rfind(pszPrefix, 0) == 0)
                lines.push_back(line);
    return lines;
}

// The modeller part is saved before the manager writes and loaded after the manager read; a modeller format never
// reaches the manager, and the stand-in's modeller, which can write none, refuses it without touching the file.
// The model goes to the file the name led to when the save was checked: a link retargeted to a legacy model of the
// user's while the save is held just before its file gets a temporary name, or at its last look, makes it answer
// false, and the legacy model keeps its bytes; held at the rename, past the last look, it saves into the file it
// checked. Both generations' writers.
TEST(Control_Save, ALinkRetargetedWhileTheModelIsWrittenIsRefused)
{
    const std::string flange = platform::FromHostPath(ZQ_SAMPLE_MODELS "/flange.vkm");
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(flange.c_str())), S_OK);
    const struct {
        const char* pszExtension;
        const char* pszSteps;
        bool bSaved;
    } cases[] = {{"mzq", "link:.mine", false}, {"mzq", "look:out.mzq#3", false}, {"mzq", "rename:mine.mzq", true},
                 {"vkm", "link:.mine", false}, {"vkm", "rename:mine.vkm", true}};
    const std::string folder = MachineFolder() + "/retargeted";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszExtension) + " " + c.pszSteps);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string mine = std::string("mine.") + c.pszExtension;
        const std::string out = folder + "/out." + c.pszExtension;
        std::ofstream(folder + "/" + mine) << "a file of mine";
        std::ofstream(folder + "/keep.vkm") << "a legacy model";
        std::filesystem::create_symlink(mine, out);
        zqhold_Arm(c.pszSteps, zqhold::kHoldThread);
        BOOL bSaved = FALSE;
        std::thread saving([&] { bSaved = ctrl.SaveAs(platform::FromHostPath(out).c_str()); });
        const bool bHeld = zqhold_WaitUntilThreadHeld();
        std::filesystem::remove(out);
        std::filesystem::create_symlink("keep.vkm", out);
        zqhold_ReleaseThread();
        saving.join();
        zqhold_Arm(nullptr, 0);
        EXPECT_TRUE(bHeld);
        EXPECT_EQ(bSaved != FALSE, c.bSaved);
        const auto bytes = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        EXPECT_EQ(bytes(folder + "/keep.vkm"), "a legacy model");
        EXPECT_EQ(bytes(folder + "/" + mine) != "a file of mine", c.bSaved);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3);
    }
    ctrl.m_strModelPath = flange.c_str();
}

TEST(Control_SerializeModel, TheModellerPartAndTheManagerRunInTurn)
{
    const std::string source = WriteModelFile("exchange.mzq", "exchange");
    const std::string stepFile = SystemPath("exchange.stp");
    std::ofstream(platform::ToHostPath(stepFile), std::ios::binary) << "a good file";
    const std::string step = std::to_string(eCADFormatSTEP);
    const std::string mzq = std::to_string(eCADFormatMZQ);
    struct Case {
        const char* name;
        int nDirection;
        std::string path;
        bool bViewEx;  // the host view is there to attach
        bool bDone;
        std::vector<std::string> calls;
    } const cases[] = {
        {"load", ZQ::PC::kDirectionLoad, source, true, true,
         {"View::Clear()", "DataExchangeManager::Attach3DView(adaptor)", "DataExchangeManager::SerializeModel(" + mzq + ",0)",
          "WQCtrl::Persist(0," + mzq + ")", "ModelRend::SetLocalFrames(0)", "ModelRend::SetDrawAxis(0)"}},
        {"save", ZQ::PC::kDirectionSave, SystemPath("exchange-saved.mzq"), true, true,
         {"WQCtrl::Persist(1," + mzq + ")", "DataExchangeManager::Attach3DView(adaptor)",
          "DataExchangeManager::SerializeModel(" + mzq + ",1)"}},
        {"load without a host view", ZQ::PC::kDirectionLoad, source, false, true,
         {"View::Clear()", "DataExchangeManager::Attach3DView(null)", "DataExchangeManager::SerializeModel(" + mzq + ",0)",
          "WQCtrl::Persist(0," + mzq + ")", "ModelRend::SetLocalFrames(0)", "ModelRend::SetDrawAxis(0)"}},
        {"modeller load", ZQ::PC::kDirectionLoad, stepFile, true, false, {"View::Clear()", "WQCtrl::Persist(0," + step + ")"}},
        {"modeller save", ZQ::PC::kDirectionSave, stepFile, true, false, {"WQCtrl::Persist(1," + step + ")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestControl control;
        QVGLCtrl& ctrl = *control.pCtrl;
        SetModelContent(*ctrl.GetModelObject(), "before");
        if (!c.bViewEx)
            ctrl.SetWqViewEx(nullptr);
        ZQ::PC pc(c.nDirection, c.path.c_str(), ZQ::PC::kTypeDetect, ctrl.GetModelObject());
        callrecord::Clear();
        EXPECT_EQ(ctrl.SerializeModel(&pc), c.bDone);
        EXPECT_EQ(ExchangeCalls(), c.calls);
        EXPECT_EQ(pc.nResult, c.bDone ? ZQ::DataExchangeManager::kResultDone : 0);
        const bool bLoaded = c.bDone && c.nDirection == ZQ::PC::kDirectionLoad;
        EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), bLoaded ? "exchange" : "before");
    }
    std::ifstream in(platform::ToHostPath(stepFile), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "a good file");
}

// The model compiled into the control's resources is the gasket sample; a save asks nothing of it, and a control
// that belongs to no module (so has no module file) finds none and keeps its model.
TEST(Control_ResourceModel, LoadsTheModelCompiledIntoTheControl)
{
    const std::string gasket = platform::FromHostPath(ZQ_SAMPLE_MODELS "/gasket.mzq");
    const std::string written = SystemPath("resource-model.mzq");
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    SetModelContent(*ctrl.GetModelObject(), "current");
    EXPECT_TRUE(ctrl.LoadResourceModel(true));
    EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), "current");
    ASSERT_TRUE(ctrl.LoadResourceModel(false));
    ASSERT_TRUE(ctrl.GetModelObject()->Persist(written.c_str(), true, nullptr));
    EXPECT_EQ(samplemodel::DescribeCurrent(written), samplemodel::DescribeCurrent(gasket));

    struct Moduleless : QVGLCtrl {};
    auto* pLone = new Moduleless;
    SetModelContent(*pLone->GetModelObject(), "current");
    EXPECT_FALSE(pLone->LoadResourceModel(false));
    EXPECT_EQ(ModelContent(*pLone->GetModelObject()), "current");
    pLone->InternalRelease();
}

// The reload helper (ReloadHelper.cpp) as a second process, talking through its standard input and output.
class ReloadProcess {
public:
    static constexpr int kWaitMs = 10000;

    explicit ReloadProcess(const std::string& modelPath)
    {
        int toChild[2];
        int toParent[2];
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, toParent[1], STDOUT_FILENO);
        for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        std::string program = ZQ_RELOAD_HELPER;
        std::string argument = modelPath;
        char* argv[] = {program.data(), argument.data(), nullptr};
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(toParent[1]);
        m_fdIn = toChild[1];
        m_fdOut = toParent[0];
    }
    ~ReloadProcess()
    {
        if (m_pid > 0 && !m_bEnded) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_fdIn, m_fdOut})
            if (fd >= 0)
                ::close(fd);
    }
    ReloadProcess(const ReloadProcess&) = delete;
    ReloadProcess& operator=(const ReloadProcess&) = delete;

    bool IsRunning() const { return m_pid > 0; }
    // The next line it writes; "" when none comes within the bound.
    std::string ReadLine()
    {
        std::string line;
        char c = 0;
        pollfd output{m_fdOut, POLLIN, 0};
        while (::poll(&output, 1, kWaitMs) == 1 && ::read(m_fdOut, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    void Release() { (void)!::write(m_fdIn, "g", 1); }
    // Its exit code; -1 when it does not end within the bound.
    int Wait()
    {
        int status = 0;
        for (int i = 0; i < kWaitMs / kPollMs; ++i) {
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_bEnded = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        return -1;
    }

private:
    static constexpr int kPollMs = 10;
    pid_t m_pid = -1;
    int m_fdIn = -1;
    int m_fdOut = -1;
    bool m_bEnded = false;
};

// Two processes reloading at once take turns through the machine-wide lock: while the helper's reload holds it,
// a reload with a short limit gives up (trace line, model kept) and one with a long limit waits; it goes ahead as
// soon as the helper's reload is over.
TEST(Control_ModelPath, TwoProcessesReloadingAtOnceTakeTurns)
{
    TraceCapture trace;
    const std::string helperPath = WriteModelFile("helper-process.mzq", "helper");
    const std::string path = WriteModelFile("this-process.mzq", "loaded");
    ReloadProcess helper(helperPath);
    ASSERT_TRUE(helper.IsRunning());
    ASSERT_EQ(helper.ReadLine(), "in");

    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    SetModelContent(*ctrl.GetModelObject(), "current");
    ctrl.SetReloadWaitLimit(50);
    ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(path.c_str())), S_OK);
    EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), "current");
    const std::vector<std::string> codes = trace.Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), QVGLCtrl::kTraceReloadBusy);

    ctrl.SetReloadWaitLimit(ReloadProcess::kWaitMs);
    std::future<HRESULT> reload =
        std::async(std::launch::async, [&] { return Put(control.spDispatch, kModelPath, Text(path.c_str())); });
    // Unserialised, the reload would be over long before this.
    EXPECT_EQ(reload.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), "current");
    helper.Release();
    EXPECT_EQ(helper.ReadLine(), "out helper");
    EXPECT_EQ(helper.Wait(), 0);
    ASSERT_EQ(reload.wait_for(std::chrono::milliseconds(ReloadProcess::kWaitMs)), std::future_status::ready);
    EXPECT_EQ(reload.get(), S_OK);
    EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), "loaded");
    EXPECT_EQ(trace.Codes().size(), codes.size());
}

TEST(Control_EditModel, ThePrimaryVerbStartsTheEditorInItsFolderWithThePathAsOneArgument)
{
    const std::string folder = MachineFolder() + "/editor dir";
    std::filesystem::create_directories(folder);
    const std::string script = folder + "/edit.sh";
    std::ofstream(script) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf "
                             "'%s\\n' \"$a\"; done; } > edit.part\n"
                             "mv edit.part edited.txt\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    SetProductValue("ModelEditor", platform::FromHostPath(script));
    const std::string cwd = std::filesystem::current_path().string();

    TestControl control;
    control.pCtrl->m_strModelPath = "<EXEPATH>it's \"a\"; model.mzq";
    EXPECT_EQ(control.pCtrl->OnDoVerb(OLEIVERB_PRIMARY), S_OK);
    const std::string result = folder + "/edited.txt";
    for (int i = 0; i < 500 && !std::filesystem::exists(result); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(result);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, std::filesystem::canonical(folder).string() + "\n<EXEPATH>it's \"a\"; model.mzq\n");
    EXPECT_EQ(std::filesystem::current_path().string(), cwd);

    // A missing editor shows nothing and changes nothing.
    SetProductValue("ModelEditor", platform::FromHostPath(folder + "/none.sh"));
    EXPECT_EQ(control.pCtrl->OnDoVerb(OLEIVERB_PRIMARY), S_OK);
    SetProductValue("ModelEditor", "");
    EXPECT_EQ(control.pCtrl->OnDoVerb(OLEIVERB_PRIMARY), S_OK);
    EXPECT_EQ(std::filesystem::current_path().string(), cwd);
}

}  // namespace
