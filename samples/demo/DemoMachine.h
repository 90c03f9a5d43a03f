#pragma once
// The machine the host demo runs on: a temporary folder that stands for the machine's registry, data folders and
// locks, so that registering the control touches nothing of the user's, and a printer whose default the demo
// prints on. The folder goes when the object does; the demo's outputs live elsewhere. A demo that was killed leaves
// its machine: the next one takes it away (RunLock.h tells a dead demo's machine from a live one's).
#include <string>

#include "samples/host/RunLock.h"

namespace zqdemo {

class DemoMachine {
public:
    // The name of the printer the demo adds and makes the default one.
    static constexpr const char* kPrinterName = "Demo Printer";

    // Makes the folder in the platform's temporary folder, removing the machines of demos that are gone, and points
    // the platform's environment (registry root, common and user data, temp, locks) into it; seeds the keys every
    // machine has below HKEY_CLASSES_ROOT. Throws std::runtime_error when the folder cannot be made.
    DemoMachine();
    ~DemoMachine();
    DemoMachine(const DemoMachine&) = delete;
    DemoMachine& operator=(const DemoMachine&) = delete;

    const std::string& GetFolder() const { return m_strFolder; }
    // Adds the printer with its jobs landing in jobsFolder (a host path) and makes it the default printer.
    // False when the registry refuses a key.
    bool AddDefaultPrinter(const std::string& jobsFolder) const;

private:
    zqhost::RunLock m_lock;  // the folder's, held while the folder is there
    std::string m_strFolder;
};

}  // namespace zqdemo
