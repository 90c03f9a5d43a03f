#pragma once
// The converter's current-generation side. The converter's own sources are built for the legacy generation
// (its path utilities and log are the legacy ones), so they reach the current modules and models through these
// functions, which CurrentSide.cpp implements as a current-generation source.
#include "generation/Generation.h"

#include <memory>

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqmodel32/CurrentModels.h"

namespace convcur {

// The current modules, in this order: model extensions (configuration 3), solid modeller, data exchange,
// graphics (configuration 3).
void StartCurrentModules();

ZqModelRend* NewModelRend();
void DeleteModelRend(ZqModelRend* model);
ZqModel& AsModel(ZqModelRend& model);
ZqModel* NewModel();
void DeleteModel(ZqModel* model);

// Model::Load with the path and false; true on success.
bool Load(ZqModel& model, LPCSTR pszPath);
// Model::Persist with the path, storing, no persistence context; true on success.
bool Persist(ZqModel& model, LPCSTR pszPath);
// The last error the current model library left on its error stack (why a file did not load or was not
// written), the stack emptied; empty when there is none. With a path, without the "<path>: " it begins with.
CString TakeError(const CString& strPath = CString());

struct ModelRendDeleter {
    void operator()(ZqModelRend* p) const { DeleteModelRend(p); }
};
struct ModelDeleter {
    void operator()(ZqModel* p) const { DeleteModel(p); }
};
using ModelRendPtr = std::unique_ptr<ZqModelRend, ModelRendDeleter>;
using ModelPtr = std::unique_ptr<ZqModel, ModelDeleter>;

}  // namespace convcur
