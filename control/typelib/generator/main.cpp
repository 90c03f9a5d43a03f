// solvixidl: turns an IDL file into C++ declarations (and, for a library, its enumerations header and its
// description table).
//
//     solvixidl <file.idl> <output folder> <include folder>
//
// The include folder is how code names the output folder in #include lines ("control/typelib"). Faults of the
// IDL are reported as "file:line: error: message" with exit status 1.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "control/typelib/generator/IdlEmitter.h"
#include "control/typelib/generator/IdlParser.h"

namespace {

std::optional<std::string> LoadFile(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Leaves an unchanged file alone, so that what includes it is not rebuilt.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text)
{
    if (LoadFile(path.string()) == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::cerr << path.string() << ": error: cannot write the file\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: solvixidl <file.idl> <output folder> <include folder>\n";
        return 2;
    }
    const std::string sIdlPath = argv[1];
    const std::filesystem::path outDir = argv[2];
    const std::string sIncludeDir = argv[3];
    try {
        const typelib::idl::IdlFile file = typelib::idl::ReadIdl(sIdlPath, LoadFile);
        std::filesystem::create_directories(outDir);
        bool bOk = WriteIfChanged(outDir / typelib::idl::HeaderName(sIdlPath), typelib::idl::EmitHeader(file, sIncludeDir));
        if (file.library) {
            bOk = WriteIfChanged(outDir / typelib::idl::TableName(sIdlPath), typelib::idl::EmitTable(file, sIncludeDir)) && bOk;
            bOk = WriteIfChanged(outDir / typelib::idl::EnumsName(sIdlPath), typelib::idl::EmitEnums(file)) && bOk;
        }
        return bOk ? 0 : 1;
    } catch (const typelib::idl::IdlError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "solvixidl: error: " << e.what() << "\n";
        return 1;
    }
}
