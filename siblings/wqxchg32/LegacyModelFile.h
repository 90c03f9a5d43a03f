#pragma once
// The legacy model file (".vkm") read into and written from a current model, for the exchange manager. Built
// for the legacy generation (LegacyModelFile.cpp), so the current model is named by its generation-free name.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqmodel32/CurrentModels.h"

namespace legacymodelfile {

// Replaces the model's content by the file's; false, the model unchanged and the legacy model library's reason
// (the path, ": " and what was wrong) in strWhy, when the file is not a whole legacy model file.
bool Load(LPCSTR pszPath, ZqModel& model, CString& strWhy);
// Writes the model as a legacy model file (beside, then renamed); false when it cannot be written.
bool Save(const ZqModel& model, LPCSTR pszPath);

}  // namespace legacymodelfile
