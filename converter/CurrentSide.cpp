// Built for the current generation: the only converter source that sees the current classes.
#include "generation/Generation.h"

#include "converter/CurrentSide.h"

#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "siblings/wqmodelx32/DynaModuleGeomEx.h"
#include "siblings/wqrender32/DynaModuleGraphics.h"
#include "siblings/wqrender32/ModelRend.h"
#include "siblings/wqsolid32/DynaModuleModeller.h"
#include "siblings/wqxchg32/DynaModuleDataExc.h"

#if ZQ_LEGACY
#error "the converter's current side is built for the current generation"
#endif

namespace convcur {

using namespace ZQ;

namespace {
// Shared by the model extensions and graphics starts, so both get the same configuration; the
// modeller and data exchange starts take none.
constexpr int kModuleConfiguration = 3;
}  // namespace

void StartCurrentModules()
{
    dynaModuleGeomEx.StartGeomExDLL(kModuleConfiguration);
    dynaModuleModeller.StartWQ_OCC_AppDll();
    dynaModuleDataExc.StartDataExDLL();
    DynaModuleGraphics::StartRenderDLL(kModuleConfiguration);
}

ZqModelRend* NewModelRend() { return new ModelRend; }
void DeleteModelRend(ZqModelRend* model) { delete model; }
// The reference is to the same object, not a copy, so it must not outlive the ModelRendPtr that
// owns it.
ZqModel& AsModel(ZqModelRend& model) { return model; }
ZqModel* NewModel() { return new Model; }
void DeleteModel(ZqModel* model) { delete model; }

// An exception is not caught here; it reaches ModelConverter::Guarded, which fails the conversion.
bool Load(ZqModel& model, LPCSTR pszPath) { return model.Load(pszPath, false); }
bool Persist(ZqModel& model, LPCSTR pszPath) { return model.Persist(pszPath, true, nullptr); }

// Reads this generation's state, not the one the converter clears directly, so ModelConverter also
// calls this before loading or persisting to drop an older error.
CString TakeError(const CString& strPath) { return theState.TakeLastError(strPath); }

}  // namespace convcur
