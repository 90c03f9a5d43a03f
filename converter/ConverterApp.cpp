#include "generation/Generation.h"

#include "converter/ConverterApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "converter/CurrentSide.h"
#include "converter/ModelConverter.h"
#include "platform/win/HostPath.h"
#include "platform/win/Module.h"
#include "shared/FolderFunctions.h"
#include "shared/PathFunctions.h"
#include "shared/QVPath.h"
#include "siblings/wqmodelx32/DynaModuleGeomEx.h"
#include "siblings/wqrender32/DynaModuleGraphics.h"
#include "siblings/wqsolid32/COcafApp.h"
#include "siblings/wqsolid32/DynaModuleModeller.h"

#if !ZQ_LEGACY
#error "the converter is built for the legacy generation"
#endif

namespace ZQ {

namespace {

constexpr LPCSTR kLegacyExtension = "vkm";
constexpr LPCSTR kCurrentExtension = "mzq";

void Print(const CString& text)
{
    std::fputs(text.GetString(), stdout);
    std::fflush(stdout);
}

std::string CurrentHostFolder()
{
    std::string folder(4096, '\0');
    if (!::getcwd(folder.data(), folder.size()))
        return {};
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

// Both generations' modules, in the fixed order: the legacy ones (the modeller told the program's folder),
// then the current ones.
void StartModules()
{
    dynaModuleGeomEx.StartGeomExDLL(kConverterModuleConfiguration);
    dynaModuleVJApp.StartWQ_OCC_AppDll();
    DynaModuleRender::StartRenderDLL(kConverterModuleConfiguration);
    char szProgram[kProgramFolderBuffer] = {};
    GetModuleFileName(nullptr, szProgram, kProgramFolderBuffer);
    const CString folder = qvGetFolder(szProgram) + "\\";
    char szFolder[kProgramFolderBuffer] = {};
    std::strncpy(szFolder, folder.GetString(), kProgramFolderBuffer - 1);
    COcafApp::SetOCCEnviromentVariables(szFolder);
    convcur::StartCurrentModules();
}

class Conversion {
public:
    Conversion(bool bLegacyInput, bool bVerbose) : m_bLegacyInput(bLegacyInput), m_bVerbose(bVerbose) {}

    // Refuses an output that would replace the input (the source would be lost).
    bool Convert(const QVPath& input, const QVPath& output)
    {
        if (output.IsEmpty() || output.IsSame(input)) {
            m_converter.LogMessage(CString(ModelConverter::kWouldOverwrite) + input);
            return false;
        }
        return m_bLegacyInput ? m_converter.ConvertLegacyToCurrent(input, output)
                              : m_converter.ConvertCurrentToLegacy(input, output);
    }

    bool ConvertOne(const QVPath& input, const QVPath& output)
    {
        const bool bDone = Convert(input, output);
        if (m_bVerbose)
            Print("Conversion of " + input + (bDone ? " completed" : " failed. See wqconv.log.txt"));
        return bDone;
    }

    bool ConvertPattern(const QVPath& pattern, const QVPath& output, bool bRecursive)
    {
        const std::vector<QVPath> files = EnumerateFiles(pattern, bRecursive);
        const CString inputFolder = qvGetFolder(pattern) + "\\";
        const CString outputFolder = qvGetFolder(output) + "\\";
        bool bAll = true;
        for (const QVPath& file : files) {
            QVPath target = file;
            if (qvIsDrivePath(inputFolder) && qvIsDrivePath(outputFolder))
                target.ReplaceRoot(inputFolder, outputFolder);
            target = QVPath(ReplaceFileExtension(target, m_bLegacyInput ? kCurrentExtension : kLegacyExtension));
            const CString folder = qvGetFolder(target);
            if (!qvCreateFolder(folder)) {
                if (m_bVerbose)
                    Print("Can't create path " + folder + "\n");
                bAll = false;
                continue;
            }
            const bool bDone = Convert(file, target);
            if (m_bVerbose)
                Print("Conversion of " + file + (bDone ? " completed\n" : " failed\n"));
            bAll = bAll && bDone;
        }
        return bAll;
    }

private:
    bool m_bLegacyInput;
    bool m_bVerbose;
    ModelConverter m_converter;
};

}  // namespace

ConverterOptions ReadConverterOptions(int argc, const char* const argv[])
{
    ConverterOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i] ? argv[i] : "";
        if (!std::strcmp(arg, "-v") || !std::strcmp(arg, "/v")) {
            options.bVerbose = true;
        } else if (!std::strcmp(arg, "-r") || !std::strcmp(arg, "/r")) {
            options.bRecursive = true;
        } else if (!std::strcmp(arg, "/?")) {
            options.bUsage = true;
            break;
        } else {
            options.files.emplace_back(arg);
        }
    }
    return options;
}

CString MakeAbsolutePath(const CString& path)
{
    if (path.IsEmpty() || qvIsDrivePath(path) || path.Left(2) == "\\\\")
        return path;
    std::string host = platform::ToHostPath(path.GetString());
    if (host.empty() || host[0] != '/') {
        const std::string folder = CurrentHostFolder();
        if (folder.empty())
            return path;
        host = folder + "/" + host;
    }
    return QVPath(platform::FromHostPath(host).c_str());
}

CString ReplaceFileExtension(const CString& path, LPCSTR pszExtension)
{
    QVPath result;
    result = path;
    if (!result.HasFileExtension())
        return path;
    CString text = path;
    qvReplaceExtension(text, pszExtension);
    return text;
}

int run(int argc, char* argv[])
{
    const ConverterOptions options = ReadConverterOptions(argc, argv);
    if (options.bUsage) {
        Print(kConverterUsage);
        return eConverterOk;
    }
    if (options.files.empty() || options.files.size() > 2) {
        std::fputs(kConverterUsage, stderr);
        return eConverterBadArguments;
    }

    const QVPath input(MakeAbsolutePath(QVPath(options.files[0])));
    const bool bLegacyInput = qvIsVkmFile(input);
    const bool bWildcard = input.Find("*.") >= 0;
    QVPath output;
    if (options.files.size() == 2)
        output = QVPath(MakeAbsolutePath(QVPath(options.files[1])));
    else
        output = QVPath(ReplaceFileExtension(input, bLegacyInput ? kCurrentExtension : kLegacyExtension));

    if (options.bVerbose)
        Print("Started\n");
    StartModules();
    if (options.bVerbose) {
        Print("Initialized\n");
        Print("Converting from " + input + "\n");
    }

    Conversion conversion(bLegacyInput, options.bVerbose);
    const bool bAll = bWildcard ? conversion.ConvertPattern(input, output, options.bRecursive)
                                : conversion.ConvertOne(input, output);
    return bAll ? eConverterOk : eConverterFailed;
}

}  // namespace ZQ
