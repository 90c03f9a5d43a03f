/*
 * One table for the whole process, guarded by its own mutex, maps each handle to a shared
 * reference on its object. A lookup copies that reference out under the lock, so a wait runs with
 * the table free and its object outlives a CloseHandle made meanwhile by another thread.
 */
#include "platform/win/KernelObject.h"

#include <mutex>
#include <unordered_map>

#include "platform/win/WinError.h"

namespace {
struct HandleTable {
    std::mutex lock;
    std::unordered_map<HANDLE, std::shared_ptr<platform::KernelObject>> objects;
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}
}  // namespace

namespace platform {
HANDLE InsertHandle(std::shared_ptr<KernelObject> object)
{
    // The handle is the object's own address, read before the move below empties the pointer. The
    // table's reference keeps that address from being used again while the handle is open.
    HANDLE handle = object.get();
    HandleTable& table = Table();
    std::lock_guard guard(table.lock);
    table.objects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<KernelObject> ObjectFromHandle(HANDLE handle)
{
    HandleTable& table = Table();
    std::lock_guard guard(table.lock);
    auto it = table.objects.find(handle);
    if (it == table.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}
}  // namespace platform

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    auto object = platform::ObjectFromHandle(hHandle);
    return object ? object->Wait(dwMilliseconds) : WAIT_FAILED;
}

BOOL CloseHandle(HANDLE hObject)
{
    std::shared_ptr<platform::KernelObject> object;  // destroyed after the table's lock is released
    HandleTable& table = Table();
    std::lock_guard guard(table.lock);
    auto it = table.objects.find(hObject);
    if (it == table.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object = std::move(it->second);
    table.objects.erase(it);
    return TRUE;
}
