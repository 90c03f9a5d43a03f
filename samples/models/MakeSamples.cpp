// wqmodel_samples: writes the sample models of samples/models/ (both generations) and describes model files.
//   wqmodel_samples write <folder>     the sample models into the folder, made when missing
//   wqmodel_samples describe <file>    the model in a ".vkm" or ".mzq" file as a canonical text
//   wqmodel_samples -h | --help        this usage, on standard output
// Exit code 0 on success, 1 when a file cannot be written or read (the message names it and says why), 2 for a
// wrong command line (the usage goes to standard error).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/win/HostPath.h"
#include "samples/models/SampleModel.h"

namespace {

constexpr const char* kUsage = "usage: wqmodel_samples write <folder> | describe <file> | -h\n";

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Write(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make the folder %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    const std::string base = platform::FromHostPath(folder) + "\\";
    const bool bWritten = samplemodel::WriteLegacy(samplemodel::SampleModel(), base + "assembly.vkm") &&
                          samplemodel::WriteCurrent(samplemodel::GasketModel(), base + "gasket.mzq") &&
                          samplemodel::WriteLegacy(samplemodel::LargeModel(1, 24), base + "flange.vkm");
    if (!bWritten)
        std::fprintf(stderr, "cannot write the samples into %s\n", folder.c_str());
    return bWritten ? 0 : 1;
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
