#pragma once
// The machine the host demo runs on: a temporary folder that stands for the machine's registry, data folders and
// locks, so that registering the control touches nothing of the user's, and a printer whose default the demo
// prints on. The folder goes when the object does; the demo's outputs live elsewhere. A demo that was killed leaves
// its machine: the next one takes it away (RunLock.h tells a dead demo's machine from a live one's), and with it the
// output folders the killed demo had made for nothing (its machine names them: RecordOfMadeFolders).
#include <string>

#include "samples/host/RunLock.h"

namespace zqdemo {

// The demo's name, which its stages in an output folder carry (zqhost::StagedFolder).
constexpr const char* kProgramName = "zq_host_demo";

class DemoMachine {
public:
    // The name of the printer the demo adds and makes the default one.
    static constexpr const char* kPrinterName = "Demo Printer";

    // Removes the machines of demos that are gone, each after the empty output folders it names (and the stages
    // dead demos left in those, their commits undone); a temporary folder that cannot be found is left for the
    // constructor to report.
    static void RemoveLeftovers();

    // Makes the folder in the platform's temporary folder and points the platform's environment (registry root, common and user data, temp, locks) into it; seeds the keys every
    // machine has below HKEY_CLASSES_ROOT. Throws std::runtime_error when the folder cannot be made.
    DemoMachine();
    ~DemoMachine();
    DemoMachine(const DemoMachine&) = delete;
    DemoMachine& operator=(const DemoMachine&) = delete;

    const std::string& GetFolder() const { return m_strFolder; }
    // The file in the machine that names the output folders the demo makes (zqhost::StagedFolder).
    std::string RecordOfMadeFolders() const { return m_strFolder + "/" + kMadeFolders; }
    // Adds the printer with its jobs landing in jobsFolder (a host path) and makes it the default printer.
    // False when the registry refuses a key.
    bool AddDefaultPrinter(const std::string& jobsFolder) const;

private:
    static constexpr const char* kMadeFolders = "made-folders";

    zqhost::RunLock m_lock;  // the folder's, held while the folder is there
    std::string m_strFolder;
};

}  // namespace zqdemo
