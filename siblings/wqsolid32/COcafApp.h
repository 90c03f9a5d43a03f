#pragma once
// The legacy modeller's application object: what its start-up callers hand it about their surroundings.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS COcafApp {
public:
    // Callers pass the program's folder, ending with a separator, in a buffer of this many characters.
    static constexpr int kFolderBuffer = 260;

    // Sets the modeller's environment up from the program's folder (recorded in the process's start list).
    static void SetOCCEnviromentVariables(char* pszProgramFolder);
};

}  // namespace ZQ
