#include <gtest/gtest.h>

#include <fstream>

#include "control/core/SolvixApp.h"
#include "control/core/ZqControl.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/win/Registry.h"
#include "tests/control/core/ControlTestEnvironment.h"
#include "tests/control/core/ControlTestSupport.h"
#include "tests/control/core/RegistryHelpers.h"

namespace {

using controltest::kProductKey;
using controltest::ReadValue;
constexpr const char* kClassKey = "CLSID\\{1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB}";

class RegistrationTest : public ::testing::Test {
protected:
    RegistrationTest() { controltest::SeedInstalledMachine(); }
};

bool KeyExists(const std::string& key)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

TEST_F(RegistrationTest, RegistersEverythingAndUnregisteringLeavesTheRegistryAsBefore)
{
    const std::string before = controltest::RegistryText();
    ASSERT_EQ(DllRegisterServer(), S_OK);

    const std::string module = ZQ::theApp.GetModuleFilePath().GetString();
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "TypeLib\\{11B9E887-5331-431E-9348-BA3F6C1CB487}\\1.3"), "SOLVIXLib");
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\ProgID"), "SOLVIX.SolvixCtrl.1");
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\InprocServer32"), module);
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\MiscStatus\\1"), "131473");
    EXPECT_TRUE(KeyExists(std::string(kClassKey) + "\\Control"));
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "SOLVIX.SolvixCtrl.1\\CLSID"), "{1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB}");
    for (const char* catid : {"{7DD95801-9882-11CF-9FA9-00AA006C42C4}", "{7DD95802-9882-11CF-9FA9-00AA006C42C4}"}) {
        EXPECT_TRUE(KeyExists(std::string(kClassKey) + "\\Implemented Categories\\" + catid));
        EXPECT_NE(ReadValue(HKEY_CLASSES_ROOT, std::string("Component Categories\\") + catid, "409"), "<no value>");
    }
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}", "409"),
              "Controls that are safely scriptable");
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, kProductKey, "ExePath"), module);

    ASSERT_EQ(DllUnregisterServer(), S_OK);
    EXPECT_EQ(controltest::RegistryText(), before);
    // The type library is gone, so a second unregistration says so.
    EXPECT_EQ(DllUnregisterServer(), SELFREG_E_TYPELIB);
}

// A module file that holds no type library (or is missing) writes no type-library key.
TEST_F(RegistrationTest, AModuleWithoutALoadableTypeLibraryRegistersNoTypeLibrary)
{
    const std::string before = controltest::RegistryText();
    std::ofstream(controltest::MachineFolder() + "/notalib.ocx") << "not a type library";
    for (const char* name : {"notalib.ocx", "missing.ocx"})
        EXPECT_TRUE(FAILED(ZQ::RegisterTypeLibOfModule(controltest::SystemPath(name).c_str()))) << name;
    EXPECT_EQ(controltest::RegistryText(), before);

    const std::string module = ZQ::theApp.GetModuleFilePath().GetString();
    ASSERT_EQ(ZQ::RegisterTypeLibOfModule(module.c_str()), S_OK);
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "TypeLib\\{11B9E887-5331-431E-9348-BA3F6C1CB487}\\1.3"), "SOLVIXLib");
    ASSERT_EQ(UnRegisterTypeLib(LIBID_SOLVIXLib, 1, 3, 0, 0), S_OK);
    EXPECT_EQ(controltest::RegistryText(), before);
}

TEST_F(RegistrationTest, DeleteRegistryTreeRemovesAKeyWithEverythingBelowIt)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\SOLVIX.Model.1\\CLSID\\deep", &hKey),
              ERROR_SUCCESS);
    ::RegCloseKey(hKey);
    EXPECT_TRUE(ZQ::DeleteRegistryTree("SOFTWARE\\Classes\\SOLVIX.Model.1"));
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\SOLVIX.Model.1"), "<no key>");
    EXPECT_FALSE(ZQ::DeleteRegistryTree("SOFTWARE\\Classes\\SOLVIX.Model.1"));
    EXPECT_FALSE(ZQ::DeleteRegistryTree(nullptr));
}

TEST_F(RegistrationTest, ProductValuesOfTheControlComeFromTheProductKey)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_ALL_ACCESS, &hKey), ERROR_SUCCESS);
    const char editor[] = "C:\\Tools\\Editor.exe";
    ::RegSetValueExA(hKey, "ModelEditor", 0, REG_SZ, reinterpret_cast<const BYTE*>(editor), sizeof editor);
    const char shortModel[] = "C:\\";
    ::RegSetValueExA(hKey, "DefaultModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(shortModel), sizeof shortModel);
    ::RegCloseKey(hKey);
    controltest::TestControl control;
    EXPECT_STREQ(control.pCtrl->GetModelEditorPath(), editor);
    EXPECT_STREQ(control.pCtrl->GetDefaultModelPath(), "");  // three characters are no model
    ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_ALL_ACCESS, &hKey), ERROR_SUCCESS);
    const char model[] = "C:\\m.mzq";
    ::RegSetValueExA(hKey, "DefaultModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
    ::RegCloseKey(hKey);
    EXPECT_STREQ(control.pCtrl->GetDefaultModelPath(), model);
}

TEST(Registration_InprocServer, OnlyAPathWithADotBeforeItsExtensionIsWrittenAgain)
{
    struct Case {
        const char* path;
        bool bRewrite;
    };
    const Case cases[] = {
        {"D:\\Program Files\\App\\ZqControl.ocx", false},
        {"D:\\App.1\\ZqControl.ocx", true},
        {"D:\\App\\ZqControl", false},
        {"D:\\App\\Zq.Control.ocx", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZQ::QVControlModule::NeedsInprocServerFixUp(c.path), c.bRewrite) << c.path;
}

}  // namespace
