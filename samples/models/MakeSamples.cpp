// wqmodel_samples: writes the sample models of samples/models/ (both generations) and describes model files.
//   wqmodel_samples write <folder>     the sample models into the folder, made when missing
//   wqmodel_samples describe <file>    the model in a ".vkm" or ".mzq" file as a canonical text
//   wqmodel_samples -h | --help        this usage, on standard output
// Writing never replaces a file that is not the sample of its name: a file with the sample's very bytes is left
// as it is (so that writing again is harmless), and any other file of a sample's name makes it write nothing and
// name the files in the way. Before anything else, a write puts back the user's files that a killed run had set
// aside in the folder. It reads regular files only, and none larger than a model file can be: a name that leads
// to a fifo, a device or a huge file is refused, and why is said. Exit code 0 on success, 1 when a file cannot be
// written or read or is in the way (the message names it and says why), 2 for a wrong command line (the usage
// goes to standard error).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/HostPath.h"
#include "platform/win/UniqueFd.h"
#include "samples/host/StagedFolder.h"
#include "samples/models/SampleModel.h"

namespace {

constexpr const char* kUsage = "usage: wqmodel_samples write <folder> | describe <file> | -h\n";
// A model file is read whole: none is larger than the system's own programs, 32-bit ones, could hold.
constexpr std::uintmax_t kLargestModelFile = 0x7FFFFFFF;

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A sample model: its file's name and how it is written to a path of the system's form.
struct Sample {
    const char* pszName;
    bool (*pfnWrite)(const std::string& path);
};

constexpr Sample kSamples[] = {
    {"assembly.vkm",
     [](const std::string& path) { return samplemodel::WriteLegacy(samplemodel::SampleModel(), path); }},
    {"gasket.mzq",
     [](const std::string& path) { return samplemodel::WriteCurrent(samplemodel::GasketModel(), path); }},
    {"flange.vkm",
     [](const std::string& path) { return samplemodel::WriteLegacy(samplemodel::LargeModel(1, 24), path); }},
};

// What a file's mode says it is, when it is no regular file.
const char* KindOf(mode_t mode)
{
    return S_ISDIR(mode) ? "a folder" : S_ISFIFO(mode) ? "a fifo" : S_ISCHR(mode) ? "a character device"
           : S_ISBLK(mode) ? "a block device" : S_ISSOCK(mode) ? "a socket" : "no regular file";
}

// A file as the tool finds it: the regular file a path leads to, open for reading, with its size; else why
// there is none. It is opened without waiting (a fifo would block the open for ever) and asked its kind and size
// through the descriptor it is read from, so that what is looked at is what is read.
struct Found {
    platform::UniqueFd fd;
    std::uintmax_t nSize = 0;
    std::string why;
};

Found OpenRegularFile(const std::filesystem::path& path)
{
    Found found;
    found.fd = platform::UniqueFd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st{};
    if (!found.fd.IsValid() || ::fstat(found.fd.Get(), &st) != 0) {
        found.why = std::string("the file cannot be opened: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        std::error_code ec;
        const bool bLink = std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
        found.why = (bLink ? "it leads to " : "it is ") + std::string(KindOf(st.st_mode)) + ", not a file";
    } else {
        found.nSize = static_cast<std::uintmax_t>(st.st_size);
        // Read from now on as any file, waiting for the disk.
        ::fcntl(found.fd.Get(), F_SETFL, ::fcntl(found.fd.Get(), F_GETFL) & ~O_NONBLOCK);
        return found;
    }
    found.fd.Reset();
    return found;
}

// The bytes of the file found, when they are as many as its size said; false when it cannot be read or changed
// meanwhile.
bool ReadWhole(const Found& file, std::string& bytes)
{
    bytes.clear();
    char buffer[65536];
    for (ssize_t n; (n = ::read(file.fd.Get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > file.nSize)
            return false;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes.size() == file.nSize;
}

// Every sample is written aside first and compared with the folder's file of its name, so that a file in the way
// stops the run before any sample goes into the folder.
int Write(const std::string& folder)
{
    std::vector<std::string> names;
    for (const Sample& sample : kSamples)
        names.emplace_back(sample.pszName);
    try {
        zqhost::StagedFolder output(std::filesystem::absolute(folder), names, "wqmodel_samples");
        std::vector<std::string> inTheWay;
        for (const Sample& sample : kSamples) {
            const std::filesystem::path staged = output.Stage(sample.pszName);
            std::string bytes;
            if (!sample.pfnWrite(platform::FromHostPath(staged.string())) ||
                !ReadWhole(OpenRegularFile(staged), bytes)) {
                std::fprintf(stderr, "cannot write the sample %s into %s\n", sample.pszName, folder.c_str());
                return 1;
            }
            const std::filesystem::path target = output.GetFolder() / sample.pszName;
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec)))
                continue;
            // A file of another size is not the sample: it is not read.
            const Found there = OpenRegularFile(target);
            std::string thereBytes;
            if (there.fd.IsValid() && there.nSize == bytes.size() && ReadWhole(there, thereBytes) &&
                thereBytes == bytes)
                output.Drop(sample.pszName);
            else
                inTheWay.push_back(target.string() + (there.why.empty() ? "" : ": " + there.why));
        }
        if (!inTheWay.empty()) {
            std::fprintf(stderr, "wrote no sample into %s: files of the samples' names that are not the samples are "
                                 "in the way:\n", folder.c_str());
            for (const std::string& path : inTheWay)
                std::fprintf(stderr, "  %s\n", path.c_str());
            return 1;
        }
        output.Commit();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

// The model library is given the descriptor's own path, so that it reads the file that was looked at.
int Describe(const std::string& file)
{
    const Found found = OpenRegularFile(file);
    std::string why = found.why;
    std::string text = samplemodel::kLoadFailed;
    if (found.fd.IsValid() && found.nSize > kLargestModelFile) {
        why = "it is a file of " + std::to_string(found.nSize) + " bytes, more than a model file can hold (" +
              std::to_string(kLargestModelFile) + ")";
    } else if (found.fd.IsValid()) {
        const std::string path = platform::FromHostPath("/proc/self/fd/" + std::to_string(found.fd.Get()));
        try {
            text = EndsWith(file, ".vkm") ? samplemodel::DescribeLegacy(path, &why)
                                          : samplemodel::DescribeCurrent(path, &why);
        } catch (const std::bad_alloc&) {
            why = "the model does not fit into memory";
        }
    }
    if (text == samplemodel::kLoadFailed) {
        std::fprintf(stderr, "cannot load the model in %s: %s\n", file.c_str(),
                     why.empty() ? "the model library gave no reason" : why.c_str());
        return 1;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && !std::strcmp(argv[1], "write"))
        return Write(argv[2]);
    if (argc == 3 && !std::strcmp(argv[1], "describe"))
        return Describe(argv[2]);
    if (argc == 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
