#include "generation/Generation.h"

#include "converter/ModelConverter.h"

#include <exception>

#include "converter/CurrentSide.h"
#include "platform/afx/CException.h"
#include "platform/win/FileApi.h"
#include "platform/win/HResult.h"
#include "platform/win/Shell.h"
#include "shared/FolderFunctions.h"
#include "siblings/wqrender32/ModelRend.h"

#if !ZQ_LEGACY
#error "the converter is built for the legacy generation"
#endif

namespace ZQ {

namespace {

// Runs a conversion step: any exception it raises makes the conversion fail.
template <class Step>
bool Guarded(Step step)
{
    try {
        return step();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

ModelConverter::ModelConverter() = default;

ModelConverter::~ModelConverter() = default;

bool ModelConverter::ConvertLegacyToCurrent(const CString& inputPath, const CString& outputPath)
{
    return Guarded([&] {
        ModelRend legacy;
        if (!legacy.Load(inputPath, false)) {
            LogMessage(CString(kCouldNotLoad) + inputPath);
            return false;
        }
        const convcur::ModelRendPtr current(convcur::NewModelRend());
        legacy.CopyTo(convcur::AsModel(*current));
        if (!convcur::Persist(convcur::AsModel(*current), outputPath)) {
            LogMessage(CString(kCouldNotWrite) + outputPath);
            return false;
        }
        return true;
    });
}

bool ModelConverter::ConvertCurrentToLegacy(const CString& inputPath, const CString& outputPath)
{
    return Guarded([&] {
        const convcur::ModelPtr current(convcur::NewModel());
        if (!convcur::Load(*current, inputPath)) {
            LogMessage(CString(kCouldNotLoad) + inputPath);
            return false;
        }
        ModelRend legacy(*current);
        if (!legacy.Persist(outputPath, true, nullptr)) {
            LogMessage(CString(kCouldNotWrite) + outputPath);
            return false;
        }
        return true;
    });
}

void ModelConverter::LogMessage(LPCSTR pszText)
{
    if (!pszText)
        return;
    if (!m_pLog) {
        char szFolder[MAX_PATH] = {};
        CString folder;
        const HRESULT hr = SHGetFolderPath(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, szFolder);
        if (hr == S_OK || hr == S_FALSE)
            folder = szFolder;
        else
            folder = qvGetCommonDataFolder(true);
        if (folder.IsEmpty())
            return;
        folder += kLogFolder;
        const DWORD nAttributes = GetFileAttributes(folder);
        if ((nAttributes == INVALID_FILE_ATTRIBUTES || !(nAttributes & FILE_ATTRIBUTE_DIRECTORY)) &&
            !qvCreateFolder(folder))
            return;
        m_pLog = std::make_unique<LogFile>();
        m_pLog->SetPath(folder + kLogFileName);
    }
    m_pLog->Write(pszText, false);  // the log's answer is no concern of the conversion
}

}  // namespace ZQ
