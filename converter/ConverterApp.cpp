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
constexpr LPCSTR kUsageSwitches[] = {"/?", "-h", "--help"};
constexpr LPCSTR kErrorPrefix = "wqconv: ";
constexpr LPCSTR kNoMatch = "No file matches ";

void Print(const CString& text)
{
    std::fputs(text.GetString(), stdout);
    std::fflush(stdout);
}

// One line on standard error, whatever the verbosity.
void PrintError(const CString& text)
{
    std::fputs((kErrorPrefix + text + "\n").GetString(), stderr);
    std::fflush(stderr);
}

bool IsUsageSwitch(const char* arg)
{
    for (LPCSTR pszSwitch : kUsageSwitches)
        if (!std::strcmp(arg, pszSwitch))
            return true;
    return false;
}

bool EndsWithSeparator(const CString& text)
{
    return !text.IsEmpty() && (text.Right(1) == "\\" || text.Right(1) == "/");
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

    // Refuses an output that would replace the input (the source would be lost), and one named for the other
    // generation's models (a model of the other kind would stand under its name).
    bool Convert(const CString& input, const CString& output)
    {
        if (output.IsEmpty() || QVPath(output).IsSame(input)) {
            m_converter.LogMessage(CString(ModelConverter::kWouldOverwrite) + input);
            return false;
        }
        if (qvHasExtension(qvGetFileName(output), m_bLegacyInput ? kLegacyExtension : kCurrentExtension)) {
            m_converter.LogMessage(CString(ModelConverter::kOtherGenerationName) + output);
            return false;
        }
        return m_bLegacyInput ? m_converter.ConvertLegacyToCurrent(input, output)
                              : m_converter.ConvertCurrentToLegacy(input, output);
    }

    bool ConvertOne(const CString& input, const CString& output)
    {
        const bool bDone = Convert(input, output);
        if (m_bVerbose)
            Print("Conversion of " + input + (bDone ? " completed" : " failed. See wqconv.log.txt"));
        if (!bDone)
            ReportFailure(input);
        return bDone;
    }

    bool ConvertPattern(const QVPath& pattern, const QVPath& output, bool bRecursive)
    {
        const std::vector<QVPath> files = EnumerateFiles(pattern, bRecursive);
        if (files.empty()) {
            PrintError(kNoMatch + pattern);
            return false;
        }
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
                PrintError("Conversion of " + file + " failed: can't create path " + folder);
                bAll = false;
                continue;
            }
            const bool bDone = Convert(file, target);
            if (m_bVerbose)
                Print("Conversion of " + file + (bDone ? " completed\n" : " failed\n"));
            if (!bDone)
                ReportFailure(file);
            bAll = bAll && bDone;
        }
        return bAll;
    }

private:
    // The failure's line on standard error, with the log that holds its reason as the host names it.
    void ReportFailure(const CString& file)
    {
        const CString log = m_converter.GetLogPath();
        PrintError("Conversion of " + file + " failed" +
                   (log.IsEmpty() ? CString(" (no log could be written)")
                                  : CString(". See ") + platform::ToHostPath(log.GetString()).c_str()));
    }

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
        } else if (IsUsageSwitch(arg)) {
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

CString MakeFilePath(const CString& argument)
{
    // Normalising takes a last name without an extension for a folder; the user's own separator says so.
    QVPath path(MakeAbsolutePath(QVPath(argument)));
    const CString name = qvGetFileName(argument);
    if (!EndsWithSeparator(argument) && name != "." && name != ".." && !path.HasFileExtension())
        path.RemoveTrailingSeparator();
    return path;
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

    QVPath input;
    input = MakeFilePath(options.files[0]);
    const bool bLegacyInput = qvIsVkmFile(input);
    const bool bWildcard = input.Find("*.") >= 0;
    // A pattern's output stands for its folder: a bare name there is the folder, as normalising takes it.
    QVPath output;
    if (options.files.size() == 2 && bWildcard)
        output = QVPath(MakeAbsolutePath(QVPath(options.files[1])));
    else if (options.files.size() == 2)
        output = MakeFilePath(options.files[1]);
    else
        output = ReplaceFileExtension(input, bLegacyInput ? kCurrentExtension : kLegacyExtension);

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
