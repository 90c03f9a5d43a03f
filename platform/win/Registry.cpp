/*
 * Keeps the registry as one text file and offers the system's calls on it. Calls that work on keys
 * pass through Run, which takes the process's mutex, loads the tree under a file lock, resolves
 * the handle, lets the call's body work and writes the file back if the body changed something.
 * RegistryState holds what calls share: the open handles, the roots set read-only and the tree
 * last read. Handles store paths, not pointers into the tree, so they outlast a reload. Closing a
 * handle touches the handle table alone.
 */
#include "platform/win/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/win/AtomicFile.h"
#include "platform/win/FileApi.h"
#include "platform/win/RegistryStore.h"
#include "platform/win/UniqueFd.h"

namespace platform {
namespace {
using Path = std::vector<std::string>;

constexpr const char* kLocalMachine = "HKEY_LOCAL_MACHINE";
constexpr const char* kCurrentUser = "HKEY_CURRENT_USER";
// The rights that count as wanting to write: asking for any one of them in a read-only root is
// refused when a key is opened.
constexpr REGSAM kWriteAccess = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x00010000 /*DELETE*/;

struct KeyHandle {
    // Looked up again in each call, because the tree may have been parsed anew, or the key
    // deleted, since the last one.
    Path path;
    // The rights asked for at opening; the calls that read or set values and list keys test them.
    REGSAM access;
};

struct RegistryState {
    std::mutex lock;  // one call at a time in this process; the file lock orders processes
    // Owns the handles; each HKEY is the address of its KeyHandle.
    std::unordered_map<HKEY, std::unique_ptr<KeyHandle>> handles;
    // Holds the first name of a path, so it covers everything below that root.
    std::set<std::string> readOnlyRoots;
    // The tree last read and the identity of the file it came from, to skip parsing an unchanged file.
    std::string strCachedFile;
    struct stat cachedStat{};
    // Empty before the first load, and again after a failed parse or write; the next call then
    // reads the file afresh.
    std::optional<RegistryStore> cached;
};

RegistryState& State()
{
    static RegistryState state;
    return state;
}

std::optional<Path> PredefinedPath(HKEY hKey)
{
    if (hKey == HKEY_LOCAL_MACHINE)
        return Path{kLocalMachine};
    if (hKey == HKEY_CURRENT_USER)
        return Path{kCurrentUser};
    // An alias into the local machine's tree, so both ways to a key reach the same one, and they
    // share the read-only setting.
    if (hKey == HKEY_CLASSES_ROOT)
        return Path{kLocalMachine, "SOFTWARE", "Classes"};
    return std::nullopt;
}

// Empty pieces are dropped: "a\\b\" adds "a" and "b". A null or empty subkey gives the base
// itself.
Path Below(const Path& base, LPCSTR lpSubKey)
{
    Path path = base;
    std::string name;
    std::istringstream in(lpSubKey ? lpSubKey : "");
    while (std::getline(in, name, '\\')) {
        if (!name.empty())
            path.push_back(name);
    }
    return path;
}

bool IsReadOnly(const RegistryState& state, const Path& path)
{
    // A path here has at least its root's name, since each one starts from PredefinedPath.
    return state.readOnlyRoots.count(path.front()) > 0;
}

// The keys that stand for a predefined root cannot be deleted.
bool IsRootPath(const Path& path)
{
    const Path classes = *PredefinedPath(HKEY_CLASSES_ROOT);
    if (path.size() == 1)
        return true;
    if (path.size() != classes.size())
        return false;
    // Compared without case, so that "software\classes" under the local machine is recognised as
    // the classes root as well.
    for (size_t i = 0; i < path.size(); ++i) {
        if (RegistryStore::Lower(path[i]) != RegistryStore::Lower(classes[i]))
            return false;
    }
    return true;
}

// Size and time are compared along with the file's identity, so a file rewritten in place is
// noticed as well as one replaced by another.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// One call's view of the file: loaded under the file lock, written back when the call changed it.
class Transaction {
public:
    Transaction(RegistryState& state, bool bWrite) : m_state(state), m_bWrite(bWrite) {}

    // Leaves a tree in m_state.cached whenever it answers ERROR_SUCCESS; Store may be used from
    // then on. The file lock it takes is held until the Transaction ends.
    LSTATUS Begin()
    {
        const std::string folder = RegistryFolder();
        if (folder.empty())  // no registry at all: it reads as empty and cannot be written
            return m_bWrite ? ERROR_CANTWRITE : LoadMissing();
        m_strFile = folder + "/registry.txt";
        // A folder that cannot be made is treated like no registry: reads find an empty tree,
        // writes fail.
        if (int err = CreateHostFolders(folder); err != 0)
            return m_bWrite ? ERROR_CANTWRITE : LoadMissing();
        // The lock has a file of its own because Commit replaces registry.txt: a lock on the
        // replaced file would not hold off a process that opens the new one.
        m_lock.Reset(::open((folder + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
        // Readers share the lock and a writer has it alone; the call waits until it is granted.
        if (!m_lock.IsValid() || ::flock(m_lock.Get(), m_bWrite ? LOCK_EX : LOCK_SH) != 0)
            return ERROR_CANTREAD;
        // Taken under the lock, so that no process that keeps to the lock can change the file
        // between this look and the read below.
        struct stat st{};
        if (::stat(m_strFile.c_str(), &st) != 0)
            return errno == ENOENT ? LoadMissing() : ERROR_CANTREAD;
        if (m_state.cached && m_state.strCachedFile == m_strFile && SameFile(st, m_state.cachedStat))
            return ERROR_SUCCESS;
        std::ifstream in(m_strFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in && !in.eof())
            return ERROR_CANTREAD;
        // A text that does not parse leaves no cached tree, so the following call tries again
        // instead of working on an old one.
        m_state.cached = RegistryStore::FromText(text.str());
        if (!m_state.cached)
            return ERROR_CANTREAD;
        m_state.strCachedFile = m_strFile;
        m_state.cachedStat = st;
        return ERROR_SUCCESS;
    }

    RegistryStore& Store() { return *m_state.cached; }

    // Needs a Transaction begun for writing: the exclusive lock keeps other processes from
    // replacing the file between load and save.
    LSTATUS Commit()
    {
        if (ReplaceFileAtomically(m_strFile, Store().ToText()) != 0)
            return ERROR_CANTWRITE;
        struct stat st{};
        if (::stat(m_strFile.c_str(), &st) != 0)
            return ERROR_CANTWRITE;
        // The tree in memory now matches the new file; recording its identity spares the next call
        // a parse.
        m_state.strCachedFile = m_strFile;
        m_state.cachedStat = st;
        return ERROR_SUCCESS;
    }

private:
    LSTATUS LoadMissing()
    {
        // Replaces any earlier tree by an empty one. With the file name cleared, the next Begin
        // cannot mistake it for the content of a file that has appeared since.
        m_state.cached.emplace();
        m_state.strCachedFile.clear();
        return ERROR_SUCCESS;
    }

    RegistryState& m_state;
    bool m_bWrite;
    std::string m_strFile;
    // Closing the descriptor lets the lock go, which happens when the Transaction is destroyed at
    // the end of Run.
    UniqueFd m_lock;
};

// The key a handle stands for: a predefined root always exists; an opened key may have been deleted since.
struct Resolved {
    LSTATUS status = ERROR_SUCCESS;
    Path path;
    REGSAM access = 0;
    // Points into the tree of the current call and must not be kept beyond it.
    RegistryStore::Key* key = nullptr;
};

Resolved Resolve(RegistryState& state, RegistryStore& store, HKEY hKey)
{
    Resolved r;
    if (auto root = PredefinedPath(hKey)) {
        // The root is created when the tree lacks it, as an empty one does. The flag goes unused:
        // a root added this way is no reason to write the file.
        bool bCreated = false;
        r.path = *root;
        r.access = IsReadOnly(state, r.path) ? KEY_READ : KEY_ALL_ACCESS;
        r.key = &store.Create(r.path, bCreated);
        return r;
    }
    auto it = state.handles.find(hKey);
    if (it == state.handles.end()) {
        r.status = ERROR_INVALID_HANDLE;
        return r;
    }
    r.path = it->second->path;
    r.access = it->second->access;
    r.key = store.Find(r.path);
    // The handle itself stays in the table, so the caller still has to close it.
    if (!r.key)
        r.status = ERROR_KEY_DELETED;
    return r;
}

// Runs one call: resolves the handle, lets the body work on its key, and writes the file when it changed.
template <class Body>
LSTATUS Run(HKEY hKey, bool bWrite, Body body)
{
    RegistryState& state = State();
    // The mutex is not recursive: a body must not call the registry's public functions, which
    // would lock it again.
    std::lock_guard guard(state.lock);
    // Declared after the guard and so destroyed before it: the file lock is let go while the mutex
    // is still held.
    Transaction transaction(state, bWrite);
    if (LSTATUS status = transaction.Begin(); status != ERROR_SUCCESS)
        return status;
    Resolved resolved = Resolve(state, transaction.Store(), hKey);
    if (resolved.status != ERROR_SUCCESS)
        return resolved.status;
    bool bChanged = false;
    // The body reports a change through bChanged, not through its status. One that sets it must
    // run with bWrite true, or the file would be replaced under a shared lock.
    LSTATUS status = body(state, transaction.Store(), resolved, bChanged);
    if (bChanged) {
        if (LSTATUS written = transaction.Commit(); written != ERROR_SUCCESS) {
            state.cached.reset();  // the change never reached the file
            return written;
        }
    }
    return status;
}

// A key's name goes onto its section line in the file, where a line feed would split it: a new key may hold no
// control character. Keys an older file holds with one stay reachable.
bool HoldsControlCharacter(const std::string& name)
{
    return std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

// Whether every key of the path that does not exist yet has a name the file can hold.
bool NewKeyNamesStorable(RegistryStore& store, const Path& path)
{
    // Goes from the deepest key up and stops at the first that exists. For A\B\C with A present,
    // it checks "C", then "B".
    for (size_t n = path.size(); n > 0 && !store.Find({path.begin(), path.begin() + n}); --n) {
        if (HoldsControlCharacter(path[n - 1]))
            return false;
    }
    return true;
}

HKEY NewHandle(RegistryState& state, Path path, REGSAM access)
{
    auto handle = std::make_unique<KeyHandle>(KeyHandle{std::move(path), access});
    // Taken before the move, which empties the pointer. The object stays where it is on the heap,
    // so the address holds however the map rearranges itself.
    HKEY hKey = reinterpret_cast<HKEY>(handle.get());
    state.handles.emplace(hKey, std::move(handle));
    return hKey;
}

// The count means two things: on entry the room with the zero, on success the length without it.
// "Laser" needs room for 6 and answers 5. When the room is too small, the count stays as it was.
LSTATUS CopyName(const std::string& name, LPSTR lpName, LPDWORD lpcchName)
{
    if (!lpName || !lpcchName)
        return ERROR_INVALID_PARAMETER;
    if (name.size() + 1 > *lpcchName)
        return ERROR_MORE_DATA;
    std::memcpy(lpName, name.c_str(), name.size() + 1);
    *lpcchName = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Without a buffer it is a question for type and size, and succeeds. With one that is too small it
// fails, but still stores the type and the size needed, so the caller can try again.
LSTATUS CopyData(const RegistryStore::Value& value, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpType)
        *lpType = value.dwType;
    const DWORD size = static_cast<DWORD>(value.data.size());
    if (!lpData) {
        if (lpcbData)
            *lpcbData = size;
        return ERROR_SUCCESS;
    }
    if (!lpcbData)
        return ERROR_INVALID_PARAMETER;
    if (*lpcbData < size) {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    if (size > 0)  // an empty value's data may be no array at all
        std::memcpy(lpData, value.data.data(), size);
    *lpcbData = size;
    return ERROR_SUCCESS;
}
}  // namespace

std::string RegistryFolder()
{
    // A set ZQ_REGISTRY_ROOT decides, even when empty: an empty one keeps the user's registry out of reach.
    if (const char* root = std::getenv("ZQ_REGISTRY_ROOT"))
        return root;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/zq-registry";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/zq-registry";
    // An empty folder tells Begin that there is no file: reads see an empty tree and writes answer
    // ERROR_CANTWRITE.
    return {};
}

// Holds for this process and is not stored in the file. It reaches handles already open, because
// setting and deleting check the root again. For HKEY_CLASSES_ROOT it covers the whole local
// machine root, which is the first name of its path.
void SetRegistryRootReadOnly(HKEY hRoot, bool bReadOnly)
{
    auto root = PredefinedPath(hRoot);
    if (!root)
        return;
    RegistryState& state = State();
    std::lock_guard guard(state.lock);
    if (bReadOnly)
        state.readOnlyRoots.insert(root->front());
    else
        state.readOnlyRoots.erase(root->front());
}
}  // namespace platform

using platform::Resolved;
using platform::RegistryState;
using platform::RegistryStore;

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return platform::Run(hKey, false, [&](RegistryState& state, RegistryStore& store, Resolved& base, bool&) {
        platform::Path path = platform::Below(base.path, lpSubKey);
        // Looked up before the rights are checked, so a missing key in a read-only root answers
        // ERROR_FILE_NOT_FOUND.
        if (!store.Find(path))
            return ERROR_FILE_NOT_FOUND;
        if ((samDesired & platform::kWriteAccess) && platform::IsReadOnly(state, path))
            return ERROR_ACCESS_DENIED;
        *phkResult = platform::NewHandle(state, std::move(path), samDesired);
        return ERROR_SUCCESS;
    });
}

LSTATUS RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    LSTATUS status = RegOpenKeyExA(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
    // In a read-only root the request for full access is refused; asking again for reading gives a
    // handle that can read but not set values.
    return status == ERROR_ACCESS_DENIED ? RegOpenKeyExA(hKey, lpSubKey, 0, KEY_READ, phkResult) : status;
}

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM samDesired,
                        const SECURITY_ATTRIBUTES*, PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    // Runs as a write even when the key turns out to exist, since that is known only once the lock
    // is held.
    return platform::Run(hKey, true, [&](RegistryState& state, RegistryStore& store, Resolved& base, bool& bChanged) {
        platform::Path path = platform::Below(base.path, lpSubKey);
        const bool bExists = store.Find(path) != nullptr;
        // The missing parents' names are checked too, before the tree is touched.
        if (!bExists && !platform::NewKeyNamesStorable(store, path))
            return ERROR_INVALID_PARAMETER;
        // In a read-only root an existing key can still be opened here, as long as no write access
        // is asked for.
        if (platform::IsReadOnly(state, path) && (!bExists || (samDesired & platform::kWriteAccess)))
            return ERROR_ACCESS_DENIED;
        if (!bExists) {
            bool bCreated = false;
            store.Create(path, bCreated);
            // Stays unset for an existing key, so merely opening one does not rewrite the file.
            bChanged = true;
        }
        if (lpdwDisposition)
            *lpdwDisposition = bExists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
        *phkResult = platform::NewHandle(state, std::move(path), samDesired);
        return ERROR_SUCCESS;
    });
}

LSTATUS RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    // Asks for full access with no second try for reading, so in a read-only root it fails even
    // for an existing key.
    return RegCreateKeyExA(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, phkResult,
                           nullptr);
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    return platform::Run(hKey, false, [&](RegistryState&, RegistryStore&, Resolved& key, bool&) {
        if (!(key.access & KEY_QUERY_VALUE))
            return ERROR_ACCESS_DENIED;
        // A null name stands for the key's unnamed value, stored under the empty name.
        const RegistryStore::Value* value = key.key->FindValue(lpValueName ? lpValueName : "");
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        return platform::CopyData(*value, lpType, lpData, lpcbData);
    });
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    // A null pointer is accepted with a length of 0, which stores an empty value.
    if (!lpData && cbData > 0)
        return ERROR_INVALID_PARAMETER;
    return platform::Run(hKey, true, [&](RegistryState& state, RegistryStore&, Resolved& key, bool& bChanged) {
        // The root is tested besides the handle's rights, as it may have been set read-only after
        // the key was opened.
        if (!(key.access & KEY_SET_VALUE) || platform::IsReadOnly(state, key.path))
            return ERROR_ACCESS_DENIED;
        std::string name = lpValueName ? lpValueName : "";
        RegistryStore::Value* value = key.key->FindValue(name);
        if (!value) {
            // A new value goes to the end, so the indexes that RegEnumValueA uses for the others
            // do not shift.
            key.key->values.push_back({name, 0, {}});
            value = &key.key->values.back();
        }
        value->dwType = dwType;
        value->data.assign(lpData, lpData + cbData);
        bChanged = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                      LPDWORD lpcchClass, PFILETIME lpftLastWriteTime)
{
    return platform::Run(hKey, false, [&](RegistryState&, RegistryStore&, Resolved& key, bool&) {
        if (!(key.access & KEY_ENUMERATE_SUB_KEYS))
            return ERROR_ACCESS_DENIED;
        // The index counts the subkeys as they are now. Each call loads the tree on its own, so
        // keys added or deleted between two calls can shift it.
        if (dwIndex >= key.key->subKeys.size())
            return ERROR_NO_MORE_ITEMS;
        auto it = std::next(key.key->subKeys.begin(), dwIndex);
        LSTATUS status = platform::CopyName(it->second.strName, lpName, lpcchName);
        // Keys have no class here, so one asked for comes back empty.
        if (status == ERROR_SUCCESS && lpClass && lpcchClass && *lpcchClass > 0) {
            *lpClass = '\0';
            *lpcchClass = 0;
        }
        // No write time is kept; a caller that asks gets zero.
        if (lpftLastWriteTime)
            *lpftLastWriteTime = FILETIME{0, 0};
        return status;
    });
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    return platform::Run(hKey, false, [&](RegistryState&, RegistryStore&, Resolved& key, bool&) {
        if (!(key.access & KEY_QUERY_VALUE))
            return ERROR_ACCESS_DENIED;
        if (dwIndex >= key.key->values.size())
            return ERROR_NO_MORE_ITEMS;
        const RegistryStore::Value& value = key.key->values[dwIndex];
        // The name comes first: if it does not fit, type and data are left alone. If the data does
        // not fit, the name has already been written.
        if (LSTATUS status = platform::CopyName(value.strName, lpValueName, lpcchValueName); status != ERROR_SUCCESS)
            return status;
        return platform::CopyData(value, lpType, lpData, lpcbData);
    });
}

LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey)
{
    if (!lpSubKey)
        return ERROR_INVALID_PARAMETER;
    return platform::Run(hKey, true, [&](RegistryState& state, RegistryStore& store, Resolved& base, bool& bChanged) {
        // An empty subkey, unlike a null one, names the handle's own key.
        platform::Path path = platform::Below(base.path, lpSubKey);
        const RegistryStore::Key* key = store.Find(path);
        if (!key)
            return ERROR_FILE_NOT_FOUND;
        // A key goes only when nothing lies below it, so a caller deletes a branch from its leaves
        // upwards.
        if (platform::IsReadOnly(state, path) || !key->subKeys.empty() || platform::IsRootPath(path))
            return ERROR_ACCESS_DENIED;
        // The pointer found above is not used after this. Handles still open on the key answer
        // ERROR_KEY_DELETED from now on.
        store.Remove(path);
        bChanged = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName)
{
    return platform::Run(hKey, true, [&](RegistryState& state, RegistryStore&, Resolved& key, bool& bChanged) {
        if (!(key.access & KEY_SET_VALUE) || platform::IsReadOnly(state, key.path))
            return ERROR_ACCESS_DENIED;
        std::string lower = RegistryStore::Lower(lpValueName ? lpValueName : "");
        auto& values = key.key->values;
        auto it = std::find_if(values.begin(), values.end(),
                               [&](const RegistryStore::Value& v) { return RegistryStore::Lower(v.strName) == lower; });
        if (it == values.end())
            return ERROR_FILE_NOT_FOUND;
        // Later values move down by one index, so a caller that deletes while enumerating asks for
        // the same index again.
        values.erase(it);
        bChanged = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegCloseKey(HKEY hKey)
{
    // Predefined roots have no entry in the handle table, so closing one succeeds and changes
    // nothing.
    if (platform::PredefinedPath(hKey))
        return ERROR_SUCCESS;
    RegistryState& state = platform::State();
    // The mutex is enough without the file lock, since handles belong to this process alone.
    std::lock_guard guard(state.lock);
    return state.handles.erase(hKey) > 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
