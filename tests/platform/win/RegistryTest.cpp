/*
 * Drives the registry calls against a store kept in a text file, registry.txt, in a fresh folder
 * that ZQ_REGISTRY_ROOT names. Tests change keys and values through the API and compare the file's
 * exact text, or write the file by hand and ask the API what it reads there. Both directions meet
 * in one form: a header line, a section line for a key, and one line for a value below its key.
 * Since the store is a file, damage to it, edits made behind an open handle and writers in several
 * processes are exercised as well.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/Registry.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {
constexpr const char* kProductKey = "SOFTWARE\\Norvane\\ZqControl\\6.1";

// Gives each test its own empty registry, so no test sees keys left by another.
class RegistryTest : public ::testing::Test {
protected:
    std::string FileText() const { return m_root.Read("registry.txt"); }

    // Makes the key and its missing parents with full access. A failure is recorded by EXPECT and
    // does not stop the test, which then goes on with whatever handle the call left.
    static HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                  disposition),
                  ERROR_SUCCESS)
            << path;
        return key;
    }
    static LSTATUS SetText(HKEY key, const char* name, const std::string& text)
    {
        // The size counts the closing NUL, which therefore becomes part of the stored data: "D:\"
        // has three characters and is stored as four bytes, so its line in the file ends in an
        // escaped \0.
        return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>(text.size() + 1));
    }
    // Turns a query into one comparable string: the text itself, or a marker in angle brackets.
    // Any failed status gives "<missing>", which includes data longer than the 300 byte buffer,
    // not just an absent value.
    static std::string QueryText(HKEY key, const char* name)
    {
        char buffer[300] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
            return "<missing>";
        return type == REG_SZ ? std::string(buffer) : "<not a string>";
    }

    wintest::TempFolder m_root;
    // Must stay declared after m_root: members are built in declaration order, so the folder
    // exists when its path is taken, and the variable is put back before the folder is removed.
    wintest::ScopedEnv m_env{"ZQ_REGISTRY_ROOT", m_root.Host().c_str()};
};
}  // namespace

TEST_F(RegistryTest, ChangesAreWrittenInTheTextForm)
{
    DWORD disposition = 0;
    HKEY key = Create(HKEY_LOCAL_MACHINE, kProductKey, &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_EQ(SetText(key, "InstallDir", "C:\\Program Files\\Norvane \"6\""), ERROR_SUCCESS);
    DWORD count = 10;
    EXPECT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count),
              ERROR_SUCCESS);
    const BYTE blob[] = {0x01, 0xFF, 0x0A};
    EXPECT_EQ(RegSetValueExA(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    // A null name sets the key's default value, written as @ in the file. The line feed in its
    // data has to be escaped as \x0a, or the value would spill onto a second line.
    EXPECT_EQ(SetText(key, nullptr, "line\nbreak"), ERROR_SUCCESS);
    EXPECT_EQ(SetText(key, "installdir", "D:\\"), ERROR_SUCCESS);  // same value, other case
    RegCloseKey(key);
    // The path differs from the first one in case only, so it must open the same key and add no
    // section to the file.
    key = Create(HKEY_LOCAL_MACHINE, "software\\norvane\\ZQCONTROL\\6.1", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(key);

    // Every parent key has its own section line, and names keep the spelling they were created
    // with. Setting "installdir" replaced the data of "InstallDir" in place, so it is still the
    // first value. The count 10 is written as eight hex digits, 0000000a.
    EXPECT_EQ(FileText(),
              "; zq registry 1\n"
              "[HKEY_LOCAL_MACHINE]\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane]\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\ZqControl]\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\ZqControl\\6.1]\n"
              "\"InstallDir\"=sz:\"D:\\\\\\0\"\n"
              "\"Count\"=dword:0000000a\n"
              "\"Blob\"=hex(3):01,ff,0a\n"
              "@=sz:\"line\\x0abreak\\0\"\n");
}

TEST_F(RegistryTest, HandWrittenFileIsReadWithoutRegardToCase)
{
    // Unlike the written form, this text has CR LF line ends and leaves out the sections of the
    // parent keys. Both must be accepted. The sections are also deliberately out of name order,
    // which the enumeration below relies on.
    m_root.Write("registry.txt",
                 "; zq registry 1\r\n"
                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\ZqControl\\6.1]\r\n"
                 "\"InstallDir\"=sz:\"C:\\\\Apps\\\\Zq \\\"x\\\"\\0\"\r\n"
                 "\"Mode\"=dword:000000ff\r\n"
                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\Beta]\r\n"
                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\alpha]\r\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\NORVANE\\zqcontrol\\6.1", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, "installdir"), "C:\\Apps\\Zq \"x\"");
    DWORD mode = 0, size = sizeof mode, type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Mode", nullptr, &type, reinterpret_cast<BYTE*>(&mode), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(mode, 255u);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane", 0, KEY_READ, &key), ERROR_SUCCESS);
    std::vector<std::string> names;
    char name[64];
    for (DWORD i = 0;; ++i) {
        // The length goes in as the buffer size and comes back as the name's length without its
        // NUL, so it has to be set again on every pass.
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        EXPECT_EQ(length, std::strlen(name));
        names.push_back(name);
    }
    // Subkeys come sorted by name without regard to case, not in file order, which is ZqControl,
    // Beta, alpha. A plain byte comparison would put "Beta" before "alpha".
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Beta", "ZqControl"}));
    // Index 2 is "ZqControl", nine characters and a NUL, which cannot fit in 4 bytes.
    DWORD small = 4;
    EXPECT_EQ(RegEnumKeyExA(key, 2, name, &small, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    RegCloseKey(key);
}

TEST_F(RegistryTest, QueryAnswersSizesAndMissingThings)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Test");
    SetText(key, "Name", "abcdef");
    DWORD size = 0;
    // With no data buffer the call only reports the size needed: six letters and the NUL make 7.
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);
    char buffer[4];
    size = sizeof buffer;
    // A buffer that is too short gives ERROR_MORE_DATA, and size changes from the 4 passed in to
    // the 7 needed, so a caller can allocate and ask again.
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(RegQueryValueExA(key, "Other", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nothing", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ValuesAreEnumeratedInTheOrderFirstSet)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Test");
    SetText(key, "b", "1");
    SetText(key, "a", "2");
    SetText(key, "b", "3");
    char name[8];
    char data[8];
    std::vector<std::string> seen;
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = sizeof name, dataSize = sizeof data, type = 0;
        LSTATUS status =
            RegEnumValueA(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        // ASSERT leaves the test on any other status. With EXPECT, an error that repeats for every
        // index would keep this loop running for ever.
        ASSERT_EQ(status, ERROR_SUCCESS);
        seen.push_back(std::string(name) + "=" + data);
    }
    // Setting "b" again replaces its data but not its place, so it still comes before "a". Values
    // keep the order of their first setting, while subkeys are sorted.
    EXPECT_EQ(seen, (std::vector<std::string>{"b=3", "a=2"}));
    EXPECT_EQ(RegDeleteValueA(key, "B"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "b"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, KeysAreDeletedLeafFirstAndTheirHandlesDie)
{
    HKEY leaf = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\CLSID\\{X}\\InprocServer32");
    // A key that still has a subkey cannot be deleted. The same call succeeds further down, once
    // InprocServer32 is gone.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\CLSID\\{X}"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\CLSID\\{X}\\InprocServer32"), ERROR_SUCCESS);
    // The handle outlives its key: writing through it reports the deletion instead of bringing the
    // key back. It still has to be closed, and only a second close finds it invalid.
    EXPECT_EQ(SetText(leaf, nullptr, "x"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\CLSID\\{X}"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\CLSID\\{X}"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(leaf), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(leaf), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, ClassesRootIsTheMachineClassesKey)
{
    HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{1BF74BAF}\\InprocServer32");
    SetText(key, nullptr, "C:\\App\\ZqControl.ocx");
    RegCloseKey(key);
    // The key made under HKEY_CLASSES_ROOT is looked up under SOFTWARE\Classes of the machine
    // root, which shows that both paths lead to one key and not to two copies.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\CLSID\\{1BF74BAF}\\InprocServer32", 0, KEY_READ,
                            &key),
              ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, ""), "C:\\App\\ZqControl.ocx");
    RegCloseKey(key);
}

TEST_F(RegistryTest, ReadOnlyRootAndReadHandlesRefuseChanges)
{
    // The key has to exist before the root becomes read-only, since the opening checks below need
    // something to open.
    HKEY key = Create(HKEY_LOCAL_MACHINE, kProductKey);
    RegCloseKey(key);
    platform::SetRegistryRootReadOnly(HKEY_LOCAL_MACHINE, true);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", &key), ERROR_ACCESS_DENIED);
    // The setting was made for HKEY_LOCAL_MACHINE alone, yet it holds here too, because
    // HKEY_CLASSES_ROOT lies inside that root.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, kProductKey, &key), ERROR_SUCCESS);  // falls back to reading
    EXPECT_EQ(SetText(key, "ExePath", "x"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    // The fixture puts back only the folder and the environment variable, so the setting is undone
    // here. The checks above are EXPECT and not ASSERT, so a failing one does not skip this line.
    platform::SetRegistryRootReadOnly(HKEY_LOCAL_MACHINE, false);

    // The root can be written again, so the refusal that follows comes from the KEY_READ handle
    // alone.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(SetText(key, "ExePath", "x"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedFileIsReportedAndNeverRewritten)
{
    // The quoted data in the last line is never closed. That one line makes the whole file
    // unreadable, even for opening the intact SOFTWARE key above it.
    const std::string damaged = "; zq registry 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\"Value\"=sz:\"unterminated\n";
    m_root.Write("registry.txt", damaged);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_CANTREAD);
    EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", &key), ERROR_CANTREAD);
    // The refused create must leave the bytes as they were. Writing out a partly parsed registry
    // would drop the lines that could not be read.
    EXPECT_EQ(FileText(), damaged);
}

// Lines its writer never makes and no call could reach make the file damaged, like any line it cannot read.
class RegistryUnreachableLine : public RegistryTest, public testing::WithParamInterface<std::string> {};

TEST_P(RegistryUnreachableLine, MakesTheFileDamaged)
{
    // The header and section are valid, so the line under test is the only possible cause of the
    // refusal.
    const std::string damaged = "; zq registry 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n" + GetParam() + "\n";
    m_root.Write("registry.txt", damaged);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_CANTREAD);
    EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", &key), ERROR_CANTREAD);
    EXPECT_EQ(FileText(), damaged);
}

// The parameters are std::string because one of them holds a real NUL byte, at which a C string
// would end; the other two NUL cases use the escape \0. The type 4294967297 is 2^32 + 1, so a
// reader that cut it to 32 bits would take it for type 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, RegistryUnreachableLine,
    testing::Values(std::string("\"a\\0b\"=sz:\"x\\0\""),        // a value name holding a NUL
                    std::string("\"\\0\"=dword:00000001"),         // a value name that is a NUL only
                    std::string("[HKEY_LOCAL_MACHINE\\a") + '\0' + "b]",  // a key name holding a NUL
                    std::string("[\\]"),                           // a section naming no key
                    std::string("[\\\\\\]"),
                    std::string("\"big\"=hex(4294967297):00")));  // a type beyond 32 bits

// A key name goes onto its own section line: one holding a line feed would make the whole file unreadable.
TEST_F(RegistryTest, NewKeyNamesHoldingControlCharactersAreRefused)
{
    HKEY good = Create(HKEY_CURRENT_USER, "Software\\Good");
    ASSERT_EQ(SetText(good, "Kept", "yes"), ERROR_SUCCESS);
    RegCloseKey(good);
    const std::string before = FileText();
    // The control character stands at the end, in the middle and, in the last name, in a parent
    // instead of the final key, so every part of a path has to be checked.
    for (const char* name : {"Software\\a\nb", "Software\\a\n", "Software\\tab\there", "Software\\cr\r",
                             "Software\\esc\x1b", "Software\\del\x7f", "New\x01\\Child"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        // Starts as a non-null value so that the check for null below proves the failed call
        // cleared it.
        HKEY key = reinterpret_cast<HKEY>(1);
        DWORD disposition = 0;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, &disposition),
                  ERROR_INVALID_PARAMETER);
        EXPECT_EQ(key, nullptr);
        EXPECT_EQ(FileText(), before);
    }
    // The file reads back: a reader that parses it again (the file changed under this process) finds every key.
    m_root.Write("registry.txt", before + "[HKEY_CURRENT_USER\\Software\\old\tname]\n");
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Good", 0, KEY_READ, &good), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(good, "Kept"), "yes");
    RegCloseKey(good);
    // A key of such a name that an older file holds stays reachable, and keys of plain names are made below it.
    DWORD disposition = 0;
    // The refusal covers only names that would be newly made; this key is already in the file, so
    // creating it just opens it.
    HKEY old = Create(HKEY_CURRENT_USER, "Software\\old\tname", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(old);
    HKEY child = Create(HKEY_CURRENT_USER, "Software\\old\tname\\child", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    RegCloseKey(child);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\old\tname\\child"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\old\tname"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, EmptyValuesAreQueriedIntoABuffer)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Test");
    ASSERT_EQ(RegSetValueExA(key, "Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    // Appending works because Software\Test is the last section, so the new line belongs to that
    // key. The handle opened earlier must see the value too.
    m_root.Write("registry.txt", FileText() + "\"Read\"=hex(3):\n");  // an empty value read from the file
    for (const char* name : {"Empty", "Read"}) {
        // The sevens show whether the call touches the buffer: an empty value must succeed with
        // size 0 and leave them alone.
        BYTE buffer[4] = {7, 7, 7, 7};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        EXPECT_EQ(RegQueryValueExA(key, name, nullptr, &type, buffer, &size), ERROR_SUCCESS) << name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY)) << name;
        EXPECT_EQ(size, 0u) << name;
        EXPECT_EQ(buffer[0], 7) << name;
        char valueName[8];
        DWORD nameLength = sizeof valueName;
        size = sizeof buffer;
        EXPECT_EQ(RegEnumValueA(key, std::string(name) == "Empty" ? 0 : 1, valueName, &nameLength, nullptr, &type,
                                buffer, &size),
                  ERROR_SUCCESS);
        EXPECT_STREQ(valueName, name);
        EXPECT_EQ(size, 0u) << name;
    }
    RegCloseKey(key);
}

// Three children each add 20 values to the same key at the same time. If one wrote the file from a
// stale reading, it would wipe out values of another, and the parent would miss some of the 60.
TEST_F(RegistryTest, WritersInSeveralProcessesLoseNothing)
{
    constexpr int kProcesses = 3;
    constexpr int kValues = 20;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = ::fork();
        if (pid == 0) {
            HKEY key = nullptr;
            RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Shared", &key);
            for (int v = 0; v < kValues; ++v) {
                // The number identifies its writer: process 2 stores 219 for value 19. As v stays
                // below 100, no two values are alike.
                DWORD number = static_cast<DWORD>(p * 100 + v);
                std::string name = "p" + std::to_string(p) + "v" + std::to_string(v);
                RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    // All children must have ended before the reading starts, or values not yet written would look
    // lost.
    for (pid_t pid : children)
        ::waitpid(pid, nullptr, 0);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    for (int p = 0; p < kProcesses; ++p) {
        for (int v = 0; v < kValues; ++v) {
            std::string name = "p" + std::to_string(p) + "v" + std::to_string(v);
            DWORD number = 0, size = sizeof number;
            ASSERT_EQ(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size),
                      ERROR_SUCCESS)
                << name;
            EXPECT_EQ(number, static_cast<DWORD>(p * 100 + v));
        }
    }
    RegCloseKey(key);
}
