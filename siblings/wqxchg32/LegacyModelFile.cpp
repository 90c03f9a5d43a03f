/*
 * Converts through a temporary legacy model: Load fills it from the file and copies it into the
 * current model, Save builds it from the current model and writes it out.
 */
#include "generation/Generation.h"

#include "siblings/wqxchg32/LegacyModelFile.h"

#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/StateGeom.h"

#if !ZQ_LEGACY
#error "the legacy model file is built for the legacy generation"
#endif

namespace legacymodelfile {

bool Load(LPCSTR pszPath, ZqModel& model, CString& strWhy)
{
    ZQ::Model legacy;
    legacy.SetByVal();
    // Drops earlier errors, so the reason taken below belongs to this load.
    ZQ::theState.ClearErrors();
    if (!legacy.Load(pszPath, false)) {
        strWhy = ZQ::theState.TakeLastError();
        return false;
    }
    // Reached only after a successful load, which keeps the caller's model unchanged on failure.
    legacy.CopyTo(model);
    return true;
}

bool Save(const ZqModel& model, LPCSTR pszPath)
{
    ZQ::Model legacy(model);
    legacy.SetByVal();
    return legacy.Persist(pszPath, true, nullptr);
}

}  // namespace legacymodelfile
