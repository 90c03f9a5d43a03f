// wqmodel_samples: writes the sample models of samples/models/ (both generations) and describes model files.
//   wqmodel_samples write <folder>     the sample models into the folder, made when missing
//   wqmodel_samples describe <file>    the model in a ".vkm" or ".mzq" file as a canonical text
//   wqmodel_samples -h | --help        this usage, on standard output
// Writing never replaces a file that is not the sample of its name: a file with the sample's very bytes is left
// as it is (so that writing again is harmless), and any other file of a sample's name makes it write nothing and
// name the files in the way. Before anything else, a write puts back the user's files that a killed run had set
// aside in the folder. Names are read as the converter reads them (a path of the system's form where no entry has
// the name the host reads; a name the system's paths cannot spell is refused, and why is said). It reads regular
// files only, looked at before they are opened, and none larger than a model file can be: a name that leads to a
// fifo, a device or a huge file is refused, and why is said. Exit code 0 on success, 1 when a file cannot be
// written or read or is in the way (the message names it and says why), 2 for a wrong command line (the usage
// goes to standard error).
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/HostPath.h"
#include "platform/win/FileIdentity.h"
#include "samples/host/StagedFolder.h"
#include "samples/models/SampleModel.h"
#include "shared/ShownText.h"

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

// A name typed on the command line, read as the converter and the host demo read theirs
// (platform::ReadTypedName): the host path it reaches; rWhy says why it is refused, else stays empty.
std::filesystem::path TypedPath(const std::string& text, std::string& rWhy)
{
    const platform::TypedName typed = platform::ReadTypedName(text);
    rWhy = platform::WhyTypedNameRefused(typed, false);
    return typed.path;
}

// A file as the tool finds it: the regular file a path leads to, open for reading, with its size; else why
// there is none. What the path leads to is looked at before it is opened, and only a regular file is opened for
// reading, the very file looked at (platform::OpenedFile): a fifo or a device is never opened.
struct Found {
    std::unique_ptr<platform::OpenedFile> file;
    std::string why;
    int Fd() const { return file ? file->GetReadDescriptor() : -1; }
    std::uint64_t Size() const { return file ? file->GetSize() : 0; }
};

Found OpenRegularFile(const std::filesystem::path& path)
{
    Found found;
    found.file = std::make_unique<platform::OpenedFile>(path.string(), true);
    const platform::OpenedFile& file = *found.file;
    if (file.IsFolder() || file.GetSpecialKind()) {
        std::error_code ec;
        const bool bLink = std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
        found.why = (bLink ? "it leads to " : "it is ") +
                    std::string(file.IsFolder() ? "a folder" : file.GetSpecialKind()) + ", not a file";
    } else if (file.IsWithoutProc()) {
        found.why = platform::kCannotOpenWithoutProc;
    } else if (file.GetError() != 0) {
        found.why = std::string("the file cannot be opened: ") + std::strerror(file.GetError());
    }
    if (!found.why.empty())
        found.file.reset();
    return found;
}

// The bytes of the file found, when they are as many as its size said; false when it cannot be read or changed
// meanwhile.
bool ReadWhole(const Found& file, std::string& bytes)
{
    bytes.clear();
    char buffer[65536];
    if (file.Fd() < 0)
        return false;
    for (ssize_t n; (n = ::read(file.Fd(), buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > file.Size())
            return false;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes.size() == file.Size();
}

// Every sample is written aside first and compared with the folder's file of its name, so that a file in the way
// stops the run before any sample goes into the folder.
int Write(const std::string& folder)
{
    std::vector<std::string> names;
    for (const Sample& sample : kSamples)
        names.emplace_back(sample.pszName);
    std::string why;
    const std::filesystem::path path = TypedPath(folder, why);
    if (!why.empty()) {
        std::fprintf(stderr, "cannot write the samples into %s: %s\n", ZQ::ShownText(folder).c_str(),
                     ZQ::ShownText(why).c_str());
        return 1;
    }
    try {
        zqhost::StagedFolder output(path, names, "wqmodel_samples");
        std::vector<std::string> inTheWay;
        for (const Sample& sample : kSamples) {
            const std::filesystem::path staged = output.Stage(sample.pszName);
            std::string bytes;
            const bool bWritten = sample.pfnWrite(platform::FromHostPath(staged.string()));
            const Found written = bWritten ? OpenRegularFile(staged) : Found();
            if (!bWritten || !ReadWhole(written, bytes)) {
                std::fprintf(stderr, "cannot write the sample %s into %s%s\n", sample.pszName,
                             ZQ::ShownText(folder).c_str(),
                             written.why.empty() ? "" : ZQ::ShownText(": " + written.why).c_str());
                return 1;
            }
            const std::filesystem::path target = output.GetFolder() / sample.pszName;
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec)))
                continue;
            // A file of another size is not the sample: it is not read.
            const Found there = OpenRegularFile(target);
            std::string thereBytes;
            if (there.file && there.Size() == bytes.size() && ReadWhole(there, thereBytes) &&
                thereBytes == bytes)
                output.Drop(sample.pszName);
            else
                inTheWay.push_back(target.string() + (there.why.empty() ? "" : ": " + there.why));
        }
        if (!inTheWay.empty()) {
            std::fprintf(stderr, "wrote no sample into %s: files of the samples' names that are not the samples are "
                                 "in the way:\n", ZQ::ShownText(folder).c_str());
            for (const std::string& path : inTheWay)
                std::fprintf(stderr, "  %s\n", ZQ::ShownText(path).c_str());
            return 1;
        }
        output.Commit();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", ZQ::ShownText(e.what()).c_str());
        return 1;
    }
    return 0;
}

// The model library is given the descriptor's own path, so that it reads the file that was looked at.
int Describe(const std::string& file)
{
    std::string why;
    const std::filesystem::path path = TypedPath(file, why);
    const Found found = why.empty() ? OpenRegularFile(path) : Found();
    if (why.empty())
        why = found.why;
    std::string text = samplemodel::kLoadFailed;
    if (found.file && found.Size() > kLargestModelFile) {
        why = "it is a file of " + std::to_string(found.Size()) + " bytes, more than a model file can hold (" +
              std::to_string(kLargestModelFile) + ")";
    } else if (found.file) {
        const std::string readPath = found.file->GetReadPath();
        try {
            text = EndsWith(file, ".vkm") ? samplemodel::DescribeLegacy(readPath, &why)
                                          : samplemodel::DescribeCurrent(readPath, &why);
        } catch (const std::bad_alloc&) {
            why = "the model does not fit into memory";
        }
    }
    if (text == samplemodel::kLoadFailed) {
        std::fprintf(stderr, "cannot load the model in %s: %s\n", ZQ::ShownText(file).c_str(),
                     why.empty() ? "the model library gave no reason" : ZQ::ShownText(why).c_str());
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
