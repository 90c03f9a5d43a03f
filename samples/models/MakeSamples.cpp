// wqmodel_samples: writes the sample models of samples/models/ (both generations) and describes model files.
//   wqmodel_samples write <folder>     the sample models into the folder, made when missing
//   wqmodel_samples describe <file>    the model in a ".vkm" or ".mzq" file as a canonical text
//   wqmodel_samples -h | --help        this usage, on standard output
// Writing never replaces a file that is not the sample of its name: a file with the sample's very bytes is left
// as it is (so that writing again is harmless), and any other file of a sample's name makes it write nothing and
// name the files in the way. Exit code 0 on success, 1 when a file cannot be written or read or is in the way (the
// message names it and says why), 2 for a wrong command line (the usage goes to standard error).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/HostPath.h"
#include "samples/host/StagedFolder.h"
#include "samples/models/SampleModel.h"

namespace {

constexpr const char* kUsage = "usage: wqmodel_samples write <folder> | describe <file> | -h\n";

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

// The file's bytes; none when it cannot be read.
std::optional<std::string> Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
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
            if (!sample.pfnWrite(platform::FromHostPath(staged.string()))) {
                std::fprintf(stderr, "cannot write the sample %s into %s\n", sample.pszName, folder.c_str());
                return 1;
            }
            const std::filesystem::path target = output.GetFolder() / sample.pszName;
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec)))
                continue;
            const std::optional<std::string> bytes = Bytes(staged);
            if (bytes && Bytes(target) == bytes)
                output.Drop(sample.pszName);
            else
                inTheWay.push_back(target.string());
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

int Describe(const std::string& file)
{
    const std::string path = platform::FromHostPath(file);
    std::string why;
    const std::string text =
        EndsWith(path, ".vkm") ? samplemodel::DescribeLegacy(path, &why) : samplemodel::DescribeCurrent(path, &why);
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
