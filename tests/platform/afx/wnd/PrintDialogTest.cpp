// The print dialog answered by the script: the printer chosen, the device mode over its defaults, the options
// ticked, the context it makes, and the cancelled answer without a script or without a printer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/afx/wnd/CPrintDialog.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/gdi/CPrinterDC.h"
#include "platform/win/HostPath.h"
#include "platform/win/Registry.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using platform::ScriptedUser;

namespace {

// A registry of its own with the printers "Office" (the default, A4 portrait) and "Plotter" (A3 landscape).
class PrintDialogs : public wndtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The script and its recorded questions are static and would otherwise carry over from one
        // test to the next.
        ScriptedUser::Reset();
        const char* pszOld = std::getenv("ZQ_REGISTRY_ROOT");
        // Copied into a string at once, because the setenv that follows may invalidate the pointer
        // from getenv. An empty optional means the variable was not set, which differs from set
        // but empty.
        m_oldRoot = pszOld ? std::optional<std::string>(pszOld) : std::nullopt;
        ::setenv("ZQ_REGISTRY_ROOT", m_folder.Host("registry").c_str(), 1);
        AddPrinter("Office", DMPAPER_A4, DMORIENT_PORTRAIT);
        AddPrinter("Plotter", DMPAPER_A3, DMORIENT_LANDSCAPE);
    }
    void TearDown() override
    {
        // Puts the environment back exactly: the old value if there was one, otherwise no variable
        // at all.
        if (m_oldRoot)
            ::setenv("ZQ_REGISTRY_ROOT", m_oldRoot->c_str(), 1);
        else
            ::unsetenv("ZQ_REGISTRY_ROOT");
        ScriptedUser::Reset();
        WindowTest::TearDown();
    }
    // Registers a printer under the local machine key with its own output folder, paper and
    // orientation. It does not make the printer the default; a test that needs one calls
    // SetDefault.
    void AddPrinter(const char* pszName, DWORD nPaper, DWORD nOrientation)
    {
        std::filesystem::create_directories(m_folder.Host(pszName));
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, (std::string("System\\Printers\\") + pszName).c_str(), &hKey),
                  ERROR_SUCCESS);
        // The registry value holds the path as the platform's programs see it, so the host path is
        // converted first.
        const std::string folder = platform::FromHostPath(m_folder.Host(pszName));
        // The size of a REG_SZ value includes the terminating null, hence the + 1.
        RegSetValueExA(hKey, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>(folder.size() + 1));
        RegSetValueExA(hKey, "PaperSize", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nPaper), sizeof nPaper);
        RegSetValueExA(hKey, "Orientation", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nOrientation),
                       sizeof nOrientation);
        RegCloseKey(hKey);
    }
    void SetDefault(const char* pszName)
    {
        HKEY hKey = nullptr;
        // The default is the user's choice and so lies under the current user, apart from the
        // printers themselves under the local machine.
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Printers", &hKey), ERROR_SUCCESS);
        RegSetValueExA(hKey, "Default", 0, REG_SZ, reinterpret_cast<const BYTE*>(pszName),
                       static_cast<DWORD>(std::strlen(pszName) + 1));
        RegCloseKey(hKey);
    }

    gditest::TempFolder m_folder;
    std::optional<std::string> m_oldRoot;
};

TEST_F(PrintDialogs, WithoutAScriptOrWithoutAPrinterTheUserCancels)
{
    CPrintDialog dlg(FALSE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ScriptedUser::AnswerPrintDialog();  // the default printer, and there is none
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // A scripted answer naming a printer that is not registered counts as a cancel, and leaves the
    // dialog without a device name or device mode.
    ScriptedUser::AnswerPrintDialog("Nowhere");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.GetDeviceName().IsEmpty());
    EXPECT_EQ(dlg.GetDevMode(), nullptr);
    PRINTDLG defaults{};
    EXPECT_FALSE(AfxGetPrinterDeviceDefaults(&defaults));
    // One question for each DoModal, including the first, which had no script. Asking for the
    // defaults adds none.
    EXPECT_EQ(ScriptedUser::Questions().size(), 3U);
}

TEST_F(PrintDialogs, TheChosenPrinterTakesTheCallersSettingsOverItsDefaults)
{
    SetDefault("Office");
    CPrintDialog setup(TRUE);
    // Fills the dialog's own m_pd, so the device mode changed below is the one DoModal starts
    // from.
    ASSERT_TRUE(AfxGetPrinterDeviceDefaults(&setup.m_pd));
    LPDEVMODE pMode = setup.GetDevMode();
    ASSERT_NE(pMode, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(pMode->dmDeviceName), "Office");
    // dmFields says which members of the mode count, so the bit goes together with the value.
    pMode->dmFields |= DM_ORIENTATION;
    pMode->dmOrientation = DMORIENT_LANDSCAPE;
    // No name is given, so the answer keeps the printer already chosen in m_pd, which is Office.
    ScriptedUser::AnswerPrintDialog();
    ASSERT_EQ(setup.DoModal(), IDOK);
    EXPECT_EQ(ScriptedUser::Questions().back(), "PrintDialog: setup | Office");
    EXPECT_STREQ(setup.GetDeviceName().GetString(), "Office");
    EXPECT_STREQ(setup.GetPortName().GetString(), "FILE:");
    // The two sources meet here: landscape comes from the caller's mode, A4 from the printer's
    // registered defaults.
    EXPECT_EQ(setup.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(setup.GetDevMode()->dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(setup.GetPrinterDC(), nullptr);  // no PD_RETURNDC

    CPrintDialog print(FALSE, PD_RETURNDC | PD_HIDEPRINTTOFILE);
    // The script writes the name in lower case. The printer is found regardless, and the dialog
    // reports it as registered, "Plotter".
    ScriptedUser::AnswerPrintDialog("plotter", PD_PRINTTOFILE | PD_RETURNDC);
    ASSERT_EQ(print.DoModal(), IDOK);
    EXPECT_STREQ(print.GetDeviceName().GetString(), "Plotter");
    EXPECT_EQ(print.GetDevMode()->dmPaperSize, DMPAPER_A3);
    EXPECT_TRUE(print.PrintToFile());
    EXPECT_TRUE(print.m_pd.Flags & PD_RETURNDC);  // the caller's flags stay
    // The context passes to the caller, which has to delete it as done below.
    const HDC hDC = print.GetPrinterDC();
    ASSERT_NE(hDC, nullptr);
    EXPECT_GT(hDC->GetDeviceCaps(HORZRES), hDC->GetDeviceCaps(VERTRES));  // A3 landscape
    EXPECT_TRUE(DeleteDC(hDC));
}

}  // namespace

namespace {

TEST_F(PrintDialogs, GetDefaultsTakesTheDefaultPrinterWithoutAskingAnyone)
{
    // GetDefaults fills the dialog without showing it, so no script is set up in this test.
    CPrintDialog none(FALSE, PD_RETURNDC);
    EXPECT_FALSE(none.GetDefaults());  // no default printer yet
    EXPECT_TRUE(none.GetDeviceName().IsEmpty());
    EXPECT_EQ(none.GetPrinterDC(), nullptr);

    SetDefault("Plotter");
    CPrintDialog dlg(FALSE, PD_RETURNDC);
    ASSERT_TRUE(dlg.GetDefaults());
    EXPECT_STREQ(dlg.GetDeviceName().GetString(), "Plotter");
    EXPECT_EQ(dlg.GetDevMode()->dmPaperSize, DMPAPER_A3);
    ASSERT_NE(dlg.GetPrinterDC(), nullptr);
    // Sizes in millimetres this time; landscape makes the width the larger one.
    EXPECT_GT(dlg.GetPrinterDC()->GetDeviceCaps(HORZSIZE), dlg.GetPrinterDC()->GetDeviceCaps(VERTSIZE));
    // GetPrinterDC hands out the context the dialog holds rather than a new one per call, so it is
    // deleted once, after its last use.
    EXPECT_TRUE(DeleteDC(dlg.GetPrinterDC()));
    // Proves that neither GetDefaults call went through the scripted user.
    EXPECT_TRUE(ScriptedUser::Questions().empty());
}

}  // namespace
