#include "generation/Generation.h"

#include "converter/ModelConverter.h"

#include <algorithm>
#include <exception>

#include "converter/CurrentSide.h"
#include "platform/afx/CException.h"
#include "platform/win/FileApi.h"
#include "platform/win/HResult.h"
#include "platform/win/Shell.h"
#include "shared/FolderFunctions.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "siblings/wqrender32/ModelRend.h"

#if !ZQ_LEGACY
#error "the converter is built for the legacy generation"
#endif

namespace ZQ {

namespace {

// The folders the log may go to, in the order they are tried: the machine's, then the user's own.
constexpr int kLogFolders[] = {CSIDL_COMMON_APPDATA, CSIDL_APPDATA};
constexpr LPCSTR kStoppedOnError = "an error stopped the conversion";

// The special folder, made when missing; when the system cannot give it, the maker's data folder of the shared
// utilities, which fall back to the original's folders on drive C: (empty when not even those can be named).
CString SpecialFolder(int nFolder)
{
    char szFolder[MAX_PATH] = {};
    const HRESULT hr = SHGetFolderPath(nullptr, nFolder | CSIDL_FLAG_CREATE, nullptr, 0, szFolder);
    if (hr == S_OK || hr == S_FALSE)
        return szFolder;
    return nFolder == CSIDL_COMMON_APPDATA ? qvGetCommonDataFolder(true) : qvGetUserDataFolder(true);
}

}  // namespace

template <class Step>
bool ModelConverter::Guarded(const CString& inputPath, Step step)
{
    // Any exception a step raises makes the conversion fail, and the log tells which.
    try {
        return step();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::exception&) {
    }
    LogMessage(CString(kCouldNotConvert) + inputPath);
    if (m_strFailure.IsEmpty())
        m_strFailure = kStoppedOnError;
    return false;
}

ModelConverter::ModelConverter() = default;

ModelConverter::~ModelConverter() = default;

bool ModelConverter::ConvertLegacyToCurrent(const CString& inputPath, const CString& outputPath,
                                            const CString& readPath)
{
    m_strFailure.Empty();
    const CString& from = readPath.IsEmpty() ? inputPath : readPath;
    return Guarded(inputPath, [&] {
        theState.ClearErrors();
        ModelRend legacy;
        if (!legacy.Load(from, false)) {
            LogMessage(CString(kCouldNotLoad) + inputPath);
            m_strFailure = theState.TakeLastError(from);
            return false;
        }
        const convcur::ModelRendPtr current(convcur::NewModelRend());
        legacy.CopyTo(convcur::AsModel(*current));
        convcur::TakeError();
        if (!convcur::Persist(convcur::AsModel(*current), outputPath))
            return CouldNotWrite(outputPath, convcur::TakeError(outputPath));
        return true;
    });
}

bool ModelConverter::ConvertCurrentToLegacy(const CString& inputPath, const CString& outputPath,
                                            const CString& readPath)
{
    m_strFailure.Empty();
    const CString& from = readPath.IsEmpty() ? inputPath : readPath;
    return Guarded(inputPath, [&] {
        convcur::TakeError();
        const convcur::ModelPtr current(convcur::NewModel());
        if (!convcur::Load(*current, from)) {
            LogMessage(CString(kCouldNotLoad) + inputPath);
            m_strFailure = convcur::TakeError(from);
            return false;
        }
        ModelRend legacy(*current);
        theState.ClearErrors();
        if (!legacy.Persist(outputPath, true, nullptr))
            return CouldNotWrite(outputPath, theState.TakeLastError(outputPath));
        return true;
    });
}

bool ModelConverter::CouldNotWrite(const CString& outputPath, const CString& why)
{
    LogMessage(CString(kCouldNotWrite) + outputPath + ": " + why);
    m_strFailure = "could not write " + outputPath + ": " + why;
    return false;
}

void ModelConverter::LogMessage(LPCSTR pszText)
{
    if (!pszText)
        return;
    if (m_pLog && WriteLine(*m_pLog, pszText))
        return;
    std::vector<CString> tried;
    for (const int nFolder : kLogFolders) {
        CString folder = SpecialFolder(nFolder);
        if (folder.IsEmpty())
            continue;
        folder += kLogFolder;
        tried.push_back(folder);
        const DWORD nAttributes = GetFileAttributes(folder);
        if ((nAttributes == INVALID_FILE_ATTRIBUTES || !(nAttributes & FILE_ATTRIBUTE_DIRECTORY)) &&
            !qvCreateFolder(folder))
            continue;
        auto pLog = std::make_unique<LogFile>();
        pLog->SetPath(folder + kLogFileName);
        if (WriteLine(*pLog, pszText)) {
            m_pLog = std::move(pLog);
            return;
        }
    }
    for (const CString& folder : tried)
        if (std::find(m_unloggedFolders.begin(), m_unloggedFolders.end(), folder) == m_unloggedFolders.end())
            m_unloggedFolders.push_back(folder);
}

bool ModelConverter::WriteLine(LogFile& log, LPCSTR pszText)
{
    // A line the log's lock or the log itself kept out went to a file of its own beside the log: it is written
    // all the same, and trying the next folder would write it twice.
    log.Write(pszText, false);
    if (const CString& refusal = log.GetRefusal();
        !refusal.IsEmpty() && std::find(m_logRefusals.begin(), m_logRefusals.end(), refusal) == m_logRefusals.end())
        m_logRefusals.push_back(refusal);
    const CString& path = log.GetWrittenPath();
    if (path.IsEmpty())
        return false;
    if (std::find(m_writtenPaths.begin(), m_writtenPaths.end(), path) == m_writtenPaths.end())
        m_writtenPaths.push_back(path);
    return true;
}

}  // namespace ZQ
