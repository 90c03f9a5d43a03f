/*
 * Copies the caller's folder buffer into a string and passes it to the process's start list.
 */
#include "generation/Generation.h"

#include "siblings/wqsolid32/COcafApp.h"

#include <cstring>

#include "siblings/StartRecord.h"

namespace ZQ {

void COcafApp::SetOCCEnviromentVariables(char* pszProgramFolder)
{
    std::string folder;
    // strnlen stops at kFolderBuffer, so a buffer without a terminator is not read past its end;
    // null records an empty folder.
    if (pszProgramFolder)
        folder.assign(pszProgramFolder, strnlen(pszProgramFolder, kFolderBuffer));
    startrecord::Record({"COcafApp", "SetOCCEnviromentVariables", ZQ_LEGACY != 0, 0, folder});
}

}  // namespace ZQ
