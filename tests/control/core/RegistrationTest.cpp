/*
 * Registers and unregisters the control in a test registry and compares the registry's text or
 * sections before and after. Most round trips go through DllRegisterServer and
 * DllUnregisterServer, with ReadValue looking at single keys in between. Tests that need special
 * contents point ZQ_REGISTRY_ROOT at a folder of their own, and must do so before they seed or
 * register anything. Further tests cover type libraries that fail to load, an unwritable registry,
 * deletion of a key tree, the product values the control reads and the choice of module paths to
 * rewrite.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "control/core/SolvixApp.h"
#include "control/core/ZqControl.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/win/Registry.h"
#include "tests/control/core/ControlTestEnvironment.h"
#include "tests/control/core/ControlTestSupport.h"
#include "tests/control/core/RegistryHelpers.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {

using controltest::kProductKey;
using controltest::ReadValue;
constexpr const char* kClassKey = "CLSID\\{1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB}";

// The constructor runs anew for each TEST_F, so each body starts with the product key and the
// shared class keys present. Seeding only creates and sets; it removes nothing.
class RegistrationTest : public ::testing::Test {
protected:
    RegistrationTest() { controltest::SeedInstalledMachine(); }
};

// Answers for a key below HKEY_CLASSES_ROOT whether or not it has a value, which suits keys such
// as Control that count by being there. A failed open yields no handle, so only the success path
// closes one.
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
    // Taken after the fixture has seeded and before registration, so the later comparison covers
    // exactly what the round trip did.
    const std::string before = controltest::RegistryText();
    ASSERT_EQ(DllRegisterServer(), S_OK);

    const std::string module = ZQ::theApp.GetModuleFilePath().GetString();
    // With an empty path the InprocServer32 and ExePath comparisons below could match an empty
    // value and prove nothing.
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "TypeLib\\{11B9E887-5331-431E-9348-BA3F6C1CB487}\\1.3"), "SOLVIXLib");
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\ProgID"), "SOLVIX.SolvixCtrl.1");
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\InprocServer32"), module);
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\MiscStatus\\1"), "131473");
    EXPECT_TRUE(KeyExists(std::string(kClassKey) + "\\Control"));
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "SOLVIX.SolvixCtrl.1\\CLSID"), "{1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB}");
    // Each category needs two things: the class must be listed under it, and the category itself
    // is looked up for its description under the name "409".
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
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the loop tries to register it.
    std::ofstream(controltest::MachineFolder() + "/notalib.ocx") << "not a type library";
    for (const char* name : {"notalib.ocx", "missing.ocx"})
        EXPECT_TRUE(FAILED(ZQ::RegisterTypeLibOfModule(controltest::SystemPath(name).c_str()))) << name;
    EXPECT_EQ(controltest::RegistryText(), before);

    // The same function succeeds on the control's own module, which shows that the two failures
    // above came from the files and not from the registry.
    const std::string module = ZQ::theApp.GetModuleFilePath().GetString();
    ASSERT_EQ(ZQ::RegisterTypeLibOfModule(module.c_str()), S_OK);
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "TypeLib\\{11B9E887-5331-431E-9348-BA3F6C1CB487}\\1.3"), "SOLVIXLib");
    // The version numbers 1 and 3 name the "1.3" key just read, and removing it must bring back
    // the first snapshot.
    ASSERT_EQ(UnRegisterTypeLib(LIBID_SOLVIXLib, 1, 3, 0, 0), S_OK);
    EXPECT_EQ(controltest::RegistryText(), before);
}

// The sections of a registry file (a key's line and its values' lines), by their key's line.
std::map<std::string, std::string> Sections(const std::string& text)
{
    std::map<std::string, std::string> sections;
    std::istringstream in(text);
    // Points into the map, whose elements keep their addresses when others are inserted. It stays
    // null until the first key line, so text before that is dropped.
    std::string* pSection = nullptr;
    for (std::string line; std::getline(in, line);) {
        // A key line starts its section and is also its first line: "[A]", "x", "[B]" become "[A]"
        // with "[A]\nx\n" and "[B]" with "[B]\n".
        if (line.starts_with("["))
            pSection = &sections[line];
        if (pSection)
            *pSection += line + "\n";
    }
    return sections;
}

// What other software keeps beside the control: registering and unregistering the control leave every key that
// was there byte for byte as it was. What may stay behind is the definition of a component category, which the
// platform never takes back: other controls on the machine are in it.
TEST(Registration_SharedKeys, UnregisteringLeavesWhatOthersKeep)
{
    const std::string otherClass = "CLSID\\{5E0E6F5A-4C1B-4E8A-9D2B-0A1B2C3D4E5F}";
    const std::string otherLibrary = "TypeLib\\{11B9E887-5331-431E-9348-BA3F6C1CB487}\\1.2";
    // One key or value placed in the registry before registration. A null name with a text sets
    // the key's default value.
    struct Entry {
        HKEY hRoot;
        std::string key;
        const char* pszName;
        const char* pszValue;  // null: the key alone
    };
    // bCategories goes to SeedInstalledMachine and decides whether the two category descriptions
    // exist beforehand; the entries are added on top of that seed.
    struct Case {
        const char* what;
        bool bCategories;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"a registry without the categories", false, {}},
        {"another control in both categories",
         true,
         {{HKEY_CLASSES_ROOT, otherClass, nullptr, "Other Control"},
          {HKEY_CLASSES_ROOT, otherClass + "\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}", nullptr,
           nullptr},
          {HKEY_CLASSES_ROOT, otherClass + "\\Implemented Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}", nullptr,
           nullptr}}},
        {"the categories described in another language too",
         true,
         {{HKEY_CLASSES_ROOT, controltest::kScriptableCategory, "407", "Sicher skriptfaehige Steuerelemente"},
          {HKEY_CLASSES_ROOT, controltest::kInitializableCategory, "407", "Sicher initialisierbare Steuerelemente"}}},
        {"another version of the type library",
         true,
         {{HKEY_CLASSES_ROOT, otherLibrary, nullptr, "SOLVIXLib"},
          {HKEY_CLASSES_ROOT, otherLibrary + "\\0\\linux", nullptr, "/opt/old/ZqControl.ocx"}}},
        {"other values of the product key",
         true,
         {{HKEY_LOCAL_MACHINE, kProductKey, "ModelEditor", "C:\\Tools\\Editor.exe"},
          {HKEY_LOCAL_MACHINE, kProductKey, "DefaultModel", "C:\\Models\\m.mzq"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, so nothing carries over from the one before. It is
        // declared ahead of the variable that points to it, and so outlives that variable's scope.
        wintest::TempFolder registry;
        const wintest::ScopedEnv root("ZQ_REGISTRY_ROOT", registry.Host().c_str());
        // Seeding has to follow the redirection above, or the keys would land in the registry used
        // outside this loop.
        controltest::SeedInstalledMachine(c.bCategories);
        for (const Entry& e : c.entries)
            controltest::SetText(e.hRoot, e.key, e.pszName, e.pszValue);
        const std::string before = registry.Read("registry.txt");

        ASSERT_EQ(DllRegisterServer(), S_OK);
        // In the first case the seed left these descriptions out, so registration itself must have
        // written them; in the others they must still read the same.
        EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, controltest::kScriptableCategory, "409"),
                  "Controls that are safely scriptable");
        EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, controltest::kInitializableCategory, "409"),
                  "Controls safely initializable from persistent data");
        ASSERT_EQ(DllUnregisterServer(), S_OK);

        const auto sectionsBefore = Sections(before);
        const auto sectionsAfter = Sections(registry.Read("registry.txt"));
        // First direction: every section from before must still exist with the same text. The
        // assertion stops the test before a missing one is dereferenced.
        for (const auto& [key, section] : sectionsBefore) {
            auto it = sectionsAfter.find(key);
            ASSERT_NE(it, sectionsAfter.end()) << key;
            EXPECT_EQ(it->second, section);
        }
        // Second direction: a new section is accepted only for a component category. The prefix
        // ends just before the digit in which the two category ids differ, 7DD95801 and 7DD95802,
        // so it fits both.
        for (const auto& [key, section] : sectionsAfter) {
            if (!sectionsBefore.count(key)) {
                EXPECT_TRUE(key.starts_with("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Component Categories\\{7DD9580"))
                    << section;
            }
        }
    }
}

// A registry that cannot be written refuses the registration at its first step, whether its machine root is
// read-only or no folder holds it (ZQ_REGISTRY_ROOT set but empty); the latter writes nothing under the home.
TEST(Registration_UnwritableRegistry, RegistrationFailsAndWritesNothing)
{
    // HOME and XDG_CONFIG_HOME both lead into this empty folder, so a registry written to a
    // default place under the home would show up in the last check.
    wintest::TempFolder home;
    const wintest::ScopedEnv homeVariable("HOME", home.Host().c_str());
    const wintest::ScopedEnv config("XDG_CONFIG_HOME", home.Host("config").c_str());
    controltest::SeedInstalledMachine();
    const std::string before = controltest::RegistryText();
    {
        SCOPED_TRACE("read-only machine root");
        // The switch stays set until it is turned back, so it is reset before the next block,
        // which must fail for its own reason.
        platform::SetRegistryRootReadOnly(HKEY_LOCAL_MACHINE, true);
        EXPECT_EQ(DllRegisterServer(), SELFREG_E_CLASS);
        platform::SetRegistryRootReadOnly(HKEY_LOCAL_MACHINE, false);
    }
    {
        SCOPED_TRACE("no registry folder");
        // The variable is empty only within this block; the comparison below needs the earlier
        // registry root again.
        const wintest::ScopedEnv root("ZQ_REGISTRY_ROOT", "");
        EXPECT_EQ(DllRegisterServer(), SELFREG_E_CLASS);
    }
    EXPECT_EQ(controltest::RegistryText(), before);
    EXPECT_TRUE(std::filesystem::is_empty(home.Host()));
}

TEST_F(RegistrationTest, DeleteRegistryTreeRemovesAKeyWithEverythingBelowIt)
{
    HKEY hKey = nullptr;
    // One call creates the key with its parents, which gives the deletion two levels below the key
    // it is asked to remove.
    ASSERT_EQ(::RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\SOLVIX.Model.1\\CLSID\\deep", &hKey),
              ERROR_SUCCESS);
    ::RegCloseKey(hKey);
    EXPECT_TRUE(ZQ::DeleteRegistryTree("SOFTWARE\\Classes\\SOLVIX.Model.1"));
    // "<no key>" rather than "<no value>" proves that the key itself is gone. A second deletion
    // and a null name both answer false.
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\SOLVIX.Model.1"), "<no key>");
    EXPECT_FALSE(ZQ::DeleteRegistryTree("SOFTWARE\\Classes\\SOLVIX.Model.1"));
    EXPECT_FALSE(ZQ::DeleteRegistryTree(nullptr));
}

TEST_F(RegistrationTest, ProductValuesOfTheControlComeFromTheProductKey)
{
    HKEY hKey = nullptr;
    // The open succeeds because the fixture's seed has already created the product key with
    // "InstallDir".
    ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_ALL_ACCESS, &hKey), ERROR_SUCCESS);
    const char editor[] = "C:\\Tools\\Editor.exe";
    ::RegSetValueExA(hKey, "ModelEditor", 0, REG_SZ, reinterpret_cast<const BYTE*>(editor), sizeof editor);
    // Three characters, stored as four bytes because sizeof counts the terminating null, as the
    // size of a REG_SZ value should.
    const char shortModel[] = "C:\\";
    ::RegSetValueExA(hKey, "DefaultModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(shortModel), sizeof shortModel);
    ::RegCloseKey(hKey);
    controltest::TestControl control;
    EXPECT_STREQ(control.pCtrl->GetModelEditorPath(), editor);
    EXPECT_STREQ(control.pCtrl->GetDefaultModelPath(), "");  // three characters are no model
    // The value changes while the control lives, and the same object must return the new path, so
    // the getter may not hold on to its first answer. This path has eight characters and is
    // accepted, unlike the three above.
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
    // What counts is a dot besides the extension's, in a folder or in the file name. "App.1" and
    // "Zq.Control" each add one, the first path has only the extension's, and the third has none
    // at all.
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

namespace {

// In a registry that had none of the control's keys, unregistering leaves what other programs share: the roots of
// classes and type libraries and the two categories with their descriptions. The product's own keys, which
// registration made for "ExePath", go when they hold nothing else.
TEST(Registration_FreshRegistry, UnregisteringLeavesOnlyTheSharedKeys)
{
    // This registry is not seeded, so every key found in it later was made by the registration.
    wintest::TempFolder registry;
    const wintest::ScopedEnv root("ZQ_REGISTRY_ROOT", registry.Host().c_str());
    ASSERT_EQ(DllRegisterServer(), S_OK);
    // The product key is there at this point, so its absence from the list below is the work of
    // unregistering.
    EXPECT_NE(ReadValue(HKEY_LOCAL_MACHINE, kProductKey, "ExePath"), "<no key>");
    ASSERT_EQ(DllUnregisterServer(), S_OK);
    std::vector<std::string> keys;
    std::istringstream lines(registry.Read("registry.txt"));
    // Only key lines are gathered; values do not matter here.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("["))
            keys.push_back(line);
    const std::string classes = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes";
    // The vectors compare in file order and in full, so a key left over, a key missing or a
    // changed order each fail the test.
    EXPECT_EQ(keys, (std::vector<std::string>{"[HKEY_LOCAL_MACHINE]", "[HKEY_LOCAL_MACHINE\\SOFTWARE]", classes + "]",
                                              classes + "\\CLSID]", classes + "\\Component Categories]",
                                              classes + "\\" + controltest::kScriptableCategory + "]",
                                              classes + "\\" + controltest::kInitializableCategory + "]",
                                              classes + "\\TypeLib]"}));
}

}  // namespace
