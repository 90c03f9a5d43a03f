#include "generation/Generation.h"

#include "converter/ConverterApp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "converter/CurrentSide.h"
#include "converter/FileArgument.h"
#include "converter/ModelConverter.h"
#include "converter/SignalCleanup.h"
#include "platform/win/FileApi.h"
#include "platform/win/FileIdentity.h"
#include "platform/win/HostPath.h"
#include "platform/win/Module.h"
#include "platform/win/SaveTarget.h"
#include "platform/win/WinError.h"
#include "shared/FolderFunctions.h"
#include "shared/PathFunctions.h"
#include "shared/QVPath.h"
#include "shared/ShownText.h"
#include "shared/SystemTexts.h"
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
constexpr LPCSTR kNoSuchFile = "the file does not exist";
constexpr LPCSTR kOnlyOptions = "every argument but -v, -r, /v, /r, /?, -h and --help names a file";
constexpr LPCSTR kOutputIsAFolder = "the output names a folder: a single file's output is a file name";
constexpr LPCSTR kWouldReplaceInput = " would replace the input";
constexpr LPCSTR kLegacyModels = "legacy models (.vkm)";
constexpr LPCSTR kCurrentModels = "current models (.mzq)";
constexpr LPCSTR kLegacyModel = "a legacy model";
constexpr LPCSTR kCurrentModel = "a current model";

// The text with its control characters shown as '^' and a letter (ShownText).
CString Shown(const CString& text) { return ShownText(text.GetString()).c_str(); }

// The text on standard output, ended by a line end unless told otherwise.
void Print(const CString& text, bool bLineEnd = true)
{
    std::fputs((Shown(text) + (bLineEnd ? "\n" : "")).GetString(), stdout);
    std::fflush(stdout);
}

// One line on standard error, whatever the verbosity.
void PrintError(const CString& text)
{
    std::fputs((kErrorPrefix + Shown(text) + "\n").GetString(), stderr);
    std::fflush(stderr);
}

// A name as it was typed or found, which the system's paths may not spell.
CString Quoted(const CString& name) { return "\"" + name + "\""; }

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

bool IsFolder(const CString& path)
{
    const DWORD nAttributes = GetFileAttributes(path);
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString Files(std::size_t n) { return CString(std::to_string(n).c_str()) + (n == 1 ? " file" : " files"); }

CString JoinPaths(const std::vector<CString>& paths)
{
    CString joined;
    for (const CString& path : paths)
        joined += (joined.IsEmpty() ? "" : ", ") + path;
    return joined;
}

std::optional<platform::FileIdentity> IdentityOf(const CString& path)
{
    return platform::GetFileIdentity(path.GetString());
}

// Why nothing can be said of what a path leads to, as the host says it (a path past its limit, a folder that may
// not be searched); empty when the path leads to something, or to nothing that is there.
CString WhyUnreachable(const CString& path)
{
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES || GetLastError() == ERROR_FILE_NOT_FOUND)
        return CString();
    return qvGetLastErrorText();
}

// Every failure is reported once, on standard error, with its reason, whether verbose or not; verbose output
// adds the steps and the conversions that completed.
class Conversion {
public:
    Conversion(bool bLegacyInput, bool bVerbose) : m_bLegacyInput(bLegacyInput), m_bVerbose(bVerbose) {}

    // The files the failures were logged in; none while nothing was logged.
    const std::vector<CString>& GetLogPaths() const { return m_converter.GetWrittenPaths(); }
    // The folders tried for a failure that could not be logged; none while every failure was.
    const std::vector<CString>& GetUnloggedFolders() const { return m_converter.GetUnloggedFolders(); }
    const std::vector<CString>& GetLogRefusals() const { return m_converter.GetLogRefusals(); }

    // The input must be a file, and the output a file's name: checked before anything else, so that the first
    // reason given is the real one. The arguments as they were typed, and what they name.
    bool ConvertOne(const CString& inputArgument, const FileArgument& input, const CString& outputArgument,
                    const FileArgument& output)
    {
        if (!input.why.IsEmpty())
            return RefuseInput(inputArgument, input.why);
        const platform::OpenedFile opened(input.path.GetString());
        CString why = CheckInput(inputArgument, input.path, opened);
        if (why.IsEmpty() && !output.why.IsEmpty())
            why = RefuseOutput(outputArgument, output.why);
        if (why.IsEmpty() && (output.path.IsEmpty() || EndsWithSeparator(output.path) || IsFolder(output.path))) {
            why = kOutputIsAFolder;
            m_converter.LogMessage(CString(ModelConverter::kCouldNotWrite) + output.path + ": " + why);
        }
        if (!why.IsEmpty() || !Convert(input.path, opened, output.path, why)) {
            ReportFailure(input.path, why);
            return false;
        }
        if (m_bVerbose)
            Print("Conversion of " + input.path + " completed", false);
        return true;
    }

    bool ConvertPattern(const CString& patternArgument, const FileArgument& input, const CString& outputArgument,
                        const FileArgument& output, bool bRecursive)
    {
        if (!input.why.IsEmpty())
            return RefuseInput(patternArgument, input.why);
        const QVPath pattern(input.path);
        if (!output.why.IsEmpty()) {
            ReportFailure(pattern, RefuseOutput(outputArgument, output.why));
            return false;
        }
        std::vector<UnlistedEntry> unlisted;
        const std::vector<QVPath> files = EnumerateFiles(pattern, bRecursive, &unlisted);
        if (files.empty() && unlisted.empty()) {
            PrintError(kNoMatch + pattern);
            return false;
        }
        // Taken before anything is written, so that no order of the conversions can make an input a result.
        for (const QVPath& file : files)
            if (const auto identity = IdentityOf(file))
                m_inputs.emplace(*identity, file);
        const CString inputFolder = qvGetFolder(pattern) + "\\";
        const CString outputFolder = qvGetFolder(output.path) + "\\";
        // Results go below the output path's folder, or, where the two folders cannot be matched, beside their
        // inputs.
        const bool bMoved = qvIsAbsolutePath(inputFolder) && qvIsAbsolutePath(outputFolder);
        std::size_t nConverted = 0;
        // What the listing left out fails the run: a skipped folder or a file never named would pass for
        // converted. An entry is named by its own name in its folder: the system's path of it would name another.
        std::size_t nUnnamed = 0;
        for (const UnlistedEntry& entry : unlisted) {
            const CString named = Quoted(entry.name) + " in " + entry.folder;
            if (entry.name.IsEmpty() || entry.bFolder) {
                const CString folder = entry.name.IsEmpty() ? entry.folder : named;
                m_converter.LogMessage(CString(ModelConverter::kCouldNotList) + folder + ": " + entry.why);
                PrintError("Could not list the folder " + folder + ": " + entry.why);
            } else {
                m_converter.LogMessage(CString(ModelConverter::kCouldNotLoad) + named + ": " + entry.why);
                ReportFailure(named, entry.why);
                ++nUnnamed;
            }
        }
        for (const QVPath& file : files) {
            QVPath target = file;
            if (bMoved)
                target.ReplaceRoot(inputFolder, outputFolder);
            target = QVPath(ReplaceFileExtension(target, m_bLegacyInput ? kCurrentExtension : kLegacyExtension));
            const CString folder = qvGetFolder(target);
            const platform::OpenedFile opened(file.GetString());
            CString why = CheckInput(file, file, opened);
            if (why.IsEmpty() && !MakeFolder(folder)) {
                why = "can't create the folder " + folder + ": " + qvGetLastErrorText();
                m_converter.LogMessage(CString(ModelConverter::kCouldNotWrite) + target + ": " + why);
            }
            if (!why.IsEmpty() || !Convert(file, opened, target, why)) {
                ReportFailure(file, why);
                continue;
            }
            if (m_bVerbose)
                Print("Conversion of " + file + " completed");
            ++nConverted;
        }
        RemoveEmptyMadeFolders();
        // Said also without -v: a pattern's results may land in a folder the user did not look at.
        Print("Converted " + CString(std::to_string(nConverted).c_str()) + " of " + Files(files.size() + nUnnamed) +
              " into " + (bMoved ? outputFolder : inputFolder) + (bRecursive ? " and its sub-folders" : ""));
        return nConverted == files.size() && unlisted.empty();
    }

private:
    // An input argument that names no file the system's paths can spell, refused by the name it was typed with.
    bool RefuseInput(const CString& argument, const CString& why)
    {
        m_converter.LogMessage(CString(ModelConverter::kCouldNotLoad) + Quoted(argument) + ": " + why);
        ReportFailure(Quoted(argument), why);
        return false;
    }

    // The reason to give for an output argument that names no file the system's paths can spell.
    CString RefuseOutput(const CString& argument, const CString& why)
    {
        m_converter.LogMessage(CString(ModelConverter::kCouldNotWrite) + Quoted(argument) + ": " + why);
        return "the output " + Quoted(argument) + " is refused: " + why;
    }

    // Why the opened input cannot be converted before it is read; empty when it is a file. argument: the input
    // as it was typed.
    CString CheckInput(const CString& argument, const CString& input, const platform::OpenedFile& opened)
    {
        const LPCSTR pszKind = opened.GetSpecialKind();
        if (!pszKind && opened.GetError() == 0 && !opened.IsFolder())
            return {};
        m_converter.LogMessage(CString(ModelConverter::kCouldNotLoad) + input);
        if (pszKind)
            return CString("the input is ") + pszKind + ", not a model file";
        if (opened.IsFolder()) {
            CString folder = argument;
            while (EndsWithSeparator(folder))
                folder = folder.Left(folder.GetLength() - 1);
            return "the input is a folder, not a model file (a quoted pattern such as \"" + folder + "/*." +
                   kLegacyExtension + "\" converts the models in it)";
        }
        if (opened.IsWithoutProc())
            return platform::kCannotOpenWithoutProc;
        if (opened.GetError() != ENOENT)
            return std::strerror(opened.GetError());
        if (argument.Left(1) == "-")
            return "there is no file \"" + argument + "\" (" + kOnlyOptions + ")";
        return kNoSuchFile;
    }

    // Refuses an output that cannot be reached (a path past the host's limit), one named for the other
    // generation's models (a model of the other kind would stand under its name), and one that is the input,
    // another file the pattern matched or a file this run wrote (a source or a result would be lost, and which
    // one would depend on the order of the conversions). Whether the output is one of those is asked of the file
    // system just before it is written: a link, a parent step or a second name spells one file in many ways.
    // The model is read from the file opened as the input. Says so when the result replaced a file that was
    // there before the run.
    bool Convert(const CString& input, const platform::OpenedFile& opened, const CString& output, CString& why)
    {
        if (const CString unreachable = WhyUnreachable(output); !unreachable.IsEmpty()) {
            m_converter.LogMessage(CString(ModelConverter::kCouldNotWrite) + output + ": " + unreachable);
            why = "the output " + output + " cannot be reached: " + unreachable;
            return false;
        }
        // The file the output leads to is found once: the rules are checked on it, and the result is written to it
        // alone (platform::CheckedSave), refused should the name lead elsewhere by the time it is written.
        const platform::SaveTarget target(platform::ToHostPath(output.GetString()));
        const CString linkedPath = CString(platform::FromHostPath(target.GetPath()).c_str());
        const CString leadsTo = target.IsLink() ? " (it leads to " + linkedPath + ")" : CString();
        // The output, named when it is a link: the message then says which file the rule was checked on.
        const CString theOutput = "the output" + (target.IsLink() ? " " + output + leadsTo : CString());
        const LPCSTR pszOtherExtension = m_bLegacyInput ? kLegacyExtension : kCurrentExtension;
        if (qvHasExtension(qvGetFileName(output), pszOtherExtension) ||
            (target.IsLink() && qvHasExtension(qvGetFileName(linkedPath), pszOtherExtension))) {
            m_converter.LogMessage(CString(ModelConverter::kOtherGenerationName) + output + leadsTo);
            why = "the output " + output + leadsTo + " is named for " +
                  (m_bLegacyInput ? kLegacyModels : kCurrentModels) + ", but the conversion writes " +
                  (m_bLegacyInput ? kCurrentModel : kLegacyModel);
            return false;
        }
        if (target.GetKind() == platform::SaveTarget::Kind::Other) {
            const LPCSTR pszKind = target.GetOtherKind();
            m_converter.LogMessage(CString(ModelConverter::kCouldNotWrite) + output + ": " + pszKind +
                                   ", not a regular file");
            why = "the output " + output + " is " + pszKind + ", not a regular file: it is kept";
            return false;
        }
        if (const auto identity = target.GetIdentity()) {
            if (identity == opened.GetIdentity()) {
                m_converter.LogMessage(CString(ModelConverter::kWouldOverwrite) + input);
                why = theOutput + kWouldReplaceInput;
                return false;
            }
            if (const auto matched = m_inputs.find(*identity); matched != m_inputs.end()) {
                m_converter.LogMessage(CString(ModelConverter::kWouldOverwriteAnInput) + matched->second);
                why = theOutput + " would replace " + matched->second + ", an input of this run";
                return false;
            }
            if (const auto written = m_results.find(*identity); written != m_results.end()) {
                m_converter.LogMessage(CString(ModelConverter::kWouldOverwriteAResult) + written->second.first);
                why = theOutput + " would replace " + written->second.first +
                      ", which this run wrote from " + written->second.second;
                return false;
            }
        }
        if (const std::string refused = target.WhyRefused(true); !refused.empty()) {
            m_converter.LogMessage(CString(ModelConverter::kCouldNotWrite) + output + ": " + refused.c_str());
            why = "the output " + output + " is refused: " + refused.c_str() + "; it is kept";
            return false;
        }
        const bool bReplaces = target.GetKind() == platform::SaveTarget::Kind::File;
        const CString readPath = opened.GetReadPath().c_str();
        const platform::CheckedSave checked(target);
        if (!(m_bLegacyInput ? m_converter.ConvertLegacyToCurrent(input, output, readPath)
                             : m_converter.ConvertCurrentToLegacy(input, output, readPath))) {
            why = m_converter.GetFailure();
            if (const std::string changed = target.WhyChanged(true); !changed.empty()) {
                m_converter.LogMessage(CString(ModelConverter::kCouldNotWrite) + output + ": " + changed.c_str());
                why = "the output " + output + " changed while it was converted: " + changed.c_str() +
                      "; nothing was written";
            }
            return false;
        }
        // The result was renamed into place: its identity is the new file's, known only now.
        if (const auto result = IdentityOf(output))
            m_results.insert_or_assign(*result, std::pair(output, input));
        if (bReplaces)
            Print("Replaced the file " + output);
        return true;
    }

    // Makes the folder with its missing levels, and keeps the levels it made; on failure the last error tells why.
    // The signal handler knows each missing level before it is made, so that a signal while a level is being made
    // leaves none of them (it removes only empty folders, and finds none where a level was not made).
    bool MakeFolder(const CString& folder)
    {
        std::vector<CString> missing;
        for (CString level = folder; !level.IsEmpty() && GetFileAttributes(level) == INVALID_FILE_ATTRIBUTES;) {
            missing.push_back(level);
            const CString above = qvGetFolder(level);
            if (above.GetLength() >= level.GetLength())
                break;
            level = above;
        }
        for (auto level = missing.rbegin(); level != missing.rend(); ++level)
            RemoveFolderOnSignals(*level);
        const bool bMade = qvCreateFolder(folder);
        const DWORD nError = GetLastError();
        // Also after a failure: the levels above the one that could not be made are the run's.
        for (auto level = missing.rbegin(); level != missing.rend(); ++level)
            if (IsFolder(*level))
                m_madeFolders.push_back(*level);
        SetLastError(nError);
        return bMade;
    }

    // A run leaves no folder it made that holds nothing of its results: the deepest first, so that a folder
    // emptied of its made sub-folders goes too. A folder that holds anything stays.
    void RemoveEmptyMadeFolders()
    {
        for (auto folder = m_madeFolders.rbegin(); folder != m_madeFolders.rend(); ++folder)
            RemoveDirectory(*folder);
        m_madeFolders.clear();
        ForgetFoldersForSignals();
    }

    void ReportFailure(const CString& file, const CString& why) { PrintError("Conversion of " + file + " failed: " + why); }

    bool m_bLegacyInput;
    bool m_bVerbose;
    // By identity, the files the pattern matched, and the results written with the input each came from: the
    // run writes over none of them.
    std::map<platform::FileIdentity, CString> m_inputs;
    std::map<platform::FileIdentity, std::pair<CString, CString>> m_results;
    // The folders the run made for its results, each after the folder above it.
    std::vector<CString> m_madeFolders;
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
        std::fputs(kConverterUsage, stdout);
        std::fflush(stdout);
        return eConverterOk;
    }
    if (options.files.empty() || options.files.size() > 2) {
        std::fputs(kConverterUsage, stderr);
        return eConverterBadArguments;
    }

    const FileArgument input = ReadFileArgument(options.files[0], true);
    const CString inputShown = input.why.IsEmpty() ? input.path : Quoted(options.files[0]);
    const bool bLegacyInput = qvIsVkmFile(input.why.IsEmpty() ? input.path : options.files[0]);
    const bool bWildcard = options.files[0].Find("*.") >= 0;
    // A pattern's output stands for its folder: a bare name there is the folder, as normalising takes it.
    const CString outputArgument = options.files.size() == 2 ? options.files[1] : CString();
    FileArgument output;
    if (options.files.size() == 2)
        output = ReadFileArgument(outputArgument, !bWildcard);
    else if (input.why.IsEmpty())
        output.path = ReplaceFileExtension(input.path, bLegacyInput ? kCurrentExtension : kLegacyExtension);

    if (options.bVerbose)
        Print("Started");
    StartModules();
    if (options.bVerbose) {
        Print("Initialized");
        Print("Converting from " + inputShown);
    }

    Conversion conversion(bLegacyInput, options.bVerbose);
    const bool bAll = bWildcard
                          ? conversion.ConvertPattern(options.files[0], input, outputArgument, output, options.bRecursive)
                          : conversion.ConvertOne(options.files[0], input, outputArgument, output);
    // Which files the failures went to depends on who may write where, and on the log's lock: verbose output
    // names them. A failure that no folder could take is said whatever the verbosity: the user would look for a
    // log that is not there.
    if (const std::vector<CString>& logs = conversion.GetLogPaths(); options.bVerbose && !logs.empty())
        Print("Failures logged in " + JoinPaths(logs));
    for (const CString& refusal : conversion.GetLogRefusals())
        PrintError(refusal);
    if (const std::vector<CString>& tried = conversion.GetUnloggedFolders(); !tried.empty())
        PrintError("A failure could not be logged: no log could be written in " + JoinPaths(tried));
    return bAll ? eConverterOk : eConverterFailed;
}

}  // namespace ZQ
